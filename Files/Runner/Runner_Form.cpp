// The game data block: finding and reading it, the two walks over its chunks,
// the general information, reference patching, texture pages, the debug side
// file, the "options.ini" keys read at loading, the graphics start and the
// prepare sequence.
#include "Files/Runner/Runner_Form.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "Files/Animation/TimeLine_Main.h"
#include "Files/Background/Background_Main.h"
#include "Files/Base/IniFile.h"
#include "Files/Base/Value.h"
#include "Files/Code/Code_Constant.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Code/Code_Main.h"
#include "Files/Extension/Extension_Main.h"
#include "Files/Font/Font_Main.h"
#include "Files/Function/Function_Families.h"
#include "Files/Function/Function_Interaction.h"
#include "Files/Function/Vurl_Functions.h"
#include "Files/Graphics/Graphics_Main.h"
#include "Files/IO/IO_Main.h"
#include "Files/Object/Object_Main.h"
#include "Files/Option/Option_Main.h"
#include "Files/Path/Path_Main.h"
#include "Files/Physics/Physics_Main.h"
#include "Files/Room/Room_Main.h"
#include "Files/Run/Run_Global.h"
#include "Files/Runner/Runner_FormLayout.h"
#include "Files/Script/Script_Main.h"
#include "Files/Sound/Sound_Main.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Port/Win32/Window.h"
#include "Win32/Window_Main.h"
#include "Files/Support/LoadSave.h"
#include "Files/Variable/Variable_BuiltIn.h"
#include "Files/Variable/Variable_Main.h"
#include "Platform/MemoryManager.h"
#include "Win32/Program_Path.h"

char* g_GameFilePath = nullptr;
uint8_t* g_pGameFileBuffer = nullptr;
uint32_t g_GameFileLength = 0;
char* g_pGameIniPath = nullptr;
IniFile* g_pGameIni = nullptr;
char* g_pDebugFilePath = nullptr;
uint8_t* g_pDebugFileBuffer = nullptr;
uint32_t g_DebugFileLength = 0;
char* g_pFirstGamePath = nullptr;

const uint8_t* g_pGEN8 = nullptr;
uint32_t g_GEN8Size = 0;
uint8_t g_GameFlagByte = 0;
int32_t g_BytecodeVersion = 0;
int32_t g_RunnerFormat = 0;
char* g_pGameConfigName = nullptr;
char* g_pGameProjectName = nullptr;
char* g_pGameDisplayName = nullptr;
uint64_t g_GeneralWord104 = 0;
uint64_t g_PlatformOptions = ~0ull;
uint32_t g_PlatformAppId = 0;
uint32_t g_GeneralWord124 = 0;
int32_t g_GameWindowWidth = 0;
int32_t g_GameWindowHeight = 0;
uint32_t g_GameInfoFlags = 0;
uint8_t g_GameGuidBytes[16] = {};
uint32_t g_GeneralWord72 = 0;
uint8_t g_GeneralBytes76[16] = {};
int64_t g_GeneralWord92 = 0;

bool g_CodePresent = false;
namespace {
// The header pass found byte code and turned the compiled table off.
bool g_ByteCodeGame = false;
} // namespace
int32_t g_CodeEntryCount = 0;
uint32_t g_CodeListPos = 0;
uint32_t g_StringListPos = 0;
int32_t g_StringCount = 0;
uint32_t g_VariableRefPos = 0;
int32_t g_VariableRefWords = 0;
uint32_t g_TexturePageItemPos = 0;
uint32_t g_TexturePageItemSize = 0;
int32_t* g_TextureIds = nullptr;
int32_t g_TextureCount = 0;
uint32_t g_DebugInfoPos = 0;
uint32_t g_DebugScriptPos = 0;
uint32_t g_DebugInstancePos = 0;
int32_t g_DebugInstanceCount = 0;

bool g_DebugMode = false;
uint32_t g_DebugOverlayFlags = 0;
bool g_TraceScripts = false;
bool g_InAWindow = false;
bool g_NoExternalCalls = false;
bool g_OrientationAllowed[4] = {true, true, true, true};

namespace {

// The block the walks (and the readers they call) work on.
const uint8_t* g_FormBlock = nullptr;
uint32_t g_FormLength = 0;
// The block the header pass walked: damage it found stays for the full walk
// over the same block (which does not read every chunk again).
const uint8_t* g_FormHeaderBlock = nullptr;

// The first damage found in the block, or empty.
char g_FormDamage[512] = {};

// Reference patching visits at most one use per 8 bytes of the block (every
// use is an instruction with an operand), over both reference chunks.
uint64_t g_FormUseBudget = 0;

// Module texts are runtime copies; replacing one frees the old copy.
void Form_SetText(char** slot, const char* text)
{
    MemoryManager_Free(*slot);
    *slot = String_Duplicate(text);
}

bool Form_TagIs(const uint8_t* tag, const char* name)
{
    return std::memcmp(tag, name, 4) == 0;
}

// Walks the chunk headers of a container of `length` bytes whose size word
// fits: visit(tag, data offset, data size) for every chunk, in order. A chunk
// that does not fit the container stops the walk with a description in
// `problem` (and false). visit returns false to stop early.
template <typename Visit>
bool Form_WalkChunks(const uint8_t* block, uint32_t length, char* problem, size_t problemSize, Visit&& visit)
{
    uint32_t pos = 8;
    while (pos < length) {
        if (length - pos < 8) {
            std::snprintf(problem, problemSize, "the data ends inside a chunk header at offset %u", pos);
            return false;
        }
        const uint8_t* tag = block + pos;
        const uint32_t size = GameData_U32(block + pos + 4);
        if (size > length - pos - 8) {
            std::snprintf(problem, problemSize, "chunk \"%.4s\" at offset %u holds %u bytes but only %u remain", tag,
                          pos, size, length - pos - 8);
            return false;
        }
        if (!visit(tag, pos + 8, size)) return true;
        pos += 8 + size;
    }
    return true;
}

// The walks read chunks only when the size word is the block length minus 8.
bool Form_SizeWordFits(const uint8_t* block, uint32_t length)
{
    return block != nullptr && length >= 8 && GameData_U32(block + 4) == length - 8;
}

// Chunk-relative reads of the general information: a field beyond the chunk
// is damage.
struct SFormRecord {
    const uint8_t* data;
    uint32_t size;

