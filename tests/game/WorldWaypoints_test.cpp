// The waypoint network: its table and activation state, a waypoint object's
// set-up and destinations, its screen's picture and its input.
#include "game/WorldTravelFixture.h"

using qvx::Value;
namespace G = qvx::G;
namespace I = qvx::I;
namespace obj = qvx::ids::object;
namespace spr = qvx::ids::sprite;

namespace {

constexpr int kUp = 38, kDown = 40, kAccept = 13, kCancel = 8, kAlt = 16;

} // namespace

class WorldWaypointsTest : public WorldTravelTest {
protected:
    void SetUp() override
    {
        WorldTravelTest::SetUp();
        if (IsSkipped() || HasFailure()) return;
        FakeScreens();
        const std::pair<G::GlobalSlot, int> keys[] = {{G::btnNavUp, kUp}, {G::btnNavDown, kDown},
                                                      {G::btnNavAccept, kAccept}, {G::btnNavCancel, kCancel},
                                                      {G::btnNavAlt, kAlt}};
        for (const auto& [binding, key] : keys) Global(binding).SetAt(0, key);
        Global(G::playeronecontroller) = 0;
        Global(G::GUImaxscale) = 1;
        Global(G::popupActive) = 0;
        for (int p = 0; p < 4; ++p) Global(G::canPress).SetAt(p, 1);
        SetBuiltin(system, qvx::B::alarm, -1, 2);
    }
    void Activate(std::initializer_list<double> areas)
    {
        for (double a : areas) CallBuiltin("ds_map_set", {Global(G::waypoint).Get(), a, 1});
    }
    bool Active(double area)
    {
        const Value v = MapValue(Global(G::waypoint).Get(), area);
        return !v.IsUndefined() && v.IsTrue();
    }
    double Cell(int column, int row) { return CallBuiltin("ds_grid_get", {Global(G::waypointmap).Get(), column, row}).AsReal().d; }

    // A waypoint of the act as its create event leaves it.
    CObjectInstance* Waypoint(int act, float x = 0, float y = 0)
    {
        CObjectInstance* w = Create("obj_waypoint", x, y);
        if (w == nullptr) return nullptr;
        Var(w, I::act) = act;
        Var(w, I::active) = 0;
        Var(w, I::mywaypoints) = CallBuiltin("ds_list_create");
        CallScript("waypointIni", {}, w);
        return w;
    }
    std::vector<double> List(CObjectInstance* w)
    {
        std::vector<double> out;
        const Value list = Var(w, I::mywaypoints).Get();
        for (int i = 0; i < ListSize(list); ++i) out.push_back(CallBuiltin("ds_list_find_value", {list, i}).AsReal().d);
        return out;
    }

    // An open screen of player `owner` listing the hub and area 9.
    CObjectInstance* OpenScreen(int owner = 0)
    {
        CObjectInstance* w = Waypoint(1);
        if (w == nullptr) return nullptr;
        for (double a : {0.0, 9.0}) CallBuiltin("ds_list_add", {Var(w, I::mywaypoints).Get(), a});
        Var(w, I::active) = 1;
        Var(w, I::controller) = owner;
        Var(w, I::pos) = 0;
        CallScript("waypointCreateSurface", {}, w);
        return w;
    }
    void Navigate(CObjectInstance* w, std::set<int> keys = {}, std::set<int> buttons = {})
    {
        world_test::g_Keys = std::move(keys);
        world_test::g_Buttons = std::move(buttons);
        ClearSounds();
        CallScript("waypointNavigate", {}, w);
    }
    // The pointer on a row: surface top (480 - sh) / 2, rows from 24 down.
    void PointAt(CObjectInstance* w, double row)
    {
        world_test::g_MouseX = 320;
        world_test::g_MouseY = (480 - Var(w, I::sh).AsReal().d) / 2 + 30 + 20 * row;
    }
    int Made() { return world_test::g_NextSurface - 100; }

