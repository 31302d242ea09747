// The room table and room order (kept in the run globals' room tables), the
// names of the rooms, the "ROOM" chunk, the prepare step of room code, rooms
// made at run time, and what the frame drawing asks of the running room.
#include "Files/Room/Room_Main.h"

#include <cstdio>
#include <cstring>

#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Code/Code_Main.h"
#include "Files/Graphics/Graphics_Services.h"
#include "Files/Platform/cARRAY_CLASS.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Global.h"
#include "Files/Runner/Runner_Form.h"
#include "Platform/MemoryManager.h"

namespace {

// The names of the rooms, parallel to g_RunRoomList (runtime copies).
char** g_RoomNames = nullptr;
// Rooms whose slot room_assign gave to another room. They are kept until
// shut-down, as running rooms may still share their creation code.
cARRAY_PLAIN<CGameRoom*> g_RoomRetired;

void RoomMain_DeleteRooms()
{
    for (int32_t i = 0; i < g_RunRoomList.count; ++i) {
        if (g_RunRoomList.items[i] == g_CurrentRoom) RunGlobal_SetCurrentRoom(nullptr);
        delete g_RunRoomList.items[i];
        if (g_RoomNames != nullptr) MemoryManager_Free(g_RoomNames[i]);
    }
    g_RunRoomList.Clear();
    MemoryManager_Free(g_RoomNames);
    g_RoomNames = nullptr;
    for (int32_t i = 0; i < g_RoomRetired.count; ++i) delete g_RoomRetired.items[i];
    g_RoomRetired.Clear();
}

// Both arrays get `count` slots; new slots are empty.
void RoomMain_Resize(int32_t count)
{
    const int32_t old = g_RunRoomList.count;
    const size_t n = static_cast<size_t>(count);
    g_RunRoomList.items = static_cast<CGameRoom**>(MEM_REALLOC(g_RunRoomList.items, n * sizeof(CGameRoom*)));
    g_RoomNames = static_cast<char**>(MEM_REALLOC(g_RoomNames, n * sizeof(char*)));
    for (int32_t i = old; i < count; ++i) {
        g_RunRoomList.items[i] = nullptr;
        g_RoomNames[i] = nullptr;
    }
    g_RunRoomList.count = count;
}

// A new slot at the end for the room, named "__newroom<index>"; the index.
int32_t RoomMain_Append(CGameRoom* room)
{
    const int32_t index = g_RunRoomList.count;
    RoomMain_Resize(index + 1);
    char text[32];
    std::snprintf(text, sizeof text, "__newroom%d", index);
    g_RoomNames[index] = String_Duplicate(text);
    room->SetName(text);
    g_RunRoomList.items[index] = room;
    return index;
}

void RoomMain_ShowCompileError()
{
    // The compile error is cut at 1,024 bytes.
    char text[sizeof "COMPILATION ERROR in room script\n" + 1024];
    std::snprintf(text, sizeof text, "COMPILATION ERROR in room script\n%.1024s",
                  LastCompileError != nullptr ? LastCompileError : "");
    CodeError_Show(text, false);
}

bool RoomMain_CodeHasText(const CCode* code)
{
    return code != nullptr && code->compiled == 0 && code->GetText() != nullptr && code->GetText()[0] != '\0';
}

} // namespace

// ---- Loading --------------------------------------------------------------------------------

bool Room_ReadChunk(const uint8_t* chunk, uint32_t size, uint8_t* block)
{
    uint32_t count = 0;
    if (!GameData_ResourceList(chunk, size, &count)) return false;
    RoomMain_DeleteRooms();
    if (count == 0) return true;
    RoomMain_Resize(static_cast<int32_t>(count));
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t offset = GameData_ResourceOffset(chunk, i);
        if (offset == 0) continue;
        auto* room = new CGameRoom();
        g_RunRoomList.items[i] = room;
        if (!room->LoadFromChunk(offset, block)) return false;
        g_RoomNames[i] = String_Duplicate(room->name);
    }
    return true;
}

void Room_ReadOrder(const uint8_t* list, int32_t count)
{
    g_RunRoomOrder.Clear();
    if (count <= 0) return;
    g_RunRoomOrder.items = static_cast<int32_t*>(MEM_ALLOC(static_cast<size_t>(count) * sizeof(int32_t)));
    g_RunRoomOrder.count = count;
    for (int32_t i = 0; i < count; ++i) g_RunRoomOrder.items[i] = static_cast<int32_t>(GameData_U32(list + 4 * i));
}

bool Room_Prepare()
{
    if (g_CodePresent || g_CompiledAhead) return true;
    bool result = true;
    char unitName[256];
    for (int32_t i = 0; i < g_RunRoomList.count; ++i) {
        CGameRoom* room = g_RunRoomList.items[i];
        if (room == nullptr) continue;
        const char* roomName = room->name != nullptr ? room->name : "";
        if (RoomMain_CodeHasText(room->creationCode)) {
            std::snprintf(unitName, sizeof unitName, "Room.%s", roomName);
            if (!room->creationCode->Compile(unitName)) {
                RoomMain_ShowCompileError();
                return false;
            }
        }
        for (int32_t n = 0; n < room->InstanceDefinitionCount(); ++n) {
            CCode* code = Code_GetByIndex(room->InstanceDefinition(n).code);
            if (!RoomMain_CodeHasText(code)) continue;
            std::snprintf(unitName, sizeof unitName, "Instance.%s.%d", roomName, n);
            if (!code->Compile(unitName)) {
                // The room's other instances are skipped; the next room goes on.
                RoomMain_ShowCompileError();
                result = false;
                break;
            }
        }
    }
    return result;
}

