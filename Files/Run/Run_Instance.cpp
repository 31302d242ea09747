// Object instances: construction, copies, object and sprite changes, motion
// arithmetic, paths, the lazy bounding box, collision tests and the saved
// form of an instance.
#include "Files/Run/Run_Instance.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <utility>

#include "Files/Animation/SkeletonAnimation_Class.h"
#include "Files/Base/Common.h"
#include "Files/Base/Value.h"
#include "Files/Buffer/Buffer_Main.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Runtime.h"
#include "Files/Debug/Debug_Profiler.h"
#include "Files/Object/Object_Class.h"
#include "Files/Path/Path_Class.h"
#include "Files/Path/Path_Main.h"
#include "Files/Physics/Physics_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_Global.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Variable/VariableList.h"
#include "Platform/MemoryManager.h"

CIntHashMap g_InstanceIdTable(512);
int g_InstanceSlotCount = 0;
SPtrList g_PendingObjectChanges;
SPtrList g_PendingDepthChanges;
SPtrList g_PendingActivations;

namespace {

// Pi as the single-precision value, as every angle of the runner uses it.
constexpr double kInstancePi = 3.1415927410125732;
constexpr int32_t kInstanceNoRoomSpeed = 30;

double Instance_Radians(double degrees)
{
    return degrees * kInstancePi / 180.0;
}

// A value within 0.0001 of a whole number becomes that number.
float Instance_Snap(double v)
{
    const double whole = std::nearbyint(v);
    return std::fabs(v - whole) < 0.0001 ? static_cast<float>(whole) : static_cast<float>(v);
}

// Nearest integer, halves to even.
int32_t Instance_Round(double v)
{
    return Real_RoundToInt32(v);
}

// The sprite whose mask the instance collides with: mask_index, else
// sprite_index; null when it names no sprite.
CSprite* Instance_MaskSprite(const CObjectInstance* inst)
{
    return Sprite_ByIndex(inst->mask_index >= 0 ? inst->mask_index : inst->sprite_index);
}

bool Instance_HasFrames(const CSprite* sprite)
{
    return sprite != nullptr && sprite->frameCount > 0;
}

SIntRect Instance_Box(const CObjectInstance* inst)
{
    return SIntRect{inst->bboxLeft, inst->bboxTop, inst->bboxRight, inst->bboxBottom};
}

int32_t Instance_Frame(const CObjectInstance* inst)
{
    return Real_ToInt32(inst->image_index);
}

SSkeletonPose Instance_Pose(const CObjectInstance* inst)
{
    return SSkeletonPose{Instance_Frame(inst), inst->x, inst->y, inst->image_xscale, inst->image_yscale,
                         inst->image_angle};
}

// An integer rectangle from two corners: ordered, each edge rounded.
SIntRect Instance_OrderedRect(float x1, float y1, float x2, float y2)
{
    const int32_t l = Instance_Round(x1 < x2 ? x1 : x2);
    const int32_t r = Instance_Round(x1 < x2 ? x2 : x1);
    const int32_t t = Instance_Round(y1 < y2 ? y1 : y2);
    const int32_t b = Instance_Round(y1 < y2 ? y2 : y1);
    return SIntRect{l, t, r, b};
}

// The shape's ranges miss the instance's box.
bool Instance_MissesBox(const CObjectInstance* inst, double xMin, double xMax, double yMin, double yMax)
{
    return xMin >= inst->bboxRight + 1.0 || xMax < inst->bboxLeft || yMin >= inst->bboxBottom + 1.0 ||
           yMax < inst->bboxTop;
}

// A profiler section, opened only while profiling.
class InstanceProfileSection {
public:
    explicit InstanceProfileSection(int id) : open(g_ProfilingActive)
    {
        if (open) g_FrameProfiler.Begin(PROFILE_KIND_PHASE, id);
    }
    ~InstanceProfileSection()
    {
        if (open) g_FrameProfiler.End();
    }
    InstanceProfileSection(const InstanceProfileSection&) = delete;
    InstanceProfileSection& operator=(const InstanceProfileSection&) = delete;

private:
    bool open;
};

void Instance_FreeSlots(CObjectInstance* inst)
{
    if (inst->slots == nullptr) return;
    for (int i = 0; i < g_InstanceSlotCount; ++i) ScriptValue_Free(&inst->slots[i]);
    MemoryManager_Free(inst->slots);
    inst->slots = nullptr;
}

// Slots (all bytes zero: every slot reads as real 0) when the game declares
// instance slots, else a variable list.
void Instance_AllocateVariables(CObjectInstance* inst)
{
    if (g_InstanceSlotCount > 0) {
        inst->slots = static_cast<ScriptValue*>(
            MEM_ALLOC_CLEAR(static_cast<size_t>(g_InstanceSlotCount) * sizeof(ScriptValue)));
    } else {
        inst->variables = new CVariableList;
    }
}

void Instance_ReportShape(const char* format, const CObjectDef* object)
{
    char text[1024];
    std::snprintf(text, sizeof(text), format, object->name != nullptr ? object->name : "");
    CodeError_ReportRuntime(text, false);
}

int32_t Instance_ReadS32(IBuffer* buffer)
{
    return Real_ToInt32(buffer->Read(eBuffer_S32));
}

float Instance_ReadF32(IBuffer* buffer)
{
    return static_cast<float>(buffer->Read(eBuffer_F32));
}

bool Instance_ReadFlag(IBuffer* buffer)
{
    return Instance_ReadS32(buffer) != 0;
}

} // namespace

