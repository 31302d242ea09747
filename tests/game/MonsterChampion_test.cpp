// Champion and elite promotion: stats, the mods drawn from the pools and
// their filters, the names and affix lines, the minions and the lists shared
// between elites.
#include <algorithm>
#include <cmath>
#include <set>

#include "game/MonsterModFixture.h"

using qvx::Value;
namespace G = qvx::G;
namespace I = qvx::I;

class MonsterChampionTest : public MonsterModTest {
protected:
    void SetUp() override
    {
        MonsterModTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Global(G::d_eleres) = 0;
        Global(G::d_eledmg) = 0;
        Global(G::lighting_src_col) = 0;
        Global(G::playerisactive).SetAt(0, 1);
        SetCounts(0, 0, 0, 0);
        caller = Actor("monster", 0, 0);
    }
    void SetCounts(double minMod, double maxMod, double minElite, double maxElite)
    {
        Global(G::d_min_mod) = minMod;
        Global(G::d_max_mod) = maxMod;
        Global(G::d_min_em) = minElite;
        Global(G::d_max_em) = maxElite;
    }
    CObjectInstance* Spawn(double kind, double champion, double elite = 0, double x = 100, double y = 200)
    {
        return Instance(CallScript("monsterSpawn", {x, y, kind, champion, elite}, caller));
    }
    // The monsters that follow the leader, oldest first.
    std::vector<CObjectInstance*> Minions(CObjectInstance* leader)
    {
        std::vector<CObjectInstance*> out;
        const int n = qvx::ToInt(CallBuiltin("instance_number", {qvx::ids::object::monster}).AsReal());
        for (int i = 0; i < n; ++i) {
            CObjectInstance* m = Instance(CallBuiltin("instance_find", {qvx::ids::object::monster, i}));
            if (m != nullptr && m != leader && Num(m, I::papi) == leader->id) out.push_back(m);
        }
        std::sort(out.begin(), out.end(), [](CObjectInstance* a, CObjectInstance* b) { return a->id < b->id; });
        return out;
    }
    Value List(std::initializer_list<double> ids)
    {
        const Value list = CallBuiltin("ds_list_create");
        for (double id : ids) CallBuiltin("ds_list_add", {list, id});
        return list;
    }
    std::vector<double> Entries(const Value& list)
    {
        std::vector<double> out;
        const int n = qvx::ToInt(CallBuiltin("ds_list_size", {list}).AsReal());
        for (int i = 0; i < n; ++i) out.push_back(CallBuiltin("ds_list_find_value", {list, i}).AsReal().d);
        return out;
    }
    double Stat(CObjectInstance* m, double id)
    {
        return CallBuiltin("ds_map_find_value", {Var(m, I::statmap).Get(), id}).AsReal().d;
    }
    static bool Holds(const std::vector<double>& mods, double id)
    {
        return std::find(mods.begin(), mods.end(), id) != mods.end();
    }
};

