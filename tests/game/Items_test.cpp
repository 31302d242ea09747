// The item layer: the blank item map and its enchant and socket keys, the
// level curve and stat rolls, enchant roll ranges, the base item tables as
// start-up builds them, items in grid slots, equipping, cooldowns, potions,
// sounds, gems and sockets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/GameHarness.h"
#include "game/support/Support_Seam.h"
#include "game_ids.h"

using qvx::Value;
namespace G = qvx::G;

namespace {

std::string Items_Text(const Value& v)
{
    return v.Text() != nullptr ? v.Text() : "<not a text>";
}

Value Key(const char* prefix, int n)
{
    return Value((prefix + std::to_string(n)).c_str());
}

} // namespace

class ItemsTest : public GameHarnessTest {
protected:
    void SetUp() override
    {
        GameHarnessTest::SetUp();
        Start();
    }

    // What the controller's start-up sets up for the item layer.
    void BuildTables()
    {
        CallScript("consumeIndexAmount");
        CallScript("itemGearScoreIni");
        CallScript("itemIndexData");
        CallScript("itemIndexEffects");
    }

    Value Ds(const char* name, qvx::Args args) { return CallBuiltin(name, args); }
    Value Find(const Value& map, const Value& key) { return Ds("ds_map_find_value", {map, key}); }
    Value Cell(int id, int row) { return Ds("ds_grid_get", {Global(G::itemIndex), id, row}); }
    double Real(const Value& v) { return v.AsReal().d; }

    std::vector<double> List(G::GlobalSlot list)
    {
        std::vector<double> out;
        const int n = static_cast<int>(Real(Ds("ds_list_size", {Global(list)})));
        for (int i = 0; i < n; ++i) out.push_back(Real(Ds("ds_list_find_value", {Global(list), i})));
        return out;
    }

    // A blank item of base item `id` whose socket position 0 has `shape`.
    Value ItemWithSocket(int id, int shape)
    {
        const Value item = CallScript("itemCreateBlank");
        Ds("ds_map_set", {item, "id", id});
        Ds("ds_map_set", {item, "socket_type0", shape});
        return item;
    }

    // Puts a map into player 0's gem cutter (as text).
    void IntoGemcutter(const Value& item) { Global(G::gemcutterItem).SetAt(0, Ds("ds_map_write", {item})); }
    Value FromGemcutter()
    {
        const Value item = Ds("ds_map_create", {});
        Ds("ds_map_read", {item, Global(G::gemcutterItem).At(0)});
        return item;
    }
};

// ---- The item map ------------------------------------------------------------------------

TEST_F(ItemsTest, BlankItemHasItsSeventyFourKeys)
{
    Global(G::enchantmax) = 10;
    const Value item = CallScript("itemCreateBlank");
    EXPECT_EQ(Real(Ds("ds_map_size", {item})), 74);
    EXPECT_EQ(Items_Text(Find(item, "name")), "");
    EXPECT_EQ(Real(Find(item, "col")), -4);
    EXPECT_EQ(Real(Find(item, "ver")), 3);
    EXPECT_EQ(Real(Find(item, "enchant9")), 0);
    for (const char* absent : {"stam", "slots", "content", "enchant10", "socket_type6"})
        EXPECT_TRUE(Find(item, absent).IsUndefined()) << absent;
    for (int n = 0; n <= 6; ++n) {
        EXPECT_EQ(Real(CallScript("itemGetSocketType", {item, n})), -4) << n;
        EXPECT_EQ(Real(CallScript("itemGetSocketGem", {item, n})), -4) << n;
        EXPECT_EQ(Real(CallScript("itemGetSocketValue", {item, n})), -4) << n;
        EXPECT_EQ(Real(CallScript("itemGetSocketGemEnchant", {item, n})), -4) << n;
    }
}

