// The monster index as the monster scripts find it after start-up: the
// containers and factors, the kinds, the champion name parts and titles, the
// mod names, adjectives and pools; built once per run.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Files/Code/Code_Function.h"
#include "Files/Code/Code_Runtime.h"
#include "Files/Run/Run_Command.h"
#include "game/GameHarness.h"
#include "game_ids.h"

using qvx::Value;
namespace G = qvx::G;

namespace {

constexpr double kMonsterIndexMapType = 1;
constexpr double kMonsterIndexListType = 2;

// A data-structure built-in by name, as a reading script calls it.
Value MonsterIndex_Ds(const char* name, qvx::Args args)
{
    int32_t id = -1;
    EXPECT_TRUE(Function_FindId(name, &id)) << name;
    std::vector<ScriptValue*> pointers;
    for (const Value& v : args) pointers.push_back(const_cast<ScriptValue*>(v.Raw()));
    Value result;
    if (id >= 0)
        Script_CallBuiltin(nullptr, nullptr, result.Raw(), static_cast<int>(pointers.size()), id, pointers.data());
    return result;
}

std::string MonsterIndex_Text(const Value& v)
{
    return v.Text() != nullptr ? v.Text() : "<not a text>";
}

// The texts of a list, in order.
std::vector<std::string> MonsterIndex_ListTexts(const Value& list)
{
    std::vector<std::string> texts;
    const int n = static_cast<int>(MonsterIndex_Ds("ds_list_size", {list}).AsReal().d);
    for (int i = 0; i < n; ++i) texts.push_back(MonsterIndex_Text(MonsterIndex_Ds("ds_list_find_value", {list, i})));
    return texts;
}

std::vector<double> MonsterIndex_ListReals(const Value& list)
{
    std::vector<double> reals;
    const int n = static_cast<int>(MonsterIndex_Ds("ds_list_size", {list}).AsReal().d);
    for (int i = 0; i < n; ++i) {
        const Value v = MonsterIndex_Ds("ds_list_find_value", {list, i});
        EXPECT_TRUE(v.IsReal()) << "position " << i;
        reals.push_back(v.AsReal().d);
    }
    return reals;
}

// Every key of a map, each checked to be a real.
std::set<double> MonsterIndex_Keys(const Value& map)
{
    std::set<double> keys;
    Value key = MonsterIndex_Ds("ds_map_find_first", {map});
    while (!key.IsUndefined()) {
        EXPECT_TRUE(key.IsReal()) << "a key that is not a real";
        keys.insert(key.AsReal().d);
        key = MonsterIndex_Ds("ds_map_find_next", {map, key});
    }
    EXPECT_EQ(static_cast<double>(keys.size()), MonsterIndex_Ds("ds_map_size", {map}).AsReal().d);
    return keys;
}

// The whole numbers of the ranges (both ends in), less `without`.
std::set<double> MonsterIndex_Range(std::initializer_list<std::pair<int, int>> ranges,
                                    std::initializer_list<int> without = {})
{
    std::set<double> keys;
    for (const auto& r : ranges)
        for (int k = r.first; k <= r.second; ++k) keys.insert(k);
    for (int k : without) keys.erase(k);
    return keys;
}

} // namespace

class MonsterIndexTest : public GameHarnessTest {
protected:
    // Starts the harness game and builds the index.
    void Build()
    {
        Start();
        ASSERT_FALSE(HasFatalFailure());
        CallScript("monsterIndexData");
    }

    static Value Find(G::GlobalSlot map, const Value& key)
    {
        return MonsterIndex_Ds("ds_map_find_value", {Global(map), key});
    }
};

