// Motion and collision built-ins: where the caller may stand, which instances
// meet a point or a shape, moving the caller (random jumps, snapping, contact,
// stepping outside, bouncing, wrapping, motion vectors, paths), shape tests of
// points and rectangles, and the linear and potential-field step planners.
#include "Files/Run/Run_Motion.h"

#include <cmath>

#include "Files/Base/Common.h"
#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Code/Code_Runtime.h"
#include "Files/Function/Function_Math.h"
#include "Files/Object/Object_Class.h"
#include "Files/Path/Path_Class.h"
#include "Files/Path/Path_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Command.h"
#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"

float g_PotentialMaxRotation = 30.0f;
float g_PotentialRotationStep = 10.0f;
float g_PotentialAhead = 3.0f;
uint8_t g_PotentialOnSpot = 1;

namespace MotionCommand {

constexpr float kPi = 3.1415927410125732f;
constexpr float kFarAway = 1000000.0f;
constexpr float kPathPointSpeed = 100.0f;

float Radians(float degrees)
{
    return degrees * kPi / 180.0f;
}

bool IsLive(const CObjectInstance* inst)
{
    return inst != nullptr && inst->IsActive();
}

CInstanceList* ActiveList()
{
    return g_CurrentRoom != nullptr ? &g_CurrentRoom->activeInstances : nullptr;
}

void EnsureBox(CObjectInstance* inst)
{
    if (inst->bboxDirty) inst->Compute_BoundingBox();
}

// Walks the whole active list (deactivated-this-stage instances included) for
// an instance meeting `inst` at (x, y); solidOnly limits it to solid ones.
bool PlaceMeetsAny(CObjectInstance* inst, float x, float y, bool solidOnly)
{
    if (inst == nullptr) return false;
    CInstanceList* active = ActiveList();
    if (active == nullptr) return false;
    const float oldX = inst->x;
    const float oldY = inst->y;
    inst->SetPosition(x, y);
    bool met = false;
    for (CObjectInstance* other = active->first; other != nullptr; other = other->next) {
        if (solidOnly && other->solid == 0) continue;
        if (Collision_Instance(other, inst, true)) {
            met = true;
            break;
        }
    }
    inst->SetPosition(oldX, oldY);
    return met;
}

bool SpotFree(CObjectInstance* inst, float x, float y, bool all)
{
    return all ? Command_PlaceEmpty(inst, x, y) : Command_PlaceFree(inst, x, y);
}

int32_t StepCount(float maxDistance)
{
    return maxDistance <= 0.0f ? 1000 : Real_RoundToInt32(maxDistance);
}

// The first live instance of the target whose shape test holds (see the
// header of the collision built-ins); -1 and -2 find nothing.
template <typename Test>
CObjectInstance* ShapeSearch(CObjectInstance* caller, int32_t target, bool notMe, Test&& test)
{
    if (target == TARGET_ALL) {
        CInstanceList* active = ActiveList();
        if (active == nullptr) return nullptr;
        for (CObjectInstance* inst = active->first; inst != nullptr; inst = inst->next) {
            if (!IsLive(inst) || (notMe && inst == caller)) continue;
            if (test(inst)) return inst;
        }
        return nullptr;
    }
    if (target >= INSTANCE_ID_BASE) {
        if (notMe && caller != nullptr && caller->id == target) return nullptr;
        CObjectInstance* inst = Instance_Find(target);
        return IsLive(inst) && test(inst) ? inst : nullptr;
    }
    if (target < 0) return nullptr;
    CObjectDef* obj = Object_Find(target);
    if (obj == nullptr) return nullptr;
    for (SLinkedListNode* node = obj->familyInstances.first; node != nullptr; node = node->next) {
        CObjectInstance* inst = node->instance;
        if (!IsLive(inst) || (notMe && inst == caller)) continue;
        if (test(inst)) return inst;
    }
    return nullptr;
}

float RoomWidth()
{
    return g_CurrentRoom != nullptr ? static_cast<float>(g_CurrentRoom->width) : 0.0f;
}

float RoomHeight()
{
    return g_CurrentRoom != nullptr ? static_cast<float>(g_CurrentRoom->height) : 0.0f;
}

} // namespace MotionCommand

// ---- Free tests and searches ----------------------------------------------------------

bool Command_PlaceFree(CObjectInstance* inst, float x, float y)
{
    return !MotionCommand::PlaceMeetsAny(inst, x, y, true);
}

bool Command_PlaceEmpty(CObjectInstance* inst, float x, float y)
{
    return !MotionCommand::PlaceMeetsAny(inst, x, y, false);
}

bool Compiled_PlaceFree(CObjectInstance* inst, float x, float y)
{
    return Command_PlaceFree(inst, x, y);
}

bool Command_PlaceMeeting(CObjectInstance* inst, int32_t target, float x, float y)
{
    return Command_InstancePlace(inst, x, y, target) != nullptr;
}

CObjectInstance* Command_CollisionPoint(CObjectInstance* caller, float x, float y, int32_t target, bool precise,
                                        bool notMe)
{
    return MotionCommand::ShapeSearch(caller, target, notMe,
                                      [&](CObjectInstance* i) { return i->CollidesWithPoint(x, y, precise); });
}