TEST_F(ItemsTest, ClearingWithoutForceKeepsLockedSlots)
{
    Global(G::enchantmax) = 10;
    const Value item = CallScript("itemCreateBlank");
    for (int n : {1, 2}) {
        Ds("ds_map_set", {item, Key("enchant", n), 39});
        Ds("ds_map_set", {item, Key("enchant_value", n), 12});
        Ds("ds_map_set", {item, Key("enchant_solid", n), 1});
    }
    Ds("ds_map_set", {item, "enchant_locked2", 1});
    Ds("ds_map_set", {item, "enchant_locked1", 0.5});   // not true

    CallScript("itemClearEnchants", {item, 0.9});
    EXPECT_EQ(Real(Find(item, "enchant1")), 0);
    EXPECT_EQ(Real(Find(item, "enchant2")), 39);
    EXPECT_EQ(Real(Find(item, "enchant_value2")), 12);
    EXPECT_EQ(Real(Find(item, "enchant_solid2")), 1);
    EXPECT_EQ(Real(Find(item, "enchant_locked2")), 1);
    EXPECT_EQ(Real(CallScript("itemEnchantSlotIsFree", {item, 2})), 0);
    EXPECT_EQ(Real(CallScript("itemEnchantSlotIsFree", {item, 1})), 1);
    EXPECT_EQ(Real(CallScript("itemEnchantSlotIsFree", {item, 40})), 1);

    CallScript("itemClearEnchants", {item, 1});
    for (const char* key : {"enchant2", "enchant_value2", "enchant_solid2", "enchant_locked2"})
        EXPECT_EQ(Real(Find(item, key)), 0) << key;
    EXPECT_EQ(Real(Ds("ds_map_size", {item})), 74);

    CallScript("itemEnchantClear", {item, 12});
    EXPECT_EQ(Real(Find(item, "enchant_locked12")), 0);
}

// ---- Level curve, stat rolls, ranges --------------------------------------------------------

TEST_F(ItemsTest, LevelCurveRoundsDownInItsOwnOrder)
{
    struct SCase {
        double a, b, level, expected;
    };
    const SCase cases[] = {{0, 280, 50, 90},  {0, 47, 100, 46},  {100, 20, 50, 74}, {0, -100, 1, -1},
                           {10, 290, 100, 290}, {0, 280, 1, 0},  {0, 280, 200, 960}, {20, 100, 25, 29},
                           {0, 153, 100, 152}};
    for (const SCase& c : cases)
        EXPECT_EQ(Real(CallScript("calcStat", {c.a, c.b, c.level})), c.expected) << c.a << " " << c.b << " " << c.level;
}

TEST_F(ItemsTest, StatRollStaysInItsRangeWithOneDrawPerCall)
{
    Global(G::gamemode) = 1;
    Global(G::difficulty) = 5;
    for (int d = 0; d < 6; ++d) Global(G::difficultyLevel).SetAt(d, std::vector<double>{0, 1, 5, 15, 30, 50}[d]);
    Ds("random_set_seed", {7});
    std::set<double> plain, raised;
    for (int i = 0; i < 400; ++i) {
        plain.insert(Real(CallScript("genStat", {10, 290, 100, 2, 0})));
        raised.insert(Real(CallScript("genStat", {10, 290, 100, 2, 1})));
    }
    EXPECT_GE(*plain.begin(), 334);
    EXPECT_LE(*plain.rbegin(), 377);
    EXPECT_LT(*plain.begin(), 336);
    EXPECT_GE(*raised.begin(), 336);
    EXPECT_LE(*raised.rbegin(), 377);
    EXPECT_EQ(Real(CallScript("genStat", {10, 290, 100, 6, 1})), 0);

    // One random_range draw per roll, whatever the flag and the quality.
    Ds("random_set_seed", {11});
    CallScript("genStat", {10, 290, 100, -1, 0});
    const double after = Real(Ds("random", {1}));
    Ds("random_set_seed", {11});
    Ds("random_range", {0, 1});
    EXPECT_EQ(Real(Ds("random", {1})), after);
}

TEST_F(ItemsTest, RandomPlayerLevelComesFromAnActivePlayer)
{
    for (int p = 0; p < 4; ++p) {
        Global(G::playerisactive).SetAt(p, p == 0 || p == 2 ? 1 : 0);
        Global(G::playerlevel).SetAt(p, 10 * (p + 1));
    }
    std::set<double> seen;
    for (int i = 0; i < 60; ++i) seen.insert(Real(CallScript("itemCalculateLevel")));
    EXPECT_EQ(seen, (std::set<double>{10, 30}));

    // Nobody active: level 1 and no draw.
    for (int p = 0; p < 4; ++p) Global(G::playerisactive).SetAt(p, 0);
    Ds("random_set_seed", {3});
    EXPECT_EQ(Real(CallScript("itemCalculateLevel")), 1);
    const double after = Real(Ds("random", {1}));
    Ds("random_set_seed", {3});
    EXPECT_EQ(Real(Ds("random", {1})), after);
}

