// The on-hit procs of buffs: the walk over the attacker's buff grid and the
// dispatch by buff id, then each proc's gate, roll and effect.
#include <algorithm>

#include "game/ProcsHitFixture.h"

using qvx::Value;
namespace G = qvx::G;
namespace I = qvx::I;

// ---- The walk ---------------------------------------------------------------------------------

TEST_F(ProcsHitTest, OnlyASpawnedActorAttackerHasItsThirtyColumnsRead)
{
    CObjectInstance* victim = Sturdy();
    CObjectInstance* attacker = Sturdy(140, 100);
    CObjectInstance* unspawned = Sturdy(160, 100);
    Var(unspawned, I::spawned) = 0;
    PutBuff(unspawned, 3014);
    CObjectInstance* crate = Make("obj_elven_bush", 180, 100);
    Record({"ds_grid_get", "irandom"});

    OnHit(victim, attacker, 10, 0);
    const std::vector<std::string> reads = RecordedOf("ds_grid_get");
    ASSERT_EQ(reads.size(), 30u);
    EXPECT_NE(reads.front().find(", 0, 0)"), std::string::npos) << reads.front();
    EXPECT_NE(reads.back().find(", 29, 0)"), std::string::npos) << reads.back();

    for (CObjectInstance* nobody : {unspawned, crate}) {
        OnHit(victim, nobody, 10, 0);
        EXPECT_EQ(RecordedOf("ds_grid_get").size(), 30u) << nobody->id;
    }
    RunAs(victim, attacker, qvx_Script_buffOnHit, {victim->id, -4, 10, 0, 0, attacker->id});
    EXPECT_EQ(RecordedOf("ds_grid_get").size(), 30u);
    EXPECT_TRUE(RecordedOf("irandom").empty());
}

TEST_F(ProcsHitTest, TheBuffIdIsTruncatedAndIdsWithoutAProcArePassedOver)
{
    Record({"irandom"});    // every roll 0: a proc that is reached fires
    CObjectInstance* victim = Sturdy(300, 300);
    struct SCase {
        double id;
        bool explodes;
    };
    for (const SCase& c : {SCase{54.9, true}, SCase{-54, false}, SCase{0.5, false}, SCase{2002, false}}) {
        CObjectInstance* attacker = Sturdy(100, 100);
        PutBuff(attacker, c.id);
        const double before = Count("obj_explosion");
        const size_t draws = RecordedOf("irandom").size();
        OnHit(victim, attacker, 10, 0, 1);
        EXPECT_EQ(Count("obj_explosion") - before, c.explodes ? 1 : 0) << c.id;
        if (!c.explodes) {
            EXPECT_EQ(RecordedOf("irandom").size(), draws) << c.id;
        }
        Command_DestroyInstance(attacker);
    }
}

TEST_F(ProcsHitTest, ProcsRunInColumnOrderEachWithItsOwnRoll)
{
    Record({"irandom"});
    CObjectInstance* victim = Sturdy(300, 300);
    for (bool stunFirst : {true, false}) {
        CObjectInstance* attacker = Sturdy(100, 100);
        Put(attacker, 2, {.id = stunFirst ? 144.0 : 3014.0});
        Put(attacker, 5, {.id = stunFirst ? 3014.0 : 144.0});
        const size_t before = RecordedOf("irandom").size();
        OnHit(victim, attacker, 10, 0);
        const std::vector<std::string> draws = RecordedOf("irandom");
        ASSERT_EQ(draws.size(), before + 2);
        EXPECT_EQ(draws[before], stunFirst ? "irandom(99)" : "irandom(19)");
        EXPECT_EQ(draws[before + 1], stunFirst ? "irandom(19)" : "irandom(99)");
        Command_DestroyInstance(attacker);
    }
}

