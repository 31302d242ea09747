// A character's world seeds: for every area of the three acts and the
// anomaly, the seed its layout is generated from, drawn afresh from the
// clock. Areas not listed get theirs on their first visit.
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/players/Players_Stats.h"
#include "game/support/Support_Script.h"

namespace {

constexpr int kSeedBound = 9999999;

constexpr int kAct1[] = {2, 9, 14, 3, 4, 5, 13, 6, 7, 15, 8, 12, 10, 16, 17, 11, 18, 19};
constexpr int kAct2[] = {20, 30, 21, 23, 22, 33, 24, 27, 26, 25, 28, 29, 32, 31, 39, 38, 35};
// The three tomb areas 108, 109 and 110 each draw their own seed.
constexpr int kAct3[] = {40, 41, 56, 57, 42, 106, 59, 58, 43, 107, 44, 45, 46, 108, 109, 110,
                         48, 49, 50, 51, 52, 53, 54, 55};

} // namespace

namespace qvx_units {

struct SeedDraw : qvx::Script {
    using Script::Script;

    qvx::Value Map() { return Global(qvx::G::playerseed).At(ToInt(Trunc(ArgReal(0)))); }

    template <size_t N>
    void Draw(const int (&areas)[N])
    {
        const qvx::Value map = Map();
        for (int area : areas) Call(qvx::F::ds_map_set, {map, area, Call(qvx::F::irandom, {kSeedBound})});
    }
};

} // namespace qvx_units

QVX_SCRIPT(playerGenerateWorldSeeds)
{
    Call(F::ds_map_clear, {Global(G::playerseed).At(ToInt(Trunc(ArgReal(0))))});
    CallScript(qvx_Script_playerGenerateSeedsAct1, {Arg(0)});
    CallScript(qvx_Script_playerGenerateSeedsAct2, {Arg(0)});
    CallScript(qvx_Script_playerGenerateSeedsAct3, {Arg(0)});
    CallScript(qvx_Script_playerGenerateSeedAnomaly, {Arg(0)});
    return 0;
}

QVX_SCRIPT_ON(SeedDraw, playerGenerateSeedsAct1)
{
    Call(F::randomize);
    Call(F::ds_map_set, {Map(), 0, 0});
    Call(F::ds_map_set, {Map(), 997, 0});
    Draw(kAct1);
    return 0;
}

QVX_SCRIPT_ON(SeedDraw, playerGenerateSeedsAct2)
{
    Call(F::randomize);
    Draw(kAct2);
    return 0;
}

QVX_SCRIPT_ON(SeedDraw, playerGenerateSeedsAct3)
{
    Call(F::randomize);
    Draw(kAct3);
    return 0;
}

// The anomaly's seed; player 0's also goes straight into the running world.
QVX_SCRIPT_ON(SeedDraw, playerGenerateSeedAnomaly)
{
    Call(F::randomize);
    const Value map = Map();
    Call(F::ds_map_set, {map, 1006, Call(F::irandom, {kSeedBound})});
    if (ArgReal(0) == 0) Call(F::ds_map_set, {Global(G::worldseed), 1006, Call(F::ds_map_find_value, {map, 1006})});
    return 0;
}

// The default name of a new player slot.
QVX_SCRIPT(playerGetRandomName) { return Value("Hero"); }

// The name initialisation: nothing to set up.
QVX_SCRIPT_NO_VALUE(playerIniNames) {}