    bool Has(uint32_t offset, uint32_t bytes) const { return offset <= size && size - offset >= bytes; }
    uint32_t U32(uint32_t offset) const { return Has(offset, 4) ? GameData_U32(data + offset) : 0; }
    uint64_t U64(uint32_t offset) const { return U32(offset) | (static_cast<uint64_t>(U32(offset + 4)) << 32); }
};

bool Form_CheckGeneralSize(const SFormRecord& r)
{
    if (r.size < 2) {
        GameData_ReportDamage("the general information is too short (%u bytes)", r.size);
        return false;
    }
    const uint32_t needed = Form_GeneralSize(r.data[1]);
    if (r.size < needed) {
        GameData_ReportDamage("the general information of version %d needs %u bytes but holds %u", r.data[1],
                              needed, r.size);
        return false;
    }
    return true;
}

// One text from the general information (a copy), or damage.
void Form_CopyString(char** slot, const SFormRecord& r, uint32_t offset)
{
    const char* text = GameData_String(r.U32(offset));
    if (!GameData_IsDamaged()) Form_SetText(slot, text);
}

// Patches every use of the named entries: variables keep the top 3 bits of
// the operand word and take the id in the low 29; functions take the id as
// the whole word. The next use is the operand's (signed) byte distance away.
void Form_PatchReferences(uint8_t* entries, uint32_t size, uint8_t* block, bool variables)
{
    if (entries == nullptr || block == nullptr) return;
    const uint32_t count = size / 12;
    for (uint32_t e = 0; e < count && !GameData_IsDamaged(); ++e) {
        const uint8_t* entry = entries + 12 * e;
        const uint32_t nameOffset = GameData_U32(entry);
        const uint32_t uses = GameData_U32(entry + 4);
        const char* name = GameData_String(nameOffset);
        if (GameData_IsDamaged()) return;
        // Patching may overwrite the name's bytes, so messages use a copy.
        char shown[128];
        std::snprintf(shown, sizeof shown, "%s", name != nullptr ? name : "");
        int32_t id = -1;
        if (variables)
            id = Variable_FindId(name);
        else
            Function_FindId(name, &id);
        if (id < 0) {
            char text[1024];
            std::snprintf(text, sizeof text,
                          variables ? "Error on load\nUnable to find variable %s\n"
                                    : "Error on load\nUnable to find function %s\n",
                          name != nullptr ? name : "");
            CodeError_Show(text, true);
            if (!g_RunnerChildGame) Runner_FatalExit();
            RequestGameEnd();
        }
        if (uses > g_FormUseBudget) {
            GameData_ReportDamage("reference \"%s\" lists %u uses, more than the data can hold", shown, uses);
            return;
        }
        g_FormUseBudget -= uses;
        int64_t pos = GameData_U32(entry + 8);
        for (uint32_t u = 0; u < uses; ++u) {
            if (pos < 0 || pos + 8 > static_cast<int64_t>(g_FormLength)) {
                GameData_ReportDamage("a use of reference \"%s\" lies outside the data", shown);
                return;
            }
            uint8_t* operand = block + pos + 4;
            const uint32_t word = GameData_U32(operand);
            int64_t distance;
            uint32_t patched;
            if (variables) {
                // Low 29 bits, sign-extended.
                distance = static_cast<int32_t>((word & 0x1FFFFFFFu) << 3) >> 3;
                patched = (word & 0xE0000000u) | (static_cast<uint32_t>(id) & 0x1FFFFFFFu);
            } else {
                distance = static_cast<int32_t>(word);
                patched = static_cast<uint32_t>(id);
            }
            operand[0] = static_cast<uint8_t>(patched);
            operand[1] = static_cast<uint8_t>(patched >> 8);
            operand[2] = static_cast<uint8_t>(patched >> 16);
            operand[3] = static_cast<uint8_t>(patched >> 24);
            pos += distance;
        }
    }
}

// The debug side file: its chunk positions, relative to its first byte.
bool Form_ReadSideChunks(const uint8_t* block, uint32_t length)
{
    g_DebugInfoPos = 0;
    g_DebugScriptPos = 0;
    g_DebugInstancePos = 0;
    g_DebugInstanceCount = 0;
    if (!Form_SizeWordFits(block, length)) return true;
    char problem[256];
    const bool whole = Form_WalkChunks(block, length, problem, sizeof problem, [&](const uint8_t* tag, uint32_t at, uint32_t size) {
        if (Form_TagIs(tag, "DBGI")) g_DebugInfoPos = at;
        if (Form_TagIs(tag, "SCPT")) g_DebugScriptPos = at;
        if (Form_TagIs(tag, "INST")) {
            g_DebugInstancePos = at;
            const uint32_t count = size >= 4 ? GameData_U32(block + at) : 0;
            g_DebugInstanceCount = count <= (size - 4) / 4 ? static_cast<int32_t>(count) : 0;
        }
        return true;
    });
    if (!whole) DebugConsole.Output("Debug side file damaged: %s\n", problem);
    return true;
}

// The part of `path` before its last "/" (or, without one, its last "\"),
// followed by `tail`; null when the path has neither separator.
char* Form_ReplaceFromLast(const char* path, const char* separators, const char* tail)
{
    const char* cut = nullptr;
    for (const char* s = separators; *s != '\0' && cut == nullptr; ++s) cut = std::strrchr(path, *s);
    if (cut == nullptr) return nullptr;
    const size_t head = static_cast<size_t>(cut - path);
    const size_t tailLength = std::strlen(tail);
    char* result = static_cast<char*>(MEM_ALLOC(head + tailLength + 1));
    std::memcpy(result, path, head);
    std::memcpy(result + head, tail, tailLength + 1);
    return result;
}

void Form_FreeBlock()
{
    MemoryManager_Free(g_pGameFileBuffer);
    g_pGameFileBuffer = nullptr;
    g_GameFileLength = 0;
    g_FormBlock = nullptr;
    g_FormLength = 0;
    g_FormHeaderBlock = nullptr;
    g_pGEN8 = nullptr;
    g_GEN8Size = 0;
}

void Form_FreeSideFile()
{
    MemoryManager_Free(g_pDebugFileBuffer);
    g_pDebugFileBuffer = nullptr;
    g_DebugFileLength = 0;
    MemoryManager_Free(g_pDebugFilePath);
    g_pDebugFilePath = nullptr;
    g_DebugInfoPos = 0;
    g_DebugScriptPos = 0;
    g_DebugInstancePos = 0;
    g_DebugInstanceCount = 0;
}

void Form_ResetPositions()
{
    g_pGEN8 = nullptr;
    g_GEN8Size = 0;
    g_CodePresent = false;
    // The next game decides afresh which code it runs.
    if (g_ByteCodeGame) {
        g_ByteCodeGame = false;
        g_CompiledAhead = true;
    }
    g_CodeListPos = 0;
    g_StringListPos = 0;
    g_StringCount = 0;
    g_VariableRefPos = 0;
    g_VariableRefWords = 0;
    g_TexturePageItemPos = 0;
    g_TexturePageItemSize = 0;
}

// Ends the start after no game data was found: a child game only asks for
// the end of the game.
void Form_StopWithoutGame(const char* path)
{
    std::string text = std::string("Unable to find game!!: ") + (path != nullptr ? path : "");
    if (path != nullptr && path[0] != '\0') {
        std::string reason = LoadSave_WholeFileProblem(path);
        if (reason.empty()) reason = "it could not be read";
        text += " (" + reason + ")";
    }
    ShowMessageBox(text.c_str());
    if (!g_RunnerChildGame) Runner_FatalExit();
    RequestGameEnd();
}

// True when an entry of the code chunk's list {count, offsets} has a length
// above 0; entries outside the data are left to the code scan to report.
bool Form_CodeEntriesHoldByteCode(const uint8_t* chunk, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t entry = GameData_ResourceOffset(chunk, i);
        uint32_t length = 0;
        if (entry != 0 && entry <= 0xFFFFFFFBu && GameData_ReadU32(entry + 4, &length) && length > 0) return true;
    }
    return false;
}

} // namespace