// ---- Construction, destruction, copies -----------------------------------------------

CObjectInstance::CObjectInstance()
{
    for (int32_t& a : alarm) a = -1;
    creationStamp = g_EventStamp;
}

CObjectInstance::CObjectInstance(float xArg, float yArg, int32_t idArg, int32_t objectIndex, bool link)
    : creationStamp(g_EventStamp), x(xArg), y(yArg), xprevious(xArg), yprevious(yArg), id(idArg), xstart(xArg),
      ystart(yArg)
{
    for (int32_t& a : alarm) a = -1;
    Instance_AllocateVariables(this);
    SetObjectIndex(objectIndex, link);
}

CObjectInstance::~CObjectInstance()
{
    if (object != nullptr) object->RemoveInstance(this);
    if (physicsBody != nullptr)
        PhysicsWorld_DestroyBody(g_CurrentRoom != nullptr ? g_CurrentRoom->physicsWorld : nullptr, this);
    delete variables;
    variables = nullptr;
    Instance_FreeSlots(this);
    if (skeleton != nullptr) SkeletonState_Free(skeleton);
    skeleton = nullptr;
}

void CObjectInstance::CopyFrom(const CObjectInstance* source, bool link)
{
    if (object != nullptr) object->RemoveInstance(this);
    carried = 0;
    id = source->id;
    sprite_index = source->sprite_index;
    image_index = source->image_index;
    image_speed = source->image_speed;
    image_xscale = source->image_xscale;
    image_yscale = source->image_yscale;
    image_angle = source->image_angle;
    image_alpha = source->image_alpha;
    image_blend = source->image_blend;
    mask_index = source->mask_index;
    depth = source->depth;
    precise = source->precise;
    x = source->x;
    y = source->y;
    xstart = source->xstart;
    ystart = source->ystart;
    xprevious = source->xprevious;
    yprevious = source->yprevious;
    direction = source->direction;
    speed = source->speed;
    friction = source->friction;
    gravity_direction = source->gravity_direction;
    gravity = source->gravity;
    hspeed = source->hspeed;
    vspeed = source->vspeed;
    bboxLeft = source->bboxLeft;
    bboxTop = source->bboxTop;
    bboxRight = source->bboxRight;
    bboxBottom = source->bboxBottom;
    bboxDirty = source->bboxDirty;
    visible = source->visible;
    solid = source->solid;
    persistent = source->persistent;
    object_index = source->object_index;
    object = source->object;
    if (link && object != nullptr) object->AddInstance(this);
    for (int i = 0; i < INSTANCE_ALARM_COUNT; ++i) alarm[i] = source->alarm[i];

    if (source->slots != nullptr) {
        if (slots == nullptr) {
            slots = static_cast<ScriptValue*>(
                MEM_ALLOC_CLEAR(static_cast<size_t>(g_InstanceSlotCount) * sizeof(ScriptValue)));
        }
        for (int i = 0; i < g_InstanceSlotCount; ++i) {
            ScriptValue_Free(&slots[i]);
            ScriptValue_Copy(&slots[i], &source->slots[i]);
        }
    }
    if (source->variables != nullptr) {
        if (variables == nullptr) variables = new CVariableList;
        variables->CopyFrom(*source->variables);
    }

    marked = source->marked;
    deactivated = source->deactivated;
    path_index = source->path_index;
    path_position = source->path_position;
    path_positionprevious = source->path_positionprevious;
    path_speed = source->path_speed;
    path_scale = source->path_scale;
    path_orientation = source->path_orientation;
    path_endaction = source->path_endaction;
    pathOriginX = source->pathOriginX;
    pathOriginY = source->pathOriginY;
    timeline_index = source->timeline_index;
    timelinePrevious = source->timelinePrevious;
    timeline_position = source->timeline_position;
    timeline_speed = source->timeline_speed;
    timeline_running = source->timeline_running;
    timeline_loop = source->timeline_loop;
    creationCode = source->creationCode;
    outsideLatch = source->outsideLatch;
    if (source->skeleton != nullptr) {
        if (skeleton != nullptr) SkeletonState_Free(skeleton);
        skeleton = SkeletonState_Clone(source->skeleton);
    }
}

void CObjectInstance::SetObjectIndex(int32_t objectIndex, bool link)
{
    if (object != nullptr) object->RemoveInstance(this);
    object_index = objectIndex == -1 ? 0 : objectIndex;
    object = Object_Find(objectIndex);
    if (object != nullptr) {
        if (link) object->AddInstance(this);
        mask_index = object->mask;
        depth = static_cast<float>(object->depth);
        solid = (object->flags & OBJECT_FLAG_SOLID) != 0 ? 1 : 0;
        visible = (object->flags & OBJECT_FLAG_VISIBLE) != 0 ? 1 : 0;
        persistent = (object->flags & OBJECT_FLAG_PERSISTENT) != 0 ? 1 : 0;
        SetSpriteIndex(object->sprite);
    }
    bboxDirty = 1;
}

