// Event dispatch and the event passes of a step.
#include "Files/Run/Run_Event.h"

#include <cmath>

#include "Files/Animation/TimeLine_Class.h"
#include "Files/Animation/TimeLine_Main.h"
#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Debug/Debug_Profiler.h"
#include "Files/Function/Vurl_Functions.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/IO/IO_Main.h"
#include "Files/Object/Event_Class.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_List.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Script/Script_Main.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Support/Support_Async.h"

int64_t g_EventStamp = 0;
int32_t g_EventDepth = 0;
int32_t g_MouseRoomX = 0;
int32_t g_MouseRoomY = 0;
int32_t g_MouseRoomPreviousX = 0;
int32_t g_MouseRoomPreviousY = 0;

namespace {

constexpr int32_t kEventFirstKey = 8;
constexpr int32_t kEventLastKey = 255;

// A profiler section around a pass, opened only while profiling.
class EventProfileSection {
public:
    explicit EventProfileSection(int id) : open(g_ProfilingActive)
    {
        if (open) g_FrameProfiler.Begin(PROFILE_KIND_PHASE, id);
    }
    ~EventProfileSection()
    {
        if (open) g_FrameProfiler.End();
    }
    EventProfileSection(const EventProfileSection&) = delete;
    EventProfileSection& operator=(const EventProfileSection&) = delete;

private:
    bool open;
};

// While a room change is pending only create and destroy events run, and
// only for a persistent instance or in a persistent room.
bool Event_PassesRoomFilter(const CObjectInstance* self, int32_t type)
{
    if (g_NewRoom == ROOM_NONE) return true;
    if (type != EVENT_CREATE && type != EVENT_DESTROY) return false;
    return (self != nullptr && self->persistent != 0) || (g_CurrentRoom != nullptr && g_CurrentRoom->persistent);
}

// Reads the stamp of a new pass and moves the counter on.
int64_t Event_NewStamp()
{
    return g_EventStamp++;
}

// Live and created before the pass that read `stamp` began.
bool Event_Visible(const CObjectInstance* inst, int64_t stamp)
{
    return inst->marked == 0 && inst->deactivated == 0 && inst->creationStamp <= stamp;
}

// The common shape of a per-object pass: for each object registered for
// (type, subtype), in list order, each instance of the object's own list
// that is live and not newer than the stamp. The next node is taken before
// the visit, which may take the instance out of its object's list.
template <typename Visit>
void Event_ForRegistered(int32_t type, int32_t subtype, int64_t stamp, Visit&& visit)
{
    const SObjectEventList* list = Object_EventList(type, subtype);
    if (list == nullptr) return;
    for (int32_t i = 0; i < list->count; ++i) {
        CObjectDef* obj = Object_Find(list->items[i]);
        if (obj == nullptr) continue;
        for (SLinkedListNode* node = obj->ownInstances.first; node != nullptr;) {
            SLinkedListNode* next = node->next;
            CObjectInstance* inst = node->instance;
            if (Event_Visible(inst, stamp)) visit(inst);
            node = next;
        }
    }
}

// The plain per-object pass: each instance gets the event with self = other.
void Event_SimplePass(int32_t type, int32_t subtype)
{
    const int64_t stamp = Event_NewStamp();
    Event_ForRegistered(type, subtype, stamp,
                        [&](CObjectInstance* inst) { PerformInstanceEvent(inst, inst, type, subtype); });
}

// The instance has a shape (its sprite or its mask is a sprite); then its
// bounding box is brought up to date.
bool Event_HasShape(CObjectInstance* inst)
{
    if (!Sprite_IsValid(inst->sprite_index) && !Sprite_IsValid(inst->mask_index)) return false;
    if (inst->bboxDirty) inst->Compute_BoundingBox();
    return true;
}

bool Event_PointOutside(const CObjectInstance* inst, float left, float top, float right, float bottom)
{
    return inst->x < left || inst->x > right || inst->y < top || inst->y > bottom;
}

// Back to the previous position and path position.
void Event_ReturnToPrevious(CObjectInstance* inst)
{
    inst->SetPosition(inst->xprevious, inst->yprevious);
    inst->SetPathPosition(inst->path_positionprevious);
}

// One step of a solid pair's motion: along the path, then by its speeds.
void Event_MoveOnce(CObjectInstance* inst)
{
    inst->AdvancePath();
    inst->SetPosition(static_cast<float>(static_cast<double>(inst->x) + inst->hspeed),
                      static_cast<float>(static_cast<double>(inst->y) + inst->vspeed));
}

// The rectangle of view v, each corner rounded to the nearest whole number;
// false unless the room's views are on and view v is visible.
bool Event_ViewRect(const CGameRoom* room, int32_t v, float* l, float* t, float* r, float* b)
{
    const SRoomView* view = room->viewsEnabled ? room->views[v] : nullptr;
    if (view == nullptr || !view->visible) return false;
    *l = std::nearbyint(view->viewX);
    *t = std::nearbyint(view->viewY);
    *r = std::nearbyint(view->viewX + view->viewWidth);
    *b = std::nearbyint(view->viewY + view->viewHeight);
    return true;
}

} // namespace