// ---- Checked access ------------------------------------------------------------

const uint8_t* GameData_Block()
{
    return g_FormBlock;
}

uint32_t GameData_Length()
{
    return g_FormLength;
}

bool GameData_Range(uint32_t offset, uint32_t length)
{
    return g_FormBlock != nullptr && offset <= g_FormLength && g_FormLength - offset >= length;
}

uint32_t GameData_U32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

bool GameData_ReadU32(uint32_t offset, uint32_t* out)
{
    if (!GameData_Range(offset, 4)) return false;
    *out = GameData_U32(g_FormBlock + offset);
    return true;
}

const char* GameData_String(uint32_t offset)
{
    if (offset == 0) return nullptr;
    // {u32 length, bytes, NUL}: the length word before the text, the NUL
    // after it, all inside the block.
    uint32_t length = 0;
    if (offset >= 4 && GameData_ReadU32(offset - 4, &length) && GameData_Range(offset, length) &&
        g_FormLength - offset > length && g_FormBlock[offset + length] == '\0')
        return reinterpret_cast<const char*>(g_FormBlock + offset);
    GameData_ReportDamage("the string at offset %u does not lie inside the data", offset);
    return nullptr;
}

bool GameData_ResourceList(const uint8_t* chunk, uint32_t size, uint32_t* count)
{
    *count = 0;
    if (size < 4) {
        GameData_ReportDamage("a resource list needs 4 bytes but its chunk holds %u", size);
        return false;
    }
    const uint32_t n = GameData_U32(chunk);
    if (n > (size - 4) / 4) {
        GameData_ReportDamage("a resource list of %u entries does not fit its chunk of %u bytes", n, size);
        return false;
    }
    *count = n;
    return true;
}

uint32_t GameData_ResourceOffset(const uint8_t* chunk, uint32_t i)
{
    return GameData_U32(chunk + 4 + 4 * i);
}

