// Level-scaled numbers: the level curve calcStat, the base-stat roll genStat
// with its quality coefficients, a random active player's level, and the
// lowest and highest roll of every enchant by level and quality.
#include <algorithm>
#include <cmath>

#include "game/scripts/items/Items.h"
#include "game/scripts/items/Items_Internal.h"
#include "game/support/Support_Script.h"

namespace {

using namespace qvx;

constexpr int32_t kQualityCount = 6;
constexpr double kMinCoeff[kQualityCount] = {0.9, 1.0, 1.15, 1.45, 1.8, 2.5};
constexpr double kMaxCoeff[kQualityCount] = {0.95, 1.1, 1.3, 1.7, 2.1, 3.0};

// The quality as a table index, -1 outside 0 to 5.
int32_t Stats_QualityIndex(double quality)
{
    const double q = std::trunc(quality);
    return q >= 0 && q < kQualityCount ? static_cast<int32_t>(q) : -1;
}

// A coefficient of the quality; 0 for a quality outside 0 to 5.
double Stats_Coeff(const double (&table)[kQualityCount], double quality)
{
    const int32_t q = Stats_QualityIndex(quality);
    return q >= 0 ? table[q] : 0.0;
}

struct SRange {
    double lo;
    double hi;
};

// Ids without a row, and rows without numbers for a quality.
constexpr SRange kNoRange = {0, 1};

struct SPerQuality {
    int16_t ids[4];               // 0 ends the ids
    double lo[kQualityCount];
    double hi[kQualityCount];
    bool lastMissing;             // no numbers for quality 5
};

const SPerQuality kPerQuality[] = {
    {{21}, {5, 5, 6, 10, 14, 19}, {5, 5, 9, 13, 18, 22}, false},
    {{28}, {5, 5, 15, 25, 60, 95}, {10, 10, 20, 30, 65, 115}, false},
    {{29, 32}, {10, 10, 20, 40, 75, 125}, {15, 15, 25, 50, 95, 145}, false},
    {{30}, {10, 10, 18, 25, 65, 100}, {15, 15, 25, 38, 85, 125}, false},
    {{31}, {10, 10, 20, 30, 70, 115}, {15, 15, 25, 40, 90, 135}, false},
    {{47}, {5, 5, 6, 8, 10, 13}, {5, 5, 7, 9, 12, 15}, false},
    {{50}, {5, 5, 6, 8, 11, 13}, {5, 5, 7, 10, 12, 15}, false},
    {{56}, {2, 4, 6, 9, 12, 0}, {2, 4, 6, 9, 12, 0}, true},
    {{59}, {15, 15, 25, 45, 85, 130}, {20, 20, 35, 55, 100, 160}, false},
    {{60}, {15, 15, 35, 50, 100, 200}, {25, 25, 45, 70, 125, 240}, false},
    {{80, 81}, {25, 25, 45, 75, 110, 190}, {35, 35, 65, 110, 150, 250}, false},
    {{82}, {15, 15, 25, 35, 70, 130}, {25, 25, 35, 45, 90, 175}, false},
    {{83}, {15, 15, 25, 35, 70, 120}, {25, 25, 35, 45, 90, 150}, false},
    {{85, 86}, {15, 15, 25, 35, 70, 130}, {25, 25, 35, 45, 90, 150}, false},
    {{89}, {40, 40, 65, 80, 170, 250}, {50, 50, 85, 110, 210, 350}, false},
    {{92}, {15, 15, 25, 40, 60, 140}, {25, 25, 40, 60, 90, 160}, false},
    {{106, 107, 110, 112}, {20, 20, 33, 50, 70, 90}, {35, 35, 50, 75, 100, 150}, false},
    {{108, 109, 111}, {15, 15, 25, 40, 50, 70}, {25, 25, 35, 65, 80, 110}, false},
};

// Epic enchants whose range is the same at every level and quality.
struct SConstantRange {
    int16_t lo;
    int16_t hi;
    int16_t ids[13];              // 0 ends the ids
};

const SConstantRange kEpicConstant[] = {
    {1, 1, {1007, 1008, 1009, 1010, 1016, 1028, 1034, 1036, 1061, 1062, 1080, 1081, 1083}},
    {1, 2, {1033, 1050, 1054, 1057, 1075}},
    {3, 5, {1077}},
    {3, 6, {1038}},
    {3, 8, {1039}},
    {5, 10, {1076, 1078}},
    {5, 12, {1037}},
    {5, 15, {1015, 1026, 1047, 1048}},
    {7, 15, {1079}},
    {8, 15, {1052, 1082}},
    {10, 18, {1051}},
    {10, 20, {1013, 1019, 1029, 1042, 1044, 1060, 1065, 1084}},
    {10, 25, {1045}},
    {10, 30, {1018, 1021, 1024, 1049}},
    {15, 25, {1055}},
    {15, 30, {1030, 1032, 1046}},
    {15, 35, {1035}},
    {15, 40, {1031}},
    {20, 30, {1001}},
    {20, 35, {1020, 1056}},
    {20, 40, {1003, 1005}},
    {20, 50, {1012}},
    {25, 35, {1006}},
    {30, 50, {1014, 1017, 1022, 1027}},
    {30, 60, {1025}},
    {30, 65, {1043}},
    {35, 60, {1059}},
    {50, 75, {1053}},
    {50, 100, {1004}},
    {80, 120, {1041}},
    {80, 150, {1058}},
    {100, 175, {1072}},
    {150, 230, {1085}},
    {200, 300, {1071, 1074}},
    {250, 350, {1000}},
    {350, 500, {1002}},
};

template <size_t N>
bool Stats_HasId(const int16_t (&ids)[N], int32_t id)
{
    for (int16_t i : ids) {
        if (i == 0) return false;
        if (i == id) return true;
    }
    return false;
}

// The roll range of enchant `id` for an item of level L and quality q; k is
// the quality coefficient of q (qualityCoeff, the quality held to 0-5).
SRange Stats_EnchantRange(double enchant, double L, double q, double k)
{
    const int32_t id = ToInt(Trunc(enchant));
    const int32_t qi = Stats_QualityIndex(q);
    const double m = Stats_Coeff(kMinCoeff, q);
    const double M = Stats_Coeff(kMaxCoeff, q);
    auto level = [&](double a, double b) -> SRange {
        const double c = Items_CalcStat(a, b, L);
        return {c * m, c * M};
    };
    auto levelAtLeastOne = [&](double a, double b) -> SRange {
        const SRange r = level(a, b);
        return {std::max(1.0, r.lo), std::max(1.0, r.hi)};
    };
    auto fl = [](double x) { return std::floor(x); };

    if (id >= 1000 && id <= 1085) {
        if (id == 1069) return level(3, 900);
        if (id == 1070) return level(2, 400);
        for (const SConstantRange& r : kEpicConstant)
            if (Stats_HasId(r.ids, id)) return {static_cast<double>(r.lo), static_cast<double>(r.hi)};
        return kNoRange;
    }
    if (id < 1 || id > 112) return kNoRange;

    for (const SPerQuality& r : kPerQuality) {
        if (!Stats_HasId(r.ids, id)) continue;
        if (qi < 0 || (r.lastMissing && qi == kQualityCount - 1)) return kNoRange;
        return {r.lo[qi], r.hi[qi]};
    }

    switch (id) {
    case 1: return level(3, 500);
    case 2: return level(3, 100);
    case 3: return level(3, 300);
    case 8: return level(3, 450);
    case 61: return level(1, 50);
    case 87: return level(3, 1000);
    case 6: return levelAtLeastOne(1, 11);
    case 7: return levelAtLeastOne(1, 7);
    case 9: return levelAtLeastOne(0.3, 17);
    case 10: return levelAtLeastOne(0.25, 14);
    case 19: return {fl(q + 2), fl(q + 4)};
    case 20: case 45: case 46: case 51: return {fl(2 * q + 5), fl(2 * q + 10)};
    case 22: return {fl(3 * q + 5), fl(3 * q + 7)};
    case 23: case 55: return {fl(2 * q + 5), fl(3 * q + 10)};
    case 24: return {fl(q + 5), fl(2 * q + 5)};
    case 26: return {fl(2 * q + 10), fl(4 * q + 15)};
    case 27: return {fl(1.3 * q + 4), fl(1.3 * q + 7)};
    case 34: case 35: case 36: case 37: case 38: case 52: return {fl(2 * q), fl(3 * q + 1)};
    case 39: case 40: case 41: case 42: case 43: case 44: case 53: return {fl(1.3 * q + 7), fl(1.3 * q + 13)};
    case 48: return {fl(q + 5), fl(q + 10)};
    case 49: return {fl(q + 1), fl(q + 5)};
    case 54: return {fl(2 * q + 10), fl(5 * q + 15)};
    case 102: return {fl(3 * q + 10), fl(4 * q + 15)};
    case 57: case 68: return {q, 2 * q};
    case 58: case 62: case 65: case 66: case 67: return {q + 2, q + 4};
    case 63: return {std::max(5.0, 20 * q - 5), 20 * q + 5};
    case 69: case 70: return {3 * q + 1, 4 * q + 3};
    case 71: case 75: return {q, q};
    case 73: return {20 * q + 10, 20 * q + 30};
    case 84: return {4 * q + 4, 4 * q + 10};
    case 88: return {1.5 * q, 3 * q};
    case 96: case 97: return {q + 10, 2 * q + 12};
    case 98: case 99: return {q + 5, 2 * q + 7};
    case 100: return {1.5 * q, 2.5 * q + 1};
    case 101: return {std::nearbyint(1.5 * q), 2 * q + 1};
    case 103: return {0.3 * q + 2, 0.4 * q + 3};
    case 104: return {0.4 * q + 3, 0.6 * q + 5};
    case 105: return {q + 6, 1.5 * q + 10};
    case 4: case 76: case 77: case 78: case 79: return {std::min(2 * q + 7, 2 * k + 4), 2 * q + 7};
    case 5: return {std::min(10.0, k + 3), 10};
    case 13: return {std::min(q + 10, 2 * k + 5), q + 10};
    case 72: return {std::min(2 * q + 1, 2 * k + 1), 2 * q + 2};
    case 74: return {std::min(2 * q, 2 * k), 2 * q};
    case 25: return {15, 15};
    case 64: return {1, 1};
    default: return kNoRange;
    }
}

} // namespace

