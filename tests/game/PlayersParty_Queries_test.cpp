// The party's queries: instances, counts, deaths, health and targets; each
// player's variables, action slots, stat caps and element bonus; the class
// and modifier colours; the experience curves and the gear score; and what
// a player wears and carries.
#include <string>

#include "game/PlayersStatsFixture.h"

class PlayersPartyTest : public PlayersStatsTest {
protected:
    double Call(const char* script, qvx::Args args = {}, CObjectInstance* self = nullptr)
    {
        return CallScript(script, args, self).AsReal().d;
    }
    // Puts `count` of item id into inventory slot s of player p.
    void Carry(int p, int s, double id, double count)
    {
        const Value item = CallBuiltin("ds_map_create");
        CallBuiltin("ds_map_set", {item, "id", id});
        CallBuiltin("ds_grid_set", {Global(G::playerinventory).At(p), s, 0, CallBuiltin("ds_map_write", {item})});
        CallBuiltin("ds_grid_set", {Global(G::playerinventory).At(p), s, 1, count});
        CallBuiltin("ds_map_destroy", {item});
    }
    double Quantity(int p, int s) { return CallBuiltin("ds_grid_get", {Global(G::playerinventory).At(p), s, 1}).AsReal().d; }
};

TEST_F(PlayersPartyTest, InstancesCountsAndTheLevelOfTheParty)
{
    for (int p = 0; p < 4; ++p) Global(G::playerInstance).SetAt(p, 100000 + p);
    for (double p : {-1.0, 4.0, 3.5}) EXPECT_EQ(Call("playerGetInstance", {p}), -4) << p;
    EXPECT_EQ(Call("playerGetInstance", {3}), 100003);
    EXPECT_EQ(Call("playerGetInstance", {2.7}), 100002);

    const double active[] = {1, 0, 1, 0};
    for (int p = 0; p < 4; ++p) Global(G::playerisactive).SetAt(p, active[p]);
    Global(G::players) = 7;
    EXPECT_EQ(Call("playersGetNumber"), 2);
    EXPECT_EQ(Global(G::players).AsReal().d, 7);
    EXPECT_EQ(Call("playerGetCount"), 2);
    EXPECT_EQ(Global(G::players).AsReal().d, 2);

    // The party level is player one's, not the highest.
    Global(G::playerlevel).SetAt(0, 12);
    Global(G::playerlevel).SetAt(2, 40);
    EXPECT_EQ(Call("playerGetHighestLevel"), 12);
}

TEST_F(PlayersPartyTest, EveryoneIsDeadOnlyWhenNobodyLivesOrSpawns)
{
    EXPECT_EQ(Call("allPlayersDead"), 1);   // nobody in the room
    CObjectInstance* a = Player(0);
    CObjectInstance* b = Player(1);
    Var(a, I::death) = 1;
    Var(a, I::spawning) = 0;
    Var(b, I::death) = 0;
    EXPECT_EQ(Call("allPlayersDead"), 0);
    Var(b, I::death) = 1;
    Var(b, I::spawning) = 1;
    EXPECT_EQ(Call("allPlayersDead"), 0);
    Var(b, I::spawning) = 0;
    EXPECT_EQ(Call("allPlayersDead"), 1);
}

TEST_F(PlayersPartyTest, TheLowestHealthAndManaOfTheParty)
{
    EXPECT_EQ(Call("playerGetLowHealth"), 1);
    CObjectInstance* a = Player(0);
    Var(a, I::hp) = 120;
    Var(a, I::maxhp) = 100;
    Var(a, I::mana) = 30;
    Var(a, I::maxmana) = 100;
    EXPECT_EQ(Call("playerGetLowHealth"), 1);
    CObjectInstance* b = Player(1);
    Var(b, I::hp) = 50;
    Var(b, I::maxhp) = 100;
    Var(b, I::mana) = 80;
    Var(b, I::maxmana) = 100;
    Var(a, I::hp) = 80;
    EXPECT_EQ(Call("playerGetLowHealth"), 0.5);
    EXPECT_DOUBLE_EQ(Call("playerGetLowMana"), 0.3);
}

