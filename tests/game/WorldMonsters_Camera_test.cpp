// The camera: following the living players, easing, timed cut-scene shots
// and the screen shake it carries; and the class table with its start kit.
#include <cmath>

#include "game/WorldMonstersFixture.h"

using qvx::Value;
namespace G = qvx::G;
namespace I = qvx::I;
namespace obj = qvx::ids::object;

class WorldCameraTest : public WorldMonstersTest {
protected:
    void SetUp() override
    {
        WorldMonstersTest::SetUp();
        if (IsSkipped()) return;
        CallScript("camIni");
        Global(G::game) = 1;
        Global(G::generate) = 0;
        // The caller is a player instance too, out of the party (dead) and
        // where the first player of the cut-scene tests stands.
        Var(caller, I::death) = 1;
    }
    void Step() { CallScript("camStep"); }
    double Cam(G::GlobalSlot s) { return Global(s).AsReal().d; }
    double View(qvx::B::BuiltinVariable v) { return Builtin(caller, v, 0).AsReal().d; }
    CObjectInstance* Hero(float x, float y) { return Create("obj_player", x, y); }
};

TEST_F(WorldCameraTest, TheSetUpDefaults)
{
    EXPECT_EQ(Cam(G::camTarget), Id(caller));
    EXPECT_EQ(Cam(G::screenshakeY), -1);
    for (G::GlobalSlot s : {G::camx, G::camy, G::smoothcam, G::camTimer, G::screenshake, G::screenshakeAmount,
                            G::screenshakeDecline, G::cutscene})
        EXPECT_EQ(Cam(s), 0);
}

TEST_F(WorldCameraTest, TheCameraFollowsTheMiddleOfTheLivingPlayersAndCentresTheView)
{
    Hero(100, 100);
    Hero(301, 200);
    CObjectInstance* away = Hero(900, 900);
    Var(away, I::inportal) = 1;
    Step();
    EXPECT_EQ(Cam(G::camx), 200);   // round(200.5), halves to even
    EXPECT_EQ(Cam(G::camy), 150);
    EXPECT_EQ(View(qvx::B::view_xview), std::nearbyint(200 - 0.5 * View(qvx::B::view_wview)));
    EXPECT_EQ(View(qvx::B::view_yview), std::nearbyint(150 - 0.5 * View(qvx::B::view_hview)));
    // Everyone gone: the camera holds.
    for (int i = 0; i < qvx::ToInt(Count(obj::obj_player)); ++i)
        Var(Find(CallBuiltin("instance_find", {obj::obj_player, i})), I::death) = 1;
    Step();
    EXPECT_EQ(Cam(G::camx), 200);
    EXPECT_EQ(Cam(G::camy), 150);
}

TEST_F(WorldCameraTest, EasingMovesATenthOfTheRoundedDistance)
{
    Global(G::smoothcam) = 1;
    Global(G::camx) = 96;
    Global(G::camy) = 100.4;
    Hero(100, 100);
    Step();
    EXPECT_NEAR(Cam(G::camx), 96.4, 1e-9);
    EXPECT_NEAR(Cam(G::camy), 100.4, 1e-9);
}

TEST_F(WorldCameraTest, OutsidePlayTheViewOnlyShakes)
{
    Global(G::game) = 0;
    Hero(500, 500);
    Global(G::screenshake) = 1;
    Global(G::screenshakeAmount) = 10;
    Global(G::screenshakeDecline) = 2;
    Step();
    EXPECT_LE(std::fabs(View(qvx::B::view_xview)), 10);
    EXPECT_EQ(View(qvx::B::view_yview), -8);   // 10 x the phase -0.8
    EXPECT_EQ(Cam(G::screenshakeAmount), 8);
    EXPECT_EQ(Cam(G::camx), 0);
}

TEST_F(WorldCameraTest, TheShakePhaseIsAnElevenStepSawtooth)
{
    const double expected[] = {-0.8, -0.6, -0.4, -0.2, 0, 0.2, 0.4, 0.6, 0.8, 1.0, -1, -0.8};
    for (double e : expected) {
        Step();
        EXPECT_NEAR(Cam(G::screenshakeY), e, 1e-9);
    }
}

