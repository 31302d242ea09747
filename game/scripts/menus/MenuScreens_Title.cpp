// The title road of menuSetState: the title page, the hero menu, the hero
// lists (load and reset) read from the character files, and "Play" with the
// picked hero.
#include "game/scripts/menus/MenuScreens.h"

namespace {

constexpr int kTitlePlayers = 4;
constexpr int kTitleLoadList = 2, kTitleResetList = 43;
// The hero cards: the grid's left edge, the pitch of cards and rows, and the
// room left for the side buttons at the right of the view.
constexpr double kTitleCardsLeft = 60, kTitleCardPitch = 150, kTitleRowPitch = 70, kTitleSideRoom = 180;
// The side buttons and the info panels of the single-player list.
constexpr double kTitleSideButtons = 78, kTitleInfoLeft = 117, kTitleInfoWidth = 140;
constexpr int kTitleInfoName = 564, kTitleInfoDifficulty = 563;
// Lines of a character file: the header list is line 1, the stats map line 8.
constexpr int kTitleLinesBetween = 7;
constexpr int kTitleStatTime = 11, kTitleStatCharacterId = 87, kTitleStatDifficulty = 88, kTitleStatVersion = 99;

struct TitleRow {
    const char* label;
    double dy;
    int target;
};

} // namespace