    // The coloured (last) copy of each outlined text drawn: "text@x,y#colour".
    std::vector<std::string> Texts()
    {
        std::vector<std::string> out;
        std::string colour;
        for (const std::string& call : Recorded()) {
            if (call.rfind("draw_set_colour(", 0) == 0) colour = call.substr(16, call.size() - 17);
            if (call.rfind("draw_text_ext_transformed(", 0) != 0 || colour == "0") continue;
            const std::string args = call.substr(26);
            const size_t a = args.find(", "), b = args.find(", ", a + 2), c = args.find(", -1, ", b + 2);
            out.push_back(args.substr(b + 2, c - b - 2) + "@" + args.substr(0, a) + "," + args.substr(a + 2, b - a - 2) +
                          "#" + colour);
        }
        return out;
    }
    std::vector<std::string> Sprites(int sprite)
    {
        std::vector<std::string> out;
        const std::string lead = "draw_sprite(" + std::to_string(sprite) + ", ";
        for (const std::string& call : Recorded())
            if (call.rfind(lead, 0) == 0) out.push_back(call.substr(lead.size(), call.size() - lead.size() - 1));
        return out;
    }
};

TEST_F(WorldWaypointsTest, TheTableListsEachActAndAFlushResetsTheKnownAreasOnly)
{
    // Built at start-up in a normal run.
    EXPECT_EQ(Cell(0, 0), 0);
    EXPECT_EQ(Cell(0, 1), -4);
    const double act1[] = {0, 2, 9, 14, 3, 8, 105, 101, 100, 4, 10, 5, 13, 17, 6, 7, -4};
    for (int row = 0; row < 17; ++row) EXPECT_EQ(Cell(1, row), act1[row]) << row;
    EXPECT_EQ(Cell(2, 12), 29);
    EXPECT_EQ(Cell(3, 15), 55);
    EXPECT_EQ(Cell(4, 15), 84);
    EXPECT_EQ(Cell(5, 0), -4);
    EXPECT_EQ(Cell(9, 19), -4);
    EXPECT_FALSE(Active(0));
    EXPECT_FALSE(Active(2));

    // A flush sets the fixed list to the debug flag, on here (the fixture's
    // log turned debug mode on), the dimension included; other areas keep
    // their state. It clears the portal flags.
    for (double a : {2.0, 500.0}) CallBuiltin("ds_map_set", {Global(G::waypoint).Get(), a, 0});
    Global(G::usedportal) = 1;
    Global(G::activeportal) = 2;
    CallScript("waypointFlush");
    EXPECT_FALSE(Active(500));
    EXPECT_EQ(Num(G::usedportal), 0);
    EXPECT_EQ(Num(G::activeportal), 0);
    // In debug mode the table offers the test areas too.
    CallScript("waypointSysIni");
    EXPECT_EQ(Cell(5, 0), 1003);
    EXPECT_EQ(Cell(5, 4), 998);
    for (double a : {0.0, 2.0, 1005.0, 998.0, 84.0, 107.0}) EXPECT_TRUE(Active(a)) << a;
}

TEST_F(WorldWaypointsTest, AnActivationIsAnnouncedOnce)
{
    CallScript("announcementClear");
    ClearSounds();
    const std::string temple = Text(CallBuiltin("string", {MapValue(Global(G::areaNameIndex).Get(), 2)}));
    CallScript("waypointActivate", {2});
    CallScript("waypointActivate", {2});
    EXPECT_TRUE(Active(2));
    EXPECT_EQ(Announcements(), std::vector<std::string>{"Activated " + temple + " waypoint"});
    EXPECT_EQ(Num(G::announcementCol), 65280);
    EXPECT_TRUE(Queued(qvx::ids::sound::snd_waypoint));
    CallScript("waypointActivate", {4242});
    EXPECT_EQ(Announcements().back(), "Activated undefined waypoint");
}

