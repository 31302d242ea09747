// The mod slots of an actor: adding, finding, counting and removing mods,
// trimming candidate lists by similarity, the dimension area's mod and the
// count of a kind's living monsters.
#include "game/MonsterModFixture.h"

using qvx::Value;
namespace G = qvx::G;
namespace I = qvx::I;

TEST_F(MonsterModTest, AFreshActorHasSixteenEmptySlots)
{
    CObjectInstance* m = Actor();
    EXPECT_EQ(Run("monsterGetModCount", {}, m), 0);
    EXPECT_EQ(Run("hasMod", {9}, m), 0);
    EXPECT_EQ(Run("getModSlot", {9}, m), -4);
    // An empty slot holds 0, so 0 is found in the first one.
    EXPECT_EQ(Run("hasMod", {0}, m), 1);
    EXPECT_EQ(Run("getModSlot", {0}, m), 0);
}

TEST_F(MonsterModTest, AnAddedModTakesTheFirstEmptySlotAndTheTextListsTheMods)
{
    CObjectInstance* m = WithMods({27, 9});
    Var(m, I::hp) = 40;
    Var(m, I::maxhp) = 40;
    CallScript("monsterAddMod", {28}, m);
    EXPECT_EQ(Mods(m), (std::vector<double>{27, 9, 28}));
    EXPECT_EQ(Text(m, I::txt), "Extra Damage, Explosive, Extra Health");
    EXPECT_EQ(Num(m, I::maxhp), 60);    // its set-up ran
    EXPECT_EQ(Num(m, I::hp), 60);
    EXPECT_EQ(Run("getModSlot", {28}, m), 2);

    // A duplicate is stored again and named twice.
    CallScript("monsterAddMod", {9}, m);
    EXPECT_EQ(Text(m, I::txt), "Extra Damage, Explosive, Extra Health, Explosive");

    // An id without a name keeps its slot but adds nothing to the text.
    CallScript("monsterAddMod", {55}, m);
    EXPECT_EQ(Mods(m), (std::vector<double>{27, 9, 28, 9, 55}));
    EXPECT_EQ(Text(m, I::txt), "Extra Damage, Explosive, Extra Health, Explosive");
}

TEST_F(MonsterModTest, AFullSetOfSlotsRefusesAModAndRemovalClosesTheGap)
{
    std::vector<double> sixteen;
    for (int i = 0; i < 16; ++i) sixteen.push_back(i == 3 ? 11 : 61);
    CObjectInstance* m = Actor();
    for (int i = 0; i < 16; ++i) Var(m, I::myMod).SetAt(i, sixteen[i]);
    Var(m, I::dmg) = 10;
    CallScript("monsterAddMod", {27}, m);
    EXPECT_EQ(Slots(m), sixteen);
    EXPECT_EQ(Num(m, I::dmg), 10);    // no set-up
    EXPECT_EQ(Run("monsterGetModCount", {}, m), 16);

    CallScript("modRemove", {11}, m);
    std::vector<double> expected(15, 61);
    expected.push_back(0);
    EXPECT_EQ(Slots(m), expected);
}

TEST_F(MonsterModTest, RemovingAModEmptiesEverySlotHoldingIt)
{
    CObjectInstance* m = WithMods({5, 7, 5, 3});
    CallScript("modRemove", {5}, m);
    std::vector<double> expected(16, 0);
    expected[0] = 7;
    expected[1] = 3;
    EXPECT_EQ(Slots(m), expected);
    EXPECT_EQ(Run("getModSlot", {3}, m), 1);
    CallScript("modRemove", {99}, m);    // nothing holds it
    EXPECT_EQ(Slots(m), expected);

    CallScript("modRemoveAll", {}, m);
    EXPECT_EQ(Run("monsterGetModCount", {}, m), 0);
}

TEST_F(MonsterModTest, ABreakableNeverReportsOrLosesAMod)
{
    CObjectInstance* bush = WithMods({12, 26}, "obj_elven_bush");
    EXPECT_EQ(Run("hasMod", {12}, bush), 0);
    EXPECT_EQ(Run("getModSlot", {26}, bush), 1);
    CallScript("modRemove", {12}, bush);
    CallScript("modRemoveAll", {}, bush);
    EXPECT_EQ(Mods(bush), (std::vector<double>{12, 26}));
}

TEST_F(MonsterModTest, SimilarModsLeaveACandidateListTogether)
{
    struct SCase {
        double id;
        std::vector<double> list;
        std::vector<double> left;
    };
    const SCase cases[] = {
        {35, {30, 35, 30}, {30}},
        {0, {30, 35}, {30, 35}},
        {7, {7, 1, 7}, {1, 7}},
        {2, {2, 5, 32}, {5}},
        {54, {19, 50, 54, 3}, {3}},
        {66.9, {27, 34, 66, 1}, {1}},
        {28, {37, 29, 28, 4}, {4}},
    };
    for (const SCase& c : cases) {
        const Value list = CallBuiltin("ds_list_create");
        for (double v : c.list) CallBuiltin("ds_list_add", {list, v});
        CallScript("modRemoveSimilar", {c.id, list});
        std::vector<double> left;
        const double n = CallBuiltin("ds_list_size", {list}).AsReal().d;
        for (int i = 0; i < n; ++i) left.push_back(CallBuiltin("ds_list_find_value", {list, i}).AsReal().d);
        EXPECT_EQ(left, c.left) << c.id;
        CallBuiltin("ds_list_destroy", {list});
    }
}

TEST_F(MonsterModTest, OnlyElitesAndChampionsInTheDimensionTakeTheAreaMod)
{
    Global(G::areamod) = 30;
    Global(G::worldlocation) = 1005;
    CObjectInstance* plain = Actor();
    CallScript("monsterGetAreaMod", {}, plain);
    EXPECT_TRUE(Mods(plain).empty());

    CObjectInstance* elite = Actor();
    Var(elite, I::iselite) = 1;
    CallScript("monsterGetAreaMod", {}, elite);
    CallScript("monsterGetAreaMod", {}, elite);    // already carried: not again
    EXPECT_EQ(Mods(elite), std::vector<double>{30});

    Global(G::worldlocation) = 31;
    CObjectInstance* champion = Actor();
    Var(champion, I::ischampion) = 1;
    CallScript("monsterGetAreaMod", {}, champion);
    EXPECT_TRUE(Mods(champion).empty());
}

TEST_F(MonsterModTest, TheLiveCountLeavesOutUniquesAndTheDying)
{
    EXPECT_EQ(CallScript("monsterGetCount", {32}).AsReal().d, 0);
    CObjectInstance* a = Actor();
    CObjectInstance* b = Actor();
    CObjectInstance* c = Actor();
    CObjectInstance* d = Actor();
    for (CObjectInstance* m : {a, b, c, d}) Var(m, I::monsterVariety) = 32;
    Var(c, I::isunique) = 1;
    Var(d, I::death) = 1;
    EXPECT_EQ(CallScript("monsterGetCount", {32}).AsReal().d, 2);
    EXPECT_EQ(CallScript("monsterGetCount", {31}).AsReal().d, 0);
}
