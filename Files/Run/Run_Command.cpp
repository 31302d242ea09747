// Instance commands and the instance built-ins of the "Game.." family:
// creation, destruction, copies, object and sprite changes, counting,
// finding, locating, activation and deactivation of the running room's
// instances. Creation and destruction take effect at once for every query;
// moving instances between lists waits for the settle step after the stage.
#include "Files/Run/Run_Command.h"

#include <cstdio>
#include <initializer_list>

#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Code/Code_Runtime.h"
#include "Files/Object/Object_Class.h"
#include "Files/Room/Room_Class.h"
#include "Files/Motion/Motion_Grid.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Run/Run_Motion.h"
#include "Files/Run/Run_RoomCommand.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Platform/MemoryManager.h"

SPtrList g_CollectedInstances;
uint8_t g_RegionInside = 0;
float g_RegionLeft = 0.0f;
float g_RegionTop = 0.0f;
float g_RegionRight = 0.0f;
float g_RegionBottom = 0.0f;

namespace {

constexpr int32_t kCommandFirstCapacity = 32;

// The message and its number, joined in one text.
char g_CommandMessage[256];

void Command_Report(const char* message, int32_t number)
{
    std::snprintf(g_CommandMessage, sizeof(g_CommandMessage), "%s%d", message, number);
    CodeError_ReportRuntime(g_CommandMessage, false);
}

void Command_Collect(CObjectInstance* inst)
{
    SPtrList& list = g_CollectedInstances;
    if (list.count >= list.capacity) {
        const int32_t capacity = list.capacity > 0 ? list.capacity * 2 : kCommandFirstCapacity;
        list.items = static_cast<void**>(MEM_REALLOC(list.items, static_cast<size_t>(capacity) * sizeof(void*)));
        list.capacity = capacity;
    }
    list.items[list.count++] = inst;
}

CInstanceList* Command_ActiveList()
{
    return g_CurrentRoom != nullptr ? &g_CurrentRoom->activeInstances : nullptr;
}

bool Command_IsLive(const CObjectInstance* inst)
{
    return inst != nullptr && inst->IsActive();
}

// The live instance an id names, or null.
CObjectInstance* Command_LiveById(int32_t id)
{
    CObjectInstance* inst = Instance_Find(id);
    return Command_IsLive(inst) ? inst : nullptr;
}

// Calls visit(inst) for the live instances of a target (all: the active list;
// an id; an object: its list of own and descendants' instances) in order,
// until visit returns true; returns that instance or null. Other negative
// targets visit nothing.
template <typename Visit>
CObjectInstance* Command_FindInTarget(int32_t target, Visit&& visit)
{
    if (target == TARGET_ALL) {
        CInstanceList* active = Command_ActiveList();
        if (active == nullptr) return nullptr;
        for (CObjectInstance* inst = active->first; inst != nullptr; inst = inst->next) {
            if (inst->IsActive() && visit(inst)) return inst;
        }
        return nullptr;
    }
    if (target >= INSTANCE_ID_BASE) {
        CObjectInstance* inst = Command_LiveById(target);
        return inst != nullptr && visit(inst) ? inst : nullptr;
    }
    if (target < 0) return nullptr;
    CObjectDef* obj = Object_Find(target);
    if (obj == nullptr) return nullptr;
    for (SLinkedListNode* node = obj->familyInstances.first; node != nullptr; node = node->next) {
        if (Command_IsLive(node->instance) && visit(node->instance)) return node->instance;
    }
    return nullptr;
}

// Nearest (furthest) live instance of all or of an object's list; the first
// in list order wins ties.
CObjectInstance* Command_InstanceByDistance(float x, float y, int32_t target, bool furthest)
{
    if (target >= INSTANCE_ID_BASE) return nullptr;
    CObjectInstance* best = nullptr;
    double bestDistance = furthest ? -1.0 : 3.4028235e38;
    Command_FindInTarget(target, [&](CObjectInstance* inst) {
        const double dx = static_cast<double>(inst->x) - x;
        const double dy = static_cast<double>(inst->y) - y;
        const double d = dx * dx + dy * dy;
        if (furthest ? d > bestDistance : d < bestDistance) {
            bestDistance = d;
            best = inst;
        }
        return false;
    });
    return best;
}

int32_t Command_IdOf(const CObjectInstance* inst)
{
    return inst != nullptr ? inst->id : TARGET_NOONE;
}

// ---- Activation -----------------------------------------------------------------------

void Command_Deactivate(CObjectInstance* inst)
{
    PtrList_AddUnique(&g_PendingActivations, inst);
    inst->deactivated = 1;
}

void Command_Activate(CObjectInstance* inst)
{
    PtrList_AddUnique(&g_PendingActivations, inst);
    inst->deactivated = 0;
}

// The instance is of the object or one of its descendants.
bool Command_IsOfObject(const CObjectInstance* inst, int32_t object)
{
    return inst->object_index == object || (inst->object != nullptr && inst->object->IsAncestor(object));
}

// True when the instance is to be (de)activated by the region of the last
// call: inside it when g_RegionInside is set, outside it otherwise. Touching
// counts as inside.
bool Command_RegionSelects(CObjectInstance* inst)
{
    bool outside;
    if (Sprite_ByIndex(inst->sprite_index) != nullptr || Sprite_ByIndex(inst->mask_index) != nullptr) {
        if (inst->bboxDirty) inst->Compute_BoundingBox();
        outside = g_RegionLeft > inst->bboxRight || inst->bboxLeft > g_RegionRight || g_RegionTop > inst->bboxBottom ||
                  inst->bboxTop > g_RegionBottom;
    } else {
        outside =
            g_RegionLeft > inst->x || inst->x > g_RegionRight || g_RegionTop > inst->y || inst->y > g_RegionBottom;
    }
    return outside != (g_RegionInside != 0);
}

void Command_SetRegion(float left, float top, float width, float height, bool inside)
{
    g_RegionInside = inside ? 1 : 0;
    g_RegionLeft = left;
    g_RegionRight = left + width;
    g_RegionTop = top;
    g_RegionBottom = top + height;
}

void Command_DeactivateAll()
{
    CollectLiveInstances(nullptr);
    for (int32_t i = 0; i < g_CollectedInstances.count; ++i) {
        auto* inst = static_cast<CObjectInstance*>(g_CollectedInstances.items[i]);
        if (inst->IsActive()) Command_Deactivate(inst);
    }
}

void Command_ActivateAll()
{
    CollectDeactivatedInstances(nullptr);
    for (int32_t i = 0; i < g_CollectedInstances.count; ++i) {
        auto* inst = static_cast<CObjectInstance*>(g_CollectedInstances.items[i]);
        if (inst->deactivated && !inst->marked) Command_Activate(inst);
    }
}

// The caller stays active after a deactivation that was asked to keep it.
void Command_KeepCaller(CObjectInstance* self)
{
    PtrList_AddUnique(&g_PendingActivations, self);
    self->deactivated = 0;
}

} // namespace

