// The hero cards of the hero lists: what a card shows of a hero's file, the
// load on a press (refused for a hero another slot holds, cleared on a
// failed load), and the card's drawing and fading in its band.
#include "game/MenuHeroFixture.h"

using qvx::Value;
namespace I = qvx::I;
namespace G = qvx::G;
namespace B = qvx::B;
namespace obj = qvx::ids::object;

class MenuHeroCardTest : public MenuHeroTest {
protected:
    CObjectInstance* Card(double y, double id, const char* name, Value cls = 2, Value time = 3725,
                          Value version = 0.653)
    {
        CallScript("menuCreateLoadButton", {10, y, id, name, cls, 12, time, version, 0, 0});
        CObjectInstance* made = nullptr;
        for (int n = 0;; ++n) {
            CObjectInstance* c = First(obj::obj_menu_loadbutton, n);
            if (c == nullptr) break;
            if (Var(c, I::ID).AsReal().d == id) made = c;
        }
        // The band of a 720-unit-high view.
        if (made != nullptr) Var(made, I::maxy) = 620;
        return made;
    }
    void Press(CObjectInstance* card) { Run(card, "qvx_Object_obj_menu_loadbutton_Other_10"); }
    void Draw(CObjectInstance* card) { Run(card, "qvx_Object_obj_menu_loadbutton_Draw_64"); }
};

TEST_F(MenuHeroCardTest, ACardShowsTheHerosLinesAndFallsBackForMissingKeys)
{
    CObjectInstance* card = Card(100, 3, "Ann");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(TextOf(card, I::textname), "Ann");
    EXPECT_EQ(TextOf(card, I::textclass), "Berserker");
    EXPECT_EQ(TextOf(card, I::texttime), "01:02");
    EXPECT_EQ(TextOf(card, I::textversion), "0.65.3");
    EXPECT_EQ(Var(card, I::charsprite).AsReal().d, qvx::ids::sprite::spr_berserker_idle);
    EXPECT_FLOAT_EQ(Builtin(card, B::depth).AsReal().d, -1000002);
    // No colour of its own: the class colour stands in.
    EXPECT_EQ(Var(card, I::mod_color).AsReal().d, Var(card, I::my_color).AsReal().d);
    RecordTexts();
    Draw(card);
    const std::vector<std::string> texts = TextsDrawn();
    EXPECT_TRUE(Has(texts, ", Level 12 + M0, ")) << texts.size();
    EXPECT_TRUE(Has(texts, ", V. 0.65.3, "));

    // A statistics map without the time and the version keys; a damaged
    // class number shows as the neutral class.
    CObjectInstance* old = Card(100, 4, "Old", 7, Value(), Value());
    EXPECT_EQ(TextOf(old, I::texttime), "2777777777:46");
    EXPECT_EQ(TextOf(old, I::textversion), "0.00.0");
    EXPECT_EQ(TextOf(old, I::textclass), "Peasant");
}

TEST_F(MenuHeroCardTest, APressRefusesAHeroAnotherSlotHoldsAndIgnoresCardsOutsideTheBand)
{
    Global(G::savedir) = "save\\";
    CObjectInstance* card = Card(100, 0, "Ann");
    Global(G::playername).SetAt(2, "Ann");
    Global(G::playername).SetAt(0, "Bob");
    Var(menu, I::currentPlayer) = 0;
    Press(card);
    EXPECT_EQ(PopupText(), "This character is already loaded by another player.");
    EXPECT_STREQ(Global(G::playername).At(0).Text(), "Bob");
    EXPECT_EQ(Queued(qvx::ids::snd_menublam), 1);

    // Beyond the band: nothing at all, not even the sound.
    ClearSounds();
    for (const double y : {Var(card, I::maxy).AsReal().d + 1, Var(card, I::miny).AsReal().d - 1}) {
        SetBuiltin(card, B::y, y);
        Press(card);
        EXPECT_EQ(Queued(qvx::ids::snd_menublam), 0) << y;
    }
}

