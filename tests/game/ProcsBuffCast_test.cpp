// The on-cast procs of buffs: the walk over the caster's columns, the
// element gates, the health price of casting, the strike, boulders and heals
// a cast may bring, and the cooldowns it shortens.
#include <algorithm>
#include <cmath>
#include <set>

#include "game/ProcsBuffFixture.h"

using qvx::Value;
namespace G = qvx::G;
namespace I = qvx::I;

namespace {

constexpr double kProcsBuffCastFireSkill = 11;
constexpr double kProcsBuffCastFrostSkill = 12;
constexpr double kProcsBuffCastLightningSkill = 13;
constexpr double kProcsBuffCastPhysicalSkill = 14;

} // namespace

class ProcsBuffCastTest : public ProcsBuffTest {
protected:
    void SetUp() override
    {
        ProcsBuffTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        SetElement(kProcsBuffCastFireSkill, 1);
        SetElement(kProcsBuffCastFrostSkill, 2);
        SetElement(kProcsBuffCastLightningSkill, 3);
        SetElement(kProcsBuffCastPhysicalSkill, 0);
        for (int p = 0; p < 4; ++p) Global(G::playerlevel).SetAt(p, 10);
        SetStat(0, 25, 12);
    }
    CObjectInstance* Hero(float x = 100, float y = 100)
    {
        CObjectInstance* hero = Player(0, x, y);
        Var(hero, I::maxhp) = 1000;
        Var(hero, I::hp) = 1000;
        Var(hero, I::dmg) = 50;
        return hero;
    }
};

TEST_F(ProcsBuffCastTest, ACasterThatHasNotSpawnedGetsNoProcs)
{
    CObjectInstance* hero = Hero();
    PutBuff(hero, 3038, 3);
    PutBuff(hero, 49);
    Var(hero, I::spawned) = 0;
    Record({"irandom"});
    Cast(hero, kProcsBuffCastFireSkill);
    EXPECT_TRUE(Recorded().empty());
    EXPECT_FALSE(Has(hero, 97));
    Var(hero, I::spawned) = 1;
    Cast(hero, kProcsBuffCastFireSkill);
    EXPECT_EQ(Recorded().size(), 1u);
    EXPECT_TRUE(Has(hero, 97));
}

TEST_F(ProcsBuffCastTest, SunAndMoonFollowFireAndFrostCastsOnly)
{
    struct SCase {
        double skill, buff;
    };
    for (const SCase& c : {SCase{kProcsBuffCastFireSkill, 97}, SCase{kProcsBuffCastFrostSkill, 96},
                           SCase{kProcsBuffCastPhysicalSkill, 0}, SCase{kProcsBuffCastLightningSkill, 0}}) {
        CObjectInstance* hero = Hero();
        PutBuff(hero, 3038, 3);
        Cast(hero, c.skill);
        for (double buff : {96.0, 97.0}) {
            EXPECT_EQ(Has(hero, buff), buff == c.buff) << c.skill << " " << buff;
            if (buff != c.buff) continue;
            EXPECT_EQ(ValueOf(hero, buff), 3);
            EXPECT_EQ(TimeOf(hero, buff), 180);
        }
        // A second cast replaces the value and keeps one stack.
        if (c.buff != 0) {
            Put(hero, 0, {.id = 3038, .time = -99, .value = 5});
            Cast(hero, c.skill);
            EXPECT_EQ(ValueOf(hero, c.buff), 5);
            EXPECT_EQ(CallScript("stackBuff", {c.buff}, hero).AsReal().d, 1);
        }
        Command_DestroyInstance(hero);
    }
}