// ---- Creation, destruction and changes --------------------------------------------------

CObjectInstance* Command_CreateInstance(int32_t object, float x, float y)
{
    if (Object_Find(object) == nullptr) {
        Command_Report("Creating instance for non-existing object: ", object);
        return nullptr;
    }
    if (g_CurrentRoom == nullptr) return nullptr;
    CObjectInstance* inst = g_CurrentRoom->CreateInstanceAt(x, y, object);
    PerformInstanceEvent(inst, inst, EVENT_CREATE, 0);
    inst->created = 1;
    return inst;
}

void Command_DestroyInstance(CObjectInstance* inst)
{
    if (inst == nullptr || inst->destroyDone) return;
    inst->destroyDone = 1;
    PerformInstanceEvent(inst, inst, EVENT_DESTROY, 0);
    inst->marked = 1;
}

void Command_ChangeInstance(CObjectInstance* inst, int32_t object, bool performEvents)
{
    if (Object_Find(object) == nullptr) {
        Command_Report("Asking to change into non-existing object: ", object);
        return;
    }
    if (inst == nullptr || inst->object_index == object) return;
    if (performEvents && !inst->destroyDone) PerformInstanceEvent(inst, inst, EVENT_DESTROY, 0);
    inst->ChangeObject(object);
    if (performEvents) PerformInstanceEvent(inst, inst, EVENT_CREATE, 0);
}

void Command_SetSprite(CObjectInstance* inst, int32_t sprite)
{
    if (Sprite_ByIndex(sprite) == nullptr) {
        Command_Report("Setting instance to non-existing sprite: ", sprite);
        return;
    }
    if (inst != nullptr) inst->SetSpriteIndex(sprite);
}