// A hero saved the game's own way into slot 0's save folder.
class MenuHeroLoadTest : public MenuHeroCardTest {
protected:
    void SetUp() override
    {
        MenuHeroCardTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Global(G::savedir) = "save\\";
        Global(G::backupdir) = "save\\backups\\";
        Global(G::dundir) = "temp\\";
        Global(G::areaVisited) = CallBuiltin("ds_map_create");
        Global(G::actUnlocked) = CallBuiltin("ds_map_create");
        for (int a = 1; a <= 5; ++a) CallBuiltin("ds_map_set", {Global(G::actUnlocked), a, 0});
        Global(G::waypoint) = CallBuiltin("ds_map_create");
        Global(G::waypointmap) = CallBuiltin("ds_grid_create", {10, 20});
        for (int p = 0; p < 4; ++p) {
            Global(G::activeSkillSelectMap).SetAt(p, CallBuiltin("ds_map_create"));
            Global(G::questprogress).SetAt(p, CallBuiltin("ds_map_create"));
            Global(G::questlog).SetAt(p, CallBuiltin("ds_list_create"));
        }
        CallScript("multiPlayersIni");
        Global(G::difficulty) = 3;
        Global(G::playerstashsize) = 30;
        Global(G::playername).SetAt(0, "Ann");
        Global(G::playerclass).SetAt(0, 2);
        Global(G::playerlevel).SetAt(0, 12);
        // The maps the game keeps filled (an empty map writes an empty line).
        CallBuiltin("ds_map_set", {Global(G::questprogress).At(0), 1, 0});
        CallBuiltin("ds_map_set", {Global(G::playertalents).At(0), 1, 0});
        CallBuiltin("ds_map_set", {Global(G::playerseed).At(0), 1, 5});
        CallBuiltin("ds_map_set", {Global(G::activeSkillSelectMap).At(0), 1, 2});
        CallScript("characterSave", {0});
        Global(G::playername).SetAt(0, "");
    }
};

TEST_F(MenuHeroLoadTest, ALoadLightsItsCardAndMovesTheCursorByPage)
{
    CObjectInstance* other = Card(100, 1, "Cid");
    CObjectInstance* card = Card(100, 0, "Ann");
    struct Case {
        double state, players, pos;
    } cases[] = {{2, 1, 16}, {2, 2, 17}, {43, 1, 18}};
    for (const Case& c : cases) {
        Page(c.state, 20);
        for (int p = 0; p < 4; ++p) Global(G::playerisactive).SetAt(p, p < c.players ? 1 : 0);
        Var(other, I::LOAD) = 1;
        Var(menu, I::loadedChar) = 0;
        Press(card);
        EXPECT_EQ(Var(card, I::LOAD).AsReal().d, 1);
        EXPECT_EQ(Var(other, I::LOAD).AsReal().d, 0);
        EXPECT_EQ(MenuVar(I::loadedChar), 1);
        EXPECT_EQ(MenuVar(I::menuPos), c.pos) << c.state << " " << c.players;
        EXPECT_STREQ(Global(G::playername).At(0).Text(), "Ann");
    }
    EXPECT_EQ(PopupText(), "");

    // A failed load after it leaves nothing loaded over the cleared slot.
    Press(other);
    EXPECT_EQ(PopupText(), "Save file incomplete or corrupted. Unable to read data.");
    EXPECT_EQ(Var(card, I::LOAD).AsReal().d, 0);
    EXPECT_EQ(MenuVar(I::loadedChar), 0);
}

TEST_F(MenuHeroCardTest, TheCardFadesAndShrinksOutsideItsBandAndPlacesItsTexts)
{
    CObjectInstance* card = Card(100, 0, "Ann");
    const double maxy = Var(card, I::maxy).AsReal().d;
    RecordTexts();
    Record({"draw_surface_ext"});
    SetBuiltin(card, B::y, maxy + 30);
    Draw(card);
    EXPECT_DOUBLE_EQ(Builtin(card, B::image_alpha).AsReal().d, 0.75);
    ASSERT_EQ(Calls("draw_surface_ext").size(), 1u);
    EXPECT_NE(Calls("draw_surface_ext")[0].find(", 1.50, 1.50, 0, 16777215, 1)"), std::string::npos)
        << Calls("draw_surface_ext")[0];
    const double frame = Var(card, I::anim_index).AsReal().d;
    SetBuiltin(card, B::y, maxy + 60);
    const size_t before = Recorded().size();
    Draw(card);
    EXPECT_EQ(Recorded().size(), before) << "nothing drawn at the band's edge + 60";
    EXPECT_EQ(Var(card, I::anim_index).AsReal().d, frame);

    // The name at the rounded left edge plus 34 x S; the time right-aligned.
    Var(card, I::miny) = 0;
    SetBuiltin(card, B::x, 100.4);
    SetBuiltin(card, B::y, 50.4);
    const size_t from = Recorded().size();
    Draw(card);
    const std::vector<std::string> texts = TextsDrawn(from);
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(Args(texts[0]).rfind("168, 62, Ann, ", 0), 0u) << texts[0];
    EXPECT_EQ(Args(texts[3]).rfind("388, 134, 01:02, ", 0), 0u) << texts[3];
}
