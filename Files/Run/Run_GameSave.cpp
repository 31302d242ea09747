// Game save and load. The saved form is: a header of run globals, the global
// variables, every run-time room with its instances, and the virtual keys.
// Loading reads the whole saved game into staging first (header values, a
// scratch variable list, new rooms whose instances are not yet linked) and
// only when every section is whole puts it in place of the running state, so
// a damaged file never leaves a half-loaded game behind.
#include "Files/Run/Run_GameSave.h"

#include <cstdio>

#include "Files/Base/Value.h"
#include "Files/Buffer/Buffer_Main.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Runtime.h"
#include "Files/Graphics/Graphics_Main.h"
#include "Files/IO/IO_Main.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_List.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Frame.h"
#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Support/LoadSave.h"
#include "Files/Variable/Variable_Main.h"
#include "Files/Variable/VariableList.h"
#include "Files/Platform/cARRAY_CLASS.h"
#include "Platform/MemoryManager.h"

namespace {

constexpr int32_t kGameSaveFileBufferSize = 131072;

IBuffer* g_GameLoadQueued = nullptr;
int32_t g_GameLoadTempBuffer = -1;

// The header values of a saved game, read before any is applied.
struct SGameSaveHeader {
    int32_t gameId = 0;
    int32_t room = -1;
    int32_t newRoom = ROOM_NONE;
    int32_t transition = 0;
    int32_t score = 0;
    bool showScore = false;
    bool captionsSet = false;
    char* captionScore = nullptr;
    int32_t lives = 0;
    bool showLives = false;
    char* captionLives = nullptr;
    double health = 0.0;
    bool showHealth = false;
    char* captionHealth = nullptr;
    int32_t cursor = -1;
    int32_t step = 0;
    bool drawing = true;

    SGameSaveHeader() = default;
    SGameSaveHeader(const SGameSaveHeader&) = delete;
    SGameSaveHeader& operator=(const SGameSaveHeader&) = delete;
    ~SGameSaveHeader()
    {
        MemoryManager_Free(captionScore);
        MemoryManager_Free(captionLives);
        MemoryManager_Free(captionHealth);
    }
};

// The rooms of a saved game, made but not yet in place.
struct SGameSaveRooms {
    int32_t count = 0;
    CGameRoom** slots = nullptr;
    int32_t lastInstanceId = 0;
    int32_t lastTileId = 0;