TEST_F(WorldWaypointsTest, AWaypointPlacesTheArrivalBesideItAndShowsWhetherItCanBeUsed)
{
    Global(G::DUNGEON) = CallBuiltin("ds_grid_create", {20, 20});
    CallBuiltin("ds_grid_clear", {Global(G::DUNGEON), 10});
    Global(G::usedwaypoint) = 1;
    Global(G::worldact) = 1;
    Global(G::spawnx) = 3;
    Global(G::spawny) = 3;
    CallBuiltin("ds_grid_set", {Global(G::DUNGEON), 6, 5, 1});   // right of (5, 5)
    CObjectInstance* w = Waypoint(1, 5 * 32 + 8, 5 * 32 + 31);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Num(G::spawnx), 6);
    EXPECT_EQ(Num(G::spawny), 5);
    CallBuiltin("ds_grid_set", {Global(G::DUNGEON), 5, 6, 0});   // an empty cell below comes first
    CallScript("waypointIni", {}, w);
    EXPECT_EQ(Num(G::spawny), 6);
    // Walled in: its own cell. Another act, or no waypoint travel: untouched.
    CObjectInstance* walled = Waypoint(1, 12 * 32, 12 * 32);
    ASSERT_NE(walled, nullptr);
    EXPECT_EQ(Num(G::spawnx), 12);
    EXPECT_EQ(Num(G::spawny), 12);
    ASSERT_NE(Waypoint(2, 64, 64), nullptr);
    Global(G::usedwaypoint) = 0;
    ASSERT_NE(Waypoint(1, 64, 64), nullptr);
    EXPECT_EQ(Num(G::spawnx), 12);

    // Looks: the current area's waypoint and the act's lock decide.
    Global(G::worldlocation) = 0;
    Var(w, I::mysur) = 7;
    Var(w, I::pos) = 2;
    CallScript("waypointIni", {}, w);
    EXPECT_EQ(Builtin(w, qvx::B::sprite_index).AsReal().d, spr::spr_waypoint_idle_a1);
    EXPECT_EQ(Var(w, I::mysur).AsReal().d, -1);
    EXPECT_EQ(Var(w, I::pos).AsReal().d, 0);
    EXPECT_EQ(Var(w, I::color).AsReal().d, 0x854EF7);
    Activate({0});
    CallScript("waypointIni", {}, w);
    EXPECT_EQ(Builtin(w, qvx::B::sprite_index).AsReal().d, spr::spr_waypoint_idle_a1);   // act 1 locked
    CallBuiltin("ds_map_set", {Global(G::actUnlocked).Get(), 1, 1});
    qvx::Seam_Reset();
    CallScript("waypointIni", {}, w);
    EXPECT_EQ(Builtin(w, qvx::B::sprite_index).AsReal().d, spr::spr_waypoint_a1);
    EXPECT_EQ(CallsOf("lightIni").size(), 1u);
}

TEST_F(WorldWaypointsTest, TheFirstUseActivatesAndTheNextListsTheActsActivatedAreas)
{
    Global(G::worldlocation) = 2;
    Activate({0, 9, 20});
    CObjectInstance* w = Waypoint(1);
    ASSERT_NE(w, nullptr);
    Var(w, I::pos) = 3;
    EXPECT_EQ(CallScript("waypointGetAvailable", {2}, w).AsReal().d, 0);   // not its act
    EXPECT_EQ(Var(w, I::pos).AsReal().d, 3);
    qvx::Seam_Reset();
    EXPECT_EQ(CallScript("waypointGetAvailable", {1}, w).AsReal().d, 0);
    EXPECT_TRUE(Active(2));
    EXPECT_EQ(Builtin(w, qvx::B::sprite_index).AsReal().d, spr::spr_waypoint_a1);
    EXPECT_EQ(CallsOf("lightIni"), std::vector<std::string>{"lightIni(1, 96, 8736503, 1, 0, 32, 1)"});
    EXPECT_EQ(Made(), 0);
    // Then the hub and the barracks, in the table's order, not the temple
    // itself nor the other act's forest.
    EXPECT_EQ(CallScript("waypointGetAvailable", {1}, w).AsReal().d, 2);
    EXPECT_EQ(List(w), (std::vector<double>{0, 9}));
    EXPECT_EQ(Var(w, I::sw).AsReal().d, 232);
    EXPECT_EQ(Var(w, I::sh).AsReal().d, 118);
    // An area the table does not list is not activated here: the list comes
    // at once.
    Global(G::worldlocation) = 500;
    EXPECT_EQ(CallScript("waypointGetAvailable", {1}, w).AsReal().d, 3);
    EXPECT_FALSE(Active(500));
    // Destroying frees the list and the surface.
    const Value list = Var(w, I::mywaypoints).Get();
    CallScript("waypointDestroy", {}, w);
    EXPECT_TRUE(world_test::g_Surfaces.empty());
    EXPECT_EQ(CallBuiltin("ds_exists", {list, 2}).AsReal().d, 0);
}