// ---- Dispatch ---------------------------------------------------------------------------------

void PerformEvent(CObjectInstance* self, CObjectInstance* other, int32_t objectIndex, int32_t type, int32_t subtype)
{
    int32_t owner = objectIndex;
    CEvent* handler = FindEventHandler(objectIndex, type, subtype, &owner);
    if (handler == nullptr) return;
    if (++g_EventDepth > EVENT_MAX_DEPTH) {
        CodeError_ReportRuntime(
            "PerformEvent recursion depth failure - check for infinite loops, check objects for parenting", true);
        --g_EventDepth;
        return;
    }
    const int32_t savedObject = g_EventObject;
    const int32_t savedType = g_EventType;
    const int32_t savedNumber = g_EventNumber;
    g_EventObject = owner;
    g_EventType = type;
    g_EventNumber = subtype;
    handler->Execute(self, other);
    --g_EventDepth;
    g_EventObject = savedObject;
    g_EventType = savedType;
    g_EventNumber = savedNumber;
}

void PerformEventForObject(CObjectInstance* self, CObjectInstance* other, int32_t objectIndex, int32_t type,
                           int32_t subtype)
{
    if (!Event_PassesRoomFilter(self, type)) return;
    PerformEvent(self, other, objectIndex, type, subtype);
}

void PerformInstanceEvent(CObjectInstance* self, CObjectInstance* other, int32_t type, int32_t subtype)
{
    if (self == nullptr) return;
    PerformEventForObject(self, other, self->object_index, type, subtype);
}

void PerformEventForAll(int32_t type, int32_t subtype)
{
    if (g_NewRoom != ROOM_NONE || g_CurrentRoom == nullptr) return;
    CInstanceList* active = Room_ActiveInstances();
    if (active == nullptr) return;
    for (CObjectInstance* inst = active->first; inst != nullptr;) {
        CObjectInstance* next = inst->next;
        if (inst->IsActive()) PerformEventForObject(inst, inst, inst->object_index, type, subtype);
        inst = next;
    }
}