// ---- Queries ---------------------------------------------------------------------------------

int32_t Command_InstanceNumber(int32_t target)
{
    int32_t n = 0;
    Command_FindInTarget(target, [&](CObjectInstance*) {
        ++n;
        return false;
    });
    if (target < 0 || target >= INSTANCE_ID_BASE) return n;
    // Instances changed into the object during this stage are not in its
    // lists yet.
    for (int32_t i = 0; i < g_PendingObjectChanges.count; ++i) {
        auto* inst = static_cast<CObjectInstance*>(g_PendingObjectChanges.items[i]);
        if (Command_IsLive(inst) && inst->object_index == target) ++n;
    }
    return n;
}

bool PendingActivations_HasLiveInstanceOf(int32_t object)
{
    for (int32_t i = 0; i < g_PendingActivations.count; ++i) {
        auto* inst = static_cast<CObjectInstance*>(g_PendingActivations.items[i]);
        if (Command_IsLive(inst) && inst->object_index == object) return true;
    }
    return false;
}

CObjectInstance* Command_InstancePosition(float x, float y, int32_t target)
{
    return Command_FindInTarget(target, [&](CObjectInstance* inst) { return inst->CollidesWithPoint(x, y, true); });
}

CObjectInstance* Command_InstanceNearest(float x, float y, int32_t target)
{
    return Command_InstanceByDistance(x, y, target, false);
}

CObjectInstance* Command_InstanceFurthest(float x, float y, int32_t target)
{
    return Command_InstanceByDistance(x, y, target, true);
}

CObjectInstance* Command_InstancePlace(CObjectInstance* inst, float x, float y, int32_t target)
{
    if (inst == nullptr) return nullptr;
    const float oldX = inst->x;
    const float oldY = inst->y;
    inst->SetPosition(x, y);
    CObjectInstance* found =
        Command_FindInTarget(target, [&](CObjectInstance* other) { return Collision_Instance(inst, other, true); });
    inst->SetPosition(oldX, oldY);
    return found;
}

void Command_PositionDestroy(float x, float y)
{
    CInstanceList* active = Command_ActiveList();
    if (active == nullptr) return;
    for (CObjectInstance* inst = active->first; inst != nullptr; inst = inst->next) {
        if (inst->destroyDone || !inst->CollidesWithPoint(x, y, true)) continue;
        inst->destroyDone = 1;
        PerformInstanceEvent(inst, inst, EVENT_DESTROY, 0);
        inst->marked = 1;
    }
}

void Command_PositionChange(float x, float y, int32_t object, bool performEvents)
{
    if (Object_Find(object) == nullptr) {
        Command_Report("Asking to change into non-existing object: ", object);
        return;
    }
    CInstanceList* active = Command_ActiveList();
    if (active == nullptr) return;
    for (CObjectInstance* inst = active->first; inst != nullptr;) {
        CObjectInstance* next = inst->next;
        if (inst->CollidesWithPoint(x, y, true)) Command_ChangeInstance(inst, object, performEvents);
        inst = next;
    }
}

// ---- Collection walks ----------------------------------------------------------------------------

void CollectLiveInstances(InstanceCallback callback)
{
    if (callback == nullptr) g_CollectedInstances.count = 0;
    if (g_CurrentRoom == nullptr) return;
    for (CInstanceList* list : {&g_CurrentRoom->activeInstances, &g_CurrentRoom->deactivatedInstances}) {
        for (CObjectInstance* inst = list->first; inst != nullptr;) {
            CObjectInstance* next = inst->next;
            if (inst->IsActive()) {
                if (callback != nullptr) callback(inst);
                else Command_Collect(inst);
            }
            inst = next;
        }
    }
}

void CollectDeactivatedInstances(InstanceCallback callback)
{
    if (callback == nullptr) g_CollectedInstances.count = 0;
    if (g_CurrentRoom == nullptr) return;
    for (CInstanceList* list : {&g_CurrentRoom->activeInstances, &g_CurrentRoom->deactivatedInstances}) {
        for (CObjectInstance* inst = list->first; inst != nullptr;) {
            CObjectInstance* next = inst->next;
            if (!inst->marked && inst->deactivated) {
                if (callback != nullptr) callback(inst);
                else Command_Collect(inst);
            }
            inst = next;
        }
    }
}

// ---- Entry points of compiled code -------------------------------------------------------------------