TEST_F(WorldWaypointsTest, TheScreenShowsItsRowsCursorAndHints)
{
    Global(G::worldlocation) = 0;
    CObjectInstance* w = Waypoint(1);
    ASSERT_NE(w, nullptr);
    for (double a : {5.0, 8.0, 4242.0}) CallBuiltin("ds_list_add", {Var(w, I::mywaypoints).Get(), a});
    const Value names = Global(G::areaNameIndex).Get();
    const std::string boss = Text(MapValue(names, 5)), optional = Text(MapValue(names, 8));
    Var(w, I::pos) = 1;
    CallScript("waypointCreateSurface", {}, w);
    EXPECT_EQ(Var(w, I::sh).AsReal().d, 138);
    EXPECT_EQ(Sprites(spr::spr_menu_button_thin), (std::vector<std::string>{"1, 116, 32", "0, 116, 52", "0, 116, 72",
                                                                              "0, 116, 102"}));
    std::vector<std::string> texts = Texts();
    ASSERT_EQ(texts.size(), 6u);
    auto text = [](const std::string& t) { return t.substr(0, t.find('@')); };
    auto colour = [](const std::string& t) { return t.substr(t.find('#') + 1); };
    EXPECT_EQ(text(texts[0]), "Waypoints");
    EXPECT_EQ(text(texts[1]) + colour(texts[1]), boss + "13824767");
    EXPECT_EQ(text(texts[2]) + colour(texts[2]), optional + "16760320");   // optional, under the cursor
    EXPECT_EQ(text(texts[3]), "undefined");
    EXPECT_EQ(text(texts[4]) + colour(texts[4]), "Cancel13824767");
    EXPECT_EQ(texts[4].substr(texts[4].find(',') + 1, 3), "93#");   // 33 + 20 n
    EXPECT_EQ(text(texts[5]), "LMB - Select    RMB - Reset");

    // The cancel row under the cursor; a pad player's hints outside the hub.
    Global(G::worldlocation) = 2;
    Var(w, I::pos) = 3;
    Var(w, I::controller) = 2;
    const size_t from = Recorded().size();
    CallScript("waypointCreateSurface", {}, w);
    texts = Texts();
    EXPECT_EQ(texts[texts.size() - 2].substr(0, 7), "Cancel@");
    EXPECT_EQ(colour(texts[texts.size() - 2]), "3965650");
    EXPECT_EQ(text(texts.back()), "Select");
    EXPECT_EQ(texts.back().substr(texts.back().find('@')), "@48,113#3965650");
    std::vector<std::string> glyphs;
    for (size_t i = from; i < Recorded().size(); ++i)
        if (Recorded()[i].rfind("draw_sprite(" + std::to_string(spr::spr_xbox_buttons) + ",", 0) == 0)
            glyphs.push_back(Recorded()[i]);
    EXPECT_EQ(glyphs.size(), 1u);
    // One surface at a time.
    EXPECT_EQ(world_test::g_Surfaces.size(), 1u);
    EXPECT_EQ(Var(w, I::mysur).AsReal().d, 101);
    // No surface to be had: nothing is drawn; the GUI draw asks again.
    world_test::g_NoSurface = true;
    world_test::g_Surfaces.clear();
    const size_t before = Recorded().size();
    Var(w, I::active) = 1;
    CallScript("waypointDraw", {}, w);
    EXPECT_EQ(Recorded().size(), before);
    world_test::g_NoSurface = false;
    CallScript("waypointDraw", {}, w);
    EXPECT_EQ(world_test::g_Surfaces.size(), 1u);
    CallScript("waypointDraw", {}, w);
    EXPECT_EQ(world_test::g_Surfaces.size(), 1u);
    EXPECT_EQ(Made(), 3);
}