CObjectInstance* Command_CollisionRectangle(CObjectInstance* caller, float x1, float y1, float x2, float y2,
                                            int32_t target, bool precise, bool notMe)
{
    return MotionCommand::ShapeSearch(caller, target, notMe, [&](CObjectInstance* i) {
        return i->CollidesWithRectangle(x1, y1, x2, y2, precise);
    });
}

CObjectInstance* Command_CollisionEllipse(CObjectInstance* caller, float x1, float y1, float x2, float y2,
                                          int32_t target, bool precise, bool notMe)
{
    return MotionCommand::ShapeSearch(caller, target, notMe, [&](CObjectInstance* i) {
        return i->CollidesWithEllipse(x1, y1, x2, y2, precise);
    });
}

CObjectInstance* Command_CollisionLine(CObjectInstance* caller, float x1, float y1, float x2, float y2,
                                       int32_t target, bool precise, bool notMe)
{
    return MotionCommand::ShapeSearch(caller, target, notMe, [&](CObjectInstance* i) {
        return i->CollidesWithLine(x1, y1, x2, y2, precise);
    });
}

// ---- Moves ---------------------------------------------------------------------------------

void Command_MoveSnap(CObjectInstance* inst, float hsnap, float vsnap)
{
    if (inst == nullptr) return;
    float x = inst->x;
    float y = inst->y;
    if (hsnap > 0.0f) x = static_cast<float>(std::nearbyint(static_cast<double>(x) / hsnap) * hsnap);
    if (vsnap > 0.0f) y = static_cast<float>(std::nearbyint(static_cast<double>(y) / vsnap) * vsnap);
    inst->SetPosition(x, y);
}

void Command_MoveTowardsPoint(CObjectInstance* inst, float x, float y, float speed)
{
    if (inst == nullptr) return;
    inst->SetHSpeed(x - inst->x);
    inst->SetVSpeed(y - inst->y);
    inst->SetSpeed(speed);
}

void Command_MoveContact(CObjectInstance* inst, float direction, float maxDistance, bool all)
{
    if (inst == nullptr) return;
    const int32_t steps = MotionCommand::StepCount(maxDistance);
    if (!MotionCommand::SpotFree(inst, inst->x, inst->y, all)) return;
    const float a = MotionCommand::Radians(direction);
    const float dx = std::cos(a);
    const float dy = -std::sin(a);
    for (int32_t i = 0; i < steps; ++i) {
        const float nx = inst->x + dx;
        const float ny = inst->y + dy;
        if (!MotionCommand::SpotFree(inst, nx, ny, all)) break;
        inst->SetPosition(nx, ny);
    }
}

bool Command_MoveOutside(CObjectInstance* inst, float direction, float maxDistance, bool all)
{
    if (inst == nullptr) return false;
    const int32_t steps = MotionCommand::StepCount(maxDistance);
    const float a = MotionCommand::Radians(direction);
    const float dx = std::cos(a);
    const float dy = -std::sin(a);
    int32_t taken = 0;
    while (!MotionCommand::SpotFree(inst, inst->x, inst->y, all) && taken < steps) {
        inst->SetPosition(inst->x + dx, inst->y + dy);
        ++taken;
    }
    return MotionCommand::SpotFree(inst, inst->x, inst->y, all);
}

void Command_MoveBounce(CObjectInstance* inst, bool precise, bool all)
{
    if (inst == nullptr) return;
    bool collided = false;
    if (!MotionCommand::SpotFree(inst, inst->x, inst->y, all)) {
        inst->SetPosition(inst->xprevious, inst->yprevious);
        collided = true;
    }
    const float x = inst->x;
    const float y = inst->y;
    if (!precise) {
        const bool h = MotionCommand::SpotFree(inst, x + inst->hspeed, y, all);
        const bool v = MotionCommand::SpotFree(inst, x, y + inst->vspeed, all);
        const bool d = MotionCommand::SpotFree(inst, x + inst->hspeed, y + inst->vspeed, all);
        if (!h) inst->SetHSpeed(-inst->hspeed);
        if (!v) inst->SetVSpeed(-inst->vspeed);
        if (h && v && !d) {
            inst->SetHSpeed(-inst->hspeed);
            inst->SetVSpeed(-inst->vspeed);
        }
        return;
    }
    const float speed = inst->speed;
    const float base = static_cast<float>(std::nearbyint(inst->direction / 10.0f) * 10.0);
    auto freeAt = [&](float degrees) {
        const float r = MotionCommand::Radians(degrees);
        return MotionCommand::SpotFree(inst, x + speed * std::cos(r), y - speed * std::sin(r), all);
    };
    float a = base;
    for (int k = 1; k <= 35; ++k) {
        a = base - 10.0f * static_cast<float>(k);
        if (freeAt(a)) break;
        collided = true;
    }
    float b = base;
    for (int k = 1; k <= 35; ++k) {
        b = base + 10.0f * static_cast<float>(k);
        if (freeAt(b)) break;
        collided = true;
    }
    if (!collided) return;
    inst->SetDirection(a + b + 180.0f - base);
}