void PerformTimelineMoment(CObjectInstance* self, CObjectInstance* other, int32_t timeline, int32_t moment)
{
    if (g_NewRoom != ROOM_NONE) return;
    CTimeLine* line = TimeLine_ByIndex(timeline);
    if (line == nullptr) return;
    const TimeLineEntry entry = line->GetMomentEvent(moment);
    CEvent* code = TimeLine_EntryEvent(entry);
    const bool script = TimeLine_EntryIsScript(entry);
    if (!script && (code == nullptr || !code->HasCode())) return;

    const int32_t savedObject = g_EventObject;
    const int32_t savedType = g_EventType;
    const int32_t savedNumber = g_EventNumber;
    g_EventObject = timeline;
    g_EventType = EVENT_TYPE_TIMELINE;
    g_EventNumber = line->GetMomentTime(moment);
    if (script) {
        ScriptValue result;
        ScriptValue_SetReal(&result, 0.0);
        Script_RunByIndex(TimeLine_EntryScript(entry), self, other, 0, nullptr, &result);
        ScriptValue_Free(&result);
    } else {
        code->Execute(self, other);
    }
    g_EventObject = savedObject;
    g_EventType = savedType;
    g_EventNumber = savedNumber;
}

// ---- Step, alarms and time lines ------------------------------------------------------------------

void HandleStep(int32_t subtype)
{
    EventProfileSection section(PROFILE_HANDLE_STEP);
    Event_SimplePass(EVENT_STEP, subtype);
}

void HandleAlarm()
{
    EventProfileSection section(PROFILE_HANDLE_ALARM);
    const int64_t stamp = Event_NewStamp();
    for (int32_t n = 0; n < INSTANCE_ALARM_COUNT; ++n) {
        Event_ForRegistered(EVENT_ALARM, n, stamp, [&](CObjectInstance* inst) {
            if (inst->alarm[n] < 0) return;
            --inst->alarm[n];
            if (inst->alarm[n] == 0) PerformInstanceEvent(inst, inst, EVENT_ALARM, n);
        });
    }
}

void HandleTimelines()
{
    const int64_t stamp = Event_NewStamp();
    CInstanceList* active = Room_ActiveInstances();
    if (active == nullptr) return;
    for (CObjectInstance* inst = active->first; inst != nullptr;) {
        CObjectInstance* next = inst->next;
        const int32_t index = inst->timeline_index;
        CTimeLine* line = Event_Visible(inst, stamp) && inst->timeline_running && index >= 0
                              ? TimeLine_ByIndex(index)
                              : nullptr;
        if (line == nullptr || line->GetMomentCount() < 1) {
            inst = next;
            continue;
        }
        const float old = inst->timeline_position;
        const float speed = inst->timeline_speed;
        const auto position = static_cast<float>(static_cast<double>(old) + speed);
        if (speed >= 0.0f) {
            // Speed 0 runs what lies between the last step's position and now.
            const float from = speed == 0.0f ? inst->timelinePrevious : old;
            const int32_t last = line->FindFirstMomentAtOrAfter(position);
            for (int32_t m = line->FindFirstMomentAtOrAfter(from); m < last; ++m)
                PerformTimelineMoment(inst, inst, index, m);
        } else {
            const int32_t last = line->FindLastMomentAtOrBefore(position);
            for (int32_t m = line->FindLastMomentAtOrBefore(old); m > last; --m)
                PerformTimelineMoment(inst, inst, index, m);
        }
        // A handler that moved the position keeps its position.
        if (inst->timeline_position == old) inst->timeline_position = position;
        inst->timelinePrevious = old;
        if (inst->timeline_loop && line->GetMomentCount() > 0) {
            const auto end = static_cast<float>(line->GetMomentTime(line->GetMomentCount() - 1));
            if (speed >= 0.0f && inst->timeline_position > end) inst->timeline_position = 0.0f;
            else if (speed < 0.0f && inst->timeline_position < 0.0f) inst->timeline_position = end;
        }
        inst = next;
    }
}

// ---- Keyboard and mouse -------------------------------------------------------------------------------

void PerformKeyboardEvent(int32_t key)
{
    Event_SimplePass(EVENT_KEYBOARD, key);
}

void PerformKeyPressEvent(int32_t key)
{
    Event_SimplePass(EVENT_KEYPRESS, key);
}

void PerformKeyReleaseEvent(int32_t key)
{
    Event_SimplePass(EVENT_KEYRELEASE, key);
}