void CObjectInstance::SetSpriteIndex(int32_t sprite)
{
    sprite_index = sprite;
    const CSprite* s = Sprite_ByIndex(sprite);
    if (s != nullptr) {
        if (skeleton != nullptr) SkeletonState_Free(skeleton);
        skeleton = s->kind == SPRITE_KIND_SKELETON ? SkeletonState_Create(s) : nullptr;
    }
    if (Real_ToInt32(image_index) >= GetImageNumber()) image_index = 0.0f;
    bboxDirty = 1;
}

void CObjectInstance::SetMaskIndex(int32_t mask)
{
    if (mask_index == mask) return;
    mask_index = mask;
    bboxDirty = 1;
}

void CObjectInstance::SetImageXScale(float scale)
{
    if (image_xscale == scale) return;
    image_xscale = scale;
    bboxDirty = 1;
}

void CObjectInstance::SetImageYScale(float scale)
{
    if (image_yscale == scale) return;
    image_yscale = scale;
    bboxDirty = 1;
}

void CObjectInstance::SetImageAngle(float angle)
{
    if (image_angle == angle) return;
    image_angle = angle;
    bboxDirty = 1;
}

void CObjectInstance::SetPosition(float newX, float newY)
{
    if (x == newX && y == newY) return;
    x = newX;
    y = newY;
    bboxDirty = 1;
}

int32_t CObjectInstance::GetImageNumber() const
{
    const CSprite* s = Sprite_ByIndex(sprite_index);
    if (s == nullptr) return 0;
    if (s->kind != SPRITE_KIND_SKELETON) return s->frameCount;
    if (skeleton == nullptr) return 0;
    const int32_t roomSpeed = g_CurrentRoom != nullptr ? g_CurrentRoom->speed : kInstanceNoRoomSpeed;
    return Instance_Round(static_cast<double>(SkeletonState_Duration(skeleton)) * roomSpeed);
}

CSkeletonAnimationState* CObjectInstance::GetSkeleton()
{
    if (skeleton != nullptr) return skeleton;
    const CSprite* s = Sprite_ByIndex(sprite_index);
    if (s != nullptr && s->kind == SPRITE_KIND_SKELETON) skeleton = SkeletonState_Create(s);
    return skeleton;
}

// ---- Motion ------------------------------------------------------------------------------

void CObjectInstance::ComputeSpeedAndDirection()
{
    double d;
    if (hspeed != 0.0f) {
        const double a = std::atan2(static_cast<double>(vspeed), static_cast<double>(hspeed)) * 180.0 / kInstancePi;
        d = a <= 0.0 ? -a : 360.0 - a;
    } else if (vspeed > 0.0f) {
        d = 270.0;
    } else if (vspeed < 0.0f) {
        d = 90.0;
    } else {
        d = 0.0;
    }
    direction = Math_FModFloat(Instance_Snap(d), 360.0f);
    speed = Instance_Snap(std::sqrt(static_cast<double>(hspeed) * hspeed + static_cast<double>(vspeed) * vspeed));
    bboxDirty = 1;
}

void CObjectInstance::ComputeHVSpeed()
{
    const double r = Instance_Radians(direction);
    hspeed = Instance_Snap(speed * std::cos(r));
    vspeed = Instance_Snap(-speed * std::sin(r));
    bboxDirty = 1;
}

void CObjectInstance::SetDirection(float d)
{
    // The remainder of a division rather than repeated steps of 360, so that
    // a huge or infinite direction cannot loop for ever.
    float v = Math_FModFloat(d, 360.0f);
    if (v < 0.0f) v += 360.0f;
    v = Math_FModFloat(v, 360.0f);
    direction = v == 0.0f ? 0.0f : v;   // no negative zero
    ComputeHVSpeed();
}

void CObjectInstance::SetSpeed(float s)
{
    if (speed == s) return;
    speed = s;
    ComputeHVSpeed();
}

void CObjectInstance::SetHSpeed(float h)
{
    if (hspeed == h) return;
    hspeed = h;
    ComputeSpeedAndDirection();
}

void CObjectInstance::SetVSpeed(float v)
{
    if (vspeed == v) return;
    vspeed = v;
    ComputeSpeedAndDirection();
}

void CObjectInstance::AddMotion(float dir, float len)
{
    const double r = Instance_Radians(dir);
    hspeed = static_cast<float>(hspeed + std::cos(r) * len);
    vspeed = static_cast<float>(vspeed - std::sin(r) * len);
    ComputeSpeedAndDirection();
}

void CObjectInstance::ApplyFrictionAndGravity()
{
    if (friction != 0.0f) {
        const float s = speed;
        const float n = s > 0.0f ? s - friction : s + friction;
        if ((s > 0.0f && n < 0.0f) || (s < 0.0f && n > 0.0f)) {
            speed = 0.0f;
            ComputeHVSpeed();
        } else if (s != 0.0f && n != s) {
            speed = n;
            ComputeHVSpeed();
        }
    }
    if (gravity != 0.0f) AddMotion(gravity_direction, gravity);
}

