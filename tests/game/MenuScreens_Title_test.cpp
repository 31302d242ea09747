// The title road of menuSetState: title page, hero menu, hero lists, the
// class, name and difficulty pages, and confirming heroes.
#include "game/MenuScreensFixture.h"

namespace I = qvx::I;
namespace G = qvx::G;
using qvx::Value;

namespace {

// What a page offers: ID, label, target.
struct Offer {
    double id;
    std::string text;
    double target;
};

} // namespace

class MenuTitleTest : public MenuScreensTest {
protected:
    void ExpectOffers(const std::vector<Offer>& offers)
    {
        const std::map<double, ButtonSeen> seen = Buttons();
        ASSERT_EQ(seen.size(), offers.size());
        for (const Offer& o : offers) {
            ASSERT_TRUE(seen.count(o.id)) << o.id;
            EXPECT_EQ(seen.at(o.id).text, o.text) << o.id;
            EXPECT_EQ(seen.at(o.id).target, o.target) << o.id;
        }
    }

    // A character file as the game writes it: the header list on line 1,
    // the stats map on line 8.
    void WriteHero(const std::string& name, double cls, double level, double id = 1234)
    {
        const Value list = CallBuiltin("ds_list_create");
        for (int i = 0; i < 19; ++i) CallBuiltin("ds_list_add", {list, i == 0 ? cls : i == 1 ? level : 0});
        const Value map = CallBuiltin("ds_map_create");
        CallBuiltin("ds_map_set", {map, 11, 3600});
        CallBuiltin("ds_map_set", {map, 87, id});
        CallBuiltin("ds_map_set", {map, 88, 3});
        const Value file = CallBuiltin("file_text_open_write", {Global(G::savedir).Get() + Value(name.c_str())});
        CallBuiltin("file_text_write_string", {file, CallBuiltin("ds_list_write", {list})});
        for (int line = 2; line <= 7; ++line) {
            CallBuiltin("file_text_writeln", {file});
            CallBuiltin("file_text_write_string", {file, "filler"});
        }
        CallBuiltin("file_text_writeln", {file});
        CallBuiltin("file_text_write_string", {file, CallBuiltin("ds_map_write", {map})});
        CallBuiltin("file_text_close", {file});
        CallBuiltin("ds_list_destroy", {list});
        CallBuiltin("ds_map_destroy", {map});
    }
    void OnePlayer()
    {
        Global(G::playerisactive).SetAt(0, 1);
    }
    // A view of the title rooms' size at the room origin.
    void View1280x720()
    {
        SetBuiltin(menu, qvx::B::view_xview, 0, 0);
        SetBuiltin(menu, qvx::B::view_yview, 0, 0);
        SetBuiltin(menu, qvx::B::view_wview, 1280, 0);
        SetBuiltin(menu, qvx::B::view_hview, 720, 0);
    }
    // The quest maps a hero's save writes (their start-up is not built).
    void QuestMaps()
    {
        for (int p = 0; p < 4; ++p) Global(G::questprogress).SetAt(p, CallBuiltin("ds_map_create"));
    }
};

TEST_F(MenuTitleTest, TheTitleAndTheHeroMenu)
{
    Go(0);
    ExpectOffers({{0, "Singleplayer", 1}, {1, "Local Multiplayer", 4}, {2, "Options", 5}, {3, "Help Index", 30},
                  {4, "Update Notes", 33}, {5, "Credits", 47}, {6, "Exit", 6}});
    EXPECT_EQ(MenuVar(I::menuMaxPos), 6);
    EXPECT_EQ(MenuVar(I::backstate), 0);
    for (int p = 0; p < 4; ++p) EXPECT_EQ(Var(menu, I::playerstate).At(p).AsReal().d, 3);
    // Escape does nothing on the title page.
    NoInput();
    menu_test::g_Input.keysPressed = {27};
    ClearLog();
    Step();
    EXPECT_TRUE(PagesAsked().empty());

    Var(menu, I::currentPlayer) = 2;
    Go(1);
    EXPECT_EQ(Global(G::playerisactive).At(0).AsReal().d, 1);
    EXPECT_EQ(MenuVar(I::currentPlayer), 0);
    ExpectOffers({{0, "Load Hero", 2}, {1, "New Hero", 3}, {2, "Reset Hero", 43},
                  {3, TextOf(CallScript("getText", {2, "opt_back"})), 0}});
    EXPECT_EQ(MenuVar(I::menuMaxPos), 3);
}