TEST_F(MonsterIndexTest, BuildsTenContainersInOrderAndTheFactors)
{
    Start();
    const ScriptFunction build = qvx::FindCode("qvx_Script_monsterIndexData");
    ASSERT_NE(build, nullptr);
    Value result("the caller's");
    build(caller, caller, result.Raw(), 0, nullptr);
    EXPECT_EQ(MonsterIndex_Text(result), "the caller's");

    const G::GlobalSlot maps[] = {G::monstervalue, G::monstername, G::monsterID, G::cmdata,
                                  G::championPrefixIndex, G::championSuffixIndex, G::championModNameIndex,
                                  G::eliteModNameIndex};
    const G::GlobalSlot lists[] = {G::cmindex, G::emindex};
    // Ids are taken lowest free first, so a later container has a higher id.
    double previous = -1;
    for (G::GlobalSlot slot : maps) {
        const Value id = Global(slot).Get();
        ASSERT_TRUE(id.IsReal()) << qvx::GlobalSlotName(slot);
        EXPECT_EQ(MonsterIndex_Ds("ds_exists", {id, kMonsterIndexMapType}).AsReal().d, 1) << qvx::GlobalSlotName(slot);
        EXPECT_GT(id.AsReal().d, previous) << qvx::GlobalSlotName(slot);
        previous = id.AsReal().d;
    }
    ASSERT_TRUE(Global(G::cmindex).Get().IsReal());
    EXPECT_LT(Global(G::cmindex).AsReal().d, Global(G::emindex).AsReal().d);
    for (G::GlobalSlot slot : lists)
        EXPECT_EQ(MonsterIndex_Ds("ds_exists", {Global(slot), kMonsterIndexListType}).AsReal().d, 1)
            << qvx::GlobalSlotName(slot);

    const struct {
        G::GlobalSlot slot;
        double value;
    } factors[] = {{G::champhp, 8}, {G::champdmg, 1.7}, {G::elitehp, 3}, {G::elitedmg, 1.2}};
    for (const auto& f : factors) {
        ASSERT_TRUE(Global(f.slot).Get().IsReal()) << qvx::GlobalSlotName(f.slot);
        EXPECT_EQ(Global(f.slot).AsReal().d, f.value) << qvx::GlobalSlotName(f.slot);
    }
    EXPECT_EQ(10 * Global(G::champdmg).AsReal().d, 17.0);
    EXPECT_EQ(10 * Global(G::elitedmg).AsReal().d, 12.0);
}

TEST_F(MonsterIndexTest, ASecondCallKeepsTheFirstTablesAndBuildsNothing)
{
    Build();
    std::vector<double> ids;
    for (G::GlobalSlot slot : {G::monstervalue, G::cmindex, G::emindex, G::eliteModNameIndex})
        ids.push_back(Global(slot).AsReal().d);
    const int32_t lists = g_DsListTable.count;
    const int32_t maps = g_DsMapTable.count;

    CallScript("monsterIndexData");
    std::vector<double> again;
    for (G::GlobalSlot slot : {G::monstervalue, G::cmindex, G::emindex, G::eliteModNameIndex})
        again.push_back(Global(slot).AsReal().d);
    EXPECT_EQ(again, ids);
    EXPECT_EQ(g_DsListTable.count, lists);
    EXPECT_EQ(g_DsMapTable.count, maps);
    EXPECT_EQ(MonsterIndex_Ds("ds_list_size", {Global(G::cmindex)}).AsReal().d, 65);
    EXPECT_EQ(MonsterIndex_Ds("ds_map_size", {Global(G::monstername)}).AsReal().d, 123);
}

