// The menu widgets and their constructors: the pointer's hit tests, the
// buttons (colours, fade-in, pop, press), the slider, the scroll bar, the
// popup, the texts and the help and update-note lists, and the title
// screen's drawing of the controller.
#include <filesystem>
#include <fstream>
#include <memory>

#include "game/MenuFixture.h"
#include "support/SaveFolderScope.h"

using menu_test::g_Input;
using qvx::Value;
namespace I = qvx::I;
namespace G = qvx::G;
namespace B = qvx::B;

namespace {

// The recorded calls of one built-in.
std::vector<std::string> CallsOf(const std::vector<std::string>& recorded, const std::string& name)
{
    std::vector<std::string> out;
    for (const std::string& line : recorded)
        if (line.rfind(name + "(", 0) == 0) out.push_back(line);
    return out;
}

} // namespace

TEST_F(MenuTest, HitTestsCountEveryEdgeAndNothingElse)
{
    PointWindow(300, 200);
    // A 200 x 16 button centred on its position: the pointer on each edge.
    struct Case {
        double dx, dy;
        bool inside;
    };
    CObjectInstance* b = Button(px, py, 0);
    ASSERT_NE(b, nullptr);
    for (const Case c : {Case{100, 0, true}, Case{-100, 0, true}, Case{0, 8, true}, Case{0, -8, true},
                         Case{101, 0, false}, Case{0, -9, false}}) {
        SetBuiltin(b, B::x, px - c.dx);
        SetBuiltin(b, B::y, py - c.dy);
        EXPECT_EQ(CallScript("mouseInsideBounds", {}, b).AsReal().d, c.inside ? 1 : 0) << c.dx << "," << c.dy;
    }
    // Mirrored: never inside.
    SetBuiltin(b, B::x, px);
    SetBuiltin(b, B::y, py);
    SetBuiltin(b, B::image_xscale, -1);
    EXPECT_EQ(CallScript("mouseInsideBounds", {}, b).AsReal().d, 0);
    // Given rectangles: inclusive, never reordered, a text bound never holds.
    EXPECT_EQ(CallScript("mouseInsideBoundsExt", {px, py, px, py}).AsReal().d, 1);
    EXPECT_EQ(CallScript("mouseInsideBoundsExt", {px + 1, py, px - 1, py}).AsReal().d, 0);
    EXPECT_EQ(CallScript("mouseInsideBoundsExt", {"0", py, px, py}).AsReal().d, 0);
}

TEST_F(MenuTest, ConstructorsSetTheirWidgetsAndOnlySomeAnswer)
{
    const Value id = CallScript("menuCreateButton", {10, 20, "Options", 2, 5});
    CObjectInstance* b = Inst(id);
    ASSERT_NE(b, nullptr);
    EXPECT_STREQ(Var(b, I::text).Get().Text(), "Options");
    EXPECT_EQ(Var(b, I::target).AsReal().d, 5);
    EXPECT_FLOAT_EQ(Builtin(b, B::depth).AsReal().d, -99999999);
    // A string ID stays a string.
    CObjectInstance* s = Inst(CallScript("menuCreateButton", {10, 20, "A", "two", 5}));
    EXPECT_TRUE(Var(s, I::ID).Get().IsString());
    CObjectInstance* t = Inst(CallScript("menuCreateText", {10, 20, "Title"}));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(Var(t, I::ID).AsReal().d, -2);
    // The others leave the caller's result alone.
    for (const char* name : {"menuCreateBackButton", "menuCreateScroll"}) {
        const Value r = CallScript(name, {1, 2, -20});
        EXPECT_EQ(r.AsReal().d, 0) << name;
    }
    CObjectInstance* back = Inst(CallBuiltin("instance_find", {qvx::ids::object::obj_menu_backbutton, 0}));
    EXPECT_EQ(Var(back, I::ID).AsReal().d, -3);
    EXPECT_EQ(Var(back, I::static_).AsReal().d, 1);
    CObjectInstance* bar = Inst(CallBuiltin("instance_find", {qvx::ids::object::obj_menu_scrollbar, 0}));
    EXPECT_EQ(Var(bar, I::maxval).AsReal().d, 0);   // a negative range is none
    // The extended button measures its label in the medium font.
    CallScript("menuCreateButtonExt", {0, 0, "", 0, 0, qvx::ids::sprite::spr_menu_icon});
    CObjectInstance* ext = Inst(CallBuiltin("instance_find", {qvx::ids::object::obj_menu_button_ext, 0}));
    EXPECT_EQ(Var(ext, I::tx).AsReal().d, 11);   // half the 22-pixel icon
    EXPECT_EQ(Var(ext, I::ix).AsReal().d, 0);
}