namespace qvx_units {

bool MenuScreens::TitlePage()
{
    static constexpr TitleRow kRows[] = {{"Singleplayer", 36, 1}, {"Local Multiplayer", 56, 4},
                                            {"Options", 76, 5},       {"Help Index", 106, 30},
                                            {"Update Notes", 126, 33}, {"Credits", 146, 47},
                                            {"Exit", 192, 6}};
    CallScript(qvx_Script_multiPlayersClear);
    for (int p = 0; p < kTitlePlayers; ++p) Self(I::playerstate).SetAt(p, 3);
    SetMenu(I::currentPlayer, 0);
    SetMenu(I::backstate, 0);
    int id = 0;
    for (const TitleRow& row : kRows) Button(x0, y0 + row.dy, row.label, id++, row.target);
    Center();
    SetMenu(I::menuMaxPos, 6);
    return true;
}

bool MenuScreens::HeroMenu()
{
    Global(G::playerisactive).SetAt(0, 1);
    SetMenu(I::currentPlayer, 0);
    SetMenu(I::backstate, 0);
    Button(x0, y0 + 36, "Load Hero", 0, 2);
    Button(x0, y0 + 56, "New Hero", 1, 3);
    Button(x0, y0 + 76, "Reset Hero", 2, 43);
    Button(x0, y0 + 106, Locale("opt_back"), 3, 0);
    Center();
    SetMenu(I::menuMaxPos, 3);
    return true;
}

// One card per character file of the save folder, in the order of the
// search; the heroes of the other players and test heroes are left out.
bool MenuScreens::HeroList(int page)
{
    const int me = CurrentPlayer();
    SetMenu(I::backstate, 0);
    SetMenu(I::loadedChar, 0);
    Global(G::playername).SetAt(me, "");
    const Real players = CallScript(qvx_Script_playerGetCount).AsReal();
    const bool single = players == 1;
    StringBuilder title;
    title << (page == kTitleLoadList ? "Load Your Hero" : "Reset A Hero");
    if (me > 0 || players > 1) title << ", Player" << Call(F::string, {me + 1});
    const Value heading = Text(x0, y0 - 38, title.Take());
    SetOn(heading, I::static_, 1);
    CallScript(qvx_Script_testmodeDeleteOld);

    const Value savedir = Global(G::savedir);
    Value file = Call(F::file_find_first, {savedir + Value("*.char"), 0});
    const Value list = Call(F::ds_list_create);
    const Value map = Call(F::ds_map_create);
    if (Call(F::string_length, {file}).AsReal() == 0) {
        Text(x0, y0 + 150, "No Save Data Found");
        Sound(ids::snd_warning);
    }
    Real column = 0, row = 0;
    Self(I::maxx2) = ViewW() - kTitleSideRoom;
    int next = 0;
    for (; Call(F::string_length, {file}).AsReal() > 0; file = Call(F::file_find_next)) {
        Call(F::ds_list_clear, {list});
        Call(F::ds_map_clear, {map});
        const Value name = Call(F::string_replace_all, {file, ".char", ""});
        bool taken = false;
        for (int p = 0; p < kTitlePlayers; ++p) taken = taken || Global(G::playername).At(p) == name;
        if (taken) continue;
        const Value handle = Call(F::file_text_open_read, {savedir + file});
        if (handle.AsReal() == -1) continue;
        const Value header = Call(F::file_text_read_string, {handle});
        for (int i = 0; i < kTitleLinesBetween; ++i) Call(F::file_text_readln, {handle});
        const Value stats = Call(F::file_text_read_string, {handle});
        Call(F::file_text_close, {handle});
        if (Call(F::string_length, {stats}).AsReal() < 5 || Call(F::string_length, {header}).AsReal() < 5) {
            StringBuilder why;
            why << "failed to read save data for save " << name << " when creating load button";
            Log(why.Take());
            continue;
        }
        Call(F::ds_map_read, {map, CallScript(qvx_Script_hexStringExpand, {stats})});
        Call(F::ds_list_read, {list, CallScript(qvx_Script_hexStringExpand, {header})});
        const Real entries = Call(F::ds_list_size, {list}).AsReal();
        const Value cls = Call(F::ds_list_find_value, {list, 0});
        const Value level = Call(F::ds_list_find_value, {list, 1});
        const Value mastery = entries > 15 ? Call(F::ds_list_find_value, {list, 15}) : Value(0);
        const Value colour = entries > 18 ? Call(F::ds_list_find_value, {list, 18}) : Value(0);
        const Value time = Call(F::ds_map_find_value, {map, kTitleStatTime});
        const Value version = Call(F::ds_map_find_value, {map, kTitleStatVersion});
        if (CallScript(qvx_Script_characterIDisTESTMODE, {Call(F::ds_map_find_value, {map, kTitleStatCharacterId})})
                .IsTrue()) {
            StringBuilder why;
            why << "skipping to load character: " << Call(F::string, {name});
            Log(why.Take());
            continue;
        }
        if (column + kTitleCardPitch >= Self(I::maxx2).AsReal()) {
            column = 0;
            row += kTitleRowPitch;
        }
        CallScript(qvx_Script_menuCreateLoadButton, {kTitleCardsLeft + column, y0 + row, next, name, cls, level,
                                                     time, version, mastery, colour});
        column += kTitleCardPitch;
        ++next;
    }
    Call(F::file_find_close);
    Call(F::ds_list_destroy, {list});
    Call(F::ds_map_destroy, {map});

    const Real sideX = ViewW() - kTitleSideButtons;
    auto side = [&](Real dy, const char* label, int id, int target) {
        const Value b = Button(sideX, y0 + dy, label, id, target);
        SetOn(b, I::static_, 1);
        QVX_WITH(ToInt(b.AsReal()))
        {
            Set(B::sprite_index, ids::spr_menu_button_tiny);
            Set(B::mask_index, ids::spr_menu_button_tiny);
        }
    };
    int last;
    if (page == kTitleResetList) {
        side(50, "Reset", next, 44);
        side(70, "Cancel", next + 1, 0);
        last = next + 2;
    } else {
        int id = next;
        if (single) {
            for (const auto& [dy, panelId] : {std::pair{5.0, kTitleInfoName}, std::pair{25.0, kTitleInfoDifficulty}}) {
                const Value panel =
                    CallScript(qvx_Script_menuCreateHelpText, {ViewW() - kTitleInfoLeft, y0 + dy, "", kTitleInfoWidth});
                SetOn(panel, I::ID, panelId);
                SetOn(panel, I::static_, 1);
            }
            side(50, "Play", id++, 52);
            side(70, "Difficulty", id++, 18);
        } else {
            side(70, "Load", id++, 18);
        }
        side(95, "Rename", id++, 37);
        side(120, "Delete", id++, 36);
        side(145, "Exit", id, 0);
        last = id;
    }
    if (y0 + row >= ViewH() - 100)
        CallScript(qvx_Script_menuCreateScroll, {30, y0 - 32, y0 + row + 100 - ViewH()});
    SetMenu(I::menuMaxPos, last);
    return true;
}

// "Play": after a picked hero the next joined player's set-up, or after the
// last player the difficulty page (several players) or the world at the
// hero's own difficulty (one player).
bool MenuScreens::PlayPickedHero()
{
    if (Menu(I::prevstate).AsReal() == kTitleLoadList && Menu(I::loadedChar).AsReal() == 0)
        return Refuse(kTitleLoadList, "You need to select a hero to load!", true);
    int next = 19;
    if (!AdvancePlayer()) {
        if (CallScript(qvx_Script_playerGetCount).AsReal() > 1) {
            next = 20;
        } else {
            Global(G::difficulty) = CallScript(qvx_Script_statGet, {0, kTitleStatDifficulty});
            next = 21;
        }
    }
    GoTo(next);
    return true;
}

} // namespace qvx_units