TEST_F(ItemsTest, EnchantRangesByLevelAndQuality)
{
    BuildTables();
    struct SCase {
        double id, level, quality, lo, hi;
    };
    const SCase cases[] = {
        {101, 50, 3, 4, 7},        {101, 50, 5, 8, 11},       {87, 100, 1, 999, 1098.9}, {7, 0, 0, 1, 1},
        {7, 0, 1, 1, 1.1},         {1, 100, 5, 1250, 1500},   {4, 1, 0, 6, 7},           {5, 1, 2, 4.35, 10},
        {63, 1, 0, 5, 5},          {21, 1, 1, 5, 5},          {56, 1, 4, 12, 12},        {56, 1, 5, 0, 1},
        {530, 1, 2, 0, 1},         {11, 1, 2, 0, 1},          {1040, 1, 2, 0, 1},        {1002, 1, 0, 350, 500},
        {1069, 100, 0, 810, 855},  {9, 1, 3, 1, 1},           {106, 1, 7, 0, 1},         {1, 100, 7, 0, 0},
        {4, 1, 9, 9, 25},
    };
    for (const SCase& c : cases) {
        EXPECT_NEAR(Real(CallScript("enchantGetMin", {c.id, c.level, c.quality})), c.lo, 1e-9) << c.id << " q" << c.quality;
        EXPECT_NEAR(Real(CallScript("enchantGetMax", {c.id, c.level, c.quality})), c.hi, 1e-9) << c.id << " q" << c.quality;
    }
    EXPECT_EQ(Real(CallScript("genStatMinCoeff", {2.7})), 1.15);
    EXPECT_EQ(Real(CallScript("genStatMaxCoeff", {6})), 0);
}

// ---- Registration and the tables ---------------------------------------------------------

TEST_F(ItemsTest, RegisteringAnItemFillsItsColumnSoundAndLists)
{
    BuildTables();
    // A fresh column beyond the tables' ids.
    CallScript("itemDataAdd", {693, "Test Cap", 3, 0, 0, 0, 0, 0, 0, "", "", 1, 345});
    EXPECT_EQ(Items_Text(Cell(693, 0)), "Test Cap");
    EXPECT_EQ(Real(Cell(693, 1)), 3);
    EXPECT_EQ(Real(Cell(693, 5)), 1);
    EXPECT_EQ(Real(Ds("ds_grid_get", {Global(G::itemSoundIndex), 693, 0})), 345);
    EXPECT_EQ(List(G::normaldrops).back(), 693);
    EXPECT_EQ(List(G::uncommondrops).back(), 693);
    EXPECT_EQ(List(G::raredrops).back(), 693);

    const size_t unique = List(G::uniquedrops).size(), rare = List(G::raredrops).size();
    CallScript("itemDataAdd", {694, "Unique Cap", 3, 0, 0, 3, 1, 0, 0, "", "", 1});
    EXPECT_EQ(List(G::uniquedrops).size(), unique + 1);
    EXPECT_EQ(List(G::raredrops).size(), rare);
    CallScript("itemDataAdd", {695, "Mythical Cap", 3, 0, 0, 5, 1, 0, 0, "", "", 1});
    CallScript("itemDataAdd", {696, "Quest Cap", 6, 0, 0, 0, 1, 0, 0, "", "", 1});
    EXPECT_EQ(List(G::uniquedrops).size(), unique + 1);
    EXPECT_EQ(List(G::raredrops).size(), rare);
    EXPECT_EQ(Real(Ds("ds_grid_get", {Global(G::itemSoundIndex), 694, 0})), 0);

    CallScript("itemDataAddExt", {697, 39, 100, 8, 100});
    CallScript("itemDataAddExt", {697, 5, 150});
    const double rows[] = {5, 150, 8, 100, 0};
    for (int r = 0; r < 5; ++r) EXPECT_EQ(Real(Cell(697, 10 + r)), rows[r]) << r;
}

