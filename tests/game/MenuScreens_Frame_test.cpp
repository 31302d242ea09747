// menuSetState's frame and common tail, and menuCenter.
#include "game/MenuScreensFixture.h"

namespace I = qvx::I;
namespace G = qvx::G;

TEST_F(MenuScreensTest, OnlyTheWholePartPicksThePageAndTheWholeValueIsKept)
{
    Global(G::playerisactive).SetAt(0, 1);   // one player: the hero list of a lone player
    Go(2.9);
    EXPECT_DOUBLE_EQ(State(), 2.9);
    EXPECT_EQ(Buttons().size(), 5u);   // the hero list's side buttons
    EXPECT_EQ(MenuVar(I::menuMaxPos), 4);
    EXPECT_EQ(PagesAsked(), (std::vector<std::string>{"menuSetState(2.90)"}));
}

TEST_F(MenuScreensTest, SomeStatesBuildNothingAndARandomNameOnlyFillsTheName)
{
    Go(0);
    for (const double state : {46.0, 53.0, -1.0}) {
        Go(0);
        Go(state);
        EXPECT_EQ(State(), state);
        EXPECT_EQ(MenuVar(I::prevstate), 0);
        EXPECT_TRUE(All(qvx::ids::object::obj_menu_item).empty()) << state;
    }
    // 48: the name only; the page, its state and the previous state stay.
    Go(0);
    Global(G::playerclass).SetAt(0, 2);
    Go(48);
    EXPECT_EQ(State(), 0);
    EXPECT_EQ(MenuVar(I::prevstate), -1);
    EXPECT_EQ(Buttons().size(), 7u);
    EXPECT_FALSE(TextOf(Var(menu, I::pname)).empty());
}

TEST_F(MenuScreensTest, PopupMessagesDieWithThePageAndABarePopupStays)
{
    Go(0);
    CallScript("menuCreatePopupInfo", {0, 0, "Hello"});
    Create("obj_menu_popup", 10, 10);
    Go(1);
    EXPECT_TRUE(Popups().empty());
    EXPECT_EQ(All(qvx::ids::object::obj_menu_popup).size(), 1u);
}

TEST_F(MenuScreensTest, AHoveredButtonIsSelectedOnlyWhenThePointerMovedBothWays)
{
    // The title page's fourth button under the pointer.
    Go(0);
    const ButtonSeen help = Buttons().at(3);
    PointWindow(0, 0);
    const double ax = px, ay = py;
    PointWindow(100, 100);
    const int wx = static_cast<int>((help.x - ax) * 100 / (px - ax));
    const int wy = static_cast<int>((help.y - ay) * 100 / (py - ay));
    struct Case {
        double dx, dy, menuPos;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{1, 0, 0}, Case{0, 1, 0}, Case{1, 1, 3}}) {
        PointWindow(wx, wy);
        Global(G::mouse_xprev) = px + c.dx;
        Global(G::mouse_yprev) = py + c.dy;
        Go(0);
        EXPECT_EQ(MenuVar(I::menuPos), c.menuPos) << c.dx << ", " << c.dy;
    }
}

TEST_F(MenuScreensTest, APickedHeroSurvivesOnlyIntoRenaming)
{
    // A hero file under the name, so that renaming to the same name goes
    // back to the rename page.
    const qvx::Value file = CallBuiltin("file_text_open_write", {Global(G::savedir).Get() + qvx::Value("Keeper.char")});
    CallBuiltin("file_text_close", {file});
    for (const double state : {37.0, 38.0, 1.0, 46.0}) {
        Var(menu, I::loadedChar) = 1;
        Global(G::playername).SetAt(0, "Keeper");
        Var(menu, I::poldname) = "Keeper";
        Var(menu, I::pname) = "Keeper";   // what the keys typed
        CallScript("menuSetState", {state});
        EXPECT_EQ(MenuVar(I::loadedChar), state == 37 || state == 38 ? 1 : 0) << state;
    }
}

// ---- menuCenter -----------------------------------------------------------------------

TEST_F(MenuScreensTest, ABlockThatFitsIsCentredAndOneThatDoesNotScrolls)
{
    const double viewH = ViewH(), viewHeight = Global(G::VIEWHEIGHT).AsReal().d, top = ViewY();
    for (const double extra : {0.0, 1.0}) {
        Go(46);
        const double height = viewH - 41 + extra;
        CObjectInstance* upper = Button(100, top + 50, 0);
        CObjectInstance* lower = Button(100, top + 50 + height, 1);
        CallScript("menuCreateBackButton", {300, top + 32, 0});
        CObjectInstance* back = All(qvx::ids::object::obj_menu_backbutton).at(0);
        CallScript("menuCenter");
        const double y1 = Builtin(upper, qvx::B::y).AsReal().d, y2 = Builtin(lower, qvx::B::y).AsReal().d;
        EXPECT_EQ(y2 - y1, height);
        EXPECT_EQ(Builtin(upper, qvx::B::ystart).AsReal().d, y1);
        EXPECT_EQ(Builtin(back, qvx::B::y).AsReal().d, top + 32) << "the back button stays";
        const std::vector<CObjectInstance*> bars = All(qvx::ids::object::obj_menu_scrollbar);
        if (extra == 0) {
            EXPECT_EQ((y1 + y2) / 2 - top, viewHeight / 2);
            EXPECT_TRUE(bars.empty());
        } else {
            EXPECT_EQ(y1, top + 35);
            ASSERT_EQ(bars.size(), 1u);
            EXPECT_EQ(Var(bars[0], I::maxval).AsReal().d, std::max(0.0, height + 55 - viewHeight));
        }
    }
}