// The value at level argument2 on the curve from argument0 (level 0) to
// argument1 (level 100), rounded down.
QVX_SCRIPT(calcStat)
{
    if (Arg(1).IsReal()) return Items_CalcStat(ArgReal(0).d, ArgReal(1).d, ArgReal(2).d);
    // A level-100 value that is not a number: the subtraction keeps it and
    // the division reports the runtime's type error.
    const Value q = (Arg(1) - Arg(0)) / Real(280);
    return Call(F::floor, {q});
}

// One base-stat roll: the curve's value spread by the quality's two
// coefficients; with argument4 true the challenge level raises the bottom
// of the range. One random_range draw whatever the arguments.
QVX_SCRIPT(genStat)
{
    const Real stat = CallScript(qvx_Script_calcStat, {Arg(0), Arg(1), Arg(2)}).AsReal();
    const Value quality = Arg(3);
    Real low;
    Real high;
    if (ArgReal(4) > 0.5) {
        Real challenge;
        if (Global(G::gamemode).AsReal() == 1)
            challenge = Global(G::difficultyLevel).At(ToInt(Trunc(Global(G::difficulty).AsReal()))).AsReal();
        else
            challenge = Global(G::anomalyLevel).AsReal();
        const Value r = Call(F::min, {challenge / 1000, 1});
        const Value lo = CallScript(qvx_Script_genStatMinCoeff, {quality});
        const Value hi = CallScript(qvx_Script_genStatMaxCoeff, {quality});
        const Real top = CallScript(qvx_Script_genStatMaxCoeff, {quality}).AsReal();
        high = stat * top;
        low = stat * Call(F::lerp, {lo, hi, r}).AsReal();
    } else {
        high = stat * CallScript(qvx_Script_genStatMaxCoeff, {quality}).AsReal();
        low = stat * CallScript(qvx_Script_genStatMinCoeff, {quality}).AsReal();
    }
    return Call(F::ceil, {Call(F::random_range, {low, high})});
}

