// What populates each area: its monster kinds and rates, its secret objects
// and its unique monster (fixed tables keyed by the truncated area id), and
// the five kinds of an anomaly or the dimension area drawn from four pools.
#include <iterator>
#include <vector>

#include "game/scripts/areas/Areas.h"
#include "game/scripts/areas/Areas_Internal.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

using namespace areas;

namespace {

struct SMonsterRow {
    std::vector<int> areas;
    std::vector<std::vector<double>> calls;   // the kinds, one ds_list_add each
    double spawns, champion, elite;
};

const std::vector<SMonsterRow>& MonsterTable()
{
    static const std::vector<SMonsterRow> table = {
        {{2}, {{100, 109}}, 100, 2, 5},
        {{3}, {{100, 106, 118, 114}}, 85, 3, 5},
        {{4}, {{100, 105, 5, 118, 110, 113}}, 80, 3, 5},
        {{6}, {{114, 105, 109, 174, 100}}, 70, 3, 5},
        {{8}, {{107}}, 80, 3, 20},
        {{9}, {{100, 3, 5, 14}}, 75, 3, 5},
        {{10}, {{115, 114, 106, 3, 100}}, 70, 6, 10},
        {{11}, {{113, 110, 105, 5, 14}}, 100, 10, 20},
        {{12}, {{115, 118, 14, 111}}, 100, 7, 10},
        {{13}, {{106, 107, 118, 13, 175}}, 80, 3, 5},
        {{15}, {{109}}, 100, 5, 20},
        {{16}, {{108, 113}}, 100, 10, 20},
        {{17}, {{12, 100, 106, 139, 13}}, 80, 5, 5},
        {{18}, {{109}}, 100, 0, 0},
        {{19}, {{105, 114}}, 100, 5, 20},
        {{20}, {{170, 123, 9, 7}}, 100, 3, 5},
        {{21}, {{124, 129, 128, 9, 127}}, 75, 3, 5},
        {{22}, {{8, 9, 129, 172, 126}}, 80, 3, 5},
        {{23}, {{129}}, 100, 0, 0},
        {{24}, {{8, 133, 10, 171, 7}}, 80, 3, 5},
        {{25}, {{8}}, 100, 3, 5},
        {{26}, {{133, 173}}, 100, 3, 5},
        {{27}, {{10}}, 100, 3, 5},
        {{28}, {{130, 173, 129, 170, 7, 172, 126}}, 80, 3, 7},
        {{31}, {{125}}, 100, 0, 100},
        {{32, 37}, {{140, 13}}, 70, 8, 7},
        {{34}, {{200, 201, 202}}, 80, 10, 15},
        {{36}, {{131}}, 100, 8, 15},
        {{38}, {{206}}, 70, 8, 7},
        {{39}, {{19}}, 70, 8, 7},
        {{40}, {{108, 29}}, 80, 5, 7},
        {{41}, {{108, 31, 29, 32}}, 80, 3, 7},
        {{42}, {{30, 31, 11, 33, 120}}, 70, 5, 7},
        {{43}, {{8, 33, 29, 30, 120}}, 80, 5, 7},
        {{45}, {{108, 29, 135, 13}}, 70, 5, 12},
        {{46}, {{109, 114, 111, 31, 118}}, 70, 5, 12},
        {{48}, {{33, 29, 30}}, 80, 5, 7},
        {{49}, {{29, 13, 11}}, 90, 5, 7},
        {{50}, {{33, 12, 108}}, 80, 5, 7},
        {{52}, {{12, 11, 13}}, 80, 5, 10},
        {{53}, {{30, 29, 33, 31}}, 90, 7, 10},
        {{54}, {{31, 32, 120, 29}}, 90, 7, 10},
        {{57}, {{139, 140, 13}}, 60, 5, 10},
        {{58}, {{137, 138, 31, 32}}, 80, 5, 10},
        {{59}, {{134, 210, 209, 138}}, 80, 5, 10},
        {{101}, {{204, 203}}, 100, 5, 20},
        {{102}, {{110, 105}}, 100, 5, 20},
        {{104}, {{175}}, 100, 100, 0},
        {{105}, {{205, 203, 204, 111}}, 80, 3, 5},
        {{107}, {{8, 33, 29}}, 90, 5, 10},
        {{1001},
         {{102, 103, 104, 107, 108, 109, 114, 116, 117, 111, 112, 124, 6},
          {125, 7, 128, 129, 133, 132, 131, 8, 138, 11, 12, 134, 141, 142},
          {144, 145, 150, 18, 152, 153, 157, 24, 25, 159, 161, 23}},
         0, 0, 0},
    };
    return table;
}

const SMonsterRow* MonsterRowOf(int n)
{
    for (const SMonsterRow& row : MonsterTable())
        for (int a : row.areas)
            if (a == n) return &row;
    return nullptr;
}

// The list and then the values, as one ds_list_add call takes them.
std::vector<qvx::Value> AddArgs(const qvx::Value& list, const std::vector<double>& values)
{
    std::vector<qvx::Value> args;
    args.reserve(values.size() + 1);
    args.push_back(list);
    for (double v : values) args.emplace_back(v);
    return args;
}

struct SSecretRow {
    int area;
    std::vector<int32_t> objects;
};

struct SUniqueRow {
    int area;
    int unique;
};
constexpr SUniqueRow kUniques[] = {
    {3, 5},   {4, 11},  {6, 10},  {10, 7},  {12, 9},  {13, 8},  {15, 23}, {16, 4},
    {18, 22}, {20, 25}, {21, 26}, {22, 27}, {24, 28}, {28, 29}, {37, 20}, {39, 31},
    {41, 34}, {42, 37}, {45, 39}, {46, 40}, {48, 41}, {57, 35}, {107, 38},
};

// An anomaly pool row: the kind and the anomaly level from which it joins
// (0 always, 5 or 15 a band).
struct SPoolRow {
    int kind;
    int band;
};
const std::vector<std::vector<SPoolRow>>& AnomalyPools()
{
    static const std::vector<std::vector<SPoolRow>> pools = {
        {{5, 0}, {121, 0}, {120, 0}, {119, 0}, {118, 0}, {9, 0}, {132, 0}, {14, 0}, {32, 0},
         {210, 5}, {133, 5}, {122, 15}, {173, 15}},
        {{3, 0}, {110, 0}, {111, 0}, {6, 0}, {124, 0}, {123, 0}, {7, 0}, {29, 0}, {12, 0}, {135, 0}, {134, 0},
         {174, 5}, {170, 5}, {112, 15}, {171, 15}, {172, 15}, {136, 15}},
        {{2, 0},   {105, 0}, {107, 0}, {109, 0}, {108, 0}, {106, 0}, {203, 0}, {1, 0},   {30, 0},  {100, 0},
         {116, 0}, {115, 0}, {114, 0}, {117, 0}, {10, 0},  {11, 0},  {137, 0}, {31, 0},  {13, 0},  {139, 0},
         {140, 0}, {141, 0}, {113, 5}, {128, 5}, {205, 5}, {103, 5}, {209, 5}, {142, 15}, {138, 15}, {129, 15},
         {206, 15}, {104, 15}},
        {{204, 0}, {8, 0}, {130, 0}, {131, 0}, {33, 0}, {126, 0}, {127, 0}},
    };
    return pools;
}

} // namespace

