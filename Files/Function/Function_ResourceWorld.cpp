// Resource built-ins of objects and rooms: query and change object
// definitions, edit room resources and build rooms at run time.
#include "Files/Function/Function_Resource.h"

#include <algorithm>
#include <cmath>

#include "Files/Background/Background_Main.h"
#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Code/Code_Runtime.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_List.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Room/Room_Main.h"
#include "Platform/MemoryManager.h"

namespace resworld {

#define RES_BUILTIN(fn) void fn(ScriptValue* result, CObjectInstance* self, CObjectInstance* other, int argc, ScriptValue* args)

int32_t Index(const ScriptValue* args, int n) { return Real_RoundToInt32(ScriptValue_ToReal(&args[n])); }
int32_t Trunc(const ScriptValue* args, int n) { return Real_ToInt32(ScriptValue_ToReal(&args[n])); }
double Real(const ScriptValue* args, int n) { return ScriptValue_ToReal(&args[n]); }

CObjectDef* ObjectArg(const ScriptValue* args) { return Object_Find(Index(args, 0)); }

// ---- Objects -----------------------------------------------------------------

RES_BUILTIN(object_exists)
{
    (void)self, (void)other, (void)argc;
    ScriptValue_SetReal(result, Object_IsValid(Index(args, 0)) ? 1.0 : 0.0);
}

RES_BUILTIN(object_get_name)
{
    (void)self, (void)other, (void)argc;
    ScriptValue_SetString(result, Object_NameOf(Index(args, 0)));
}

RES_BUILTIN(object_get_sprite)
{
    (void)self, (void)other, (void)argc;
    const CObjectDef* o = ObjectArg(args);
    ScriptValue_SetReal(result, o != nullptr ? double(o->sprite) : -1.0);
}

RES_BUILTIN(object_get_depth)
{
    (void)self, (void)other, (void)argc;
    const CObjectDef* o = ObjectArg(args);
    ScriptValue_SetReal(result, o != nullptr ? double(o->depth) : -1.0);
}

RES_BUILTIN(object_get_parent)
{
    (void)self, (void)other, (void)argc;
    const CObjectDef* o = ObjectArg(args);
    ScriptValue_SetReal(result, o != nullptr ? double(o->parent) : -1.0);
}

RES_BUILTIN(object_get_mask)
{
    (void)self, (void)other, (void)argc;
    const CObjectDef* o = ObjectArg(args);
    ScriptValue_SetReal(result, o != nullptr ? double(o->mask) : -1.0);
}

double ObjectFlag(const ScriptValue* args, uint32_t bit)
{
    const CObjectDef* o = ObjectArg(args);
    return o != nullptr ? ((o->flags & bit) != 0 ? 1.0 : 0.0) : -1.0;
}

RES_BUILTIN(object_get_solid)
{
    (void)self, (void)other, (void)argc;
    ScriptValue_SetReal(result, ObjectFlag(args, OBJECT_FLAG_SOLID));
}

RES_BUILTIN(object_get_visible)
{
    (void)self, (void)other, (void)argc;
    ScriptValue_SetReal(result, ObjectFlag(args, OBJECT_FLAG_VISIBLE));
}

RES_BUILTIN(object_get_persistent)
{
    (void)self, (void)other, (void)argc;
    ScriptValue_SetReal(result, ObjectFlag(args, OBJECT_FLAG_PERSISTENT));
}

RES_BUILTIN(object_get_physics)
{
    (void)self, (void)other, (void)argc;
    const CObjectDef* o = ObjectArg(args);
    ScriptValue_SetReal(result, o != nullptr ? (o->physics ? 1.0 : 0.0) : -1.0);
}

// True when `ancestor` is on the object's parent chain. The walk stops after
// as many steps as there are objects, so a cycle never loops for ever.
bool ObjectChainHolds(const CObjectDef* o, int32_t ancestor)
{
    int32_t steps = Object_Count() + 1;
    for (const CObjectDef* p = o != nullptr ? Object_Find(o->parent) : nullptr; p != nullptr && steps-- > 0;
         p = Object_Find(p->parent))
        if (p->index == ancestor) return true;
    return false;
}

RES_BUILTIN(object_is_ancestor)
{
    (void)self, (void)other, (void)argc;
    const CObjectDef* o = ObjectArg(args);
    if (o == nullptr) {
        ScriptValue_SetReal(result, -1.0);
        return;
    }
    ScriptValue_SetReal(result, ObjectChainHolds(o, Index(args, 1)) ? 1.0 : 0.0);
}

RES_BUILTIN(object_set_sprite)
{
    (void)result, (void)self, (void)other, (void)argc;
    if (CObjectDef* o = ObjectArg(args)) o->sprite = Index(args, 1);
}

RES_BUILTIN(object_set_mask)
{
    (void)result, (void)self, (void)other, (void)argc;
    if (CObjectDef* o = ObjectArg(args)) o->mask = Index(args, 1);
}

void ObjectSetFlag(const ScriptValue* args, uint32_t bit)
{
    CObjectDef* o = ObjectArg(args);
    if (o == nullptr) return;
    if (Real(args, 1) >= 0.5)
        o->flags |= bit;
    else
        o->flags &= ~bit;
}

RES_BUILTIN(object_set_solid)
{
    (void)result, (void)self, (void)other, (void)argc;
    ObjectSetFlag(args, OBJECT_FLAG_SOLID);
}

RES_BUILTIN(object_set_visible)
{
    (void)result, (void)self, (void)other, (void)argc;
    ObjectSetFlag(args, OBJECT_FLAG_VISIBLE);
}

RES_BUILTIN(object_set_persistent)
{
    (void)result, (void)self, (void)other, (void)argc;
    ObjectSetFlag(args, OBJECT_FLAG_PERSISTENT);
}

RES_BUILTIN(object_set_depth)
{
    (void)result, (void)self, (void)other, (void)argc;
    if (CObjectDef* o = Object_Find(Trunc(args, 0))) o->depth = Trunc(args, 1);
}

RES_BUILTIN(object_set_parent)
{
    (void)result, (void)self, (void)other, (void)argc;
    const int32_t index = Trunc(args, 0);
    const int32_t parent = Trunc(args, 1);
    CObjectDef* o = Object_Find(index);
    if (parent == index || o == nullptr) return;
    if (parent < 0) {
        o->SetParent(-1);
    } else {
        const CObjectDef* p = Object_Find(parent);
        if (p == nullptr) {
            CodeError_ReportRuntime("Setting a non-existing parent.", false);
            return;
        }
        if (ObjectChainHolds(p, index)) {
            CodeError_ReportRuntime("Creating a cycle in the parent relation.", false);
            return;
        }
        o->SetParent(parent);
    }
    Object_RebuildEventLists();
}

RES_BUILTIN(object_add)
{
    (void)self, (void)other, (void)argc, (void)args;
    ScriptValue_SetReal(result, double(Object_Add()));
}

RES_BUILTIN(object_delete)
{
    (void)self, (void)other, (void)argc;
    const int32_t index = Index(args, 0);
    ScriptValue_SetReal(result, 0.0);
    if (!Object_IsValid(index)) {
        CodeError_ReportRuntime("Trying to delete non-existing object.", false);
        return;
    }
    ScriptValue_SetReal(result, Object_Delete(index) ? 1.0 : 0.0);
}

// The clearing routine of an event removes nothing in this runner (the
// event keeps its code); the lists are rebuilt as after any change.
RES_BUILTIN(object_event_clear)
{
    (void)result, (void)self, (void)other, (void)argc;
    CObjectDef* o = ObjectArg(args);
    if (o == nullptr) return;
    if (o->GetOwnEvent(Index(args, 1), Index(args, 2)) != nullptr) Object_RebuildEventLists();
}

RES_BUILTIN(object_event_add)
{
    (void)result, (void)self, (void)other, (void)argc, (void)args;
    DebugConsole.Output("object_event_add :: deprecated function\n");
}

// ---- Rooms -------------------------------------------------------------------

CGameRoom* RoomArg(const ScriptValue* args) { return Room_ByIndex(Index(args, 0)); }

void RoomSetText(char** field, const ScriptValue* value)
{
    MemoryManager_Free(*field);
    *field = nullptr;
    if (value->Kind() == KIND_STRING && value->str != nullptr) *field = String_Duplicate(value->str);
}

RES_BUILTIN(room_exists)
{
    (void)self, (void)other, (void)argc;
    ScriptValue_SetReal(result, Room_IsValid(Index(args, 0)) ? 1.0 : 0.0);
}

RES_BUILTIN(room_get_name)
{
    (void)self, (void)other, (void)argc;
    ScriptValue_SetString(result, Room_NameOf(Index(args, 0)));
}

RES_BUILTIN(room_set_width)
{
    (void)result, (void)self, (void)other, (void)argc;
    if (CGameRoom* r = RoomArg(args)) r->width = Index(args, 1);
}

RES_BUILTIN(room_set_height)
{
    (void)result, (void)self, (void)other, (void)argc;
    if (CGameRoom* r = RoomArg(args)) r->height = Index(args, 1);
}

RES_BUILTIN(room_set_caption)
{
    (void)result, (void)self, (void)other, (void)argc;
    if (CGameRoom* r = RoomArg(args)) RoomSetText(&r->caption, &args[1]);
}

RES_BUILTIN(room_set_persistent)
{
    (void)result, (void)self, (void)other, (void)argc;
    if (CGameRoom* r = RoomArg(args)) r->persistent = Real(args, 1) >= 0.5;
}

RES_BUILTIN(room_set_code)
{
    (void)result, (void)self, (void)other, (void)argc;
    if (CGameRoom* r = RoomArg(args)) RoomSetText(&r->creationCodeText, &args[1]);
}

RES_BUILTIN(room_set_background_color)
{
    (void)result, (void)self, (void)other, (void)argc;
    if (CGameRoom* r = RoomArg(args)) {
        r->colour = uint32_t(Index(args, 1));
        r->showColour = Real(args, 2) >= 0.5;
    }
}

RES_BUILTIN(room_set_background)
{
    (void)result, (void)self, (void)other, (void)argc;
    CGameRoom* r = RoomArg(args);
    const int32_t bind = Index(args, 1);
    if (r == nullptr || bind < 0 || bind >= ROOM_LAYER_COUNT || r->backgrounds[bind] == nullptr) return;
    SRoomBackground* b = r->backgrounds[bind];
    b->visible = Real(args, 2) >= 0.5;
    b->foreground = Real(args, 3) >= 0.5;
    b->index = Index(args, 4);
    b->x = float(Real(args, 5));
    b->y = float(Real(args, 6));
    b->tileX = Real(args, 7) >= 0.5;
    b->tileY = Real(args, 8) >= 0.5;
    b->hspeed = float(Real(args, 9));
    b->vspeed = float(Real(args, 10));
    b->alpha = float(Real(args, 11));
    b->xscale = 1.0f;
    b->yscale = 1.0f;
}

RES_BUILTIN(room_set_view)
{
    (void)result, (void)self, (void)other, (void)argc;
    CGameRoom* r = RoomArg(args);
    const int32_t vind = Index(args, 1);
    if (r == nullptr || vind < 0 || vind >= ROOM_LAYER_COUNT || r->views[vind] == nullptr) return;
    SRoomView* v = r->views[vind];
    v->visible = Real(args, 2) >= 0.5;
    v->viewX = float(Index(args, 3));
    v->viewY = float(Index(args, 4));
    v->viewWidth = float(Index(args, 5));
    v->viewHeight = float(Index(args, 6));
    v->portX = Index(args, 7);
    v->portY = Index(args, 8);
    v->portWidth = Index(args, 9);
    v->portHeight = Index(args, 10);
    v->hborder = Index(args, 11);
    v->vborder = Index(args, 12);
    v->hspeed = Index(args, 13);
    v->vspeed = Index(args, 14);
    v->object = Index(args, 15);
}

RES_BUILTIN(room_set_view_enabled)
{
    (void)result, (void)self, (void)other, (void)argc;
    if (CGameRoom* r = RoomArg(args)) r->viewsEnabled = Real(args, 1) >= 0.5;
}

RES_BUILTIN(room_add)
{
    (void)self, (void)other, (void)argc, (void)args;
    ScriptValue_SetReal(result, double(Room_Add()));
}

RES_BUILTIN(room_duplicate)
{
    (void)self, (void)other, (void)argc;
    const int32_t index = Index(args, 0);
    if (!Room_IsValid(index)) {
        ScriptValue_SetReal(result, -1.0);
        CodeError_ReportRuntime("Trying to duplicate non-existing room.", false);
        return;
    }
    ScriptValue_SetReal(result, double(Room_Duplicate(index)));
}

RES_BUILTIN(room_assign)
{
    (void)result, (void)self, (void)other, (void)argc;
    if (!Room_AssignByIndex(Index(args, 0), Index(args, 1)))
        CodeError_ReportRuntime("Error assigning a room.", false);
}

RES_BUILTIN(room_instance_add)
{
    (void)self, (void)other, (void)argc;
    CGameRoom* r = Room_ByIndex(Trunc(args, 0));
    if (r == nullptr) {
        ScriptValue_SetReal(result, -1.0);
        return;
    }
    const int32_t x = Real_ToInt32(double(float(Real(args, 1))));
    const int32_t y = Real_ToInt32(double(float(Real(args, 2))));
    ScriptValue_SetReal(result, double(r->AddInstanceDefinition(x, y, Trunc(args, 3))));
}

// The room's clearing routine of its placed instances removes nothing in
// this runner; the records stay.
RES_BUILTIN(room_instance_clear)
{
    (void)result, (void)self, (void)other, (void)argc, (void)args;
}

// Shared by room_tile_add and room_tile_add_ext.
void RoomTileAdd(ScriptValue* result, const ScriptValue* args, float xscale, float yscale, uint32_t colour)
{
    ScriptValue_SetReal(result, -1.0);
    const int32_t background = Index(args, 1);
    int32_t w = 0, h = 0;
    if (!Background_GetSize(background, &w, &h)) {
        CodeError_ReportRuntime("Background does not exist.", false);
        return;
    }
    CGameRoom* r = RoomArg(args);
    if (r == nullptr) return;
    const int32_t id = r->AddTileDefinition(background, Index(args, 2), Index(args, 3), Index(args, 4), Index(args, 5),
                                            Index(args, 6), Index(args, 7), Index(args, 8), xscale, yscale, colour);
    ScriptValue_SetReal(result, double(id));
}

RES_BUILTIN(room_tile_add)
{
    (void)self, (void)other, (void)argc;
    RoomTileAdd(result, args, 1.0f, 1.0f, 0xFFFFFFFFu);
}

RES_BUILTIN(room_tile_add_ext)
{
    (void)self, (void)other, (void)argc;
    double alpha = Real(args, 11);
    alpha = std::isnan(alpha) ? 0.0 : std::clamp(alpha, 0.0, 1.0);
    const uint32_t colour = (uint32_t(alpha * 255.0) << 24) | 0xFFFFFFu;
    RoomTileAdd(result, args, float(Real(args, 9)), float(Real(args, 10)), colour);
}

RES_BUILTIN(room_tile_clear)
{
    (void)result, (void)self, (void)other, (void)argc;
    if (CGameRoom* r = RoomArg(args)) r->ClearTileDefinitions();
}

#undef RES_BUILTIN

} // namespace resworld

