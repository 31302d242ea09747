// Pixels read from surfaces come as 0xAARRGGBB; the game's colours are
// 0xBBGGRR. The argument is truncated toward zero to a 64-bit integer
// (a value outside that range, or not a number, counts as 0) and only its
// low 32 bits are used, so a pixel read as a signed number converts alike.
#include <cmath>
#include <cstdint>

#include "game/scripts/foundation/Foundation.h"
#include "game/support/Support_Script.h"

namespace {

uint32_t Pixel_Bits(const qvx::Value& v)
{
    if (!v.IsReal()) return 0;
    const double d = std::trunc(v.AsReal().d);
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0)) return 0;
    return static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(d)));
}

} // namespace

// The pixel's colour: its first and third bytes swapped.
QVX_SCRIPT(abgr_get_rgb)
{
    const uint32_t p = Pixel_Bits(Arg(0));
    return static_cast<double>(((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu));
}

QVX_SCRIPT(abgr_get_a)
{
    return static_cast<double>((Pixel_Bits(Arg(0)) >> 24) & 0xFFu);
}
