// The menu controller obj_menu: its create event and timers, the begin step,
// and the stages of its step (escape, popup, drop-down, hover, the page
// navigations, the mouse, accept, sliders, back and the page asked for).
#include "game/MenuFixture.h"

using menu_test::g_Input;
using qvx::Value;
namespace I = qvx::I;
namespace G = qvx::G;

// ---- Create, timers, begin step -------------------------------------------------------

TEST_F(MenuTest, OutsideTheTitleRoomsTheCreateEventOnlyResetsTheMenu)
{
    CObjectInstance* m = Create("obj_menu", 0, 0);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(Var(m, I::drawbg).AsReal().d, 0);
    EXPECT_EQ(Builtin(m, qvx::B::alarm, 0).AsReal().d, 60);
    EXPECT_EQ(Builtin(m, qvx::B::alarm, 5).AsReal().d, -1);
    EXPECT_EQ(Var(m, I::updatestate).AsReal().d, -4);
    EXPECT_EQ(Var(m, I::init).AsReal().d, 0);
    for (int p = 0; p < 4; ++p) EXPECT_EQ(Global(G::canPress).At(p).AsReal().d, 0) << p;
    EXPECT_TRUE(PagesAsked().empty());

    // Begin step: nothing before the menu takes input, then every player.
    Run(m, "qvx_Object_obj_menu_Step_1");
    EXPECT_EQ(Global(G::canPress).At(2).AsReal().d, 0);
    Run(m, "qvx_Object_obj_menu_Alarm_0");
    Run(m, "qvx_Object_obj_menu_Step_1");
    for (int p = 0; p < 4; ++p) EXPECT_EQ(Global(G::canPress).At(p).AsReal().d, 1) << p;
}

TEST_F(MenuTest, TheTitleRoomResetsTheGameAndBuildsTheMainPage)
{
    CallBuiltin("room_goto", {qvx::ids::menuroom});
    RunFrames(2);
    ASSERT_EQ(g_CurrentRoomIndex, qvx::ids::menuroom);
    const Value id = CallBuiltin("instance_find", {qvx::ids::object::obj_menu, 0});
    CObjectInstance* m = Inst(id);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(Var(m, I::drawbg).AsReal().d, 1);
    EXPECT_STREQ(Var(m, I::kkey).At(0).Text(), "A");
    EXPECT_STREQ(Var(m, I::kkey).At(25).Text(), "Z");
    EXPECT_STREQ(Var(m, I::kkey).At(26).Text(), "<<");
    EXPECT_EQ(CallBuiltin("array_length_1d", {Var(m, I::kkey).Get()}).AsReal().d, 27);
    EXPECT_EQ(Global(G::difficulty).AsReal().d, 1);
    EXPECT_EQ(Global(G::worldlocation).AsReal().d, 1);
    // The resets that stand in for parts not built yet, in order (the
    // progress reset flushes the quests and waypoints once more, and so does
    // the main page's clearing of the players, built before the lighting).
    std::vector<std::string> names;
    for (const std::string& call : qvx::Seam_Calls()) names.push_back(call.substr(0, call.find('(')));
    const std::vector<std::string> order = {"sessionGenerateAnomalyID", "sessionGenerateID", "questDataFlush",
                                            "waypointFlush", "killcountEnd", "questDataFlush",
                                            "waypointFlush", "areaDataReset", "questDataFlush", "waypointFlush",
                                            "lightingSetZone"};
    std::vector<std::string> seen;
    for (const std::string& n : names)
        if (std::find(order.begin(), order.end(), n) != order.end()) seen.push_back(n);
    EXPECT_EQ(seen, order);
    // The class table is built again.
    EXPECT_STREQ(Global(G::className).At(4).Text(), "Warlock");
    EXPECT_EQ(Var(m, I::state).AsReal().d, 0);
    EXPECT_EQ(Var(m, I::menuMaxPos).AsReal().d, 6);
    EXPECT_EQ(CallBuiltin("instance_number", {qvx::ids::object::obj_menu_button}).AsReal().d, 7);
    // The timers (counted down by the frames run since the create event).
    const double a0 = Builtin(m, qvx::B::alarm, 0).AsReal().d, a5 = Builtin(m, qvx::B::alarm, 5).AsReal().d;
    EXPECT_EQ(a0 + 120, a5);
    EXPECT_GT(a0, 55);
}