TEST_F(ProcsHitTest, AFireHitSetsOffOnlyTheFireProc)
{
    Record({"irandom"});
    CObjectInstance* victim = Sturdy(300, 300);
    PutBuff(victim, 2002);    // burning
    CObjectInstance* attacker = Sturdy(100, 100);
    Var(attacker, I::dmg) = 40;
    Put(attacker, 0, {.id = 1030, .value = 20});
    Put(attacker, 1, {.id = 1055, .value = 17});
    OnHit(victim, attacker, 30, 1);
    EXPECT_EQ(Count("obj_explosion"), 1);
    EXPECT_EQ(Count("spell_lightning_orb"), 0);
    EXPECT_GT(Lost(victim), 0);

    OnHit(victim, attacker, 30, 3);
    EXPECT_EQ(Count("obj_explosion"), 1);
    EXPECT_EQ(Count("spell_lightning_orb"), 1);
}

// ---- 54: Avatar of War ------------------------------------------------------------------------

TEST_F(ProcsHitTest, AvatarOfWarExplodesOnCriticalHitsAndBurnsTheVictimsSideThroughWalls)
{
    CObjectInstance* victim = Sturdy(200, 208);
    CObjectInstance* near = Sturdy(235, 208);          // 35 away
    CObjectInstance* edge = Sturdy(200, 244);          // exactly 36
    CObjectInstance* walled = Sturdy(165, 208);        // behind a wall cell
    CallBuiltin("ds_grid_set", {Global(G::DUNGEON), 5, 6, 10});
    CObjectInstance* hero = Player(1, 210, 208);
    Var(hero, I::hp) = 1000;
    Var(hero, I::maxhp) = 1000;
    CObjectInstance* attacker = Sturdy(100, 100);
    PutBuff(attacker, 54);

    // An ordinary hit draws nothing; a critical one rolls irandom(100).
    Record({"irandom"});
    OnHit(victim, attacker, 100, 0, 0);
    EXPECT_TRUE(RecordedOf("irandom").empty());
    EXPECT_EQ(Count("obj_explosion"), 0);

    OnHit(victim, attacker, 100, 0, 1);
    ASSERT_FALSE(RecordedOf("irandom").empty());
    EXPECT_EQ(RecordedOf("irandom").front(), "irandom(100)");
    EXPECT_EQ(Count("obj_explosion"), 1);
    // 0.8 of the hit, spread by the damage roll.
    for (CObjectInstance* hit : {victim, near, walled}) {
        EXPECT_GE(Lost(hit), 68);
        EXPECT_LE(Lost(hit), 92);
    }
    EXPECT_EQ(Lost(edge), 0);
    EXPECT_EQ(Num(hero, I::hp), 1000);
}

TEST_F(ProcsHitTest, AvatarOfWarFiresOnFiftyOfItsHundredAndOneRolls)
{
    CObjectInstance* victim = Sturdy(200, 200);
    CObjectInstance* attacker = Sturdy(100, 100);
    PutBuff(attacker, 54);
    for (double roll : {49.0, 50.0, 100.0}) {
        const double before = Count("obj_explosion");
        FirstDraw(100, roll);
        OnHit(victim, attacker, 100, 0, 1);
        EXPECT_EQ(Count("obj_explosion") - before, roll < 50 ? 1 : 0) << roll;
    }
}

// ---- 68: Overcharge ---------------------------------------------------------------------------

