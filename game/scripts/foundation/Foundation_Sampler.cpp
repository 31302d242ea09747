// Samplers: a snapshot of a surface's pixels kept in a buffer (4 bytes a
// pixel, blue, green, red, alpha, row by row) and a map holding its "width",
// "height" and "data" (the buffer). Pixels read as 0xAARRGGBB. The last
// sampler read is remembered in `last`, `lastw` and `lastb` so that reading
// one template cell after another makes no map look-up.
//
// Comparisons read both samplers on a grid of points `step` apart over the
// area both cover and give the mean difference, from 0 (alike) to 1.
#include <cmath>
#include <cstdint>

#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/foundation/Foundation_Internal.h"
#include "game/support/Support_Script.h"

QVX_SCRIPT(surface_to_sampler)
{
    const Value sampler = Call(F::ds_map_create);
    const Value width = Call(F::surface_get_width, {Arg(0)});
    const Value height = Call(F::surface_get_height, {Arg(0)});
    Call(F::ds_map_add, {sampler, "width", width});
    Call(F::ds_map_add, {sampler, "height", height});
    const Value buffer = Call(F::buffer_create, {width * height * 4, 0, 4});
    Call(F::buffer_get_surface, {buffer, Arg(0), 0, 0, 0});
    Call(F::ds_map_add, {sampler, "data", buffer});
    Global(G::last) = -1;
    Global(G::lastw) = -1;
    Global(G::lastb) = -1;
    return sampler;
}

// The pixel at (x, y); 0 outside the buffer. Coordinates are not checked
// against the size: a column past the row's end reads the next row.
QVX_SCRIPT(sampler_sample)
{
    Value width;
    Value buffer;
    if (Arg(0) == Global(G::last).Get()) {
        width = Global(G::lastw).Get();
        buffer = Global(G::lastb).Get();
    } else {
        width = Call(F::ds_map_find_value, {Arg(0), "width"});
        buffer = Call(F::ds_map_find_value, {Arg(0), "data"});
        Global(G::last) = Arg(0);
        Global(G::lastw) = width;
        Global(G::lastb) = buffer;
    }
    const Value offset = (Arg(2) * width + Arg(1)) * 4;
    return Call(F::buffer_peek, {buffer, offset, 5});
}

QVX_SCRIPT(sampler_get_width)
{
    return Call(F::ds_map_find_value, {Arg(0), "width"});
}

QVX_SCRIPT(sampler_get_height)
{
    return Call(F::ds_map_find_value, {Arg(0), "height"});
}

QVX_SCRIPT(sampler_destroy)
{
    Call(F::buffer_delete, {Call(F::ds_map_find_value, {Arg(0), "data"})});
    Call(F::ds_map_destroy, {Arg(0)});
    return Value();
}

namespace {

// What one sample point adds: the difference of two pixel values.
enum class ESamplerChannel { All, Red, Green, Blue };

double Sampler_ColourPart(const qvx::Value& colour, ESamplerChannel channel)
{
    const qvx::F::BuiltinFunction getter = channel == ESamplerChannel::Red     ? qvx::F::color_get_red
                                           : channel == ESamplerChannel::Green ? qvx::F::color_get_green
                                                                               : qvx::F::color_get_blue;
    return Foundation_Call(getter, {colour}).AsReal().d;
}

double Sampler_Difference(const qvx::Value& a, const qvx::Value& b, ESamplerChannel channel)
{
    const qvx::Value ca = Foundation_CallScript(qvx_Script_abgr_get_rgb, {a});
    const qvx::Value cb = Foundation_CallScript(qvx_Script_abgr_get_rgb, {b});
    if (channel != ESamplerChannel::All)
        return std::fabs(Sampler_ColourPart(ca, channel) - Sampler_ColourPart(cb, channel)) / 255;
    const double alphaA = Foundation_CallScript(qvx_Script_abgr_get_a, {a}).AsReal().d;
    const double alphaB = Foundation_CallScript(qvx_Script_abgr_get_a, {b}).AsReal().d;
    double sum = 0;
    for (ESamplerChannel c : {ESamplerChannel::Red, ESamplerChannel::Green, ESamplerChannel::Blue})
        sum += std::fabs(Sampler_ColourPart(ca, c) - Sampler_ColourPart(cb, c)) / 255;
    sum += std::fabs(alphaA - alphaB) / 255;
    return sum * 0.25;
}

// The passes of a repeat loop: the count cut to a whole number; none for a
// count below 1, not finite or beyond 32 bits.
int32_t Sampler_Passes(double count)
{
    if (!(count >= 1 && count <= 2147483647.0)) return 0;
    return static_cast<int32_t>(count);
}

// Positions grow by repeated addition of the step and are floored only where
// a pixel is read. A comparison that reads no point gives 0.
qvx::Value Sampler_Compare(const qvx::Value& a, const qvx::Value& b, qvx::Real step, ESamplerChannel channel)
{
    const double width = std::fmin(Foundation_CallScript(qvx_Script_sampler_get_width, {a}).AsReal().d,
                                   Foundation_CallScript(qvx_Script_sampler_get_width, {b}).AsReal().d);
    const double height = std::fmin(Foundation_CallScript(qvx_Script_sampler_get_height, {a}).AsReal().d,
                                    Foundation_CallScript(qvx_Script_sampler_get_height, {b}).AsReal().d);
    const double cols = std::floor(width / step.d);
    const double rows = std::floor(height / step.d);
    const double count = rows * cols;
    double total = 0;
    int64_t read = 0;
    double y = 0;
    for (int32_t r = 0, rowPasses = Sampler_Passes(rows); r < rowPasses; ++r) {
        double x = 0;
        for (int32_t c = 0, colPasses = Sampler_Passes(cols); c < colPasses; ++c) {
            const qvx::Value pa = Foundation_CallScript(qvx_Script_sampler_sample, {a, std::floor(x), std::floor(y)});
            const qvx::Value pb = Foundation_CallScript(qvx_Script_sampler_sample, {b, std::floor(x), std::floor(y)});
            total += Sampler_Difference(pa, pb, channel);
            ++read;
            x += step.d;
        }
        y += step.d;
    }
    if (read == 0) return 0;
    return total / count;
}

} // namespace

// Red, green, blue and alpha, a quarter each.
QVX_SCRIPT(sampler_compare)
{
    return Sampler_Compare(Arg(0), Arg(1), ArgReal(2), ESamplerChannel::All);
}

QVX_SCRIPT(sampler_compare_red)
{
    return Sampler_Compare(Arg(0), Arg(1), ArgReal(2), ESamplerChannel::Red);
}

QVX_SCRIPT(sampler_compare_green)
{
    return Sampler_Compare(Arg(0), Arg(1), ArgReal(2), ESamplerChannel::Green);
}

QVX_SCRIPT(sampler_compare_blue)
{
    return Sampler_Compare(Arg(0), Arg(1), ArgReal(2), ESamplerChannel::Blue);
}