TEST_F(MonsterIndexTest, KindsHaveTheirObjectNameAndSquadSize)
{
    Build();
    const std::set<double> kinds = MonsterIndex_Range({{1, 26}, {29, 34}, {100, 161}, {170, 176}, {200, 221}});
    ASSERT_EQ(kinds.size(), 123u);
    EXPECT_EQ(MonsterIndex_Keys(Global(G::monsterID)), kinds);
    EXPECT_EQ(MonsterIndex_Keys(Global(G::monstername)), kinds);
    EXPECT_EQ(MonsterIndex_Keys(Global(G::monstervalue)), kinds);
    for (double kind : kinds) {
        EXPECT_TRUE(Find(G::monsterID, kind).IsReal()) << kind;
        EXPECT_FALSE(MonsterIndex_Text(Find(G::monstername, kind)).empty()) << kind;
        const double value = Find(G::monstervalue, kind).AsReal().d;
        EXPECT_TRUE(value >= 1 && value <= 14) << kind << " has " << value;
    }

    struct Case {
        int kind;
        int object;          // -1: not checked
        const char* name;    // null: not checked
        int value;           // 0: not checked
    };
    const Case cases[] = {
        {1, 7, "Skeleton", 5},       {19, 45, "Spikehog", 6},    {20, 45, "Sandworm", 1},  {152, 45, "Needler", 5},
        {153, 45, "Razorclaw", 5},   {15, 34, "Arachnid", 10},   {22, 49, "Tormentor", 3}, {26, 87, "Wolf", 1},
        {221, 81, "Wisp", 7},        {11, 30, "Trogdolyte", 4},  {25, 50, "Pterrordyl", 4},
        {14, 35, "Spiderling", 14},  {34, 27, "Pylon", 1},       {214, 27, "Super Healing Pylon", 1},
        {147, 43, "Loota", 13},      {132, 19, "Swarmer", 12},   {202, 21, "Mystical Treant", 2},
        {200, 20, "Mystical Stag", 5}, {201, 19, "Mystical Pixie", 8}, {218, 33, "Gargoyle of Lightning", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Find(G::monsterID, c.kind).AsReal().d, c.object) << c.kind;
        EXPECT_EQ(MonsterIndex_Text(Find(G::monstername, c.kind)), c.name) << c.kind;
        EXPECT_EQ(Find(G::monstervalue, c.kind).AsReal().d, c.value) << c.kind;
    }

    // Keys are reals: numbers without a record and the text "1" find nothing.
    const struct {
        Value key;
        const char* shown;
    } missing[] = {{0, "0"}, {27, "27"}, {28, "28"}, {199, "199"}, {300, "300"}, {"1", "the text 1"}};
    for (const auto& m : missing)
        for (G::GlobalSlot map : {G::monsterID, G::monstername, G::monstervalue})
            EXPECT_TRUE(Find(map, m.key).IsUndefined()) << m.shown << " in " << qvx::GlobalSlotName(map);
}

TEST_F(MonsterIndexTest, MonsterIniDataStoresAndReplacesOneRecord)
{
    Build();
    const ScriptFunction store = qvx::FindCode("qvx_Script_monsterIniData");
    ASSERT_NE(store, nullptr);
    Value args[] = {Value(400), Value(7), Value("Test Kind"), Value(3)};
    ScriptValue* pointers[] = {args[0].Raw(), args[1].Raw(), args[2].Raw(), args[3].Raw()};
    Value result("kept");
    store(caller, caller, result.Raw(), 4, pointers);
    EXPECT_EQ(MonsterIndex_Text(result), "kept");
    EXPECT_EQ(Find(G::monsterID, 400).AsReal().d, 7);
    EXPECT_EQ(MonsterIndex_Text(Find(G::monstername, 400)), "Test Kind");
    EXPECT_EQ(Find(G::monstervalue, 400).AsReal().d, 3);

    CallScript("monsterIniData", {400, 9, "Renamed", 2});
    EXPECT_EQ(Find(G::monsterID, 400).AsReal().d, 9);
    EXPECT_EQ(MonsterIndex_Text(Find(G::monstername, 400)), "Renamed");
    EXPECT_EQ(Find(G::monstervalue, 400).AsReal().d, 2);
    EXPECT_EQ(MonsterIndex_Ds("ds_map_size", {Global(G::monsterID)}).AsReal().d, 124);
}