TEST_F(MenuTest, ButtonsColourFadePopAndDrawAtAWholeScale)
{
    CObjectInstance* b = Button(100, 100, 1);
    ASSERT_NE(b, nullptr);
    Var(menu, I::menuPos) = 1;
    Run(b, "qvx_Object_obj_menu_button_Step_0");
    EXPECT_EQ(Var(b, I::mycol).AsReal().d, 3965650);
    Var(menu, I::menuPos) = 0;
    Run(b, "qvx_Object_obj_menu_button_Step_0");
    EXPECT_EQ(Var(b, I::mycol).AsReal().d, 13824767);
    // The fade-in follows the controller's alarm 0 until it takes input.
    Var(menu, I::init) = 0;
    SetBuiltin(menu, B::alarm, 30, 0);
    Run(b, "qvx_Object_obj_menu_button_Step_0");
    EXPECT_DOUBLE_EQ(Builtin(b, B::image_alpha).AsReal().d, 0.5);
    Var(menu, I::init) = 1;
    // The pop, drawn at the whole GUI scale (at least 1).
    Global(G::guiToWorld) = 0.5;
    Var(b, I::scaledir) = 1;
    const double pops[] = {1.02, 1.04, 1.06, 1.08, 1.05, 1};
    for (const double pop : pops) {
        Run(b, "qvx_Object_obj_menu_button_Step_0");
        EXPECT_NEAR(Var(b, I::scalecoff).AsReal().d, pop, 1e-9);
    }
    EXPECT_EQ(Var(b, I::scaledir).AsReal().d, 0);
    Global(G::guiToWorld) = 2.7;
    Var(b, I::scalecoff) = 1.04;
    Record({"draw_sprite_ext"});
    Run(b, "qvx_Object_obj_menu_button_Draw_64");
    const std::vector<std::string> sprites = CallsOf(Recorded(), "draw_sprite_ext");
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_NE(sprites[0].find(", 2.08, 2.08, "), std::string::npos) << sprites[0];
}

TEST_F(MenuTest, APressQueuesItsSoundAndHandsItsPageOrLeavesForTheTitle)
{
    SaveFolderScope saves("menu_press");
    CObjectInstance* b = Button(0, 0, 0, 7);
    Run(b, "qvx_Object_obj_menu_button_Other_10");
    EXPECT_EQ(MenuVar(I::updatestate), 7);
    EXPECT_EQ(Queued(qvx::ids::snd_menublam), 1);
    // The main page from a room other than the title room.
    Var(menu, I::updatestate) = -4;
    Var(b, I::target) = 0;
    Record({"room_goto"});
    Run(b, "qvx_Object_obj_menu_button_Other_10");
    EXPECT_EQ(MenuVar(I::updatestate), -4);
    EXPECT_EQ(Recorded(), (std::vector<std::string>{"room_goto(3)"}));
    EXPECT_EQ(Global(G::worldlocation).AsReal().d, 1);
    EXPECT_TRUE(std::filesystem::exists(saves.Folder() + "options.cfg"));
    // Back, help and update-note buttons.
    CallScript("menuCreateBackButton", {0, 0, 0});
    CObjectInstance* back = Inst(CallBuiltin("instance_find", {qvx::ids::object::obj_menu_backbutton, 0}));
    Run(back, "qvx_Object_obj_menu_backbutton_Other_10");
    EXPECT_EQ(MenuVar(I::updatestate), 0);
    CallScript("menuCreateButtonUpdateNote", {0, 0, "0.65.3", 0, "0653.txt"});
    CObjectInstance* note = Inst(CallBuiltin("instance_find", {qvx::ids::object::obj_menu_button_updatenote, 0}));
    Run(note, "qvx_Object_obj_menu_button_updatenote_Other_10");
    EXPECT_EQ(MenuVar(I::updatestate), 32);
    EXPECT_STREQ(Var(menu, I::helpfile).Get().Text(), "0653.txt");
}

