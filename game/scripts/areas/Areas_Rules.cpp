// The fixed per-area rules: which areas are boss fights, challenge areas,
// optional side areas and keep their minimap; whether a portal may be opened
// and whether an area may be cached; and the chest object, chest limit and
// puzzle limit of every area. An area id is truncated toward zero; an id
// that is no number or does not fit 32 bits takes every table's default.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "game/scripts/areas/Areas.h"
#include "game/scripts/areas/Areas_Internal.h"
#include "game/scripts/gui/Gui.h"
#include "game/scripts/hud/Hud.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace areas {

int AreaIdOf(qvx::Real id)
{
    const double t = std::trunc(id.d);
    if (!(t >= -2147483648.0 && t <= 2147483647.0)) return -1;
    return static_cast<int>(t);
}

namespace {

template <size_t N>
bool In(const int (&list)[N], int n)
{
    return std::find(std::begin(list), std::end(list), n) != std::end(list);
}

bool Between(int n, int lo, int hi)
{
    return n >= lo && n <= hi;
}

constexpr int kBossAreas[] = {5, 7, 14, 23, 29, 30, 33, 44, 47, 51, 55, 69, 75, 79, 84, 100, 134, 139};
constexpr int kOptionalAreas[] = {8,  10, 11, 12, 15, 16, 17, 18, 19, 31, 32, 34, 35,  36,  37,  38,  39,  56, 57,
                                  58, 59, 61, 63, 64, 65, 66, 71, 73, 74, 81, 83, 101, 102, 103, 104, 106, 107};

// The key under which `progressIndex` holds whether an area's boss is dead.
struct SBossKey {
    int area;
    const char* key;
};
constexpr SBossKey kBossKeys[] = {
    {5, "highpriest"}, {7, "bloodqueen"}, {14, "radoz"},  {23, "stampede"},   {29, "archdruid"},
    {30, "siktabra"},  {33, "stamm"},     {44, "king"},   {47, "assistant"},  {51, "gargoyle"},
    {55, "maddoc"},    {100, "dadazu"},   {108, "tomb1"}, {109, "tomb2"},     {110, "tomb3"},
};
const char* BossKeyOf(int n)
{
    for (const SBossKey& k : kBossKeys)
        if (k.area == n) return k.key;
    return nullptr;
}

bool IsSpecial(int n)
{
    return Between(n, 1000, 1005);
}

bool IsAnomaly(int n)
{
    return n == 1006 || n == 1007;
}

} // namespace

} // namespace areas

using namespace areas;

QVX_SCRIPT(areaCheckBossfight)
{
    const int n = AreaIdOf(ArgReal(0));
    if (IsAnomaly(n)) return Global(G::anomalyBossFight).Get();
    return In(kBossAreas, n) ? 1 : 0;
}

QVX_SCRIPT(areaCheckSpecial)
{
    return IsSpecial(AreaIdOf(ArgReal(0))) ? 1 : 0;
}

QVX_SCRIPT(areaCheckOptional)
{
    return In(kOptionalAreas, AreaIdOf(ArgReal(0))) ? 1 : 0;
}

QVX_SCRIPT(areaCheckMinimapsave)
{
    const int n = AreaIdOf(ArgReal(0));
    return (IsSpecial(n) || n == 1) ? 0 : 1;
}

// 1 when a portal may be opened from the area; every refusal is announced.
QVX_SCRIPT(areaCheckPortalAllow)
{
    auto refuse = [&](const char* text) {
        CallScript(qvx_Script_announcementAdd, {text, 120, 255, ids::sound::snd_negative});
        return Value(0.0);
    };
    if (Call(F::instance_exists, {ids::object::node_anomaly_portal_spawn}).IsTrue())
        return refuse("Portals blocked while spawning Anomaly!");
    if (Call(F::instance_exists, {ids::object::node_anomaly_boss_spawn}).IsTrue())
        return refuse("Portals blocked while spawning Boss!");
    const int n = AreaIdOf(ArgReal(0));
    if (n == 0 || n == 1 || n == 56 || n == 997 || IsSpecial(n)) return refuse("Portals blocked in this area");
    if (IsAnomaly(n)) {
        if (Global(G::anomalyBossFight).Get().IsTrue()) return refuse("Portals blocked until victory");
        return 1;
    }
    if (const char* key = BossKeyOf(n)) {
        // A key without an entry counts as a boss not yet killed.
        const Value killed = Call(F::ds_map_find_value, {Global(G::progressIndex), key});
        if (!killed.IsUndefined() && killed.IsTrue()) return 1;
        return refuse("Portals blocked until victory");
    }
    return 1;
}

// Whether the area's content may be kept in its area file: a value whose
// truth decides (a boss area passes its progress entry through, undefined
// while it has none).
QVX_SCRIPT(areaCheckSaveable)
{
    const int n = AreaIdOf(ArgReal(0));
    if (n == 1 || Between(n, 999, 1005)) return 0;
    if (IsAnomaly(n)) return Global(G::anomalySave).Get();
    if (const char* key = BossKeyOf(n)) return Call(F::ds_map_find_value, {Global(G::progressIndex), key});
    return 1;
}

QVX_SCRIPT(areaGetChestObj)
{
    static constexpr int kForest[] = {20, 21, 22, 24, 25, 26, 27, 28, 31, 32, 34, 35, 36, 37, 38, 39};
    static constexpr int kCastle[] = {40, 41, 42, 43, 45, 46, 1005, 1006, 1007};
    const int n = AreaIdOf(ArgReal(0));
    if (In(kForest, n)) return ids::object::obj_chest_forest;
    if (In(kCastle, n) || Between(n, 48, 54) || Between(n, 56, 84) || Between(n, 106, 110) || Between(n, 130, 142))
        return ids::object::obj_chest_castle;
    return ids::object::obj_chest_temple;
}

QVX_SCRIPT(areaGetMaxChests)
{
    static constexpr int kOne[] = {25, 26, 27, 31};
    static constexpr int kThree[] = {2, 8, 9, 10, 56, 101, 106};
    static constexpr int kFour[] = {36, 41, 48, 57, 58, 59, 107};
    static constexpr int kFive[] = {13, 17, 20, 21, 22, 32, 37, 38, 39};
    static constexpr int kSix[] = {3, 4, 6, 12, 24, 28, 34, 42, 43, 45, 46, 105};
    const int n = AreaIdOf(ArgReal(0));
    if (In(kOne, n) || Between(n, 49, 54) || Between(n, 60, 84)) return 1;
    if (In(kThree, n)) return 3;
    if (In(kFour, n)) return 4;
    if (In(kFive, n)) return 5;
    if (In(kSix, n)) return 6;
    if (n == 1005) return 8;
    if (n == 103) return 10;
    if (n == 998 || n == 1003) return 99;
    return 2;
}

QVX_SCRIPT(areaGetMaxPuzzles)
{
    static constexpr int kTwo[] = {4, 6, 24, 28, 34, 42};
    return In(kTwo, AreaIdOf(ArgReal(0))) ? 2 : 1;
}