TEST_F(MonsterIndexTest, NamePartListsByMonsterType)
{
    Build();
    const std::set<double> types = MonsterIndex_Range({{1, 25}, {29, 34}, {199, 199}});
    ASSERT_EQ(types.size(), 32u);
    EXPECT_EQ(MonsterIndex_Keys(Global(G::championPrefixIndex)), types);
    EXPECT_EQ(MonsterIndex_Keys(Global(G::championSuffixIndex)), types);

    // 51 lists, none in both maps, 339 texts in all.
    std::set<double> prefixLists, suffixLists;
    size_t texts = 0;
    for (double type : types) {
        const Value prefixes = Find(G::championPrefixIndex, type);
        const Value suffixes = Find(G::championSuffixIndex, type);
        for (const Value* list : {&prefixes, &suffixes}) {
            ASSERT_TRUE(list->IsReal()) << type;
            EXPECT_EQ(MonsterIndex_Ds("ds_exists", {*list, kMonsterIndexListType}).AsReal().d, 1) << type;
        }
        if (prefixLists.insert(prefixes.AsReal().d).second) texts += MonsterIndex_ListTexts(prefixes).size();
        if (suffixLists.insert(suffixes.AsReal().d).second) texts += MonsterIndex_ListTexts(suffixes).size();
    }
    EXPECT_EQ(prefixLists.size() + suffixLists.size(), 51u);
    for (double id : prefixLists) EXPECT_EQ(suffixLists.count(id), 0u) << "list " << id << " is in both maps";
    EXPECT_EQ(texts, 339u);

    auto prefixOf = [&](int type) { return Find(G::championPrefixIndex, type).AsReal().d; };
    auto suffixOf = [&](int type) { return Find(G::championSuffixIndex, type).AsReal().d; };
    // Shared lists are one list under several types.
    EXPECT_EQ(prefixOf(29), prefixOf(1));
    EXPECT_EQ(prefixOf(30), prefixOf(1));
    EXPECT_EQ(suffixOf(30), suffixOf(1));
    EXPECT_NE(suffixOf(29), suffixOf(1));
    const int sharing[][2] = {{13, 14}, {21, 22}, {21, 25}, {6, 7}, {31, 32}};
    for (const auto& pair : sharing) {
        EXPECT_EQ(prefixOf(pair[1]), prefixOf(pair[0])) << pair[0] << " and " << pair[1];
        EXPECT_EQ(suffixOf(pair[1]), suffixOf(pair[0])) << pair[0] << " and " << pair[1];
    }
    EXPECT_NE(prefixOf(15), prefixOf(13));
    EXPECT_NE(suffixOf(15), suffixOf(13));

    using Texts = std::vector<std::string>;
    auto prefixes = [&](int type) { return MonsterIndex_ListTexts(Find(G::championPrefixIndex, type)); };
    auto suffixes = [&](int type) { return MonsterIndex_ListTexts(Find(G::championSuffixIndex, type)); };
    EXPECT_EQ(suffixes(29), (Texts{" Skull", " Eye", " Bones", " Rib", " Aim", " Cackle", " Rattle", " Spine"}));
    EXPECT_EQ(suffixes(1).size(), 10u);
    EXPECT_EQ(suffixes(1).back(), " Scalp");
    EXPECT_EQ(prefixes(1).front(), "Mad");
    EXPECT_EQ(prefixes(1).back(), "Blood");
    const Texts pixie = suffixes(9);
    ASSERT_EQ(pixie.size(), 7u);
    EXPECT_EQ(pixie[3], "dust");
    EXPECT_EQ(pixie[6], "dust");
    EXPECT_EQ(suffixes(16), (Texts{"", "-mal", "-mok", "-rok", "-dur", "-mar", "-tak"}));
    EXPECT_EQ(prefixes(17), (Texts{"Lil'", "Da "}));
    EXPECT_EQ(prefixes(34), (Texts{"Improved", "Strong", "Enchanced", "Effecient"}));
    EXPECT_EQ(suffixes(34), (Texts{""}));
    EXPECT_EQ(prefixes(199), (Texts{"Mysterious", "Enigmatic", "Impossible", "Inexplicable", "Mystical",
                                    "Mystifying", "Obscure", "Perplexing", "Puzzling", "Weird", "Arcane", "Veiled",
                                    "Uncanny"}));
    EXPECT_EQ(suffixes(199), (Texts{" Jack"}));
    EXPECT_EQ(prefixes(6).front(), "El'en");
    EXPECT_EQ(suffixes(20).back(), " Devoura");

    for (int type : {0, 26, 27, 28, 35, 200, 300})
        EXPECT_TRUE(Find(G::championPrefixIndex, type).IsUndefined()) << type;
}