void GameData_ReportDamage(const char* format, ...)
{
    if (g_FormDamage[0] != '\0') return;
    va_list args;
    va_start(args, format);
    std::vsnprintf(g_FormDamage, sizeof g_FormDamage, format, args);
    va_end(args);
    if (g_FormDamage[0] == '\0') std::snprintf(g_FormDamage, sizeof g_FormDamage, "damaged");
    DebugConsole.Output("Game data damaged: %s\n", g_FormDamage);
}

bool GameData_IsDamaged()
{
    return g_FormDamage[0] != '\0';
}

const char* GameData_DamageText()
{
    return g_FormDamage;
}

void GameData_ClearDamage()
{
    g_FormDamage[0] = '\0';
}

// ---- Finding and loading --------------------------------------------------------

void Runner_FindGameBesideProgram(const char* programPath)
{
    const char* program = programPath != nullptr ? programPath : "";
    char* candidate = Form_ReplaceFromLast(program, "/\\", "/data.win");
    if (candidate == nullptr) candidate = String_Duplicate("data.win");
    std::FILE* f = std::fopen(candidate, "rb");
    if (f != nullptr) {
        std::fclose(f);
        MemoryManager_Free(g_GameFilePath);
        g_GameFilePath = candidate;
        return;
    }
    MemoryManager_Free(candidate);
}

bool GameData_Loaded()
{
    return g_pGameFileBuffer != nullptr;
}

bool RunnerLoadGame()
{
    DebugConsole.Output("RunnerLoadGame: %s\n", g_GameFilePath != nullptr ? g_GameFilePath : "(null)");
    Form_FreeBlock();
    Form_FreeSideFile();
    delete g_pGameIni;
    g_pGameIni = nullptr;
    MemoryManager_Free(g_pGameIniPath);
    g_pGameIniPath = nullptr;

    const SCompiledGameInfo* info = CompiledGame_Take();
    g_CodeEntryCount = info->codeCount > 0 ? info->codeCount : 0;

    // Where the game data comes from.
    enum { FROM_PATH, FROM_GAME_FOLDER, FROM_SAVE_AREA } source = FROM_PATH;
    char* path = nullptr;
    // A file that cannot be read is reported by the path it was asked for.
    const std::string given = g_GameFilePath != nullptr ? g_GameFilePath : "";
    if (info->data != nullptr) {
        path = String_Duplicate(GetExecutablePath());
    } else if (g_GameFilePath != nullptr && g_GameFilePath[0] != '\0') {
        BuiltIn_InitWorkingDirectory(g_GameFilePath);
        // A file at the path as it was given is read from there: the path
        // comes from the system, so every character of it is kept.
        std::string mapped;
        if (LoadSave_FileOpens(g_GameFilePath)) {
            mapped = g_GameFilePath;
        } else if (LoadSave_BundleFileExists(g_GameFilePath)) {
            LoadSave_BundlePathText(g_GameFilePath, &mapped);
            source = FROM_GAME_FOLDER;
        } else {
            LoadSave_SavePathText(g_GameFilePath, &mapped);
            source = FROM_SAVE_AREA;
        }
        path = String_Duplicate(mapped.empty() ? g_GameFilePath : mapped.c_str());
        DebugConsole.Output("RunnerLoadGame() - %s\n", path);
    } else {
        path = Platform_ChooseGameFile();
        if (path == nullptr) {
            Form_StopWithoutGame("");
            return false;
        }
    }
    MemoryManager_Free(g_GameFilePath);
    g_GameFilePath = path;
    BuiltIn_InitWorkingDirectory(g_GameFilePath);

    // "options.ini" beside the game file.
    g_pGameIniPath = Form_ReplaceFromLast(g_GameFilePath, "/\\", "/options.ini");
    if (g_pGameIniPath != nullptr) {
        DebugConsole.Output("Checking if INIFile %s Exists\n", g_pGameIniPath);
        if (LoadSave_BundleFileExists(g_pGameIniPath)) {
            g_pGameIni = new IniFile(g_pGameIniPath, true);
            IO_LoadVirtualKeysFromIni(g_pGameIni);
            SoundHardware_ApplyOptions(g_pGameIni);
            LoadSave_ApplyOptions(g_pGameIni);
            Options_ReadOrientation(g_pGameIni);
        } else {
            DebugConsole.Output("!!!!No INI File %s\n", g_pGameIniPath);
        }
    }

    // The debug side file "<game>.qjdebug".
    g_pDebugFilePath = Form_ReplaceFromLast(g_GameFilePath, ".", ".qjdebug");
    if (g_pDebugFilePath != nullptr && LoadSave_BundleFileExists(g_pDebugFilePath)) {
        g_pDebugFileBuffer = LoadSave_ReadBundleFile(g_pDebugFilePath, &g_DebugFileLength);
        if (g_pDebugFileBuffer != nullptr) DebugSymbols_ReadChunks(g_pDebugFileBuffer, g_DebugFileLength);
    }

    // The block. Resources write into it (creation code words, texture page
    // items), so even the embedded block is used as a private writable copy.
    DebugConsole.Output("Reading File %s\n", g_GameFilePath);
    if (info->data != nullptr) {
        g_GameFileLength = info->dataSize;
        g_pGameFileBuffer = static_cast<uint8_t*>(MEM_ALLOC(g_GameFileLength > 0 ? g_GameFileLength : 1));
        if (g_GameFileLength > 0) std::memcpy(g_pGameFileBuffer, info->data, g_GameFileLength);
    } else {
        switch (source) {
        case FROM_PATH:
            g_pGameFileBuffer = LoadSave_ReadWholeFile(g_GameFilePath, &g_GameFileLength);
            break;
        case FROM_GAME_FOLDER:
            g_pGameFileBuffer = LoadSave_ReadBundleFile(g_GameFilePath, &g_GameFileLength);
            break;
        case FROM_SAVE_AREA:
            g_pGameFileBuffer = LoadSave_ReadSaveFile(g_GameFilePath, &g_GameFileLength);
            break;
        }
        if (g_pGameFileBuffer != nullptr)
            DebugConsole.Output("Loaded File %s(%d)\n", g_GameFilePath, static_cast<int>(g_GameFileLength));
        else
            DebugConsole.Output("FAILED to load File %s\n", g_GameFilePath);
    }
    if (g_pGameFileBuffer == nullptr) {
        Form_StopWithoutGame(given.empty() ? g_GameFilePath : given.c_str());
        return false;
    }
    if (g_GameFileLength >= 4 && (std::memcmp(g_pGameFileBuffer, "FORM", 4) == 0 ||
                                  std::memcmp(g_pGameFileBuffer, "MROF", 4) == 0)) {
        DebugConsole.Output("IFF wad found\n");
        Platform_PrepareGameData(g_pGameFileBuffer, g_GameFileLength);
    }
    if (g_pFirstGamePath == nullptr) g_pFirstGamePath = String_Duplicate(g_GameFilePath);
    return false;
}