TEST_F(MonsterChampionTest, AChampionBringsFourEliteMinionsOfItsKindSharingOneSetOfMods)
{
    CallBuiltin("random_set_seed", {11});
    SetCounts(2, 2, 2, 2);
    CObjectInstance* champion = Spawn(2, 1);
    ASSERT_NE(champion, nullptr);
    EXPECT_EQ(Num(champion, I::ischampion), 1);
    EXPECT_EQ(Num(champion, I::iselite), 0);
    EXPECT_EQ(Var(champion, I::myMod).At(0).AsReal().d, 61);   // the built-in mod stays first
    EXPECT_GE(Mods(champion).size(), 3u);
    EXPECT_FALSE(Text(champion, I::name).empty());
    const std::vector<std::string> lights = Calls("lightIni");
    EXPECT_NE(std::find(lights.begin(), lights.end(), "lightIni(1, 64, 255, 1, 0, 0, 0)"), lights.end());

    const std::vector<CObjectInstance*> minions = Minions(champion);
    ASSERT_EQ(minions.size(), 4u);
    const std::vector<double> shared = Mods(minions[0]);
    EXPECT_EQ(shared.size(), 3u);   // Undead and the two elite mods
    for (CObjectInstance* m : minions) {
        EXPECT_EQ(Num(m, I::monsterVariety), 2);
        EXPECT_EQ(Builtin(m, qvx::B::x).AsReal().d, 100);
        EXPECT_EQ(Builtin(m, qvx::B::y).AsReal().d, 200);
        EXPECT_EQ(Num(m, I::follower), 1);
        EXPECT_EQ(Num(m, I::iselite), 1);
        EXPECT_EQ(Num(m, I::ischampion), 0);
        EXPECT_EQ(Num(m, I::friend_), Num(champion, I::friend_));
        EXPECT_EQ(Num(m, I::foe), Num(champion, I::foe));
        EXPECT_EQ(Mods(m), shared);
        EXPECT_EQ(Text(m, I::txt), Text(minions[0], I::txt));
        EXPECT_EQ(Minions(m).size(), 0u);   // minions bring no minions
    }
}

TEST_F(MonsterChampionTest, PromotionNeverGivesARangedMonsterTheCloseMoversNorAMeleeOneTheDodger)
{
    // Counts larger than the pools: every mod the filters allow can come.
    SetCounts(80, 80, 40, 40);
    struct Case {
        double kind;
        bool ranged;
    };
    for (const Case& c : {Case{29, true}, Case{6, true}, Case{1, false}, Case{2, false}}) {
        for (int seed = 0; seed < 6; ++seed) {
            SCOPED_TRACE(testing::Message() << "kind " << c.kind << " seed " << seed);
            CallBuiltin("random_set_seed", {seed});
            CObjectInstance* champion = Spawn(c.kind, 1);
            ASSERT_NE(champion, nullptr);
            ASSERT_EQ(Num(champion, I::ranged) > 0.5, c.ranged);
            std::vector<CObjectInstance*> promoted = Minions(champion);
            ASSERT_EQ(promoted.size(), 4u);
            promoted.push_back(champion);
            for (CObjectInstance* m : promoted) {
                const std::vector<double> mods = Mods(m);
                if (c.ranged) {
                    for (double barred : {1, 3, 19, 49, 54}) EXPECT_FALSE(Holds(mods, barred)) << barred;
                } else {
                    EXPECT_FALSE(Holds(mods, 50));
                }
            }
            // No two mods of one group from the champion pool.
            const std::vector<double> mods = Mods(champion);
            for (const std::set<double>& group :
                 {std::set<double>{2, 32}, {19, 50, 54}, {27, 34, 66}, {28, 29, 37}, {30, 35}}) {
                int held = 0;
                for (double m : mods) held += group.count(m) ? 1 : 0;
                EXPECT_LE(held, 1);
            }
        }
    }
}

TEST_F(MonsterChampionTest, ChampionHealthIsScaledRoundedAndGrownAndResistancesHaveAFloor)
{
    // Kind 1 at 100 health on every level; the reference kind at 960, so the
    // champion's growth is 960 / 800 = 1.2.
    qvx::Slot stats = Global(G::monsterStat);
    stats.SetAt(1, 0, 100);
    stats.SetAt(1, 15, 100);
    stats.SetAt(2, 0, 960);
    stats.SetAt(2, 15, 960);
    const double resist[] = {-0.5, 0.05, 0.3, 0.1, 0.2, 0.09};   // stats 39, 50 to 54
    for (int i = 0; i < 6; ++i) stats.SetAt(1, 17 + i, resist[i]);
    SetCounts(0, 0, 0, 0);
    CallBuiltin("random_set_seed", {3});
    CObjectInstance* champion = Spawn(1, 1);
    ASSERT_NE(champion, nullptr);
    // Only the kind's mod and the rare extras, none of which changes health.
    for (double m : Mods(champion)) EXPECT_TRUE(m == 61 || m == 36 || m == 75) << m;
    EXPECT_DOUBLE_EQ(Num(champion, I::maxhp), 960);
    EXPECT_DOUBLE_EQ(Num(champion, I::hp), 960);
    CObjectInstance* plain = Spawn(1, 0);
    EXPECT_EQ(Num(champion, I::dmg), std::nearbyint(Num(plain, I::dmg) * 1.7));
    const std::pair<double, double> floors[] = {{39, 0.1}, {50, 0.1}, {51, 0.3}, {52, 0.1},
                                                {53, 0.2}, {54, 0.1}, {57, 0.1}};
    for (const auto& [id, value] : floors) EXPECT_DOUBLE_EQ(Stat(champion, id), value) << id;
    // With no rolled mods the experience is the kind's own.
    EXPECT_EQ(Num(champion, I::expvalue), 5);
}