TEST_F(MenuTest, TheHelpAndUpdateNoteListsFollowTheFolders)
{
    SaveFolderScope saves("menu_lists");
    std::filesystem::create_directories(saves.Folder() + "help");
    std::filesystem::create_directories(saves.Folder() + "changelog");
    for (const char* name : {"help/first_steps.txt", "changelog/0653.txt", "changelog/0652.txt"})
        std::ofstream(saves.Folder() + name) << "text\n";
    EXPECT_EQ(CallScript("menuCreateHelpTopicButtons", {100, 50}).AsReal().d, 1);
    CObjectInstance* help = Inst(CallBuiltin("instance_find", {qvx::ids::object::obj_menu_button_help, 0}));
    ASSERT_NE(help, nullptr);
    EXPECT_STREQ(Var(help, I::file).Get().Text(), "first_steps.txt");
    EXPECT_STREQ(Var(help, I::text).Get().Text(), "First steps");
    EXPECT_EQ(CallScript("menuCreateUpdateNoteButtons", {100, 50}).AsReal().d, 2);
    std::vector<std::pair<double, std::string>> rows;
    for (int i = 0; i < 2; ++i) {
        CObjectInstance* n =
            Inst(CallBuiltin("instance_find", {qvx::ids::object::obj_menu_button_updatenote, i}));
        rows.emplace_back(n->y, Var(n, I::file).Get().Text());
        EXPECT_EQ(Var(n, I::ID).AsReal().d, (n->y - 50) / 20);
    }
    std::sort(rows.begin(), rows.end());
    // The last found first.
    EXPECT_NE(rows[0].second, rows[1].second);
    EXPECT_EQ(rows[1].first - rows[0].first, 20);
    // A help panel scaled over its wrapped text.
    CObjectInstance* panel = Inst(CallScript("menuCreateHelpText", {0, 0, "", 200}));
    EXPECT_EQ(Var(panel, I::ID).AsReal().d, -9999);
    EXPECT_EQ(Builtin(panel, B::image_xscale).AsReal().d, 0);
}

TEST_F(MenuTest, SlidersFollowThePointerAndTheCurrentPlayersSteps)
{
    CallBuiltin("ds_map_replace", {Global(G::optionmap), "mastervolume", 0.5});
    PointWindow(300, 200);
    CallScript("menuCreateSlider", {px, py, "Volume", 0, "mastervolume", 0, 1, 0.05, 1});
    CObjectInstance* s = Inst(CallBuiltin("instance_find", {qvx::ids::object::obj_menu_slider, 0}));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Var(s, I::val).AsReal().d, 0.5);
    // 14 pixels into the 70-pixel track.
    SetBuiltin(s, B::x, px - 14 + 35);
    g_Input.mouseDown = {1};
    Run(s, "qvx_Object_obj_menu_slider_Other_10");
    EXPECT_NEAR(Var(s, I::val).AsReal().d, 0.2, 1e-12);
    EXPECT_EQ(MenuVar(I::activedrag), Builtin(s, B::id).AsReal().d);
    EXPECT_NEAR(CallBuiltin("ds_map_find_value", {Global(G::optionmap), "mastervolume"}).AsReal().d, 0.2, 1e-12);
    EXPECT_EQ(Queued(qvx::ids::snd_menublip), 1);
    // The controller hands left and right of the current player, keys
    // included, to the selected slider.
    NoInput();
    Var(menu, I::activedrag) = -4;
    Page(5, 3);
    Var(menu, I::menuPos) = 0;
    Press(menu_test::RIGHT);
    Step();
    EXPECT_NEAR(Var(s, I::val).AsReal().d, 0.25, 1e-12);
    EXPECT_EQ(Global(G::canPress).At(0).AsReal().d, 0);
}

TEST_F(MenuTest, TheSliderShowsItsValueByItsKey)
{
    Record({"draw_text_ext_transformed"});
    struct Case {
        const char* key;
        double val, percentage;
        const char* shown;
    };
    for (const Case c : {Case{"mastervolume", 0.125, 1, "12%"}, Case{"mastervolume", 0.5, 0, "0.50"},
                         Case{"screenshake", 1, 1, "100%"}, Case{"screenshake", 1.1, 1, "Extreme"},
                         Case{"worldmaxscale", 0.5, 1, "-50%"}}) {
        CallScript("menuCreateSlider", {100, 100, "Label", 0, c.key, 0, 2, 0.05, c.percentage});
        const Value id = CallBuiltin("instance_find", {qvx::ids::object::obj_menu_slider, 0});
        CObjectInstance* s = Inst(id);
        Var(s, I::val) = c.val;
        Run(s, "qvx_Object_obj_menu_slider_Step_0");
        const size_t before = Recorded().size();
        Run(s, "qvx_Object_obj_menu_slider_Draw_64");
        const std::string last = Recorded().back();
        EXPECT_NE(last.find(std::string(", ") + c.shown + ", "), std::string::npos) << c.key << " " << last;
        EXPECT_GT(Recorded().size(), before);
        caller = s;
        CallBuiltin("instance_destroy");
        caller = menu;
    }
}

