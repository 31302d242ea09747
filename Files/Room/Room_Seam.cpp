// SEAM: rooms are not built yet; the room resources, room list and room
// order of the resource subsystem replace this file (and Room_Class.h,
// RoomClass_Seam.cpp). Until then the reader and the prepare step are
// recorded, and the reader keeps a stand-in room for each record with the
// fields the frame loop and the stand-in room start read (name, size, speed,
// persistence, creation code entry, flags, physics switch), so that a game
// runs at its rooms' speeds. Records it cannot read are left out without a
// report (the rooms module reports damage). The room order is kept as given.
#include "Files/Room/Room_Main.h"

#include "Files/Base/Value.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Global.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Runner/Runner_SeamLog.h"
#include "Platform/MemoryManager.h"

namespace {
int32_t* g_RoomSeamOrder = nullptr;
int32_t g_RoomSeamOrderCount = 0;
CGameRoom** g_RoomSeamRooms = nullptr;
int32_t g_RoomSeamRoomCount = 0;

void RoomSeam_FreeRooms()
{
    for (int32_t i = 0; i < g_RoomSeamRoomCount; ++i) {
        if (g_RoomSeamRooms[i] == g_CurrentRoom) RunGlobal_SetCurrentRoom(nullptr);
        delete g_RoomSeamRooms[i];
    }
    MemoryManager_Free(g_RoomSeamRooms);
    g_RoomSeamRooms = nullptr;
    g_RoomSeamRoomCount = 0;
}

// The text at a string offset when it lies wholly inside the data, else
// null. The stand-in reports nothing: damage in room records is for the
// rooms module to report.
const char* RoomSeam_String(uint32_t offset)
{
    uint32_t length = 0;
    if (offset < 4 || !GameData_ReadU32(offset - 4, &length) || !GameData_Range(offset, length) ||
        !GameData_Range(offset + length, 1) || GameData_Block()[offset + length] != '\0')
        return nullptr;
    return reinterpret_cast<const char*>(GameData_Block() + offset);
}

// One record (88 bytes; the physics switch from bytecode version 6 on), or
// null when it does not lie inside the data.
CGameRoom* RoomSeam_ReadRecord(uint32_t at)
{
    uint32_t words[10];
    for (uint32_t k = 0; k < 10; ++k)
        if (!GameData_ReadU32(at + 4 * k, &words[k])) return nullptr;
    const char* name = RoomSeam_String(words[0]);
    auto* room = new CGameRoom();
    room->name = String_Duplicate(name != nullptr ? name : "");
    room->width = static_cast<int32_t>(words[2]);
    room->height = static_cast<int32_t>(words[3]);
    room->speed = static_cast<int32_t>(words[4]);
    room->persistent = words[5] != 0;
    room->creationCode = static_cast<int32_t>(words[8]);
    room->flags = words[9];
    uint32_t physics = 0;
    if (g_BytecodeVersion >= 6 && GameData_ReadU32(at + 56, &physics)) room->physics = physics != 0;
    return room;
}
} // namespace

CGameRoom::~CGameRoom()
{
    MemoryManager_Free(name);
}

bool Room_ReadChunk(const uint8_t* chunk, uint32_t size, uint8_t* /*block*/)
{
    SeamLog_Record("Room_ReadChunk", chunk, size);
    RoomSeam_FreeRooms();
    if (size < 4) return true;
    const uint32_t count = GameData_U32(chunk);
    if (count > (size - 4) / 4) return true;
    g_RoomSeamRooms = count > 0 ? static_cast<CGameRoom**>(MEM_ALLOC_CLEAR(count * sizeof(CGameRoom*))) : nullptr;
    g_RoomSeamRoomCount = static_cast<int32_t>(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t at = GameData_ResourceOffset(chunk, i);
        if (at != 0) g_RoomSeamRooms[i] = RoomSeam_ReadRecord(at);
    }
    return true;
}

void Room_ReadOrder(const uint8_t* list, int32_t count)
{
    SeamLog_Record("Room_ReadOrder", list, count > 0 ? static_cast<uint32_t>(count) * 4u : 0u);
    MemoryManager_Free(g_RoomSeamOrder);
    g_RoomSeamOrder = nullptr;
    g_RoomSeamOrderCount = count > 0 ? count : 0;
    if (g_RoomSeamOrderCount == 0) return;
    g_RoomSeamOrder = static_cast<int32_t*>(MEM_ALLOC(static_cast<size_t>(g_RoomSeamOrderCount) * sizeof(int32_t)));
    for (int32_t i = 0; i < g_RoomSeamOrderCount; ++i)
        g_RoomSeamOrder[i] = static_cast<int32_t>(GameData_U32(list + 4 * i));
}

bool Room_Prepare()
{
    SeamLog_Record("Room_Prepare");
    return true;
}

CGameRoom* Room_ByIndex(int32_t index)
{
    return index >= 0 && index < g_RoomSeamRoomCount ? g_RoomSeamRooms[index] : nullptr;
}

int32_t Room_Count()
{
    return g_RoomSeamRoomCount;
}

int32_t Room_FirstInOrder()
{
    return g_RoomSeamOrderCount > 0 ? g_RoomSeamOrder[0] : -1;
}

void Room_FreeAll()
{
    SeamLog_Record("Room_FreeAll");
    RunGlobal_SetCurrentRoom(nullptr);
    RoomSeam_FreeRooms();
    MemoryManager_Free(g_RoomSeamOrder);
    g_RoomSeamOrder = nullptr;
    g_RoomSeamOrderCount = 0;
}

int32_t RoomSeam_OrderCount()
{
    return g_RoomSeamOrderCount;
}

int32_t RoomSeam_OrderEntry(int32_t i)
{
    return i >= 0 && i < g_RoomSeamOrderCount ? g_RoomSeamOrder[i] : -1;
}