void Command_Wrap(CObjectInstance* inst, bool horizontal, bool vertical)
{
    if (inst == nullptr) return;
    float w = 0.0f;
    float h = 0.0f;
    if (const CSprite* sprite = Sprite_ByIndex(inst->sprite_index)) {
        w = static_cast<float>(sprite->width) * inst->image_xscale;
        h = static_cast<float>(sprite->height) * inst->image_yscale;
    }
    const float roomW = MotionCommand::RoomWidth();
    const float roomH = MotionCommand::RoomHeight();
    float x = inst->x;
    float y = inst->y;
    if (horizontal) {
        if (inst->hspeed < 0.0f && x < 0.0f) x = roomW + x + w;
        else if (inst->hspeed > 0.0f && x >= roomW) x = x - roomW - w;
    }
    if (vertical) {
        if (inst->vspeed < 0.0f && y < 0.0f) y = roomH + y + h;
        else if (inst->vspeed > 0.0f && y >= roomH) y = y - roomH - h;
    }
    inst->SetPosition(x, y);
}

float Instance_BoxDistance(CObjectInstance* candidate, CObjectInstance* caller)
{
    if (candidate == nullptr || candidate == caller || !candidate->IsActive() || caller == nullptr)
        return MotionCommand::kFarAway;
    MotionCommand::EnsureBox(candidate);
    MotionCommand::EnsureBox(caller);
    int64_t dx = 0;
    if (candidate->bboxRight < caller->bboxLeft) dx = int64_t{candidate->bboxRight} - caller->bboxLeft;
    else if (caller->bboxRight < candidate->bboxLeft) dx = int64_t{candidate->bboxLeft} - caller->bboxRight;
    int64_t dy = 0;
    if (candidate->bboxBottom < caller->bboxTop) dy = int64_t{candidate->bboxBottom} - caller->bboxTop;
    else if (caller->bboxBottom < candidate->bboxTop) dy = int64_t{candidate->bboxTop} - caller->bboxBottom;
    return static_cast<float>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
}

// ---- Step planning ---------------------------------------------------------------------------

bool MP_PlaceFree(CObjectInstance* inst, float x, float y, int32_t target, bool all)
{
    if (target != TARGET_ALL) return !Command_PlaceMeeting(inst, target, x, y);
    return MotionCommand::SpotFree(inst, x, y, all);
}

float Motion_AngleDifference(float a, float b)
{
    // Whole turns of a huge angle would take forever one by one.
    if (!std::isfinite(a) || !std::isfinite(b)) return 0.0f;
    a = std::fmod(a, 360.0f);
    b = std::fmod(b, 360.0f);
    while (a <= 0.0f) a += 360.0f;
    while (a >= 360.0f) a -= 360.0f;
    while (b < 0.0f) b += 360.0f;
    while (b >= 360.0f) b -= 360.0f;
    float diff = std::fabs(b - a);
    if (diff > 180.0f) diff = 360.0f - diff;
    return diff;
}

bool MP_LinearStep(CObjectInstance* inst, float goalX, float goalY, float stepSize, int32_t target, bool all)
{
    if (inst == nullptr) return false;
    if (inst->x == goalX && inst->y == goalY) return true;
    const float dx = goalX - inst->x;
    const float dy = goalY - inst->y;
    const float dist = std::sqrt(dx * dx + dy * dy);
    float cx = goalX;
    float cy = goalY;
    bool reached = true;
    if (stepSize < dist) {
        cx = inst->x + dx * stepSize / dist;
        cy = inst->y + dy * stepSize / dist;
        reached = false;
    }
    if (MP_PlaceFree(inst, cx, cy, target, all)) {
        inst->SetDirection(Math_PointDirection(inst->x, inst->y, cx, cy));
        inst->SetPosition(cx, cy);
    }
    return reached;
}

namespace MotionCommand {

bool PotentialTryDirection(CObjectInstance* inst, float a, float stepSize, int32_t target, bool all)
{
    if (Motion_AngleDifference(a, inst->direction) > g_PotentialMaxRotation) return false;
    const float r = Radians(a);
    const float c = std::cos(r);
    const float s = std::sin(r);
    const float ahead = stepSize * g_PotentialAhead;
    if (!MP_PlaceFree(inst, inst->x + ahead * c, inst->y - ahead * s, target, all)) return false;
    const float nx = inst->x + stepSize * c;
    const float ny = inst->y - stepSize * s;
    if (!MP_PlaceFree(inst, nx, ny, target, all)) return false;
    inst->SetDirection(a);
    inst->SetPosition(nx, ny);
    return true;
}

// Puts the instance back where a path builder found it.
struct SavedPlace {
    CObjectInstance* inst;
    float x, y, direction;
    explicit SavedPlace(CObjectInstance* i) : inst(i), x(i->x), y(i->y), direction(i->direction) {}
    void Restore() const
    {
        inst->SetPosition(x, y);
        inst->SetDirection(direction);
    }
};

void StartStraightOpen(CMotionPath* path)
{
    path->ClearPoints();
    path->SetKind(0);
    path->SetClosed(false);
}

} // namespace MotionCommand

