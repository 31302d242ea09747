// The built-in variables: every variable of the current instance and every
// global one, registered in a fixed order (the registration order gives the
// ids compiled code binds to by name), each a getter and, when it can be
// written, a setter.
//
// Conventions: results are reals unless a text is read; a float setter stores
// the value in single precision; the rounding rule rounds to the nearest
// integer with halves to even; the flag rule sets a flag when the rounded
// value is above 0.5; an array index outside a variable's range (and the
// absent index) selects element 0.
#include "Files/Variable/Variable_BuiltIn.h"

#include <cmath>
#include <cstring>
#include <ctime>

#include "Files/Background/Background_Main.h"
#include "Files/Base/Timing.h"
#include "Files/Base/RefArray.h"
#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Runtime.h"
#include "Files/Function/Function_Date.h"
#include "Files/Function/Vurl_Functions.h"
#include "Files/Graphics/Graphics_DebugOverlay.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/IAP/IAP_Main.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/IO/IO_Main.h"
#include "Files/IO/IO_Path.h"
#include "Files/Object/Event_Class.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_Frame.h"
#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Run/Run_RoomCommand.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Script/Script_Main.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Support/LoadSave.h"
#include "Files/Support/Support_Async.h"
#include "Files/Physics/Physics_Main.h"
#include "Files/Variable/Variable_Main.h"
#include "Files/Platform/cARRAY_CLASS.h"
#include "Platform/MemoryManager.h"
#include "Win32/Program_Path.h"