void Options_ReadOrientation(IniFile* ini)
{
    if (ini == nullptr) return;
    // The orientation hook does nothing on this platform; the flags are kept
    // for os_lock_orientation.
    static const char* const kKeys[4] = {"OrientLandscape", "OrientLandscapeFlipped", "OrientPortrait",
                                         "OrientPortraitFlipped"};
    for (int i = 0; i < 4; ++i) g_OrientationAllowed[i] = ini->ReadInt("DEFAULT", kKeys[i], 1) != 0;
    if (ini->FindKey("DEFAULT", "Debug") != nullptr) {
        g_DebugMode = ini->ReadInt("DEFAULT", "Debug", 0) != 0;
        if (g_DebugMode) {
            g_DebugOverlayFlags = 2;
            Physics_InstallAssertHandler();
        }
    }
    if (ini->FindKey("DEFAULT", "Trace") != nullptr) g_TraceScripts = ini->ReadInt("DEFAULT", "Trace", 0) != 0;
}

bool DebugSymbols_ReadChunks(const uint8_t* block, uint32_t length)
{
    return Form_ReadSideChunks(block, length);
}

// ---- The header pass -------------------------------------------------------------

void ReadHeaderChunks(uint8_t* block, uint32_t length)
{
    g_FormBlock = block;
    g_FormLength = block != nullptr ? length : 0;
    g_FormHeaderBlock = block;
    GameData_ClearDamage();
    Form_ResetPositions();
    g_FormUseBudget = g_FormLength / 8;
    if (!Form_SizeWordFits(block, length)) return;

    bool generalSeen = false;
    char problem[256];
    const bool whole = Form_WalkChunks(block, length, problem, sizeof problem, [&](const uint8_t* tag, uint32_t at, uint32_t size) {
        uint8_t* data = block + at;
        if (size == 0) return true;
        if (Form_TagIs(tag, "GEN7") || Form_TagIs(tag, "GEN8") || Form_TagIs(tag, "GENL")) {
            DebugConsole.Output("Get Header Information\n");
            if (generalSeen) {
                GameData_ReportDamage("the data holds more than one general information chunk");
                return false;
            }
            generalSeen = true;
            const SFormRecord r{data, size};
            if (!Form_CheckGeneralSize(r)) return false;
            g_pGEN8 = data;
            g_GEN8Size = size;
            g_GameFlagByte = data[0];
            g_BytecodeVersion = data[1];
            Form_CopyString(&g_pGameConfigName, r, 8);
            Form_CopyString(&g_pGameProjectName, r, 40);
            if (GameData_IsDamaged()) return false;
            game_id = static_cast<int32_t>(r.U32(20));
            // The flags word is read for every version when the chunk holds it.
            const uint32_t flags = r.U32(68);
            if ((flags & INFO_FLAG_NO_EXTERNAL_CALLS) != 0 || g_RunnerChildGame) g_NoExternalCalls = true;
            const int32_t version = g_BytecodeVersion;
            if (version >= 10) {
                Form_CopyString(&g_pGameDisplayName, r, 100);
                if (GameData_IsDamaged()) return false;
            }
            if (version >= 11) g_GeneralWord104 = r.U64(104);
            g_PlatformOptions = version >= 12 ? r.U64(112) : ~0ull;
            if (version >= 13) g_PlatformAppId = r.U32(120);
            if (version >= 14) g_GeneralWord124 = r.U32(124);
            if (version >= 8) {
                g_GameWindowWidth = static_cast<int32_t>(r.U32(60));
                g_GameWindowHeight = static_cast<int32_t>(r.U32(64));
                g_GameInfoFlags = flags;
                Graphics_SetInitialAppSurfaceSize(g_GameWindowWidth, g_GameWindowHeight);
            }
            g_RunnerFormat = 800;
            DebugConsole.Output("InitQVXFunctions\n");
            InitQVXFunctions();
        } else if (Form_TagIs(tag, "CODE")) {
            DebugConsole.Output("Code_Load()\n");
            uint32_t count = 0;
            if (!GameData_ResourceList(data, size, &count)) return false;
            g_CodePresent = true;
            g_CodeEntryCount = static_cast<int32_t>(count);
            g_CodeListPos = at + 4;
            // Code entries that hold byte code make the game run it instead
            // of the compiled table; entries that are all empty keep the table.
            if (g_CompiledAhead && Form_CodeEntriesHoldByteCode(data, count)) {
                g_ByteCodeGame = true;
                g_CompiledAhead = false;
                DebugConsole.Output("Byte code game\n");
            }
        } else if (Form_TagIs(tag, "STRG")) {
            DebugConsole.Output("ID_STRG\n");
            uint32_t count = 0;
            if (!GameData_ResourceList(data, size, &count)) return false;
            g_StringListPos = at + 4;
            g_StringCount = static_cast<int32_t>(count);
        } else if (Form_TagIs(tag, "VARI")) {
            DebugConsole.Output("VARI_Load()\n");
            Variable_PatchReferences(data, size, block);
            g_VariableRefPos = at;
            g_VariableRefWords = static_cast<int32_t>(size / 4);
        }
        return !GameData_IsDamaged();
    });
    if (!whole) GameData_ReportDamage("%s", problem);
}