void Room_FreeAll()
{
    RunGlobal_SetCurrentRoom(nullptr);
    RoomMain_DeleteRooms();
    g_RunRoomOrder.Clear();
}

// ---- The room table --------------------------------------------------------------------------

int32_t Room_Count()
{
    return g_RunRoomList.count;
}

bool Room_IsValid(int32_t index)
{
    return Room_ByIndex(index) != nullptr;
}

CGameRoom* Room_ByIndex(int32_t index)
{
    return index >= 0 && index < g_RunRoomList.count ? g_RunRoomList.items[index] : nullptr;
}

const char* Room_NameOf(int32_t index)
{
    if (Room_ByIndex(index) == nullptr || g_RoomNames[index] == nullptr) return "<undefined>";
    return g_RoomNames[index];
}

int32_t Room_IndexOfName(const char* name)
{
    if (name == nullptr) return -1;
    for (int32_t i = 0; i < g_RunRoomList.count; ++i) {
        if (g_RunRoomList.items[i] != nullptr && g_RoomNames[i] != nullptr && std::strcmp(g_RoomNames[i], name) == 0)
            return i;
    }
    return -1;
}

// ---- The room order ----------------------------------------------------------------------------

int32_t Room_FirstInOrder()
{
    return g_RunRoomOrder.count > 0 ? g_RunRoomOrder.items[0] : -1;
}

int32_t Room_LastInOrder()
{
    return g_RunRoomOrder.count > 0 ? g_RunRoomOrder.items[g_RunRoomOrder.count - 1] : -1;
}

int32_t Room_PreviousInOrder(int32_t room)
{
    const int32_t count = g_RunRoomOrder.count;
    if (count < 2) return -1;
    int32_t i = 1;
    while (i < count - 1 && g_RunRoomOrder.items[i] != room) ++i;
    return g_RunRoomOrder.items[i - 1];
}

int32_t Room_NextInOrder(int32_t room)
{
    const int32_t count = g_RunRoomOrder.count;
    if (count < 2) return -1;
    int32_t i = count - 2;
    while (i > 0 && g_RunRoomOrder.items[i] != room) --i;
    return g_RunRoomOrder.items[i + 1];
}

// ---- Rooms made at run time ------------------------------------------------------------------

int32_t Room_Add()
{
    auto* room = new CGameRoom();
    room->CreateOwnDefinition();
    return RoomMain_Append(room);
}

int32_t Room_Duplicate(int32_t index)
{
    const CGameRoom* source = Room_ByIndex(index);
    if (source == nullptr) return -1;
    auto* room = new CGameRoom();
    room->ownsDefinition = true;
    room->Assign(source, false);
    return RoomMain_Append(room);
}

bool Room_AssignByIndex(int32_t destination, int32_t source)
{
    CGameRoom* old = Room_ByIndex(destination);
    const CGameRoom* from = Room_ByIndex(source);
    if (old == nullptr || from == nullptr) return false;
    auto* room = new CGameRoom();
    room->Assign(from, true);
    room->SetName(old->name);
    g_RunRoomList.items[destination] = room;
    // The replaced room's instances go with it; the room itself is kept
    // until shut-down.
    old->DestroyActiveInstances();
    old->DestroyInactiveInstances();
    const int32_t n = g_RoomRetired.count + 1;
    g_RoomRetired.items =
        static_cast<CGameRoom**>(MEM_REALLOC(g_RoomRetired.items, static_cast<size_t>(n) * sizeof(CGameRoom*)));
    g_RoomRetired.items[n - 1] = old;
    g_RoomRetired.count = n;
    return true;
}

// ---- The running room for the frame drawing --------------------------------------------------

bool Room_GetFrameInfo(SFrameRoomInfo* info)
{
    const CGameRoom* room = g_CurrentRoom;
    if (room == nullptr) return false;
    info->width = room->width;
    info->height = room->height;
    info->flags = (room->viewsEnabled ? ROOM_FLAG_VIEWS : 0u) | (room->clearViewBackground ? ROOM_FLAG_CLEAR_WINDOW : 0u) |
                  (room->clearDisplayBuffer ? 0u : ROOM_FLAG_NO_BUFFER_CLEAR);
    return true;
}

bool Room_GetView(int index, SFrameViewInfo* view)
{
    const CGameRoom* room = g_CurrentRoom;
    if (room == nullptr || index < 0 || index >= ROOM_LAYER_COUNT || room->views[index] == nullptr) return false;
    const SRoomView& v = *room->views[index];
    *view = SFrameViewInfo{v.visible,  v.viewX,     v.viewY,      v.viewWidth, v.viewHeight, v.portX,
                           v.portY,    v.portWidth, v.portHeight, v.angle,     v.surfaceId};
    return true;
}

void Room_SortTilesByDepth()
{
    if (g_CurrentRoom != nullptr) g_CurrentRoom->SortTilesByDepth();
}