TEST_F(PlayersPartyTest, OnlyTheTargetedEnemiesAreMarked)
{
    CObjectInstance* one = Actor("monster");
    CObjectInstance* two = Actor("monster");
    Var(one, I::targeted) = 1;
    Var(two, I::targeted) = 1;
    for (int p = 0; p < 4; ++p) Global(G::playerTarget).SetAt(p, -4);
    CallScript("playersDrawTarget");
    EXPECT_EQ(Num(one, I::targeted), 0);
    EXPECT_EQ(Num(two, I::targeted), 0);
    // Two players on one enemy; player 3 plays nowhere but still counts.
    Global(G::playerTarget).SetAt(0, Builtin(two, B::id));
    Global(G::playerTarget).SetAt(3, Builtin(two, B::id));
    CallScript("playersDrawTarget");
    EXPECT_EQ(Num(one, I::targeted), 0);
    EXPECT_EQ(Num(two, I::targeted), 1);
}

TEST_F(PlayersPartyTest, TestModeCharactersHaveIdsBeginningWithFourNines)
{
    struct Row {
        Value id;
        double expected;
    };
    for (const Row& r : {Row{"9999", 1}, Row{"99991234", 1}, Row{"999", 0}, Row{"19999", 0}, Row{Value(), 0},
                         Row{99995, 1}, Row{9, 0}, Row{"9", 0}}) {
        EXPECT_EQ(Call("characterIDisTESTMODE", {r.id}), r.expected) << CallBuiltin("string", {r.id}).Text();
    }
}

TEST_F(PlayersPartyTest, PlayerVariablesAndTheGearFlags)
{
    EXPECT_EQ(Call("playerGetVar", {1, "never"}), 0);
    CallScript("playerSetVar", {1, "title", "Warden of the Vale"});
    EXPECT_EQ(std::string(CallScript("playerGetVar", {1, "title"}).Text()), "Warden of the Vale");
    EXPECT_EQ(Call("playerGetVar", {-1, "title"}), 0);
    for (const char* key : {"hastome", "hasshield", "gemcount", "itemswithgems"}) CallScript("playerSetVar", {2, key, 3});
    CallScript("playerResetGearVars", {2});
    for (const char* key : {"hastome", "hasshield", "gemcount", "itemswithgems"})
        EXPECT_EQ(Call("playerGetVar", {2, key}), 0) << key;
}

TEST_F(PlayersPartyTest, ActionSlotsWithoutLevelsAreEmptiedAndCopiedOntoTheInstances)
{
    const double slots[] = {-4, 5, -4, 7, 8, 9};
    for (int j = 0; j < 6; ++j) Global(G::playerspells).SetAt(1, j, slots[j]);
    CObjectInstance* a = Player(1);
    CObjectInstance* b = Player(1);
    // The stand-in level answers one value for every skill: with none, every
    // slot empties and slot 0 takes the class's default (a Warden's Shoot).
    Global(G::playerclass).SetAt(1, 3);
    CallScript("playerGetSpells", {1});
    const double emptied[] = {202, -4, -4, -4, -4, -4};
    for (int j = 0; j < 6; ++j) {
        EXPECT_EQ(Global(G::playerspells).At(1, j).AsReal().d, emptied[j]) << j;
        EXPECT_EQ(Var(a, I::spell).At(j).AsReal().d, emptied[j]) << j;
        EXPECT_EQ(Var(b, I::spell).At(j).AsReal().d, emptied[j]) << j;
    }
    EXPECT_EQ(LogCount("done"), 1);
    // With a level, bound skills stay and empty slots stay empty.
    for (int j = 0; j < 6; ++j) Global(G::playerspells).SetAt(1, j, slots[j]);
    for (double skill : {5, 7, 8, 9}) CallBuiltin("ds_map_set", {Global(G::playertalents).At(1), skill, 1});
    CallScript("playerGetSpells", {1});
    const double kept[] = {202, 5, -4, 7, 8, 9};
    for (int j = 0; j < 6; ++j) EXPECT_EQ(Var(a, I::spell).At(j).AsReal().d, kept[j]) << j;

}