TEST_F(WorldCameraTest, ATimedShotShowsItsTargetThenEndsTheCutScene)
{
    CObjectInstance* hero = Hero(0, 0);
    CObjectInstance* shown = Monster("obj_zombie", 1000, 0);
    Global(G::cutscene) = 1;
    CallScript("camSetTarget", {Id(shown), 3});
    Step();
    EXPECT_EQ(Cam(G::camx), 100);   // always eased during a cut-scene
    EXPECT_EQ(Cam(G::camTimer), 2);
    // The target goes: the first player is shown instead.
    Command_DestroyInstance(shown);
    Step();
    EXPECT_EQ(Cam(G::camTarget), 0);
    EXPECT_EQ(Cam(G::camx), 90);
    Step();
    EXPECT_EQ(Cam(G::camTarget), -4);
    EXPECT_EQ(Cam(G::cutscene), 0);
    (void)hero;
    // A timer below 1 never counts; a build holds the timer.
    Global(G::camTimer) = 0.5;
    Step();
    EXPECT_EQ(Cam(G::camTimer), 0.5);
    Global(G::camTimer) = 5;
    Global(G::generate) = 1;
    Step();
    EXPECT_EQ(Cam(G::camTimer), 5);
}

TEST_F(WorldCameraTest, ANodeShotMakesANodeThatGoesAStepEarly)
{
    CallScript("camTargetNode", {64, 32, 40});
    ASSERT_EQ(Count(obj::obj_cam_node), 1);
    CObjectInstance* node = Find(CallBuiltin("instance_find", {obj::obj_cam_node, 0}));
    EXPECT_EQ(Cam(G::camTarget), Id(node));
    EXPECT_EQ(Cam(G::camTimer), 40);
    EXPECT_EQ(Builtin(node, qvx::B::alarm, 0).AsReal().d, 39);
}

// ---- Classes --------------------------------------------------------------------------------

class WorldClassesTest : public WorldMonstersTest {
protected:
    void SetUp() override
    {
        WorldMonstersTest::SetUp();
        if (IsSkipped()) return;
        CallScript("classesIni");
    }
    Value Item(G::GlobalSlot grid, int p, int slot)
    {
        const Value map = CallBuiltin("ds_map_create");
        CallBuiltin("ds_map_read", {map, CallBuiltin("ds_grid_get", {Global(grid).At(p), slot, 0})});
        return map;
    }
    std::string Text(const Value& map, const char* key)
    {
        const Value v = MapValue(map, key);
        return v.Text() != nullptr ? v.Text() : "<not a text>";
    }
};

TEST_F(WorldClassesTest, TheClassTableHoldsNamesTextsRatingsAnimationsAndStats)
{
    const char* names[] = {"Peasant", "Templar", "Berserker", "Warden", "Warlock"};
    for (int c = 0; c < 5; ++c) EXPECT_STREQ(Global(G::className).At(c).Text(), names[c]);
    EXPECT_STREQ(Global(G::classInfo).At(1, 5).Text(), "PHYSICAL, HOLY, FIRE, and LIGHTNING.");
    EXPECT_EQ(Global(G::classInfo).At(1, 4).AsReal().d, 3.5);
    EXPECT_STREQ(Global(G::classInfoTxt).At(2).Text(), "Ranged Ability");
    for (int e = 0; e < 7; ++e) EXPECT_DOUBLE_EQ(Global(G::classEleRes).At(1, e).AsReal().d, 0.15);
    EXPECT_DOUBLE_EQ(Global(G::classMPR).At(2).AsReal().d, 0.02);
    EXPECT_EQ(Global(G::classminrange).At(3).AsReal().d, 300);
    EXPECT_EQ(Global(G::classStepFrame).At(4, 1).AsReal().d, 3);
    EXPECT_EQ(Global(G::classSprite).At(0, 0).AsReal().d, qvx::ids::sprite::spr_goblin_idle);
    EXPECT_EQ(Global(G::classSprite).At(1, 0).AsReal().d, qvx::ids::sprite::spr_templar_idle);
    EXPECT_EQ(Global(G::classExecutionFrame).At(4, 9).AsReal().d, 17);
    // Action animations play once in 30 steps, but the Warden's tumble.
    EXPECT_DOUBLE_EQ(Global(G::classSpriteSpeed).At(3, 9).AsReal().d, 0.2);
    const double frames = CallBuiltin("sprite_get_number", {qvx::ids::sprite::spr_templar_attack}).AsReal().d;
    EXPECT_DOUBLE_EQ(Global(G::classSpriteSpeed).At(1, 2).AsReal().d, frames / 30);
    // A new title menu builds it again.
    Global(G::classPlaying).SetAt(2, Value(1));
    CallScript("classesIni");
    for (int c = 0; c < 5; ++c) EXPECT_EQ(Global(G::classPlaying).At(c).AsReal().d, c == 0 ? 1 : 0);
}

