// SEAM: rooms are not built yet; the room resources, room list and room
// order of the resource subsystem replace this file. Until then the reader
// and the prepare step are only recorded, and the room order is kept so that
// the reading of the general information can be checked.
#include "Files/Room/Room_Main.h"

#include "Files/Runner/Runner_Form.h"
#include "Files/Runner/Runner_SeamLog.h"
#include "Platform/MemoryManager.h"

namespace {
int32_t* g_RoomSeamOrder = nullptr;
int32_t g_RoomSeamOrderCount = 0;
} // namespace

bool Room_ReadChunk(const uint8_t* chunk, uint32_t size, uint8_t* /*block*/)
{
    SeamLog_Record("Room_ReadChunk", chunk, size);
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

int32_t RoomSeam_OrderCount()
{
    return g_RoomSeamOrderCount;
}

int32_t RoomSeam_OrderEntry(int32_t i)
{
    return i >= 0 && i < g_RoomSeamOrderCount ? g_RoomSeamOrder[i] : -1;
}
