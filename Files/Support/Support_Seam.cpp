// Seam: the runner's random generator (WELL512, with Random_Below) is not
// built yet. Until the random-numbers issue lands, the shuffles draw from the
// simple deterministic stand-in below; that issue replaces the body of
// DsRandom_Below with a call to Random_Below(n) and deletes the stand-in.
#include "Files/Support/Support_Seam.h"

uint64_t g_DsRandomDraws = 0;

namespace {
uint32_t g_DsStandInState = 2101988u;
} // namespace

uint32_t DsRandom_Below(int32_t n)
{
    ++g_DsRandomDraws;
    // Stand-in: a 32-bit xorshift.
    uint32_t x = g_DsStandInState;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    g_DsStandInState = x;
    const uint32_t m = n < 0 ? uint32_t(0) - uint32_t(n) : uint32_t(n);
    return m == 0 ? 0 : x % m;
}