TEST_F(WorldWaypointsTest, TheCursorStopsAtBothEndsAndMovesWithOneSoundAndOneRedraw)
{
    CObjectInstance* owner = Player(0);
    CObjectInstance* w = OpenScreen();
    ASSERT_TRUE(owner && w);
    struct Case {
        double from;
        std::set<int> keys;
        double to;
    };
    for (const Case& c : {Case{0, {kUp}, 0}, Case{0, {kDown}, 1}, Case{2, {kDown}, 2}, Case{0, {kUp, kDown}, 1},
                          Case{1, {kUp, kDown}, 1}, Case{2, {kUp}, 1}}) {
        SCOPED_TRACE(c.from);
        Var(w, I::pos) = c.from;
        const int made = Made();
        Navigate(w, c.keys);
        EXPECT_EQ(Var(w, I::pos).AsReal().d, c.to);
        const bool moved = c.from != c.to;
        EXPECT_EQ(Sounds(), moved ? std::vector<int>{qvx::ids::sound::snd_menublip} : std::vector<int>{});
        EXPECT_EQ(Made() - made, moved ? 1 : 0);
        EXPECT_EQ(Var(owner, I::playercontrol).AsReal().d, 0);   // held still
    }
    // Another handler took the press this step: the keys do nothing.
    Global(G::canPress).SetAt(0, 0);
    Var(w, I::pos) = 0;
    Navigate(w, {kDown});
    EXPECT_EQ(Var(w, I::pos).AsReal().d, 0);
    // A popup open: nothing at all.
    Global(G::canPress).SetAt(0, 1);
    Global(G::popupActive) = 1;
    Var(owner, I::playercontrol) = 1;
    Navigate(w, {kDown});
    EXPECT_EQ(Var(w, I::pos).AsReal().d, 0);
    EXPECT_EQ(Var(owner, I::playercontrol).AsReal().d, 1);
}