bool MP_PotentialStep(CObjectInstance* inst, float goalX, float goalY, float stepSize, int32_t target, bool all)
{
    if (inst == nullptr) return false;
    if (inst->x == goalX && inst->y == goalY) return true;
    const float dx = goalX - inst->x;
    const float dy = goalY - inst->y;
    if (stepSize >= std::sqrt(dx * dx + dy * dy)) {
        if (MP_PlaceFree(inst, goalX, goalY, target, all)) {
            inst->SetDirection(Math_PointDirection(inst->x, inst->y, goalX, goalY));
            inst->SetPosition(goalX, goalY);
        }
        return true;
    }
    const float g = Math_PointDirection(inst->x, inst->y, goalX, goalY);
    // The settings keep the step at 1 or more, so the search ends.
    const float step = g_PotentialRotationStep >= 1.0f ? g_PotentialRotationStep : 1.0f;
    for (float m = 0.0f; m < 180.0f; m += step) {
        if (MotionCommand::PotentialTryDirection(inst, g - m, stepSize, target, all)) return false;
        if (MotionCommand::PotentialTryDirection(inst, g + m, stepSize, target, all)) return false;
    }
    if (g_PotentialOnSpot) inst->SetDirection(inst->direction + g_PotentialMaxRotation);
    return false;
}

bool MP_LinearPath(CObjectInstance* inst, int32_t pathIndex, float goalX, float goalY, float stepSize,
                   int32_t target, bool all)
{
    CMotionPath* path = MotionPath_ByIndex(pathIndex);
    if (inst == nullptr || path == nullptr || stepSize <= 0.0f) return false;
    const MotionCommand::SavedPlace start(inst);
    MotionCommand::StartStraightOpen(path);
    for (;;) {
        path->AddPoint(inst->x, inst->y, MotionCommand::kPathPointSpeed);
        const float px = inst->x;
        const float py = inst->y;
        if (MP_LinearStep(inst, goalX, goalY, stepSize, target, all)) {
            path->AddPoint(goalX, goalY, MotionCommand::kPathPointSpeed);
            start.Restore();
            return true;
        }
        if (inst->x == px && inst->y == py) break;
    }
    start.Restore();
    return false;
}

bool MP_PotentialPath(CObjectInstance* inst, int32_t pathIndex, float goalX, float goalY, float stepSize,
                      float factor, int32_t target, bool all)
{
    CMotionPath* path = MotionPath_ByIndex(pathIndex);
    if (inst == nullptr || path == nullptr || factor < 1.0f || stepSize <= 0.0f) return false;
    const MotionCommand::SavedPlace start(inst);
    MotionCommand::StartStraightOpen(path);
    path->AddPoint(inst->x, inst->y, MotionCommand::kPathPointSpeed);
    const float dx = goalX - inst->x;
    const float dy = goalY - inst->y;
    const float maxLength = std::sqrt(dx * dx + dy * dy) * factor;
    float previousLength = -1.0f;
    int32_t repeats = 0;
    for (;;) {
        if (MP_PotentialStep(inst, goalX, goalY, stepSize, target, all)) {
            path->AddPoint(goalX, goalY, MotionCommand::kPathPointSpeed);
            start.Restore();
            return true;
        }
        path->AddPoint(inst->x, inst->y, MotionCommand::kPathPointSpeed);
        const float length = path->GetLength();
        if (maxLength < length) break;
        if (length == previousLength) {
            if (++repeats > 100) break;
        } else {
            repeats = 0;
        }
        previousLength = length;
    }
    start.Restore();
    return false;
}

void MP_PotentialSettings(float maxRotation, float rotationStep, float ahead, bool onSpot)
{
    g_PotentialMaxRotation = maxRotation < 1.0f ? 1.0f : maxRotation;
    g_PotentialRotationStep = rotationStep < 1.0f ? 1.0f : rotationStep;
    g_PotentialAhead = ahead < 1.0f ? 1.0f : ahead;
    g_PotentialOnSpot = onSpot ? 1 : 0;
}

namespace MotionCommand {

// The range of one axis of move_random; an empty range keeps its one position.
float RandomOnAxis(float lo, float hi, float snap)
{
    const int32_t ilo = Real_RoundToInt32(lo);
    const int32_t ihi = Real_RoundToInt32(hi);
    const int64_t span = ihi > ilo ? int64_t{ihi} - ilo : int64_t{ilo} - ihi;
    float n = static_cast<float>(ilo);
    if (span > 0) n += static_cast<float>(Random_Below(static_cast<int32_t>(span > INT32_MAX ? INT32_MAX : span)));
    if (snap > 0.0f) n = std::floor(n / snap) * snap;
    return n;
}

} // namespace MotionCommand

