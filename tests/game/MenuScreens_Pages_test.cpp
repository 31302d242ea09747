// The other pages of menuSetState: options, the pause and game-over pages
// with the priced respawn button, help topics, renaming, and the credits.
#include <filesystem>
#include <fstream>

#include "game/MenuScreensFixture.h"
#include "support/SaveFolderScope.h"

namespace I = qvx::I;
namespace G = qvx::G;
using qvx::Value;

class MenuPagesTest : public MenuScreensTest {
protected:
    std::vector<CObjectInstance*> Respawns() { return All(qvx::ids::object::obj_menu_button_resurrect); }
    CObjectInstance* RespawnWithId(double id)
    {
        for (CObjectInstance* b : Respawns())
            if (Var(b, I::ID).AsReal().d == id) return b;
        return nullptr;
    }
    double Crystals() { return CallScript("currencyGet", {0}).AsReal().d; }
    void SetCrystals(double n)
    {
        CallScript("currencyDeduct", {0, Crystals()});
        CallScript("globalDataAddItem", {0, n});
    }
};

TEST_F(MenuPagesTest, TheOptionPagesBindTheirRowsAndComeBackToTheIndex)
{
    // The index writes the settings and goes back by room.
    Go(5);
    EXPECT_EQ(MenuVar(I::backstate), 16);
    EXPECT_EQ(Buttons().at(5).target, 16);
    EXPECT_EQ(MenuVar(I::menuMaxPos), 5);
    // Video: the resolutions of the aspect ratio, the accept button, the
    // corner back button.
    struct Case {
        const char* aspect;
        size_t entries;
    };
    for (const Case& c : {Case{"4:3", 8}, Case{"16:10", 5}, Case{"16:9", 6}, Case{"16:10 ", 6}}) {
        Global(G::ASPECTSTRING) = c.aspect;
        qvx::Seam_Reset();
        Go(9);
        const auto drops = CallsOf("menuCreateDropdown");
        ASSERT_EQ(drops.size(), 2u);
        EXPECT_EQ(drops[1][4], "winres");
        EXPECT_EQ(drops[1].size() - 5, c.entries) << c.aspect;
        EXPECT_EQ(MenuVar(I::menuMaxPos), 7);
        EXPECT_EQ(MenuVar(I::backstate), 5);
        EXPECT_EQ(All(qvx::ids::object::obj_menu_backbutton).size(), 1u);
    }
    // Interface: 30 rows, the tooltip delay the only plain number.
    qvx::Seam_Reset();
    Go(51);
    const std::vector<CObjectInstance*> sliders = All(qvx::ids::object::obj_menu_slider);
    EXPECT_EQ(sliders.size(), 11u);
    EXPECT_EQ(CallsOf("menuCreateCheckbox").size(), 19u);
    for (CObjectInstance* s : sliders) {
        const std::string key = TextOf(Var(s, I::myvar));
        EXPECT_EQ(Var(s, I::percentage).AsReal().d, key == "tooltipdelay" ? 0 : 1) << key;
    }
    EXPECT_EQ(Buttons().at(30).target, 5);
    // Controls writes the settings only when coming back from its pages.
    Go(10);
    EXPECT_EQ(MenuVar(I::backstate), 5);
    EXPECT_EQ(Buttons().at(9).target, 42);
    Go(41);
    qvx::Seam_Reset();
    Go(41);
    std::vector<std::string> padKeys;
    for (CObjectInstance* s : All(qvx::ids::object::obj_menu_slider)) padKeys.push_back(TextOf(Var(s, I::myvar)));
    std::sort(padKeys.begin(), padKeys.end());
    EXPECT_EQ(padKeys, (std::vector<std::string>{"lstick_sense2", "rstick_sense2", "vibrationstr2"}));
    EXPECT_TRUE(HasText("Player 3 Gamepad settings"));
}

