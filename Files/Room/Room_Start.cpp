// Room start, room end, game start and game end.
#include "Files/Room/Room_Start.h"

#include <cstdlib>

#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Exec.h"
#include "Files/Code/Code_Runtime.h"
#include "Files/Debug/Debug_Main.h"
#include "Files/Extension/Extension_Main.h"
#include "Files/Graphics/Graphics_Main.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics_API/Graphics_StateCache.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/IO/IO_Main.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_List.h"
#include "Files/Option/Option_Main.h"
#include "Files/Particle/Particle_Main.h"
#include "Files/Platform/cARRAY_CLASS.h"
#include "Files/Room/Room_Class.h"
#include "Files/Room/Room_Main.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Sound/Audio_Main.h"
#include "Platform/MemoryManager.h"
#include "Win32/CommandLine.h"

SCarriedInstances g_PersistentInstances;

namespace {

constexpr int32_t kCarriedFirstCapacity = 10;
constexpr int32_t kCarriedGrowth = 5;

// ---- The carried instances ---------------------------------------------------------

// Emptied (the copies are not deleted) with room for `capacity`.
void RoomStart_ResetCarried(int32_t capacity)
{
    MemoryManager_Free(g_PersistentInstances.items);
    g_PersistentInstances.items = nullptr;
    g_PersistentInstances.count = 0;
    g_PersistentInstances.capacity = 0;
    if (capacity <= 0) return;
    g_PersistentInstances.items =
        static_cast<CObjectInstance**>(MEM_ALLOC_CLEAR(static_cast<size_t>(capacity) * sizeof(CObjectInstance*)));
    g_PersistentInstances.capacity = capacity;
}

void RoomStart_Carry(CObjectInstance* copy)
{
    SCarriedInstances& carried = g_PersistentInstances;
    if (carried.count >= carried.capacity) {
        const int32_t capacity = carried.count + kCarriedGrowth;
        carried.items = static_cast<CObjectInstance**>(MemoryManager_ReAlloc(
            carried.items, static_cast<size_t>(capacity) * sizeof(CObjectInstance*), __FILE__, __LINE__));
        carried.capacity = capacity;
    }
    carried.items[carried.count++] = copy;
}

// ---- The run-time rooms ----------------------------------------------------------------

// Grows the room array to `count` slots (new slots null).
void RoomStart_GrowSlots(int32_t count)
{
    if (count <= g_RunRoomArray.count) return;
    g_RunRoomArray.items = static_cast<CGameRoom**>(
        MemoryManager_ReAlloc(g_RunRoomArray.items, static_cast<size_t>(count) * sizeof(CGameRoom*), __FILE__, __LINE__));
    for (int32_t i = g_RunRoomArray.count; i < count; ++i) g_RunRoomArray.items[i] = nullptr;
    g_RunRoomArray.count = count;
}

// ---- Steps of a room start ------------------------------------------------------------------

// A kept room comes back: the instances it kept return to their objects'
// lists and to the id table (those that left them when the room ended).
void RoomStart_TakeUpKept(CGameRoom* room)
{
    for (CObjectInstance* inst = room->activeInstances.first; inst != nullptr; inst = inst->next) {
        if (!inst->IsActive()) continue;
        if (inst->object != nullptr) inst->object->AddInstance(inst);
        g_InstanceIdTable.Insert(inst->id, inst);
    }
}

CObjectInstance* RoomStart_FindActive(CGameRoom* room, int32_t id)
{
    for (CObjectInstance* inst = room->activeInstances.first; inst != nullptr; inst = inst->next)
        if (inst->id == id) return inst;
    return nullptr;
}

// The carried instances enter the room: an instance of the room with the
// same id takes the carried state, otherwise a new one is made for it.
void RoomStart_PlaceCarried(CGameRoom* room)
{
    for (int32_t i = 0; i < g_PersistentInstances.count; ++i) {
        CObjectInstance* carried = g_PersistentInstances.items[i];
        CObjectInstance* target = RoomStart_FindActive(room, carried->id);
        if (target != nullptr) {
            target->CopyFrom(carried, true);
            target->ResetPhysicsBody(room);
        } else {
            target = new CObjectInstance(carried->x, carried->y, carried->id, carried->object_index, false);
            target->CopyFrom(carried, true);
            target->CreatePhysicsFixture(room);
            room->activeInstances.InsertByDepth(target);
            g_InstanceIdTable.Insert(target->id, target);
        }
        target->carried = 1;
        delete carried;
    }
    RoomStart_ResetCarried(0);
}

// The placed instances, in placement order: create event, then creation
// code. A carried instance was created in an earlier room.
void RoomStart_CreatePlaced(CGameRoom* room)
{
    for (int32_t i = 0; i < room->createdIdCount; ++i) {
        CObjectInstance* inst = Instance_Find(room->createdIds[i]);
        if (inst == nullptr) continue;
        if (inst->carried != 0) {
            inst->carried = 0;
            continue;
        }
        if (inst->marked != 0) continue;
        PerformEventForObject(inst, inst, inst->object_index, EVENT_CREATE, 0);
        if (inst->creationCode != nullptr) {
            ScriptValue result;
            ScriptValue_SetReal(&result, 0.0);
            Code_ExecuteAndReport(inst, inst, inst->creationCode, &result);
            ScriptValue_Free(&result);
        }
        inst->created = 1;
    }
    MemoryManager_Free(room->createdIds);
    room->createdIds = nullptr;
    room->createdIdCount = 0;
}

// The room's creation code, run for a temporary instance (id 0, object 0)
// that belongs to no list.
void RoomStart_RunCreationCode(CGameRoom* room)
{
    auto* self = new CObjectInstance(0.0f, 0.0f, 0, 0, false);
    ScriptValue result;
    ScriptValue_SetReal(&result, 0.0);
    Code_ExecuteAndReport(self, self, room->creationCode, &result);
    ScriptValue_Free(&result);
    delete self;
}

} // namespace