TEST_F(ProcsHitTest, OverchargeStrikesTheVictimWithLightningOnFifteenRollsInAHundred)
{
    CObjectInstance* victim = Sturdy(200, 200);
    CObjectInstance* attacker = Sturdy(100, 100);
    Var(attacker, I::dmg) = 40;    // 1.5 times: 60
    PutBuff(attacker, 68, 1);
    Record({"part_particles_create"});
    FirstDraw(99, 15);
    OnHit(victim, attacker, 10, 0);
    EXPECT_EQ(Lost(victim), 0);
    EXPECT_TRUE(Queued().empty());

    FirstDraw(99, 14);
    OnHit(victim, attacker, 10, 0);
    EXPECT_GE(Lost(victim), 51);
    EXPECT_LE(Lost(victim), 69);
    const std::string flash = std::string("part_particles_create(") + CallBuiltin("string", {Global(G::ps_spell)}).Text() +
                              ", 200, 200, " + CallBuiltin("string", {Global(G::p_thunder)}).Text() + ", 1)";
    const std::vector<std::string> made = RecordedOf("part_particles_create");
    EXPECT_NE(std::find(made.begin(), made.end(), flash), made.end());
    EXPECT_EQ(Queued(), (std::vector<std::pair<int, int>>{{qvx::ids::sound::snd_thunderstrike, 30}}));

    // A value of 0 never fires.
    Var(victim, I::hp) = 1000;
    CObjectInstance* idle = Sturdy(120, 100);
    PutBuff(idle, 68, 0);
    FirstDraw(99, 0);
    OnHit(victim, idle, 10, 0);
    EXPECT_EQ(Lost(victim), 0);
}

// ---- 144, 1032, 3014: stun, fear and cure ------------------------------------------------------

TEST_F(ProcsHitTest, DragonGuardStunsOnFifteenRollsInAHundred)
{
    CObjectInstance* attacker = Sturdy(100, 100);
    PutBuff(attacker, 144);
    for (double roll : {14.0, 15.0}) {
        CObjectInstance* victim = Sturdy(200, 200);
        FirstDraw(99, roll);
        OnHit(victim, attacker, 10, 0);
        EXPECT_EQ(Num(victim, I::stunned), roll < 15 ? 1 : 0) << roll;
        EXPECT_EQ(Num(victim, I::stunduration), roll < 15 ? 180 : 0) << roll;
    }
}

TEST_F(ProcsHitTest, ExcorcismMakesUndeadSpectralAndDemonMonstersFleeFromHolyHits)
{
    CObjectInstance* attacker = Sturdy(100, 100);
    PutBuff(attacker, 1032);

    // Other elements draw nothing.
    CObjectInstance* ghost = Sturdy(200, 200);
    Var(ghost, I::myMod).SetAt(0, 62);
    qvx::Seam_SetAnswer("hasMod", 1);
    Record({"irandom"});
    for (double element : {0.0, 1.0, 3.0, 6.0}) OnHit(ghost, attacker, 10, element);
    EXPECT_TRUE(RecordedOf("irandom").empty());
    EXPECT_EQ(Num(ghost, I::flee), 0);
    OnHit(ghost, attacker, 10, 5);
    EXPECT_EQ(Num(ghost, I::flee), 1);
    EXPECT_EQ(Num(ghost, I::fleeTime), 300);

    // A player is never frightened; the mods are not even asked.
    qvx::Seam_Reset();
    qvx::Seam_SetAnswer("hasMod", 1);
    CObjectInstance* hero = Player(0, 220, 200);
    OnHit(hero, attacker, 10, 5);
    EXPECT_EQ(Num(hero, I::flee), 0);
    EXPECT_TRUE(Calls("hasMod").empty());
}

TEST_F(ProcsHitTest, ExcorcismRollsFiveInAHundredAndSparesMonstersWithoutTheMods)
{
    CObjectInstance* attacker = Sturdy(100, 100);
    PutBuff(attacker, 1032);
    CObjectInstance* plain = Sturdy(200, 200);
    FirstDraw(99, 4);
    OnHit(plain, attacker, 10, 5);
    EXPECT_EQ(Num(plain, I::flee), 0);
    EXPECT_EQ(Calls("hasMod"), (std::vector<std::string>{"hasMod(61)", "hasMod(62)", "hasMod(65)"}));

    qvx::Seam_SetAnswer("hasMod", 1);
    CObjectInstance* demon = Sturdy(240, 200);
    Var(demon, I::myMod).SetAt(0, 65);
    FirstDraw(99, 5);
    OnHit(demon, attacker, 10, 5);
    EXPECT_EQ(Num(demon, I::flee), 0);
    FirstDraw(99, 4);
    OnHit(demon, attacker, 10, 5);
    EXPECT_EQ(Num(demon, I::flee), 1);
}