// Up to `attempts` random free places are tried in the room (keeping the
// instance's box inside it, snapped to the grid); the first is taken.
void Command_MoveRandom(CObjectInstance* self, float hsnap, float vsnap, int attempts)
{
    if (self == nullptr) return;
    float xmin = 0.0f;
    float xmax = MotionCommand::RoomWidth();
    float ymin = 0.0f;
    float ymax = MotionCommand::RoomHeight();
    if (Sprite_ByIndex(self->sprite_index) != nullptr || Sprite_ByIndex(self->mask_index) != nullptr) {
        MotionCommand::EnsureBox(self);
        xmin = static_cast<float>(std::nearbyint(self->x - static_cast<float>(self->bboxLeft)));
        xmax = static_cast<float>(std::nearbyint(xmax + self->x - static_cast<float>(self->bboxRight)));
        ymin = static_cast<float>(std::nearbyint(self->y - static_cast<float>(self->bboxTop)));
        ymax = static_cast<float>(std::nearbyint(ymax + self->y - static_cast<float>(self->bboxBottom)));
    }
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const float nx = MotionCommand::RandomOnAxis(xmin, xmax, hsnap);
        const float ny = MotionCommand::RandomOnAxis(ymin, ymax, vsnap);
        if (Command_PlaceFree(self, nx, ny)) {
            self->SetPosition(nx, ny);
            return;
        }
    }
}

// ---- Built-ins ---------------------------------------------------------------------------------

namespace MotionBuiltin {

float F(const ScriptValue* args, int n)
{
    return static_cast<float>(Arg_GetReal(args, n));
}

int32_t Rounded(const ScriptValue* args, int n)
{
    return Real_RoundToInt32(Arg_GetReal(args, n));
}

bool Flag(const ScriptValue* args, int n)
{
    return Arg_GetReal(args, n) >= 0.5;
}

void SetBool(ScriptValue* result, bool b)
{
    ScriptValue_SetReal(result, b ? 1.0 : 0.0);
}

void SetId(ScriptValue* result, const CObjectInstance* inst)
{
    ScriptValue_SetReal(result, inst != nullptr ? inst->id : TARGET_NOONE);
}

int32_t SelfOther(int32_t target, CObjectInstance* self, CObjectInstance* other)
{
    if (target == TARGET_SELF) return self != nullptr ? self->id : TARGET_NOONE;
    if (target == TARGET_OTHER) return other != nullptr ? other->id : TARGET_NOONE;
    return target;
}

void move_random(ScriptValue*, CObjectInstance* self, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 2) return;
    Command_MoveRandom(self, F(args, 0), F(args, 1), 100);
}

void place_free(ScriptValue* result, CObjectInstance* self, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 2) return;
    SetBool(result, Command_PlaceFree(self, F(args, 0), F(args, 1)));
}

void place_empty(ScriptValue* result, CObjectInstance* self, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 2) return;
    SetBool(result, Command_PlaceEmpty(self, F(args, 0), F(args, 1)));
}

void place_meeting(ScriptValue* result, CObjectInstance* self, CObjectInstance* other, int argc, ScriptValue* args)
{
    if (argc < 3) return;
    const int32_t target = SelfOther(Rounded(args, 2), self, other);
    SetBool(result, Command_PlaceMeeting(self, target, F(args, 0), F(args, 1)));
}

bool SnappedOnAxis(float v, float snap)
{
    if (snap <= 0.0f) return true;
    const double nearest = std::nearbyint(static_cast<double>(v) / snap) * snap;
    return std::fabs(static_cast<double>(v) - nearest) < 0.001;
}

void place_snapped(ScriptValue* result, CObjectInstance* self, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 2 || self == nullptr) return;
    SetBool(result, SnappedOnAxis(self->x, F(args, 0)) && SnappedOnAxis(self->y, F(args, 1)));
}

void move_snap(ScriptValue*, CObjectInstance* self, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 2) return;
    Command_MoveSnap(self, F(args, 0), F(args, 1));
}

void move_towards_point(ScriptValue*, CObjectInstance* self, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 3) return;
    Command_MoveTowardsPoint(self, F(args, 0), F(args, 1), F(args, 2));
}

void move_contact(ScriptValue*, CObjectInstance* self, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 1 || self == nullptr) return;
    const float direction = F(args, 0);
    if (Command_PlaceFree(self, self->x, self->y)) Command_MoveContact(self, direction, -1.0f, false);
    else Command_MoveOutside(self, direction, -1.0f, false);
}

void move_contact_solid(ScriptValue*, CObjectInstance* self, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 2) return;
    Command_MoveContact(self, F(args, 0), F(args, 1), false);
}

void move_contact_all(ScriptValue*, CObjectInstance* self, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 2) return;
    Command_MoveContact(self, F(args, 0), F(args, 1), true);
}

void move_outside_solid(ScriptValue*, CObjectInstance* self, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 2) return;
    Command_MoveOutside(self, F(args, 0), F(args, 1), false);
}

void move_outside_all(ScriptValue*, CObjectInstance* self, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 2) return;
    Command_MoveOutside(self, F(args, 0), F(args, 1), true);
}

void move_bounce(ScriptValue*, CObjectInstance* self, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 1) return;
    Command_MoveBounce(self, Flag(args, 0), false);
}

void move_bounce_all(ScriptValue*, CObjectInstance* self, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 1) return;
    Command_MoveBounce(self, Flag(args, 0), true);
}