TEST_F(WorldWaypointsTest, SelectTravelsCancelClosesAndTheAlternativeAsksToReset)
{
    Global(G::worldlocation) = 2;
    CObjectInstance* owner = Player(0);
    CObjectInstance* w = OpenScreen();
    ASSERT_TRUE(owner && w);
    // Select on the "Cancel" row closes without travel.
    Global(G::usedwaypoint) = 0;
    Var(w, I::pos) = 2;
    Navigate(w, {kAccept});
    EXPECT_EQ(Var(w, I::active).AsReal().d, 0);
    EXPECT_EQ(Num(G::usedwaypoint), 0);
    EXPECT_EQ(Num(G::worldlocation), 2);
    EXPECT_EQ(Var(owner, I::playercontrol).AsReal().d, 1);
    EXPECT_EQ(Global(G::canPress).At(0).AsReal().d, 0);
    // The alternative on a destination: the reset question, player's own.
    Var(w, I::active) = 1;
    Global(G::canPress).SetAt(0, 1);
    Var(w, I::pos) = 1;
    Navigate(w, {kAlt, kCancel});
    EXPECT_EQ(Num(G::popupActive), 1);
    const Value popup = CallBuiltin("instance_find", {obj::POPUP, 0});
    CObjectInstance* p = Instance_Find(qvx::ToInt(popup.AsReal()));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Var(p, I::variable).AsReal().d, 9);
    EXPECT_EQ(Var(p, I::ID).AsReal().d, 0);
    EXPECT_EQ(Var(w, I::active).AsReal().d, 1);   // open under the question
    // On the "Cancel" row the alternative does nothing and cancel is tested.
    Global(G::popupActive) = 0;
    Global(G::canPress).SetAt(0, 1);
    Var(w, I::pos) = 2;
    Navigate(w, {kAlt, kCancel});
    EXPECT_EQ(Var(w, I::active).AsReal().d, 0);
    // Select on a destination travels there by waypoint.
    Var(w, I::active) = 1;
    Global(G::canPress).SetAt(0, 1);
    Var(w, I::pos) = 1;
    Global(G::usedportal) = 1;
    Navigate(w, {kAccept, kCancel});
    EXPECT_EQ(Num(G::worldlocation), 9);
    EXPECT_EQ(Num(G::usedwaypoint), 1);
    EXPECT_EQ(Num(G::usedportal), 0);
    EXPECT_EQ(Var(w, I::active).AsReal().d, 0);
    EXPECT_EQ(Var(w, I::controller).AsReal().d, 0);
    EXPECT_EQ(Var(owner, I::playercontrol).AsReal().d, 1);
}

TEST_F(WorldWaypointsTest, PlayerZerosPointerPicksRowsAndItsClicksActOnce)
{
    Global(G::worldlocation) = 0;
    CObjectInstance* w = OpenScreen();
    ASSERT_NE(w, nullptr);
    // Pointing moves the cursor, however the keys would move it.
    PointAt(w, 1);
    Navigate(w, {kUp});
    EXPECT_EQ(Var(w, I::pos).AsReal().d, 1);
    EXPECT_EQ(Sounds(), std::vector<int>{qvx::ids::sound::snd_menublip});
    // In the 4-pixel gap between two rows nothing changes.
    world_test::g_MouseY += 11;
    Var(w, I::pos) = 0;
    Navigate(w);
    EXPECT_EQ(Var(w, I::pos).AsReal().d, 0);
    // A right click in the hub asks to reset, for player 0.
    PointAt(w, 1);
    Navigate(w, {}, {2});
    EXPECT_EQ(Num(G::popupActive), 1);
    EXPECT_TRUE(world_test::g_Buttons.empty());   // the click was used up
    Global(G::popupActive) = 0;
    // A left click travels; an accept pressed in the same step is not read.
    Navigate(w, {kAccept}, {1});
    EXPECT_EQ(Num(G::worldlocation), 9);
    EXPECT_EQ(Global(G::canPress).At(0).AsReal().d, 1);
    EXPECT_EQ(Var(w, I::active).AsReal().d, 0);
    // Outside the hub a right click does nothing; a click on "Cancel" closes.
    SetBuiltin(system, qvx::B::alarm, -1, 2);
    Var(w, I::active) = 1;
    Var(w, I::controller) = 0;
    PointAt(w, 1);
    Navigate(w, {}, {2});
    EXPECT_EQ(Num(G::popupActive), 0);
    PointAt(w, 2.5);   // the "Cancel" box lies 10 pixels lower
    Navigate(w, {}, {1});
    EXPECT_EQ(Var(w, I::pos).AsReal().d, 2);
    EXPECT_EQ(Var(w, I::active).AsReal().d, 0);
    // A pad player's screen ignores the mouse.
    Var(w, I::active) = 1;
    Var(w, I::controller) = 1;
    Var(w, I::pos) = 0;
    PointAt(w, 1);
    Navigate(w, {}, {1});
    EXPECT_EQ(Var(w, I::pos).AsReal().d, 0);
    EXPECT_EQ(Var(w, I::active).AsReal().d, 1);
}