void CObjectInstance::StartPath(int32_t path, float pathSpeed, float scale, float orientation, bool relative,
                                int32_t endAction)
{
    path_index = path;
    if (path < 0) return;
    const CMotionPath* p = MotionPath_ByIndex(path);
    if (p == nullptr || !(p->GetLength() > 0.0f) || scale < 0.0f) {
        path_index = -1;
        return;
    }
    path_speed = pathSpeed;
    path_position = pathSpeed < 0.0f ? 1.0f : 0.0f;
    path_positionprevious = path_position;
    path_scale = scale;
    path_orientation = orientation;
    path_endaction = endAction;
    if (relative) {
        pathOriginX = x;
        pathOriginY = y;
    } else {
        const SPathPoint start = p->GetPosition(path_position);
        SetPosition(start.x, start.y);
        const SPathPoint first = p->GetPosition(0.0f);
        pathOriginX = first.x;
        pathOriginY = first.y;
    }
}

bool CObjectInstance::AdvancePath()
{
    const CMotionPath* p = MotionPath_ByIndex(path_index);
    if (p == nullptr) return false;
    const float length = p->GetLength();
    if (!(length > 0.0f)) return false;

    const SPathPoint here = p->GetPosition(path_position);
    path_position = static_cast<float>(path_position + path_speed * (here.speed / (path_scale * 100.0)) / length);

    const double o = Instance_Radians(path_orientation);
    const double c = std::cos(o);
    const double s = std::sin(o);
    bool reached = false;
    const float pos = path_position;
    if (pos >= 1.0f || pos <= 0.0f) {
        reached = path_speed != 0.0f;
        switch (path_endaction) {
        case 0:
            if (path_speed != 0.0f) {
                path_position = 1.0f;
                path_index = -1;
            }
            break;
        case 1: path_position = pos < 0.0f ? pos + 1.0f : pos - 1.0f; break;
        case 2: {
            const SPathPoint start = p->GetPosition(0.0f);
            const SPathPoint end = p->GetPosition(1.0f);
            const double dx = end.x - start.x;
            const double dy = end.y - start.y;
            const double mx = (c * dx + s * dy) * path_scale;
            const double my = (c * dy - s * dx) * path_scale;
            if (pos < 0.0f) {
                pathOriginX = static_cast<float>(pathOriginX - mx);
                pathOriginY = static_cast<float>(pathOriginY - my);
            } else {
                pathOriginX = static_cast<float>(pathOriginX + mx);
                pathOriginY = static_cast<float>(pathOriginY + my);
            }
            path_position = pos < 0.0f ? pos + 1.0f : pos - 1.0f;
            break;
        }
        case 3:
            if (pos < 0.0f) {
                path_position = -pos;
                path_speed = std::fabs(path_speed);
            } else {
                path_position = 2.0f - pos;
                path_speed = -std::fabs(path_speed);
            }
            break;
        default:
            path_position = 1.0f;
            path_index = -1;
            break;
        }
    }

    const SPathPoint at = p->GetPosition(path_position);
    const SPathPoint first = p->GetPosition(0.0f);
    const double dx = at.x - first.x;
    const double dy = at.y - first.y;
    const float nx = static_cast<float>(pathOriginX + (c * dx + s * dy) * path_scale);
    const float ny = static_cast<float>(pathOriginY + (c * dy - s * dx) * path_scale);
    SetHSpeed(nx - x);
    SetVSpeed(ny - y);
    if (speed != 0.0f) {
        speed = 0.0f;
        ComputeHVSpeed();
    }
    SetPosition(nx, ny);
    return reached;
}

void CObjectInstance::SetPathPosition(float position)
{
    path_position = position < 0.0f ? 0.0f : (position > 1.0f ? 1.0f : position);
}

void CObjectInstance::SetPathPositionPrevious(float position)
{
    path_positionprevious = position < 0.0f ? 0.0f : (position > 1.0f ? 1.0f : position);
}

// ---- Object changes and physics ------------------------------------------------------------

void CObjectInstance::ChangeObject(int32_t objectIndex)
{
    PtrList_AddUnique(&g_PendingObjectChanges, this);
    if (previousObject == nullptr) previousObject = object;
    object_index = objectIndex;
    object = Object_Find(objectIndex);
    if (object == nullptr) return;
    mask_index = object->mask;
    depth = static_cast<float>(object->depth);
    solid = (object->flags & OBJECT_FLAG_SOLID) != 0 ? 1 : 0;
    visible = (object->flags & OBJECT_FLAG_VISIBLE) != 0 ? 1 : 0;
    persistent = (object->flags & OBJECT_FLAG_PERSISTENT) != 0 ? 1 : 0;
    sprite_index = object->sprite;
    PtrList_AddUnique(&g_PendingDepthChanges, this);
    ResetPhysicsBody(g_CurrentRoom);
    bboxDirty = 1;
}

void CObjectInstance::ApplyPendingObjectChange()
{
    if (previousObject != nullptr) {
        previousObject->RemoveInstance(this);
        previousObject = nullptr;
    }
    if (object != nullptr) object->AddInstance(this);
    if (deactivated) return;
    if (CInstanceList* active = Room_ActiveInstances()) {
        active->Remove(this);
        active->InsertByDepth(this);
    }
}

