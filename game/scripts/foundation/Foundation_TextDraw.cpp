// Text with a one-pixel black outline (four copies: right, left, below,
// above) or a drop shadow, drawn under the text itself so it reads over
// any background. All but draw_text_outline_ext leave the draw colour at the
// text's colour (its whole part). The shadow members drop every "|" (a
// colour switch of the coloured-text scripts) from their text.
#include "game/scripts/foundation/Foundation.h"
#include "game/support/Support_Script.h"

namespace {

constexpr int kOutlineOffsets[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

} // namespace

// draw_text_outline(x, y, text, colour, scale, width)
QVX_SCRIPT(draw_text_outline)
{
    const Real x = ArgReal(0), y = ArgReal(1);
    Call(F::draw_set_colour, {0});
    for (const auto& o : kOutlineOffsets)
        Call(F::draw_text_ext_transformed, {x + o[0], y + o[1], Call(F::string, {Arg(2)}), -1, Arg(5), Arg(4), Arg(4), 0});
    Call(F::draw_set_colour, {Trunc(ArgReal(3))});
    Call(F::draw_text_ext_transformed, {x, y, Call(F::string, {Arg(2)}), -1, Arg(5), Arg(4), Arg(4), 0});
    return Value();
}

// draw_text_outline_col(x, y, text, colour, scale, width, outline colour)
QVX_SCRIPT(draw_text_outline_col)
{
    const Real x = ArgReal(0), y = ArgReal(1);
    Call(F::draw_set_colour, {Trunc(ArgReal(6))});
    for (const auto& o : kOutlineOffsets)
        Call(F::draw_text_ext_transformed, {x + o[0], y + o[1], Call(F::string, {Arg(2)}), -1, Arg(5), Arg(4), Arg(4), 0});
    Call(F::draw_set_colour, {Trunc(ArgReal(3))});
    Call(F::draw_text_ext_transformed, {x, y, Call(F::string, {Arg(2)}), -1, Arg(5), Arg(4), Arg(4), 0});
    return Value();
}

// draw_text_outline_ext(x, y, text, colour, scale, width, alpha): colours
// and alpha of its own; the draw state is left alone.
QVX_SCRIPT(draw_text_outline_ext)
{
    const Real x = ArgReal(0), y = ArgReal(1);
    for (const auto& o : kOutlineOffsets)
        Call(F::draw_text_ext_transformed_colour,
             {x + o[0], y + o[1], Call(F::string, {Arg(2)}), -1, Arg(5), Arg(4), Arg(4), 0, 0, 0, 0, 0, Arg(6)});
    const Value c = Arg(3);
    Call(F::draw_text_ext_transformed_colour,
         {x, y, Call(F::string, {Arg(2)}), -1, Arg(5), Arg(4), Arg(4), 0, c, c, c, c, Arg(6)});
    return Value();
}

// draw_text_shadow(x, y, text, colour, unused): the shadow one pixel right
// and down whatever the fifth argument holds.
QVX_SCRIPT(draw_text_shadow)
{
    const Value text = Call(F::string_replace_all, {Call(F::string, {Arg(2)}), "|", ""});
    Call(F::draw_set_colour, {0});
    Call(F::draw_text, {ArgReal(0) + 1, ArgReal(1) + 1, text});
    Call(F::draw_set_colour, {Trunc(ArgReal(3))});
    Call(F::draw_text, {Arg(0), Arg(1), text});
    return Value();
}

// draw_text_shadow_ext(x, y, text, colour, offset, width)
QVX_SCRIPT(draw_text_shadow_ext)
{
    const Value text = Call(F::string_replace_all, {Arg(2), "|", ""});
    Call(F::draw_set_colour, {0});
    Call(F::draw_text_ext, {Arg(0) + Arg(4), Arg(1) + Arg(4), text, -1, Arg(5)});
    Call(F::draw_set_colour, {Trunc(ArgReal(3))});
    Call(F::draw_text_ext, {Arg(0), Arg(1), text, -1, Arg(5)});
    return Value();
}

// draw_text_shadow_ext_scale(x, y, text, colour, offset, width, scale)
QVX_SCRIPT(draw_text_shadow_ext_scale)
{
    const Value text = Call(F::string_replace_all, {Arg(2), "|", ""});
    Call(F::draw_set_colour, {0});
    Call(F::draw_text_ext_transformed, {Arg(0) + Arg(4), Arg(1) + Arg(4), text, -1, Arg(5), Arg(6), Arg(6), 0});
    Call(F::draw_set_colour, {Trunc(ArgReal(3))});
    Call(F::draw_text_ext_transformed, {Arg(0), Arg(1), text, -1, Arg(5), Arg(6), Arg(6), 0});
    return Value();
}

// draw_text_shadow_scale(x, y, text, colour, offset, scale)
QVX_SCRIPT(draw_text_shadow_scale)
{
    const Value text = Call(F::string_replace_all, {Arg(2), "|", ""});
    Call(F::draw_set_colour, {0});
    Call(F::draw_text_transformed, {Arg(0) + Arg(4), Arg(1) + Arg(4), text, Arg(5), Arg(5), 0});
    Call(F::draw_set_colour, {Trunc(ArgReal(3))});
    Call(F::draw_text_transformed, {Arg(0), Arg(1), text, Arg(5), Arg(5), 0});
    return Value();
}
