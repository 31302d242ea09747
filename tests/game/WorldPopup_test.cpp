// The reset popup: one at a time, its texts and picture, its answer by pad
// or mouse, and the reset and travel it confirms; the damaged save line
// check and a chest's trap going off.
#include "game/WorldTravelFixture.h"

using qvx::Value;
namespace G = qvx::G;
namespace I = qvx::I;
namespace obj = qvx::ids::object;
namespace snd = qvx::ids::sound;

class WorldPopupTest : public WorldTravelTest {
protected:
    void SetUp() override
    {
        WorldTravelTest::SetUp();
        if (IsSkipped() || HasFailure()) return;
        FakeScreens();
        world_test::g_GuiWidth = 800;
        world_test::g_GuiHeight = 600;
        Global(G::btnNavAccept).SetAt(0, 13);
        Global(G::btnNavCancel).SetAt(0, 8);
        Global(G::playeronecontroller) = 0;
        Global(G::GUImaxscale) = 2;
        for (int p = 0; p < 4; ++p) Global(G::canPress).SetAt(p, 1);
        SetBuiltin(system, qvx::B::alarm, -1, 2);
        CallBuiltin("ds_map_set", {Global(G::areaNameIndex).Get(), 100, "The Lyceum"});
    }
    std::vector<CObjectInstance*> Popups()
    {
        std::vector<CObjectInstance*> out;
        const int n = qvx::ToInt(CallBuiltin("instance_number", {obj::POPUP}).AsReal());
        for (int i = 0; i < n; ++i)
            out.push_back(Instance_Find(qvx::ToInt(CallBuiltin("instance_find", {obj::POPUP, i}).AsReal())));
        return out;
    }
    CObjectInstance* Open(double area = 100, int player = 0)
    {
        CallScript("popupCreate", {2, area, player});
        const std::vector<CObjectInstance*> all = Popups();
        return all.size() == 1 ? all[0] : nullptr;
    }
    void Answer(CObjectInstance* popup, std::set<int> keys = {}, std::set<int> buttons = {})
    {
        world_test::g_Keys = std::move(keys);
        world_test::g_Buttons = std::move(buttons);
        ClearSounds();
        CallScript("popupNavigate", {}, popup);
    }
    // The pointer on the popup's yes (0) or no (1) button at scale 2: the
    // popup's corner at (400 - 350, 300 - 112).
    void PointAt(int button)
    {
        world_test::g_MouseX = 50 + (button == 0 ? 100 : 250) * 2;
        world_test::g_MouseY = 188 + (112 - 30) * 2;
    }
    bool Alive(CObjectInstance* inst)
    {
        return CallBuiltin("instance_exists", {static_cast<double>(inst->id)}).AsReal().d > 0.5;
    }
};

TEST_F(WorldPopupTest, OnePopupAtATimeWithItsQuestion)
{
    CObjectInstance* first = Open(100);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Num(G::popupActive), 1);
    EXPECT_EQ(Text(Var(first, I::mytitle).Get()), "Confirm");
    EXPECT_EQ(Text(Var(first, I::mystr).Get()), "Reset and enter zone The Lyceum?#This will also dispel all Shrine buffs!");
    EXPECT_EQ(Var(first, I::sw).AsReal().d, 350);
    EXPECT_EQ(world_test::g_Surfaces.size(), 1u);
    EXPECT_TRUE(Queued(snd::snd_popup));
    ClearSounds();
    CObjectInstance* second = Open(4242, 2);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(world_test::g_Surfaces.size(), 1u);   // the first one's surface went with it
    EXPECT_TRUE(Queued(snd::snd_popup));
    EXPECT_EQ(Text(Var(second, I::mystr).Get()), "Reset and enter zone undefined?#This will also dispel all Shrine buffs!");
    EXPECT_EQ(Var(second, I::ID).AsReal().d, 2);
    // A kind without texts.
    EXPECT_EQ(Text(CallScript("popupGetTitle", {3})), "");
    CallScript("popupCancel");
    EXPECT_TRUE(Popups().empty());
    EXPECT_EQ(Num(G::popupActive), 0);
    EXPECT_TRUE(world_test::g_Surfaces.empty());
}