void Variable_PatchReferences(uint8_t* entries, uint32_t size, uint8_t* block)
{
    Form_PatchReferences(entries, size, block, true);
}

void Function_PatchReferences(uint8_t* entries, uint32_t size, uint8_t* block)
{
    Form_PatchReferences(entries, size, block, false);
}

// ---- The full walk ---------------------------------------------------------------

namespace {

// After a walk over the loaded block: a block whose size word does not fit (a
// cut or damaged file) walks as empty, and a game without its general
// information cannot start, so both count as damage. Damage is shown as "The
// game data is damaged: <reason>"; false then.
bool Form_ShowDamage()
{
    if (!GameData_IsDamaged() && g_pGEN8 == nullptr) {
        if (!Form_SizeWordFits(g_pGameFileBuffer, g_GameFileLength))
            GameData_ReportDamage("its size word does not match its length of %u bytes", g_GameFileLength);
        else
            GameData_ReportDamage("it holds no general information chunk");
    }
    if (!GameData_IsDamaged()) return true;
    const std::string text = std::string("The game data is damaged: ") + GameData_DamageText();
    ShowMessageBox(text.c_str());
    return false;
}

} // namespace

bool GameData_CheckHeader()
{
    return Form_ShowDamage();
}

bool LoadGameData()
{
    DebugConsole.Output("LoadGameData()\n");
    const bool ok = ReadGameDataChunks(g_pGameFileBuffer, g_GameFileLength);
    if (!ok) {
        if (GameData_IsDamaged()) Form_ShowDamage();
        return false;
    }
    return Form_ShowDamage();
}

bool ReadGameDataChunks(uint8_t* block, uint32_t length)
{
    g_FormBlock = block;
    g_FormLength = block != nullptr ? length : 0;
    if (block == nullptr || block != g_FormHeaderBlock) GameData_ClearDamage();
    g_pGEN8 = nullptr;
    g_GEN8Size = 0;
    g_TexturePageItemPos = 0;
    g_TexturePageItemSize = 0;
    g_FormUseBudget = g_FormLength / 8;

    DebugConsole.Output("initialise everything!\n");
    Sound_ResetLegacyTable();
    Sprite_ClearTable();
    Background_ClearTables();
    MotionPath_Reset();
    TexturePage_ClearTable();
    Font_Init();
    TimeLine_ResetTables();
    Object_ResetTable();
    // The rooms of an earlier walk go first: the reset below forgets them.
    Room_FreeAll();
    RunGlobal_Reset();
    Option_SetDefaults();
    Code_AllocateGlobalSlots();

    bool result = true;
    if (Form_SizeWordFits(block, length)) {
        bool generalSeen = false;
        char problem[256];
        const bool whole = Form_WalkChunks(block, length, problem, sizeof problem, [&](const uint8_t* tag, uint32_t at, uint32_t size) {
            DebugConsole.Output("Process Chunk: %.4s   %d\n", reinterpret_cast<const char*>(tag), static_cast<int>(size));
            if (size == 0) return true;
            uint8_t* data = block + at;
            if (Form_TagIs(tag, "GEN8") || Form_TagIs(tag, "GEN7") || Form_TagIs(tag, "GENL")) {
                if (generalSeen) {
                    GameData_ReportDamage("the data holds more than one general information chunk");
                    return false;
                }
                generalSeen = true;
                if (!Form_TagIs(tag, "GEN8")) g_RunnerFormat = 700;
                ReadGeneralChunk(data, size);
            } else if (Form_TagIs(tag, "OPTN")) {
                Option_ReadChunk(data, size);
            } else if (Form_TagIs(tag, "EXTN")) {
                Extension_Load(data, size, block);
            } else if (Form_TagIs(tag, "SOND")) {
                if (g_UseNewAudio)
                    Audio_Load(data, size, block);
                else
                    Sound_Init(data, size, block);
            } else if (Form_TagIs(tag, "AGRP")) {
                if (g_UseNewAudio) AudioGroup_Load(data, size);
            } else if (Form_TagIs(tag, "AUDO")) {
                if (g_UseNewAudio)
                    Audio_WAVs(data, size, block, 0);
                else
                    Wave_Init(data, size);
            } else if (Form_TagIs(tag, "SPRT")) {
                Sprite_ReadChunk(data, size, block);
            } else if (Form_TagIs(tag, "BGND")) {
                Background_ReadChunk(data, size, block);
            } else if (Form_TagIs(tag, "PATH")) {
                MotionPath_ReadChunk(data, size, block);
            } else if (Form_TagIs(tag, "SCPT")) {
                Script_ReadChunk(data, size, block);
            } else if (Form_TagIs(tag, "SHDR")) {
                Shader_LoadChunk(data, size, block);
            } else if (Form_TagIs(tag, "FONT")) {
                Font_ReadChunk(data, size, block);
            } else if (Form_TagIs(tag, "TMLN")) {
                TimeLine_ReadChunk(data, size, block);
            } else if (Form_TagIs(tag, "OBJT")) {
                Object_ReadChunk(data, size, block);
            } else if (Form_TagIs(tag, "ROOM")) {
                Room_ReadChunk(data, size, block);
            } else if (Form_TagIs(tag, "TPAG")) {
                g_TexturePageItemPos = at;
                g_TexturePageItemSize = size;
            } else if (Form_TagIs(tag, "TXTR")) {
                Texture_ReadChunk(data, size);
            } else if (Form_TagIs(tag, "CODE")) {
                Code_ScanChunk(data, size, block);
            } else if (Form_TagIs(tag, "FUNC")) {
                Function_PatchReferences(data, size, block);
            } else if (Form_TagIs(tag, "STRG") || Form_TagIs(tag, "VARI") || Form_TagIs(tag, "DAFL") ||
                       Form_TagIs(tag, "HELP") || Form_TagIs(tag, "STAT")) {
                // Nothing: read by the header pass, or not used.
            } else {
                char name[5];
                std::memcpy(name, tag, 4);
                name[4] = '\0';
                DebugConsole.Output("unknown Chunk %s:%d\n", name, static_cast<int>(GameData_U32(tag)));
                result = false;
            }
            return !GameData_IsDamaged();
        });
        if (!whole) GameData_ReportDamage("%s", problem);
    }
    CompiledGame_BindNames();
    return result && !GameData_IsDamaged();
}