TEST_F(PlayersPartyTest, StatCapsAndElementBonuses)
{
    Global(G::statCap) = CallBuiltin("ds_map_create");
    CallBuiltin("ds_map_set", {Global(G::statCap), 60, 0.9});
    CallBuiltin("ds_map_set", {Global(G::statCap), 61, "high"});
    EXPECT_EQ(Call("statGetCap", {60}), 0.9);
    EXPECT_EQ(Call("statGetCap", {61}), 0);
    EXPECT_EQ(Call("statGetCap", {62}), 0);

    Player(0);
    SetStat(0, 40, 0.3);
    SetStat(0, 41, 0.5);
    EXPECT_EQ(Call("playerGetElementBonus", {0, -4}), 1);
    EXPECT_DOUBLE_EQ(Call("playerGetElementBonus", {0, 99}), 1.5);
    EXPECT_DOUBLE_EQ(Call("playerGetElementBonus", {0, 1}), 1.3);
}

TEST_F(PlayersPartyTest, ClassBaseColoursAndTheDominantTreeColour)
{
    auto rgb = [](int r, int g, int b) { return double(r + 256 * g + 65536 * b); };
    struct Row {
        double cls, colour;
    };
    for (const Row& r : {Row{2, rgb(179, 33, 26)}, Row{2.9, rgb(179, 33, 26)}, Row{3, rgb(96, 197, 35)},
                         Row{4, rgb(57, 79, 113)}, Row{1, rgb(145, 41, 30)}, Row{0, rgb(145, 41, 30)},
                         Row{5, rgb(145, 41, 30)}, Row{-4, rgb(145, 41, 30)}}) {
        EXPECT_EQ(Call("classGetBaseColor", {r.cls}), r.colour) << r.cls;
    }
    // No tree skill levels: no modifier colour, whatever the class.
    for (double cls : {1, 4}) {
        Global(G::playerclass).SetAt(0, cls);
        EXPECT_EQ(Call("getPlayerModColor", {0}), -4) << cls;
    }
    // Equal levels in every tree: tree 0 wins; the Warlock takes its own
    // colour, the others their tree skill's element colour.
    for (double skill : {241, 242, 273, 274, 642, 748, 707, 182})
        CallBuiltin("ds_map_set", {Global(G::playertalents).At(0), skill, 2});
    Global(G::playerclass).SetAt(0, 4);
    EXPECT_EQ(Call("getPlayerModColor", {0}), rgb(92, 96, 50));
    // The Templar's tree 0 is Vengeance: the colour of its element.
    Global(G::playerclass).SetAt(0, 1);
    CallScript("skillIndexAll");
    const double element = CallScript("skillGetElement", {241}).AsReal().d;
    EXPECT_EQ(Call("getPlayerModColor", {0}),
              CallBuiltin("ds_map_find_value", {Global(G::elementCol), element}).AsReal().d);
    Global(G::playerclass).SetAt(0, 0);
    EXPECT_EQ(Call("getPlayerModColor", {0}), -4);
}