TEST_F(ProcsHitTest, TheCureComesOnOneRollInTwentyAndNotWhileCured)
{
    CObjectInstance* victim = Sturdy(200, 200);
    CObjectInstance* attacker = Sturdy(100, 100);
    Put(attacker, 0, {.id = 3014});
    FirstDraw(19, 1);
    OnHit(victim, attacker, 10, 0);
    EXPECT_EQ(CallScript("hasBuff", {95}, attacker).AsReal().d, 0);
    EXPECT_TRUE(Queued().empty());

    // Two columns, every roll 0: the first cures, the second finds it cured.
    Put(attacker, 1, {.id = 3014});
    Record({"irandom"});
    OnHit(victim, attacker, 10, 0);
    EXPECT_EQ(RecordedOf("irandom").size(), 2u);
    EXPECT_EQ(Queued(), (std::vector<std::pair<int, int>>{{qvx::ids::sound::snd_trog_spot, 100}}));
    int cured = -1;
    for (int c = 0; c < 30; ++c)
        if (Cell(attacker, c, 0) == 95) cured = c;
    ASSERT_EQ(cured, 2);
    EXPECT_EQ(Cell(attacker, cured, 1), 0);
    EXPECT_EQ(Cell(attacker, cured, 2), 300);
    EXPECT_EQ(Cell(attacker, cured, 3), 1);
    EXPECT_EQ(Cell(attacker, cured, 4), 1);
}

// ---- 166, 195: the companions' procs ----------------------------------------------------------

TEST_F(ProcsHitTest, ASporelingCompanionSetsOffItsOwnersSporesAtItself)
{
    Record({"irandom"});
    CObjectInstance* owner = Player(0, 50, 50);
    CObjectInstance* victim = Sturdy(200, 200);
    CObjectInstance* pet = Sturdy(100, 100);
    Var(pet, I::papi) = owner->id;
    PutBuff(pet, 166, 33);    // a chance of 102
    OnHit(victim, pet, 10, 0);
    EXPECT_EQ(Calls("passiveSporesTrigger"),
              (std::vector<std::string>{"passiveSporesTrigger(0, " + std::to_string(pet->id) + ")"}));

    // A chance of 0, or an owner that is gone: nothing.
    qvx::Seam_Reset();
    CObjectInstance* weak = Sturdy(120, 100);
    Var(weak, I::papi) = owner->id;
    PutBuff(weak, 166, -1);
    OnHit(victim, weak, 10, 0);
    Var(pet, I::papi) = 123456;
    const size_t draws = RecordedOf("irandom").size();
    OnHit(victim, pet, 10, 0);
    EXPECT_EQ(RecordedOf("irandom").size(), draws);
    EXPECT_TRUE(Calls("passiveSporesTrigger").empty());
}

TEST_F(ProcsHitTest, APestilenceCompanionKeepsOnePoisonColumnPerVictim)
{
    CObjectInstance* victim = Sturdy(200, 200);
    CObjectInstance* pet = Sturdy(100, 100);
    Var(pet, I::dmg) = 40;
    PutBuff(pet, 195, 2, 0);    // the owner's level 2, player 0
    OnHit(victim, pet, 10, 0);
    auto poisonColumns = [&] {
        std::vector<int> out;
        for (int c = 0; c < 30; ++c)
            if (Cell(victim, c, 0) == 2057) out.push_back(c);
        return out;
    };
    ASSERT_EQ(poisonColumns().size(), 1u);
    const int c = poisonColumns().front();
    EXPECT_EQ(Cell(victim, c, 1), pet->id);
    EXPECT_EQ(Cell(victim, c, 2), 300);
    EXPECT_DOUBLE_EQ(Cell(victim, c, 3), 16);    // 40 x (0.2 + 0.1 x 2)
    EXPECT_EQ(Cell(victim, c, 5), 15);
    EXPECT_EQ(Cell(victim, c, 6), 15);

    // The same companion refreshes its column with its damage of now.
    Var(pet, I::dmg) = 50;
    OnHit(victim, pet, 10, 0);
    ASSERT_EQ(poisonColumns().size(), 1u);
    EXPECT_DOUBLE_EQ(Cell(victim, c, 3), 20);
    EXPECT_EQ(Cell(victim, c, 4), 1);

    CObjectInstance* second = Sturdy(120, 100);
    Var(second, I::dmg) = 40;
    PutBuff(second, 195, 2, 0);
    OnHit(victim, second, 10, 0);
    EXPECT_EQ(poisonColumns().size(), 2u);
}