void move_wrap(ScriptValue*, CObjectInstance* self, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 3 || self == nullptr) return;
    const bool horizontal = Flag(args, 0);
    const bool vertical = Flag(args, 1);
    const float margin = F(args, 2);
    float x = self->x;
    float y = self->y;
    if (horizontal) {
        const float w = MotionCommand::RoomWidth();
        if (x < -margin) x = x + w + 2.0f * margin;
        if (x > w + margin) x = x - w - 2.0f * margin;
    }
    if (vertical) {
        const float h = MotionCommand::RoomHeight();
        if (y < -margin) y = y + h + 2.0f * margin;
        if (y > h + margin) y = y - h - 2.0f * margin;
    }
    self->SetPosition(x, y);
}

void motion_set(ScriptValue*, CObjectInstance* self, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 2 || self == nullptr) return;
    self->SetDirection(F(args, 0));
    self->SetSpeed(F(args, 1));
}

void motion_add(ScriptValue*, CObjectInstance* self, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 2 || self == nullptr) return;
    self->AddMotion(F(args, 0), F(args, 1));
}

void distance_to_point(ScriptValue* result, CObjectInstance* self, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 2 || self == nullptr) return;
    const float x = F(args, 0);
    const float y = F(args, 1);
    MotionCommand::EnsureBox(self);
    float dx = 0.0f;
    if (x < static_cast<float>(self->bboxLeft)) dx = x - static_cast<float>(self->bboxLeft);
    else if (x > static_cast<float>(self->bboxRight)) dx = x - static_cast<float>(self->bboxRight);
    float dy = 0.0f;
    if (y < static_cast<float>(self->bboxTop)) dy = y - static_cast<float>(self->bboxTop);
    else if (y > static_cast<float>(self->bboxBottom)) dy = y - static_cast<float>(self->bboxBottom);
    ScriptValue_SetReal(result, std::sqrt(dx * dx + dy * dy));
}

void distance_to_object(ScriptValue* result, CObjectInstance* self, CObjectInstance* other, int argc,
                        ScriptValue* args)
{
    if (argc < 1) return;
    const int32_t target = Real_ToInt32(Arg_GetReal(args, 0));
    float best = MotionCommand::kFarAway;
    auto consider = [&](CObjectInstance* candidate) {
        const float d = Instance_BoxDistance(candidate, self);
        if (d < best) best = d;
    };
    if (target == TARGET_ALL) {
        if (CInstanceList* active = MotionCommand::ActiveList())
            for (CObjectInstance* inst = active->first; inst != nullptr; inst = inst->next) consider(inst);
    } else if (target >= 0 && target < INSTANCE_ID_BASE) {
        if (CObjectDef* obj = Object_Find(target))
            for (SLinkedListNode* node = obj->familyInstances.first; node != nullptr; node = node->next)
                consider(node->instance);
    } else if (target >= INSTANCE_ID_BASE) {
        CObjectInstance* inst = Instance_Find(target);
        if (MotionCommand::IsLive(inst)) consider(inst);
    } else if (target == TARGET_OTHER) {
        consider(other);
    }
    ScriptValue_SetReal(result, best);
}

void path_start(ScriptValue*, CObjectInstance* self, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 4 || self == nullptr) return;
    self->StartPath(Rounded(args, 0), F(args, 1), 1.0f, 0.0f, Arg_GetReal(args, 3) < 0.5, Rounded(args, 2));
}

void path_end(ScriptValue*, CObjectInstance* self, CObjectInstance*, int, ScriptValue*)
{
    if (self == nullptr) return;
    self->StartPath(-1, 0.0f, 1.0f, 0.0f, false, 0);
}

// ---- Step planners ----

// The path argument of the path builders names a path; reports when not.
bool PathArgumentValid(int32_t path)
{
    if (MotionPath_IsValid(path)) return true;
    CodeError_ReportRuntime("Trying to assign to a non-existing path.", false);
    return false;
}

void mp_linear_step(ScriptValue* result, CObjectInstance* self, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 4) return;
    SetBool(result, MP_LinearStep(self, F(args, 0), F(args, 1), F(args, 2), TARGET_ALL, Flag(args, 3)));
}

void mp_linear_path(ScriptValue* result, CObjectInstance* self, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 5) return;
    const int32_t path = Rounded(args, 0);
    if (!PathArgumentValid(path)) return;
    SetBool(result, MP_LinearPath(self, path, F(args, 1), F(args, 2), F(args, 3), TARGET_ALL, Flag(args, 4)));
}

void mp_linear_step_object(ScriptValue* result, CObjectInstance* self, CObjectInstance*, int argc,
                           ScriptValue* args)
{
    if (argc < 4) return;
    SetBool(result, MP_LinearStep(self, F(args, 0), F(args, 1), F(args, 2), Rounded(args, 3), true));
}

void mp_linear_path_object(ScriptValue* result, CObjectInstance* self, CObjectInstance*, int argc,
                           ScriptValue* args)
{
    if (argc < 5) return;
    const int32_t path = Rounded(args, 0);
    if (!PathArgumentValid(path)) return;
    SetBool(result, MP_LinearPath(self, path, F(args, 1), F(args, 2), F(args, 3), Rounded(args, 4), true));
}

void mp_potential_settings(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 4) return;
    MP_PotentialSettings(F(args, 0), F(args, 1), F(args, 2), Flag(args, 3));
}