TEST_F(MenuTest, TheTimersBlinkAndLetTheMenuTakeInput)
{
    CObjectInstance* m = Create("obj_menu", 0, 0);
    ASSERT_NE(m, nullptr);
    // Alarm by alarm, as the runner counts them down.
    for (int step = 1; step <= 45; ++step) {
        for (int a : {0, 2}) {
            const double left = Builtin(m, qvx::B::alarm, a).AsReal().d;
            if (left < 0) continue;
            SetBuiltin(m, qvx::B::alarm, left - 1, a);
            if (left - 1 == 0) Run(m, ("qvx_Object_obj_menu_Alarm_" + std::to_string(a)).c_str());
        }
        if (step == 14) {
            EXPECT_EQ(Var(m, I::blink).AsReal().d, 0);
        }
        if (step == 15) {
            EXPECT_EQ(Var(m, I::blink).AsReal().d, 1);
        }
        if (step == 44) {
            EXPECT_EQ(Var(m, I::blink).AsReal().d, 1);
        }
        if (step == 45) {
            EXPECT_EQ(Var(m, I::blink).AsReal().d, 0);
        }
    }
    // The gamepads are checked on the listed pages only.
    Var(m, I::state) = 2;
    qvx::Seam_Reset();
    Run(m, "qvx_Object_obj_menu_Alarm_1");
    EXPECT_EQ(Builtin(m, qvx::B::alarm, 1).AsReal().d, 15);
}

// ---- The first stages ----------------------------------------------------------------

TEST_F(MenuTest, BeforeTheMenuTakesInputOnlyPlayerZerosPadAcceptActs)
{
    Var(menu, I::init) = 0;
    Page(5, 3);
    Press(menu_test::DOWN);
    Step();
    EXPECT_EQ(MenuVar(I::menuPos), 0);
    EXPECT_EQ(MenuVar(I::init), 0);
    // Player 0's pad accept: the menu takes input in this very step.
    NoInput();
    UsePad(0, 0);
    g_Input.padPressed.insert(Code(menu_test::ACCEPT, 0));
    Press(menu_test::DOWN);
    g_Input.padPressed.insert(Code(menu_test::DOWN, 0));
    Step();
    EXPECT_EQ(MenuVar(I::init), 1);
    EXPECT_EQ(MenuVar(I::menuPos), 1);
}

TEST_F(MenuTest, EscapeGoesBackSilentlyUnlessThePageIsItsOwnBackState)
{
    Page(5, 3);
    Var(menu, I::backstate) = 5;
    g_Input.keysPressed = {27};
    Step();
    EXPECT_TRUE(PagesAsked().empty());
    Var(menu, I::backstate) = 0;
    CallScript("menuCreatePopupInfo", {0, 0, "Hello"});
    Step();
    EXPECT_EQ(PagesAsked(), (std::vector<std::string>{"menuSetState(0)"}));
    EXPECT_EQ(Queued(qvx::ids::snd_menublam) + Queued(qvx::ids::snd_menublip), 0);
}

TEST_F(MenuTest, APopupTakesTheInputAlone)
{
    Page(5, 3);
    Button(100, 100, 0);
    CallScript("menuCreatePopupInfo", {500, 300, "Something went wrong."});
    const Value popupId = CallBuiltin("instance_find", {qvx::ids::object::obj_menu_popup_info, 0});
    CObjectInstance* popup = Inst(popupId);
    ASSERT_NE(popup, nullptr);
    // It sits at view 0's centre whatever position it was made at.
    const double cx = Builtin(menu, qvx::B::view_xview, 0).AsReal().d + Builtin(menu, qvx::B::view_wview, 0).AsReal().d / 2;
    const double cy = Builtin(menu, qvx::B::view_yview, 0).AsReal().d + Builtin(menu, qvx::B::view_hview, 0).AsReal().d / 2;
    EXPECT_FLOAT_EQ(popup->x, cx);
    EXPECT_FLOAT_EQ(popup->y, cy);
    // The pointer resting changes nothing; navigation is the popup's.
    Press(menu_test::DOWN);
    Step();
    EXPECT_EQ(MenuVar(I::menuPos), -1);
    EXPECT_EQ(Queued(qvx::ids::snd_menublip), 0);
    // A left release anywhere confirms it, with its sound.
    NoInput();
    g_Input.mouseReleased = {1};
    Step();
    EXPECT_EQ(CallBuiltin("instance_exists", {qvx::ids::object::obj_menu_popup}).AsReal().d, 0);
    EXPECT_EQ(Queued(qvx::ids::snd_menublam), 1);
    EXPECT_TRUE(PagesAsked().empty());
}