TEST_F(ItemsTest, StartUpBuildsTheTablesAndLists)
{
    BuildTables();
    EXPECT_EQ(Real(Global(G::enchantmax)), 10);
    EXPECT_EQ(Items_Text(CallScript("itemGetName", {0})), "Nada");
    EXPECT_EQ(Real(CallScript("itemGetType", {0})), -1);
    EXPECT_EQ(Real(CallScript("itemGetMinLevel", {0})), 1);
    EXPECT_EQ(Items_Text(CallScript("itemGetName", {349})), "0");
    EXPECT_EQ(Real(CallScript("itemGetImage", {349})), 349);
    EXPECT_EQ(Real(CallScript("itemGetType", {349})), 0);
    EXPECT_EQ(Real(CallScript("itemGambleGetSlot", {349})), 7);
    EXPECT_EQ(Real(CallScript("itemGambleGetSlot", {360})), -4);
    EXPECT_TRUE(List(G::mythdrops).empty());
    // 622 base items outside debug mode, no id twice: every one names its column.
    int registered = 0;
    for (int id = 0; id < 700; ++id) registered += Cell(id, 0).IsString() ? 1 : 0;
    EXPECT_EQ(registered, 622);

    const std::set<double> legendary = {109, 415, 416, 500, 501, 502, 503, 514, 515, 516, 517, 518, 519,
                                        520, 525, 526, 527, 528, 529, 571, 572, 573, 575, 616, 617};
    EXPECT_EQ(Real(Ds("ds_map_size", {Global(G::itemDiffIndex)})), 25);
    for (double id : legendary) EXPECT_EQ(Real(CallScript("itemGetMinDifficulty", {id})), 4) << id;
    EXPECT_EQ(Real(CallScript("itemGetMinDifficulty", {19})), 0);
    std::multiset<double> uber;
    for (double id : List(G::uberdrops))
        if (legendary.count(id) != 0) uber.insert(id);
    EXPECT_EQ(uber, std::multiset<double>(legendary.begin(), legendary.end()));

    // The Berserker's items come first; the gem lists hold every third gem.
    const std::vector<double> normal = List(G::normaldrops);
    ASSERT_GE(normal.size(), 13u);
    EXPECT_EQ(std::vector<double>(normal.begin(), normal.begin() + 13),
              (std::vector<double>{19, 20, 453, 21, 22, 454, 23, 24, 455, 34, 35, 36, 418}));
    const std::vector<double> gems = List(G::uncommongemdrops);
    ASSERT_EQ(gems.size(), 21u);
    for (size_t i = 0; i < gems.size(); ++i) EXPECT_EQ(gems[i], 621 + 3 * static_cast<double>(i));
    for (G::GlobalSlot list : {G::normaldrops, G::uberdrops, G::uniquedrops, G::normalitemdrops})
        for (double id : List(list)) EXPECT_GT(id, 0);

    // Potion descriptions show potHeal's amounts; the effect map has its three items.
    EXPECT_EQ(Items_Text(CallScript("itemGetDescription", {264})), "Restores 1,300 health instantly and over 5 seconds.");
    EXPECT_EQ(Items_Text(CallScript("itemGetDescription", {251})), "Restores 40 mana instantly.");
    EXPECT_EQ(Real(Find(Global(G::itemEffectIndex), 157)), 3021);
    EXPECT_TRUE(Find(Global(G::itemEffectIndex), 158).IsUndefined());
    EXPECT_EQ(Real(Find(Global(G::gsQ), 5)), 3.3);
    EXPECT_EQ(Items_Text(Global(G::slotName).At(18)), "Claw (Offhand)");
    EXPECT_EQ(Real(Global(G::slotName).At(0)), 0);
}