TEST_F(MenuTitleTest, AnEmptyHeroListWarnsOnceAndStillOffersItsButtons)
{
    OnePlayer();
    Go(2);
    EXPECT_TRUE(HasText("No Save Data Found"));
    EXPECT_TRUE(HasText("Load Your Hero"));
    for (CObjectInstance* t : All(qvx::ids::object::obj_menu_text))
        if (TextOf(Var(t, I::text)) == "No Save Data Found") {
            EXPECT_EQ(Builtin(t, qvx::B::x).AsReal().d, X0());
            EXPECT_EQ(Builtin(t, qvx::B::y).AsReal().d, Y0() + 150);
        }
    EXPECT_EQ(Queued(qvx::ids::snd_warning), 1);
    ExpectOffers({{0, "Play", 52}, {1, "Difficulty", 18}, {2, "Rename", 37}, {3, "Delete", 36}, {4, "Exit", 0}});
    EXPECT_EQ(MenuVar(I::menuMaxPos), 4);
    EXPECT_EQ(All(qvx::ids::object::obj_menu_text_help).size(), 2u);
    // Several players: "Load" instead, and the player in the title.
    Global(G::playerisactive).SetAt(1, 1);
    Var(menu, I::currentPlayer) = 1;
    Go(2);
    ExpectOffers({{0, "Load", 18}, {1, "Rename", 37}, {2, "Delete", 36}, {3, "Exit", 0}});
    EXPECT_TRUE(HasText("Load Your Hero, Player2"));
    Go(43);
    ExpectOffers({{0, "Reset", 44}, {1, "Cancel", 0}});
    EXPECT_EQ(MenuVar(I::menuMaxPos), 2);
}

TEST_F(MenuTitleTest, HeroCardsFillRowsAndTheListScrollsFromTheNinthRow)
{
    OnePlayer();
    View1280x720();
    for (const char* name : {"a.charb.char", "Bryn.char", "Cael.char"}) WriteHero(name, 2, 7);
    Global(G::playername).SetAt(1, "Cael");   // another player's hero is not listed
    Go(2);
    const std::vector<CObjectInstance*> cards = ById(qvx::ids::object::obj_menu_loadbutton);
    ASSERT_EQ(cards.size(), 2u);
    std::vector<std::string> names;
    for (size_t k = 0; k < cards.size(); ++k) {
        EXPECT_EQ(Builtin(cards[k], qvx::B::x).AsReal().d, 60 + 150 * k);
        EXPECT_EQ(Builtin(cards[k], qvx::B::y).AsReal().d, Y0());
        EXPECT_EQ(Var(cards[k], I::ID).AsReal().d, k);
        names.push_back(TextOf(Var(cards[k], I::textname)));
        EXPECT_EQ(Var(cards[k], I::class_).AsReal().d, 2);
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Bryn", "ab"}));
    EXPECT_EQ(Buttons().at(2).text, "Play");
    // 56 heroes fill eight rows of seven; the 57th starts the ninth, which
    // scrolls by 40.
    Global(G::playername).SetAt(1, "");
    for (int k = 3; k < 56; ++k) WriteHero("h" + std::to_string(k) + ".char", 1, 1);
    Go(2);
    EXPECT_EQ(All(qvx::ids::object::obj_menu_loadbutton).size(), 56u);
    EXPECT_TRUE(All(qvx::ids::object::obj_menu_scrollbar).empty());
    WriteHero("h56.char", 1, 1);
    Go(2);
    const std::vector<CObjectInstance*> bars = All(qvx::ids::object::obj_menu_scrollbar);
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(Var(bars[0], I::maxval).AsReal().d, 40);
}

TEST_F(MenuTitleTest, TheClassPageOpensOnTheTemplarAndDoesNotPileUpPanels)
{
    Go(3);
    // Four figures, the Templar picked and brought to the middle.
    const std::vector<CObjectInstance*> figures = ById(qvx::ids::object::obj_menu_mannequin);
    ASSERT_EQ(figures.size(), 4u);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Var(figures[k], I::class_).AsReal().d, k + 1);
    EXPECT_EQ(Builtin(figures[0], qvx::B::x).AsReal().d, ViewW() / 2);
    EXPECT_EQ(Global(G::playerclass).At(0).AsReal().d, 1);
    EXPECT_TRUE(HasText("Templar"));
    ExpectOffers({{0, "Continue", 17}, {1, TextOf(CallScript("getText", {2, "opt_back"})), 0}});
    EXPECT_EQ(MenuVar(I::menuMaxPos), 1);
    EXPECT_EQ(All(qvx::ids::object::obj_menu_special).size(), 2u);
    Go(17);
    Go(3);
    EXPECT_EQ(All(qvx::ids::object::obj_menu_special).size(), 2u);
    // Entering the world removes them.
    Go(21);
    EXPECT_TRUE(All(qvx::ids::object::obj_menu_special).empty());
}

