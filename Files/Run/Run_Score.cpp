// The highscore table and its file. The file is "HISC", the file's length,
// then ten entries: the name's length, its bytes padded with 0xF0 to a
// multiple of four, and the score; an entry without a name is two zeros.
// The highscore window is not shown on this platform: its look is stored
// only.
#include "Files/Run/Run_Score.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Font/Text_Main.h"
#include "Files/Function/Function_Families.h"
#include "Files/IO/IO_Main.h"
#include "Files/Run/Run_Global.h"
#include "Files/Support/LoadSave.h"
#include "Platform/MemoryManager.h"

namespace {

constexpr const char* kHighscoreFile = "hiscore.dat";
constexpr uint32_t kHighscoreTag = 0x43534948u;   // "HISC"

struct SHighscoreEntry {
    bool hasName = false;
    std::string name;
    int32_t score = 0;
};

// The look of the highscore window (stored only).
struct SHighscoreLook {
    bool hasNobody = true;
    std::string nobody = "<nobody>";
    bool hasCaption = false;
    std::string caption;
    bool hasEscape = true;
    std::string escape = "press <Escape> to close";
    int32_t background = 0;
    bool border = false;
    int32_t backgroundColour = 0;
    int32_t newColour = 0;
    int32_t otherColour = 0;
    std::string fontName = "Times New Roman";
    int32_t fontSize = 0;
};

SHighscoreEntry g_Highscores[HIGHSCORE_PLACES];
bool g_HighscoreChanged = false;
SHighscoreLook g_HighscoreLook;

} // namespace

void Highscore_Clear()
{
    for (SHighscoreEntry& e : g_Highscores) {
        e.hasName = true;
        e.name = g_HighscoreLook.hasNobody ? g_HighscoreLook.nobody : "";
        e.score = 0;
    }
}

namespace HighscoreDetail {

void PutInt(std::vector<uint8_t>* out, int32_t v)
{
    const uint32_t u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) out->push_back(static_cast<uint8_t>(u >> (8 * i)));
}

bool GetInt(const uint8_t* data, uint32_t length, uint32_t* at, int32_t* v)
{
    if (*at > length || length - *at < 4) return false;
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(data[*at + i]) << (8 * i);
    *at += 4;
    *v = static_cast<int32_t>(u);
    return true;
}

int32_t Rounded(const ScriptValue* args, int n)
{
    return Real_RoundToInt32(ScriptValue_ToReal(&args[n]));
}

} // namespace HighscoreDetail

void Highscore_Init()
{
    g_HighscoreLook = SHighscoreLook{};
    Highscore_Clear();
    g_HighscoreChanged = false;
}

void Highscore_Insert(const char* name, int32_t score)
{
    int place = 0;
    while (place < HIGHSCORE_PLACES && g_Highscores[place].score >= score) ++place;
    if (place == HIGHSCORE_PLACES) return;
    for (int p = HIGHSCORE_PLACES - 1; p > place; --p) g_Highscores[p] = std::move(g_Highscores[p - 1]);
    SHighscoreEntry& e = g_Highscores[place];
    e.hasName = name != nullptr;
    // Longer names would end the reading of the file.
    e.name = name != nullptr ? std::string(name, strnlen(name, HIGHSCORE_NAME_LIMIT)) : "";
    e.score = score;
    g_HighscoreChanged = true;
}

int32_t Highscore_Value(int place)
{
    return place >= 1 && place <= HIGHSCORE_PLACES ? g_Highscores[place - 1].score : 0;
}

const char* Highscore_Name(int place)
{
    if (place < 1 || place > HIGHSCORE_PLACES || !g_Highscores[place - 1].hasName) return nullptr;
    return g_Highscores[place - 1].name.c_str();
}

bool Highscore_Changed()
{
    return g_HighscoreChanged;
}