TEST_F(MenuPagesTest, KeyBindingPagesFollowTheBindingSetOfThePlayer)
{
    struct Case {
        double page, padMode;
        size_t rows;
        double firstId, maxPos;
        const char* firstKey;
        double player;
    };
    for (const Case& c : {Case{12, 0, 22, 0, 22, "btnUp0", 0}, Case{12, 1, 16, 1, 17, "btnInteract1", 0},
                          Case{13, 0, 16, 1, 17, "btnInteract2", 1}, Case{15, 1, 16, 1, 17, "btnInteract4", 3}}) {
        Global(G::playeronecontroller) = c.padMode;
        qvx::Seam_Reset();
        Go(c.page);
        const std::vector<CObjectInstance*> rows = ById(qvx::ids::object::obj_menu_keybind_box);
        ASSERT_EQ(rows.size(), c.rows) << c.page;
        EXPECT_EQ(Var(rows[0], I::ID).AsReal().d, c.firstId);
        EXPECT_EQ(TextOf(Var(rows[0], I::myvar)), c.firstKey);
        EXPECT_EQ(Var(rows[0], I::playerID).AsReal().d, c.player);
        EXPECT_EQ(TextOf(Var(rows.back(), I::text)), "Minimap Toggle");
        EXPECT_EQ(MenuVar(I::menuMaxPos), c.maxPos);
        EXPECT_EQ(Buttons().at(c.maxPos).target, 10);
        EXPECT_EQ(MenuVar(I::backstate), 10);
    }
}

TEST_F(MenuPagesTest, ThePauseAndQuitPages)
{
    Go(16);
    EXPECT_EQ(MenuVar(I::backstate), 22);
    EXPECT_EQ(Buttons().size(), 5u);
    EXPECT_EQ(Buttons().at(3).target, 49);
    EXPECT_EQ(Buttons().at(4).text, "Return to Game");
    Go(49);
    EXPECT_TRUE(HasText("Really exit to desktop?#All progress will be saved."));
    EXPECT_EQ(Buttons().at(0).target, 16);
    EXPECT_EQ(Buttons().at(1).target, 50);
    Go(6);
    EXPECT_EQ(Buttons().at(1).target, 7);
    EXPECT_EQ(MenuVar(I::backstate), 0);
}

TEST_F(MenuPagesTest, TheGameOverPagePricesItsRespawnsByTheEquipment)
{
    Global(G::worldlocation) = 1;
    struct Case {
        double value, corpse, entry;
    };
    for (const Case& c : {Case{1234, 2468, 1234}, Case{10.5, 21, 10}}) {
        qvx::Seam_SetAnswer("equipmentCalculateValue", c.value);
        Go(25);
        ASSERT_EQ(Respawns().size(), 2u);
        EXPECT_EQ(Var(RespawnWithId(0), I::cost).AsReal().d, c.corpse);
        EXPECT_EQ(Var(RespawnWithId(0), I::target).AsReal().d, 27);
        EXPECT_EQ(Var(RespawnWithId(1), I::cost).AsReal().d, c.entry);
        EXPECT_EQ(Var(RespawnWithId(1), I::target).AsReal().d, 26);
        EXPECT_EQ(MenuVar(I::menuMaxPos), 2);
        EXPECT_EQ(MenuVar(I::backstate), 25);
    }
    EXPECT_STREQ(Var(RespawnWithId(0), I::coststring).Get().Text(), "21");
    for (const double mode : {0.0, 2.0, 3.0}) {
        Global(G::gamemode) = mode;
        Go(25);
        EXPECT_EQ(Buttons().at(2).text, mode == 0 ? "Spawn in The Quorvanth" : "Spawn in Varuv's Domain");
    }
    // A challenge area offers its exit alone.
    Global(G::worldlocation) = 1000;
    Go(25);
    EXPECT_TRUE(Respawns().empty());
    ASSERT_EQ(Buttons().size(), 1u);
    EXPECT_EQ(Buttons().at(0).text, "Exit the challenge");
    EXPECT_EQ(MenuVar(I::menuMaxPos), 0);
}