int32_t Compiled_InstanceCreate(float x, float y, int32_t object)
{
    CObjectInstance* inst = Command_CreateInstance(object, x, y);
    return inst != nullptr ? inst->id : -1;
}

void Compiled_InstanceDestroy(CObjectInstance* inst)
{
    Command_DestroyInstance(inst);
}

void DestroyInstanceNoResult(CObjectInstance* inst)
{
    Command_DestroyInstance(inst);
}

bool Compiled_InstanceExists(CObjectInstance* self, CObjectInstance* other, int32_t target)
{
    if (target == TARGET_SELF) return Command_IsLive(self);
    if (target == TARGET_OTHER) return Command_IsLive(other);
    if (target == TARGET_ALL || target >= INSTANCE_ID_BASE)
        return Command_FindInTarget(target, [](CObjectInstance*) { return true; }) != nullptr;
    if (target < 0) return false;
    if (Command_FindInTarget(target, [](CObjectInstance*) { return true; }) != nullptr) return true;
    return PendingActivations_HasLiveInstanceOf(target);
}

int32_t Compiled_InstanceNumber(CObjectInstance* self, CObjectInstance* other, int32_t target)
{
    if (target == TARGET_SELF) return Command_IsLive(self) ? 1 : 0;
    if (target == TARGET_OTHER) return Command_IsLive(other) ? 1 : 0;
    return Command_InstanceNumber(target);
}

// ---- Built-ins ---------------------------------------------------------------------------------------------

namespace InstanceBuiltin {

// A name argument with its fraction dropped, or rounded (ties to even).
int32_t TruncArg(const ScriptValue* args, int n)
{
    return Real_ToInt32(Arg_GetReal(args, n));
}

int32_t RoundArg(const ScriptValue* args, int n)
{
    return Real_RoundToInt32(Arg_GetReal(args, n));
}

float FloatArg(const ScriptValue* args, int n)
{
    return static_cast<float>(Arg_GetReal(args, n));
}

bool FlagArg(const ScriptValue* args, int n)
{
    return Arg_GetReal(args, n) >= 0.5;
}

void SetBool(ScriptValue* result, bool b)
{
    ScriptValue_SetReal(result, b ? 1.0 : 0.0);
}

// -1 and -2 as the ids of the caller and the other instance.
int32_t TurnSelfOther(int32_t target, CObjectInstance* self, CObjectInstance* other)
{
    if (target == TARGET_SELF) return self != nullptr ? self->id : TARGET_NOONE;
    if (target == TARGET_OTHER) return other != nullptr ? other->id : TARGET_NOONE;
    return target;
}

void instance_find(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 2) return;
    const int32_t target = TruncArg(args, 0);
    const int32_t n = TruncArg(args, 1);
    CObjectInstance* found = nullptr;
    if (n >= 0) {
        int32_t i = 0;
        found = Command_FindInTarget(target, [&](CObjectInstance*) { return i++ == n; });
    }
    ScriptValue_SetReal(result, Command_IdOf(found));
}

void instance_exists(ScriptValue* result, CObjectInstance* self, CObjectInstance* other, int argc, ScriptValue* args)
{
    if (argc < 1) return;
    SetBool(result, Compiled_InstanceExists(self, other, TruncArg(args, 0)));
}

void instance_number(ScriptValue* result, CObjectInstance* self, CObjectInstance* other, int argc, ScriptValue* args)
{
    if (argc < 1) return;
    ScriptValue_SetReal(result, Compiled_InstanceNumber(self, other, RoundArg(args, 0)));
}

void instance_position(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 3) return;
    const float x = FloatArg(args, 0);
    const float y = FloatArg(args, 1);
    ScriptValue_SetReal(result, Command_IdOf(Command_InstancePosition(x, y, TruncArg(args, 2))));
}

void instance_nearest(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 3) return;
    const float x = FloatArg(args, 0);
    const float y = FloatArg(args, 1);
    ScriptValue_SetReal(result, Command_IdOf(Command_InstanceNearest(x, y, TruncArg(args, 2))));
}

void instance_furthest(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 3) return;
    const float x = FloatArg(args, 0);
    const float y = FloatArg(args, 1);
    ScriptValue_SetReal(result, Command_IdOf(Command_InstanceFurthest(x, y, TruncArg(args, 2))));
}

