// The on-hurt procs of buffs: shields, damage amplifiers in column order,
// projectile incineration and the reactive buffs of a hurt actor.
#include <cmath>

#include "game/ProcsBuffFixture.h"

using qvx::Value;
namespace G = qvx::G;
namespace I = qvx::I;
namespace S = qvx::ids::sound;

// ---- Shields ----------------------------------------------------------------------------------

TEST_F(ProcsBuffTest, AShieldSwallowsAHitUpToWhatItHasLeftAndBreaksOnAGreaterOne)
{
    struct SCase {
        double hit, shield;
        double dealt, left;    // left -1: the shield is gone
        bool sound;
    };
    for (const SCase& c : {SCase{10.7, 20, 0, 10, true}, SCase{30, 20, 10, -1, false}, SCase{20, 20, 0, 0, true}}) {
        for (double id : {10.0, 125.0, 134.0, 165.0, 173.0, 203.0, 210.0}) {
            CObjectInstance* victim = Sturdy();
            const int column = PutBuff(victim, id, c.shield);
            ClearSounds();
            EXPECT_DOUBLE_EQ(Hurt(victim, c.hit), c.dealt) << c.hit << " on " << id;
            if (c.left < 0) {
                EXPECT_FALSE(Has(victim, id)) << id;
                EXPECT_EQ(Cell(victim, column, 0), 0) << id;
            } else {
                EXPECT_EQ(ValueOf(victim, id), c.left) << c.hit << " on " << id;
            }
            EXPECT_EQ(SoundCount(S::snd_hit_barrier), c.sound ? 1u : 0u) << c.hit << " on " << id;
            Command_DestroyInstance(victim);
        }
    }
}

TEST_F(ProcsBuffTest, ASecondShieldSeesTheHitTheFirstLeftAndAHeldShieldStopsTheNextHitOnlyOnceEmpty)
{
    CObjectInstance* victim = Sturdy();
    Put(victim, 0, {.id = 10, .value = 20});
    Put(victim, 1, {.id = 173, .value = 5});
    ClearSounds();
    EXPECT_EQ(Hurt(victim, 12), 0);
    EXPECT_EQ(ValueOf(victim, 10), 8);
    EXPECT_EQ(ValueOf(victim, 173), 5);
    // Both shields queued the barrier sound: the second list takes the repeat.
    EXPECT_EQ(SoundCount(S::snd_hit_barrier), 2u);

    // 8 on 8 empties the first, which stays; the next hit breaks it and the
    // second shield takes what passes.
    EXPECT_EQ(Hurt(victim, 8), 0);
    EXPECT_TRUE(Has(victim, 10));
    EXPECT_EQ(ValueOf(victim, 10), 0);
    EXPECT_EQ(Hurt(victim, 4), 0);
    EXPECT_FALSE(Has(victim, 10));
    EXPECT_EQ(ValueOf(victim, 173), 1);
    EXPECT_EQ(Hurt(victim, 3), 2);
    EXPECT_FALSE(Has(victim, 173));
}

TEST_F(ProcsBuffTest, AHitThroughActorDamageIsTakenByTheShield)
{
    CObjectInstance* victim = Sturdy();
    CObjectInstance* attacker = Sturdy(140, 100);
    PutBuff(victim, 10, 500);
    CallBuiltin("random_set_seed", {5});
    Hit(victim, attacker, 100);
    EXPECT_EQ(Lost(victim), 0);
    EXPECT_LT(ValueOf(victim, 10), 500);
    EXPECT_GE(ValueOf(victim, 10), 500 - 116);
}

