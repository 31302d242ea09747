// Colour markup of the game's longer texts: one symbol in a word selects
// the word's colour and is never shown. Seven fixed symbols are tested in
// priority order, then the glyphs of the item qualities.
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/gui/Gui.h"
#include "game/support/Support_Script.h"

namespace {

struct SMarkup {
    const char* symbol;
    double colour;
};

const SMarkup kFixedSymbols[] = {
    {"|", 2410532},       // green
    {"~", 987080},        // red
    {">", 3965650},       // orange
    {"\u00A4", 16760320}, // sky blue
    {"$", 8421376},       // teal
    {"\u00E5", 16711935}, // magenta
    {"\u00A3", 1644970},  // dark red
};

// Every markup character, in the order they are removed: the backslash,
// the fixed symbols and the quality glyphs.
const char* const kAllSymbols[] = {"\\", "|", "~", ">", "\u00A4", "$", "\u00E5", "\u00A3",
                                   "\u00A7", "\u00CB", "\u00A2", "}", "@", "\u00BD"};

} // namespace

// The colour a text asks for, or -4 when it holds no symbol.
QVX_SCRIPT(stringGetSymbolColor)
{
    const Value text = Arg(0);
    for (const SMarkup& m : kFixedSymbols)
        if (Call(F::string_count, {m.symbol, text}).AsReal() > 0) return m.colour;
    for (int i = 0; i < 6; ++i) {
        const Value quality = Global(G::rarityIndex).At(i);
        if (Call(F::string_count, {CallScript(qvx_Script_getRaritySymbol, {quality}), text}).AsReal() > 0)
            return Global(G::guiItemQcol).At(ToInt(quality.AsReal()));
    }
    return -4;
}

// The text without any markup character.
QVX_SCRIPT(stringRemoveSpecialSymbols)
{
    Value text = Arg(0);
    for (const char* symbol : kAllSymbols) text = Call(F::string_replace_all, {text, symbol, ""});
    return text;
}