TEST_F(MenuPagesTest, ARespawnButtonRefusesAPlayerShortOfItsPriceAndThePaymentIsCapped)
{
    Global(G::worldlocation) = 1;
    qvx::Seam_SetAnswer("equipmentCalculateValue", 400);
    Go(25);
    CObjectInstance* corpse = RespawnWithId(0);
    ASSERT_NE(corpse, nullptr);
    EXPECT_STREQ(Var(corpse, I::coststring).Get().Text(), "800");
    SetCrystals(799);
    ClearSounds();
    Var(menu, I::updatestate) = -4;
    Run(corpse, "qvx_Object_obj_menu_button_resurrect_Other_10");
    EXPECT_EQ(Queued(qvx::ids::snd_negative), 1);
    EXPECT_EQ(MenuVar(I::updatestate), -4);
    SetCrystals(800);
    Run(corpse, "qvx_Object_obj_menu_button_resurrect_Other_10");
    EXPECT_EQ(MenuVar(I::updatestate), 27);
    // The state pays what there is, at most the price.
    SetCrystals(500);
    const double paidBefore = CallScript("statGet", {0, 85}).AsReal().d;
    Global(G::gameover) = 1;
    Go(27);
    EXPECT_EQ(Crystals(), 0);
    EXPECT_EQ(CallScript("statGet", {0, 85}).AsReal().d - paidBefore, 500);
    EXPECT_EQ(Global(G::gameover).AsReal().d, 0);
}

TEST_F(MenuPagesTest, TheHomeRespawnAndLeavingAChallenge)
{
    Global(G::gamemode) = 2;
    Global(G::anomalyBossFight) = 1;
    Global(G::anomalySave) = 1;
    Global(G::portalState) = 5;
    // Every player's cooldown grid holds a running cooldown.
    const auto cooling = [&] {
        for (int p = 0; p < 4; ++p) {
            if (!Global(G::cooldownindex).At(p).IsTrue()) {
                Global(G::cooldownindex).SetAt(p, CallBuiltin("ds_grid_create", {15, 3}));
                CallBuiltin("ds_grid_clear", {Global(G::cooldownindex).At(p), -4});
            }
            CallScript("skillSetCooldown", {p, 13, 300});
        }
    };
    const auto cooled = [&] {
        int n = 0;
        for (int p = 0; p < 4; ++p) n += CallScript("skillOnCooldown", {p, 13}).AsReal().d == 0 ? 1 : 0;
        return n;
    };
    cooling();
    Go(28);
    EXPECT_EQ(cooled(), 4);
    EXPECT_EQ(Global(G::worldlocation).AsReal().d, 997);
    EXPECT_EQ(Global(G::anomalySave).AsReal().d, 0);
    EXPECT_EQ(Global(G::portalState).AsReal().d, 0);
    // The controller carries each travel out before the next is asked for
    // (a request while one is under way is ignored).
    CObjectInstance* system = Inst(CallBuiltin("instance_find", {qvx::ids::object::SYSTEM, 0}));
    ASSERT_NE(system, nullptr);
    const auto handedOver = [&] {
        for (int alarm : {2, 3, 6}) SetBuiltin(system, qvx::B::alarm, -1, alarm);
    };
    handedOver();
    Global(G::gamemode) = 0;
    cooling();
    Go(28);
    EXPECT_EQ(cooled(), 0);
    EXPECT_EQ(Global(G::worldlocation).AsReal().d, 0);
    handedOver();
    Global(G::worldprevious) = 12;
    Global(G::portalState) = 5;
    Go(29);
    EXPECT_EQ(Global(G::worldlocation).AsReal().d, 12);
    EXPECT_EQ(Global(G::portalState).AsReal().d, 5);
}