TEST_F(WorldPopupTest, ConfirmingResetsTheAreaThenTravelsThenCloses)
{
    CObjectInstance* a = Player(0);
    CObjectInstance* b = Player(1, 40);
    CObjectInstance* portal = Create("obj_tp", 0, 0);
    CObjectInstance* screen = Create("obj_waypoint", 0, 0);
    ASSERT_TRUE(a && b && portal && screen);
    // Each player has a shrine's buff and the same buff from elsewhere.
    for (CObjectInstance* p : {a, b}) {
        CallScript("actorIniDefaults", {}, p);
        CallScript("buffApply", {35, 100078362, 7200, 0.2, 0, 0, 1, 0}, p);
        CallScript("buffApply", {35, 2, 300, 0.3, 0, 0, 1, 0}, p);
    }
    Var(a, I::playercontrol) = 0;
    Var(screen, I::active) = 1;
    Global(G::activeportal) = 100;
    Global(G::usedportal) = 1;
    Global(G::worldlocation) = 0;
    CallBuiltin("ds_map_set", {Global(G::progressIndex).Get(), "dadazu", 1});
    CObjectInstance* popup = Open(100);
    ASSERT_NE(popup, nullptr);
    // Every player's cooldown grid holds a running cooldown.
    for (int p = 0; p < 4; ++p) {
        Global(G::cooldownindex).SetAt(p, CallBuiltin("ds_grid_create", {15, 3}));
        CallBuiltin("ds_grid_clear", {Global(G::cooldownindex).At(p), -4});
        CallScript("skillSetCooldown", {p, 13, 300});
    }
    qvx::Seam_Reset();
    ClearSounds();
    CallScript("popupPerform", {}, popup);
    EXPECT_EQ(MapValue(Global(G::progressIndex).Get(), "dadazu").AsReal().d, 0);
    EXPECT_FALSE(Alive(portal));
    EXPECT_EQ(Num(G::activeportal), 0);
    for (int p = 0; p < 4; ++p) EXPECT_EQ(CallScript("skillOnCooldown", {p, 13}).AsReal().d, 0) << p;
    for (CObjectInstance* p : {a, b}) {
        EXPECT_EQ(Var(p, I::playercontrol).AsReal().d, 1);
        EXPECT_EQ(CallScript("sourceBuff", {35}, p).AsReal().d, 2);   // only the shrine's went
    }
    EXPECT_EQ(Var(screen, I::active).AsReal().d, 0);
    EXPECT_EQ(Num(G::usedwaypoint), 1);
    EXPECT_EQ(Num(G::usedportal), 0);
    EXPECT_TRUE(Queued(snd::snd_waypoint));
    EXPECT_EQ(Num(G::worldlocation), 100);
    EXPECT_EQ(Num(G::transition), 30);
    EXPECT_FALSE(Alive(popup));
    EXPECT_EQ(Num(G::popupActive), 0);

    // Another area's reset leaves the portal standing.
    SetBuiltin(system, qvx::B::alarm, -1, 2);
    CObjectInstance* kept = Create("obj_tp", 0, 0);
    Global(G::activeportal) = 100;
    popup = Open(2);
    ASSERT_NE(popup, nullptr);
    CallScript("popupPerform", {}, popup);
    EXPECT_TRUE(Alive(kept));
    EXPECT_EQ(Num(G::activeportal), 100);
    EXPECT_EQ(Num(G::worldlocation), 2);
}

TEST_F(WorldPopupTest, TheMouseFollowsTheButtonsAndAClickAnswers)
{
    CObjectInstance* popup = Open(4242);
    ASSERT_NE(popup, nullptr);
    const int made = world_test::g_NextSurface;
    // Away from both buttons: none, one blip, one redraw; resting: nothing.
    Answer(popup);
    EXPECT_EQ(Var(popup, I::pos).AsReal().d, -4);
    EXPECT_EQ(Sounds(), std::vector<int>{snd::snd_menublip});
    EXPECT_EQ(world_test::g_NextSurface, made + 1);
    Answer(popup);
    EXPECT_TRUE(Sounds().empty());
    EXPECT_EQ(world_test::g_NextSurface, made + 1);
    PointAt(1);
    Answer(popup);
    EXPECT_EQ(Var(popup, I::pos).AsReal().d, 1);
    EXPECT_EQ(Var(popup, I::y1).AsReal().d, 188);
    // A click on "yes" confirms; the change of button in the same step
    // still blips, but the closed popup is not drawn again.
    PointAt(0);
    const int before = world_test::g_NextSurface;
    Answer(popup, {}, {1});
    EXPECT_FALSE(Alive(popup));
    EXPECT_EQ(Num(G::popupActive), 0);
    EXPECT_EQ(Num(G::worldlocation), 4242);
    EXPECT_EQ(world_test::g_NextSurface, before);
    EXPECT_TRUE(Queued(snd::snd_menublip));
    EXPECT_TRUE(world_test::g_Buttons.empty());
    SetBuiltin(system, qvx::B::alarm, -1, 2);
    // A click on "no" cancels.
    popup = Open(4243);
    ASSERT_NE(popup, nullptr);
    PointAt(1);
    Answer(popup, {}, {1});
    EXPECT_FALSE(Alive(popup));
    EXPECT_EQ(Num(G::worldlocation), 4242);
}