TEST_F(ProcsBuffCastTest, CastingWithTheBloodPriceCostsHealthButNeverTheLastPoint)
{
    // 160 mana at every level, 0.5 health a point of mana at level 5: 80.
    CallBuiltin("ds_grid_set", {Global(G::skillIndex), kProcsBuffCastPhysicalSkill, 3, 160});
    CallBuiltin("ds_grid_set", {Global(G::skillIndex), kProcsBuffCastPhysicalSkill, 4, 160});
    ASSERT_EQ(Number("skillGetCost", {kProcsBuffCastPhysicalSkill, 10, 0}) * Number("skillGetDamage", {198, 5, 0}), 80);
    CObjectInstance* hero = Hero();
    PutBuff(hero, 1056, 5);

    Var(hero, I::hp) = 1;
    Cast(hero, kProcsBuffCastPhysicalSkill);
    EXPECT_EQ(Num(hero, I::hp), 1);
    EXPECT_EQ(Num(hero, I::death), 0);

    // A seed whose damage roll keeps 49 as it is.
    int seed = 0;
    for (; seed < 10000; ++seed) {
        CallBuiltin("random_set_seed", {seed});
        if (CallScript("damageGetRange", {49}).AsReal().d == 49) break;
    }
    Var(hero, I::hp) = 50;
    CallBuiltin("random_set_seed", {seed});
    Cast(hero, kProcsBuffCastPhysicalSkill);
    EXPECT_EQ(Num(hero, I::hp), 1);

    // At full health the whole price is asked.
    Var(hero, I::hp) = 1000;
    CallBuiltin("random_set_seed", {seed});
    Cast(hero, kProcsBuffCastPhysicalSkill);
    EXPECT_GE(Num(hero, I::hp), 1000 - 92);
    EXPECT_LE(Num(hero, I::hp), 1000 - 68);
}

TEST_F(ProcsBuffCastTest, LordOfTheSkiesStrikesAroundTheCasterAfterEachLightningCast)
{
    CObjectInstance* hero = Hero(120, 140);
    PutBuff(hero, 146);
    PutBuff(hero, 146);    // from a second source: a second strike
    Cast(hero, kProcsBuffCastFireSkill);
    EXPECT_EQ(Count("spell_lordoftheskies_proc"), 0);
    Cast(hero, kProcsBuffCastLightningSkill);
    ASSERT_EQ(Count("spell_lordoftheskies_proc"), 2);
    for (CObjectInstance* strike : All("spell_lordoftheskies_proc")) {
        EXPECT_EQ(X(strike), 120);
        EXPECT_EQ(Y(strike), 140);
        EXPECT_EQ(Num(strike, I::dmg), Number("spellCalculateOutput", {405, hero->id, 1, 1, 3}));
        EXPECT_GT(Num(strike, I::dmg), 0);
        EXPECT_EQ(Num(strike, I::papi), hero->id);
        EXPECT_EQ(Num(strike, I::tar), qvx::ids::object::enemy);
        EXPECT_EQ(Num(strike, I::crit), 12);
        EXPECT_EQ(Num(strike, I::element), 3);
        EXPECT_EQ(Num(strike, I::range), Number("skillGetRange", {405, 1, 0, 0}) * 18);
        EXPECT_EQ(Builtin(strike, qvx::B::alarm, 1).AsReal().d, 30);
    }

    // A caster that is not a player strikes with its own critical chance.
    CObjectInstance* imp = Sturdy(300, 300);
    Var(imp, I::critrate) = 7;
    PutBuff(imp, 146);
    Cast(imp, kProcsBuffCastLightningSkill);
    ASSERT_EQ(Count("spell_lordoftheskies_proc"), 3);
    EXPECT_EQ(Num(Newest("spell_lordoftheskies_proc"), I::crit), 7);
}

TEST_F(ProcsBuffCastTest, RechargeFollowsLightningCasts)
{
    CObjectInstance* hero = Hero();
    PutBuff(hero, 1034, 2);
    Cast(hero, kProcsBuffCastFrostSkill);
    EXPECT_FALSE(Has(hero, 70));
    Cast(hero, kProcsBuffCastLightningSkill);
    ASSERT_TRUE(Has(hero, 70));
    const double skill = CallScript("buffGetSkill", {1034}).AsReal().d;
    EXPECT_EQ(ValueOf(hero, 70), Number("skillGetEffect", {skill, 2, -1}));
    EXPECT_EQ(TimeOf(hero, 70), Number("skillGetDuration", {skill, 2, 0}));
}