TEST_F(MenuPagesTest, HelpTopicsAreReadIntoPagesAndAMissingOneGoesBackToTheIndex)
{
    SaveFolderScope saves("menu_pages_help");
    std::filesystem::create_directories(saves.Folder() + "help");
    std::ofstream(saves.Folder() + "help/moving_about.txt") << "Press @ to dodge\nClick where you want to go.\n@@";
    Var(menu, I::helpfile) = "moving_about.txt";
    Go(31);
    EXPECT_EQ(State(), 31);
    std::vector<std::string> headings = Texts(qvx::ids::object::obj_menu_text_helpbig);
    std::sort(headings.begin(), headings.end());
    EXPECT_EQ(headings, (std::vector<std::string>{">>", "Press > to dodge"}));
    EXPECT_EQ(Texts(qvx::ids::object::obj_menu_text_help),
              (std::vector<std::string>{"Click where you want to go."}));
    EXPECT_TRUE(HasText("Moving about"));
    EXPECT_EQ(MenuVar(I::menuMaxPos), 2);
    EXPECT_EQ(Buttons().at(2).text, "Back");
    EXPECT_EQ(Buttons().at(2).target, 30);
    // A topic whose file is gone.
    Var(menu, I::helpfile) = "gone.txt";
    Go(31);
    EXPECT_EQ(State(), 30);
    EXPECT_TRUE(HasText("Help Index"));
    EXPECT_EQ(Popups(), (std::vector<std::string>{"Help topic file missing or damaged"}));
    EXPECT_EQ(MenuVar(I::menuMaxPos), 1);
    EXPECT_EQ(MenuVar(I::backstate), 16);
}

TEST_F(MenuPagesTest, RenamingRefusesBlankAndTakenNamesAndKeepsTheFileInStep)
{
    const Value savedir = Global(G::savedir).Get();
    const auto write = [&](const char* name) {
        const Value f = CallBuiltin("file_text_open_write", {savedir + Value(name)});
        CallBuiltin("file_text_write_string", {f, "hero"});
        CallBuiltin("file_text_close", {f});
    };
    const auto exists = [&](const char* name) { return CallBuiltin("file_exists", {savedir + Value(name)}).IsTrue(); };
    write("Oldname.char");
    const auto rename = [&](const char* to) {
        Var(menu, I::loadedChar) = 1;
        Global(G::playername).SetAt(0, "Oldname");
        Go(37);
        Var(menu, I::pname) = to;   // typed; the name printer copies it on the way out
        Go(38);
    };
    rename("Oldname");
    EXPECT_EQ(State(), 37);
    EXPECT_EQ(Popups(), (std::vector<std::string>{"That name is already taken!"}));
    EXPECT_STREQ(Global(G::playername).At(0).Text(), "Oldname");
    rename("");
    EXPECT_EQ(State(), 2);
    EXPECT_EQ(Popups(), (std::vector<std::string>{"Name cannot be blank - reverted to old name."}));
    rename("Newname");
    EXPECT_EQ(State(), 2);
    EXPECT_TRUE(Popups().empty());
    EXPECT_TRUE(exists("Newname.char"));
    EXPECT_FALSE(exists("Oldname.char"));
    // No file under the old name: the old name back, with a warning.
    ClearSounds();
    rename("Other");
    EXPECT_FALSE(exists("Other.char"));
    EXPECT_EQ(Queued(qvx::ids::snd_warning), 1);
    // Without a picked hero the rename page is refused.
    Var(menu, I::loadedChar) = 0;
    Go(37);
    EXPECT_EQ(State(), 2);
    EXPECT_EQ(Popups(), (std::vector<std::string>{"You need to select a hero first!"}));
}

TEST_F(MenuPagesTest, TheCreditsRollUntilTheLastSectionIsInViewAndAnyKeyLeaves)
{
    CallScript("creditsIni");
    Global(G::guiToWorld) = 2;
    Go(47);
    const std::vector<CObjectInstance*> credits = All(qvx::ids::object::obj_credits);
    ASSERT_EQ(credits.size(), 1u);
    EXPECT_EQ(Global(G::creditY).AsReal().d, 0);
    const double length = Global(G::creditlength).AsReal().d;
    for (int i = 0; i < static_cast<int>(length * 2) + 10; ++i) Run(credits[0], "qvx_Object_obj_credits_Step_0");
    EXPECT_EQ(Global(G::creditY).AsReal().d, -(std::floor(length * 2) + 1));
    EXPECT_EQ(State(), 47);
    Record({"draw_text_ext_transformed"});
    Run(credits[0], "qvx_Object_obj_credits_Draw_64");
    EXPECT_FALSE(Recorded().empty());
    menu_test::g_Input.keysPressed = {65};
    Run(credits[0], "qvx_Object_obj_credits_Step_0");
    EXPECT_EQ(State(), 0);
    EXPECT_TRUE(All(qvx::ids::object::obj_credits).empty());
}