TEST_F(MonsterIndexTest, TitleListsByMod)
{
    Build();
    const std::set<double> mods =
        MonsterIndex_Range({{1, 81}}, {55, 61, 62, 63, 64, 65, 67, 69, 80});
    ASSERT_EQ(mods.size(), 72u);
    EXPECT_EQ(MonsterIndex_Keys(Global(G::championModNameIndex)), mods);

    // 66 lists, none shared with the name-part maps, 188 titles in all.
    std::set<double> lists;
    size_t titles = 0;
    for (double mod : mods) {
        const Value list = Find(G::championModNameIndex, mod);
        ASSERT_TRUE(list.IsReal()) << mod;
        if (lists.insert(list.AsReal().d).second) titles += MonsterIndex_ListTexts(list).size();
    }
    EXPECT_EQ(lists.size(), 66u);
    EXPECT_EQ(titles, 188u);
    for (int type : {1, 2, 13, 34, 199}) {
        EXPECT_EQ(lists.count(Find(G::championPrefixIndex, type).AsReal().d), 0u) << type;
        EXPECT_EQ(lists.count(Find(G::championSuffixIndex, type).AsReal().d), 0u) << type;
    }

    auto listOf = [&](int mod) { return Find(G::championModNameIndex, mod).AsReal().d; };
    using Texts = std::vector<std::string>;
    auto titlesOf = [&](int mod) { return MonsterIndex_ListTexts(Find(G::championModNameIndex, mod)); };
    EXPECT_EQ(listOf(32), listOf(26));
    EXPECT_EQ(titlesOf(26), (Texts{""}));
    for (int mod : {57, 58, 59, 60, 72}) EXPECT_EQ(listOf(mod), listOf(56)) << mod;
    EXPECT_EQ(titlesOf(56), (Texts{"The Resistant"}));
    EXPECT_NE(listOf(11), listOf(56));
    EXPECT_EQ(titlesOf(43), (Texts{"of The Supernova", "The Nova"}));
    EXPECT_EQ(titlesOf(81), (Texts{"The Aquisitive"}));
    EXPECT_EQ(titlesOf(28).back(), "The Resilent");
    EXPECT_EQ(titlesOf(7).size(), 8u);
    EXPECT_EQ(titlesOf(52).front(), "The Foul");
    EXPECT_EQ(titlesOf(8).back(), "The Fierce");
    EXPECT_EQ(titlesOf(77), (Texts{"The Flailing", "The Thrasher", "The Crazed"}));
    for (int mod : {0, 55, 61, 62, 63, 64, 65, 67, 69, 80})
        EXPECT_TRUE(Find(G::championModNameIndex, mod).IsUndefined()) << mod;
}

TEST_F(MonsterIndexTest, ModNamesAdjectivesAndPools)
{
    Build();
    EXPECT_EQ(MonsterIndex_Keys(Global(G::cmdata)), MonsterIndex_Range({{1, 81}}, {55}));
    EXPECT_EQ(MonsterIndex_Text(Find(G::cmdata, 8)), "Enrages");
    EXPECT_EQ(MonsterIndex_Text(Find(G::cmdata, 52)), "Poison cloud");
    EXPECT_EQ(MonsterIndex_Text(Find(G::cmdata, 81)), "Gem Hoarder");
    EXPECT_EQ(MonsterIndex_Text(Find(G::cmdata, 63)), "Minion");
    EXPECT_TRUE(Find(G::cmdata, 55).IsUndefined());

    const std::vector<double> champions = MonsterIndex_ListReals(Global(G::cmindex));
    ASSERT_EQ(champions.size(), 65u);
    EXPECT_EQ(champions.front(), 1);
    EXPECT_EQ(champions.back(), 77);
    EXPECT_EQ(champions[10], 7);
    EXPECT_EQ(champions[21], 7);
    const std::set<double> championSet(champions.begin(), champions.end());
    EXPECT_EQ(championSet.size(), 64u);

    const std::vector<double> elites = MonsterIndex_ListReals(Global(G::emindex));
    ASSERT_EQ(elites.size(), 38u);
    EXPECT_EQ(elites.front(), 16);
    EXPECT_EQ(elites.back(), 72);
    EXPECT_EQ(elites[8], 7);
    EXPECT_EQ(std::set<double>(elites.begin(), elites.end()).size(), 38u);

    // Every pool member has a name; every elite one is a champion one too and
    // has an adjective.
    for (double mod : championSet) EXPECT_TRUE(Find(G::cmdata, mod).IsString()) << mod;
    for (double mod : elites) {
        EXPECT_EQ(championSet.count(mod), 1u) << mod;
        EXPECT_TRUE(Find(G::eliteModNameIndex, mod).IsString()) << mod;
    }

    EXPECT_EQ(MonsterIndex_Ds("ds_map_size", {Global(G::eliteModNameIndex)}).AsReal().d, 43);
    const std::map<int, const char*> adjectives = {
        {11, "Resistant"}, {56, "Resistant"}, {57, "Resistant"}, {58, "Resistant"}, {59, "Resistant"},
        {60, "Resistant"}, {72, "Resistant"}, {27, "Brutal"},    {66, "Brutal"},    {8, "Hateful"},
        {22, "Tempest"},   {75, "Secretive"}, {48, "Crystal Hoarding"},
    };
    for (const auto& a : adjectives)
        EXPECT_EQ(MonsterIndex_Text(Find(G::eliteModNameIndex, a.first)), a.second) << a.first;
    for (int mod : {1, 12, 55, 61}) EXPECT_TRUE(Find(G::eliteModNameIndex, mod).IsUndefined()) << mod;
}

