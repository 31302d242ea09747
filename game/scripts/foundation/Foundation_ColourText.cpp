// Coloured text laid out word by word: the text is cut into words (each
// keeps the delimiter that ends it), every word is measured, moved to a new
// line when it would reach the wrap width, and drawn on its own in the
// colour its markup asks for. Upper-case element keywords ("FIRE") are shown
// as the element's display name in the element's colour.
//
// Two colour rules exist. The markup symbols (stringGetSymbolColor) colour
// one word each. The three markers of the plain and scaled drawers ("\" the
// caller's colour, "|" green, "~" red) switch a colour that stays in force
// until the next marker word.
#include <algorithm>
#include <initializer_list>

#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/foundation/Foundation_Internal.h"
#include "game/support/Support_Script.h"

namespace {

using qvx::Real;
using qvx::Value;
namespace F = qvx::F;

constexpr double kTextCream = 13824767;   // unmarked words
constexpr double kMarkerGreen = 2410532;  // "|"
constexpr double kMarkerRed = 987080;     // "~"

// A delimiter found at this position or later counts as absent.
constexpr double kFarPosition = 9999;

bool TextHas(const char* part, const Value& text)
{
    return Foundation_Call(F::string_count, {part, text}).AsReal() > 0;
}

Value TextReplaceAll(const Value& text, const char* from, const char* to)
{
    return Foundation_Call(F::string_replace_all, {text, from, to});
}

Real TextWidth(const Value& text)
{
    return Foundation_Call(F::string_width, {text}).AsReal();
}

// The height of one line in the current font.
Real LineHeight()
{
    return Foundation_Call(F::string_height, {"A"}).AsReal();
}

// Cuts the next word off the front of `rest`: up to and including the first
// of the delimiters, or the whole rest when none is there. False when the
// rest is empty.
bool CutWord(Value& rest, Value& word, std::initializer_list<const char*> delimiters)
{
    Real cut = kFarPosition;
    for (const char* d : delimiters) {
        const Real at = Foundation_Call(F::string_pos, {d, rest}).AsReal();
        if (at > 0 && at < cut) cut = at;
    }
    if (cut == kFarPosition) cut = Foundation_Call(F::string_length, {rest}).AsReal();
    if (cut == 0) return false;
    word = Foundation_Call(F::string_copy, {rest, 1, cut});
    rest = Foundation_Call(F::string_delete, {rest, 1, cut});
    return true;
}

// The three-marker rule: the first marker the word holds sets the colour
// (which stays for the words after it); all three are removed.
void ApplyMarkers(Value& word, Real& colour, Real markerColour)
{
    if (TextHas("\\", word))
        colour = markerColour;
    else if (TextHas("|", word))
        colour = kMarkerGreen;
    else if (TextHas("~", word))
        colour = kMarkerRed;
    for (const char* marker : {"\\", "|", "~"}) word = TextReplaceAll(word, marker, "");
}

// The element maps of the game: keyword to id, id to display name, id to
// colour.
struct SElementMaps {
    Value keyword, name, colour;
};

// When the word's letters (spaces aside) are an element keyword, the first
// occurrence of them becomes the element's display name. The element id, or
// undefined when the word names none.
Value NameElement(Value& word, const SElementMaps& maps)
{
    const Value key = Foundation_Call(F::string_letters, {TextReplaceAll(word, " ", "")});
    Value element = Foundation_Call(F::ds_map_find_value, {maps.keyword, key});
    if (!element.IsUndefined())
        word = Foundation_Call(F::string_replace,
                               {word, key, Foundation_Call(F::ds_map_find_value, {maps.name, element})});
    return element;
}

// How the outlined word loop colours, places and draws its words.
struct SWordStyle {
    bool symbols = true;        // markup symbols; otherwise the three markers
    bool draw = true;           // false: only measure
    Real colour = kTextCream;   // symbols: unmarked words; markers: the "\" colour
    Real wrap = 0;
    Real scale = 1;
    Real inset = 0;
    // A word naming an element that holds a "#" starts a new line.
    bool hashBreaks = false;
};

struct SLaidOut {
    Real height;   // the y offset after the last word plus one line
    Real widest;   // the widest line
};

// The outlined word loop: words cut at spaces, drawn with draw_text_outline
// at (x, y) + inset + offsets. A lone "." never wraps, so it stays after the
// word before it.
SLaidOut LayOutWords(Real x, Real y, const Value& text, const SWordStyle& style, const SElementMaps& maps)
{
    const Real lineHeight = LineHeight() * style.scale;
    Real xOffset = 0, yOffset = 0, widest = 0;
    Real current = kTextCream;   // the markers' colour, kept from word to word
    Value rest = text, word;
    while (CutWord(rest, word, {" "})) {
        const bool fullStop =
            TextHas(".", word) && Foundation_Call(F::string_length, {word}).AsReal() < 2;
        Real colour = style.colour;
        if (!style.symbols) {
            ApplyMarkers(word, current, style.colour);
            colour = current;
        } else {
            if (style.draw) {
                const Real asked = Foundation_CallScript(qvx_Script_stringGetSymbolColor, {word}).AsReal();
                if (asked != -4) colour = asked;
            }
            word = Foundation_CallScript(qvx_Script_stringRemoveSpecialSymbols, {word});
        }
        const Value element = NameElement(word, maps);
        if (!element.IsUndefined()) {
            if (style.draw) {
                const Real elementColour = Foundation_Call(F::ds_map_find_value, {maps.colour, element}).AsReal();
                if (elementColour != -4) colour = elementColour;
            }
            if (style.hashBreaks && TextHas("#", word)) {
                widest = std::max(widest.d, xOffset.d);
                xOffset = 0;
                yOffset += lineHeight;
            }
        }
        const Real width = TextWidth(word) * style.scale;
        if (xOffset + width >= style.wrap && !fullStop) {
            widest = std::max(widest.d, xOffset.d);
            xOffset = 0;
            yOffset += lineHeight;
        }
        if (style.draw)
            Foundation_CallScript(qvx_Script_draw_text_outline, {x + style.inset + xOffset, y + style.inset + yOffset,
                                                                 word, colour, style.scale, 999});
        xOffset += width;
    }
    return {yOffset + lineHeight, std::max(widest.d, xOffset.d)};
}

} // namespace