// ---- 1003: the soul-tap bolt ------------------------------------------------------------------

TEST_F(ProcsHitTest, TheSoulTapBoltCarriesItsShareOfTheHitBackToTheAttacker)
{
    CObjectInstance* victim = Sturdy(200, 100);
    CObjectInstance* attacker = Sturdy(100, 100);
    Var(attacker, I::mana) = 50;
    Var(attacker, I::maxmana) = 100;
    PutBuff(attacker, 1003, 0);
    FirstDraw(99, 5);
    OnHit(victim, attacker, 100, 0);
    EXPECT_EQ(Count("spell_soultap_bolt"), 0);

    Record({"irandom"});
    struct SCase {
        double value, damage, amount;
    };
    for (const SCase& c : {SCase{0, 100, 5}, SCase{20, 1000, 250}, SCase{0, 30, 2}, SCase{0, 50, 2},
                           SCase{0, 10, 1}, SCase{0, 0, 1}, SCase{0, 2e7, 999999}}) {
        CallBuiltin("ds_grid_set", {Var(attacker, I::buff).Get(), 0, 3, c.value});
        OnHit(victim, attacker, c.damage, 0);
        CObjectInstance* bolt = Newest("spell_soultap_bolt");
        ASSERT_NE(bolt, nullptr);
        EXPECT_EQ(Num(bolt, I::amount), c.amount) << c.value << " " << c.damage;
    }
    CObjectInstance* bolt = Newest("spell_soultap_bolt");
    EXPECT_EQ(X(bolt), 200);
    EXPECT_EQ(Y(bolt), 100);
    EXPECT_EQ(Num(bolt, I::target), attacker->id);
    EXPECT_EQ(Builtin(bolt, qvx::B::direction).AsReal().d, 180);
    EXPECT_EQ(Builtin(bolt, qvx::B::speed).AsReal().d, 5);
    // The buff itself is left as it was.
    EXPECT_EQ(Cell(attacker, 0, 0), 1003);
    EXPECT_EQ(Cell(attacker, 0, 4), 1);
}

TEST_F(ProcsHitTest, TheSoulTapBoltRestoresWhicheverShareIsLower)
{
    Record({"irandom"});
    CObjectInstance* victim = Sturdy(200, 100);
    struct SCase {
        double hp, maxhp, mana, maxmana, heal;
    };
    for (const SCase& c : {SCase{50, 100, 50, 100, 0}, SCase{10, 100, 90, 100, 1}, SCase{90, 100, 10, 100, 0},
                           SCase{50, 100, 0, 0, 0}}) {
        CObjectInstance* attacker = Sturdy(100, 100);
        Var(attacker, I::hp) = c.hp;
        Var(attacker, I::maxhp) = c.maxhp;
        Var(attacker, I::mana) = c.mana;
        Var(attacker, I::maxmana) = c.maxmana;
        PutBuff(attacker, 1003, 0);
        OnHit(victim, attacker, 100, 0);
        CObjectInstance* bolt = Newest("spell_soultap_bolt");
        ASSERT_NE(bolt, nullptr);
        EXPECT_EQ(Num(bolt, I::heal), c.heal) << c.hp << " " << c.mana;
        EXPECT_EQ(Builtin(bolt, qvx::B::sprite_index).AsReal().d,
                  c.heal > 0 ? qvx::ids::sprite::spr_vampirism_3 : qvx::ids::sprite::spr_vampirism_4);
        Command_DestroyInstance(attacker);
    }
}

