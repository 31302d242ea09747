// Legacy sound resources and the legacy sound list.
#include "Files/Sound/CSound.h"

#include <cstring>

#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/IO/IO_Path.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Sound/Sound_Hardware.h"
#include "Files/Sound/Sound_Main.h"
#include "Files/Support/Support_Stream.h"
#include "Platform/MemoryManager.h"

cARRAY_CLASS<CSound> g_LegacySounds;
cARRAY_MEMORY<char> g_LegacySoundNames;
int32_t g_LegacySoundCount = 0;

namespace {

void CSound_SetText(char** slot, const char* text)
{
    MemoryManager_Free(*slot);
    *slot = String_Duplicate(text);
}

void CSound_SetListLength(int32_t n)
{
    g_LegacySounds.SetLength(n);
    g_LegacySoundNames.SetLength(n);
    g_LegacySoundCount = n;
}

} // namespace

// ---- CSound -----------------------------------------------------------------------------------------------

CSound::CSound()
{
    handle = -1;
    Destroy();
}

CSound::~CSound()
{
    Destroy();
}

void CSound::Destroy()
{
    kind = -1;
    MemoryManager_Free(extension);
    extension = nullptr;
    MemoryManager_Free(fileName);
    fileName = nullptr;
    DeleteByteStream(stream);
    stream = nullptr;
    volume = 1.0;
    effects = 0;
    pan = 0.0;
    preload = 1;
    handle = -1;
}

bool CSound::ReadFromChunk(const uint8_t* record)
{
    Destroy();
    const char* ext = GameData_String(GameData_U32(record + 8));
    const char* file = GameData_String(GameData_U32(record + 12));
    if (GameData_IsDamaged()) return false;
    kind = static_cast<int32_t>(GameData_U32(record + 4));
    CSound_SetText(&extension, ext);
    CSound_SetText(&fileName, file);
    effects = static_cast<int32_t>(GameData_U32(record + 16));
    float f;
    std::memcpy(&f, record + 20, sizeof f);
    volume = f;
    std::memcpy(&f, record + 24, sizeof f);
    pan = f;
    preload = GameData_U32(record + 28) != 0 ? 1 : 0;
    dataIndex = static_cast<int32_t>(GameData_U32(record + 32));
    data = nullptr;
    return true;
}

bool CSound::LoadFromFile(const char* name, int32_t newKind, bool newPreload)
{
    Destroy();
    if (name == nullptr || !File_Exists(name)) return false;
    extension = Path_GetExtension(name);
    fileName = Path_GetName(name);
    stream = new CByteStream();
    stream->LoadFile(name, 0);
    kind = newKind;
    preload = newPreload ? 1 : 0;
    if (preload) Prepare();
    return true;
}

int32_t CSound::Prepare()
{
    if (kind != LEGACY_KIND_NORMAL && extension != nullptr && std::strncmp(extension, ".mp3", 4) == 0) {
        handle = SoundLegacy_LoadFromMemory(nullptr, kind);
    } else if (kind >= LEGACY_KIND_NORMAL && kind <= LEGACY_KIND_3D) {
        if (data == nullptr && stream == nullptr) return kind;
        handle = data != nullptr ? SoundLegacy_LoadFromMemory(data, kind) : SoundLegacy_LoadFromStream(stream, kind);
    } else if (kind == LEGACY_KIND_FILE) {
        handle = SoundLegacy_LoadFromMemory(nullptr, kind);
    }
    if (handle >= 0) SoundLegacy_SetVolume(handle, static_cast<float>(volume), 0);
    return handle;
}

int32_t CSound::Handle()
{
    if (handle < 0) Prepare();
    return handle;
}

void CSound::PrepareIfPreload()
{
    if (preload) Prepare();
}

// ---- Reading ------------------------------------------------------------------------------------------------

void Sound_ResetLegacyTable()
{
    g_LegacySounds.SetLength(0);
    g_LegacySoundNames.SetLength(0);
    g_LegacySoundCount = 0;
}