// print_text_color(x, y, text, marker colour, shadow offset, wrap width):
// words cut at spaces, commas and full stops, coloured by the three markers
// (cream until the first), each drawn over a black shadow. A comma or full
// stop is always followed by exactly one space; "#" is dropped.
QVX_SCRIPT_NO_VALUE(print_text_color)
{
    Value rest = TextReplaceAll(TextReplaceAll(TextReplaceAll(Arg(2), ", ", ","), ". ", "."), "#", "");
    const Real x = ArgReal(0), y = ArgReal(1), shadow = ArgReal(4), wrap = ArgReal(5), marker = ArgReal(3);
    const Real lineHeight = LineHeight();
    Real xOffset = 0, yOffset = 0, colour = kTextCream;
    Value word;
    while (CutWord(rest, word, {" ", ",", "."})) {
        ApplyMarkers(word, colour, marker);
        word = TextReplaceAll(TextReplaceAll(TextReplaceAll(word, ",", ", "), ".", ". "), "  ", " ");
        const Real width = TextWidth(word);
        if (xOffset + width >= wrap) {
            xOffset = 0;
            yOffset += lineHeight;
        }
        Call(F::draw_set_colour, {0});
        Call(F::draw_text, {x + shadow + xOffset, y + shadow + yOffset, word});
        Call(F::draw_set_colour, {Trunc(colour)});
        Call(F::draw_text, {x + xOffset, y + yOffset, word});
        xOffset += width;
    }
}

// print_text_color_outline(x, y, text, base colour, unused, wrap width):
// outlined words, each in the colour of its own markup symbol or the base
// colour; the height of the drawn block.
QVX_SCRIPT(print_text_color_outline)
{
    SWordStyle style;
    style.colour = ArgReal(3);
    style.wrap = ArgReal(5);
    const SElementMaps maps{Global(G::elementKeyword), Global(G::elementStr), Global(G::elementCol)};
    return LayOutWords(ArgReal(0), ArgReal(1), Arg(2), style, maps).height;
}

// print_text_color_outline_ext(x, y, text, marker colour, inset, wrap width,
// scale): outlined words coloured by the three markers, scaled (letters,
// line height and advances) and moved by the inset.
QVX_SCRIPT_NO_VALUE(print_text_color_outline_ext)
{
    SWordStyle style;
    style.symbols = false;
    style.colour = ArgReal(3);
    style.inset = ArgReal(4);
    style.wrap = ArgReal(5);
    style.scale = ArgReal(6);
    style.hashBreaks = true;
    const SElementMaps maps{Global(G::elementKeyword), Global(G::elementStr), Global(G::elementCol)};
    LayOutWords(ArgReal(0), ArgReal(1), Arg(2), style, maps);
}

// print_text_color_string_width(x, y, text, unused, wrap width): the width of
// the widest line print_text_color_outline would draw, nothing drawn.
QVX_SCRIPT(print_text_color_string_width)
{
    SWordStyle style;
    style.draw = false;
    style.wrap = ArgReal(4);
    const SElementMaps maps{Global(G::elementKeyword), Global(G::elementStr), Value()};
    return LayOutWords(0, 0, Arg(2), style, maps).widest;
}