void HandleKeyboard()
{
    bool anyDown = false;
    bool anyPressed = false;
    bool anyReleased = false;
    for (int32_t k = kEventFirstKey; k <= kEventLastKey; ++k) {
        const bool pressed = IO_KeyPressed(k);
        if (IO_KeyDown(k) || pressed) {
            anyDown = true;
            PerformKeyboardEvent(k);
            if (pressed) {
                anyPressed = true;
                PerformKeyPressEvent(k);
            }
        }
        if (IO_KeyReleased(k)) {
            anyReleased = true;
            PerformKeyReleaseEvent(k);
        }
    }
    PerformKeyboardEvent(anyDown ? 1 : 0);
    PerformKeyPressEvent(anyPressed ? 1 : 0);
    PerformKeyReleaseEvent(anyReleased ? 1 : 0);
}

void PerformMouseEvent(int32_t subtype)
{
    Event_SimplePass(EVENT_MOUSE, subtype);
}

void PerformMouseEventUnderCursor(int32_t subtype)
{
    const int64_t stamp = Event_NewStamp();
    const auto mx = static_cast<float>(g_MouseRoomX);
    const auto my = static_cast<float>(g_MouseRoomY);
    Event_ForRegistered(EVENT_MOUSE, subtype, stamp, [&](CObjectInstance* inst) {
        if (inst->CollidesWithPoint(mx, my, true)) PerformInstanceEvent(inst, inst, EVENT_MOUSE, subtype);
    });
}

void HandleMouseEnterLeave()
{
    constexpr int32_t kEnter = 10;
    constexpr int32_t kLeave = 11;
    const auto mx = static_cast<float>(g_MouseRoomX);
    const auto my = static_cast<float>(g_MouseRoomY);

    // 1. The over state of every registered instance, once each: its stamp
    // becomes the pass's, which also keeps it from being updated twice.
    const int64_t stamp = Event_NewStamp();
    for (int32_t subtype : {kEnter, kLeave}) {
        const SObjectEventList* list = Object_EventList(EVENT_MOUSE, subtype);
        if (list == nullptr) continue;
        for (int32_t i = 0; i < list->count; ++i) {
            CObjectDef* obj = Object_Find(list->items[i]);
            if (obj == nullptr) continue;
            for (SLinkedListNode* node = obj->ownInstances.first; node != nullptr; node = node->next) {
                CObjectInstance* inst = node->instance;
                if (inst->marked != 0 || inst->deactivated != 0 || inst->creationStamp >= stamp) continue;
                inst->creationStamp = stamp;
                const int32_t state = inst->CollidesWithPoint(mx, my, true) ? 1 : 2;
                const int32_t changed = (state ^ (inst->mouseState & 3)) << 2;
                inst->mouseState = (inst->mouseState & ~0xF) | state | changed;
            }
        }
    }

    // 2. Enter: over now (bit 0) and changed (bit 2).
    const int64_t enterStamp = Event_NewStamp();
    Event_ForRegistered(EVENT_MOUSE, kEnter, enterStamp, [&](CObjectInstance* inst) {
        if ((inst->mouseState & 5) == 5) PerformInstanceEvent(inst, inst, EVENT_MOUSE, kEnter);
    });
    // 3. Leave: not over now (bit 1) and changed (bit 3).
    const int64_t leaveStamp = Event_NewStamp();
    Event_ForRegistered(EVENT_MOUSE, kLeave, leaveStamp, [&](CObjectInstance* inst) {
        if ((inst->mouseState & 10) == 10) PerformInstanceEvent(inst, inst, EVENT_MOUSE, kLeave);
    });
}