TEST_F(ProcsBuffTest, AFrozenVeilThatHoldsChillsTheAttackerWithDeathsBreath)
{
    CObjectInstance* hero = Player(1);
    Var(hero, I::maxhp) = 1000;
    Var(hero, I::hp) = 1000;
    // Far off: the veil's own end breathes on the foes close by.
    CObjectInstance* foe = Sturdy(600, 600);
    PutBuff(hero, 203, 20);
    Hurt(hero, 5, 0, foe);
    EXPECT_TRUE(Calls("passiveBoneChillTrigger").empty());    // no Death's Breath yet

    SetTalent(1, 676, 1);
    Hurt(hero, 5, 0, foe);
    EXPECT_EQ(Calls("passiveBoneChillTrigger"),
              std::vector<std::string>{"passiveBoneChillTrigger(1, " + std::to_string(hero->id) + ", " +
                                       std::to_string(foe->id) + ")"});
    // A veil that breaks chills nobody.
    Hurt(hero, 50, 0, foe);
    EXPECT_FALSE(Has(hero, 203));
    EXPECT_EQ(Calls("passiveBoneChillTrigger").size(), 1u);
}

// ---- Amplifiers -------------------------------------------------------------------------------

TEST_F(ProcsBuffTest, ElectrifiedMultipliesLightningHitsOnly)
{
    CObjectInstance* victim = Sturdy();
    PutBuff(victim, 2028, 0.5);
    EXPECT_DOUBLE_EQ(Hurt(victim, 10, 3), 15);
    for (double element : {0.0, 1.0, -4.0}) EXPECT_DOUBLE_EQ(Hurt(victim, 10, element), 10) << element;
    PutBuff(victim, 2061, 0.25);
    EXPECT_DOUBLE_EQ(Hurt(victim, 10, 0), 12.5);
    EXPECT_DOUBLE_EQ(Hurt(victim, 10, 3), 18.75);
}

TEST_F(ProcsBuffTest, EachSkillDebuffMultipliesByOnePlusItsSkillsEffect)
{
    const double rows[][2] = {{2029, 271}, {2033, 352}, {2034, 458}, {2037, 492}, {2039, 522}, {2040, 558},
                              {2058, 620}, {2066, 657}, {2067, 684}, {2073, 717}};
    for (const auto& row : rows) {
        CObjectInstance* victim = Sturdy();
        PutBuff(victim, row[0], 3);
        const double effect = Number("skillGetEffect", {row[1], 3, -1});
        EXPECT_NE(effect, 0) << row[1];
        EXPECT_NEAR(Hurt(victim, 100, 0), 100 * (1 + effect), 1e-9) << row[0];
        Command_DestroyInstance(victim);
    }
}

TEST_F(ProcsBuffTest, AmplifiersAndShieldsActInColumnOrder)
{
    const double charred = 1 + Number("skillGetEffect", {271, 1, -1});
    // Charred first: the shield takes the amplified hit.
    CObjectInstance* a = Sturdy();
    Put(a, 0, {.id = 2029, .value = 1});
    Put(a, 1, {.id = 10, .value = 1000});
    EXPECT_EQ(Hurt(a, 100), 0);
    EXPECT_EQ(ValueOf(a, 10), 1000 - std::floor(100 * charred));

    // Shield first: a swallowed hit stays 0, a breaking one is amplified after.
    CObjectInstance* b = Sturdy();
    Put(b, 0, {.id = 10, .value = 40});
    Put(b, 1, {.id = 2029, .value = 1});
    EXPECT_EQ(Hurt(b, 30), 0);
    EXPECT_NEAR(Hurt(b, 30), (30 - 10) * charred, 1e-9);
}

// ---- Incineration -----------------------------------------------------------------------------

TEST_F(ProcsBuffTest, BurningArmourMayCancelAProjectilesHit)
{
    CObjectInstance* hero = Player(0);
    CObjectInstance* boulder = Make("o_boulder_earthcaller", 130, 100);
    CObjectInstance* foe = Sturdy(140, 100);
    PutBuff(hero, 149);
    // Without Incineration nothing is drawn.
    Record({"irandom", "part_particles_create"});
    EXPECT_EQ(Hurt(hero, 40, 1, foe, boulder), 40);
    EXPECT_TRUE(RecordedOf("irandom").empty());

    SetTalent(0, 425, 1);
    EXPECT_GT(Number("skillGetProc", {425, 1, 0}), 0);
    ClearSounds();
    // Every recorded roll is 0: the chance fires, but not on an actor's hit.
    EXPECT_EQ(Hurt(hero, 40, 1, foe, foe), 40);
    EXPECT_EQ(Hurt(hero, 40, 1, foe, boulder), 0);
    EXPECT_EQ(Num(boulder, I::destroyed), 1);
    EXPECT_EQ(Builtin(boulder, qvx::B::alarm, 9).AsReal().d, 1);
    EXPECT_EQ(SoundCount(S::snd_hit_fire), 1u);
    const std::vector<std::string> burn = RecordedOf("part_particles_create");
    ASSERT_EQ(burn.size(), 1u);
    EXPECT_EQ(burn[0], std::string("part_particles_create(") + CallBuiltin("string", {Global(G::ps_spell)}).Text() + ", 130, 92, " +
                           CallBuiltin("string", {Global(G::p_burn)}).Text() + ", 6)");
}