void CObjectInstance::ResetPhysicsBody(CGameRoom* room)
{
    CRoomPhysicsWorld* world = room != nullptr ? room->physicsWorld : nullptr;
    PhysicsWorld_DestroyBody(world, this);
    if (object != nullptr && object->physics) CreatePhysicsFixture(room);
}

void CObjectInstance::CreatePhysicsFixture(CGameRoom* room)
{
    if (object == nullptr || !object->physics || room == nullptr || room->physicsWorld == nullptr) return;
    if (Sprite_ByIndex(sprite_index) == nullptr) return;
    CRoomPhysicsWorld* world = room->physicsWorld;
    const double scale = world->pixelToMetre;

    SInstanceFixture fixture{object->shape, 0.0f, 0.0f, 0.0f, 0, nullptr};
    if (object->shape == 0) {
        if (object->pointCount < 2) {
            Instance_ReportShape("Corrupt shape data for %s\n", object);
            return;
        }
        if (std::fabs(image_xscale - image_yscale) >= 0.0001f)
            Instance_ReportShape(
                "Image scale for physics object using circle collision should not vary across axes: %s\n", object);
        fixture.radius = static_cast<float>(object->points[1].x * scale * image_xscale);
        fixture.offsetX = -object->points[0].x * image_xscale;
        fixture.offsetY = -object->points[0].y * image_xscale;
        PhysicsWorld_BindFixture(world, this, fixture);
        return;
    }

    const int32_t n = object->pointCount > 0 ? object->pointCount : 0;
    auto* points = static_cast<float*>(MEM_ALLOC(static_cast<size_t>(n > 0 ? n : 1) * 2 * sizeof(float)));
    const bool reverse = image_xscale * image_yscale < 0.0f;
    for (int32_t i = 0; i < n; ++i) {
        const SObjectPoint& pt = object->points[reverse ? n - 1 - i : i];
        points[2 * i] = static_cast<float>(pt.x * scale * image_xscale);
        points[2 * i + 1] = static_cast<float>(pt.y * scale * image_yscale);
    }
    fixture.pointCount = n;
    fixture.points = points;
    PhysicsWorld_BindFixture(world, this, fixture);
    MemoryManager_Free(points);
}

// ---- Bounding box ------------------------------------------------------------------------------

void CObjectInstance::Compute_BoundingBox()
{
    InstanceProfileSection section(PROFILE_COMPUTE_BOUNDING_BOX);
    const CSprite* s = Instance_MaskSprite(this);
    if (s == nullptr) {
        bboxLeft = bboxRight = Real_ToInt32(x);
        bboxTop = bboxBottom = Real_ToInt32(y);
        precise = 0;
        bboxDirty = 0;
        return;
    }
    const double L = s->bboxLeft;
    const double T = s->bboxTop;
    const double R = s->bboxRight;
    const double B = s->bboxBottom;
    const double ox = s->xOrigin;
    const double oy = s->yOrigin;
    const double xs = image_xscale;
    const double ys = image_yscale;
    if (image_angle == 0.0f) {
        int32_t left = Instance_Round((L - ox) * xs + x);
        int32_t right = Instance_Round((R - L + 1.0) * xs + left);
        if (right < left) {
            const int32_t t = left;
            left = right;
            right = t;
        }
        int32_t top = Instance_Round((T - oy) * ys + y);
        int32_t bottom = Instance_Round((B - T + 1.0) * ys + top);
        if (bottom < top) {
            const int32_t t = top;
            top = bottom;
            bottom = t;
        }
        bboxLeft = left;
        bboxTop = top;
        bboxRight = right - 1;
        bboxBottom = bottom - 1;
    } else {
        const double a = Instance_Radians(image_angle);
        const double c = std::cos(a);
        const double sn = std::sin(a);
        const double ax = ((L < R ? L : R) - ox) * xs;
        const double cx = ((L < R ? R : L) - ox + 1.0) * xs;
        const double ay = ((T < B ? T : B) - oy) * ys;
        const double cy = ((T < B ? B : T) - oy + 1.0) * ys;
        bboxLeft = Instance_Round(x + std::fmin(c * ax, c * cx) + std::fmin(sn * ay, sn * cy));
        bboxRight = Instance_Round(x + std::fmax(c * ax, c * cx) + std::fmax(sn * ay, sn * cy)) - 1;
        bboxTop = Instance_Round(y + std::fmin(c * ay, c * cy) - std::fmax(sn * ax, sn * cx));
        bboxBottom = Instance_Round(y + std::fmax(c * ay, c * cy) - std::fmin(sn * ax, sn * cx)) - 1;
    }
    precise = s->precise ? 1 : 0;
    bboxDirty = 0;
}

void CObjectInstance::UpdateBoundingBox()
{
    if (CSkeletonAnimationState* state = GetSkeleton()) {
        SIntRect box;
        if (SkeletonState_GetBoundingBox(state, Instance_Pose(this), &box)) {
            bboxLeft = box.left;
            bboxTop = box.top;
            bboxRight = box.right;
            bboxBottom = box.bottom;
            precise = 1;
            bboxDirty = 0;
            return;
        }
    }
    if (bboxDirty) Compute_BoundingBox();
}

