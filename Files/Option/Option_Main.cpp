// The game options of the "OPTN" chunk. The chunk has two layouts: the old
// one with one 32-bit word per option, and the new one (first word negative)
// with one bit per switch in a 64-bit flags word.
#include "Files/Option/Option_Main.h"

#include <cstdlib>
#include <cstring>

#include "Files/Code/Code_Error.h"
#include "Files/Graphics/Graphics_Main.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Variable/VariableList.h"
#include "Platform/MemoryManager.h"

bool g_StartFullScreen = false;
bool g_UseNewAudio = false;
bool g_ShowCursor = true;
uint32_t g_WindowColour = 0xFFFFFFu;
bool g_ChangeResolution = false;
int32_t g_ColourDepthCode = 0;
int32_t g_ResolutionCode = 0;
int32_t g_FrequencyCode = 0;
bool g_AltEnterFullScreen = true;
bool g_PauseWhenInactive = false;

bool g_OptionSwitch2 = false;
bool g_OptionSwitch4 = false;
int32_t g_OptionInt16 = 100;
bool g_OptionSwitch6 = false;
bool g_OptionSwitch7 = false;
bool g_OptionSwitch9 = false;
int32_t g_OptionInt36 = 0;
bool g_OptionSwitch11 = true;
bool g_OptionSwitch12 = true;
bool g_OptionSwitch13 = true;
bool g_OptionSwitch14 = true;
bool g_OptionSwitch15 = true;
int32_t g_OptionInt40 = 0;
bool g_OptionSwitch17 = false;
bool g_OptionSwitch18 = false;
bool g_OptionSwitch19 = true;
const uint8_t* g_OptionPosition52 = nullptr;
bool g_OptionSwitch21 = false;
int32_t g_OptionInt56 = 255;
bool g_OptionSwitch22 = true;
bool g_OptionSwitch23 = false;
bool g_OptionSwitch26 = false;

int32_t g_OptionConstantCount = 0;
char** g_OptionConstantNames = nullptr;
char** g_OptionConstantValues = nullptr;
int32_t g_GameVersionMajor = 0;
int32_t g_GameVersionMinor = 0;