TEST_F(WorldPopupTest, APadPlayerAnswersWithAcceptOrCancelWhenThePressIsFree)
{
    CObjectInstance* popup = Open(4242, 0);
    ASSERT_NE(popup, nullptr);
    Global(G::playeronecontroller) = 1;   // player 1 on a pad: pad mode
    Global(G::btnNavAccept).SetAt(1, 13);   // its pad binding, pressed as a key here
    Global(G::btnNavCancel).SetAt(1, 8);
    Global(G::canPress).SetAt(0, 0);
    PointAt(1);
    Answer(popup, {13}, {1});
    EXPECT_TRUE(Alive(popup));   // the press was taken already; the mouse is not read
    EXPECT_EQ(Var(popup, I::pos).AsReal().d, 0);
    Global(G::canPress).SetAt(0, 1);
    Answer(popup, {8});
    EXPECT_FALSE(Alive(popup));
    EXPECT_EQ(Global(G::canPress).At(0).AsReal().d, 0);
    EXPECT_EQ(Num(G::worldlocation), 0);
}

TEST_F(WorldPopupTest, ASpaceMarksASaveLineDamaged)
{
    struct Case {
        Value line;
        double damaged;
    };
    for (const Case& c : {Case{"0A1B2C", 0}, Case{"0A1B 2C", 1}, Case{"0A\t1B", 0}, Case{12, 0}, Case{"", 0},
                          Case{" ", 1}}) {
        EXPECT_EQ(CallScript("saveStringIsCorrupted", {c.line}).AsReal().d, c.damaged);
    }
}

TEST_F(WorldPopupTest, AChestsTrapGoesOffOnceWithTheChestAsItsOrigin)
{
    CObjectInstance* chest = Create("obj_chest_temple", 96, 128);
    ASSERT_NE(chest, nullptr);
    Var(chest, I::trap) = 0;
    Var(chest, I::sprung) = 0;
    Var(chest, I::trigger) = obj::trigger_trap_slimes;
    CallScript("chestSpringTrap", {}, chest);
    EXPECT_EQ(CallBuiltin("instance_number", {obj::trigger_trap_slimes}).AsReal().d, 0);
    EXPECT_EQ(Var(chest, I::sprung).AsReal().d, 0);
    EXPECT_TRUE(Sounds().empty());

    Var(chest, I::trap) = 1;
    CallScript("chestSpringTrap", {}, chest);
    CallScript("chestSpringTrap", {}, chest);
    ASSERT_EQ(CallBuiltin("instance_number", {obj::trigger_trap_slimes}).AsReal().d, 1);
    CObjectInstance* trigger =
        Instance_Find(qvx::ToInt(CallBuiltin("instance_find", {obj::trigger_trap_slimes, 0}).AsReal()));
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(Var(trigger, I::papi).AsReal().d, chest->id);
    EXPECT_EQ(Builtin(trigger, qvx::B::x).AsReal().d, 96);
    EXPECT_EQ(Var(chest, I::sprung).AsReal().d, 1);
    EXPECT_TRUE(Queued(snd::snd_chest_trap));
    // A trigger that names no object: the trap has sprung, nothing is made.
    Var(chest, I::sprung) = 0;
    Var(chest, I::trigger) = -4;
    CallScript("chestSpringTrap", {}, chest);
    EXPECT_EQ(Var(chest, I::sprung).AsReal().d, 1);
}