// ---- Collision tests --------------------------------------------------------------------------------

bool CObjectInstance::CollidesWithPoint(float px, float py, bool preciseTest)
{
    UpdateBoundingBox();
    if (marked) return false;
    if (Instance_MissesBox(this, px, px, py, py)) return false;
    const CSprite* mask = Instance_MaskSprite(this);
    if (!Instance_HasFrames(mask)) return false;
    if (!preciseTest || !mask->precise) return true;
    if (skeleton != nullptr) return SkeletonState_CollidePoint(skeleton, Instance_Pose(this), px, py);
    return mask->CollidePoint(Instance_Frame(this), Instance_Box(this), Instance_Round(x), Instance_Round(y),
                              image_xscale, image_yscale, image_angle, px, py);
}

bool CObjectInstance::CollidesWithRectangle(float x1, float y1, float x2, float y2, bool preciseTest)
{
    UpdateBoundingBox();
    if (marked) return false;
    if (Instance_MissesBox(this, std::fmin(x1, x2), std::fmax(x1, x2), std::fmin(y1, y2), std::fmax(y1, y2)))
        return false;
    if (!preciseTest || !precise) return true;
    const CSprite* mask = Instance_MaskSprite(this);
    if (!Instance_HasFrames(mask)) return false;
    const SIntRect rect = Instance_OrderedRect(x1, y1, x2, y2);
    if (skeleton != nullptr) return SkeletonState_CollideRectangle(skeleton, Instance_Pose(this), rect);
    return mask->CollideRectangle(Instance_Frame(this), Instance_Box(this), Instance_Round(x), Instance_Round(y),
                                  image_xscale, image_yscale, image_angle, rect);
}

bool CObjectInstance::CollidesWithEllipse(float x1, float y1, float x2, float y2, bool preciseTest)
{
    UpdateBoundingBox();
    if (marked) return false;
    if (Instance_MissesBox(this, std::fmin(x1, x2), std::fmax(x1, x2), std::fmin(y1, y2), std::fmax(y1, y2)))
        return false;
    const SIntRect rect = Instance_OrderedRect(x1, y1, x2, y2);
    if (rect.left == rect.right || rect.top == rect.bottom) return CollidesWithRectangle(x1, y1, x2, y2, preciseTest);

    const double cx = (static_cast<double>(x1) + x2) / 2.0;
    const double cy = (static_cast<double>(y1) + y2) / 2.0;
    const bool touched = (cx >= bboxLeft && cx <= bboxRight) || (cy >= bboxTop && cy <= bboxBottom) ||
                         PointInBoxEllipse(rect.left, rect.top, rect.right, rect.bottom, bboxLeft, bboxTop) ||
                         PointInBoxEllipse(rect.left, rect.top, rect.right, rect.bottom, bboxLeft, bboxBottom) ||
                         PointInBoxEllipse(rect.left, rect.top, rect.right, rect.bottom, bboxRight, bboxTop) ||
                         PointInBoxEllipse(rect.left, rect.top, rect.right, rect.bottom, bboxRight, bboxBottom);
    if (!touched) return false;
    if (!preciseTest || !precise) return true;
    const CSprite* mask = Instance_MaskSprite(this);
    if (!Instance_HasFrames(mask)) return false;
    if (skeleton != nullptr) return SkeletonState_CollideEllipse(skeleton, Instance_Pose(this), rect);
    return mask->CollideEllipse(Instance_Frame(this), Instance_Box(this), Instance_Round(x), Instance_Round(y),
                                image_xscale, image_yscale, image_angle, rect);
}

bool CObjectInstance::CollidesWithLine(float x1, float y1, float x2, float y2, bool preciseTest)
{
    UpdateBoundingBox();
    if (marked) return false;
    if (Instance_MissesBox(this, std::fmin(x1, x2), std::fmax(x1, x2), std::fmin(y1, y2), std::fmax(y1, y2)))
        return false;
    double lx1 = x1;
    double ly1 = y1;
    double lx2 = x2;
    double ly2 = y2;
    if (lx2 < lx1) {
        std::swap(lx1, lx2);
        std::swap(ly1, ly2);
    }
    // The box test above keeps x2 >= left and x1 < right + 1, so each clip
    // divides by a positive width.
    const double left = bboxLeft;
    const double right = bboxRight + 1.0;
    if (lx1 < left) {
        ly1 += (left - lx1) * (ly2 - ly1) / (lx2 - lx1);
        lx1 = left;
    }
    if (lx2 > right) {
        ly2 = ly1 + (right - lx1) * (ly2 - ly1) / (lx2 - lx1);
        lx2 = right;
    }
    if (ly1 < bboxTop && ly2 < bboxTop) return false;
    if (ly1 >= bboxBottom + 1.0 && ly2 >= bboxBottom + 1.0) return false;
    if (!preciseTest || !precise) return true;
    const CSprite* mask = Instance_MaskSprite(this);
    if (!Instance_HasFrames(mask)) return false;
    if (skeleton != nullptr)
        return SkeletonState_CollideLine(skeleton, Instance_Pose(this), static_cast<float>(lx1),
                                         static_cast<float>(ly1), static_cast<float>(lx2), static_cast<float>(ly2));
    return mask->CollideLine(Instance_Frame(this), Instance_Box(this), Instance_Round(x), Instance_Round(y),
                             image_xscale, image_yscale, image_angle, static_cast<float>(lx1),
                             static_cast<float>(ly1), static_cast<float>(lx2), static_cast<float>(ly2));
}