TEST_F(MenuTest, AnOpenDropDownTakesClicksOnItsListAndFoldsOnOthers)
{
    PointWindow(300, 200);
    CObjectInstance* list = Create("obj_menu_dropdown", float(px), float(py - 60));
    ASSERT_NE(list, nullptr);
    Var(list, I::options) = 3;
    Var(list, I::folded) = 0;
    // Its open rows reach from y - 16 to y + 112, x - 100 to x + 100.
    struct Case {
        double dx, dy;
        bool inside;
    };
    for (const Case c : {Case{-100, -16, true}, Case{100, 112, true}, Case{0, 113, false}, Case{101, 0, false},
                         Case{0, -17, false}}) {
        Var(menu, I::activedropdown) = Builtin(list, qvx::B::id);
        Var(list, I::folded) = 0;
        SetBuiltin(list, qvx::B::x, px - c.dx);
        SetBuiltin(list, qvx::B::y, py - c.dy);
        g_Input.mouseReleased = {1};
        Step();
        EXPECT_EQ(Var(list, I::folded).AsReal().d, c.inside ? 0 : 1) << c.dx << "," << c.dy;
        EXPECT_EQ(MenuVar(I::activedropdown), c.inside ? Builtin(list, qvx::B::id).AsReal().d : -4);
    }
    // Cancel folds it.
    Var(menu, I::activedropdown) = Builtin(list, qvx::B::id);
    Var(list, I::folded) = 0;
    NoInput();
    Release(menu_test::CANCEL);
    Step();
    EXPECT_EQ(Var(list, I::folded).AsReal().d, 1);
    EXPECT_EQ(MenuVar(I::activedropdown), -4);
}

// ---- Hover ------------------------------------------------------------------------

TEST_F(MenuTest, APointerMovingOntoAButtonSelectsItOnce)
{
    Page(5, 3);
    PointWindow(320, 240);
    CObjectInstance* b1 = Button(px, py, 1);
    ASSERT_NE(b1, nullptr);
    // Resting on it: nothing.
    Global(G::mouse_xprev) = px;
    Global(G::mouse_yprev) = py;
    Step();
    EXPECT_EQ(MenuVar(I::menuPos), 0);
    // Moving onto it: selected, one blip, the pop starts.
    Moved();
    Step();
    EXPECT_EQ(MenuVar(I::menuPos), 1);
    EXPECT_EQ(Queued(qvx::ids::snd_menublip), 1);
    EXPECT_EQ(Var(b1, I::scaledir).AsReal().d, 1);
    // Moving within it: nothing more.
    ClearSounds();
    Step();
    EXPECT_EQ(Queued(qvx::ids::snd_menublip), 0);
    // Never selected: ID -9999, player one on a pad, y outside the band.
    struct Case {
        const char* what;
        double id, miny, maxy;
        bool pad;
    };
    for (const Case c : {Case{"help text", -9999, 0, 99999, false}, Case{"pad", 2, 0, 99999, true},
                         Case{"below the band", 2, 0, py - 1, false}, Case{"above the band", 2, py + 1, 99999, false}}) {
        Var(menu, I::menuPos) = 0;
        Var(b1, I::ID) = c.id;
        Var(b1, I::miny) = c.miny;
        Var(b1, I::maxy) = c.maxy;
        Global(G::playeronecontroller) = c.pad ? 1 : 0;
        Step();
        EXPECT_EQ(MenuVar(I::menuPos), 0) << c.what;
    }
}

// ---- The page navigations -------------------------------------------------------------

namespace {

// A step's moves from one selection.
struct NavCase {
    double from;
    std::vector<int> actions;
    double to;
};

} // namespace