void ResourceObject_Register()
{
    using namespace resworld;
    Function_Add("object_exists", object_exists, 1);
    Function_Add("object_get_name", object_get_name, 1);
    Function_Add("object_name", object_get_name, 1);
    Function_Add("object_get_sprite", object_get_sprite, 1);
    Function_Add("object_get_depth", object_get_depth, 1);
    Function_Add("object_get_parent", object_get_parent, 1);
    Function_Add("object_get_mask", object_get_mask, 1);
    Function_Add("object_get_solid", object_get_solid, 1);
    Function_Add("object_get_visible", object_get_visible, 1);
    Function_Add("object_get_persistent", object_get_persistent, 1);
    Function_Add("object_get_physics", object_get_physics, 1);
    Function_Add("object_is_ancestor", object_is_ancestor, 2);
    Function_Add("object_set_sprite", object_set_sprite, 2);
    Function_Add("object_set_mask", object_set_mask, 2);
    Function_Add("object_set_solid", object_set_solid, 2);
    Function_Add("object_set_visible", object_set_visible, 2);
    Function_Add("object_set_persistent", object_set_persistent, 2);
    Function_Add("object_set_depth", object_set_depth, 2);
    Function_Add("object_set_parent", object_set_parent, 2);
    Function_Add("object_add", object_add, 0);
    Function_Add("object_delete", object_delete, 1);
    Function_Add("object_event_clear", object_event_clear, 3);
    Function_Add("object_event_add", object_event_add, 4);
}

