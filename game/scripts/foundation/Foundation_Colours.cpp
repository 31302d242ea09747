// Sign colours (red below zero, green above, cream at zero), colour shader
// uniforms, the floating texts over the caller (messages and status words),
// and a map printed to the log.
#include <algorithm>
#include <cmath>

#include "game/scripts/foundation/Foundation.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

constexpr double kNegativeColour = 987080;
constexpr double kPositiveColour = 2410532;
constexpr double kZeroColour = 13824767;

} // namespace

// The colour of a signed number written as text: any "-" makes it
// negative; otherwise its digits alone decide.
QVX_SCRIPT(getColString)
{
    if (Call(F::string_count, {"-", Arg(0)}).AsReal() > 0) return kNegativeColour;
    const Real d = Call(F::real, {Call(F::string_digits, {Arg(0)})}).AsReal();
    return std::fabs(d.d) > ValueEpsilon ? kPositiveColour : kZeroColour;
}

QVX_SCRIPT(getColVal)
{
    const Real x = ArgReal(0);
    if (std::fabs(x.d) <= ValueEpsilon) return kZeroColour;
    return x > 0 ? kPositiveColour : kNegativeColour;
}

// A colour and an alpha into a four-component uniform, each 0 to 1.
QVX_SCRIPT(shader_set_uniform_color)
{
    Call(F::shader_set_uniform_f, {Arg(0), Call(F::color_get_red, {Arg(1)}).AsReal() / 255,
                                   Call(F::color_get_green, {Arg(1)}).AsReal() / 255,
                                   Call(F::color_get_blue, {Arg(1)}).AsReal() / 255, Arg(2)});
    return Value();
}

// A floating text over the caller ("It's locked"), on a dark box sized to
// it, for at least 120 steps and 6 steps a character. The font stays set
// to the text's.
QVX_SCRIPT(leviTxtCreate)
{
    const Value id = Call(F::instance_create, {Get(B::x), Get(B::y), ids::object::leviTxt});
    const Value colour = Arg(0);
    const Value text = Arg(1);
    QVX_WITH(ToInt(id.AsReal()))
    {
        Self(I::col) = colour;
        Self(I::numtext) = text;
        Call(F::draw_set_font, {Self(I::numfont)});
        const Value shown = Call(F::string, {Self(I::numtext)});
        Self(I::halfwidth) = (Call(F::string_width, {shown}).AsReal() + 6) * 0.5 * Global(G::txtscale).AsReal();
        Set(B::alarm, std::max(120.0, Call(F::string_length, {shown}).AsReal().d * 6), 0);
    }
    return Value();
}

// Every key of a map with its value, to the log.
QVX_SCRIPT(ds_map_print)
{
    CallScript(qvx_Script_debug_log_add, {Value("PRINTING MAP ID ") + Call(F::string, {Arg(0)})});
    if (ArgReal(0) == -4) {
        CallScript(qvx_Script_debug_log_add, {"NO MAP!!"});
        return Value();
    }
    Value key = Call(F::ds_map_find_first, {Arg(0)});
    do {
        CallScript(qvx_Script_debug_log_add, {Call(F::string, {key}) + Value(" = ") +
                                              Call(F::string, {Call(F::ds_map_find_value, {Arg(0), key})})});
        key = Call(F::ds_map_find_next, {Arg(0), key});
    } while (!key.IsUndefined());
    CallScript(qvx_Script_debug_log_add, {"======== DONE =========="});
    return Value();
}

QVX_SCRIPT(file_text_close_all)
{
    return Value();
}

// A status word ("Stunned!") rising from the caller, with no box; a newer
// text of the same actor with the same words replaces the older one.
QVX_SCRIPT(statusTxtCreate)
{
    if (!(Global(G::statustxt).AsReal() > 0.5)) return Value();
    const Value id = Call(F::instance_create, {Get(B::x), Get(B::y), ids::object::leviTxt});
    const Value colour = Arg(0);
    const Value text = Arg(1);
    const Value owner = Get(B::id);
    Value words;
    QVX_WITH(ToInt(id.AsReal()))
    {
        Self(I::floatCol) = colour;
        Self(I::floatTxt) = text;
        Call(F::draw_set_font, {Self(I::numfont)});
        Self(I::floatBox) = 0;
        Self(I::papi) = owner;
        Set(B::alarm, std::max(120.0, Call(F::string_length, {Call(F::string, {text})}).AsReal().d * 6), 0);
        words = Call(F::string, {Self(I::floatTxt)});
    }
    QVX_WITH(ids::object::leviTxt)
    {
        if (Get(B::id) == id) continue;
        if (Self(I::papi).Get() == owner && Call(F::string, {Self(I::floatTxt)}) == words) Call(F::instance_destroy);
    }
    return Value();
}
