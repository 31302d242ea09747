// SEAM: room start and end, game start and game end (instances, events and
// main loop) are not built yet; the room start module replaces this file.
// Until then a room runs as its stand-in record (Room_Seam.cpp): starting a
// room makes its record the running room and ending one forgets it and
// destroys the instances of the instance stand-in. No event is performed
// (there are no event passes yet). What the start sequence depends on is kept:
// the game start resets the game state and goes to the first room of the room
// order (and at once to a room asked for during that start), and a room whose
// creation code is a code entry runs it for a temporary instance; with
// "-headless" the process then ends with exit code 0.
#include "Files/Room/Room_Start.h"

#include <cstdlib>

#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Exec.h"
#include "Files/Code/Code_Main.h"
#include "Files/Debug/Debug_Main.h"
#include "Files/IO/IO_Main.h"
#include "Files/Object/Object_List.h"
#include "Files/Room/Room_Class.h"
#include "Files/Room/Room_Main.h"
#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Runner/Runner_SeamLog.h"
#include "Files/Variable/VariableList.h"
#include "Platform/MemoryManager.h"

namespace {

// The creation code is a code entry when the game's code comes from a "CODE"
// chunk or the compiled code table; text creation code is left to the rooms
// module.
bool RoomStartSeam_HasEntryCode(const CGameRoom* room)
{
    const bool entries = g_CodePresent || (g_pCompiledGameInfo != nullptr && g_pCompiledGameInfo->codeCount > 0);
    return entries && room->creationCode >= 0;
}

void RoomStartSeam_RunCreationCode(const CGameRoom* room)
{
    const int32_t tableIndex = Code_AddForIndex(room->creationCode, false);
    CCode* code = Code_GetByIndex(tableIndex);
    // The temporary instance: id 0, object 0, in no list.
    auto* self = new CObjectInstance;
    if (g_InstanceSlotCount > 0)
        self->slots = static_cast<ScriptValue*>(
            MEM_ALLOC_CLEAR(static_cast<size_t>(g_InstanceSlotCount) * sizeof(ScriptValue)));
    else
        self->variables = new CVariableList;
    ScriptValue result;
    ScriptValue_SetReal(&result, 0.0);
    Code_ExecuteAndReport(self, self, code, &result);
    ScriptValue_Free(&result);
    delete self;
}

} // namespace

void StartRoom(int32_t index, bool gameStart)
{
    SeamLog_Record("StartRoom");
    g_NewRoom = ROOM_NONE;
    if (gameStart) IO_Clear();
    CGameRoom* room = Room_ByIndex(index);
    RunGlobal_SetCurrentRoom(room);
    if (room == nullptr || !RoomStartSeam_HasEntryCode(room)) return;
    RoomStartSeam_RunCreationCode(room);
    if (g_Headless) std::exit(0);
}

void EndRoom(bool /*gameEnd*/)
{
    SeamLog_Record("EndRoom");
    if (g_CurrentRoom == nullptr) return;
    Instance_DestroyAllSimple();
    RunGlobal_SetCurrentRoom(nullptr);
}

void GotoRoom(int32_t index)
{
    EndRoom(false);
    StartRoom(index, false);
}

void StartGame()
{
    SeamLog_Record("StartGame");
    DebugConsole.Output("StartGame()\n");
    Object_RebuildEventLists();
    score = 0;
    lives = -1;
    cursor_sprite = -1;
    g_StepCounter = 0;
    transition_kind = 0;
    // While the game waits for a debugger, the debugger enters the first room.
    if (!g_DebugStartupWait) {
        g_NewRoom = Room_FirstInOrder();
        StartRoom(g_NewRoom, true);
        if (g_NewRoom != ROOM_NONE) {
            EndRoom(false);
            StartRoom(g_NewRoom, false);
        }
    }
    DebugConsole.Output("StartGame() - DONE\n");
    MemoryManager_DumpTotal();
}

void EndGame()
{
    SeamLog_Record("EndGame");
    EndRoom(true);
}

void FreePersistentInstances()
{
    SeamLog_Record("FreePersistentInstances");
}
