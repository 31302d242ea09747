// The class-choice page: the class figures' animations and drawing, the
// row turned to a class, the arrows that step the class, and the two class
// panels that unroll with every pick.
#include "game/MenuHeroFixture.h"

using qvx::Value;
namespace I = qvx::I;
namespace G = qvx::G;
namespace B = qvx::B;
namespace obj = qvx::ids::object;
namespace spr = qvx::ids::sprite;

class MenuHeroFigureTest : public MenuHeroTest {
protected:
    // The four figures of the class-choice page, IDs 0 to 3 for classes 1 to 4.
    void Row()
    {
        for (int c = 1; c <= 4; ++c) CallScript("menuCreateMannequin", {300 + c, 200, c - 1, c});
    }
    CObjectInstance* Figure(int cls)
    {
        for (int n = 0;; ++n) {
            CObjectInstance* f = First(obj::obj_menu_mannequin, n);
            if (f == nullptr || Var(f, I::class_).AsReal().d == cls) return f;
        }
    }
    void AnimationEnd(CObjectInstance* f) { Run(f, "qvx_Object_obj_menu_mannequin_Other_7"); }
};

TEST_F(MenuHeroFigureTest, AFigurePlaysItsClassAnimationsAndFallsBackToIdling)
{
    Row();
    CObjectInstance* warden = Figure(3);
    ASSERT_NE(warden, nullptr);
    EXPECT_EQ(Builtin(warden, B::sprite_index).AsReal().d, spr::spr_warden_idle);
    EXPECT_FLOAT_EQ(Builtin(warden, B::image_speed).AsReal().d, 0.13);

    // The press: the class is the choosing player's; 8 is not restarted.
    Var(menu, I::currentPlayer) = 1;
    Run(warden, "qvx_Object_obj_menu_mannequin_Other_10");
    EXPECT_EQ(Global(G::playerclass).At(1).AsReal().d, 3);
    EXPECT_EQ(Global(G::playerclass).At(0).AsReal().d, 0);
    EXPECT_EQ(Builtin(warden, B::sprite_index).AsReal().d, spr::spr_warden_heal);
    EXPECT_FLOAT_EQ(Builtin(warden, B::image_speed).AsReal().d, 16.0 / 30);
    SetBuiltin(warden, B::image_index, 3);
    Run(warden, "qvx_Object_obj_menu_mannequin_Other_10");
    EXPECT_EQ(Builtin(warden, B::image_index).AsReal().d, 3);
    // 2 always restarts.
    CallScript("mannequinSetAnimation", {2}, warden);
    SetBuiltin(warden, B::image_index, 4);
    CallScript("mannequinSetAnimation", {2}, warden);
    EXPECT_EQ(Builtin(warden, B::image_index).AsReal().d, 0);

    // Ends: 2 and 4 to 9 back to idle, death holds its last frame.
    for (const int anim : {2, 4, 5, 6, 7, 8, 9}) {
        CallScript("mannequinSetAnimation", {anim}, warden);
        AnimationEnd(warden);
        EXPECT_EQ(Var(warden, I::animstate).AsReal().d, 0) << anim;
        EXPECT_EQ(Builtin(warden, B::sprite_index).AsReal().d, spr::spr_warden_idle) << anim;
    }
    CallScript("mannequinSetAnimation", {3}, warden);
    AnimationEnd(warden);
    EXPECT_EQ(Builtin(warden, B::image_speed).AsReal().d, 0);
    EXPECT_EQ(Builtin(warden, B::image_index).AsReal().d, 12);
    EXPECT_DOUBLE_EQ(Var(warden, I::base_image_speed).AsReal().d, 0.1);
    // Idle and run loops end with nothing done.
    CallScript("mannequinSetAnimation", {1}, warden);
    AnimationEnd(warden);
    EXPECT_EQ(Var(warden, I::animstate).AsReal().d, 1);

    // Drawn at twice the whole GUI scale, shrunk in a narrow view.
    Record({"draw_sprite_ext"});
    Global(G::guiToWorld) = 2.9;
    Run(warden, "qvx_Object_obj_menu_mannequin_Draw_64");
    Global(G::view_width) = 960;
    Run(warden, "qvx_Object_obj_menu_mannequin_Draw_64");
    ASSERT_EQ(Calls("draw_sprite_ext").size(), 2u);
    EXPECT_NE(Calls("draw_sprite_ext")[0].find(", 4, 4, 0, 16777215, "), std::string::npos) << Calls("draw_sprite_ext")[0];
    EXPECT_NE(Calls("draw_sprite_ext")[1].find(", 3, 3, 0, 16777215, "), std::string::npos) << Calls("draw_sprite_ext")[1];
}