TEST_F(MonsterChampionTest, ExperienceGrowsWithTheRolledCountEvenWhenThePoolRunsShort)
{
    SetCounts(30, 30, 0, 0);
    CallBuiltin("random_set_seed", {5});
    // A pylon's pool is twelve mods, fewer once filtered: 30 are rolled.
    CObjectInstance* pylon = Spawn(211, 1);
    ASSERT_NE(pylon, nullptr);
    EXPECT_EQ(Num(pylon, I::expvalue), 10 * (1.5 * 30 + 1));
    EXPECT_EQ(Text(pylon, I::name), "Improved Healing Pylon");
    const std::vector<double> mods = Mods(pylon);
    const std::set<double> allowed = {80, 28, 37, 27, 34, 7, 10, 39, 45, 74, 48, 9, 36, 75};
    for (double m : mods) EXPECT_TRUE(allowed.count(m)) << m;
    for (double m : {7, 10, 39, 45, 74, 48, 9}) EXPECT_TRUE(Holds(mods, m)) << m;
    EXPECT_FALSE(Holds(mods, 19));   // a pylon is ranged
    EXPECT_EQ(Holds(mods, 28) + Holds(mods, 37), 1);
    EXPECT_EQ(Holds(mods, 27) + Holds(mods, 34), 1);
    // Its minions are pylons too: elites without pool mods, named by kind.
    for (CObjectInstance* m : Minions(pylon)) {
        EXPECT_EQ(Mods(m), std::vector<double>{80});
        EXPECT_EQ(Text(m, I::name), "Healing Pylon");
    }
}

TEST_F(MonsterChampionTest, TheRareExtrasAndTheChallengeAreas)
{
    SetCounts(0, 0, 0, 0);
    int challengers = 0, secrets = 0;
    for (double area : {0.0, 1003.0}) {
        Global(G::worldlocation) = area;
        CallBuiltin("random_set_seed", {21});
        int got36 = 0;
        for (int i = 0; i < 300; ++i) {
            CObjectInstance* c = Spawn(1, 1);
            ASSERT_NE(c, nullptr);
            const std::vector<double> mods = Mods(c);
            got36 += Holds(mods, 36) ? 1 : 0;
            if (Holds(mods, 75)) {
                ++secrets;
                EXPECT_EQ(Text(c, I::txt), "Hidden Powers");
            }
            for (CObjectInstance* m : Minions(c)) CallBuiltin("instance_destroy", {m->id});
            CallBuiltin("instance_destroy", {c->id});
        }
        if (area == 0) challengers = got36;
        else EXPECT_EQ(got36, 0);
    }
    Global(G::worldlocation) = 0;
    EXPECT_GT(challengers, 0);
    EXPECT_GT(secrets, 0);
}