// On the game data the build makes from the resource manifest, every kind's
// object is the object of that name there.
TEST_F(MonsterIndexTest, KindObjectsAreTheGameDataObjectsOfTheirNames)
{
    if (!HasStandIn()) GTEST_SKIP() << "this build makes no stand-in game data";
    ASSERT_TRUE(StartStandIn());
    CObjectInstance* system = Command_CreateInstance(0, 0, 0);
    ASSERT_NE(system, nullptr);
    CallScript("monsterIndexData", {}, system);

    const struct {
        const char* object;
        std::vector<int> kinds;
    } families[] = {
        {"obj_pylon", {34, 211, 212, 213, 214}},
        {"obj_skeleton", {1, 100, 101, 102, 103, 104, 205}},
        {"obj_skeleton_castle", {30, 207}},
        {"obj_skeleton_archer", {29}},
        {"obj_slime", {31, 208, 209}},
        {"obj_slime_baby", {32, 210}},
        {"obj_gargoyle", {33, 215, 216, 217, 218, 219, 220}},
        {"obj_zombie", {2, 105, 106, 107, 108, 109, 203}},
        {"obj_wraith", {3, 110, 111, 112, 174}},
        {"obj_ghost", {4, 113, 114, 115, 116, 117, 175, 204, 206}},
        {"obj_bat", {5, 118, 119, 120, 121, 122}},
        {"obj_elf", {6, 123, 124, 170, 171}},
        {"obj_druid", {7, 125, 126, 127, 172}},
        {"obj_pixie", {9, 132, 133, 173, 176, 201}},
        {"obj_stag", {10, 128, 129, 200}},
        {"obj_treant", {8, 130, 131, 202}},
        {"obj_beholder", {12, 134, 135, 136}},
        {"obj_trog", {11, 137, 138}},
        {"obj_spider", {13, 139, 140, 141, 142, 15}},
        {"obj_spiderling", {14, 143}},
        {"obj_orc", {16, 144, 145, 146}},
        {"obj_goblin", {17, 147, 148, 149}},
        {"obj_hyena", {18, 150, 151}},
        {"obj_spikehog", {19, 152, 153, 20}},
        {"obj_imp", {21, 154, 155, 22}},
        {"obj_golem", {24, 156, 157}},
        {"obj_cerberus", {23, 160, 161}},
        {"obj_pto", {25, 158, 159}},
        {"obj_wolf", {26}},
        {"obj_pet_wisp", {221}},
    };
    size_t count = 0;
    for (const auto& f : families) {
        const int32_t index = ObjectIndex(f.object);
        ASSERT_GE(index, 0) << f.object;
        for (int kind : f.kinds) EXPECT_EQ(Find(G::monsterID, kind).AsReal().d, index) << kind << " " << f.object;
        count += f.kinds.size();
    }
    EXPECT_EQ(count, 123u);
    EXPECT_EQ(ObjectIndex("obj_skeleton"), 7);
}