// ---- The run-time rooms ------------------------------------------------------------------------

// Deletes every run-time room and empties the array.
void RoomStart_FreeSlots()
{
    for (int32_t i = 0; i < g_RunRoomArray.count; ++i) {
        CGameRoom* room = g_RunRoomArray.items[i];
        if (room == nullptr) continue;
        if (room == g_CurrentRoom) RunGlobal_SetCurrentRoom(nullptr);
        room->Clear();
        delete room;
        g_RunRoomArray.items[i] = nullptr;
    }
    g_RunRoomArray.Clear();
}

int32_t RoomStart_SlotCount()
{
    return g_RunRoomArray.count;
}

CGameRoom* RoomStart_Slot(int32_t index)
{
    return index >= 0 && index < g_RunRoomArray.count ? g_RunRoomArray.items[index] : nullptr;
}

// ---- Room end ----------------------------------------------------------------------------------

void EndRoom(bool gameEnd)
{
    CGameRoom* room = g_CurrentRoom;
    if (room == nullptr) return;
    room->RemoveMarkedInstances();

    // The room end (and game end) events run even while a change is pending.
    const int32_t savedNewRoom = g_NewRoom;
    g_NewRoom = ROOM_NONE;
    PerformEventForAll(EVENT_OTHER, EVENT_OTHER_ROOM_END);
    room->RemoveMarkedInstances();
    if (gameEnd) {
        PerformEventForAll(EVENT_OTHER, EVENT_OTHER_GAME_END);
        room->RemoveMarkedInstances();
    }
    g_NewRoom = savedNewRoom;

    IO_DeleteAllVirtualKeys();

    // Persistent instances travel as copies; the room's own ones go without
    // their destroy events.
    RoomStart_ResetCarried(kCarriedFirstCapacity);
    for (CObjectInstance* inst = room->activeInstances.first; inst != nullptr; inst = inst->next) {
        if (!inst->IsActive() || inst->persistent == 0) continue;
        auto* copy = new CObjectInstance(inst->x, inst->y, inst->id, inst->object_index, false);
        copy->CopyFrom(inst, false);
        RoomStart_Carry(copy);
        inst->marked = 1;
    }
    room->RemoveMarkedInstances();

    if (room->persistent) {
        // Kept with its instances, which leave their objects' lists and the
        // id table until the room is taken up again.
        for (CObjectInstance* inst = room->activeInstances.first; inst != nullptr; inst = inst->next) {
            if (!inst->IsActive() || inst->persistent != 0) continue;
            if (inst->object != nullptr) inst->object->RemoveInstance(inst);
            g_InstanceIdTable.Remove(inst->id);
        }
    } else {
        for (int32_t i = 0; i < g_RunRoomArray.count; ++i)
            if (g_RunRoomArray.items[i] == room) g_RunRoomArray.items[i] = nullptr;
        room->Clear();
        delete room;
    }
    // No room runs until the next one starts, so nothing reaches a freed room.
    RunGlobal_SetCurrentRoom(nullptr);
    g_PendingActivations.count = 0;
}

