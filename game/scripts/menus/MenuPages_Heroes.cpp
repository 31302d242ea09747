// What the hero lists do with a picked hero in menuSetState: deleting it
// (question and action), renaming it (page and action) and resetting its
// world progress (question and action).
#include "game/scripts/menus/MenuScreens.h"

namespace {

constexpr int kPagesHeroesLoadList = 2, kPagesHeroesResetList = 43, kPagesHeroesRenamePage = 37;
constexpr int kPagesHeroesActs = 5;
constexpr const char* kPagesHeroesNoChoice = "You need to select a hero first!";

} // namespace

namespace qvx_units {

bool MenuScreens::DeleteQuestion()
{
    if (!(Menu(I::loadedChar).AsReal() > 0.5)) return Refuse(kPagesHeroesLoadList, kPagesHeroesNoChoice, true);
    Call(F::instance_create, {x0, y0, ids::object::obj_menu_deleteconfirm});
    Sound(ids::snd_warning);
    Button(x0, y0 + 120, "No, I've changed my mind", 0, 2);
    Button(x0, y0 + 152, "Yes, delete this hero", 1, 35);
    Center();
    SetMenu(I::menuMaxPos, 1);
    return true;
}

bool MenuScreens::DeleteHero()
{
    CallScript(qvx_Script_characterDelete, {Global(G::playername).At(CurrentPlayer())});
    GoTo(kPagesHeroesLoadList);
    return true;
}

bool MenuScreens::ResetQuestion()
{
    if (!(Menu(I::loadedChar).AsReal() > 0.5)) return Refuse(kPagesHeroesResetList, kPagesHeroesNoChoice, true);
    Call(F::instance_create, {x0, y0, ids::object::obj_menu_reset_confirm});
    Sound(ids::snd_warning);
    Button(x0, y0 + 120, "No", 0, 43);
    Button(x0, y0 + 152, "Yes, reset this hero", 1, 45);
    SetMenu(I::menuMaxPos, 1);
    return true;
}

// The hero keeps everything but its world progress: waypoints, quests, act
// unlocks and area seeds start afresh, and it is saved at once.
bool MenuScreens::ResetHero()
{
    const int me = CurrentPlayer();
    CallScript(qvx_Script_characterLoad, {me, Global(G::playername).At(me)});
    CallScript(qvx_Script_waypointFlush);
    CallScript(qvx_Script_questDataFlush);
    for (int act = 1; act <= kPagesHeroesActs; ++act) Call(F::ds_map_set, {Global(G::actUnlocked), act, 0});
    CallScript(qvx_Script_playerGenerateWorldSeeds, {me});
    CallScript(qvx_Script_characterSave, {me});
    GoTo(kPagesHeroesResetList);
    return true;
}

bool MenuScreens::RenamePage()
{
    const int me = CurrentPlayer();
    SetMenu(I::backstate, kPagesHeroesLoadList);
    SetMenu(I::poldname, Global(G::playername).At(me));
    if (!(Menu(I::loadedChar).AsReal() > 0.5)) return Refuse(kPagesHeroesLoadList, kPagesHeroesNoChoice, true);
    TitleCornerBack();
    StringBuilder title;
    title << "Rename Your Hero, Player " << Call(F::string, {me + 1});
    Text(x0, y0 - 38, title.Take());
    Call(F::instance_create, {x0, y0, ids::object::obj_menu_nameprinter});
    NameKeyboard();
    Button(x0, y0 + 150, "Update Name", 27, 38);
    Button(x0, y0 + 170, "Random Name", 28, 48);
    Button(x0, y0 + 190, "Cancel", 29, 2);
    SetMenu(I::menuMaxPos, 29);
    return true;
}

// The hero's character file takes the new name. A blank or taken name is
// refused with the old name back; a file that cannot be renamed (none under
// the old name, or the rename refused) keeps the old name too, with the
// warning sound, so the name shown always matches the file.
bool MenuScreens::RenameHero()
{
    const int me = CurrentPlayer();
    const Value oldName = Menu(I::poldname);
    const Value newName = Global(G::playername).At(me);
    if (newName == Value("")) {
        Global(G::playername).SetAt(me, oldName);
        GoTo(kPagesHeroesLoadList);
        Popup("Name cannot be blank - reverted to old name.");
        return false;
    }
    const Value savedir = Global(G::savedir);
    const Value newPath = savedir + Call(F::string, {newName}) + Value(".char");
    if (Call(F::file_exists, {newPath}).IsTrue()) {
        Global(G::playername).SetAt(me, oldName);
        GoTo(kPagesHeroesRenamePage);
        Popup("That name is already taken!");
        return false;
    }
    const Value oldPath = savedir + Call(F::string, {oldName}) + Value(".char");
    const Value found = Call(F::file_find_first, {oldPath, 0});
    bool renamed = false;
    if (Call(F::string_length, {found}).AsReal() > 0) {
        Log("FOUND FILE TO RENAME");
        renamed = Call(F::file_rename, {oldPath, newPath}).IsTrue();
        if (!renamed) Log(Value("FILE RENAME FAILED, PATH: ") + savedir);
    }
    Call(F::file_find_close);
    if (!renamed) {
        Global(G::playername).SetAt(me, oldName);
        Sound(ids::snd_warning);
    }
    SetMenu(I::poldname, "");
    GoTo(kPagesHeroesLoadList);
    return true;
}

} // namespace qvx_units
