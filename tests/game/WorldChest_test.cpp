// The trap roll of an area chest: its odds by the chest's kind, the pick of
// the trap trigger, the special challenge areas that never trap a chest, and
// a rolled trap going off when the chest is opened.
#include <map>
#include <set>
#include <string>

#include "game/WorldTravelFixture.h"

namespace G = qvx::G;
namespace I = qvx::I;
namespace obj = qvx::ids::object;

namespace world_chest_test {

// irandom's stand-in for an untrapped roll: counts the draws, answers 1.
int g_Draws = 0;
void DrawOne(ScriptValue* r, CObjectInstance*, CObjectInstance*, int, ScriptValue*)
{
    ++g_Draws;
    ScriptValue_SetReal(r, 1);
}

} // namespace world_chest_test

class WorldChestTest : public WorldTravelTest {
protected:
    void SetUp() override
    {
        WorldTravelTest::SetUp();
        if (IsSkipped() || HasFailure()) return;
        Global(G::worldlocation) = 2;
    }
    // A chest as the area chest's create events leave it before the roll.
    CObjectInstance* Chest(double quality)
    {
        CObjectInstance* chest = Create("obj_chest_temple", 64, 96);
        if (chest == nullptr) return nullptr;
        Var(chest, I::trap) = 0;
        Var(chest, I::sprung) = 0;
        Var(chest, I::trigger) = -4;
        Var(chest, I::quality) = quality;
        return chest;
    }
    double Num(CObjectInstance* inst, I::InstanceSlot slot) { return Var(inst, slot).AsReal().d; }
};

TEST_F(WorldChestTest, TheOddsGoByTheWholeKindAndATrapPicksOneOfTheSevenTriggers)
{
    // The draws are recorded and answer 0: every chest here is trapped.
    Record({"irandom", "choose"});
    struct Case {
        double quality;
        const char* draw;
    };
    for (const Case& c : {Case{0, "irandom(5)"}, Case{1, "irandom(6)"}, Case{2, "irandom(7)"}, Case{2.7, "irandom(7)"},
                          Case{3, "irandom(9)"}, Case{4, "irandom(4)"}, Case{-1, "irandom(100)"},
                          Case{5, "irandom(100)"}, Case{-0.5, "irandom(5)"}}) {
        SCOPED_TRACE(c.quality);
        CObjectInstance* chest = Chest(c.quality);
        ASSERT_NE(chest, nullptr);
        const size_t before = Recorded().size();
        CallScript("chestRollTrap", {}, chest);
        ASSERT_EQ(Recorded().size(), before + 2);
        EXPECT_EQ(Recorded()[before], c.draw);
        EXPECT_EQ(Recorded()[before + 1], "choose(" + std::to_string(obj::trigger_trap_zombies) + ", " +
                                              std::to_string(obj::trigger_trap_slimes) + ", " +
                                              std::to_string(obj::trigger_trap_meteor) + ", " +
                                              std::to_string(obj::trigger_trap_eruptive) + ", " +
                                              std::to_string(obj::trigger_trap_poison) + ", " +
                                              std::to_string(obj::trigger_trap_fire) + ", " +
                                              std::to_string(obj::trigger_trap_blizzard) + ")");
        EXPECT_EQ(Num(chest, I::trap), 1);
        EXPECT_EQ(Num(chest, I::sprung), 0);
    }
}

TEST_F(WorldChestTest, AnUntrappedChestKeepsItsCreateValuesAndDrawsOnce)
{
    // Many rolls of uber chests from one seed: about one in five is trapped,
    // each with one of the seven triggers; the others keep trap 0, sprung 0
    // and no trigger.
    const std::set<double> triggers = {obj::trigger_trap_zombies,   obj::trigger_trap_slimes, obj::trigger_trap_meteor,
                                       obj::trigger_trap_eruptive, obj::trigger_trap_poison, obj::trigger_trap_fire,
                                       obj::trigger_trap_blizzard};
    CallBuiltin("random_set_seed", {7});
    std::map<double, int> picked;
    int trapped = 0;
    const int rolls = 2000;
    for (int i = 0; i < rolls; ++i) {
        CObjectInstance* chest = Chest(4);
        ASSERT_NE(chest, nullptr);
        CallScript("chestRollTrap", {}, chest);
        if (Num(chest, I::trap) == 1) {
            ++trapped;
            ++picked[Num(chest, I::trigger)];
            EXPECT_EQ(Num(chest, I::sprung), 0);
        } else {
            EXPECT_EQ(Num(chest, I::trap), 0);
            EXPECT_EQ(Num(chest, I::trigger), -4);
        }
        Command_DestroyInstance(chest);
    }
    EXPECT_GT(trapped, rolls * 0.15);
    EXPECT_LT(trapped, rolls * 0.25);
    std::set<double> seen;
    for (const auto& [trigger, count] : picked) seen.insert(trigger);
    EXPECT_EQ(seen, triggers);

    // An untrapped roll draws one number and picks no trigger.
    Record({"choose"});
    world_chest_test::g_Draws = 0;
    Function_Replace("irandom", world_chest_test::DrawOne);
    CObjectInstance* chest = Chest(4);
    ASSERT_NE(chest, nullptr);
    CallScript("chestRollTrap", {}, chest);
    EXPECT_EQ(world_chest_test::g_Draws, 1);
    EXPECT_EQ(Num(chest, I::trap), 0);
    EXPECT_EQ(Num(chest, I::trigger), -4);
    EXPECT_TRUE(Recorded().empty());
}

TEST_F(WorldChestTest, SpecialChallengeAreasNeverTrapAChestNorDraw)
{
    Record({"irandom", "choose"});
    struct Case {
        double area;
        bool draws;
    };
    for (const Case& c : {Case{1000, false}, Case{1005, false}, Case{1003.6, false}, Case{999, true},
                          Case{1006, true}}) {
        SCOPED_TRACE(c.area);
        Global(G::worldlocation) = c.area;
        CObjectInstance* chest = Chest(4);
        ASSERT_NE(chest, nullptr);
        const size_t before = Recorded().size();
        CallScript("chestRollTrap", {}, chest);
        EXPECT_EQ(Recorded().size() > before, c.draws);
        EXPECT_EQ(Num(chest, I::trap), c.draws ? 1 : 0);
        if (!c.draws) {
            EXPECT_EQ(Num(chest, I::trigger), -4);
        }
    }
}

TEST_F(WorldChestTest, ARolledTrapGoesOffWhenTheChestIsOpened)
{
    // A seed whose roll traps a plain chest.
    int seed = 0;
    for (; seed < 10000; ++seed) {
        CallBuiltin("random_set_seed", {seed});
        if (CallBuiltin("irandom", {6}).AsReal().d == 0) break;
    }
    CallBuiltin("random_set_seed", {seed});
    CObjectInstance* chest = Chest(1);
    ASSERT_NE(chest, nullptr);
    CallScript("chestRollTrap", {}, chest);
    ASSERT_EQ(Num(chest, I::trap), 1);
    const double trigger = Num(chest, I::trigger);
    CallScript("chestSpringTrap", {}, chest);
    EXPECT_EQ(Num(chest, I::sprung), 1);
    ASSERT_EQ(CallBuiltin("instance_number", {trigger}).AsReal().d, 1);
    CObjectInstance* made = Instance_Find(qvx::ToInt(CallBuiltin("instance_find", {trigger, 0}).AsReal()));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Var(made, I::papi).AsReal().d, chest->id);
}