TEST_F(MenuTitleTest, TheNameEntryHasItsKeysAndThreeButtons)
{
    Go(17);
    const std::vector<CObjectInstance*> keys = ById(qvx::ids::object::obj_menu_key);
    ASSERT_EQ(keys.size(), 27u);
    EXPECT_EQ(TextOf(Var(keys[0], I::key)), "A");
    EXPECT_EQ(TextOf(Var(keys[26], I::key)), "<<");
    EXPECT_EQ(Var(keys[26], I::ID).AsReal().d, 26);
    EXPECT_EQ(Builtin(keys[26], qvx::B::x).AsReal().d, X0() - 117 + 26 * 6);
    EXPECT_EQ(Builtin(keys[26], qvx::B::y).AsReal().d, Y0() + 48 + 52);
    ExpectOffers({{27, "Save & Enter World", 18}, {28, "Random Name", 48},
                  {29, TextOf(CallScript("getText", {2, "opt_back"})), 3}});
    EXPECT_EQ(MenuVar(I::menuMaxPos), 29);
    EXPECT_TRUE(HasText("Name Your Hero, Player 1"));
    // The save button continues while any later player has joined.
    struct Case {
        int player;
        std::vector<int> joined;
        const char* label;
    };
    for (const Case& c : {Case{1, {0, 1, 2}, "Save & Continue"}, Case{2, {0, 1, 2}, "Save & Enter World"},
                          Case{0, {0, 2}, "Save & Continue"}, Case{3, {0, 1, 2, 3}, "Save & Enter World"}}) {
        for (int p = 0; p < 4; ++p) Global(G::playerisactive).SetAt(p, 0);
        for (int p : c.joined) Global(G::playerisactive).SetAt(p, 1);
        Var(menu, I::currentPlayer) = c.player;
        Go(17);
        EXPECT_EQ(Buttons().at(27).text, c.label) << c.player;
    }
}

TEST_F(MenuTitleTest, ConfirmingAHeroRefusesBadNamesAndMovesOnToTheNextPlayer)
{
    OnePlayer();
    QuestMaps();
    // "Load" on the hero list without a card.
    WriteHero("Listed.char", 1, 3);
    Go(2);
    ClearSounds();
    Go(18);
    EXPECT_EQ(State(), 2);
    EXPECT_EQ(Popups(), (std::vector<std::string>{"You need to select a hero to load!"}));
    EXPECT_EQ(Queued(qvx::ids::snd_warning), 1);
    // An empty name.
    Go(17);
    ClearSounds();
    Go(18);
    EXPECT_EQ(State(), 17);
    EXPECT_EQ(Popups(), (std::vector<std::string>{"Please define a name!"}));
    EXPECT_EQ(Queued(qvx::ids::snd_warning), 1);
    // A taken name.
    WriteHero("Taken.char", 1, 3);
    StartLog();
    Var(menu, I::pname) = "Taken";
    Go(18);
    EXPECT_EQ(State(), 17);
    EXPECT_EQ(Popups(), (std::vector<std::string>{"A hero with that name already exists!"}));
    const std::vector<std::string> log = LogMessages();
    EXPECT_NE(std::find(log.begin(), log.end(), "CHARACTER BY THAT NAME ALREADY EXISTS"), log.end());
    // One new hero: the difficulty page, player 0 again.
    Var(menu, I::pname) = "Fresh";
    Global(G::playerclass).SetAt(0, 1);
    Go(18);
    EXPECT_EQ(State(), 20);
    EXPECT_EQ(MenuVar(I::currentPlayer), 0);
    EXPECT_TRUE(CallBuiltin("file_exists", {Global(G::savedir).Get() + Value("Fresh.char")}).IsTrue());
    // Players 0 and 1: player 1's set-up (the page kept for him).
    Global(G::playerisactive).SetAt(1, 1);
    Var(menu, I::playerstate).SetAt(1, 2);
    Go(17);
    Var(menu, I::pname) = "Second";
    ClearLog();
    Go(18);
    EXPECT_EQ(MenuVar(I::currentPlayer), 1);
    EXPECT_EQ(PagesAsked(), (std::vector<std::string>{"menuSetState(18)", "menuSetState(19)", "menuSetState(2)"}));
}

TEST_F(MenuTitleTest, PlayWithOnePlayerEntersTheWorldAtTheHerosDifficulty)
{
    OnePlayer();
    Go(2);
    Go(52);
    EXPECT_EQ(Popups(), (std::vector<std::string>{"You need to select a hero to load!"}));
    Go(2);
    Var(menu, I::loadedChar) = 1;
    CallScript("statAdd", {0, 88, 3});
    ClearLog();
    Go(52);
    EXPECT_EQ(Global(G::difficulty).AsReal().d, 3);
    EXPECT_EQ(PagesAsked(), (std::vector<std::string>{"menuSetState(52)", "menuSetState(21)"}));
    EXPECT_EQ(MenuVar(I::currentPlayer), 0);
}

TEST_F(MenuTitleTest, TheDifficultyPageOpensOnTheStoredLevelAndEscapeIsInert)
{
    CallScript("statAdd", {0, 88, 2});
    Go(20);
    EXPECT_EQ(MenuVar(I::menuPos), 2);
    EXPECT_EQ(Global(G::difficulty).AsReal().d, 2);
    EXPECT_EQ(MenuVar(I::backstate), 20);
    const auto levels = CallsOf("menuCreateDiff");
    ASSERT_EQ(levels.size(), 5u);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(Num(levels[k][0]), X0() + 75 * (k - 2));
        EXPECT_EQ(Num(levels[k][3]), k);
    }
    ExpectOffers({{5, "Enter World", 21}, {6, "Cancel", 0}});
    EXPECT_EQ(MenuVar(I::menuMaxPos), 6);
    menu_test::g_Input.keysPressed = {27};
    ClearLog();
    Step();
    EXPECT_TRUE(PagesAsked().empty());
}