void ReadGeneralChunk(const uint8_t* record, uint32_t size)
{
    const SFormRecord r{record, size};
    if (record == nullptr || !Form_CheckGeneralSize(r)) return;
    g_pGEN8 = record;
    g_GEN8Size = size;
    g_GameFlagByte = record[0];
    g_BytecodeVersion = record[1];
    game_id = static_cast<int32_t>(r.U32(20));
    std::memcpy(g_GameGuidBytes, record + 24, sizeof g_GameGuidBytes);
    std::memcpy(GameGuid, record + 24, sizeof GameGuid);
    RunGlobal_SetHeaderWord1(static_cast<int32_t>(r.U32(12)));
    RunGlobal_SetHeaderWord2(static_cast<int32_t>(r.U32(16)));
    if (g_BytecodeVersion >= 8) {
        g_GameWindowWidth = static_cast<int32_t>(r.U32(60));
        g_GameWindowHeight = static_cast<int32_t>(r.U32(64));
        g_GameInfoFlags = r.U32(68);
        g_GeneralWord72 = r.U32(72);
        if (r.Has(76, sizeof g_GeneralBytes76)) std::memcpy(g_GeneralBytes76, record + 76, sizeof g_GeneralBytes76);
        g_GeneralWord92 = static_cast<int64_t>(r.U32(92));
    }
    const uint32_t at = Form_RoomOrderOffset(g_BytecodeVersion);
    if (!r.Has(at, 4)) {
        GameData_ReportDamage("the general information of version %d ends before its room order", g_BytecodeVersion);
        return;
    }
    const uint32_t count = r.U32(at);
    if (count > (size - at - 4) / 4) {
        GameData_ReportDamage("the room order lists %u rooms but its chunk has room for %u", count, (size - at - 4) / 4);
        return;
    }
    Room_ReadOrder(record + at + 4, static_cast<int32_t>(count));
}

void Code_ScanChunk(const uint8_t* chunk, uint32_t size, const uint8_t* /*block*/)
{
    uint32_t count = 0;
    if (!GameData_ResourceList(chunk, size, &count)) return;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t entry = GameData_ResourceOffset(chunk, i);
        uint32_t length = 0;
        if (entry == 0) continue;
        if (entry > 0xFFFFFFF7u || !GameData_ReadU32(entry + 4, &length) || !GameData_Range(entry + 8, length)) {
            GameData_ReportDamage("code entry %u lies outside the data", i);
            return;
        }
        const uint8_t* code = g_FormBlock + entry + 8;
        uint32_t pos = 0;
        while (length - pos >= 4) {
            const uint32_t word = GameData_U32(code + pos);
            pos += 4;
            if (((word >> 24) & 0x40) == 0) continue;
            const uint32_t type = (word >> 16) & 0xF;
            uint32_t operand = 0;
            if (type == 0 || type == 3)
                operand = 8;
            else if (type == 1 || type == 2 || type == 4 || type == 5 || type == 6)
                operand = 4;
            if (length - pos < operand) {
                GameData_ReportDamage("an instruction of code entry %u runs past its end", i);
                return;
            }
            pos += operand;
        }
    }
}