// ---- Room start -------------------------------------------------------------------------------

void StartRoom(int32_t index, bool gameStart)
{
    g_NewRoom = ROOM_NONE;
    if (gameStart) IO_Clear();
    Effect_ClearAll();

    if (index < 0) index = 0;
    RoomStart_GrowSlots(index + 1);
    g_CurrentRoomIndex = index;
    CGameRoom* room = g_RunRoomArray.items[index];
    const bool kept = room != nullptr;
    if (kept) {
        RoomStart_TakeUpKept(room);
    } else {
        room = new CGameRoom();
        g_RunRoomArray.items[index] = room;
        room->Assign(Room_ByIndex(index), true);
    }
    RunGlobal_SetCurrentRoom(room);

    Room_FitWindowToViews();
    RoomStart_PlaceCarried(room);
    if (!kept) RoomStart_CreatePlaced(room);
    room->RemoveMarkedInstances();

    if (gameStart) {
        PerformEventForAll(EVENT_OTHER, EVENT_OTHER_GAME_START);
        room->RemoveMarkedInstances();
    }
    if (!kept && room->creationCode != nullptr) {
        RoomStart_RunCreationCode(room);
        if (g_Headless) std::exit(0);
    }
    PerformEventForAll(EVENT_OTHER, EVENT_OTHER_ROOM_START);
    room->RemoveMarkedInstances();
}

void GotoRoom(int32_t index)
{
    EndRoom(false);
    StartRoom(index, false);
}

// ---- Game start and end --------------------------------------------------------------------------

void StartGame()
{
    DebugConsole.Output("StartGame()\n");
    Object_RebuildEventLists();
    score = 0;
    lives = -1;
    cursor_sprite = -1;
    g_StepCounter = 0;
    transition_kind = 0;
    if (!Extension_RunInitFunctions()) return;
    Window_SetCursor(g_ShowCursor ? 0 : -1);
    Graphics_SetTextureFiltering(g_TextureInterpolation);

    RoomStart_FreeSlots();
    RoomStart_GrowSlots(Room_Count());
    FreePersistentInstances();

    // While the game waits for a debugger, the debugger enters the first room.
    if (!g_DebugStartupWait) {
        g_NewRoom = Room_FirstInOrder();
        StartRoom(g_NewRoom, true);
        // A room asked for during the start is entered at once; the end or a
        // restart of the game asked for then waits for the end of the first
        // frame like any other.
        if (g_NewRoom >= 0) {
            EndRoom(false);
            StartRoom(g_NewRoom, false);
        }
    }
    DebugConsole.Output("StartGame() - DONE\n");
    MemoryManager_DumpTotal();
}

void EndGame()
{
    EndRoom(true);
    RoomStart_FreeSlots();
    if (!Extension_RunFinalFunctions()) return;
    Window_SetCursor(0);
    Audio_StopAllVoices(true);
    Text_ResetDrawState();
    g_StateCache.Reset();
    VertexFormat_Reset();
}

void FreePersistentInstances()
{
    for (int32_t i = 0; i < g_PersistentInstances.count; ++i) delete g_PersistentInstances.items[i];
    RoomStart_ResetCarried(0);
}