// ---- 1030: the lightning orb ------------------------------------------------------------------

TEST_F(ProcsHitTest, AStaticOverloadOrbTakesTheProcsSettingsOnALightningHit)
{
    CObjectInstance* hero = Player(0, 100, 100);
    SetStat(0, 25, 30);
    SetStat(0, 68, 1);
    SetTalent(0, 251, 1);
    PutBuff(hero, 1030, 20);    // a chance of 100
    CObjectInstance* victim = Sturdy(300, 300);
    Record({"irandom"});
    OnHit(victim, hero, 57, 1);
    EXPECT_TRUE(RecordedOf("irandom").empty());
    EXPECT_EQ(Count("spell_lightning_orb"), 0);

    OnHit(victim, hero, 57, 3);
    ASSERT_EQ(Count("spell_lightning_orb"), 1);
    CObjectInstance* orb = Newest("spell_lightning_orb");
    EXPECT_EQ(X(orb), 300);
    EXPECT_EQ(Y(orb), 300);
    EXPECT_EQ(RecordedOf("irandom"), (std::vector<std::string>{"irandom(99)", "irandom(359)"}));
    EXPECT_EQ(Num(orb, I::origdir), Builtin(orb, qvx::B::direction).AsReal().d);
    EXPECT_EQ(Builtin(orb, qvx::B::speed).AsReal().d, 2);
    EXPECT_EQ(Builtin(orb, qvx::B::alarm, 0).AsReal().d, 90);
    EXPECT_EQ(Num(orb, I::dmg), 6);
    EXPECT_EQ(Num(orb, I::tar), qvx::ids::object::enemy);
    EXPECT_EQ(Num(orb, I::papi), hero->id);
    EXPECT_EQ(Num(orb, I::crit), 30);
    EXPECT_EQ(Num(orb, I::element), 3);
    EXPECT_EQ(Num(orb, I::range), 36);
    EXPECT_EQ(Num(orb, I::trig), 0);
    EXPECT_EQ(Num(orb, I::ricochet), 1);

    // A player hit by a monster's orb: the orb strikes the player's side.
    CObjectInstance* foe = Sturdy(100, 300);
    PutBuff(foe, 1030, 20);
    CObjectInstance* other = Player(1, 400, 400);
    OnHit(other, foe, 10, 3);
    CObjectInstance* second = Newest("spell_lightning_orb");
    EXPECT_EQ(Num(second, I::tar), qvx::ids::object::friendly);
    EXPECT_EQ(Num(second, I::dmg), 1);
    EXPECT_EQ(Num(second, I::crit), 0);
}

TEST_F(ProcsHitTest, MagneticOverloadPullsTheVictimsSideWithinItsRange)
{
    CObjectInstance* hero = Player(0, 100, 100);
    SetStat(0, 68, 1);
    PutBuff(hero, 1030, 20);
    CObjectInstance* victim = Sturdy(300, 300);
    CObjectInstance* inside = Sturdy(335.9f, 300);
    CObjectInstance* edge = Sturdy(300, 336);
    CObjectInstance* ally = Player(1, 310, 300);
    Record({"irandom"});

    // Without the skill no second roll is made.
    OnHit(victim, hero, 10, 3);
    EXPECT_EQ(RecordedOf("irandom").size(), 2u);
    EXPECT_EQ(Num(inside, I::pulled), 0);

    SetTalent(0, 215, 1);
    OnHit(victim, hero, 10, 3);
    EXPECT_EQ(RecordedOf("irandom").size(), 5u);
    CObjectInstance* orb = Newest("spell_lightning_orb");
    const double edgeWidth = Num(orb, I::boundary_width);
    for (CObjectInstance* pulled : {victim, inside}) {
        EXPECT_EQ(Num(pulled, I::pulled), 1);
        EXPECT_NEAR(Num(pulled, I::pullx), 300 + edgeWidth, 1e-4);
        EXPECT_NEAR(Num(pulled, I::pully), 300, 1e-4);
    }
    EXPECT_EQ(Num(edge, I::pulled), 0);
    EXPECT_EQ(Num(ally, I::pulled), 0);
}

