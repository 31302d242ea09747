// Room-change requests and the room and game built-ins: room_goto and its
// relatives, room_previous / room_next, game_end / game_restart, game save
// and load, the two transition stubs, and sleep.
#include "Files/Run/Run_RoomCommand.h"

#include <cmath>
#include <cstdio>

#include "Files/Base/Timing.h"
#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Room/Room_Main.h"
#include "Files/Run/Run_GameSave.h"
#include "Files/Run/Run_Global.h"

namespace {

void RoomCommand_Fatal(const char* message)
{
    CodeError_ReportRuntime(message, true);
    g_NewRoom = ROOM_END_AFTER_ERROR;
}

int32_t RoomCommand_RoundArg(const ScriptValue* args, int n)
{
    return Real_RoundToInt32(Arg_GetReal(args, n));
}

void RoomCommand_SetReal(ScriptValue* result, double value)
{
    if (result != nullptr) ScriptValue_SetReal(result, value);
}

} // namespace

void Command_GotoRoom(int32_t room)
{
    g_NewRoom = room;
    transition_kind = 0;
    if (!Room_IsValid(room)) {
        char message[64];
        std::snprintf(message, sizeof(message), "Unexisting room number: %d", room);
        RoomCommand_Fatal(message);
    }
}

void Command_RestartRoom()
{
    Command_GotoRoom(g_CurrentRoomIndex);
}

void Command_GotoPreviousRoom()
{
    if (g_CurrentRoomIndex == Room_FirstInOrder()) {
        RoomCommand_Fatal("Moving to previous room before the first room.");
        return;
    }
    Command_GotoRoom(Room_PreviousInOrder(g_CurrentRoomIndex));
}

void Command_GotoNextRoom()
{
    if (g_CurrentRoomIndex == Room_LastInOrder()) {
        RoomCommand_Fatal("Moving to next room after the last room.");
        return;
    }
    Command_GotoRoom(Room_NextInOrder(g_CurrentRoomIndex));
}

namespace RoomGameBuiltin {

void room_goto(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 1) return;
    Command_GotoRoom(RoomCommand_RoundArg(args, 0));
}

void room_goto_previous(ScriptValue*, CObjectInstance*, CObjectInstance*, int, ScriptValue*)
{
    Command_GotoPreviousRoom();
}

void room_goto_next(ScriptValue*, CObjectInstance*, CObjectInstance*, int, ScriptValue*)
{
    Command_GotoNextRoom();
}

void room_previous(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    const int32_t room = argc >= 1 ? RoomCommand_RoundArg(args, 0) : -1;
    const bool has = Room_IsValid(room) && room != Room_FirstInOrder();
    RoomCommand_SetReal(result, has ? Room_PreviousInOrder(room) : -1);
}

void room_next(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    const int32_t room = argc >= 1 ? RoomCommand_RoundArg(args, 0) : -1;
    const bool has = Room_IsValid(room) && room != Room_LastInOrder();
    RoomCommand_SetReal(result, has ? Room_NextInOrder(room) : -1);
}

void room_restart(ScriptValue*, CObjectInstance*, CObjectInstance*, int, ScriptValue*)
{
    Command_RestartRoom();
}

void game_end(ScriptValue*, CObjectInstance*, CObjectInstance*, int, ScriptValue*)
{
    g_NewRoom = ROOM_END_GAME;
}

void game_restart(ScriptValue*, CObjectInstance*, CObjectInstance*, int, ScriptValue*)
{
    g_NewRoom = ROOM_RESTART_GAME;
}

void game_load(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    RoomCommand_SetReal(result, -1.0);
    if (argc != 1 || !args[0].IsString()) return;
    GameLoad_QueueFile(args[0].str != nullptr ? args[0].str : "");
}

void game_save(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    RoomCommand_SetReal(result, -1.0);
    if (argc != 1 || !args[0].IsString()) return;
    GameSave_ToFile(args[0].str != nullptr ? args[0].str : "");
}

void game_save_buffer(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    RoomCommand_SetReal(result, -1.0);
    if (argc != 1 || !args[0].IsReal()) return;
    GameSave_ToBuffer(RoomCommand_RoundArg(args, 0));
}

void game_load_buffer(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    RoomCommand_SetReal(result, -1.0);
    if (argc != 1 || !args[0].IsReal()) return;
    GameLoad_QueueBuffer(RoomCommand_RoundArg(args, 0));
}

void transition_define(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue*)
{
    RoomCommand_SetReal(result, -1.0);
}

void transition_exists(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue*)
{
    RoomCommand_SetReal(result, -1.0);
}

void sleep(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    if (argc < 1) return;
    const double micro = std::nearbyint(Arg_GetReal(args, 0) * 1000.0);
    Timing_SleepMicroseconds(Real_ToInt64(micro));
}

} // namespace RoomGameBuiltin

void RegisterRoomGameFunctions()
{
    using namespace RoomGameBuiltin;
    Function_Add("room_goto", room_goto, 1);
    Function_Add("room_goto_previous", room_goto_previous, 0);
    Function_Add("room_goto_next", room_goto_next, 0);
    Function_Add("room_previous", room_previous, 1);
    Function_Add("room_next", room_next, 1);
    Function_Add("room_restart", room_restart, 0);
    Function_Add("game_end", game_end, 0);
    Function_Add("game_restart", game_restart, 0);
    Function_Add("game_load", game_load, 1);
    Function_Add("game_save", game_save, 1);
    Function_Add("game_save_buffer", game_save_buffer, 1);
    Function_Add("game_load_buffer", game_load_buffer, 1);
    Function_Add("transition_define", transition_define, 2);
    Function_Add("transition_exists", transition_exists, 1);
    Function_Add("sleep", sleep, 1);
}