TEST_F(WorldClassesTest, HueToleranceByClass)
{
    CObjectInstance* a = Monster("obj_player");
    const double expected[] = {0.04, 0.005, 0.03, 0.09, 0.025, 0.04};
    for (int c = 0; c <= 5; ++c) {
        Var(a, I::my_huetol) = 0.04;
        CallScript("classSetHueTol", {c + 0.7}, a);
        EXPECT_DOUBLE_EQ(Num(a, I::my_huetol), expected[c]) << c;
    }
}

TEST_F(WorldClassesTest, TheStartKitOfABerserker)
{
    CallScript("itemIndexData");
    CallScript("itemEnchantIni");
    Global(G::playerequipment).SetAt(1, CallBuiltin("ds_grid_create", {8, 2}));
    Global(G::playerinventory).SetAt(1, CallBuiltin("ds_grid_create", {50, 2}));
    Global(G::playername).SetAt(1, Value("Ana"));
    CallScript("classSetStartEquipment", {1, 2});
    CallScript("classSetStartSpells", {1, 2});
    const struct {
        int slot;
        const char* name;
    } worn[] = {{0, "Tattered Cap"}, {1, "Tattered Vest"}, {2, "Ana's Punchers"}, {3, "Tattered Cloak"}, {6, "Worn Boots"}};
    for (const auto& w : worn) EXPECT_EQ(Text(Item(G::playerequipment, 1, w.slot), "name"), w.name) << w.slot;
    EXPECT_EQ(MapValue(Item(G::playerequipment, 1, 3), "col").AsReal().d, 394944);
    EXPECT_EQ(MapValue(Item(G::playerequipment, 1, 6), "enchant0").AsReal().d, 0);
    const double stacks[][2] = {{250, 5}, {251, 5}, {249, 3}, {93, 1}};
    const Value inventory = Global(G::playerinventory).At(1);
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(MapValue(Item(G::playerinventory, 1, s), "id").AsReal().d, stacks[s][0]) << s;
        EXPECT_EQ(CallBuiltin("ds_grid_get", {inventory, s, 1}).AsReal().d, stacks[s][1]) << s;
    }
    const Value heart = Item(G::playerinventory, 1, 4);
    EXPECT_EQ(Text(heart, "name"), "Heart of the Supporter");
    EXPECT_EQ(MapValue(heart, "enchant0").AsReal().d, 25);
    EXPECT_EQ(MapValue(heart, "enchant_locked0").AsReal().d, 1);
    for (int b = 0; b < 3; ++b) EXPECT_EQ(Global(G::playerbelt).At(1, b).AsReal().d, b);
    for (int a = 0; a < 6; ++a) EXPECT_EQ(Global(G::playerspells).At(1, a).AsReal().d, a == 1 ? 201 : -4) << a;
}

TEST_F(WorldClassesTest, AnUnknownClassGetsNoClassPiecesAndNoSpells)
{
    CallScript("itemIndexData");
    CallScript("itemEnchantIni");
    Global(G::playerequipment).SetAt(0, CallBuiltin("ds_grid_create", {8, 2}));
    Global(G::playerinventory).SetAt(0, CallBuiltin("ds_grid_create", {50, 2}));
    Global(G::playerspells).SetAt(0, 1, Value(55));
    const double before = CallBuiltin("ds_map_create").AsReal().d;
    CallScript("classSetStartEquipment", {0, 7});
    CallScript("classSetStartSpells", {0, 7});
    const double after = CallBuiltin("ds_map_create").AsReal().d;
    const Value equipment = Global(G::playerequipment).At(0);
    for (int slot : {0, 1, 2, 3, 7}) EXPECT_EQ(CallBuiltin("ds_grid_get", {equipment, slot, 0}).AsReal().d, 0) << slot;
    EXPECT_EQ(Text(Item(G::playerequipment, 0, 6), "name"), "Worn Boots");
    EXPECT_EQ(Global(G::playerspells).At(0, 1).AsReal().d, 55);
    // Every map the kit made (boots, stacks, keepsake) is gone again: the
    // next map takes the first free id after the one made before.
    EXPECT_EQ(after, before + 1);
}