TEST_F(MenuTest, TheNameKeypadMovesByRowsAndTypesOnAccept)
{
    Page(17, 29);
    const NavCase cases[] = {
        {15, {menu_test::UP}, 5},   {9, {menu_test::UP}, 8},    {0, {menu_test::UP}, 0},
        {7, {menu_test::DOWN}, 17}, {17, {menu_test::DOWN}, 27}, {27, {menu_test::UP}, 26},
        {22, {menu_test::DOWN, menu_test::UP}, 17}, {10, {menu_test::LEFT}, 9}, {26, {menu_test::RIGHT}, 26},
        {29, {menu_test::DOWN}, 29}, {27, {menu_test::LEFT}, 27}};
    for (const NavCase& c : cases) {
        NoInput();
        Var(menu, I::menuPos) = c.from;
        for (int a : c.actions) Press(a);
        Step();
        EXPECT_EQ(MenuVar(I::menuPos), c.to) << "from " << c.from;
    }
    // Accept types the key at the new place; not a button's.
    CObjectInstance* keyA = Create("obj_menu_key", 0, 0);
    CObjectInstance* keyB = Create("obj_menu_key", 0, 0);
    Var(keyA, I::ID) = 0;
    Var(keyB, I::ID) = 1;
    NoInput();
    Var(menu, I::menuPos) = 0;
    Press(menu_test::RIGHT);
    Press(menu_test::ACCEPT);
    Step();
    EXPECT_EQ(Global(G::canPress).At(0).AsReal().d, 0);
    EXPECT_EQ(MenuVar(I::menuPos), 1);
    Ready();
    NoInput();
    Var(menu, I::menuPos) = 28;
    Press(menu_test::ACCEPT);
    Step();
    EXPECT_EQ(Global(G::canPress).At(0).AsReal().d, 1);
}

TEST_F(MenuTest, TheDifficultyRowFollowsPlayerZeroAlone)
{
    Page(20, 6);
    const NavCase cases[] = {{0, {menu_test::LEFT}, 0},  {4, {menu_test::RIGHT}, 4}, {5, {menu_test::LEFT}, 4},
                             {6, {menu_test::RIGHT}, 4}, {2, {menu_test::DOWN}, 5},  {5, {menu_test::DOWN}, 6},
                             {6, {menu_test::DOWN}, 6},  {5, {menu_test::UP}, 2},    {6, {menu_test::UP}, 5},
                             {3, {menu_test::DOWN, menu_test::UP}, 2}};
    for (const NavCase& c : cases) {
        NoInput();
        Var(menu, I::menuPos) = c.from;
        for (int a : c.actions) Press(a);
        Step();
        EXPECT_EQ(MenuVar(I::menuPos), c.to) << "from " << c.from;
    }
    // Another player's pad steers nothing, even as the current player.
    UsePad(1, 1);
    Var(menu, I::currentPlayer) = 1;
    Var(menu, I::menuPos) = 2;
    NoInput();
    g_Input.padPressed.insert(Code(menu_test::LEFT, 1));
    Step();
    EXPECT_EQ(MenuVar(I::menuPos), 2);
    Var(menu, I::currentPlayer) = 0;
    // Accept on release presses the selection; a selected slider is skipped.
    CObjectInstance* enter = Button(0, 0, 5, 21);
    ASSERT_NE(enter, nullptr);
    CallScript("menuCreateSlider", {0, 0, "Volume", 5, "mastervolume", 0, 1, 0.05, 1});
    Var(menu, I::menuPos) = 5;
    NoInput();
    Release(menu_test::ACCEPT);
    Step();
    EXPECT_EQ(PagesAsked(), (std::vector<std::string>{"menuSetState(21)"}));
}

TEST_F(MenuTest, ListsMoveOneAtATimeAndKeepTheSelectionInView)
{
    Page(5, 3);
    const NavCase cases[] = {{0, {menu_test::UP, menu_test::DOWN}, 1}, {2, {menu_test::UP, menu_test::DOWN}, 2},
                             {0, {menu_test::UP}, 0},                  {3, {menu_test::DOWN}, 3}};
    for (const NavCase& c : cases) {
        NoInput();
        Var(menu, I::menuPos) = c.from;
        for (int a : c.actions) Press(a);
        Step();
        EXPECT_EQ(MenuVar(I::menuPos), c.to) << "from " << c.from;
    }
    // The wheel moves like up and down.
    NoInput();
    Var(menu, I::menuPos) = 1;
    g_Input.wheelDown = true;
    Step();
    EXPECT_EQ(MenuVar(I::menuPos), 2);

    // A widget made at 620 and scrolled to 120 lowers the target 700 to 520;
    // at 150 it does not.
    const double top = Builtin(menu, qvx::B::view_yview, 0).AsReal().d;
    CObjectInstance* w = Button(200, top + 620, 1);
    CallScript("menuCreateScroll", {20, top, 1000});
    CObjectInstance* bar = Inst(CallBuiltin("instance_find", {qvx::ids::object::obj_menu_scrollbar, 0}));
    ASSERT_NE(bar, nullptr);
    for (const double shown : {120.0, 150.0, 149.0}) {
        Var(bar, I::toval) = 700;
        SetBuiltin(w, qvx::B::y, top + shown);
        Var(menu, I::menuPos) = 2;
        NoInput();
        Press(menu_test::UP);
        Step();
        EXPECT_EQ(Var(bar, I::toval).AsReal().d, shown < 150 ? 520 : 700) << shown;
    }
}

