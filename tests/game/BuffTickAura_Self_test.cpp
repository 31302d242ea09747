// The periodic effects on the carrier itself or cast on its behalf: Leaf
// Wind's heal, the ground freezes, the Scout set's stealth cycle, Periodic
// Taunt and Ritual Masochism.
#include <algorithm>

#include "game/BuffTickAuraFixture.h"

namespace B = qvx::B;
namespace G = qvx::G;
namespace I = qvx::I;

class BuffTickAuraSelfTest : public BuffTickAuraTest {
protected:
    bool Has(CObjectInstance* a, double buff) { return CallScript("hasBuff", {buff}, a).IsTrue(); }
};

TEST_F(BuffTickAuraSelfTest, LeafWindHealsItsShareOfMaximumHealthWithTwoSoundsAndTwoParticles)
{
    Record({"part_particles_create_colour"});
    CObjectInstance* carrier = Carrier();
    Var(carrier, I::maxhp) = 200;
    Var(carrier, I::hp) = 100;
    Put(carrier, 0, {.id = 164, .value = 0.06, .period = 30});
    Loop(carrier, 30);
    EXPECT_EQ(Num(carrier, I::hp), 106);
    Loop(carrier, 30);
    EXPECT_EQ(Num(carrier, I::hp), 112);
    const std::vector<std::pair<int, int>> queued = Queued();
    const auto count = [&](int sound) { return std::count(queued.begin(), queued.end(), std::make_pair(sound, 70)); };
    EXPECT_EQ(count(qvx::ids::sound::snd_proc_heal), 2);
    EXPECT_EQ(count(qvx::ids::sound::snd_hit_wind), 2);
    const std::string at = Text(Global(G::ps_spell).AsReal().d) + ", 200, 200, ";
    ASSERT_EQ(Recorded().size(), 4u);
    EXPECT_EQ(Recorded()[0], "part_particles_create_colour(" + at + Text(TypeOf(G::p_leafwind)) + ", 65280, 1)");
    EXPECT_EQ(Recorded()[1], "part_particles_create_colour(" + at + Text(TypeOf(G::p_blessing)) + ", 4259769, 1)");

    // At full health the sounds and particles still come.
    Var(carrier, I::hp) = 200;
    Loop(carrier, 30);
    EXPECT_EQ(Num(carrier, I::hp), 200);
    EXPECT_EQ(Recorded().size(), 6u);
}

TEST_F(BuffTickAuraSelfTest, AGroundFreezeHoldsTheCarrierSlowedForTheTimeItHasLeft)
{
    for (double id : {2036.0, 2060.0}) {
        CObjectInstance* frozen = Foe(300, 300);
        Put(frozen, 0, {.id = id, .time = 100, .value = 7, .period = 10});
        Loop(frozen, 10);
        EXPECT_EQ(Num(frozen, I::slowAm), 1) << id;
        EXPECT_EQ(Num(frozen, I::slowTime), 90) << id;
        // Lifted in between: the next tick puts it back.
        Var(frozen, I::slowAm) = 0;
        Loop(frozen, 10);
        EXPECT_EQ(Num(frozen, I::slowAm), 1) << id;
        EXPECT_EQ(Num(frozen, I::slowTime), 80) << id;
    }
    // A tick in the step the freeze runs out renews nothing.
    CObjectInstance* thawing = Foe(300, 300);
    Put(thawing, 0, {.id = 2036, .time = 10, .period = 10});
    Loop(thawing, 10);
    EXPECT_EQ(Num(thawing, I::slowAm), 0);
    EXPECT_EQ(Cell(thawing, 0, buffgrid::kRowId), 0);
}

TEST_F(BuffTickAuraSelfTest, TheScoutSetTurnsTheCarrierInvisibleAfterFiveQuietSeconds)
{
    CObjectInstance* carrier = Carrier();
    Put(carrier, 0, {.id = 3030, .time = -99, .value = 1, .period = 10});
    Loop(carrier, 10);
    ASSERT_TRUE(Has(carrier, 3031));
    const double counting[] = {3031, 0, 299, 1, 1, 299, 300};    // counted once in the pass that placed it
    for (int row = 0; row < buffgrid::kRows; ++row) EXPECT_EQ(Cell(carrier, 1, row), counting[row]) << row;

    // Further ticks leave the countdown alone.
    Loop(carrier, 20);
    EXPECT_EQ(Cell(carrier, 1, buffgrid::kRowTime), 279);

    // Its only tick, as its time runs out: invisible for good.
    Loop(carrier, 279);
    EXPECT_FALSE(Has(carrier, 3031));
    ASSERT_TRUE(Has(carrier, 2));
    const double invisible[] = {2, 0, -99, 1, 1, 0, 0};
    for (int row = 0; row < buffgrid::kRows; ++row) EXPECT_EQ(Cell(carrier, 2, row), invisible[row]) << row;

    // While invisible, no new countdown starts.
    Loop(carrier, 30);
    EXPECT_FALSE(Has(carrier, 3031));
    EXPECT_EQ(Cell(carrier, 2, buffgrid::kRowTime), -99);
}

TEST_F(BuffTickAuraSelfTest, PeriodicTauntCastsTauntAtLevelTenOnTheCarriersBehalf)
{
    CObjectInstance* carrier = Carrier();
    Put(carrier, 0, {.id = 3039, .time = -99, .value = 1, .period = 300});
    Loop(carrier, 299);
    EXPECT_TRUE(All("spell_provoke").empty());
    Loop(carrier, 1);
    const std::vector<CObjectInstance*> taunts = All("spell_provoke");
    ASSERT_EQ(taunts.size(), 1u);
    EXPECT_EQ(Builtin(taunts[0], B::x).AsReal().d, 200);
    EXPECT_EQ(Builtin(taunts[0], B::y).AsReal().d, 200);
    EXPECT_EQ(Num(taunts[0], I::level), 10);
    EXPECT_EQ(Num(taunts[0], I::papi), Id(carrier));
    EXPECT_EQ(Num(taunts[0], I::tar), qvx::ids::object::enemy);
    EXPECT_EQ(Num(taunts[0], I::target), qvx::ids::object::enemy);
}

TEST_F(BuffTickAuraSelfTest, RitualMasochismStacksOncePerTickWhileARitualSkillIsSlotted)
{
    CallScript("skillIndexAll");
    for (int slot = 0; slot < 6; ++slot) Global(G::playerspells).SetAt(0, slot, -4);
    CObjectInstance* carrier = Carrier();
    Put(carrier, 0, {.id = 3041, .time = -99, .value = 1, .period = 60});
    Loop(carrier, 60);
    EXPECT_TRUE(Calls("passiveMasochismTrigger").empty());

    // Two Ritual skills still give one trigger a tick.
    Global(G::playerspells).SetAt(0, 3, 662);
    Global(G::playerspells).SetAt(0, 5, 663);
    Loop(carrier, 60);
    EXPECT_EQ(Calls("passiveMasochismTrigger"), (std::vector<std::string>{"passiveMasochismTrigger(0)"}));
}