namespace {

// Where each switch lives in the two layouts: its bit in the new layout's
// flags word and the offset of its word in the old layout (-1: not in the old
// layout, where it is set off).
struct SOptionSwitch {
    bool* flag;
    uint64_t bit;
    int32_t oldOffset;
};

const SOptionSwitch kOptionSwitches[] = {
    {&g_StartFullScreen, 0x1, 0},
    {&g_OptionSwitch2, 0x2, 4},
    {&g_UseNewAudio, 0x4, 8},
    {&g_OptionSwitch4, 0x8, 12},
    {&g_ShowCursor, 0x10, 16},
    {&g_OptionSwitch6, 0x20, 24},
    {&g_OptionSwitch7, 0x40, 28},
    {&g_ChangeResolution, 0x80, 36},
    {&g_OptionSwitch9, 0x100, 52},
    {&g_AltEnterFullScreen, 0x200, 60},
    {&g_OptionSwitch11, 0x400, 64},
    {&g_OptionSwitch12, 0x800, 68},
    {&g_OptionSwitch13, 0x1000, 72},
    {&g_OptionSwitch14, 0x2000, 76},
    {&g_OptionSwitch15, 0x4000, 80},
    {&g_PauseWhenInactive, 0x8000, 88},
    {&g_OptionSwitch17, 0x1000000, -1},
    {&g_OptionSwitch18, 0x2000000, -1},
    {&g_OptionSwitch19, 0x10000, 92},
    {&g_OptionSwitch21, 0x20000, 108},
    {&g_OptionSwitch22, 0x40000, 116},
    {&g_OptionSwitch23, 0x100000, 124},
    {&g_AllErrorsFatal, 0x200000, 128},
    {&g_UnsetVariableIsError, 0x400000, 132},
};
constexpr uint64_t OPTION_BIT_SWITCH26 = 0x800000;
constexpr uint32_t OPTION_OLD_SWITCH26 = 136;

// The integers: their word offsets in the new and the old layout.
struct SOptionInteger {
    int32_t* value;
    uint32_t newOffset;
    uint32_t oldOffset;
};

const SOptionInteger kOptionIntegers[] = {
    {&g_OptionInt16, 16, 20},
    {&g_ColourDepthCode, 24, 40},
    {&g_ResolutionCode, 28, 44},
    {&g_FrequencyCode, 32, 48},
    {&g_OptionInt36, 36, 56},
    {&g_OptionInt40, 40, 84},
};

// The last word each layout reads before its constants.
constexpr uint32_t OPTION_NEW_SIZE = 64;    // ... integer at 56, count at 60
constexpr uint32_t OPTION_OLD_SIZE = 144;   // ... switch 26 at 136, count at 140

void OptionMain_SetText(char** slot, const char* text)
{
    if (text == nullptr) {
        MemoryManager_Free(*slot);
        *slot = nullptr;
        return;
    }
    const size_t n = std::strlen(text) + 1;
    // The slot's block is reused when it is large enough.
    if (*slot == nullptr || MemoryManager_Size(*slot) < n) {
        MemoryManager_Free(*slot);
        *slot = static_cast<char*>(MEM_ALLOC(n));
    }
    std::memcpy(*slot, text, n);
}

void OptionMain_ResizeConstants(int32_t count)
{
    for (int32_t i = count; i < g_OptionConstantCount; ++i) {
        MemoryManager_Free(g_OptionConstantNames[i]);
        MemoryManager_Free(g_OptionConstantValues[i]);
    }
    if (count == 0) {
        MemoryManager_Free(g_OptionConstantNames);
        MemoryManager_Free(g_OptionConstantValues);
        g_OptionConstantNames = nullptr;
        g_OptionConstantValues = nullptr;
    } else {
        const size_t bytes = static_cast<size_t>(count) * sizeof(char*);
        // Grown slots come back cleared (null).
        g_OptionConstantNames = static_cast<char**>(MEM_REALLOC(g_OptionConstantNames, bytes));
        g_OptionConstantValues = static_cast<char**>(MEM_REALLOC(g_OptionConstantValues, bytes));
        for (int32_t i = g_OptionConstantCount; i < count; ++i) {
            g_OptionConstantNames[i] = nullptr;
            g_OptionConstantValues[i] = nullptr;
        }
    }
    g_OptionConstantCount = count;
}

// The constant list {u32 count, {u32 name, u32 value}[count]} at `at`.
void OptionMain_ReadConstants(const uint8_t* chunk, uint32_t size, uint32_t at)
{
    const uint32_t count = GameData_U32(chunk + at);
    if (count > (size - at - 4) / 8) {
        GameData_ReportDamage("the options chunk lists %u constants but has room for %u", count, (size - at - 4) / 8);
        return;
    }
    OptionMain_ResizeConstants(static_cast<int32_t>(count));
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* entry = chunk + at + 4 + 8 * i;
        const char* name = GameData_String(GameData_U32(entry));
        const char* value = GameData_String(GameData_U32(entry + 4));
        if (GameData_IsDamaged()) return;
        OptionMain_SetText(&g_OptionConstantNames[i], name);
        OptionMain_SetText(&g_OptionConstantValues[i], value);
        if (name == nullptr) continue;
        if (std::strcmp(name, "VersionMajor") == 0) g_GameVersionMajor = std::atoi(value != nullptr ? value : "");
        if (std::strcmp(name, "VersionMinor") == 0) g_GameVersionMinor = std::atoi(value != nullptr ? value : "");
    }
}

// A position inside the block (null when the word lies outside it).
const uint8_t* OptionMain_Position(uint32_t offset)
{
    return offset < GameData_Length() ? GameData_Block() + offset : nullptr;
}

} // namespace