TEST_F(MenuTest, TheScrollBarEasesAndMovesThePage)
{
    CallScript("menuCreateScroll", {20, 0, 200});
    CObjectInstance* bar = Inst(CallBuiltin("instance_find", {qvx::ids::object::obj_menu_scrollbar, 0}));
    ASSERT_NE(bar, nullptr);
    CObjectInstance* b = Button(100, 400, 0);
    CallScript("menuCreateButtonHelp", {100, 420, "Topic", 1, "topic.txt"});
    CObjectInstance* help = Inst(CallBuiltin("instance_find", {qvx::ids::object::obj_menu_button_help, 0}));
    CallScript("menuCreateBackButton", {50, 50, 0});
    CObjectInstance* back = Inst(CallBuiltin("instance_find", {qvx::ids::object::obj_menu_backbutton, 0}));
    Var(bar, I::toval) = 100;
    const double firsts[] = {10, 19, 27.1};
    int steps = 0;
    while (Var(bar, I::val).AsReal().d != 100 && steps < 40) {
        Run(bar, "qvx_Object_obj_menu_scrollbar_Step_0");
        if (steps < 3) {
            EXPECT_NEAR(Var(bar, I::val).AsReal().d, firsts[steps], 1e-9);
        }
        if (steps == 11) {
            EXPECT_NEAR(Var(bar, I::val).AsReal().d, 71.757046, 1e-6);
        }
        if (steps == 12) {
            EXPECT_NEAR(Var(bar, I::val).AsReal().d, 74.757046, 1e-6);
        }
        ++steps;
    }
    EXPECT_EQ(steps, 22);
    EXPECT_FLOAT_EQ(b->y, 300);
    EXPECT_FLOAT_EQ(help->y, 320);   // the help buttons scroll with their page
    EXPECT_FLOAT_EQ(back->y, 50);
    // Dragging: the offset follows the pointer along the bar.
    PointWindow(20, 100);
    SetBuiltin(bar, B::x, px);
    SetBuiltin(bar, B::y, py - 50);
    g_Input.mouseDown = {1};
    Run(bar, "qvx_Object_obj_menu_scrollbar_Other_10");
    EXPECT_EQ(Var(bar, I::val).AsReal().d, 50);
    EXPECT_EQ(Var(bar, I::toval).AsReal().d, 50);
}

TEST_F(MenuTest, ThePopupAndTheTextsDrawInFrontAtAWholeScale)
{
    Global(G::guiToWorld) = 0;
    Button(100, 100, 0);
    CallScript("menuCreatePopupInfo", {0, 0, "Save file incomplete."});
    CObjectInstance* popup = Inst(CallBuiltin("instance_find", {qvx::ids::object::obj_menu_popup_info, 0}));
    ASSERT_NE(popup, nullptr);
    EXPECT_LT(Builtin(popup, B::depth).AsReal().d, -99999999);
    Record({"draw_text_ext_transformed_colour", "draw_roundrect"});
    Run(popup, "qvx_Object_obj_menu_popup_info_Draw_64");
    ASSERT_FALSE(Recorded().empty());
    EXPECT_NE(Recorded().back().find(", Okay, "), std::string::npos) << Recorded().back();
    // A caption's plate reaches 8 x the scale beyond its text on every side.
    CObjectInstance* t = Inst(CallScript("menuCreateText", {200, 100, ""}));
    Run(t, "qvx_Object_obj_menu_text_Draw_64");
    const std::vector<std::string> plates = CallsOf(Recorded(), "draw_roundrect");
    ASSERT_EQ(plates.size(), 1u);
    const double gx = std::nearbyint((200 - Builtin(menu, B::view_xview, 0).AsReal().d) *
                                     Global(G::view_wratio).AsReal().d);
    EXPECT_EQ(plates[0].rfind("draw_roundrect(" + std::to_string(int(gx) - 8) + ", ", 0), 0u) << plates[0];
}

TEST_F(MenuTest, TheTitleScreenDrawsItsBackgroundAndItsTexts)
{
    CallBuiltin("room_goto", {qvx::ids::menuroom});
    RunFrames(2);
    ASSERT_EQ(g_CurrentRoomIndex, qvx::ids::menuroom);
    CObjectInstance* m = Inst(CallBuiltin("instance_find", {qvx::ids::object::obj_menu, 0}));
    ASSERT_NE(m, nullptr);
    SetBuiltin(m, B::view_wview, 1280, 0);
    SetBuiltin(m, B::view_hview, 720, 0);
    Record({"draw_background_ext", "draw_text_ext_transformed"});
    Run(m, "qvx_Object_obj_menu_Draw_0");
    EXPECT_EQ(CallsOf(Recorded(), "draw_background_ext"),
              (std::vector<std::string>{"draw_background_ext(" + std::to_string(qvx::ids::background::bg_main) +
                                        ", 0, 0, 0.67, 0.67, 0, 16777215, 1)"}));
    for (const double state : {0.0, 5.0}) {
        Var(m, I::state) = state;
        const size_t before = Recorded().size();
        Run(m, "qvx_Object_obj_menu_Draw_64");
        std::vector<std::string> texts(Recorded().begin() + before, Recorded().end());
        ASSERT_EQ(texts.size(), state == 0 ? 10u : 5u);
        EXPECT_EQ(texts.back().rfind("draw_text_ext_transformed(4, 4, Version 0.65.3 BETA#EARLY ACCESS, ", 0), 0u)
            << texts.back();
    }
}