TEST_F(PlayersPartyTest, ExperienceCurves)
{
    Global(G::playermaxexp) = 100;
    Global(G::playermaxexp100) = 35000;
    struct Row {
        double level, need;
    };
    for (const Row& r : {Row{0, 202}, Row{1, 202}, Row{2, 309}, Row{10, 1346}, Row{40, 8077}, Row{41, 8546},
                         Row{50, 13580}, Row{100, 77000}}) {
        Global(G::playerlevel).SetAt(1, r.level);
        EXPECT_EQ(Call("playerCalcMaxExp", {1}), r.need) << r.level;
    }
    for (const Row& r : {Row{0, 4150}, Row{1, 4387}, Row{10, 6804}, Row{100, 67658}, Row{3819, 2000000000},
                         Row{3893, 2000000000}}) {
        Global(G::playermastery).SetAt(1, r.level);
        EXPECT_EQ(Call("playerCalcMaxMasteryExp", {1}), r.need) << r.level;
    }
    Global(G::playermaxexp) = 200;
    Global(G::playerlevel).SetAt(1, 1);
    EXPECT_EQ(Call("playerCalcMaxExp", {1}), 301);
    Global(G::playermastery).SetAt(1, 0);
    EXPECT_EQ(Call("playerCalcMaxMasteryExp", {1}), 4239);
}

TEST_F(PlayersPartyTest, GearScoreAveragesTheEightCells)
{
    EXPECT_EQ(Call("playerCalculateGearScore", {0}), 0);   // no instance carries ID 0
    Player(0);
    EXPECT_EQ(Call("playerCalculateGearScore", {0}), 1);
    Equip(0, 2, {{"level", 10}, {"quality", 2}});
    EXPECT_EQ(Call("playerCalculateGearScore", {0}), 2.5);
}

TEST_F(PlayersPartyTest, WornItemsAndTheirIds)
{
    Equip(0, 2, {{"id", 77}, {"level", 3}});
    Equip(0, 6, {{"id", 54}});
    const Value weapon = CallScript("playerGetWeapon", {0});
    EXPECT_EQ(CallBuiltin("ds_map_find_value", {weapon, "id"}).AsReal().d, 77);
    CallBuiltin("ds_map_destroy", {weapon});
    const Value helm = CallScript("playerGetHelm", {0});   // empty: a blank item, never noone
    EXPECT_TRUE(CallBuiltin("ds_exists", {helm, 1}).IsTrue());
    CallBuiltin("ds_map_destroy", {helm});
    EXPECT_EQ(Call("playerHasEquipment", {0, 54}), 1);
    EXPECT_EQ(Call("playerHasEquipment", {0, 55}), 0);
}

TEST_F(PlayersPartyTest, CarriedItemsAreCountedFoundAndTaken)
{
    Global(G::playerisactive).SetAt(0, 1);
    Global(G::playerInventorySize).SetAt(0, 10);
    Carry(0, 3, 400, 2);
    Carry(0, 7, 400, 5);
    Carry(0, 12, 400, 9);   // beyond the usable size
    EXPECT_EQ(Call("playerGetItemCount", {0, 400}), 7);
    EXPECT_EQ(Call("playerGetItemSlot", {0, 400}), 3);
    EXPECT_EQ(Call("playerGetItemSlot", {0, 401}), -4);
    EXPECT_EQ(Call("playerHasItem", {0, 400, 0}), 1);
    EXPECT_EQ(Quantity(0, 3), 2);
    EXPECT_EQ(Call("playerHasItem", {0, 400, 1}), 1);
    EXPECT_EQ(Quantity(0, 3), 1);
    EXPECT_EQ(Quantity(0, 7), 5);
    // All players and all of it: the first stack of each active player.
    Global(G::playerisactive).SetAt(1, 0);
    Carry(1, 0, 400, 4);
    CallScript("playerRemoveItem", {-3, 400, -3});
    EXPECT_EQ(Quantity(0, 3), -998);
    EXPECT_EQ(Quantity(1, 0), 4);
    const std::vector<std::string>& calls = qvx::Seam_Calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "inventoryClearSlot(" +
                                                         std::string(CallBuiltin("string", {Global(G::playerinventory).At(0)}).Text()) +
                                                         ", 3)"),
              1);
    // A player who does not take part carries nothing.
    EXPECT_EQ(Call("playerHasItem", {1, 400, 0}), 0);
    EXPECT_EQ(Call("playerGetItemSlot", {1, 400}), -4);
}