namespace builtin_var {

using Val = ScriptValue;
using Inst = CObjectInstance;

// ---- Shared helpers ------------------------------------------------------------
inline void OutReal(Val* out, double d)
{
    ScriptValue_Free(out);
    ScriptValue_SetReal(out, d);
}

// A managed copy of the text; null reads as a text value without text.
inline void OutText(Val* out, const char* text)
{
    ScriptValue_Free(out);
    if (text == nullptr) {
        ScriptValue_TakeString(out, nullptr);
    } else {
        ScriptValue_SetString(out, text);
    }
}

inline double In(const Val* v) { return ScriptValue_ToReal(v); }
inline float InFloat(const Val* v) { return static_cast<float>(ScriptValue_ToReal(v)); }
// Rounding rule for instance fields: single precision first, then rounded.
inline int32_t InRoundF(const Val* v) { return Real_RoundToInt32(static_cast<double>(InFloat(v))); }
inline int32_t InRound(const Val* v) { return Real_RoundToInt32(In(v)); }
inline uint8_t InFlag(const Val* v) { return static_cast<double>(InRound(v)) > 0.5 ? 1 : 0; }
inline int32_t IndexRule(int64_t index, int32_t count) { return index >= 0 && index < count ? static_cast<int32_t>(index) : 0; }
// The text of a value, or null when it holds none.
inline const char* InText(const Val* v) { return v->IsString() ? v->str : nullptr; }

void ReplaceText(char*& target, const char* text)
{
    MemoryManager_Free(target);
    target = text != nullptr ? String_Duplicate(text) : nullptr;
}

// ---- Instance variables ----------------------------------------------------------
#define BV_FLOAT_FIELD(field)                                                                  \
    bool Get_##field(Inst* i, int64_t, Val* out) { OutReal(out, i->field); return true; }     \
    bool Set_##field(Inst* i, int64_t, const Val* v) { i->field = InFloat(v); return true; }
BV_FLOAT_FIELD(xprevious)
BV_FLOAT_FIELD(yprevious)
BV_FLOAT_FIELD(xstart)
BV_FLOAT_FIELD(ystart)
BV_FLOAT_FIELD(friction)
BV_FLOAT_FIELD(gravity)
BV_FLOAT_FIELD(gravity_direction)
BV_FLOAT_FIELD(image_index)
BV_FLOAT_FIELD(image_alpha)
BV_FLOAT_FIELD(image_speed)
BV_FLOAT_FIELD(path_scale)
BV_FLOAT_FIELD(path_orientation)
BV_FLOAT_FIELD(timeline_position)
BV_FLOAT_FIELD(timeline_speed)
#undef BV_FLOAT_FIELD

#define BV_GET_FIELD(field) \
    bool Get_##field(Inst* i, int64_t, Val* out) { OutReal(out, i->field); return true; }
BV_GET_FIELD(object_index)
BV_GET_FIELD(id)
BV_GET_FIELD(path_index)
BV_GET_FIELD(x)
BV_GET_FIELD(y)
BV_GET_FIELD(hspeed)
BV_GET_FIELD(vspeed)
BV_GET_FIELD(direction)
BV_GET_FIELD(speed)
BV_GET_FIELD(solid)
BV_GET_FIELD(visible)
BV_GET_FIELD(persistent)
BV_GET_FIELD(depth)
BV_GET_FIELD(sprite_index)
BV_GET_FIELD(image_xscale)
BV_GET_FIELD(image_yscale)
BV_GET_FIELD(image_angle)
BV_GET_FIELD(image_blend)
BV_GET_FIELD(mask_index)
BV_GET_FIELD(path_position)
BV_GET_FIELD(path_positionprevious)
BV_GET_FIELD(path_speed)
BV_GET_FIELD(path_endaction)
BV_GET_FIELD(timeline_index)
BV_GET_FIELD(timeline_running)
BV_GET_FIELD(timeline_loop)
#undef BV_GET_FIELD

bool Set_x(Inst* i, int64_t, const Val* v) { i->SetPosition(InFloat(v), i->y); return true; }
bool Set_y(Inst* i, int64_t, const Val* v) { i->SetPosition(i->x, InFloat(v)); return true; }
bool Set_hspeed(Inst* i, int64_t, const Val* v) { i->SetHSpeed(InFloat(v)); return true; }
bool Set_vspeed(Inst* i, int64_t, const Val* v) { i->SetVSpeed(InFloat(v)); return true; }
bool Set_direction(Inst* i, int64_t, const Val* v) { i->SetDirection(InFloat(v)); return true; }
bool Set_speed(Inst* i, int64_t, const Val* v) { i->SetSpeed(InFloat(v)); return true; }

bool Get_alarm(Inst* i, int64_t index, Val* out)
{
    OutReal(out, i->GetAlarm(IndexRule(index, INSTANCE_ALARM_COUNT)));
    return true;
}
bool Set_alarm(Inst* i, int64_t index, const Val* v)
{
    i->SetAlarm(IndexRule(index, INSTANCE_ALARM_COUNT), InRoundF(v));
    return true;
}

// solid, visible and persistent: any rounded value other than 0 sets the flag.
inline uint8_t InNonZero(const Val* v) { return InRoundF(v) != 0 ? 1 : 0; }
bool Set_solid(Inst* i, int64_t, const Val* v) { i->solid = InNonZero(v); return true; }
bool Set_visible(Inst* i, int64_t, const Val* v) { i->visible = InNonZero(v); return true; }
bool Set_persistent(Inst* i, int64_t, const Val* v) { i->persistent = InNonZero(v); return true; }

bool Set_depth(Inst* i, int64_t, const Val* v)
{
    const float d = InFloat(v);
    // An equal depth changes nothing; NaN on either side never compares equal.
    if (d == i->depth) return true;
    i->depth = d;
    PtrList_AddUnique(&g_PendingDepthChanges, i);
    return true;
}

bool Get_bbox(Inst* i, int edge, Val* out)
{
    if (i->bboxDirty) i->Compute_BoundingBox();
    const int32_t values[4] = {i->bboxLeft, i->bboxRight, i->bboxTop, i->bboxBottom};
    OutReal(out, values[edge]);
    return true;
}
bool Get_bbox_left(Inst* i, int64_t, Val* out) { return Get_bbox(i, 0, out); }
bool Get_bbox_right(Inst* i, int64_t, Val* out) { return Get_bbox(i, 1, out); }
bool Get_bbox_top(Inst* i, int64_t, Val* out) { return Get_bbox(i, 2, out); }
bool Get_bbox_bottom(Inst* i, int64_t, Val* out) { return Get_bbox(i, 3, out); }

bool Set_sprite_index(Inst* i, int64_t, const Val* v) { i->SetSpriteIndex(InRoundF(v)); return true; }
bool Get_image_single(Inst* i, int64_t, Val* out)
{
    OutReal(out, i->image_speed == 0.0f ? static_cast<double>(i->image_index) : -1.0);
    return true;
}
bool Set_image_single(Inst* i, int64_t, const Val* v)
{
    const float f = InFloat(v);
    if (f < 0.0f) {
        i->image_speed = 1.0f;
    } else {
        i->image_index = f;
        i->image_speed = 0.0f;
    }
    return true;
}
bool Get_image_number(Inst* i, int64_t, Val* out) { OutReal(out, i->GetImageNumber()); return true; }

// Sprite size and origin scaled by the instance's image scale; 0 without a sprite.
bool Get_sprite_metric(Inst* i, int which, Val* out)
{
    const CSprite* s = Sprite_ByIndex(i->sprite_index);
    double r = 0.0;
    if (s != nullptr) {
        switch (which) {
        case 0: r = static_cast<double>(static_cast<float>(s->width) * i->image_xscale); break;
        case 1: r = static_cast<double>(static_cast<float>(s->height) * i->image_yscale); break;
        case 2: r = static_cast<double>(static_cast<float>(s->xOrigin) * i->image_xscale); break;
        default: r = static_cast<double>(static_cast<float>(s->yOrigin) * i->image_yscale); break;
        }
    }
    OutReal(out, r);
    return true;
}
bool Get_sprite_width(Inst* i, int64_t, Val* out) { return Get_sprite_metric(i, 0, out); }
bool Get_sprite_height(Inst* i, int64_t, Val* out) { return Get_sprite_metric(i, 1, out); }
bool Get_sprite_xoffset(Inst* i, int64_t, Val* out) { return Get_sprite_metric(i, 2, out); }
bool Get_sprite_yoffset(Inst* i, int64_t, Val* out) { return Get_sprite_metric(i, 3, out); }

bool Set_image_xscale(Inst* i, int64_t, const Val* v) { i->SetImageXScale(InFloat(v)); return true; }
bool Set_image_yscale(Inst* i, int64_t, const Val* v) { i->SetImageYScale(InFloat(v)); return true; }
bool Set_image_angle(Inst* i, int64_t, const Val* v) { i->SetImageAngle(InFloat(v)); return true; }
bool Set_image_blend(Inst* i, int64_t, const Val* v) { i->image_blend = static_cast<uint32_t>(InRoundF(v)); return true; }
bool Set_mask_index(Inst* i, int64_t, const Val* v) { i->SetMaskIndex(InRoundF(v)); return true; }
bool Set_path_position(Inst* i, int64_t, const Val* v) { i->SetPathPosition(InFloat(v)); return true; }
bool Set_path_positionprevious(Inst* i, int64_t, const Val* v) { i->SetPathPositionPrevious(InFloat(v)); return true; }
bool Set_path_speed(Inst* i, int64_t, const Val* v) { i->SetPathSpeed(InFloat(v)); return true; }
bool Set_path_endaction(Inst* i, int64_t, const Val* v) { i->path_endaction = InRoundF(v); return true; }
bool Set_timeline_index(Inst* i, int64_t, const Val* v) { i->timeline_index = InRoundF(v); return true; }
bool Set_timeline_running(Inst* i, int64_t, const Val* v) { i->timeline_running = static_cast<double>(InRoundF(v)) > 0.5 ? 1 : 0; return true; }
bool Set_timeline_loop(Inst* i, int64_t, const Val* v) { i->timeline_loop = static_cast<double>(InRoundF(v)) > 0.5 ? 1 : 0; return true; }

bool Get_async_load(Inst*, int64_t, Val* out) { OutReal(out, g_AsyncLoadMapId); return true; }
bool Get_iap_data(Inst*, int64_t, Val* out) { OutReal(out, IAP_GetDataMap()); return true; }
bool Get_display_aa(Inst*, int64_t, Val* out) { OutReal(out, g_MultisampleMask); return true; }
bool Get_delta_time(Inst*, int64_t, Val* out) { OutReal(out, static_cast<double>(delta_time)); return true; }
bool Get_webgl_enabled(Inst*, int64_t, Val* out) { OutReal(out, 1.0); return true; }

// Physics variables: the access fails without a body (the contact variables:
// without the room's physics world); otherwise it goes to the physics
// body's and world's accessors.
bool Get_physics(Inst* i, int which, int64_t index, Val* out)
{
    if (which >= PHY_COLLISION_POINTS) {
        // The contact being reported needs the room's physics world, not a body.
        if (g_CurrentRoom == nullptr || g_CurrentRoom->physicsWorld == nullptr) return false;
    } else if (i == nullptr || i->physicsBody == nullptr) {
        return false;
    }
    double r = 0.0;
    if (!Physics_GetVariable(i, which, index, &r)) return false;
    OutReal(out, r);
    return true;
}
bool Set_physics(Inst* i, int which, int64_t index, const Val* v)
{
    if (i == nullptr || i->physicsBody == nullptr) return false;
    return Physics_SetVariable(i, which, index, In(v));
}
#define BV_PHY_RW(n, name)                                                                              \
    bool Get_##name(Inst* i, int64_t index, Val* out) { return Get_physics(i, n, index, out); }        \
    bool Set_##name(Inst* i, int64_t index, const Val* v) { return Set_physics(i, n, index, v); }
#define BV_PHY_R(n, name) \
    bool Get_##name(Inst* i, int64_t index, Val* out) { return Get_physics(i, n, index, out); }
BV_PHY_RW(PHY_ROTATION, phy_rotation)
BV_PHY_RW(PHY_POSITION_X, phy_position_x)
BV_PHY_RW(PHY_POSITION_Y, phy_position_y)
BV_PHY_RW(PHY_ANGULAR_VELOCITY, phy_angular_velocity)
BV_PHY_RW(PHY_LINEAR_VELOCITY_X, phy_linear_velocity_x)
BV_PHY_RW(PHY_LINEAR_VELOCITY_Y, phy_linear_velocity_y)
BV_PHY_RW(PHY_SPEED_X, phy_speed_x)
BV_PHY_RW(PHY_SPEED_Y, phy_speed_y)
BV_PHY_RW(PHY_ANGULAR_DAMPING, phy_angular_damping)
BV_PHY_RW(PHY_LINEAR_DAMPING, phy_linear_damping)
BV_PHY_RW(PHY_BULLET, phy_bullet)
BV_PHY_RW(PHY_FIXED_ROTATION, phy_fixed_rotation)
BV_PHY_RW(PHY_ACTIVE, phy_active)
BV_PHY_R(PHY_MASS, phy_mass)
BV_PHY_R(PHY_INERTIA, phy_inertia)
BV_PHY_R(PHY_COM_X, phy_com_x)
BV_PHY_R(PHY_COM_Y, phy_com_y)
BV_PHY_R(PHY_SPEED, phy_speed)
BV_PHY_R(PHY_DYNAMIC, phy_dynamic)
BV_PHY_R(PHY_KINEMATIC, phy_kinematic)
BV_PHY_R(PHY_SLEEPING, phy_sleeping)
BV_PHY_R(PHY_POSITION_XPREVIOUS, phy_position_xprevious)
BV_PHY_R(PHY_POSITION_YPREVIOUS, phy_position_yprevious)
BV_PHY_R(PHY_COLLISION_POINTS, phy_collision_points)
BV_PHY_R(PHY_COLLISION_X, phy_collision_x)
BV_PHY_R(PHY_COLLISION_Y, phy_collision_y)
BV_PHY_R(PHY_COL_NORMAL_X, phy_col_normal_x)
BV_PHY_R(PHY_COL_NORMAL_Y, phy_col_normal_y)
#undef BV_PHY_RW
#undef BV_PHY_R

void RegisterInstance()
{
#define RW(name) Variable_Register(#name, Get_##name, Set_##name)
#define RO(name) Variable_Register(#name, Get_##name, nullptr)
    RW(x); RW(y); RW(xprevious); RW(yprevious); RW(xstart); RW(ystart);
    RW(hspeed); RW(vspeed); RW(direction); RW(speed); RW(friction); RW(gravity); RW(gravity_direction);
    RO(object_index); RO(id); RW(alarm); RW(solid); RW(visible); RW(persistent); RW(depth);
    RO(bbox_left); RO(bbox_right); RO(bbox_top); RO(bbox_bottom);
    RW(sprite_index); RW(image_index); RW(image_single); RO(image_number);
    RO(sprite_width); RO(sprite_height); RO(sprite_xoffset); RO(sprite_yoffset);
    RW(image_xscale); RW(image_yscale); RW(image_angle); RW(image_alpha); RW(image_blend); RW(image_speed);
    RW(mask_index); RO(path_index); RW(path_position); RW(path_positionprevious); RW(path_speed);
    RW(path_scale); RW(path_orientation); RW(path_endaction);
    RW(timeline_index); RW(timeline_position); RW(timeline_speed); RW(timeline_running); RW(timeline_loop);
    RO(async_load); RO(iap_data);
    RW(phy_rotation); RW(phy_position_x); RW(phy_position_y); RW(phy_angular_velocity);
    RW(phy_linear_velocity_x); RW(phy_linear_velocity_y); RW(phy_speed_x); RW(phy_speed_y);
    RW(phy_angular_damping); RW(phy_linear_damping); RW(phy_bullet); RW(phy_fixed_rotation); RW(phy_active);
    RO(phy_mass); RO(phy_inertia); RO(phy_com_x); RO(phy_com_y); RO(phy_speed);
    RO(phy_dynamic); RO(phy_kinematic); RO(phy_sleeping);
    RO(phy_position_xprevious); RO(phy_position_yprevious);
    RO(phy_collision_points); RO(phy_collision_x); RO(phy_collision_y);
    RO(phy_col_normal_x); RO(phy_col_normal_y);
    RO(display_aa); RO(delta_time); RO(webgl_enabled);
#undef RW
#undef RO
}

// ---- Arguments and special values ---------------------------------------------------
bool Get_argument_relative(Inst*, int64_t, Val* out) { OutReal(out, g_ArgumentRelative ? 1.0 : 0.0); return true; }

bool Get_argument(Inst*, int64_t index, Val* out)
{
    if (index < 0 || index >= g_ArgumentCount) {
        Script_RaiseError("illegal access of argument, argument is not provided to script");
        ScriptValue_Free(out);   // the result is left undefined
        return true;
    }
    ScriptValue_Free(out);
    ScriptValue_CopyInto(out, &g_ArgumentSlots[index]);
    return true;
}
bool Set_argument(Inst*, int64_t index, const Val* v)
{
    ScriptValue_Assign(&g_ArgumentSlots[IndexRule(index, SCRIPT_ARGUMENT_SLOTS)], v, ARRAY_INDEX_NONE);
    return true;
}

// argument0 .. argument15 read their slot whatever the argument count is; a
// write keeps the array index given.
template <int N>
bool Get_argumentN(Inst*, int64_t, Val* out)
{
    ScriptValue_Free(out);
    ScriptValue_CopyInto(out, &g_ArgumentSlots[N]);
    return true;
}
template <int N>
bool Set_argumentN(Inst*, int64_t index, const Val* v)
{
    // The code's "no index" (0x80000000) is the whole-value assignment.
    ScriptValue_Assign(&g_ArgumentSlots[N], v, index == 0x80000000LL ? ARRAY_INDEX_NONE : index);
    return true;
}

bool Get_argument_count(Inst*, int64_t, Val* out) { OutReal(out, g_ArgumentCount); return true; }
bool Get_debug_mode(Inst*, int64_t, Val* out) { OutReal(out, (g_GameFlagByte & 1) == 0 ? 1.0 : 0.0); return true; }
bool Get_pointer_invalid(Inst*, int64_t, Val* out)
{
    ScriptValue_Free(out);
    ScriptValue_SetPointer(out, reinterpret_cast<void*>(static_cast<intptr_t>(-1)));
    return true;
}
bool Get_pointer_null(Inst*, int64_t, Val* out)
{
    ScriptValue_Free(out);
    ScriptValue_SetPointer(out, nullptr);
    return true;
}
bool Get_undefined(Inst*, int64_t, Val* out) { ScriptValue_Free(out); return true; }

// ---- Room --------------------------------------------------------------------------
// Without a running room the room, layer, view and instance variables fail.
#define BV_ROOM_OR_FAIL            \
    CGameRoom* room = g_CurrentRoom; \
    if (room == nullptr) return false

bool Get_room(Inst*, int64_t, Val* out) { BV_ROOM_OR_FAIL; (void)room; OutReal(out, g_CurrentRoomIndex); return true; }
// The change is only requested; it happens at the end of the frame.
bool Set_room(Inst*, int64_t, const Val* v) { BV_ROOM_OR_FAIL; (void)room; Command_GotoRoom(InRound(v)); return true; }
bool Get_room_first(Inst*, int64_t, Val* out)
{
    BV_ROOM_OR_FAIL; (void)room;
    OutReal(out, g_RunRoomOrder.count > 0 ? g_RunRoomOrder.items[0] : -1);
    return true;
}
bool Get_room_last(Inst*, int64_t, Val* out)
{
    BV_ROOM_OR_FAIL; (void)room;
    OutReal(out, g_RunRoomOrder.count > 0 ? g_RunRoomOrder.items[g_RunRoomOrder.count - 1] : -1);
    return true;
}
bool Get_transition_kind(Inst*, int64_t, Val* out) { OutReal(out, transition_kind); return true; }
bool Set_transition_kind(Inst*, int64_t, const Val* v)
{
    transition_kind = InRound(v);
    DebugConsole.Output("BUG: Room transitions don't function well - setting to 0 - look at Variable_BuiltIn SV_TransitionKind() .\n");
    transition_kind = 0;
    return true;
}
bool Get_transition_steps(Inst*, int64_t, Val* out) { OutReal(out, 0.0); return true; }
bool Set_transition_steps(Inst*, int64_t, const Val*) { return true; }

bool Get_room_width(Inst*, int64_t, Val* out) { BV_ROOM_OR_FAIL; OutReal(out, room->width); return true; }
bool Set_room_width(Inst*, int64_t, const Val* v) { BV_ROOM_OR_FAIL; room->width = InRound(v); return true; }
bool Get_room_height(Inst*, int64_t, Val* out) { BV_ROOM_OR_FAIL; OutReal(out, room->height); return true; }
bool Set_room_height(Inst*, int64_t, const Val* v) { BV_ROOM_OR_FAIL; room->height = InRound(v); return true; }
bool Get_room_caption(Inst*, int64_t, Val* out) { BV_ROOM_OR_FAIL; OutText(out, room->caption); return true; }
bool Set_room_caption(Inst*, int64_t, const Val* v) { BV_ROOM_OR_FAIL; ReplaceText(room->caption, InText(v)); return true; }
bool Get_room_speed(Inst*, int64_t, Val* out) { BV_ROOM_OR_FAIL; OutReal(out, room->speed); return true; }
bool Set_room_speed(Inst*, int64_t, const Val* v)
{
    BV_ROOM_OR_FAIL;
    const int32_t speed = InRound(v);
    if (speed <= 0) {
        CodeError_ReportRuntime("Trying to set the room speed to a value <= 0.", false);
        return false;
    }
    room->speed = speed;
    return true;
}
bool Get_room_persistent(Inst*, int64_t, Val* out) { BV_ROOM_OR_FAIL; OutReal(out, room->persistent ? 1.0 : 0.0); return true; }
bool Set_room_persistent(Inst*, int64_t, const Val* v) { BV_ROOM_OR_FAIL; room->persistent = InFlag(v) != 0; return true; }
bool Get_background_color(Inst*, int64_t, Val* out) { BV_ROOM_OR_FAIL; OutReal(out, room->colour); return true; }
bool Set_background_color(Inst*, int64_t, const Val* v) { BV_ROOM_OR_FAIL; room->colour = static_cast<uint32_t>(InRound(v)); return true; }
bool Get_background_showcolor(Inst*, int64_t, Val* out) { BV_ROOM_OR_FAIL; OutReal(out, room->showColour ? 1.0 : 0.0); return true; }
bool Set_background_showcolor(Inst*, int64_t, const Val* v) { BV_ROOM_OR_FAIL; room->showColour = InFlag(v) != 0; return true; }
bool Get_instance_count(Inst*, int64_t, Val* out) { BV_ROOM_OR_FAIL; OutReal(out, room->activeInstances.count); return true; }
bool Get_instance_id(Inst*, int64_t index, Val* out)
{
    BV_ROOM_OR_FAIL;
    int32_t result = -4;   // noone
    if (index >= 0 && index < room->activeInstances.count) {
        CObjectInstance* inst = room->activeInstances.first;
        for (int64_t n = 0; inst != nullptr && n < index; ++n) inst = inst->next;
        if (inst != nullptr) result = inst->id;
    }
    OutReal(out, result);
    return true;
}

// ---- Background layers -------------------------------------------------------------
#define BV_LAYER_OR_FAIL                                                       \
    BV_ROOM_OR_FAIL;                                                           \
    SRoomBackground* layer = room->backgrounds[IndexRule(index, ROOM_LAYER_COUNT)]; \
    if (layer == nullptr) return false

#define BV_LAYER_FLAG(name, field)                                                                              \
    bool Get_##name(Inst*, int64_t index, Val* out) { BV_LAYER_OR_FAIL; OutReal(out, layer->field ? 1.0 : 0.0); return true; } \
    bool Set_##name(Inst*, int64_t index, const Val* v) { BV_LAYER_OR_FAIL; layer->field = InFlag(v) != 0; return true; }
#define BV_LAYER_FLOAT(name, field)                                                                             \
    bool Get_##name(Inst*, int64_t index, Val* out) { BV_LAYER_OR_FAIL; OutReal(out, layer->field); return true; } \
    bool Set_##name(Inst*, int64_t index, const Val* v) { BV_LAYER_OR_FAIL; layer->field = InFloat(v); return true; }
#define BV_LAYER_INT(name, field)                                                                               \
    bool Get_##name(Inst*, int64_t index, Val* out) { BV_LAYER_OR_FAIL; OutReal(out, layer->field); return true; } \
    bool Set_##name(Inst*, int64_t index, const Val* v) { BV_LAYER_OR_FAIL; layer->field = InRound(v); return true; }
BV_LAYER_FLAG(background_visible, visible)
BV_LAYER_FLAG(background_foreground, foreground)
BV_LAYER_FLAG(background_htiled, tileX)
BV_LAYER_FLAG(background_vtiled, tileY)
BV_LAYER_INT(background_index, index)
BV_LAYER_INT(background_blend, blend)
BV_LAYER_FLOAT(background_x, x)
BV_LAYER_FLOAT(background_y, y)
BV_LAYER_FLOAT(background_xscale, xscale)
BV_LAYER_FLOAT(background_yscale, yscale)
BV_LAYER_FLOAT(background_hspeed, hspeed)
BV_LAYER_FLOAT(background_vspeed, vspeed)
BV_LAYER_FLOAT(background_alpha, alpha)

bool Get_background_size(int64_t index, bool wantHeight, Val* out)
{
    BV_LAYER_OR_FAIL;
    int32_t w = 0;
    int32_t h = 0;
    if (!Background_GetSize(layer->index, &w, &h)) {
        w = 0;
        h = 0;
    }
    OutReal(out, wantHeight ? h : w);
    return true;
}
bool Get_background_width(Inst*, int64_t index, Val* out) { return Get_background_size(index, false, out); }
bool Get_background_height(Inst*, int64_t index, Val* out) { return Get_background_size(index, true, out); }

// ---- Views -------------------------------------------------------------------------
bool Get_view_enabled(Inst*, int64_t, Val* out) { BV_ROOM_OR_FAIL; OutReal(out, room->viewsEnabled ? 1.0 : 0.0); return true; }
bool Set_view_enabled(Inst*, int64_t, const Val* v) { BV_ROOM_OR_FAIL; room->viewsEnabled = InFlag(v) != 0; return true; }
bool Get_view_current(Inst*, int64_t, Val* out) { OutReal(out, view_current); return true; }

#define BV_VIEW_OR_FAIL                                                \
    BV_ROOM_OR_FAIL;                                                   \
    SRoomView* view = room->views[IndexRule(index, ROOM_LAYER_COUNT)]; \
    if (view == nullptr) return false
#define BV_VIEW_FLOAT(name, field)                                                                              \
    bool Get_##name(Inst*, int64_t index, Val* out) { BV_VIEW_OR_FAIL; OutReal(out, view->field); return true; } \
    bool Set_##name(Inst*, int64_t index, const Val* v) { BV_VIEW_OR_FAIL; view->field = InFloat(v); return true; }
#define BV_VIEW_INT(name, field)                                                                                \
    bool Get_##name(Inst*, int64_t index, Val* out) { BV_VIEW_OR_FAIL; OutReal(out, view->field); return true; } \
    bool Set_##name(Inst*, int64_t index, const Val* v) { BV_VIEW_OR_FAIL; view->field = InRound(v); return true; }
bool Get_view_visible(Inst*, int64_t index, Val* out) { BV_VIEW_OR_FAIL; OutReal(out, view->visible ? 1.0 : 0.0); return true; }
bool Set_view_visible(Inst*, int64_t index, const Val* v) { BV_VIEW_OR_FAIL; view->visible = InFlag(v) != 0; return true; }
BV_VIEW_FLOAT(view_xview, viewX)
BV_VIEW_FLOAT(view_yview, viewY)
BV_VIEW_FLOAT(view_wview, viewWidth)
BV_VIEW_FLOAT(view_hview, viewHeight)
BV_VIEW_FLOAT(view_angle, angle)
BV_VIEW_INT(view_xport, portX)
BV_VIEW_INT(view_yport, portY)
BV_VIEW_INT(view_wport, portWidth)
BV_VIEW_INT(view_hport, portHeight)
BV_VIEW_INT(view_hborder, hborder)
BV_VIEW_INT(view_vborder, vborder)
BV_VIEW_INT(view_hspeed, hspeed)
BV_VIEW_INT(view_vspeed, vspeed)
BV_VIEW_INT(view_object, object)
BV_VIEW_INT(view_surface_id, surfaceId)

// ---- Score, lives, health and captions -------------------------------------------------
bool Get_score(Inst*, int64_t, Val* out) { OutReal(out, score); return true; }
bool Set_score(Inst*, int64_t, const Val* v) { score = InRound(v); return true; }
bool Get_lives(Inst*, int64_t, Val* out) { OutReal(out, lives); return true; }
bool Set_lives(Inst*, int64_t, const Val* v)
{
    const int32_t old = lives;
    lives = InRound(v);
    if (old > 0 && lives <= 0) PerformEventForAll(7, 6);   // ev_other, ev_no_more_lives
    return true;
}
bool Get_health(Inst*, int64_t, Val* out) { OutReal(out, health); return true; }
bool Set_health(Inst*, int64_t, const Val* v)
{
    const double old = health;
    health = In(v);
    if (old > 0.0 && health <= 0.0) PerformEventForAll(7, 9);   // ev_other, ev_no_more_health
    return true;
}
bool Get_show_score(Inst*, int64_t, Val* out) { OutReal(out, show_score); return true; }
bool Set_show_score(Inst*, int64_t, const Val* v) { show_score = InFlag(v); ScoreShownAssigned = 1; return true; }
bool Get_show_lives(Inst*, int64_t, Val* out) { OutReal(out, show_lives); return true; }
bool Set_show_lives(Inst*, int64_t, const Val* v) { show_lives = InFlag(v); return true; }
bool Get_show_health(Inst*, int64_t, Val* out) { OutReal(out, show_health); return true; }
bool Set_show_health(Inst*, int64_t, const Val* v) { show_health = InFlag(v); return true; }
bool Get_caption_score(Inst*, int64_t, Val* out) { OutText(out, caption_score); return true; }
bool Set_caption_score(Inst*, int64_t, const Val* v) { ReplaceText(caption_score, InText(v)); return true; }
bool Get_caption_lives(Inst*, int64_t, Val* out) { OutText(out, caption_lives); return true; }
bool Set_caption_lives(Inst*, int64_t, const Val* v) { ReplaceText(caption_lives, InText(v)); return true; }
bool Get_caption_health(Inst*, int64_t, Val* out) { OutText(out, caption_health); return true; }
bool Set_caption_health(Inst*, int64_t, const Val* v) { ReplaceText(caption_health, InText(v)); return true; }
bool Get_cursor_sprite(Inst*, int64_t, Val* out) { OutReal(out, cursor_sprite); return true; }
bool Set_cursor_sprite(Inst*, int64_t, const Val* v) { cursor_sprite = InRound(v); return true; }

// ---- Input ------------------------------------------------------------------------
bool Get_mouse_x(Inst*, int64_t, Val* out) { OutReal(out, GetMouseRoomX()); return true; }
bool Get_mouse_y(Inst*, int64_t, Val* out) { OutReal(out, GetMouseRoomY()); return true; }
bool Get_mouse_button(Inst*, int64_t, Val* out) { OutReal(out, IO_GetMouseButton(0)); return true; }
bool Set_mouse_button(Inst*, int64_t, const Val* v) { IO_SetMouseButton(InRound(v), 0); return true; }
bool Get_mouse_lastbutton(Inst*, int64_t, Val* out) { OutReal(out, IO_GetLastMouseButton(0)); return true; }
bool Set_mouse_lastbutton(Inst*, int64_t, const Val* v) { IO_SetLastMouseButton(InRound(v), 0); return true; }
bool Get_keyboard_key(Inst*, int64_t, Val* out) { OutReal(out, IO_GetCurrentKey()); return true; }
bool Set_keyboard_key(Inst*, int64_t, const Val* v) { IO_SetCurrentKey(InRound(v)); return true; }
bool Get_keyboard_lastkey(Inst*, int64_t, Val* out) { OutReal(out, IO_GetLastKey()); return true; }
bool Set_keyboard_lastkey(Inst*, int64_t, const Val* v) { IO_SetLastKey(InRound(v)); return true; }
bool Get_keyboard_lastchar(Inst*, int64_t, Val* out)
{
    char text[4] = {};
    char* cursor = text;
    const uint16_t c = IO_GetLastChar();
    if (c != 0) Utf8_Encode(cursor, c);
    *cursor = 0;
    OutText(out, text);
    return true;
}
bool Set_keyboard_lastchar(Inst*, int64_t, const Val* v)
{
    const char* text = InText(v);
    if (text == nullptr) return true;
    // Only the first byte of the text is taken; the zero padding keeps a
    // decoder that expects continuation bytes inside the buffer.
    const char first[4] = {text[0], 0, 0, 0};
    IO_SetLastChar(first);
    return true;
}
bool Get_keyboard_string(Inst*, int64_t, Val* out) { OutText(out, IO_GetKeyboardString()); return true; }
bool Set_keyboard_string(Inst*, int64_t, const Val* v) { IO_SetKeyboardString(InText(v)); return true; }

// ---- Time ---------------------------------------------------------------------------
bool Get_fps(Inst*, int64_t, Val* out) { OutReal(out, fps); return true; }
bool Get_fps_real(Inst*, int64_t, Val* out) { OutReal(out, DebugOverlay_GetFrameRate()); return true; }
bool Get_current_time(Inst*, int64_t, Val* out) { OutReal(out, static_cast<double>(Timing_GetMicroseconds() / 1000)); return true; }

bool Get_calendar(int field, Val* out)
{
    std::tm tm{};
    Date_CurrentTm(&tm);   // before 1970: the fields stay 0
    const int values[7] = {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_wday, tm.tm_hour, tm.tm_min, tm.tm_sec};
    OutReal(out, values[field]);
    return true;
}
bool Get_current_year(Inst*, int64_t, Val* out) { return Get_calendar(0, out); }
bool Get_current_month(Inst*, int64_t, Val* out) { return Get_calendar(1, out); }
bool Get_current_day(Inst*, int64_t, Val* out) { return Get_calendar(2, out); }
bool Get_current_weekday(Inst*, int64_t, Val* out) { return Get_calendar(3, out); }
bool Get_current_hour(Inst*, int64_t, Val* out) { return Get_calendar(4, out); }
bool Get_current_minute(Inst*, int64_t, Val* out) { return Get_calendar(5, out); }
bool Get_current_second(Inst*, int64_t, Val* out) { return Get_calendar(6, out); }

// ---- Events, errors and information ---------------------------------------------------
bool Get_event_type(Inst*, int64_t, Val* out) { OutReal(out, g_EventType); return true; }
bool Get_event_number(Inst*, int64_t, Val* out) { OutReal(out, g_EventNumber); return true; }
bool Get_event_object(Inst*, int64_t, Val* out) { OutReal(out, g_EventObject); return true; }
bool Get_event_action(Inst*, int64_t, Val* out) { OutReal(out, 0.0); return true; }
bool Get_secure_mode(Inst*, int64_t, Val* out) { OutReal(out, 0.0); return true; }
bool Get_error_occurred(Inst*, int64_t, Val* out) { OutReal(out, error_occurred ? 1.0 : 0.0); return true; }
bool Set_error_occurred(Inst*, int64_t, const Val* v) { error_occurred = In(v) >= 0.5; return true; }
bool Get_error_last(Inst*, int64_t, Val* out) { OutText(out, error_last); return true; }
bool Set_error_last(Inst*, int64_t, const Val* v) { ReplaceText(error_last, InText(v)); return true; }
bool Get_application_surface(Inst*, int64_t, Val* out) { OutReal(out, AppSurfaceId); return true; }
bool Get_game_id(Inst*, int64_t, Val* out) { OutReal(out, game_id); return true; }
bool Get_game_guid(Inst*, int64_t, Val* out) { OutText(out, nullptr); return true; }
bool Get_game_display_name(Inst*, int64_t, Val* out) { OutText(out, g_pGameDisplayName); return true; }
bool Get_game_project_name(Inst*, int64_t, Val* out) { OutText(out, g_pGameProjectName); return true; }
bool Get_game_save_id(Inst*, int64_t, Val* out) { OutText(out, GetSaveFolderPrefix()); return true; }
bool Get_working_directory(Inst*, int64_t, Val* out) { OutText(out, g_WorkingDirectory); return true; }
bool Get_temp_directory(Inst*, int64_t, Val* out)
{
    char* folder = File_TempDirectory();
    OutText(out, folder);
    MemoryManager_Free(folder);
    return true;
}
bool Get_program_directory(Inst*, int64_t, Val* out)
{
    const char* program = GetExecutablePath();
    char* folder = program != nullptr && program[0] != 0 ? Path_GetFolder(program) : nullptr;
    if (folder != nullptr) {
        size_t n = std::strlen(folder);
        while (n > 0 && (folder[n - 1] == '/' || folder[n - 1] == '\\')) folder[--n] = 0;
    }
    OutText(out, folder);
    MemoryManager_Free(folder);
    return true;
}

void RegisterGlobal()
{
#define RW(name) Variable_Register(#name, Get_##name, Set_##name)
#define RO(name) Variable_Register(#name, Get_##name, nullptr)
    RO(argument_relative); RW(argument);
    Variable_Register("argument0", Get_argumentN<0>, Set_argumentN<0>);
    Variable_Register("argument1", Get_argumentN<1>, Set_argumentN<1>);
    Variable_Register("argument2", Get_argumentN<2>, Set_argumentN<2>);
    Variable_Register("argument3", Get_argumentN<3>, Set_argumentN<3>);
    Variable_Register("argument4", Get_argumentN<4>, Set_argumentN<4>);
    Variable_Register("argument5", Get_argumentN<5>, Set_argumentN<5>);
    Variable_Register("argument6", Get_argumentN<6>, Set_argumentN<6>);
    Variable_Register("argument7", Get_argumentN<7>, Set_argumentN<7>);
    Variable_Register("argument8", Get_argumentN<8>, Set_argumentN<8>);
    Variable_Register("argument9", Get_argumentN<9>, Set_argumentN<9>);
    Variable_Register("argument10", Get_argumentN<10>, Set_argumentN<10>);
    Variable_Register("argument11", Get_argumentN<11>, Set_argumentN<11>);
    Variable_Register("argument12", Get_argumentN<12>, Set_argumentN<12>);
    Variable_Register("argument13", Get_argumentN<13>, Set_argumentN<13>);
    Variable_Register("argument14", Get_argumentN<14>, Set_argumentN<14>);
    Variable_Register("argument15", Get_argumentN<15>, Set_argumentN<15>);
    RO(argument_count); RO(debug_mode); RO(pointer_invalid); RO(pointer_null); RO(undefined);
    RW(room); RO(room_first); RO(room_last); RW(transition_kind); RW(transition_steps);
    RW(score); RW(lives); RW(health);
    RO(game_id); RO(game_guid); RO(game_display_name); RO(game_project_name); RO(game_save_id);
    RO(working_directory); RO(temp_directory); RO(program_directory);
    RO(instance_count); RO(instance_id);
    RW(room_width); RW(room_height); RW(room_caption); RW(room_speed); RW(room_persistent);
    RW(background_color); RW(background_showcolor);
    Variable_Register("background_colour", Get_background_color, Set_background_color);
    Variable_Register("background_showcolour", Get_background_showcolor, Set_background_showcolor);
    RW(background_visible); RW(background_foreground); RW(background_index); RW(background_x); RW(background_y);
    RO(background_width); RO(background_height); RW(background_htiled); RW(background_vtiled);
    RW(background_xscale); RW(background_yscale); RW(background_hspeed); RW(background_vspeed);
    RW(background_blend); RW(background_alpha);
    RW(view_enabled); RO(view_current); RW(view_visible);
    RW(view_xview); RW(view_yview); RW(view_wview); RW(view_hview);
    RW(view_xport); RW(view_yport); RW(view_wport); RW(view_hport);
    RW(view_angle); RW(view_hborder); RW(view_vborder); RW(view_hspeed); RW(view_vspeed);
    RW(view_object); RW(view_surface_id);
    RO(mouse_x); RO(mouse_y); RW(mouse_button); RW(mouse_lastbutton);
    RW(keyboard_key); RW(keyboard_lastkey); RW(keyboard_lastchar); RW(keyboard_string);
    RW(cursor_sprite); RW(show_score); RW(show_lives); RW(show_health);
    RW(caption_score); RW(caption_lives); RW(caption_health);
    RO(fps); RO(fps_real); RO(current_time);
    RO(current_year); RO(current_month); RO(current_day); RO(current_weekday);
    RO(current_hour); RO(current_minute); RO(current_second);
    RO(event_type); RO(event_number); RO(event_object); RO(event_action);
    RO(secure_mode); RW(error_occurred); RW(error_last); RO(application_surface);
#undef RW
#undef RO
}

} // namespace builtin_var