// The level of one active player, chosen with one irandom draw; 1 without a
// draw when no player is active.
QVX_SCRIPT(itemCalculateLevel)
{
    const Value list = Call(F::ds_list_create);
    for (int32_t p = 0; p < 4; ++p)
        if (Global(G::playerisactive).At(p).IsTrue()) Call(F::ds_list_add, {list, Global(G::playerlevel).At(p)});
    const Real n = Call(F::ds_list_size, {list}).AsReal();
    Value level(1);
    if (n > 0) level = Call(F::ds_list_find_value, {list, Call(F::irandom, {n - 1})});
    Call(F::ds_list_destroy, {list});
    return level;
}

QVX_SCRIPT(genStatMinCoeff) { return Stats_Coeff(kMinCoeff, ArgReal(0).d); }
QVX_SCRIPT(genStatMaxCoeff) { return Stats_Coeff(kMaxCoeff, ArgReal(0).d); }

namespace {

// The quality as an index of qualityCoeff, held to 0-5.
int32_t Stats_CoeffIndex(Real quality)
{
    return ToInt(Real(std::clamp(std::trunc(quality.d), 0.0, static_cast<double>(kQualityCount - 1))));
}

} // namespace

QVX_SCRIPT(enchantGetMin)
{
    const double k = Global(G::qualityCoeff).At(Stats_CoeffIndex(ArgReal(2))).AsReal().d;
    return Stats_EnchantRange(ArgReal(0).d, ArgReal(1).d, ArgReal(2).d, k).lo;
}

QVX_SCRIPT(enchantGetMax)
{
    const double k = Global(G::qualityCoeff).At(Stats_CoeffIndex(ArgReal(2))).AsReal().d;
    return Stats_EnchantRange(ArgReal(0).d, ArgReal(1).d, ArgReal(2).d, k).hi;
}