bool Texture_ReadChunk(const uint8_t* chunk, uint32_t size)
{
    uint32_t count = 0;
    if (!GameData_ResourceList(chunk, size, &count)) return true;
    MemoryManager_Free(g_TextureIds);
    g_TextureIds = count > 0 ? static_cast<int32_t*>(MEM_ALLOC(count * sizeof(int32_t))) : nullptr;
    g_TextureCount = static_cast<int32_t>(count);
    for (uint32_t i = 0; i < count; ++i) {
        g_TextureIds[i] = -1;
        const uint32_t entry = GameData_ResourceOffset(chunk, i);
        uint32_t flags = 0;
        uint32_t image = 0;
        if (entry == 0) continue;
        if (!GameData_ReadU32(entry, &flags) || entry > 0xFFFFFFFBu || !GameData_ReadU32(entry + 4, &image) ||
            image == 0 || image >= g_FormLength) {
            GameData_ReportDamage("texture page %u lies outside the data", i);
            return true;
        }
        // The chunk size bounds the image, and so does the end of the block.
        const uint32_t bound = size < g_FormLength - image ? size : g_FormLength - image;
        g_TextureIds[i] = TexPage_CreateFromImageFile(g_FormBlock + image, bound, 0, flags & 1u);
    }
    if (g_TexturePageItemPos == 0) return true;
    // Each texture page item's page field (its eleventh 16-bit word) becomes
    // the low 16 bits of that page's texture id.
    uint8_t* items = const_cast<uint8_t*>(g_FormBlock) + g_TexturePageItemPos;
    uint32_t itemCount = 0;
    if (!GameData_ResourceList(items, g_TexturePageItemSize, &itemCount)) return true;
    for (uint32_t i = 0; i < itemCount; ++i) {
        const uint32_t item = GameData_ResourceOffset(items, i);
        if (item == 0) continue;
        if (!GameData_Range(item, 22)) {
            GameData_ReportDamage("texture page item %u lies outside the data", i);
            return true;
        }
        uint8_t* field = const_cast<uint8_t*>(g_FormBlock) + item + 20;
        const uint32_t page = static_cast<uint32_t>(field[0]) | (static_cast<uint32_t>(field[1]) << 8);
        if (page < count) {
            const auto id = static_cast<uint32_t>(g_TextureIds[page]);
            field[0] = static_cast<uint8_t>(id);
            field[1] = static_cast<uint8_t>(id >> 8);
        } else {
            DebugConsole.Output("what!!!!\n");
        }
    }
    return true;
}

// ---- The graphics start and the prepare sequence ----------------------------------

bool Graphics_Init()
{
    if (g_ChangeResolution) {
        static const int32_t kDepth[] = {-1, 16, 32};
        static const int32_t kWidth[] = {-1, 320, 640, 800, 1024, 1280, 1600};
        static const int32_t kHeight[] = {-1, 240, 480, 600, 768, 1024, 1200};
        static const int32_t kFrequency[] = {-1, 60, 70, 85, 100, 120};
        auto pick = [](const int32_t* table, int32_t count, int32_t code) {
            return code >= 1 && code < count ? table[code] : -1;
        };
        Display_SetMode(pick(kWidth, 7, g_ResolutionCode), pick(kHeight, 7, g_ResolutionCode),
                        pick(kFrequency, 6, g_FrequencyCode), pick(kDepth, 3, g_ColourDepthCode));
    }
    DebugConsole.Output("GR_D3D_Init()\n");
    // The device presents to the main window (none in headless runs).
    if (!GR_D3D_Init(Port_NativeWindow(g_MainWindow), g_GameWindowWidth, g_GameWindowHeight, g_GameInfoFlags))
        return false;
    DebugConsole.Output("Background_InitTextures()\n");
    Background_InitTextures();
    DebugConsole.Output("Sprite_InitTextures()\n");
    Sprite_InitTextures();
    DebugConsole.Output("Font_InitTextures()\n");
    Font_InitTextures();
    return true;
}

namespace {
bool Form_PrepareSounds()
{
    Sound_InitHardware();
    return Sound_PrepareAll();
}
} // namespace

bool PrepareResources()
{
    struct SPrepareStep {
        const char* log;
        bool (*step)();
        const char* failure;
    };
    static const SPrepareStep kSteps[] = {
        {"Extension_Prepare() \n", Extension_Prepare, "Failed to prepare extension packages."},
        {"Code_Constant_Prepare() \n", Code_Constant_Prepare, "Failed to define the constants."},
        {"Script_Prepare() \n", Script_Prepare, "Failed to compile the scripts."},
        {"TimeLine_Prepare() \n", TimeLine_Prepare, "Failed to compile the actions in the time lines."},
        {"Object_Prepare() \n", Object_Prepare, "Failed to compile the actions in the objects."},
        {"Room_Prepare() \n", Room_Prepare, "Failed to compile the actions in the objects."},
        {"Sound_Prepare() \n", Form_PrepareSounds, "Failed to prepare the sounds."},
    };
    for (const SPrepareStep& s : kSteps) {
        DebugConsole.Output("%s", s.log);
        if (!s.step()) {
            ShowMessageBox(s.failure);
            return false;
        }
    }
    Audio_PrepareSounds();
    DebugConsole.Output("InitGraphics() \n");
    DebugConsole.Output("Finished PrepareGame() \n");
    return true;
}

void GameData_Free()
{
    Extension_FreeAll();
    MotionPath_FreeAll();
    TimeLine_FreeTables();
    Form_FreeBlock();
    Form_ResetPositions();
    CompiledGame_Free();
    Form_FreeSideFile();
    delete g_pGameIni;
    g_pGameIni = nullptr;
    MemoryManager_Free(g_pGameIniPath);
    g_pGameIniPath = nullptr;
    MemoryManager_Free(g_TextureIds);
    g_TextureIds = nullptr;
    g_TextureCount = 0;
    Form_SetText(&g_pGameConfigName, nullptr);
    Form_SetText(&g_pGameProjectName, nullptr);
    Form_SetText(&g_pGameDisplayName, nullptr);
    Option_FreeConstants();
}