void Option_SetDefaults()
{
    g_StartFullScreen = false;
    g_OptionSwitch2 = false;
    g_OptionSwitch4 = false;
    g_ShowCursor = true;
    g_OptionInt16 = 100;
    g_OptionSwitch6 = false;
    g_OptionSwitch7 = false;
    g_WindowColour = 0xFFFFFFu;
    g_ChangeResolution = false;
    g_ColourDepthCode = 0;
    g_ResolutionCode = 0;
    g_FrequencyCode = 0;
    g_OptionSwitch9 = false;
    g_OptionInt36 = 0;
    g_AltEnterFullScreen = true;
    g_OptionSwitch11 = true;
    g_OptionSwitch12 = true;
    g_OptionSwitch13 = true;
    g_OptionSwitch14 = true;
    g_OptionSwitch15 = true;
    g_OptionInt40 = 0;
    g_PauseWhenInactive = false;
    g_OptionSwitch19 = true;
    g_OptionSwitch21 = false;
    g_OptionInt56 = 255;
    g_OptionSwitch22 = true;
    g_OptionSwitch23 = false;
    g_AllErrorsFatal = false;
    g_UnsetVariableIsError = false;
    g_ShowErrorForm = true;
    OptionMain_ResizeConstants(0);
}

bool Option_ReadChunk(const uint8_t* chunk, uint32_t size)
{
    if (chunk == nullptr || size < 4) {
        GameData_ReportDamage("the options chunk is too short (%u bytes)", size);
        return true;
    }
    const auto first = static_cast<int32_t>(GameData_U32(chunk));
    if (first < 0) {
        if (size < 8 || GameData_U32(chunk + 4) != 2) return false;
        if (size < OPTION_NEW_SIZE) {
            GameData_ReportDamage("the options chunk is too short (%u bytes)", size);
            return true;
        }
        const uint64_t flags = GameData_U32(chunk + 8) | (static_cast<uint64_t>(GameData_U32(chunk + 12)) << 32);
        for (const SOptionSwitch& s : kOptionSwitches) *s.flag = (flags & s.bit) != 0;
        for (const SOptionInteger& n : kOptionIntegers) *n.value = static_cast<int32_t>(GameData_U32(chunk + n.newOffset));
        g_WindowColour = GameData_U32(chunk + 20);
        g_OptionPosition52 = OptionMain_Position(GameData_U32(chunk + 52));
        g_OptionInt56 = GameData_U32(chunk + 56) != 0 ? 1 : 0;
        if (g_BytecodeVersion >= 5) g_OptionSwitch26 = (flags & OPTION_BIT_SWITCH26) != 0;
        Window_SetColour(g_WindowColour);
        OptionMain_ReadConstants(chunk, size, 60);
    } else {
        if (size < OPTION_OLD_SIZE) {
            GameData_ReportDamage("the options chunk is too short (%u bytes)", size);
            return true;
        }
        for (const SOptionSwitch& s : kOptionSwitches)
            *s.flag = s.oldOffset >= 0 && GameData_U32(chunk + s.oldOffset) != 0;
        for (const SOptionInteger& n : kOptionIntegers) *n.value = static_cast<int32_t>(GameData_U32(chunk + n.oldOffset));
        g_WindowColour = GameData_U32(chunk + 32);
        g_OptionPosition52 = OptionMain_Position(GameData_U32(chunk + 104));
        g_OptionInt56 = GameData_U32(chunk + 112) != 0 ? 1 : 0;
        if (g_BytecodeVersion >= 5) g_OptionSwitch26 = GameData_U32(chunk + OPTION_OLD_SWITCH26) != 0;
        Window_SetColour(g_WindowColour);
        OptionMain_ReadConstants(chunk, size, 140);
    }
    if (g_InAWindow) g_StartFullScreen = false;
    return true;
}

void Option_FreeConstants()
{
    OptionMain_ResizeConstants(0);
}