    SGameSaveRooms() = default;
    SGameSaveRooms(const SGameSaveRooms&) = delete;
    SGameSaveRooms& operator=(const SGameSaveRooms&) = delete;
    ~SGameSaveRooms()
    {
        for (int32_t i = 0; i < count; ++i) {
            if (slots[i] == nullptr) continue;
            slots[i]->Clear();
            delete slots[i];
        }
        MemoryManager_Free(slots);
    }
};

// Reads a fixed-size number only when the data holds all of it.
bool GameSave_ReadNumber(IBuffer* buffer, int type, double* out)
{
    if (buffer->BytesLeft() < static_cast<size_t>(BufferType_SizeOf(type))) return false;
    *out = buffer->Read(type);
    return true;
}

bool GameSave_ReadInt(IBuffer* buffer, int32_t* out)
{
    double d = 0.0;
    if (!GameSave_ReadNumber(buffer, eBuffer_S32, &d)) return false;
    *out = Real_ToInt32(d);
    return true;
}

bool GameSave_ReadFlag(IBuffer* buffer, bool* out)
{
    int32_t v = 0;
    if (!GameSave_ReadInt(buffer, &v)) return false;
    *out = v != 0;
    return true;
}

bool GameSave_ReadText(IBuffer* buffer, char** out)
{
    if (buffer->BytesLeft() == 0) return false;
    *out = buffer->ReadString();
    return true;
}

bool GameSave_StageHeader(IBuffer* buffer, SGameSaveHeader* h)
{
    int32_t tag = 0;
    if (!GameSave_ReadInt(buffer, &tag) || tag != GAME_SAVE_TAG) return false;
    return GameSave_ReadInt(buffer, &h->gameId) && GameSave_ReadInt(buffer, &h->room) &&
           GameSave_ReadInt(buffer, &h->newRoom) && GameSave_ReadInt(buffer, &h->transition) &&
           GameSave_ReadInt(buffer, &h->score) && GameSave_ReadFlag(buffer, &h->showScore) &&
           GameSave_ReadFlag(buffer, &h->captionsSet) && GameSave_ReadText(buffer, &h->captionScore) &&
           GameSave_ReadInt(buffer, &h->lives) && GameSave_ReadFlag(buffer, &h->showLives) &&
           GameSave_ReadText(buffer, &h->captionLives) && GameSave_ReadNumber(buffer, eBuffer_F64, &h->health) &&
           GameSave_ReadFlag(buffer, &h->showHealth) && GameSave_ReadText(buffer, &h->captionHealth) &&
           GameSave_ReadInt(buffer, &h->cursor) && GameSave_ReadInt(buffer, &h->step) &&
           GameSave_ReadFlag(buffer, &h->drawing);
}

void GameSave_ApplyHeader(SGameSaveHeader* h)
{
    game_id = h->gameId;
    g_CurrentRoomIndex = h->room;
    g_NewRoom = h->newRoom;
    transition_kind = h->transition;
    score = h->score;
    show_score = h->showScore ? 1 : 0;
    ScoreShownAssigned = h->captionsSet ? 1 : 0;
    MemoryManager_Free(caption_score);
    caption_score = h->captionScore;
    h->captionScore = nullptr;
    lives = h->lives;
    show_lives = h->showLives ? 1 : 0;
    MemoryManager_Free(caption_lives);
    caption_lives = h->captionLives;
    h->captionLives = nullptr;
    health = h->health;
    show_health = h->showHealth ? 1 : 0;
    MemoryManager_Free(caption_health);
    caption_health = h->captionHealth;
    h->captionHealth = nullptr;
    cursor_sprite = h->cursor;
    g_StepCounter = h->step;
    DrawEventsEnabled = h->drawing ? 1 : 0;
}

// Passes over the globals section: a scratch list takes the variables; the
// declared flags must all be present.
bool GameSave_SkimGlobals(IBuffer* buffer)
{
    CVariableList scratch;
    scratch.Read(buffer);
    int32_t count = 0;
    if (!GameSave_ReadInt(buffer, &count) || count < 0) return false;
    if (static_cast<size_t>(count) > buffer->BytesLeft() / 4) return false;
    buffer->Seek(eBufferSeek_Relative, count * 4);
    return true;
}

// Reads the rooms section into new rooms; their instances are in no object
// list and not in the id table.
bool GameSave_StageRooms(IBuffer* buffer, int32_t runningRoom, SGameSaveRooms* rooms)
{
    int32_t count = 0;
    if (!GameSave_ReadInt(buffer, &count) || count < 0) return false;
    if (!GameSave_ReadInt(buffer, &rooms->lastInstanceId) || !GameSave_ReadInt(buffer, &rooms->lastTileId))
        return false;
    // Every slot takes at least its present flag.
    if (static_cast<size_t>(count) > buffer->BytesLeft() / 4) return false;
    rooms->slots = static_cast<CGameRoom**>(
        MEM_ALLOC_CLEAR(static_cast<size_t>(count > 0 ? count : 1) * sizeof(CGameRoom*)));
    rooms->count = count;
    for (int32_t i = 0; i < count; ++i) {
        int32_t present = 0;
        if (!GameSave_ReadInt(buffer, &present)) return false;
        if (present == 0) continue;
        rooms->slots[i] = new CGameRoom();
        if (!rooms->slots[i]->Deserialise(buffer, false)) return false;
    }
    // A saved game cannot be resumed without its running room.
    return runningRoom >= 0 && runningRoom < count && rooms->slots[runningRoom] != nullptr;
}

// Puts the staged rooms in place of the running game's rooms and instances.
void GameSave_ApplyRooms(SGameSaveRooms* rooms, int32_t runningRoom)
{
    // Changes waiting for the old instances go with them.
    ClearPendingInstanceLists();
    g_PendingActivations.count = 0;
    if (g_CurrentRoom != nullptr) {
        g_CurrentRoom->DestroyActiveInstances();
        g_CurrentRoom->DestroyInactiveInstances();
    }
    g_InstanceIdTable.Clear(INT_HASH_DELETE_INSTANCE);
    RunGlobal_SetCurrentRoom(nullptr);

    for (int32_t i = 0; i < g_RunRoomArray.count; ++i) {
        CGameRoom* old = g_RunRoomArray.items[i];
        if (old == nullptr) continue;
        old->Clear();
        delete old;
        g_RunRoomArray.items[i] = nullptr;
    }
    MemoryManager_Free(g_RunRoomArray.items);
    g_RunRoomArray.items = rooms->slots;
    g_RunRoomArray.count = rooms->count;
    rooms->slots = nullptr;
    rooms->count = 0;
    g_LastInstanceId = rooms->lastInstanceId;
    g_LastTileId = rooms->lastTileId;

    CGameRoom* room = g_RunRoomArray.items[runningRoom];
    RunGlobal_SetCurrentRoom(room);
    g_CurrentRoomIndex = runningRoom;
    Room_FitWindowToViews();

    // The running room's instances join their objects' lists and the id table.
    for (CObjectInstance* inst = room->activeInstances.first; inst != nullptr; inst = inst->next) {
        if (inst->object != nullptr && !inst->deactivated) inst->object->AddInstance(inst);
        if (inst->id >= 0 && Instance_Find(inst->id) == nullptr) g_InstanceIdTable.Insert(inst->id, inst);
    }
    for (CObjectInstance* inst = room->deactivatedInstances.first; inst != nullptr; inst = inst->next) {
        if (inst->id >= 0 && Instance_Find(inst->id) == nullptr) g_InstanceIdTable.Insert(inst->id, inst);
    }
}

} // namespace

