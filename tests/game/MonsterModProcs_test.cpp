// The procs of monster mods on a landed hit, on a hurt and on death.
#include "game/MonsterModFixture.h"
#include "game/scripts/procs/Procs.h"

using qvx::Value;
namespace G = qvx::G;
namespace I = qvx::I;

TEST_F(MonsterModTest, AModInTwoSlotsStrikesTwiceWithoutRaisingProcs)
{
    CObjectInstance* victim = Actor("monster", 100, 100);
    Var(victim, I::hp) = 1000;
    Var(victim, I::maxhp) = 1000;
    Var(victim, I::buff) = CallBuiltin("ds_grid_create", {30, 7});
    CObjectInstance* frozen = WithMods({6, 6}, "monster", 110, 100);
    Var(frozen, I::dmg) = 40;
    Var(frozen, I::critrate) = 0;
    RunAs(victim, victim, qvx_Script_modOnHit, {victim->id, frozen->id, 40});
    // Two Frost hits of about a quarter of its damage each (hits vary a
    // little); their own damage raises no further proc, so no third.
    const double taken = 1000 - Num(victim, I::hp);
    EXPECT_GT(taken, 15);
    EXPECT_LT(taken, 25);
}

TEST_F(MonsterModTest, EnragingFollowsTheHealthLeft)
{
    for (const bool fast : {false, true}) {
        CObjectInstance* m = fast ? WithMods({8, 30}) : WithMods({8});
        Var(m, I::hp) = 50;
        Var(m, I::maxhp) = 100;
        CallScript("modOnHurt", {m->id, 0, 0, 0});
        EXPECT_EQ(Num(m, I::haste), fast ? 3 : 2);
    }
}

TEST_F(MonsterModTest, TheLastSlotReactsToAHurtToo)
{
    CObjectInstance* m = Actor();
    Var(m, I::buff) = CallBuiltin("ds_grid_create", {30, 7});
    for (int i = 0; i < 15; ++i) Var(m, I::myMod).SetAt(i, 61);
    Var(m, I::myMod).SetAt(15, 7);
    CallScript("modOnHurt", {m->id, 0, 0, 0});
    EXPECT_EQ(Var(m, I::modCooldown).At(15).AsReal().d, 60);
}

TEST_F(MonsterModTest, AShockingMonsterSendsAtMostOneOrbPerCooldown)
{
    CObjectInstance* m = WithMods({10});
    Var(m, I::foe) = 5;
    Var(m, I::dmg) = 10;
    auto orbs = [&] { return CallBuiltin("instance_number", {qvx::ids::object::spell_lightning_orb}).AsReal().d; };
    for (int i = 0; i < 60 && orbs() == 0; ++i) CallScript("modOnHurt", {m->id, 0, 0, 0});
    ASSERT_EQ(orbs(), 1);
    EXPECT_EQ(Var(m, I::modCooldown).At(0).AsReal().d, 120);
    for (int i = 0; i < 30; ++i) CallScript("modOnHurt", {m->id, 0, 0, 0});
    EXPECT_EQ(orbs(), 1);
}

TEST_F(MonsterModTest, ATreasurersDropsGrowWithTheChampion)
{
    for (const double champion : {0.0, 1.0}) {
        qvx::Seam_Reset();
        CObjectInstance* m = WithMods({14});
        Var(m, I::ischampion) = champion;
        CallScript("modOnDeath", {m->id, 0, 0});
        std::vector<std::string> seconds;
        for (const std::string& c : Calls("itemDrop")) seconds.push_back(c.substr(c.find(", ") + 2, 1));
        EXPECT_EQ(seconds, champion > 0.5 ? (std::vector<std::string>{"2", "3", "4", "5"})
                                          : (std::vector<std::string>{"2", "3"}));
    }
}

TEST_F(MonsterModTest, AManaLeecherDrainsOnlyPlayers)
{
    CObjectInstance* p = Player(0);
    Var(p, I::mana) = 100;
    Var(p, I::maxmana) = 100;
    CObjectInstance* leech = WithMods({4});
    RunAs(p, p, qvx_Script_modOnHit, {p->id, leech->id, 40});
    EXPECT_EQ(Num(p, I::mana), 95);    // the smaller of 10 and 5
    CObjectInstance* m = Actor();
    Var(m, I::mana) = 100;
    Var(m, I::maxmana) = 100;
    RunAs(m, m, qvx_Script_modOnHit, {m->id, leech->id, 40});
    EXPECT_EQ(Num(m, I::mana), 100);
}