// ---- 1055: Combustion -------------------------------------------------------------------------

TEST_F(ProcsHitTest, CombustionBurstsABurningVictimOverItsSideInSight)
{
    CObjectInstance* victim = Sturdy(200, 208);
    CObjectInstance* near = Sturdy(253, 208);          // 53 of 54
    CObjectInstance* edge = Sturdy(200, 262);          // exactly 54
    CObjectInstance* walled = Sturdy(150, 208);        // a wall cell between
    CallBuiltin("ds_grid_set", {Global(G::DUNGEON), 5, 6, 10});
    CObjectInstance* hero = Player(1, 210, 208);
    Var(hero, I::hp) = 1000;
    Var(hero, I::maxhp) = 1000;
    CObjectInstance* attacker = Sturdy(100, 100);
    Var(attacker, I::dmg) = 40;
    PutBuff(attacker, 1055, 17);    // a chance of 102
    Record({"irandom"});

    // Not burning: no roll.
    OnHit(victim, attacker, 30, 1);
    EXPECT_TRUE(RecordedOf("irandom").empty());
    EXPECT_EQ(Count("obj_explosion"), 0);

    PutBuff(victim, 2002);
    OnHit(victim, attacker, 30, 3);
    EXPECT_EQ(Count("obj_explosion"), 0);
    OnHit(victim, attacker, 30, 1);
    EXPECT_EQ(Count("obj_explosion"), 1);
    for (CObjectInstance* hit : {victim, near}) EXPECT_GT(Lost(hit), 0);
    for (CObjectInstance* spared : {edge, walled}) EXPECT_EQ(Lost(spared), 0);
    EXPECT_EQ(Num(hero, I::hp), 1000);
}

// ---- 1057, 2070: terror and the curse ---------------------------------------------------------

TEST_F(ProcsHitTest, TerrorHoldsTheVictimUnderAFearIconOnShadowHits)
{
    CObjectInstance* attacker = Sturdy(100, 100);
    PutBuff(attacker, 1057, 30);    // a chance of 102
    CObjectInstance* victim = Sturdy(200, 200);
    Record({"irandom"});
    OnHit(victim, attacker, 10, 1);
    EXPECT_TRUE(RecordedOf("irandom").empty());
    EXPECT_EQ(Num(victim, I::slowAm), 0);

    OnHit(victim, attacker, 10, 6);
    EXPECT_EQ(Num(victim, I::slowAm), 1);
    EXPECT_EQ(Num(victim, I::slowTime), 180);
    ASSERT_EQ(Count("o_terror_effect"), 1);
    CObjectInstance* icon = Newest("o_terror_effect");
    EXPECT_EQ(Num(icon, I::papi), victim->id);
    EXPECT_EQ(X(icon), 200);

    // A player's Effect Duration lengthens the hold; a nimble victim is
    // immune but gets its icon all the same.
    CObjectInstance* hero = Player(0, 60, 60);
    SetStat(0, 30, 0.5);
    PutBuff(hero, 1057, 30);
    CObjectInstance* second = Sturdy(260, 200);
    OnHit(second, hero, 10, 6);
    EXPECT_EQ(Num(second, I::slowTime), 270);
    CObjectInstance* nimble = Sturdy(320, 200);
    PutBuff(nimble, 3017);
    OnHit(nimble, attacker, 10, 6);
    EXPECT_EQ(Num(nimble, I::slowAm), 0);
    const std::vector<std::string> words = StatusWords();
    EXPECT_NE(std::find(words.begin(), words.end(), "Immune!"), words.end());
    EXPECT_EQ(Count("o_terror_effect"), 3);
}