void instance_place(ScriptValue* result, CObjectInstance* self, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 3) return;
    const float x = FloatArg(args, 0);
    const float y = FloatArg(args, 1);
    ScriptValue_SetReal(result, Command_IdOf(Command_InstancePlace(self, x, y, TruncArg(args, 2))));
}

void instance_create(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    ScriptValue_SetReal(result, -1.0);
    if (argc < 3) return;
    for (int i = 0; i < 3; ++i) {
        if (args[i].Kind() == KIND_STRING) {
            CodeError_ReportRuntime("instance_create( ) error: Illegal type", false);
            return;
        }
    }
    const float x = FloatArg(args, 0);
    const float y = FloatArg(args, 1);
    ScriptValue_SetReal(result, Compiled_InstanceCreate(x, y, TruncArg(args, 2)));
}

void instance_copy(ScriptValue* result, CObjectInstance* self, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 1 || self == nullptr || g_CurrentRoom == nullptr) return;
    const bool performCreate = FlagArg(args, 0);
    CObjectInstance* copy = g_CurrentRoom->CreateInstanceAt(self->x, self->y, self->object_index);
    const int32_t id = copy->id;
    copy->CopyFrom(self, true);
    copy->id = id;
    PtrList_AddUnique(&g_PendingDepthChanges, copy);
    if (performCreate) {
        PerformInstanceEvent(copy, copy, EVENT_CREATE, 0);
        copy->created = 1;
    }
    ScriptValue_SetReal(result, id);
}

void instance_change(ScriptValue*, CObjectInstance* self, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 2) return;
    const int32_t object = TruncArg(args, 0);
    Command_ChangeInstance(self, object, FlagArg(args, 1));
}

void instance_destroy(ScriptValue*, CObjectInstance* self, CObjectInstance*, int, ScriptValue*)
{
    Command_DestroyInstance(self);
}

void instance_sprite(ScriptValue*, CObjectInstance* self, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 1) return;
    Command_SetSprite(self, TruncArg(args, 0));
}

void position_empty(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 2) return;
    SetBool(result, Command_InstancePosition(FloatArg(args, 0), FloatArg(args, 1), TARGET_ALL) == nullptr);
}

void position_meeting(ScriptValue* result, CObjectInstance* self, CObjectInstance* other, int argc, ScriptValue* args)
{
    if (argc < 3) return;
    const float x = FloatArg(args, 0);
    const float y = FloatArg(args, 1);
    const int32_t target = TurnSelfOther(TruncArg(args, 2), self, other);
    SetBool(result, Command_InstancePosition(x, y, target) != nullptr);
}

void position_destroy(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 2) return;
    Command_PositionDestroy(FloatArg(args, 0), FloatArg(args, 1));
}

void position_change(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 4) return;
    const float x = FloatArg(args, 0);
    const float y = FloatArg(args, 1);
    const int32_t object = TruncArg(args, 2);
    Command_PositionChange(x, y, object, FlagArg(args, 3));
}

void instance_deactivate_all(ScriptValue*, CObjectInstance* self, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 1) return;
    const bool keepCaller = FlagArg(args, 0);
    Command_DeactivateAll();
    if (self != nullptr && keepCaller && !self->marked) Command_KeepCaller(self);
}

void instance_deactivate_object(ScriptValue*, CObjectInstance* self, CObjectInstance* other, int argc,
                                ScriptValue* args)
{
    if (argc < 1) return;
    const int32_t target = RoundArg(args, 0);
    if (target == TARGET_SELF || target == TARGET_OTHER) {
        CObjectInstance* inst = target == TARGET_SELF ? self : other;
        if (inst != nullptr) Command_Deactivate(inst);
    } else if (target == TARGET_ALL) {
        Command_DeactivateAll();
    } else if (target >= INSTANCE_ID_BASE) {
        if (CObjectInstance* inst = Command_LiveById(target)) Command_Deactivate(inst);
    } else if (target >= 0 && Object_Find(target) != nullptr) {
        CollectLiveInstances(nullptr);
        for (int32_t i = 0; i < g_CollectedInstances.count; ++i) {
            auto* inst = static_cast<CObjectInstance*>(g_CollectedInstances.items[i]);
            if (Command_IsOfObject(inst, target)) Command_Deactivate(inst);
        }
    }
}