// The candidate lists hold the droppable items in the order the tables
// register them: the Berserker's first, then the Templar's.
TEST_F(ItemsTest, CandidateListsFollowTheTablesOrder)
{
    BuildTables();
    const std::vector<double> unique = {110, 58, 417, 90, 92, 203, 217, 402,              // Berserker
                                        472, 473, 133, 479, 480, 81, 82, 225, 226};       // Templar
    const std::vector<double> uber = {
        337, 100, 91, 556, 552, 553, 554, 555, 339, 102, 340, 561, 562, 563, 564, 565, 380, 381, 382, 383,
        557, 558, 559, 560, 384, 385, 386, 566, 567, 568, 569, 570, 101, 103, 104, 105, 106, 338, 107, 387,
        468, 469, 470, 471, 88, 89, 218, 219,
        326, 123, 318, 134, 325, 124, 324, 323, 535, 536, 537, 538, 372, 373, 374, 375, 543, 544, 545, 546,
        376, 377, 378, 379, 547, 548, 549, 550, 125, 127, 126, 128, 131, 132, 474, 464, 465, 466, 467, 135,
        79, 78, 80, 227, 228};
    const std::vector<double> uniques = List(G::uniquedrops), ubers = List(G::uberdrops);
    ASSERT_GE(uniques.size(), unique.size());
    ASSERT_GE(ubers.size(), uber.size());
    EXPECT_EQ(std::vector<double>(uniques.begin(), uniques.begin() + unique.size()), unique);
    EXPECT_EQ(std::vector<double>(ubers.begin(), ubers.begin() + uber.size()), uber);
    const std::vector<double> rare = List(G::raredrops);
    EXPECT_EQ(rare[13], 44);   // the Imp Claw, the Berserker's one Rare item
    EXPECT_EQ(std::vector<double>(rare.begin() + 14, rare.begin() + 26),
              (std::vector<double>{7, 8, 447, 9, 10, 448, 11, 12, 449, 28, 29, 30}));
}

TEST_F(ItemsTest, ClassTablesHoldTheirColumns)
{
    BuildTables();
    const Value lightbringer[] = {"Lightbringer", 21, 1.1, 15, 5, 5, 1, 0, "", "",
                                  48, 150, 54, 300, 67, 150, 71, 150, 0};
    for (int row = 0; row < 19; ++row) EXPECT_TRUE(Cell(434, row) == lightbringer[row]) << "row " << row;
    EXPECT_EQ(Real(Ds("ds_grid_get", {Global(G::itemSoundIndex), 434, 0})), 344);
    for (G::GlobalSlot list : {G::normaldrops, G::uncommondrops, G::raredrops, G::uniquedrops, G::uberdrops}) {
        const std::vector<double> ids = List(list);
        EXPECT_EQ(std::count(ids.begin(), ids.end(), 434.0), 0);
    }
    EXPECT_EQ(Items_Text(CallScript("itemGetName", {19})), "Leather Cap");
    EXPECT_EQ(Real(CallScript("itemGetType", {19})), 3);
    EXPECT_EQ(Real(CallScript("itemGetImage", {19})), 19);
    EXPECT_EQ(Real(Ds("ds_grid_get", {Global(G::itemSoundIndex), 19, 0})), 345);
    EXPECT_EQ(Items_Text(CallScript("itemGetName", {13})), "Dark Hood");
    EXPECT_EQ(Real(CallScript("itemGetMinLevel", {13})), 1);
    EXPECT_EQ(Real(Ds("ds_grid_get", {Global(G::itemSoundIndex), 13, 0})), 355);
    EXPECT_EQ(Real(CallScript("itemGetClass", {1})), 0);
    EXPECT_EQ(Real(CallScript("itemGetClass", {2})), 3);
    EXPECT_EQ(Real(CallScript("itemGetImage", {318})), 79);
    EXPECT_EQ(Real(CallScript("itemGetBaseEnchantValue", {92, 0})), 130);
}

// ---- Items in grid slots -----------------------------------------------------------------

TEST_F(ItemsTest, SlotQuantityLivesInRowOne)
{
    Global(G::enchantmax) = 10;
    const Value grid = Ds("ds_grid_create", {4, 2});
    Ds("ds_grid_set", {grid, 0, 0, ""});
    Ds("ds_grid_set", {grid, 1, 0, ""});
    const Value item = CallScript("itemCreateBlank");
    Ds("ds_map_set", {item, "qt", 1});
    EXPECT_EQ(Real(CallScript("itemInsertInventoryExt", {grid, item, 0, 37})), 1);

    const Value back = CallScript("itemGetDataInventory", {0, grid});
    EXPECT_EQ(Real(Find(back, "qt")), 37);
    EXPECT_EQ(Real(CallScript("itemInventoryGetStat", {grid, 0, "qt"})), 1);
    EXPECT_TRUE(CallScript("itemInventoryGetStat", {grid, 0, "nothing"}).IsUndefined());
    EXPECT_EQ(Real(CallScript("itemGetDataInventory", {1, grid})), -4);
    EXPECT_EQ(Real(CallScript("itemInventoryGetStat", {grid, 1, "qt"})), 0);
    EXPECT_EQ(Real(CallScript("itemGetDataInventory", {-1, -55})), -4);

    // Writing into the occupied slot replaces the item and keeps row 1.
    Ds("ds_map_set", {item, "hp", 9});
    CallScript("itemInsertInventory", {grid, item, 0});
    EXPECT_EQ(Real(Ds("ds_grid_get", {grid, 0, 1})), 37);
    EXPECT_EQ(Real(CallScript("itemInventoryGetStat", {grid, 0, "hp"})), 9);

    CallScript("itemInsertInventoryExtClear", {grid, item, 2, 5});
    const Value cleared = CallScript("itemGetDataInventory", {2, grid});
    EXPECT_EQ(Real(Find(cleared, "hp")), 9);
    EXPECT_EQ(Real(Find(cleared, "qt")), 5);

    Ds("ds_map_set", {back, "level", -1});
    Global(G::playerlevel).SetAt(2, 37);
    EXPECT_EQ(Real(CallScript("itemGetLevel", {back, 2})), 37);
    EXPECT_EQ(Real(CallScript("itemGetQuantity", {back})), 37);
}