bool PointInBoxEllipse(int32_t l, int32_t t, int32_t r, int32_t b, int32_t x, int32_t y)
{
    const int64_t cx = (static_cast<int64_t>(l) + r) / 2;
    const int64_t rx = (static_cast<int64_t>(r) - l) / 2;
    const int64_t cy = (static_cast<int64_t>(t) + b) / 2;
    const int64_t ry = (static_cast<int64_t>(b) - t) / 2;
    // Divided as reals: a radius of 0 (a rectangle one or two pixels across)
    // makes the quotient infinite or undefined, which is never inside.
    const double dx = static_cast<double>(x - cx) / static_cast<double>(rx);
    const double dy = static_cast<double>(y - cy) / static_cast<double>(ry);
    return dx * dx + dy * dy <= 1.0;
}

namespace {

bool Instance_BoxesOverlap(const CObjectInstance* a, const CObjectInstance* b)
{
    return b->bboxLeft < a->bboxRight + 1 && a->bboxLeft < b->bboxRight + 1 && b->bboxTop < a->bboxBottom + 1 &&
           a->bboxTop < b->bboxBottom + 1;
}

} // namespace

bool Collision_Instance(CObjectInstance* a, CObjectInstance* b, bool preciseTest)
{
    InstanceProfileSection section(PROFILE_COLLISION_INSTANCE);
    if (a == b || a->marked || b->marked) return false;
    if (a->GetSkeleton() != nullptr) return CollidesWithInstanceMasks(a, b, preciseTest);
    if (b->GetSkeleton() != nullptr) return CollidesWithInstanceMasks(b, a, preciseTest);
    if (a->bboxDirty) a->Compute_BoundingBox();
    if (b->bboxDirty) b->Compute_BoundingBox();
    if (!Instance_BoxesOverlap(a, b)) return false;
    const CSprite* maskA = Instance_MaskSprite(a);
    const CSprite* maskB = Instance_MaskSprite(b);
    if (!Instance_HasFrames(maskA) || !Instance_HasFrames(maskB)) return false;
    if (!preciseTest || (!maskA->precise && !maskB->precise)) return true;
    return maskA->CollideWithSprite(Instance_Frame(a), Instance_Box(a), Instance_Round(a->x), Instance_Round(a->y),
                                    a->image_xscale, a->image_yscale, a->image_angle, maskB, Instance_Frame(b),
                                    Instance_Box(b), Instance_Round(b->x), Instance_Round(b->y), b->image_xscale,
                                    b->image_yscale, b->image_angle);
}

bool CollidesWithInstanceMasks(CObjectInstance* s, CObjectInstance* o, bool preciseTest)
{
    s->UpdateBoundingBox();
    o->UpdateBoundingBox();
    if (!Instance_BoxesOverlap(s, o)) return false;
    const CSprite* maskO = Instance_MaskSprite(o);
    if (!Instance_HasFrames(maskO)) return false;
    const CSprite* spriteS = Sprite_ByIndex(s->sprite_index);
    const bool sPrecise = spriteS != nullptr && spriteS->precise;
    if (!preciseTest || (!sPrecise && !maskO->precise)) return true;
    if (o->skeleton != nullptr)
        return SkeletonState_CollideWithSkeleton(s->skeleton, Instance_Pose(s), o->skeleton, Instance_Pose(o));
    SSkeletonPose spritePose = Instance_Pose(o);
    spritePose.x = static_cast<float>(Instance_Round(o->x));
    spritePose.y = static_cast<float>(Instance_Round(o->y));
    return SkeletonState_CollideWithSprite(s->skeleton, Instance_Pose(s), maskO, Instance_Box(o), spritePose);
}

// ---- Saved games --------------------------------------------------------------------------------------