void mp_potential_step(ScriptValue* result, CObjectInstance* self, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 4) return;
    SetBool(result, MP_PotentialStep(self, F(args, 0), F(args, 1), F(args, 2), TARGET_ALL, Flag(args, 3)));
}

void mp_potential_path(ScriptValue* result, CObjectInstance* self, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 6) return;
    const int32_t path = Rounded(args, 0);
    if (!PathArgumentValid(path)) return;
    SetBool(result,
            MP_PotentialPath(self, path, F(args, 1), F(args, 2), F(args, 3), F(args, 4), TARGET_ALL, Flag(args, 5)));
}

void mp_potential_step_object(ScriptValue* result, CObjectInstance* self, CObjectInstance*, int argc,
                              ScriptValue* args)
{
    if (argc < 4) return;
    SetBool(result, MP_PotentialStep(self, F(args, 0), F(args, 1), F(args, 2), Rounded(args, 3), true));
}

void mp_potential_path_object(ScriptValue* result, CObjectInstance* self, CObjectInstance*, int argc,
                              ScriptValue* args)
{
    if (argc < 6) return;
    const int32_t path = Rounded(args, 0);
    if (!PathArgumentValid(path)) return;
    SetBool(result,
            MP_PotentialPath(self, path, F(args, 1), F(args, 2), F(args, 3), F(args, 4), Rounded(args, 5), true));
}

// ---- Collision searches ----

void collision_point(ScriptValue* result, CObjectInstance* self, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 5) return;
    SetId(result, Command_CollisionPoint(self, F(args, 0), F(args, 1), Rounded(args, 2), Flag(args, 3), Flag(args, 4)));
}

void collision_rectangle(ScriptValue* result, CObjectInstance* self, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 7) return;
    SetId(result, Command_CollisionRectangle(self, F(args, 0), F(args, 1), F(args, 2), F(args, 3), Rounded(args, 4),
                                             Flag(args, 5), Flag(args, 6)));
}

void collision_circle(ScriptValue* result, CObjectInstance* self, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 6) return;
    const float x = F(args, 0);
    const float y = F(args, 1);
    const float r = F(args, 2);
    SetId(result, Command_CollisionEllipse(self, x - r, y - r, x + r, y + r, Rounded(args, 3), Flag(args, 4),
                                           Flag(args, 5)));
}

void collision_ellipse(ScriptValue* result, CObjectInstance* self, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 7) return;
    SetId(result, Command_CollisionEllipse(self, F(args, 0), F(args, 1), F(args, 2), F(args, 3), Rounded(args, 4),
                                           Flag(args, 5), Flag(args, 6)));
}

void collision_line(ScriptValue* result, CObjectInstance* self, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 7) return;
    SetId(result, Command_CollisionLine(self, F(args, 0), F(args, 1), F(args, 2), F(args, 3), Rounded(args, 4),
                                        Flag(args, 5), Flag(args, 6)));
}

// ---- Shape tests ----

bool PointInTriangle(float px, float py, float x1, float y1, float x2, float y2, float x3, float y3)
{
    // Barycentric weights relative to (x1, y1): u of (x2, y2), v of (x3, y3).
    const float e2x = x2 - x1, e2y = y2 - y1;
    const float e3x = x3 - x1, e3y = y3 - y1;
    const float px1 = px - x1, py1 = py - y1;
    const float d22 = e2x * e2x + e2y * e2y;
    const float d23 = e2x * e3x + e2y * e3y;
    const float d33 = e3x * e3x + e3y * e3y;
    const float d2p = e2x * px1 + e2y * py1;
    const float d3p = e3x * px1 + e3y * py1;
    const float inv = 1.0f / (d22 * d33 - d23 * d23);
    const float u = (d33 * d2p - d23 * d3p) * inv;
    const float v = (d22 * d3p - d23 * d2p) * inv;
    return v >= 0.0f && u >= 0.0f && u + v < 1.0f;
}

void point_in_rectangle(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 6) return;
    const float px = F(args, 0), py = F(args, 1);
    SetBool(result, F(args, 2) <= px && px <= F(args, 4) && F(args, 3) <= py && py <= F(args, 5));
}

void point_in_triangle(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 8) return;
    SetBool(result, PointInTriangle(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5),
                                    F(args, 6), F(args, 7)));
}

void point_in_circle(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 5) return;
    const float dx = F(args, 0) - F(args, 2);
    const float dy = F(args, 1) - F(args, 3);
    SetBool(result, F(args, 4) >= std::sqrt(dx * dx + dy * dy));
}

void rectangle_in_rectangle(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 8) return;
    const float sx1 = std::fmin(F(args, 0), F(args, 2)), sx2 = std::fmax(F(args, 0), F(args, 2));
    const float sy1 = std::fmin(F(args, 1), F(args, 3)), sy2 = std::fmax(F(args, 1), F(args, 3));
    const float dx1 = std::fmin(F(args, 4), F(args, 6)), dx2 = std::fmax(F(args, 4), F(args, 6));
    const float dy1 = std::fmin(F(args, 5), F(args, 7)), dy2 = std::fmax(F(args, 5), F(args, 7));
    double kind = 2.0;
    if (sx2 < dx1 || dx2 < sx1 || sy2 < dy1 || dy2 < sy1) kind = 0.0;
    else if (dx1 <= sx1 && sx2 <= dx2 && dy1 <= sy1 && sy2 <= dy2) kind = 1.0;
    ScriptValue_SetReal(result, kind);
}