// ---- Reactive procs ---------------------------------------------------------------------------

TEST_F(ProcsBuffTest, AHitEndsBothInvisibilitiesWhicheverComesFirst)
{
    for (bool scoutFirst : {false, true}) {
        CObjectInstance* victim = Sturdy();
        PutBuff(victim, scoutFirst ? 3031 : 2);
        PutBuff(victim, 300);
        PutBuff(victim, scoutFirst ? 2 : 3031);
        EXPECT_EQ(Hurt(victim, 10), 10);
        EXPECT_FALSE(Has(victim, 2)) << scoutFirst;
        EXPECT_FALSE(Has(victim, 3031)) << scoutFirst;
        EXPECT_TRUE(Has(victim, 300));
        Command_DestroyInstance(victim);
    }
}

TEST_F(ProcsBuffTest, FearEndsWhenTheDrawUpToItsValueIsZero)
{
    CObjectInstance* victim = Sturdy();
    for (int seed = 0; seed < 5; ++seed) {
        CallBuiltin("random_set_seed", {seed});
        PutBuff(victim, 2007, 0);
        Hurt(victim, 10);
        EXPECT_FALSE(Has(victim, 2007)) << seed;
    }
    PutBuff(victim, 2007, 1);
    FirstDraw(1, 1);
    Hurt(victim, 10);
    EXPECT_TRUE(Has(victim, 2007));
    FirstDraw(1, 0);
    Hurt(victim, 10);
    EXPECT_FALSE(Has(victim, 2007));
}

TEST_F(ProcsBuffTest, ChargedArmorLoosesItsOrbsOnceAndEnds)
{
    CObjectInstance* hero = Player(0);
    Var(hero, I::dmg) = 10;
    CallScript("playerGrantPower", {0, 1312, 1});
    PutBuff(hero, 136, 3);
    EXPECT_EQ(Hurt(hero, 10), 10);
    EXPECT_EQ(Count("spell_lightning_orb"), 3);
    EXPECT_FALSE(Has(hero, 136));
    Hurt(hero, 10);
    EXPECT_EQ(Count("spell_lightning_orb"), 3);
}

TEST_F(ProcsBuffTest, ManaOnHurtNeverComesFromPhysicalHits)
{
    CObjectInstance* hero = Player(0);
    Var(hero, I::maxmana) = 1000;
    Var(hero, I::mana) = 0;
    PutBuff(hero, 1061, 2);
    const double share = Number("skillGetEffect", {225, 2, 0});
    ASSERT_GT(share, 0);
    Record({"irandom"});    // every roll 0
    Hurt(hero, 100, 0);
    EXPECT_EQ(Num(hero, I::mana), 0);
    EXPECT_TRUE(RecordedOf("irandom").empty());
    Hurt(hero, 100, -4);
    EXPECT_NEAR(Num(hero, I::mana), share * 100, 1e-9);
}