void Highscore_Save()
{
    using namespace HighscoreDetail;
    if (!g_HighscoreChanged) return;
    g_HighscoreChanged = false;
    std::vector<uint8_t> bytes;
    PutInt(&bytes, static_cast<int32_t>(kHighscoreTag));
    PutInt(&bytes, 0);   // the length, known at the end
    for (const SHighscoreEntry& e : g_Highscores) {
        if (!e.hasName) {
            PutInt(&bytes, 0);
            PutInt(&bytes, 0);
            continue;
        }
        const int32_t length = static_cast<int32_t>(e.name.size());
        PutInt(&bytes, length);
        bytes.insert(bytes.end(), e.name.begin(), e.name.end());
        bytes.insert(bytes.end(), static_cast<size_t>((4 - length % 4) % 4), 0xF0);
        PutInt(&bytes, e.score);
    }
    const uint32_t total = static_cast<uint32_t>(bytes.size());
    for (int i = 0; i < 4; ++i) bytes[4 + static_cast<size_t>(i)] = static_cast<uint8_t>(total >> (8 * i));
    LoadSave_WriteFile(kHighscoreFile, bytes.data(), static_cast<int64_t>(bytes.size()));
}

void Highscore_Load()
{
    using namespace HighscoreDetail;
    g_HighscoreChanged = false;
    uint32_t length = 0;
    uint8_t* data = LoadSave_ReadSaveFile(kHighscoreFile, &length);
    if (data == nullptr) return;
    uint32_t at = 0;
    int32_t tag = 0, recorded = 0;
    if (GetInt(data, length, &at, &tag) && static_cast<uint32_t>(tag) == kHighscoreTag &&
        GetInt(data, length, &at, &recorded) && static_cast<uint32_t>(recorded) <= length) {
        for (SHighscoreEntry& e : g_Highscores) {
            int32_t nameLength = 0, score = 0;
            if (!GetInt(data, length, &at, &nameLength) || nameLength > HIGHSCORE_NAME_LIMIT) break;
            SHighscoreEntry read;
            if (nameLength > 0) {
                const uint32_t padded = (static_cast<uint32_t>(nameLength) + 3u) & ~3u;
                if (length - at < static_cast<uint32_t>(nameLength)) break;
                read.hasName = true;
                read.name.assign(reinterpret_cast<const char*>(data + at), static_cast<size_t>(nameLength));
                at = length - at < padded ? length : at + padded;
            }
            if (!GetInt(data, length, &at, &score)) break;
            read.score = score;
            e = std::move(read);
        }
    }
    MemoryManager_Free(data);
}

void Highscore_Draw(double x1, double y1, double x2, double y2)
{
    const int32_t rowHeight = Real_RoundToInt32((y2 - y1) / 10.0);
    const int32_t x = Real_RoundToInt32(x1);
    const int32_t width = Real_RoundToInt32(x2 - x1);
    int32_t y = Real_RoundToInt32(y1);
    for (const SHighscoreEntry& e : g_Highscores) {
        if (e.hasName) Text_Draw(static_cast<float>(x), static_cast<float>(y), e.name.c_str(), -1, -1);
        char text[16];
        std::snprintf(text, sizeof text, "%d", e.score);
        Text_Draw(static_cast<float>(x + width - Text_StringWidth(text, -1)), static_cast<float>(y), text, -1, -1);
        y += rowHeight;
    }
}

// ---- Built-ins ----