void Sound_Init(const uint8_t* chunk, uint32_t size, uint8_t* /*block*/)
{
    DebugConsole.Output("Sound_Init()\n");
    uint32_t count = 0;
    if (!GameData_ResourceList(chunk, size, &count)) return;
    Sound_ResetLegacyTable();
    CSound_SetListLength(static_cast<int32_t>(count));
    const uint8_t* block = GameData_Block();
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t offset = GameData_ResourceOffset(chunk, i);
        if (offset == 0) continue;
        if (!GameData_Range(offset, LEGACY_SOUND_RECORD_SIZE)) {
            GameData_ReportDamage("sound %u lies outside the data", i);
            return;
        }
        const uint8_t* record = block + offset;
        const char* name = GameData_String(GameData_U32(record));
        if (GameData_IsDamaged()) return;
        auto* sound = new CSound();
        g_LegacySounds[static_cast<int>(i)] = sound;
        if (!sound->ReadFromChunk(record)) return;
        CSound_SetText(&g_LegacySoundNames[static_cast<int>(i)], name);
    }
}

void Wave_Init(const uint8_t* chunk, uint32_t size)
{
    DebugConsole.Output("Wave_Init()\n");
    uint32_t count = 0;
    if (!GameData_ResourceList(chunk, size, &count)) return;
    const uint8_t* block = GameData_Block();
    for (int32_t i = 0; i < g_LegacySoundCount; ++i) {
        CSound* sound = g_LegacySounds[i];
        if (sound == nullptr) continue;
        sound->data = nullptr;
        if (sound->dataIndex < 0) continue;
        if (static_cast<uint32_t>(sound->dataIndex) >= count) {
            GameData_ReportDamage("sound %d names sound data entry %d of %u", i, sound->dataIndex, count);
            return;
        }
        const uint32_t offset = GameData_ResourceOffset(chunk, static_cast<uint32_t>(sound->dataIndex));
        if (offset == 0) continue;
        uint32_t length = 0;
        if (!GameData_ReadU32(offset, &length) || !GameData_Range(offset + 4, length)) {
            GameData_ReportDamage("the sound data of sound %d lies outside the data", i);
            return;
        }
        sound->data = block + offset;
    }
}

bool Sound_PrepareAll()
{
    for (int32_t i = 0; i < g_LegacySoundCount; ++i) {
        if (g_LegacySounds[i] != nullptr) g_LegacySounds[i]->PrepareIfPreload();
    }
    return true;
}

// ---- The list -----------------------------------------------------------------------------------------------

bool Sound_Exists(int32_t id)
{
    return id >= 0 && id < g_LegacySoundCount && g_LegacySounds[id] != nullptr;
}

CSound* Sound_Data(int32_t id)
{
    return id >= 0 && id < g_LegacySoundCount ? g_LegacySounds[id] : nullptr;
}

char* Sound_NameOf(int32_t id)
{
    if (!Sound_Exists(id)) return String_Duplicate("<undefined>");
    const char* name = g_LegacySoundNames[id];
    return String_Duplicate(name != nullptr ? name : "");
}

int32_t Sound_Find(const char* name)
{
    if (name == nullptr) return -1;
    for (int32_t i = 0; i < g_LegacySoundCount; ++i) {
        const char* n = g_LegacySoundNames[i];
        if (n != nullptr && std::strcmp(n, name) == 0) return i;
    }
    return -1;
}

int32_t Sound_AddFromFile(const char* fileName, int32_t kind, bool preload)
{
    const int32_t id = g_LegacySoundCount;
    CSound_SetListLength(id + 1);
    CSound_SetText(&g_LegacySoundNames[id], fileName);
    auto* sound = new CSound();
    g_LegacySounds[id] = sound;
    return sound->LoadFromFile(fileName, kind, preload) ? id : -1;
}

bool Sound_Replace(int32_t id, const char* fileName, int32_t kind, bool preload)
{
    if (id < 0 || id >= g_LegacySoundCount) return false;
    delete g_LegacySounds[id];
    auto* sound = new CSound();
    g_LegacySounds[id] = sound;
    return sound->LoadFromFile(fileName, kind, preload);
}

bool Sound_Delete(int32_t id)
{
    if (!Sound_Exists(id)) return false;
    delete g_LegacySounds[id];
    g_LegacySounds[id] = nullptr;
    MemoryManager_Free(g_LegacySoundNames[id]);
    g_LegacySoundNames[id] = nullptr;
    return true;
}

void Sound_FreeAll()
{
    Sound_ResetLegacyTable();
}