TEST_F(ProcsBuffTest, GraceRaisesAShieldThatAlreadyTakesTheHitThatRaisedIt)
{
    CObjectInstance* hero = Player(0);
    Var(hero, I::maxhp) = 333;
    Var(hero, I::hp) = 333;
    SetTalent(0, 286, 1);
    PutBuff(hero, 1067, 1);
    const double share = Number("skillGetEffect", {285, 1, 0});
    const double shield = std::ceil(share * 333);
    ASSERT_GT(shield, 20);
    FirstDraw(99, 99);
    EXPECT_EQ(Hurt(hero, 20), 20);
    EXPECT_FALSE(Has(hero, 125));

    Record({"irandom"});
    ClearSounds();
    EXPECT_EQ(Hurt(hero, 20), 0);
    EXPECT_EQ(ValueOf(hero, 125), shield - 20);
    EXPECT_EQ(TimeOf(hero, 125), Number("skillGetDuration", {285, 1, 0}));
    EXPECT_TRUE(Has(hero, 126));
    EXPECT_EQ(ValueOf(hero, 126), Number("skillGetEffect", {286, 1, 0}));
    EXPECT_EQ(SoundCount(S::snd_dark_blessing2), 1u);
}

TEST_F(ProcsBuffTest, ColdDeathChillsTheAttackingActorAndFrostReprisalHurtsTheVictim)
{
    CObjectInstance* victim = Sturdy();
    CObjectInstance* foe = Sturdy(140, 100);
    PutBuff(victim, 3024);
    Hurt(victim, 10, 0, foe);
    ASSERT_TRUE(Has(foe, 2001));
    EXPECT_EQ(ValueOf(foe, 2001), Number("skillGetEffect", {671, 5, -1}));
    EXPECT_EQ(TimeOf(foe, 2001), 180);
    EXPECT_FALSE(Has(victim, 2001));

    CObjectInstance* other = Sturdy(300, 300);
    PutBuff(other, 2059, 100);
    CallBuiltin("random_set_seed", {3});
    EXPECT_EQ(Hurt(other, 10), 10);
    EXPECT_GE(Lost(other), 85);
    EXPECT_LE(Lost(other), 115);
}

TEST_F(ProcsBuffTest, PurgedThroughHolyFlamesNeedsTheBurnAndThePlayerItNames)
{
    CObjectInstance* hero = Player(2);
    CObjectInstance* victim = Sturdy();
    PutBuff(victim, 2031, 2);
    Record({"irandom"});
    Hurt(victim, 10);
    EXPECT_TRUE(Calls("passiveExpulsionTrigger").empty());    // not burning

    PutBuff(victim, 2025, 5);
    Hurt(victim, 10);
    EXPECT_EQ(Calls("passiveExpulsionTrigger"),
              std::vector<std::string>{"passiveExpulsionTrigger(2, " + std::to_string(victim->id) + ", " +
                                       std::to_string(hero->id) + ")"});
    Command_DestroyInstance(hero);
    Hurt(victim, 10);
    EXPECT_EQ(Calls("passiveExpulsionTrigger").size(), 1u);
}

TEST_F(ProcsBuffTest, StaticSendsLightningThroughTheVictimsOwnSide)
{
    CObjectInstance* hero = Player(1);
    Var(hero, I::dmg) = 50;
    CObjectInstance* victim = Sturdy();
    Put(victim, 0, {.id = 2044, .source = static_cast<double>(hero->id), .value = 2});
    Record({"irandom"});
    Hurt(victim, 10, 0, hero);
    ASSERT_EQ(Count("spell_lightning"), 1);
    CObjectInstance* bolt = Newest("spell_lightning");
    EXPECT_EQ(X(bolt), 100);
    EXPECT_EQ(Num(bolt, I::papi), victim->id);
    EXPECT_EQ(Num(bolt, I::tar), Num(victim, I::friend_));
    EXPECT_EQ(Num(bolt, I::dmg), Number("spellCalculateOutput", {576, hero->id, 1, 2, 3}));
    EXPECT_GT(Num(bolt, I::dmg), 0);
    EXPECT_EQ(Num(bolt, I::jumps), Number("skillGetValue", {576, 2, 0, 1}));

    // A placer that is gone deals nothing, but the lightning still comes.
    Command_DestroyInstance(hero);
    Hurt(victim, 10);
    ASSERT_EQ(Count("spell_lightning"), 2);
    EXPECT_EQ(Num(Newest("spell_lightning"), I::dmg), 0);
}