namespace HighscoreBuiltin {

using HighscoreDetail::Rounded;

#define HIGHSCORE_BUILTIN(name)                                                                                \
    void name([[maybe_unused]] ScriptValue* result, CObjectInstance*, CObjectInstance*, [[maybe_unused]] int argc, \
              [[maybe_unused]] ScriptValue* args)

// A text argument, or none.
bool TextArg(const ScriptValue* args, int n, std::string* text)
{
    if (!args[n].IsString()) return false;
    *text = args[n].str != nullptr ? args[n].str : "";
    return true;
}

HIGHSCORE_BUILTIN(highscore_show) { IO_Clear(); }
HIGHSCORE_BUILTIN(highscore_set_background) { g_HighscoreLook.background = Rounded(args, 0); }
HIGHSCORE_BUILTIN(highscore_set_border) { g_HighscoreLook.border = ScriptValue_ToReal(&args[0]) >= 0.5; }

HIGHSCORE_BUILTIN(highscore_set_font)
{
    std::string name;
    if (!TextArg(args, 0, &name)) return;
    g_HighscoreLook.fontName = name;
    g_HighscoreLook.fontSize = Rounded(args, 1);
    DebugConsole.Output("Function F_HighscoreSetFont has no implementation.\n\n");
}

HIGHSCORE_BUILTIN(highscore_set_strings)
{
    g_HighscoreLook.hasCaption = TextArg(args, 0, &g_HighscoreLook.caption);
    if (!g_HighscoreLook.hasCaption) g_HighscoreLook.caption.clear();
    g_HighscoreLook.hasNobody = TextArg(args, 1, &g_HighscoreLook.nobody);
    if (!g_HighscoreLook.hasNobody) g_HighscoreLook.nobody.clear();
    g_HighscoreLook.hasEscape = TextArg(args, 2, &g_HighscoreLook.escape);
    if (!g_HighscoreLook.hasEscape) g_HighscoreLook.escape.clear();
}

HIGHSCORE_BUILTIN(highscore_set_colors)
{
    g_HighscoreLook.backgroundColour = Rounded(args, 0);
    g_HighscoreLook.newColour = Rounded(args, 1);
    g_HighscoreLook.otherColour = Rounded(args, 2);
}

HIGHSCORE_BUILTIN(highscore_show_ext)
{
    g_HighscoreLook.background = Rounded(args, 1);
    g_HighscoreLook.border = ScriptValue_ToReal(&args[2]) >= 0.5;
    g_HighscoreLook.newColour = Rounded(args, 3);
    g_HighscoreLook.otherColour = Rounded(args, 4);
    std::string font;
    if (TextArg(args, 5, &font)) g_HighscoreLook.fontName = font;
    g_HighscoreLook.fontSize = Rounded(args, 6);
    IO_Clear();
}

HIGHSCORE_BUILTIN(highscore_clear) { Highscore_Clear(); }

HIGHSCORE_BUILTIN(highscore_add)
{
    std::string name;
    const bool hasName = TextArg(args, 0, &name);
    Highscore_Insert(hasName ? name.c_str() : nullptr, Rounded(args, 1));
}

HIGHSCORE_BUILTIN(highscore_add_current)
{
    Highscore_Insert("DEFAULT", score);
    IO_Clear();
}

HIGHSCORE_BUILTIN(highscore_value) { ScriptValue_SetReal(result, Highscore_Value(Rounded(args, 0))); }

HIGHSCORE_BUILTIN(highscore_name)
{
    const char* name = Highscore_Name(Rounded(args, 0));
    ScriptValue_SetString(result, name != nullptr ? name : "");
}

HIGHSCORE_BUILTIN(draw_highscore)
{
    Highscore_Draw(ScriptValue_ToReal(&args[0]), ScriptValue_ToReal(&args[1]), ScriptValue_ToReal(&args[2]),
                   ScriptValue_ToReal(&args[3]));
}

} // namespace HighscoreBuiltin

void Highscore_RegisterFunctions()
{
    using namespace HighscoreBuiltin;
    Function_Add("highscore_show", highscore_show, 1);
    Function_Add("highscore_set_background", highscore_set_background, 1);
    Function_Add("highscore_set_border", highscore_set_border, 1);
    Function_Add("highscore_set_font", highscore_set_font, 3);
    Function_Add("highscore_set_strings", highscore_set_strings, 3);
    Function_Add("highscore_set_colors", highscore_set_colors, 3);
    Function_Add("highscore_show_ext", highscore_show_ext, 7);
    Function_Add("highscore_clear", highscore_clear, 0);
    Function_Add("highscore_add", highscore_add, 2);
    Function_Add("highscore_add_current", highscore_add_current, 0);
    Function_Add("highscore_value", highscore_value, 1);
    Function_Add("highscore_name", highscore_name, 1);
    Function_Add("draw_highscore", draw_highscore, 4);
}
