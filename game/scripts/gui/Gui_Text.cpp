// Small texts of the windows: a stat's number, an item quality's colour
// symbol, the glyph or key name of an action's binding and a stack's
// quantity.
#include "game/scripts/actors/Actors.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/gui/Gui.h"
#include "game/scripts/players/Players.h"
#include "game/support/Support_Script.h"

#include <cmath>
#include <cstdio>
#include <string>

// A script that may leave the caller's result as it was: the body is a
// `bool Run(Value& out)` that gives true when it has a value in `out`.
#define GUI_SCRIPT_MAYBE_VALUE(name)                                                                             \
    namespace qvx_units {                                                                                        \
    using namespace ::qvx;                                                                                       \
    struct Script_##name final : ::qvx::Script {                                                                \
        using Script::Script;                                                                                    \
        bool Run(Value& out);                                                                                    \
    };                                                                                                           \
    }                                                                                                            \
    QVX_UNIT_SIGNATURE(qvx_Script_##name)                                                                        \
    {                                                                                                            \
        qvx_units::Script_##name unit(self, other, argc, args);                                                  \
        ::qvx::Value out;                                                                                        \
        if (unit.Run(out)) return ::qvx::Script::Return(result, std::move(out));                                 \
        return result;                                                                                           \
    }                                                                                                            \
    static const ::qvx::CodeRegistrar qvx_registrar_Script_##name("qvx_Script_" #name, &qvx_Script_##name);     \
    bool qvx_units::Script_##name::Run(Value& out)

namespace {

// The colour symbols of the item qualities 0 to 5.
const char* const kQualitySymbols[] = {"\u00A7", "\u00CB", "\u00A2", "}", "@", "\u00BD"};

// A positive number with one decimal, as the game prints it: first to 17
// significant digits, then rounded at the decimal by the next digit alone,
// 5 and up rounding up (so 1.25 gives 1.3, and 12.35, stored just below,
// 12.4).
std::string Gui_OneDecimal(double v)
{
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.17g", v);
    const std::string text = digits;
    const size_t point = text.find('.');
    const std::string whole = text.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    const int first = fraction.size() > 0 ? fraction[0] - '0' : 0;
    const int next = fraction.size() > 1 ? fraction[1] - '0' : 0;
    const long long tenths = std::stoll(whole) * 10 + first + (next >= 5 ? 1 : 0);
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

} // namespace

// GUIstatGet(player, stat, round, percent, addend): the stat's value as
// text with thousands grouped, led by "*" when it has reached the stat's
// cap (a cap of 0 is none); the addend is added after the cap test.
QVX_SCRIPT(GUIstatGet)
{
    Value value = CallScript(qvx_Script_statGet, {Arg(0), Arg(1)});
    Real cap = CallScript(qvx_Script_statGetCap, {Arg(1)}).AsReal();
    if (ArgReal(3) > 0.5) {
        value = value * 100;
        cap = cap * 100;
    }
    if (ArgReal(2) > 0.5) value = Call(F::round, {value});
    const bool capped = value.IsReal() && Real(std::fabs(cap.d)) > 0 && !(value.AsReal() < cap);
    value = value + Arg(4);
    const Value text = CallScript(qvx_Script_string_thousands, {value});
    return capped ? Value("*") + text : text;
}

// getRaritySymbol(quality): the one-character colour symbol of the quality
// (truncated); no value outside 0 to 5.
GUI_SCRIPT_MAYBE_VALUE(getRaritySymbol)
{
    const Real quality = Trunc(ArgReal(0));
    if (quality < 0 || quality > 5) return false;
    out = Value(kQualitySymbols[ToInt(quality)]);
    return true;
}

// GUIgetbtnimg(action, player): the frame of the glyph sprite that shows
// the gamepad button bound to the action; undefined for other bindings.
QVX_SCRIPT(GUIgetbtnimg)
{
    const Value code = CallScript(qvx_Script_buttonGetCode, {Arg(0), Arg(1)});
    return Call(F::ds_map_find_value, {Global(G::GUIbtnimg), code});
}

// GUIgetkeyname(action, player): the name of the key or mouse button bound
// to the action.
QVX_SCRIPT(GUIgetkeyname)
{
    return CallScript(qvx_Script_getKeyName, {CallScript(qvx_Script_buttonGetCode, {Arg(0), Arg(1)})});
}

// itemFormatQT(quantity): "x" and the count below 100, the count below
// 1000, else thousands with one decimal (the first ".0" dropped) and "K".
// Anything but a real, and NaN, gives no value.
GUI_SCRIPT_MAYBE_VALUE(itemFormatQT)
{
    if (!Call(F::is_real, {Arg(0)}).IsTrue()) return false;
    const Real q = ArgReal(0);
    if (std::isnan(q.d)) return false;
    if (q < 100) {
        out = Value("x") + Call(F::string, {q});
    } else if (q < 1000) {
        out = Call(F::string, {q});
    } else {
        const Value thousands(Gui_OneDecimal((q / 1000).d).c_str());
        out = Call(F::string_replace, {thousands, ".0", ""}) + Value("K");
    }
    return true;
}
