// The road from the title to a new game in menuSetState: the class choice,
// the co-op join page, the name entry, the confirmation of each joined
// player's hero, the difficulty page, entering the world, and the credits.
#include "game/scripts/menus/MenuScreens.h"

namespace {

constexpr int kScreensLoadList = 2, kScreensNameEntry = 17;
constexpr int kScreensClassCaption = 743;
constexpr int kScreensStatDifficulty = 88;
constexpr double kScreensNarrowView = 1280;

} // namespace

namespace qvx_units {

// Four class figures, the class panels, the caption and the two arrows; the
// page opens on the Templar. Panels of an earlier visit are removed first,
// so that coming back from the name entry does not pile them up.
bool MenuScreens::ClassChoice()
{
    QVX_WITH(ids::object::obj_menu_special) Call(F::instance_destroy);
    SetMenu(I::backstate, 0);
    TitleCornerBack();
    const Real width = Global(G::view_width).AsReal();
    const Real s = width < kScreensNarrowView ? width / kScreensNarrowView : Real(1);
    const Real figuresY = ViewH() * 0.5 + 32 * s;
    const double offsets[] = {0, 64, 128, 196};
    for (int k = 0; k < 4; ++k)
        CallScript(qvx_Script_menuCreateMannequin, {ViewW() * 0.5 + offsets[k], figuresY, k, k + 1});
    Call(F::instance_create, {432, y0 + 40 * s, ids::object::obj_menu_classbio});
    Call(F::instance_create, {32, y0 + 40 * s, ids::object::obj_menu_classinfo});
    const Value caption = Text(x0, ViewH() * 0.5 - 64 * s, "Templar");
    SetOn(caption, I::static_, 0);
    SetOn(caption, I::ID, kScreensClassCaption);
    QVX_WITH(ids::object::obj_menu_mannequin)
    {
        if (!(Self(I::ID).AsReal() > 0.5)) EventUser(0);
    }
    Call(F::instance_create, {x0 - 100 * s, ViewH() * 0.5, ids::object::obj_menu_charswap_button});
    const Value right = Call(F::instance_create, {x0 + 68 * s, ViewH() * 0.5, ids::object::obj_menu_charswap_button});
    SetOn(right, I::swapDirection, 1);
    QVX_WITH(ToInt(right.AsReal())) Set(B::image_index, 13);
    Button(x0, ViewH() - 50, "Continue", 0, 17);
    Button(x0, ViewH() - 30, Locale("opt_back"), 1, 0);
    Center();
    SetMenu(I::menuMaxPos, 1);
    return true;
}

bool MenuScreens::CoopJoin()
{
    Global(G::playerisactive).SetAt(0, 1);
    SetMenu(I::currentPlayer, 0);
    for (int p = 0; p < 4; ++p) CallScript(qvx_Script_menuCreateJoiner, {x0 - 140, y0 + 36 * p, p});
    CallScript(qvx_Script_menuCreateHelpText,
               {x0 - 140, y0 + 128,
                "The save data of Player 1 will be used for the world and progress state. For the best experience, "
                "use characters with similar levels.",
                280});
    SetMenu(I::backstate, 0);
    Button(x0, y0 + 182, "Continue", 0, 19);
    Button(x0, y0 + 202, Locale("opt_back"), 1, 0);
    Center();
    SetMenu(I::menuMaxPos, 1);
    return true;
}

// The name keyboard and its three buttons. The save button reads "Save &
// Continue" while any later player has joined (that player's set-up comes
// next), else "Save & Enter World".
bool MenuScreens::NameEntry()
{
    SetMenu(I::backstate, 3);
    TitleCornerBack();
    const int me = CurrentPlayer();
    StringBuilder title;
    title << "Name Your Hero, Player " << Call(F::string, {me + 1});
    Text(x0, y0 - 38, title.Take());
    Call(F::instance_create, {x0, y0, ids::object::obj_menu_nameprinter});
    NameKeyboard();
    bool later = false;
    for (int p = me + 1; p < 4; ++p) later = later || Active(p);
    Button(x0, y0 + 150, later ? "Save & Continue" : "Save & Enter World", 27, 18);
    Button(x0, y0 + 170, "Random Name", 28, 48);
    Button(x0, y0 + 190, Locale("opt_back"), 29, 3);
    SetMenu(I::menuMaxPos, 29);
    return true;
}

// The current player's hero: a loaded one is taken as it is, a new one is
// created under the typed name; then the next joined player's set-up, or
// after the last one the difficulty page.
bool MenuScreens::ConfirmHero()
{
    if (Menu(I::prevstate).AsReal() == kScreensLoadList && Menu(I::loadedChar).AsReal() == 0)
        return Refuse(kScreensLoadList, "You need to select a hero to load!", true);
    const int me = CurrentPlayer();
    if (Call(F::string_length, {Global(G::playername).At(me)}).AsReal() < 1)
        return Refuse(kScreensNameEntry, "Please define a name!", true);
    if (!(Menu(I::loadedChar).AsReal() > 0.5)) {
        const Value made = CallScript(qvx_Script_characterCreateNew,
                                      {me, Global(G::playerclass).At(me), Global(G::playername).At(me)});
        if (!made.IsTrue()) {
            Log("CHARACTER BY THAT NAME ALREADY EXISTS");
            return Refuse(kScreensNameEntry, "A hero with that name already exists!", true);
        }
    }
    GoTo(AdvancePlayer() ? 19 : 20);
    return true;
}

bool MenuScreens::NextPlayerSetup()
{
    GoTo(Get(ids::object::obj_menu, I::playerstate, CurrentPlayer()));
    return true;
}

// Five difficulties in a row, opening on player 1's stored one; only "Enter
// World" and "Cancel" leave the page.
bool MenuScreens::DifficultyPage()
{
    SetMenu(I::menuPos, CallScript(qvx_Script_statGet, {0, kScreensStatDifficulty}));
    Global(G::difficulty) = CallScript(qvx_Script_statGet, {0, kScreensStatDifficulty});
    SetMenu(I::backstate, 20);
    Text(x0, y0 - 38, "Select Difficulty");
    for (int k = 0; k < 5; ++k) CallScript(qvx_Script_menuCreateDiff, {x0 + 75 * (k - 2), y0, k, k});
    Button(x0, y0 + 212, "Enter World", 5, 21);
    Button(x0, y0 + 232, "Cancel", 6, 0);
    Center();
    SetMenu(I::menuMaxPos, 6);
    return true;
}

// The world and its progress come from player 1's hero; the class panels go.
bool MenuScreens::EnterWorld()
{
    CallScript(qvx_Script_world_sync_to_player, {0});
    QVX_WITH(ids::object::obj_menu_special) Call(F::instance_destroy);
    CallScript(qvx_Script_world_enter);
    CallScript(qvx_Script_world_goto, {0});
    return true;
}

bool MenuScreens::StartCredits()
{
    CallScript(qvx_Script_audioSetMusic, {ids::mu_town});
    Call(F::instance_create, {0, 0, ids::object::obj_credits});
    return true;
}

} // namespace qvx_units