void instance_deactivate_region(ScriptValue*, CObjectInstance* self, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 6) return;
    Command_SetRegion(FloatArg(args, 0), FloatArg(args, 1), FloatArg(args, 2), FloatArg(args, 3), FlagArg(args, 4));
    const bool keepCaller = FlagArg(args, 5);
    CollectLiveInstances([](CObjectInstance* inst) {
        if (Command_RegionSelects(inst)) Command_Deactivate(inst);
    });
    if (self != nullptr && keepCaller && !self->marked && self->deactivated) Command_KeepCaller(self);
}

void instance_activate_all(ScriptValue*, CObjectInstance*, CObjectInstance*, int, ScriptValue*)
{
    Command_ActivateAll();
}

void instance_activate_object(ScriptValue*, CObjectInstance* self, CObjectInstance* other, int argc,
                              ScriptValue* args)
{
    if (argc < 1) return;
    const int32_t target = RoundArg(args, 0);
    if (target == TARGET_SELF || target == TARGET_OTHER) {
        CObjectInstance* inst = target == TARGET_SELF ? self : other;
        if (inst != nullptr && !inst->marked) Command_Activate(inst);
    } else if (target == TARGET_ALL) {
        Command_ActivateAll();
    } else if (target >= INSTANCE_ID_BASE) {
        CObjectInstance* inst = Instance_Find(target);
        if (inst != nullptr && inst->deactivated && !inst->marked) Command_Activate(inst);
    } else if (target >= 0) {
        CollectDeactivatedInstances(nullptr);
        for (int32_t i = 0; i < g_CollectedInstances.count; ++i) {
            auto* inst = static_cast<CObjectInstance*>(g_CollectedInstances.items[i]);
            if (Command_IsOfObject(inst, target)) Command_Activate(inst);
        }
    }
}

void instance_activate_region(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 5) return;
    Command_SetRegion(FloatArg(args, 0), FloatArg(args, 1), FloatArg(args, 2), FloatArg(args, 3), FlagArg(args, 4));
    CollectDeactivatedInstances([](CObjectInstance* inst) {
        if (Command_RegionSelects(inst)) Command_Activate(inst);
    });
}

} // namespace InstanceBuiltin

void RegisterGameFunctions()
{
    // move_random .. path_end and mp_linear_step .. mp_potential_path_object,
    // then the grid and collision built-ins, before the instance built-ins.
    RegisterMotionFunctions();
    RegisterGridFunctions();
    RegisterCollisionFunctions();
    Function_Add("instance_find", InstanceBuiltin::instance_find, 2);
    Function_Add("instance_exists", InstanceBuiltin::instance_exists, 1);
    Function_Add("instance_number", InstanceBuiltin::instance_number, 1);
    Function_Add("instance_position", InstanceBuiltin::instance_position, 3);
    Function_Add("instance_nearest", InstanceBuiltin::instance_nearest, 3);
    Function_Add("instance_furthest", InstanceBuiltin::instance_furthest, 3);
    Function_Add("instance_place", InstanceBuiltin::instance_place, 3);
    Function_Add("instance_create", InstanceBuiltin::instance_create, 3);
    Function_Add("instance_copy", InstanceBuiltin::instance_copy, 1);
    Function_Add("instance_change", InstanceBuiltin::instance_change, 2);
    Function_Add("instance_destroy", InstanceBuiltin::instance_destroy, 0);
    Function_Add("instance_sprite", InstanceBuiltin::instance_sprite, 1);
    Function_Add("position_empty", InstanceBuiltin::position_empty, 2);
    Function_Add("position_meeting", InstanceBuiltin::position_meeting, 3);
    Function_Add("position_destroy", InstanceBuiltin::position_destroy, 2);
    Function_Add("position_change", InstanceBuiltin::position_change, 4);
    Function_Add("instance_deactivate_all", InstanceBuiltin::instance_deactivate_all, 1);
    Function_Add("instance_deactivate_object", InstanceBuiltin::instance_deactivate_object, 1);
    Function_Add("instance_deactivate_region", InstanceBuiltin::instance_deactivate_region, 6);
    Function_Add("instance_activate_all", InstanceBuiltin::instance_activate_all, 0);
    Function_Add("instance_activate_object", InstanceBuiltin::instance_activate_object, 1);
    Function_Add("instance_activate_region", InstanceBuiltin::instance_activate_region, 5);
    // room_goto .. sleep follow the instance built-ins.
    RegisterRoomGameFunctions();
    // point_in_rectangle .. rectangle_in_circle close the family.
    RegisterShapeFunctions();
}
