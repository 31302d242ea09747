// The co-op join slots and the player icon.
#include "game/MenuHeroFixture.h"

namespace I = qvx::I;
namespace G = qvx::G;
namespace B = qvx::B;
namespace obj = qvx::ids::object;

class MenuHeroJoinTest : public MenuHeroTest {
protected:
    CObjectInstance* Slot(int player)
    {
        CallScript("menuCreateJoiner", {100, 100 + 36 * player, player});
        for (int n = 0;; ++n) {
            CObjectInstance* s = First(obj::obj_menu_joiner, n);
            if (s == nullptr || Var(s, I::ID).AsReal().d == player) return s;
        }
    }
    void Step(CObjectInstance* s) { Run(s, "qvx_Object_obj_menu_joiner_Step_0"); }
    double PlayerState(int p) { return Var(menu, I::playerstate).At(p).AsReal().d; }
};

TEST_F(MenuHeroJoinTest, SlotsJoinLeaveAndChooseByKeysAndMouseBoxes)
{
    Global(G::playerisactive).SetAt(0, 1);
    CObjectInstance* first = Slot(0);
    CObjectInstance* second = Slot(1);
    EXPECT_EQ(Var(first, I::state).AsReal().d, 1);
    EXPECT_EQ(Var(second, I::state).AsReal().d, 0);

    // Accept and cancel released together: joined and left again.
    NoInput();
    Release(menu_test::ACCEPT);
    Release(menu_test::CANCEL);
    ClearSounds();
    Step(first);
    EXPECT_EQ(Var(first, I::state).AsReal().d, 0);
    EXPECT_EQ(Global(G::playerisactive).At(0).AsReal().d, 0);
    EXPECT_EQ(PlayerState(0), 0);
    EXPECT_EQ(Queued(qvx::ids::snd_menublam), 0) << "leaving alone is silent";
    NoInput();
    Release(menu_test::ACCEPT);
    Step(first);
    EXPECT_EQ(Var(first, I::state).AsReal().d, 1);
    EXPECT_EQ(PlayerState(0), 3);
    EXPECT_EQ(Queued(qvx::ids::snd_menublam), 1);
    NoInput();
    Press(menu_test::LEFT);
    Step(first);
    EXPECT_EQ(Var(first, I::state).AsReal().d, 2);
    EXPECT_EQ(PlayerState(0), 2);

    // The mouse boxes: the edges count, the gap between them chooses nothing.
    struct Case {
        double dx, dy, from, to;
    } cases[] = {{190, 0, 2, 1}, {110, 16, 2, 1}, {200, 0, 2, 2}, {200, 0, 1, 1}, {210, -16, 1, 2}, {290, 0, 1, 2}};
    PointWindow(300, 300);
    for (const Case& c : cases) {
        NoInput();
        menu_test::g_Input.mouseReleased.insert(1);
        Var(first, I::state) = c.from;
        SetBuiltin(first, B::x, px - c.dx);
        SetBuiltin(first, B::y, py - c.dy);
        Step(first);
        EXPECT_EQ(Var(first, I::state).AsReal().d, c.to) << c.dx << ", " << c.dy;
    }
    // A waiting slot takes no click.
    NoInput();
    menu_test::g_Input.mouseReleased.insert(1);
    SetBuiltin(second, B::x, px - 150);
    SetBuiltin(second, B::y, py);
    Step(second);
    EXPECT_EQ(Var(second, I::state).AsReal().d, 0);
}

TEST_F(MenuHeroJoinTest, SlotsDrawTheirPlayerOrTheBlinkingInvitation)
{
    Global(G::playerisactive).SetAt(3, 1);
    CObjectInstance* joined = Slot(3);
    CObjectInstance* waiting = Slot(1);
    SetBuiltin(joined, B::x, 100.4);
    RecordTexts();
    Record({"draw_sprite"});
    Run(joined, "qvx_Object_obj_menu_joiner_Draw_0");
    std::vector<std::string> texts = TextsDrawn();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_NE(texts[0].find(", Player 4, "), std::string::npos) << texts[0];
    EXPECT_EQ(Args(texts[1]).rfind("250, ", 0), 0u) << texts[1];
    EXPECT_EQ(Calls("draw_sprite")[0].rfind("draw_sprite(" + std::to_string(qvx::ids::sprite::spr_menu_button_tiny) +
                                            ", 0, 250.40, ",
                                            0),
              0u)
        << Calls("draw_sprite")[0];
    Var(menu, I::blink) = 1;
    size_t from = Recorded().size();
    Run(waiting, "qvx_Object_obj_menu_joiner_Draw_0");
    EXPECT_EQ(Recorded().size(), from);
    Var(menu, I::blink) = 0;
    Run(waiting, "qvx_Object_obj_menu_joiner_Draw_0");
    EXPECT_TRUE(Has(TextsDrawn(from), ", Press A to join, "));
}

TEST_F(MenuHeroJoinTest, TheIconShowsThePlayersClassHead)
{
    Global(G::playerclass).SetAt(2, 0);
    CallScript("menuCreatePlayericon", {40, 40, 2, "Ann"});
    CObjectInstance* icon = First(obj::obj_menu_playericon);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(Builtin(icon, B::image_index).AsReal().d, 1);
    Global(G::playerclass).SetAt(2, 3);
    Run(icon, "qvx_Object_obj_menu_playericon_Step_0");
    EXPECT_EQ(Builtin(icon, B::image_index).AsReal().d, 4);
    RecordTexts();
    Run(icon, "qvx_Object_obj_menu_playericon_Draw_0");
    ASSERT_EQ(TextsDrawn().size(), 1u);
    EXPECT_EQ(Args(TextsDrawn()[0]).rfind("104, 60, Ann, ", 0), 0u) << TextsDrawn()[0];
}
