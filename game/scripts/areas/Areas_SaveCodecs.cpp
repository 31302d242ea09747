// The run codes of save lines: older character, stash and graveyard files
// shortened runs of the hexadecimal text forms into single symbols; the
// readers expand them (a line in today's form holds none of the symbols and
// comes back unchanged), the writers store the text forms as they are. The
// minimap texts have a run code of their own, and the hooks for permanent
// minimap data only log that they are switched off.
#include <string>

#include "game/scripts/areas/Areas.h"
#include "game/scripts/areas/Areas_Save.h"
#include "game/scripts/foundation/Foundation.h"

namespace {

std::string Repeat(const char* piece, int times)
{
    std::string s;
    for (int i = 0; i < times; ++i) s += piece;
    return s;
}

struct SRun {
    const char* symbol;
    std::string run;
};

// The save run code, in the order the expansion applies it.
const SRun kSaveRuns[] = {
    {"%", Repeat("30", 7)},
    {"?", std::string(17, '0')},
    {"!", std::string(11, '0')},
    {"@", std::string(6, '0')},
};

const std::string kMinimapPairs = Repeat("30", 11);
const std::string kMinimapMarks = Repeat("3F", 65) + "3";
const std::string kMinimap150 = std::string(150, '0');
const std::string kMinimap77 = std::string(77, '0');
const std::string kMinimap20 = std::string(20, '0');
const std::string kMinimapBlock = std::string(71, '?');

} // namespace

QVX_SCRIPT(hexStringCompress) { return Arg(0); }

QVX_SCRIPT(hexStringExpand)
{
    Value text = Arg(0);
    for (const SRun& r : kSaveRuns) text = Call(F::string_replace_all, {text, r.symbol, r.run.c_str()});
    return text;
}

QVX_SCRIPT(minimapStringCompress)
{
    Value text = Arg(0);
    const std::pair<const std::string*, const char*> steps[] = {
        {&kMinimapPairs, "%"}, {&kMinimapMarks, "+"}, {&kMinimap150, "?"},
        {&kMinimap77, "!"},    {&kMinimap20, "@"},    {&kMinimapBlock, "="},
    };
    for (const auto& [run, symbol] : steps) text = Call(F::string_replace_all, {text, run->c_str(), symbol});
    return text;
}

QVX_SCRIPT(minimapStringExpand)
{
    Value text = Arg(0);
    const std::pair<const char*, const std::string*> steps[] = {
        {"=", &kMinimapBlock}, {"%", &kMinimapPairs}, {"+", &kMinimapMarks},
        {"?", &kMinimap150},   {"!", &kMinimap77},    {"@", &kMinimap20},
    };
    for (const auto& [symbol, run] : steps) text = Call(F::string_replace_all, {text, symbol, run->c_str()});
    return text;
}

QVX_SCRIPT_NO_VALUE(minimapDataLoad)
{
    CallScript(qvx_Script_debug_log_add, {"== MINIMAP PERMANENT LOAD IGNORED =="});
}

QVX_SCRIPT_NO_VALUE(minimapDataSave)
{
    CallScript(qvx_Script_debug_log_add, {"== MINIMAP PERMANENT SAVE IGNORED =="});
}