// ---- Writing -----------------------------------------------------------------------------

void GameSave_WriteHeader(IBuffer* buffer)
{
    buffer->Write(eBuffer_S32, GAME_SAVE_TAG);
    buffer->Write(eBuffer_S32, game_id);
    buffer->Write(eBuffer_S32, g_CurrentRoomIndex);
    buffer->Write(eBuffer_S32, g_NewRoom);
    buffer->Write(eBuffer_S32, transition_kind);
    buffer->Write(eBuffer_S32, score);
    buffer->Write(eBuffer_S32, show_score != 0 ? 1 : 0);
    buffer->Write(eBuffer_S32, ScoreShownAssigned != 0 ? 1 : 0);
    buffer->WriteString(caption_score);
    buffer->Write(eBuffer_S32, lives);
    buffer->Write(eBuffer_S32, show_lives != 0 ? 1 : 0);
    buffer->WriteString(caption_lives);
    buffer->Write(eBuffer_F64, health);
    buffer->Write(eBuffer_S32, show_health != 0 ? 1 : 0);
    buffer->WriteString(caption_health);
    buffer->Write(eBuffer_S32, cursor_sprite);
    buffer->Write(eBuffer_S32, g_StepCounter);
    buffer->Write(eBuffer_S32, DrawEventsEnabled != 0 ? 1 : 0);
}

void GameSave_WriteRooms(IBuffer* buffer)
{
    buffer->Write(eBuffer_S32, g_RunRoomArray.count);
    buffer->Write(eBuffer_S32, g_LastInstanceId);
    buffer->Write(eBuffer_S32, g_LastTileId);
    for (int32_t i = 0; i < g_RunRoomArray.count; ++i) {
        const CGameRoom* room = g_RunRoomArray.items[i];
        buffer->Write(eBuffer_S32, room != nullptr ? 1 : 0);
        if (room != nullptr) room->Serialise(buffer);
    }
}

void GameSave_WriteAll(IBuffer* buffer)
{
    GameSave_WriteHeader(buffer);
    Global_WriteAll(buffer);
    GameSave_WriteRooms(buffer);
    IO_SaveVirtualKeys(buffer);
}