TEST_F(ProcsHitTest, TheCurseTurnsEveryHitBackOnTheCursedAttacker)
{
    CObjectInstance* victim = Sturdy(200, 200);
    CObjectInstance* cursed = Sturdy(100, 100);
    PutBuff(cursed, 2070, 0.95);
    OnHit(victim, cursed, 100, 0);
    EXPECT_GE(Lost(cursed), 80);     // 95, spread by the damage roll
    EXPECT_LE(Lost(cursed), 110);
    EXPECT_EQ(Lost(victim), 0);      // the hit itself goes on in actorDamage

    Var(cursed, I::hp) = 1000;
    OnHit(victim, cursed, 0.4, 0);
    EXPECT_EQ(Lost(cursed), 0);
}

// ---- 1062: Celerity ---------------------------------------------------------------------------

TEST_F(ProcsHitTest, CeleritySpeedsTheThreeSwordSkillsBackBySixtySteps)
{
    const Value grid = CallBuiltin("ds_grid_create", {15, 3});
    CallBuiltin("ds_grid_clear", {grid, -4});
    Global(G::cooldownindex).SetAt(0, grid);
    CObjectInstance* hero = Player(0, 100, 100);
    CObjectInstance* victim = Sturdy(200, 200);
    const double skills[] = {9, 301, 302};
    for (double s : skills) CallScript("skillSetCooldown", {0, s, 300}, hero);
    PutBuff(hero, 1062, 0);    // a chance of 1
    FirstDraw(99, 1);
    OnHit(victim, hero, 10, 0);
    for (double s : skills) EXPECT_EQ(CallScript("playerGetSkillCooldown", {0, s}, hero).AsReal().d, 300) << s;
    FirstDraw(99, 0);
    OnHit(victim, hero, 10, 0);
    for (double s : skills) EXPECT_EQ(CallScript("playerGetSkillCooldown", {0, s}, hero).AsReal().d, 240) << s;
}

// ---- 3023: the thunder strike -----------------------------------------------------------------

TEST_F(ProcsHitTest, OneHitInThirtyCallsAThunderStrikeDownOnTheVictim)
{
    CObjectInstance* victim = Sturdy(200, 150);
    CObjectInstance* attacker = Sturdy(100, 100);
    Var(attacker, I::critrate) = 7;
    PutBuff(attacker, 3023);
    FirstDraw(29, 1);
    OnHit(victim, attacker, 10, 0);
    EXPECT_EQ(Count("spell_thunder_small"), 0);

    FirstDraw(29, 0);
    OnHit(victim, attacker, 10, 0);
    ASSERT_EQ(Count("spell_thunder_small"), 1);
    CObjectInstance* strike = Newest("spell_thunder_small");
    EXPECT_EQ(X(strike), 200);
    EXPECT_EQ(Y(strike), 150);
    EXPECT_EQ(Num(strike, I::level), 1);
    EXPECT_EQ(Num(strike, I::papi), attacker->id);
    EXPECT_EQ(Num(strike, I::tar), qvx::ids::object::enemy);
    EXPECT_EQ(Num(strike, I::target), victim->id);
    EXPECT_EQ(Builtin(strike, qvx::B::direction).AsReal().d, 0);
    EXPECT_EQ(Num(strike, I::crit), 7);

    // A victim that is gone is not struck.
    const double gone = victim->id;
    Command_DestroyInstance(victim);
    Record({"irandom"});
    RunAs(attacker, attacker, qvx_Script_buffOnHit, {gone, attacker->id, 10, 0, 0, attacker->id});
    EXPECT_EQ(RecordedOf("irandom").size(), 1u);
    EXPECT_EQ(Count("spell_thunder_small"), 1);
}