void HandleMouse()
{
    EventProfileSection section(PROFILE_HANDLE_MOUSE);
    g_MouseRoomPreviousX = g_MouseRoomX;
    g_MouseRoomPreviousY = g_MouseRoomY;
    g_MouseRoomX = GetMouseRoomX();
    g_MouseRoomY = GetMouseRoomY();

    bool anyButton = false;
    for (int32_t b = 1; b <= 3; ++b) {
        if (IO_MouseButtonDown(b, 0) || IO_MouseButtonPressed(b, 0)) {
            anyButton = true;
            PerformMouseEventUnderCursor(b - 1);
            PerformMouseEvent(49 + b);
        }
    }
    if (!anyButton) PerformMouseEventUnderCursor(3);
    for (int32_t b = 1; b <= 3; ++b) {
        if (!IO_MouseButtonPressed(b, 0)) continue;
        PerformMouseEventUnderCursor(3 + b);
        PerformMouseEvent(12);
        PerformMouseEvent(52 + b);
    }
    for (int32_t b = 1; b <= 3; ++b) {
        if (!IO_MouseButtonReleased(b, 0)) continue;
        PerformMouseEventUnderCursor(6 + b);
        PerformMouseEvent(13);
        PerformMouseEvent(55 + b);
    }
    HandleMouseEnterLeave();
    if (IO_WheelUp(0)) PerformMouseEvent(60);
    if (IO_WheelDown(0)) PerformMouseEvent(61);
}

// ---- Other events -----------------------------------------------------------------------------------

void HandleOther()
{
    EventProfileSection section(PROFILE_HANDLE_OTHER);
    CGameRoom* room = g_CurrentRoom;
    const auto w = static_cast<float>(room != nullptr ? room->width : 0);
    const auto h = static_cast<float>(room != nullptr ? room->height : 0);

    // Outside room: once per leaving.
    {
        const int64_t stamp = Event_NewStamp();
        Event_ForRegistered(EVENT_OTHER, EVENT_OTHER_OUTSIDE, stamp, [&](CObjectInstance* inst) {
            const bool outside = Event_HasShape(inst)
                                     ? inst->bboxRight < 0 || inst->bboxLeft > w || inst->bboxBottom < 0 ||
                                           inst->bboxTop > h
                                     : Event_PointOutside(inst, 0.0f, 0.0f, w, h);
            if (!outside) {
                inst->outsideLatch = 0;
                return;
            }
            if (inst->outsideLatch != 0) return;
            PerformInstanceEvent(inst, inst, EVENT_OTHER, EVENT_OTHER_OUTSIDE);
            inst->outsideLatch = 1;
        });
    }
    // Intersect boundary: every step in which the box crosses an edge.
    {
        const int64_t stamp = Event_NewStamp();
        Event_ForRegistered(EVENT_OTHER, EVENT_OTHER_BOUNDARY, stamp, [&](CObjectInstance* inst) {
            const bool crosses = Event_HasShape(inst)
                                     ? inst->bboxLeft < 0 || inst->bboxRight > w || inst->bboxTop < 0 ||
                                           inst->bboxBottom > h
                                     : Event_PointOutside(inst, 0.0f, 0.0f, w, h);
            if (crosses) PerformInstanceEvent(inst, inst, EVENT_OTHER, EVENT_OTHER_BOUNDARY);
        });
    }
    // Outside view v and boundary view v.
    for (int32_t pass = 0; pass < 2; ++pass) {
        const int64_t stamp = Event_NewStamp();
        for (int32_t v = 0; v < ROOM_LAYER_COUNT; ++v) {
            float l = 0, t = 0, r = 0, b = 0;
            if (room == nullptr || !Event_ViewRect(room, v, &l, &t, &r, &b)) continue;
            const int32_t subtype = (pass == 0 ? EVENT_OTHER_OUTSIDE_VIEW0 : EVENT_OTHER_BOUNDARY_VIEW0) + v;
            Event_ForRegistered(EVENT_OTHER, subtype, stamp, [&](CObjectInstance* inst) {
                bool fires = false;
                if (!Event_HasShape(inst))
                    fires = Event_PointOutside(inst, l, t, r, b);
                else if (pass == 0)
                    fires = inst->bboxRight < l || inst->bboxLeft > r || inst->bboxBottom < t || inst->bboxTop > b;
                else
                    fires = inst->bboxLeft < l || inst->bboxRight > r || inst->bboxTop < t || inst->bboxBottom > b;
                if (fires) PerformInstanceEvent(inst, inst, EVENT_OTHER, subtype);
            });
        }
    }
}