void ResourceRoom_Register()
{
    using namespace resworld;
    Function_Add("room_exists", room_exists, 1);
    Function_Add("room_get_name", room_get_name, 1);
    Function_Add("room_name", room_get_name, 1);
    Function_Add("room_set_width", room_set_width, 2);
    Function_Add("room_set_height", room_set_height, 2);
    Function_Add("room_set_caption", room_set_caption, 2);
    Function_Add("room_set_persistent", room_set_persistent, 2);
    Function_Add("room_set_code", room_set_code, 2);
    Function_Add("room_set_background_color", room_set_background_color, 3);
    Function_Add("room_set_background_colour", room_set_background_color, 3);
    Function_Add("room_set_background", room_set_background, 12);
    Function_Add("room_set_view", room_set_view, 16);
    Function_Add("room_set_view_enabled", room_set_view_enabled, 2);
    Function_Add("room_add", room_add, 0);
    Function_Add("room_duplicate", room_duplicate, 1);
    Function_Add("room_assign", room_assign, 2);
    Function_Add("room_instance_add", room_instance_add, 4);
    Function_Add("room_instance_clear", room_instance_clear, 1);
    Function_Add("room_tile_add", room_tile_add, 9);
    Function_Add("room_tile_add_ext", room_tile_add_ext, 12);
    Function_Add("room_tile_clear", room_tile_clear, 1);
}