// ---- Equipping, colours, cooldowns, potions, sounds ----------------------------------------

TEST_F(ItemsTest, EquipCheckRefusesByLevelThenSlotAndClass)
{
    BuildTables();
    CallScript("announcementIni");
    auto announced = [&](const char* text) {
        return CallBuiltin("ds_list_find_index", {Global(G::announcementList), text}).AsReal().d >= 0;
    };
    Global(G::playername).SetAt(0, "Ada");
    Global(G::playerlevel).SetAt(0, 10);
    Global(G::playerclass).SetAt(0, 1);
    EXPECT_EQ(Real(CallScript("itemCanBeEquipped", {0, 28, 2, 10})), 1);   // a Templar sword
    EXPECT_FALSE(announced("Ada cannot wear this"));
    EXPECT_EQ(Real(CallScript("itemCanBeEquipped", {0, 19, 0, 1})), 1);    // class 0 helm
    EXPECT_EQ(Real(CallScript("itemCanBeEquipped", {0, 34, 2, 11})), 0);   // too high and wrong class
    EXPECT_TRUE(announced("Ada is too low level"));
    EXPECT_FALSE(announced("Ada cannot wear this"));
    EXPECT_EQ(Real(CallScript("itemCanBeEquipped", {0, 19, 1, 1})), 0);    // a helm offered as armour
    EXPECT_TRUE(announced("Ada cannot wear this"));
    EXPECT_EQ(Real(CallScript("itemCanBeEquipped", {0, 0, 2, 1})), 0);
}

TEST_F(ItemsTest, ArmourColoursAndTheCallersOwnColour)
{
    Var(caller, qvx::I::mod_color) = 0x298948;
    EXPECT_EQ(Real(CallScript("itemGetColor", {113})), 11699456);
    EXPECT_EQ(Real(CallScript("itemGetColor", {124})), 0xFF0000);
    EXPECT_EQ(Real(CallScript("itemGetColor", {112})), 0x1D1D63);
    EXPECT_EQ(Real(CallScript("itemGetColor", {100.5})), 0x404040);
    EXPECT_EQ(Real(CallScript("itemGetColor", {101})), 0x298948);
}

TEST_F(ItemsTest, CooldownsPotionsAndSounds)
{
    BuildTables();
    const Value grid = Ds("ds_grid_create", {15, 3});
    Ds("ds_grid_clear", {grid, -4});
    Global(G::cooldownindex).SetAt(0, grid);
    // An item's cooldown is entered under 10000 + its id, rounded up.
    CallScript("itemSetCooldown", {0, 12, 2.2});
    EXPECT_EQ(Real(Ds("ds_grid_get", {grid, 0, 0})), 10012);
    EXPECT_EQ(Real(Ds("ds_grid_get", {grid, 0, 1})), 3);
    Ds("ds_grid_set", {grid, 3, 0, 13});   // skill 13
    EXPECT_EQ(Real(CallScript("itemOnCooldown", {0, 12})), 1);
    EXPECT_EQ(Real(CallScript("itemOnCooldown", {0, 13})), 0);

    // Player 1's potion effectiveness (stat 63) scales the heal.
    Global(G::playerstats).SetAt(1, Ds("ds_map_create", {}));
    CallScript("statSet", {1, 63, 1.5});
    EXPECT_EQ(Real(CallScript("itemPotionGetHeal", {250, 1})), 112.5);
    EXPECT_EQ(Real(CallScript("itemPotionGetHeal", {93, 1})), 0);

    // Sounds go to the sound queue at priority 60: the item's own, else its type's.
    const Value queue = Ds("ds_list_create", {});
    Global(G::sndQlen) = 1;
    Global(G::sndCq) = 0;
    Global(G::soundqueue).SetAt(0, queue);
    CallScript("itemPlaySound", {19});    // own sound
    CallScript("itemPlaySound", {34});    // Fists: none of its own
    CallScript("itemPlaySound", {683});   // -4: no own sound, type -4
    const double expected[] = {345, 60, qvx::ids::sound::snd_item_fist, 60, 340, 60};
    ASSERT_EQ(Real(Ds("ds_list_size", {queue})), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Real(Ds("ds_list_find_value", {queue, i})), expected[i]) << i;
}