TEST_F(ProcsBuffCastTest, AvatarOfLifeMayCastAHealingSpellOnTheCaster)
{
    for (double heal : {38.0, 336.0, 337.0})
        CallBuiltin("ds_grid_set", {Global(G::skillIndex), heal, 10, qvx::ids::object::spell_monster_meteor});
    CObjectInstance* hero = Hero(150, 160);
    PutBuff(hero, 49);
    const double chance = Number("skillGetProc", {44, 1});
    ASSERT_GT(chance, 0);
    ASSERT_LT(chance, 100);
    FirstDraw(99, std::ceil(chance));
    Cast(hero, kProcsBuffCastPhysicalSkill);
    EXPECT_EQ(Count("spell_monster_meteor"), 0);

    FirstDraw(99, std::ceil(chance) - 1);
    Cast(hero, kProcsBuffCastPhysicalSkill);
    ASSERT_EQ(Count("spell_monster_meteor"), 1);
    CObjectInstance* spell = Newest("spell_monster_meteor");
    EXPECT_EQ(X(spell), 150);
    EXPECT_EQ(Y(spell), 160);
    EXPECT_EQ(Num(spell, I::level), 5);
    EXPECT_EQ(Num(spell, I::papi), hero->id);
    EXPECT_EQ(Num(spell, I::tar), qvx::ids::object::friendly);
    EXPECT_EQ(Num(spell, I::target), hero->id);
}

TEST_F(ProcsBuffCastTest, EarthcallerThrowsUpToThreeBouldersAtDifferentFoesInReachAndSight)
{
    CObjectInstance* hero = Hero(200, 208);
    PutBuff(hero, 143);
    CObjectInstance* edge = Sturdy(380, 208);      // exactly 180 away
    CObjectInstance* walled = Sturdy(100, 208);    // behind a wall cell
    CallBuiltin("ds_grid_set", {Global(G::DUNGEON), 5, 6, 10});
    CObjectInstance* lone = Sturdy(260, 208);
    Record({"irandom"});    // the chance fires
    Cast(hero, kProcsBuffCastPhysicalSkill);
    ASSERT_EQ(Count("o_boulder_earthcaller"), 1);
    CObjectInstance* boulder = Newest("o_boulder_earthcaller");
    EXPECT_EQ(Num(boulder, I::target), lone->id);
    EXPECT_EQ(Num(boulder, I::papi), hero->id);
    EXPECT_EQ(Num(boulder, I::tar), qvx::ids::object::enemy);
    EXPECT_EQ(Num(boulder, I::maxdist), 180);
    EXPECT_EQ(Num(boulder, I::spd), 8);
    EXPECT_EQ(Builtin(boulder, qvx::B::direction).AsReal().d, 0);
    for (CObjectInstance* b : All("o_boulder_earthcaller")) Command_DestroyInstance(b);

    std::set<double> close = {static_cast<double>(lone->id)};
    for (float y : {150.f, 180.f, 240.f, 270.f}) close.insert(Sturdy(230, y)->id);
    Cast(hero, kProcsBuffCastPhysicalSkill);
    ASSERT_EQ(Count("o_boulder_earthcaller"), 3);
    std::set<double> targets;
    for (CObjectInstance* b : All("o_boulder_earthcaller")) targets.insert(Num(b, I::target));
    EXPECT_EQ(targets.size(), 3u);
    for (double t : targets) EXPECT_EQ(close.count(t), 1u) << t;
    EXPECT_EQ(targets.count(edge->id), 0u);
    EXPECT_EQ(targets.count(walled->id), 0u);
}

TEST_F(ProcsBuffCastTest, ColdEmbraceShortensOnlyTheRunningCooldownsOfItsThreeSkills)
{
    const Value grid = CallBuiltin("ds_grid_create", {15, 3});
    CallBuiltin("ds_grid_clear", {grid, -4});
    Global(G::cooldownindex).SetAt(0, grid);
    for (double s : {166.0, 658.0, 659.0}) CallBuiltin("ds_grid_set", {Global(G::skillIndex), s, 5, 600});
    CObjectInstance* hero = Hero();
    SetTalent(0, 661, 2);
    PutBuff(hero, 202);
    CallScript("skillSetCooldown", {0, 166, 500}, hero);
    CallScript("skillSetCooldown", {0, 9, 500}, hero);
    const double cut = Number("skillGetCooldown", {166, 0}) * Number("skillGetEffect", {661, 2, 0});
    ASSERT_GT(cut, 0);
    Cast(hero, kProcsBuffCastPhysicalSkill);
    EXPECT_NEAR(CallScript("playerGetSkillCooldown", {0, 166}, hero).AsReal().d, 500 - cut, 1e-9);
    EXPECT_EQ(CallScript("playerGetSkillCooldown", {0, 9}, hero).AsReal().d, 500);
    EXPECT_FALSE(CallScript("skillOnCooldown", {0, 658}, hero).IsTrue());
}