TEST_F(ProcsBuffTest, ShockingLoosesLightningAtTheFoesOnOneHitInTen)
{
    CObjectInstance* victim = Sturdy();
    PutBuff(victim, 34);
    FirstDraw(9, 1);
    Hurt(victim, 10);
    EXPECT_EQ(Count("spell_lightning"), 0);
    FirstDraw(9, 0);
    Hurt(victim, 10);
    ASSERT_EQ(Count("spell_lightning"), 1);
    EXPECT_EQ(Num(Newest("spell_lightning"), I::tar), Num(victim, I::foe));
    EXPECT_EQ(Num(Newest("spell_lightning"), I::papi), victim->id);
}

TEST_F(ProcsBuffTest, MoltenArmorBurnsFoesCloserThanItsReachWithNoWallBetween)
{
    CObjectInstance* hero = Player(0, 200, 208);
    Var(hero, I::dmg) = 100;
    PutBuff(hero, 124);
    CObjectInstance* near = Sturdy(253, 208);      // 53 away
    CObjectInstance* edge = Sturdy(200, 262);      // exactly 54
    CObjectInstance* walled = Sturdy(160, 208);    // behind a wall cell
    CallBuiltin("ds_grid_set", {Global(G::DUNGEON), 5, 6, 10});
    Record({"part_particles_create"});
    CallBuiltin("random_set_seed", {4});
    EXPECT_EQ(Hurt(hero, 10), 10);
    const double burn = Number("spellCalculateOutput", {328, hero->id, 1, -4, 1});
    ASSERT_GT(burn, 0);
    EXPECT_GE(Lost(near), std::floor(burn * 0.85));
    EXPECT_LE(Lost(near), std::ceil(burn * 1.15));
    EXPECT_EQ(Lost(edge), 0);
    EXPECT_EQ(Lost(walled), 0);
    EXPECT_EQ(RecordedOf("part_particles_create"),
              std::vector<std::string>{std::string("part_particles_create(") + CallBuiltin("string", {Global(G::ps_spell)}).Text() +
                                       ", 253, 208, " + CallBuiltin("string", {Global(G::p_molten_steel)}).Text() +
                                       ", 1)"});
}

TEST_F(ProcsBuffTest, BurstingBoilsPoisonTheVictimsSideAndMayPassTheInfectionOn)
{
    CObjectInstance* victim = Sturdy(200, 200);
    CObjectInstance* near = Sturdy(230, 200);
    CObjectInstance* far = Sturdy(600, 200);
    CObjectInstance* hero = Player(3, 210, 200);
    Var(hero, I::maxhp) = 1000;
    Var(hero, I::hp) = 1000;
    Put(victim, 0, {.id = 2020, .source = 3, .value = 1500});
    Hurt(victim, 10);
    EXPECT_EQ(Lost(near), 0);    // no Bursting Boils debuff: nothing

    Put(victim, 1, {.id = 2055, .source = 3, .value = 1});
    Put(victim, 2, {.id = 2019, .value = 100});
    ASSERT_GT(Number("skillGetRange", {638, 1, 3}) * 18, 30);
    Record({"irandom"});    // every roll 0: the burst and the infection fire
    Hurt(victim, 10);
    EXPECT_EQ(Lost(victim), 0);
    EXPECT_GE(Lost(near), 85);    // 1500 / 15, spread by the damage roll
    EXPECT_LE(Lost(near), 115);
    EXPECT_EQ(Lost(far), 0);
    EXPECT_EQ(Num(hero, I::hp), 1000);
    EXPECT_EQ(Calls("passiveInfectionTrigger"),
              std::vector<std::string>{"passiveInfectionTrigger(3, -4, " + std::to_string(victim->id) + ")"});
}

TEST_F(ProcsBuffTest, AVictimThatIsGoneGetsItsDamageBackUnchanged)
{
    CObjectInstance* victim = Sturdy();
    PutBuff(victim, 10, 100);
    const double id = victim->id;
    Command_DestroyInstance(victim);
    CObjectInstance* caller = Sturdy(300, 300);
    EXPECT_EQ(RunAs(caller, caller, qvx_Script_buffOnHurt, {id, -4, 42, -4, 0}).AsReal().d, 42);
    EXPECT_EQ(RunAs(caller, caller, qvx_Script_buffOnHurt, {-4, -4, 42, -4, 0}).AsReal().d, 42);
}