// ---- Gems and sockets ------------------------------------------------------------------------

TEST_F(ItemsTest, GemValuesEnchantsAndShapes)
{
    BuildTables();
    struct SValue {
        double e, q, v;
    };
    for (const SValue& c : {SValue{500, 0, 5}, SValue{500, 1, 8}, SValue{500, 2, 15}, SValue{499, 0, 0},
                            SValue{563, 1, 0}, SValue{500.9, 1.9, 8}, SValue{562, 0, 3}, SValue{500, 3, 0}})
        EXPECT_EQ(Real(CallScript("gemGetValue", {c.e, c.q})), c.v) << c.e << " " << c.q;
    struct SEnchant {
        double gem, type, enchant;
    };
    for (const SEnchant& c : {SEnchant{620, 1, 500}, SEnchant{620, 18, 500}, SEnchant{620, 2, 501},
                              SEnchant{620, 13, 502}, SEnchant{620, 5, -4}, SEnchant{622, 3, 501}})
        EXPECT_EQ(Real(CallScript("gemGetEnchant", {c.gem, c.type})), c.enchant) << c.gem << " " << c.type;
    EXPECT_EQ(Real(CallScript("gemSocketMatch", {0, 623})), 1);
    EXPECT_EQ(Real(CallScript("gemSocketMatch", {1, 623})), 0);
    EXPECT_EQ(Real(CallScript("gemSocketMatch", {2, 626})), 1);
    EXPECT_EQ(Real(CallScript("gemSocketMatch", {-4, 620})), 0);
    EXPECT_EQ(Items_Text(CallScript("socketGetDefaultString", {1.9})), "Empty cube socket");
    EXPECT_EQ(Items_Text(CallScript("socketGetDefaultString", {-4})), "");
}

TEST_F(ItemsTest, InsertingAGemStoresItsStrengthForTheHoldersSlot)
{
    BuildTables();
    Global(G::playerstats).SetAt(0, Ds("ds_map_create", {}));
    struct SCase {
        int holder;     // helm, sword, ring
        double value;
    };
    for (const SCase& c : {SCase{19, 5}, SCase{28, 2}, SCase{61, 10}}) {
        IntoGemcutter(ItemWithSocket(c.holder, 0));
        CallScript("itemSocketInsertGem", {0, 0, 624});
        const Value item = FromGemcutter();
        EXPECT_EQ(Real(Find(item, "socket_gem0")), 624) << c.holder;
        EXPECT_EQ(Real(Find(item, "socket_val0")), c.value) << c.holder;
        EXPECT_EQ(Real(CallScript("itemGetSocketGemEnchant", {item, 0})),
                  Real(CallScript("gemGetEnchant", {624, CallScript("itemGetType", {c.holder})})));
    }
    // Gems socketed (stat 115) counts every insertion.
    EXPECT_EQ(Real(CallScript("statGet", {0, 115})), 3);

    // A filled socket, or one the gem does not fit, is left alone.
    const size_t calls = qvx::Seam_Calls().size();
    CallScript("itemSocketInsertGem", {0, 0, 623});
    CallScript("itemSocketInsertGem", {0, 1, 624});
    EXPECT_EQ(qvx::Seam_Calls().size(), calls);
    EXPECT_EQ(Real(CallScript("statGet", {0, 115})), 3);
    EXPECT_EQ(Real(Find(FromGemcutter(), "socket_gem0")), 624);
}