// ---- Asynchronous events ------------------------------------------------------------------------------

void PerformAsyncEvent(int32_t subtype)
{
    const bool accepted = (subtype >= 60 && subtype <= 64) || subtype == 67 || (subtype >= 69 && subtype <= 75);
    if (!accepted) return;
    const int64_t stamp = Event_NewStamp();
    Event_ForRegistered(EVENT_OTHER, subtype, stamp, [&](CObjectInstance* inst) {
        PerformEvent(inst, inst, inst->object_index, EVENT_OTHER, subtype);
    });
}

void PerformNetworkEvent(bool roomFiltered)
{
    constexpr int32_t kNetworkSubtype = 68;
    const int64_t stamp = Event_NewStamp();
    Event_ForRegistered(EVENT_OTHER, kNetworkSubtype, stamp, [&](CObjectInstance* inst) {
        if (roomFiltered)
            PerformInstanceEvent(inst, inst, EVENT_OTHER, kNetworkSubtype);
        else
            PerformEvent(inst, inst, inst->object_index, EVENT_OTHER, kNetworkSubtype);
    });
}

void PerformPurchaseEvent()
{
    constexpr int32_t kPurchaseSubtype = 66;
    Event_SimplePass(EVENT_OTHER, kPurchaseSubtype);
}

void HandleAsyncEvents()
{
    IAP_DispatchQueuedEvents();
    PushNotifications_Update();
    RunQueuedScriptCallbacks();
    LoadSave_PollHttpThreads();
    // The request list: progress of downloads, and every finished request's
    // event with its result map as async_load.
    Async_ProcessRequestList();
}

// ---- Collisions ------------------------------------------------------------------------------------------

void HandleCollision()
{
    EventProfileSection section(PROFILE_HANDLE_COLLISION);
    // The count is read again each time: events do not add pairs, but the
    // list is only walked by index.
    for (int32_t p = 0; p < g_CollisionPairs.count; ++p) {
        const int32_t i = g_CollisionPairs.items[p].i;
        const int32_t j = g_CollisionPairs.items[p].j;
        CObjectDef* objI = Object_Find(i);
        CObjectDef* objJ = Object_Find(j);
        if (objI == nullptr || objJ == nullptr || objI->ownInstances.count == 0) continue;
        const int64_t stamp = Event_NewStamp();
        for (SLinkedListNode* na = objI->ownInstances.first; na != nullptr;) {
            SLinkedListNode* nextA = na->next;
            CObjectInstance* a = na->instance;
            for (SLinkedListNode* nb = objJ->ownInstances.first; nb != nullptr && Event_Visible(a, stamp);) {
                SLinkedListNode* nextB = nb->next;
                CObjectInstance* b = nb->instance;
                if (Event_Visible(b, stamp) && Collision_Instance(a, b, true)) {
                    if (a->solid || b->solid) {
                        Event_ReturnToPrevious(a);
                        Event_ReturnToPrevious(b);
                    }
                    PerformInstanceEvent(a, b, EVENT_COLLISION, b->object_index);
                    PerformInstanceEvent(b, a, EVENT_COLLISION, a->object_index);
                    if (a->solid || b->solid) {
                        Event_MoveOnce(a);
                        Event_MoveOnce(b);
                        if (Collision_Instance(a, b, true)) {
                            Event_ReturnToPrevious(a);
                            Event_ReturnToPrevious(b);
                        }
                    }
                }
                nb = nextB;
            }
            na = nextA;
        }
    }
}