// argument0 the area id: its monster kinds into `monsterlist` and its spawn
// rate, champion and elite chances (all 0 for an area without a row); the
// dimension area draws its kinds from the anomaly pools.
QVX_SCRIPT_NO_VALUE(areaGetMonsters)
{
    Call(F::ds_list_clear, {Global(G::monsterlist)});
    Global(G::championrate) = 0;
    Global(G::eliterate) = 0;
    const int n = AreaIdOf(ArgReal(0));
    if (n == 1005) {
        CallScript(qvx_Script_areaGetMonstersAnomaly, {0});
        return;
    }
    const SMonsterRow* row = MonsterRowOf(n);
    if (row == nullptr) {
        Global(G::monsterspawns) = 0;
        Global(G::championrate) = 0;
        Global(G::eliterate) = 0;
        return;
    }
    for (const std::vector<double>& kinds : row->calls) {
        const std::vector<Value> args = AddArgs(Global(G::monsterlist), kinds);
        Call(F::ds_list_add, args.data(), args.size());
    }
    Global(G::monsterspawns) = row->spawns;
    Global(G::championrate) = row->champion;
    Global(G::eliterate) = row->elite;
}

// argument0 the area id: the secret objects its secret markers become, into
// `areasecrets`.
QVX_SCRIPT_NO_VALUE(areaGetSpawns)
{
    using namespace ids::object;
    static const SSecretRow kSecrets[] = {
        {2, {secret_temple_bowl}},
        {20, {secret_hollow_tree, secret_hollow_tree, secret_hollow_tree, secret_hollow_tree, secret_hollow_tree}},
        {21, {secret_hollow_tree, secret_hollow_tree, secret_hollow_tree, secret_hollow_tree, secret_hollow_tree}},
        {22, {secret_ni_bush, secret_hollow_tree, secret_hollow_tree, secret_hollow_tree, secret_hollow_tree}},
        {24, {secret_hollow_tree, secret_hollow_tree, secret_hollow_tree, secret_hollow_tree}},
        {28, {secret_mystery_portal, secret_hollow_tree, secret_hollow_tree, secret_hollow_tree}},
    };
    Call(F::ds_list_clear, {Global(G::areasecrets)});
    const int n = AreaIdOf(ArgReal(0));
    for (const SSecretRow& row : kSecrets) {
        if (row.area != n) continue;
        std::vector<double> objects(row.objects.begin(), row.objects.end());
        const std::vector<Value> args = AddArgs(Global(G::areasecrets), objects);
        Call(F::ds_list_add, args.data(), args.size());
    }
}