TEST_F(ItemsTest, SettingASocketShapeGivesTheGemBack)
{
    BuildTables();
    Global(G::globaldata) = Ds("ds_map_create", {});
    const Value item = ItemWithSocket(19, 0);
    Ds("ds_map_set", {item, "socket_type1", 1});
    Ds("ds_map_set", {item, "socket_gem1", 620});
    Ds("ds_map_set", {item, "socket_val1", 5});
    CallScript("itemSocketSetType", {item, 1, 2});
    EXPECT_EQ(Real(Find(Global(G::globaldata), 620)), 1);   // the gem back among the account's materials
    EXPECT_EQ(Real(Find(item, "socket_type1")), 2);
    EXPECT_EQ(Real(Find(item, "socket_gem1")), -4);
    EXPECT_EQ(Real(Find(item, "socket_val1")), -4);
    EXPECT_EQ(Real(CallScript("itemCheckAllSocketsEmpty", {item, 1})), 1);

    Ds("ds_map_set", {item, "socket_gem4", 620});
    EXPECT_EQ(Real(CallScript("itemCheckAllSocketsEmpty", {item, 0.5})), 1);
    EXPECT_EQ(Real(CallScript("itemCheckAllSocketsEmpty", {item, 0.51})), 0);
    CallScript("itemRemoveAllGems", {item, 1});
    EXPECT_EQ(Real(Find(item, "socket_gem4")), -4);
    EXPECT_EQ(Real(Find(item, "socket_type1")), 2);
}

TEST_F(ItemsTest, RollingSocketsFollowsTheItemsType)
{
    BuildTables();
    Ds("random_set_seed", {5});
    for (int i = 0; i < 40; ++i) {
        const Value ring = ItemWithSocket(61, 2);
        for (int n = 3; n <= 5; ++n) Ds("ds_map_set", {ring, Key("socket_type", n), 1});
        CallScript("itemRollSockets", {ring});
        EXPECT_NE(Real(Find(ring, "socket_type0")), -4);
        EXPECT_EQ(Real(Find(ring, "socket_type1")), -4);
        EXPECT_EQ(Real(Find(ring, "socket_type2")), -4);
        for (int n = 3; n <= 5; ++n) EXPECT_EQ(Real(Find(ring, Key("socket_type", n))), 1);

        const Value armour = ItemWithSocket(8, 0);
        CallScript("itemRollSockets", {armour});
        const double t0 = Real(Find(armour, "socket_type0")), t1 = Real(Find(armour, "socket_type1")),
                     t2 = Real(Find(armour, "socket_type2"));
        if (t1 == 2) EXPECT_TRUE(t0 == 2 && t2 == -4);
        else EXPECT_TRUE(t1 >= 0 && t1 <= 1 && t2 >= 0 && t2 <= 1 && t0 != -4);

        const Value potion = ItemWithSocket(250, 1);
        CallScript("itemRollSockets", {potion});
        EXPECT_EQ(Real(Find(potion, "socket_type0")), -4);
    }
}

TEST_F(ItemsTest, GemIndexMirrorsTheSixPositions)
{
    Global(G::enchantmax) = 10;
    for (int p = 0; p < 4; ++p) {
        Global(G::gemcutterItemGems).SetAt(p, Ds("ds_list_create", {}));
        Global(G::gemcutterItemSockets).SetAt(p, Ds("ds_list_create", {}));
    }
    const Value item = ItemWithSocket(19, 0);
    Ds("ds_map_set", {item, "socket_gem0", 623});
    Ds("ds_map_set", {item, "socket_type1", 1});
    CallScript("itemSocketIndexGems", {2, item});
    CallScript("itemSocketIndexGems", {2, item});
    const Value gems = Global(G::gemcutterItemGems).At(2), shapes = Global(G::gemcutterItemSockets).At(2);
    ASSERT_EQ(Real(Ds("ds_list_size", {gems})), 6);
    const double g[] = {623, -4, -4, -4, -4, -4}, s[] = {0, 1, -4, -4, -4, -4};
    for (int n = 0; n < 6; ++n) {
        EXPECT_EQ(Real(Ds("ds_list_find_value", {gems, n})), g[n]);
        EXPECT_EQ(Real(Ds("ds_list_find_value", {shapes, n})), s[n]);
    }
    EXPECT_EQ(Real(Ds("ds_list_size", {Global(G::gemcutterItemGems).At(1)})), 0);
}