TEST_F(MenuHeroFigureTest, TheRowTurnsToAClassAndNamesIt)
{
    Row();
    CObjectInstance* caption = Inst(CallScript("menuCreateText", {0, 0, ""}));
    Var(caption, I::ID) = 743;
    const double centre = Builtin(menu, B::view_wview, 0).AsReal().d * 0.5;
    CallScript("menuSwapMannequin", {3});
    struct Case {
        int cls;
        double dx, alpha;
    } cases[] = {{3, 0, 1}, {2, -100, 0.5}, {4, 100, 0.5}, {1, -200, 0}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(Builtin(Figure(c.cls), B::x).AsReal().d, centre + c.dx) << c.cls;
        EXPECT_DOUBLE_EQ(Builtin(Figure(c.cls), B::image_alpha).AsReal().d, c.alpha) << c.cls;
    }
    EXPECT_EQ(TextOf(caption, I::text), "Warden");
    EXPECT_EQ(Global(G::playerclass).At(0).AsReal().d, 3);
    // No figure of the class: nothing moves.
    CallScript("menuSwapMannequin", {6});
    EXPECT_DOUBLE_EQ(Builtin(Figure(1), B::x).AsReal().d, centre - 200);
    EXPECT_EQ(TextOf(caption, I::text), "Warden");
}

TEST_F(MenuHeroFigureTest, TheArrowsStepTheClassWithoutWrapping)
{
    Row();
    CObjectInstance* left = First(obj::obj_menu_charswap_button);
    ASSERT_EQ(left, nullptr);
    left = Create("obj_menu_charswap_button", 100, 300);
    CObjectInstance* right = Create("obj_menu_charswap_button", 600, 300);
    Var(right, I::swapdir) = 1;
    EXPECT_EQ(Var(left, I::charmax).AsReal().d, 4);
    EXPECT_EQ(Global(G::playerclass).At(0).AsReal().d, 1);
    const auto step = [&](CObjectInstance* arrow) { Run(arrow, "qvx_Object_obj_menu_charswap_button_Step_0"); };

    // At the ends nothing happens, not even the sound.
    ClearSounds();
    Press(menu_test::LEFT);
    step(left);
    EXPECT_EQ(Global(G::playerclass).At(0).AsReal().d, 1);
    EXPECT_EQ(Queued(qvx::ids::snd_menublam), 0);
    // A click and the navigation action in one step: two classes.
    NoInput();
    Press(menu_test::RIGHT);
    PointWindow(10, 10);
    SetBuiltin(right, B::x, px - 5);
    SetBuiltin(right, B::y, py - 5);
    menu_test::g_Input.mousePressed.insert(1);
    step(right);
    EXPECT_EQ(Global(G::playerclass).At(0).AsReal().d, 3);
    EXPECT_EQ(Var(right, I::mycol).AsReal().d, 3965650);
    EXPECT_EQ(Builtin(right, B::image_index).AsReal().d, 13);
    EXPECT_DOUBLE_EQ(Builtin(Figure(3), B::image_alpha).AsReal().d, 1);
    NoInput();
    Global(G::playerclass).SetAt(0, 4);
    ClearSounds();
    Press(menu_test::RIGHT);
    step(right);
    EXPECT_EQ(Global(G::playerclass).At(0).AsReal().d, 4);
    EXPECT_EQ(Queued(qvx::ids::snd_menublam), 0);
}

TEST_F(MenuHeroFigureTest, ThePanelsUnrollInTwentyFiveStepsOnTheClassPage)
{
    Row();
    CObjectInstance* bio = Create("obj_menu_classbio", 432, 100);
    CObjectInstance* info = Create("obj_menu_classinfo", 0, 100);
    Var(menu, I::state) = 2;
    Run(info, "qvx_Object_obj_menu_classinfo_Step_0");
    EXPECT_EQ(Var(info, I::roll).AsReal().d, 0) << "idle off the class page";
    Var(menu, I::state) = 3;
    for (int n = 1; n <= 26; ++n) {
        Run(bio, "qvx_Object_obj_menu_classbio_Step_0");
        Run(info, "qvx_Object_obj_menu_classinfo_Step_0");
        if (n == 1) {
            EXPECT_DOUBLE_EQ(Var(info, I::roll).AsReal().d, 24);
        }
        if (n == 24) {
            EXPECT_LT(Var(info, I::roll).AsReal().d, 240);
        }
    }
    EXPECT_EQ(Var(bio, I::roll).AsReal().d, 240);
    EXPECT_EQ(Var(info, I::roll).AsReal().d, 240);
    // A pick closes both and hands them the class.
    Run(Figure(2), "qvx_Object_obj_menu_mannequin_Other_10");
    EXPECT_EQ(Var(bio, I::roll).AsReal().d, 0);
    EXPECT_EQ(Var(info, I::roll).AsReal().d, 0);
    EXPECT_EQ(Var(info, I::class_).AsReal().d, 2);

    // The information panel draws its frame while rolling, its bars when open.
    Global(G::guiToWorld) = 0;
    Record({"draw_rectangle", "draw_sprite_part_ext"});
    Run(info, "qvx_Object_obj_menu_classinfo_Draw_64");
    EXPECT_TRUE(Calls("draw_rectangle").empty());
    ASSERT_EQ(Calls("draw_sprite_part_ext").size(), 1u);
    EXPECT_NE(Calls("draw_sprite_part_ext")[0].find(", 200, 40, 16, 64, 1, 1, "), std::string::npos)
        << Calls("draw_sprite_part_ext")[0];
    Var(info, I::roll) = 240;
    Run(info, "qvx_Object_obj_menu_classinfo_Draw_64");
    EXPECT_EQ(Calls("draw_rectangle").size(), 15u);
}