// argument0 the area id: its unique monster, if it has one, into
// `rarespawns`.
QVX_SCRIPT_NO_VALUE(areaGetUniques)
{
    Call(F::ds_list_clear, {Global(G::rarespawns)});
    const int n = AreaIdOf(ArgReal(0));
    for (const SUniqueRow& row : kUniques)
        if (row.area == n) Call(F::ds_list_add, {Global(G::rarespawns), row.unique});
}

// argument0 true for an anomaly area, false for the dimension area: five
// kinds (one of the first, second and fourth pool, two of the third) and
// the area's rates; the banded kinds join from anomaly levels 5 and 15, or
// always for the dimension area.
QVX_SCRIPT_NO_VALUE(areaGetMonstersAnomaly)
{
    const bool anomaly = ArgReal(0) > 0.5;
    Call(F::ds_list_clear, {Global(G::monsterlist)});
    Global(G::monsterspawns) = 80;
    if (anomaly) {
        Global(G::championrate) = 3;
        Global(G::eliterate) = 3;
        Global(G::areamod) = -4;
    } else {
        Global(G::championrate) = 0;
        Global(G::eliterate) = 100;
    }
    Value pools[4];
    for (Value& p : pools) p = Call(F::ds_list_create);
    for (size_t i = 0; i < 4; ++i) {
        const std::vector<SPoolRow>& rows = AnomalyPools()[i];
        // Unconditional rows first, then band 5, then band 15.
        for (int band : {0, 5, 15}) {
            if (band > 0 && anomaly && Global(G::anomalyLevel).AsReal() < Real(band)) continue;
            for (const SPoolRow& r : rows)
                if (r.band == band) Call(F::ds_list_add, {pools[i], r.kind});
        }
    }
    for (const Value& p : pools) Call(F::ds_list_shuffle, {p});
    Call(F::ds_list_add, {Global(G::monsterlist), Call(F::ds_list_find_value, {pools[0], 0}),
                          Call(F::ds_list_find_value, {pools[1], 0}), Call(F::ds_list_find_value, {pools[2], 0}),
                          Call(F::ds_list_find_value, {pools[2], 1}), Call(F::ds_list_find_value, {pools[3], 0})});
    for (const Value& p : pools) Call(F::ds_list_destroy, {p});
}