void CObjectInstance::SaveState(IBuffer* buffer)
{
    if (bboxDirty) Compute_BoundingBox();
    buffer->Write(eBuffer_S32, id);
    buffer->Write(eBuffer_S32, deactivated);
    buffer->Write(eBuffer_S32, object_index);
    buffer->Write(eBuffer_S32, sprite_index);
    for (float f : {image_index, image_speed, image_xscale, image_yscale, image_angle, image_alpha})
        buffer->Write(eBuffer_F32, f);
    buffer->Write(eBuffer_U32, image_blend);
    buffer->Write(eBuffer_S32, mask_index);
    buffer->Write(eBuffer_F32, depth);
    buffer->Write(eBuffer_S32, precise);
    for (float f : {x, y, xstart, ystart, xprevious, yprevious, direction, speed, friction, gravity_direction, gravity,
                    hspeed, vspeed})
        buffer->Write(eBuffer_F32, f);
    for (int32_t v : {bboxLeft, bboxRight, bboxTop, bboxBottom}) buffer->Write(eBuffer_S32, v);
    buffer->Write(eBuffer_S32, visible);
    buffer->Write(eBuffer_S32, solid);
    buffer->Write(eBuffer_S32, persistent);
    for (int32_t a : alarm) buffer->Write(eBuffer_S32, a);
    buffer->Write(eBuffer_S32, marked);
    buffer->Write(eBuffer_S32, path_index);
    for (float f : {path_position, path_positionprevious, path_speed, path_scale, path_orientation})
        buffer->Write(eBuffer_F32, f);
    buffer->Write(eBuffer_S32, path_endaction);
    buffer->Write(eBuffer_F32, pathOriginX);
    buffer->Write(eBuffer_F32, pathOriginY);
    buffer->Write(eBuffer_S32, timeline_index);
    buffer->Write(eBuffer_F32, timelinePrevious);
    buffer->Write(eBuffer_F32, timeline_position);
    buffer->Write(eBuffer_F32, timeline_speed);
    buffer->Write(eBuffer_S32, timeline_running);
    buffer->Write(eBuffer_S32, timeline_loop);
    buffer->Write(eBuffer_S32, outsideLatch);
    if (variables != nullptr) {
        variables->Write(buffer);
    } else if (slots != nullptr) {
        buffer->Write(eBuffer_S32, g_InstanceSlotCount);
        for (int i = 0; i < g_InstanceSlotCount; ++i) ScriptValue_Save(buffer, &slots[i]);
    }
}

void CObjectInstance::LoadState(IBuffer* buffer, bool link)
{
    if (slots == nullptr && variables == nullptr) Instance_AllocateVariables(this);
    id = Instance_ReadS32(buffer);
    deactivated = Instance_ReadFlag(buffer) ? 1 : 0;
    const int32_t objectIndex = Instance_ReadS32(buffer);
    SetObjectIndex(objectIndex, link && !deactivated);
    sprite_index = Instance_ReadS32(buffer);
    for (float* f : {&image_index, &image_speed, &image_xscale, &image_yscale, &image_angle, &image_alpha})
        *f = Instance_ReadF32(buffer);
    image_blend = static_cast<uint32_t>(static_cast<int64_t>(buffer->Read(eBuffer_U32)));
    mask_index = Instance_ReadS32(buffer);
    depth = Instance_ReadF32(buffer);
    precise = Instance_ReadFlag(buffer) ? 1 : 0;
    for (float* f : {&x, &y, &xstart, &ystart, &xprevious, &yprevious, &direction, &speed, &friction,
                     &gravity_direction, &gravity, &hspeed, &vspeed})
        *f = Instance_ReadF32(buffer);
    for (int32_t* v : {&bboxLeft, &bboxRight, &bboxTop, &bboxBottom}) *v = Instance_ReadS32(buffer);
    bboxDirty = 0;
    visible = Instance_ReadFlag(buffer) ? 1 : 0;
    solid = Instance_ReadFlag(buffer) ? 1 : 0;
    persistent = Instance_ReadFlag(buffer) ? 1 : 0;
    for (int32_t& a : alarm) a = Instance_ReadS32(buffer);
    marked = Instance_ReadFlag(buffer) ? 1 : 0;
    path_index = Instance_ReadS32(buffer);
    for (float* f : {&path_position, &path_positionprevious, &path_speed, &path_scale, &path_orientation})
        *f = Instance_ReadF32(buffer);
    path_endaction = Instance_ReadS32(buffer);
    pathOriginX = Instance_ReadF32(buffer);
    pathOriginY = Instance_ReadF32(buffer);
    timeline_index = Instance_ReadS32(buffer);
    timelinePrevious = Instance_ReadF32(buffer);
    timeline_position = Instance_ReadF32(buffer);
    timeline_speed = Instance_ReadF32(buffer);
    timeline_running = Instance_ReadFlag(buffer) ? 1 : 0;
    timeline_loop = Instance_ReadFlag(buffer) ? 1 : 0;
    outsideLatch = Instance_ReadFlag(buffer) ? 1 : 0;
    if (variables != nullptr) {
        variables->Read(buffer);
        return;
    }
    const int32_t count = Instance_ReadS32(buffer);
    if (count != g_InstanceSlotCount)
        DebugConsole.Output("WARNING! game_load variable mismatch - unpredictable results!\n");
    // Every saved value takes at least its kind word: a count beyond what the
    // data can hold stops at its end.
    for (int32_t i = 0; i < count && buffer->BytesLeft() > 0; ++i) {
        if (i < g_InstanceSlotCount) {
            ScriptValue_Free(&slots[i]);
            ScriptValue_Load(buffer, &slots[i]);
        } else {
            ScriptValue extra;
            ScriptValue_SetReal(&extra, 0.0);
            ScriptValue_Load(buffer, &extra);
            ScriptValue_Free(&extra);
        }
    }
}

// ---- The running room --------------------------------------------------------------------------------------

CInstanceList* Room_ActiveInstances()
{
    return g_CurrentRoom != nullptr ? &g_CurrentRoom->activeInstances : nullptr;
}