TEST_F(MonsterChampionTest, AnEliteTakesTheLastEntriesThatSurviveItsFiltersAndLeavesThemInTheList)
{
    StartLog();
    CObjectInstance* m = Spawn(1, 0);
    ASSERT_NE(m, nullptr);
    const double baseExp = Num(m, I::expvalue);
    // Melee: 50 goes; the carried Undead (61) goes; the last three stay.
    const Value list = List({4, 5, 6, 8, 10, 17, 18, 50, 16, 61});
    CallScript("monsterSetElite", {list, 3}, m);
    EXPECT_EQ(Entries(list), (std::vector<double>{17, 18, 16}));
    EXPECT_EQ(Mods(m), (std::vector<double>{61, 17, 18, 16}));
    EXPECT_EQ(Text(m, I::name), "Infernal Skeleton");
    EXPECT_EQ(Text(m, I::txt), "Undead, Plagued, Poisoned, Infernal");
    EXPECT_EQ(Num(m, I::iselite), 1);
    EXPECT_EQ(Num(m, I::ischampion), 0);
    EXPECT_EQ(Num(m, I::md), 16);
    EXPECT_EQ(Num(m, I::expvalue), baseExp * 4);
    EXPECT_EQ(Calls("lightIni").back(), "lightIni(1, 64, 0, 1, 12, 0, 0)");
    const std::vector<std::string> log = LogMessages();
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.front().find("ELITE MONSTER HEALTH FINALIZED AS: "), std::string::npos) << log.front();

    // A ranged elite after it loses nothing here; a pylon empties the list.
    CObjectInstance* archer = Spawn(29, 0);
    CallScript("monsterSetElite", {list, 3}, archer);
    EXPECT_EQ(Mods(archer), (std::vector<double>{61, 17, 18, 16}));
    CObjectInstance* pylon = Spawn(211, 0);
    const double pylonExp = Num(pylon, I::expvalue);
    CallScript("monsterSetElite", {list, 3}, pylon);
    EXPECT_TRUE(Entries(list).empty());
    EXPECT_EQ(Mods(pylon), std::vector<double>{80});
    EXPECT_EQ(Num(pylon, I::expvalue), pylonExp);
    CObjectInstance* late = Spawn(1, 0);
    CallScript("monsterSetElite", {list, 3}, late);
    EXPECT_EQ(Mods(late), std::vector<double>{61});
    EXPECT_EQ(Text(late, I::name), "Skeleton");   // no elite mod: the kind's name
    CallBuiltin("ds_list_destroy", {list});
}

TEST_F(MonsterChampionTest, PromotionDropsTheMinionModAndScalesTheFreshStats)
{
    // A bat is a Minion (63) by kind; promotion takes that away.
    CObjectInstance* bat = Spawn(5, 0);
    ASSERT_NE(bat, nullptr);
    EXPECT_EQ(Var(bat, I::myMod).At(0).AsReal().d, 63);
    const double damage = Num(bat, I::dmg);
    Var(bat, I::dmg) = 1000;   // recomputed from the kind before scaling
    const Value list = List({});
    CallScript("monsterSetElite", {list, 0}, bat);
    EXPECT_FALSE(Holds(Mods(bat), 63));
    EXPECT_EQ(Num(bat, I::dmg), std::nearbyint(damage * 1.2));
    CallBuiltin("ds_list_destroy", {list});

    CObjectInstance* c = Spawn(5, 1);
    EXPECT_FALSE(Holds(Mods(c), 63));
    EXPECT_EQ(Num(c, I::dmg), std::nearbyint(damage * 1.7));
}

TEST_F(MonsterChampionTest, ChampionExtraIniStoresTheSpellSettings)
{
    CObjectInstance* m = Actor();
    Var(m, I::championSpellCD) = 50;
    Var(m, I::championSpellDo) = 1;
    CallScript("championExtraIni", {321, 600, 3, 1}, m);
    EXPECT_EQ(Num(m, I::championSpell), 321);
    EXPECT_EQ(Num(m, I::championSpellMCD), 600);
    EXPECT_EQ(Num(m, I::championSpellUses), 3);
    EXPECT_EQ(Num(m, I::championSpellCD), 0);
    EXPECT_EQ(Num(m, I::championSpellDo), 0);
    EXPECT_EQ(Num(m, I::championFriendly), 1);
}