void rectangle_in_triangle(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 10) return;
    const float sx1 = F(args, 0), sy1 = F(args, 1), sx2 = F(args, 2), sy2 = F(args, 3);
    const float x1 = F(args, 4), y1 = F(args, 5), x2 = F(args, 6), y2 = F(args, 7), x3 = F(args, 8), y3 = F(args, 9);
    int inside = 0;
    inside += PointInTriangle(sx1, sy1, x1, y1, x2, y2, x3, y3) ? 1 : 0;
    inside += PointInTriangle(sx2, sy1, x1, y1, x2, y2, x3, y3) ? 1 : 0;
    inside += PointInTriangle(sx1, sy2, x1, y1, x2, y2, x3, y3) ? 1 : 0;
    inside += PointInTriangle(sx2, sy2, x1, y1, x2, y2, x3, y3) ? 1 : 0;
    ScriptValue_SetReal(result, inside == 4 ? 1.0 : inside > 0 ? 2.0 : 0.0);
}

void rectangle_in_circle(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 7) return;
    const float sx1 = F(args, 0), sy1 = F(args, 1), sx2 = F(args, 2), sy2 = F(args, 3);
    const float cx = F(args, 4), cy = F(args, 5), r = F(args, 6);
    auto within = [&](float px, float py) {
        const float dx = px - cx, dy = py - cy;
        return std::sqrt(dx * dx + dy * dy) <= r;
    };
    const float nx = cx < sx1 ? sx1 : (cx > sx2 ? sx2 : cx);
    const float ny = cy < sy1 ? sy1 : (cy > sy2 ? sy2 : cy);
    double kind = 2.0;
    if (!within(nx, ny)) kind = 0.0;
    else if (within(sx1, sy1) && within(sx2, sy1) && within(sx1, sy2) && within(sx2, sy2)) kind = 1.0;
    ScriptValue_SetReal(result, kind);
}

} // namespace MotionBuiltin

void RegisterMotionFunctions()
{
    using namespace MotionBuiltin;
    Function_Add("move_random", move_random, 2);
    Function_Add("place_free", place_free, 2);
    Function_Add("place_empty", place_empty, 2);
    Function_Add("place_meeting", place_meeting, 3);
    Function_Add("place_snapped", place_snapped, 2);
    Function_Add("move_snap", move_snap, 2);
    Function_Add("move_towards_point", move_towards_point, 3);
    Function_Add("move_contact", move_contact, 1);
    Function_Add("move_contact_solid", move_contact_solid, 2);
    Function_Add("move_contact_all", move_contact_all, 2);
    Function_Add("move_outside_solid", move_outside_solid, 2);
    Function_Add("move_outside_all", move_outside_all, 2);
    Function_Add("move_bounce", move_bounce, 1);
    Function_Add("move_bounce_solid", move_bounce, 1);
    Function_Add("move_bounce_all", move_bounce_all, 1);
    Function_Add("move_wrap", move_wrap, 3);
    Function_Add("motion_set", motion_set, 2);
    Function_Add("motion_add", motion_add, 2);
    Function_Add("distance_to_point", distance_to_point, 2);
    Function_Add("distance_to_object", distance_to_object, 1);
    Function_Add("path_start", path_start, 4);
    Function_Add("path_end", path_end, 0);
    Function_Add("mp_linear_step", mp_linear_step, 4);
    Function_Add("mp_linear_path", mp_linear_path, 5);
    Function_Add("mp_linear_step_object", mp_linear_step_object, 4);
    Function_Add("mp_linear_path_object", mp_linear_path_object, 5);
    Function_Add("mp_potential_settings", mp_potential_settings, 4);
    Function_Add("mp_potential_step", mp_potential_step, 4);
    Function_Add("mp_potential_path", mp_potential_path, 6);
    Function_Add("mp_potential_step_object", mp_potential_step_object, 4);
    Function_Add("mp_potential_path_object", mp_potential_path_object, 6);
}

void RegisterCollisionFunctions()
{
    using namespace MotionBuiltin;
    Function_Add("collision_point", collision_point, 5);
    Function_Add("collision_rectangle", collision_rectangle, 7);
    Function_Add("collision_circle", collision_circle, 6);
    Function_Add("collision_ellipse", collision_ellipse, 7);
    Function_Add("collision_line", collision_line, 7);
}

void RegisterShapeFunctions()
{
    using namespace MotionBuiltin;
    Function_Add("point_in_rectangle", point_in_rectangle, 6);
    Function_Add("point_in_triangle", point_in_triangle, 8);
    Function_Add("point_in_circle", point_in_circle, 5);
    Function_Add("rectangle_in_rectangle", rectangle_in_rectangle, 8);
    Function_Add("rectangle_in_triangle", rectangle_in_triangle, 10);
    Function_Add("rectangle_in_circle", rectangle_in_circle, 7);
}