void BuiltInVariable_Init()
{
    BuiltinVariable_Truncate(0);
    std::memset(g_BuiltinVariables, 0, sizeof g_BuiltinVariables);
    g_BuiltinVariableCount = 0;
    builtin_var::RegisterInstance();
    builtin_var::RegisterGlobal();
    RegisterPlatformVariables();
}

void BuiltIn_InitWorkingDirectory(const char* gameFilePath)
{
    if (g_WorkingDirectory != nullptr) return;
    const char* path = gameFilePath != nullptr ? gameFilePath : "";
    const char* cut = std::strrchr(path, '/');
    if (cut == nullptr) cut = std::strrchr(path, '\\');
    const size_t n = cut != nullptr ? static_cast<size_t>(cut - path) + 1 : 0;
    g_WorkingDirectory = static_cast<char*>(MEM_ALLOC(n + 1));
    std::memcpy(g_WorkingDirectory, path, n);
    g_WorkingDirectory[n] = 0;
    if (n > 0) {
        char line[74];
        std::memset(line, '#', 73);
        line[73] = 0;
        DebugConsole.Output("%s\n", line);
        DebugConsole.Output("####!!!!$$$$$$ pwd - %s\n", g_WorkingDirectory);
        DebugConsole.Output("%s\n", line);
    }
}