TEST_F(MenuTest, TheHeroGridTakesTheNearestWidgetWithinFortyDegrees)
{
    Page(2, 9);
    CObjectInstance* from = Button(400, 300, 0);
    ASSERT_NE(from, nullptr);
    const double r = 100;
    const double pi = 3.14159265358979323846;
    auto at = [&](double degrees) {
        // Screen y grows downwards: 90 degrees is up.
        return std::pair<double, double>{400 + r * std::cos(degrees * pi / 180), 300 - r * std::sin(degrees * pi / 180)};
    };
    CObjectInstance* near = Button(at(39.9).first, at(39.9).second, 1);
    CObjectInstance* edge = Button(at(-40.1).first, at(-40.1).second, 2);
    ASSERT_NE(near, nullptr);
    ASSERT_NE(edge, nullptr);
    Press(menu_test::RIGHT);
    Step();
    EXPECT_EQ(MenuVar(I::menuPos), 1);
    // Beyond 40 degrees nothing is taken; nor is the page's highest number.
    ClearSounds();
    Var(menu, I::menuPos) = 0;
    Var(near, I::ID) = 9;   // the page's highest: never a target
    NoInput();
    Press(menu_test::RIGHT);
    Step();
    EXPECT_EQ(MenuVar(I::menuPos), 0);
    EXPECT_EQ(Queued(qvx::ids::snd_menublip), 0);
    // No widget holds the selection: the step ends, back included.
    Var(menu, I::menuPos) = 7;
    Var(menu, I::backstate) = 1;
    NoInput();
    Press(menu_test::DOWN);
    Release(menu_test::CANCEL);
    Step();
    EXPECT_TRUE(PagesAsked().empty());
}

// ---- The second half ---------------------------------------------------------------

TEST_F(MenuTest, TheLeftButtonPressesOnReleaseButNotAfterADrag)
{
    Page(5, 3);
    PointWindow(320, 240);
    CObjectInstance* b = Button(px, py, 0, 8);
    ASSERT_NE(b, nullptr);
    g_Input.mousePressed = {1};
    g_Input.mouseDown = {1};
    Step();
    EXPECT_EQ(Var(b, I::down).AsReal().d, 1);
    NoInput();
    g_Input.mouseReleased = {1};
    Step();
    EXPECT_EQ(Var(b, I::down).AsReal().d, 0);
    EXPECT_EQ(PagesAsked(), (std::vector<std::string>{"menuSetState(8)"}));
    EXPECT_EQ(Queued(qvx::ids::snd_menublam), 1);
    // The release that ends a slider's drag presses nothing.
    ClearLog();
    Var(menu, I::activedrag) = 123456;
    Step();
    EXPECT_TRUE(PagesAsked().empty());
    EXPECT_EQ(MenuVar(I::activedrag), -4);
}

TEST_F(MenuTest, AcceptWinsOverBackAndBackIsIgnoredOnSomePages)
{
    Page(5, 3);
    Var(menu, I::backstate) = 0;
    Button(0, 0, 0, 8);
    Button(0, 40, 0, 9);   // the same place: only the first visited is pressed
    Release(menu_test::ACCEPT);
    Release(menu_test::CANCEL);
    Step();
    ASSERT_EQ(PagesAsked().size(), 1u);
    EXPECT_EQ(Global(G::canPress).At(0).AsReal().d, 0);
    // Back alone, on pages that take it and pages that do not.
    for (const double page : {0.0, 17.0, 37.0, 5.0}) {
        ClearLog();
        Ready();
        NoInput();
        Page(page, 3);
        Var(menu, I::menuPos) = 3;
        Release(menu_test::CANCEL);
        Step();
        EXPECT_EQ(PagesAsked().size(), page == 5 ? 1u : 0u) << page;
    }
    // On the hero list with a hero chosen: the list again, a negative sound.
    ClearLog();
    ClearSounds();
    Ready();
    Page(2, 3);
    Var(menu, I::loadedChar) = 1;
    Var(menu, I::menuPos) = -999;
    Step();
    EXPECT_EQ(PagesAsked(), (std::vector<std::string>{"menuSetState(2)"}));
    EXPECT_EQ(Queued(qvx::ids::snd_negative), 1);
    EXPECT_EQ(MenuVar(I::loadedChar), 0);
}