bool GameSave_ToBuffer(int32_t bufferIndex)
{
    IBuffer* buffer = Buffer_Get(bufferIndex);
    if (buffer == nullptr) return false;
    GameSave_WriteAll(buffer);
    return true;
}

bool GameSave_ToFile(const char* name)
{
    if (name == nullptr) return false;
    Buffer_Standard buffer(kGameSaveFileBufferSize, eBufferKind_Grow, 1);
    GameSave_WriteAll(&buffer);
    return LoadSave_WriteFile(name, buffer.Data(), buffer.Position());
}

// ---- Reading -----------------------------------------------------------------------------

bool GameSave_ReadAll(IBuffer* buffer)
{
    SGameSaveHeader header;
    if (!GameSave_StageHeader(buffer, &header)) return false;
    const int32_t globalsAt = buffer->Position();
    if (!GameSave_SkimGlobals(buffer)) return false;
    SGameSaveRooms rooms;
    if (!GameSave_StageRooms(buffer, header.room, &rooms)) return false;
    // The virtual keys change nothing unless their section is whole; after
    // them nothing can fail.
    // (Its tag and slot count must both be there: a missing count would read
    // as no slots.)
    if (buffer->BytesLeft() < 8 || !IO_LoadVirtualKeys(buffer)) return false;
    const int32_t endAt = buffer->Position();

    GameSave_ApplyHeader(&header);
    buffer->Seek(eBufferSeek_Start, globalsAt);
    Variable_LoadGlobals(buffer);
    buffer->Seek(eBufferSeek_Start, endAt);
    GameSave_ApplyRooms(&rooms, header.room);
    return true;
}

bool GameLoad_IsQueued()
{
    return g_GameLoadQueued != nullptr;
}

bool GameLoad_QueueBuffer(int32_t bufferIndex)
{
    if (g_GameLoadQueued != nullptr) {
        DebugConsole.Output("WARNING: Load game being ignored due to load game already queued\n");
        return false;
    }
    IBuffer* buffer = Buffer_Get(bufferIndex);
    if (buffer == nullptr) {
        DebugConsole.Output("WARNING: No buffer available for %d\n", bufferIndex);
        return false;
    }
    g_GameLoadQueued = buffer;
    return true;
}

bool GameLoad_QueueFile(const char* name)
{
    if (name == nullptr) {
        DebugConsole.Output("WARNING: Game load failed, null filename passed\n");
        return false;
    }
    char path[1024];
    if (!LoadSave_SavePath(path, sizeof(path), name) || !LoadSave_FileOpens(path)) {
        if (!LoadSave_BundlePath(path, sizeof(path), name) || !LoadSave_FileOpens(path))
            std::snprintf(path, sizeof(path), "%s", name);
    }
    uint32_t length = 0;
    uint8_t* bytes = LoadSave_FileOpens(path) ? LoadSave_ReadWholeFile(path, &length) : nullptr;
    if (bytes == nullptr) {
        DebugConsole.Output("WARNING: Game load failed, %s not found\n", path);
        return false;
    }
    const int32_t index = Buffer_Create(static_cast<int32_t>(length), eBufferKind_Grow, 1);
    IBuffer* buffer = Buffer_Get(index);
    if (buffer != nullptr) buffer->CopyIn(bytes, static_cast<int32_t>(length), 0, static_cast<int32_t>(length), 0);
    MemoryManager_Free(bytes);
    if (buffer == nullptr) return false;
    if (!GameLoad_QueueBuffer(index)) {
        Buffer_Delete(index);
        return false;
    }
    g_GameLoadTempBuffer = index;
    return true;
}

bool PerformPendingGameLoad()
{
    IBuffer* buffer = g_GameLoadQueued;
    if (buffer == nullptr) return false;
    g_GameLoadQueued = nullptr;
    const bool loaded = GameSave_ReadAll(buffer);
    if (!loaded) DebugConsole.Output("WARNING: Game load failed, the saved game is damaged\n");
    if (g_GameLoadTempBuffer >= 0) {
        Buffer_Delete(g_GameLoadTempBuffer);
        g_GameLoadTempBuffer = -1;
    }
    return loaded;
}
