// The menu state machine menuSetState, shared by its files: the frame that
// every call runs (log, teardown, origin), one function per page or action,
// and the helpers the pages share. A page function answers whether the call
// ends in the common tail (false: it went back to another page with a
// message and returns at once).
#pragma once

#include "game/scripts/actors/Actors.h"
#include "game/scripts/areas/Areas.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/menus/MenuHero.h"
#include "game/scripts/menus/Menus.h"
#include "game/scripts/menus/Menus_Internal.h"
#include "game/scripts/players/Players.h"
#include "game/scripts/players/Players_Stats.h"
#include "game/scripts/quests/Quests.h"
#include "game/scripts/settings/Settings.h"
#include "game/scripts/system/System.h"
#include "game/scripts/world/World.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

QVX_DECLARE_SCRIPT(testmodeDeleteOld);
QVX_DECLARE_SCRIPT(draw_text_shadow_ext_scale);
// Option widgets the pages place.
QVX_DECLARE_SCRIPT(menuCreateCheckbox);
QVX_DECLARE_SCRIPT(menuCreateDropdown);
QVX_DECLARE_SCRIPT(menuCreateDiff);
// What the pages ask of the world, the skills and the items.
QVX_DECLARE_SCRIPT(world_sync_to_player);
QVX_DECLARE_SCRIPT(world_enter);
QVX_DECLARE_SCRIPT(playerRemoveAllCooldowns);
QVX_DECLARE_SCRIPT(equipmentCalculateValue);

namespace qvx_units {
using namespace ::qvx;

struct MenuOptionRow;

struct MenuScreens : qvx::Script {
    using Script::Script;

    // The pages, by state.
    bool TitlePage();
    bool HeroMenu();
    bool HeroList(int page);
    bool PlayPickedHero();
    bool ClassChoice();
    bool CoopJoin();
    bool NameEntry();
    bool ConfirmHero();
    bool NextPlayerSetup();
    bool DifficultyPage();
    bool EnterWorld();
    bool StartCredits();
    bool OptionsIndex();
    bool AudioOptions();
    bool VideoOptions();
    bool GameplayOptions();
    bool AmbientLight();
    bool InterfaceOptions();
    bool ControlsPage();
    bool GamepadSettings(int page);
    bool KeyBindings(int page);
    bool QuitQuestion();
    bool QuitGame();
    bool PausePage();
    bool ExitQuestion(int page);
    bool SaveAndQuit();
    bool ReturnToGame();
    bool SaveToTitle();
    bool GameOverPage();
    bool PaidRespawn(int page);
    bool HomeRespawn();
    bool LeaveChallenge();
    bool DocumentIndex(int page);
    bool DocumentPage(int page);
    bool DeleteHero();
    bool DeleteQuestion();
    bool RenamePage();
    bool RenameHero();
    bool ResetQuestion();
    bool ResetHero();

protected:
    // The page's origin and the column offset of the option pages.
    qvx::Real x0 = 0, y0 = 0, xoff = 0;

    // Variables of the menu controller.
    qvx::Value Menu(qvx::I::InstanceSlot slot) { return Get(ids::object::obj_menu, slot); }
    void SetMenu(qvx::I::InstanceSlot slot, const qvx::Value& v) { Set(ids::object::obj_menu, slot, v); }
    int CurrentPlayer() { return qvx::ToInt(qvx::Trunc(Menu(qvx::I::currentPlayer).AsReal())); }
    bool Active(int player) { return Global(qvx::G::playerisactive).At(player).IsTrue(); }
    bool InRoom(int room) { return GetReal(qvx::B::room) == room; }

    qvx::Real ViewX() { return GetReal(qvx::B::view_xview, 0); }
    qvx::Real ViewY() { return GetReal(qvx::B::view_yview, 0); }
    qvx::Real ViewW() { return GetReal(qvx::B::view_wview, 0); }
    qvx::Real ViewH() { return GetReal(qvx::B::view_hview, 0); }

    qvx::Value Locale(const char* key) { return CallScript(qvx_Script_getText, {2, key}); }
    qvx::Value Button(qvx::Real x, qvx::Real y, const qvx::Value& label, qvx::Real id, const qvx::Value& target)
    {
        return CallScript(qvx_Script_menuCreateButton, {x, y, label, id, target});
    }
    qvx::Value Text(qvx::Real x, qvx::Real y, const qvx::Value& text)
    {
        return CallScript(qvx_Script_menuCreateText, {x, y, text});
    }
    void SetOn(const qvx::Value& inst, qvx::I::InstanceSlot slot, const qvx::Value& v)
    {
        Set(qvx::ToInt(inst.AsReal()), slot, v);
    }
    void Center() { CallScript(qvx_Script_menuCenter); }
    // The corner back button of the pages shown in play too, and the one of
    // the pages shown in the title rooms only.
    void CornerBack()
    {
        CallScript(qvx_Script_menuCreateBackButton, {ViewX() + ViewW() - 32, ViewY() + 32, Menu(qvx::I::backstate)});
    }
    void TitleCornerBack()
    {
        CallScript(qvx_Script_menuCreateBackButton, {ViewW() - 32, 26, Menu(qvx::I::backstate)});
    }
    void Sound(int sound) { CallScript(qvx_Script_audioQueueSound, {sound, menus::kSoundPriority}); }
    void Log(const qvx::Value& text) { CallScript(qvx_Script_debug_log_add, {text}); }
    void GoTo(const qvx::Value& page) { CallScript(qvx_Script_menuSetState, {page}); }
    // A message in the middle of view 0, over the page just built.
    void Popup(const char* text)
    {
        CallScript(qvx_Script_menuCreatePopupInfo, {ViewX() + ViewW() * 0.5, ViewY() + ViewH() * 0.5, text});
    }
    // Back to another page with a message (and the warning sound): the
    // nested call builds that page and runs its tail; this call ends.
    bool Refuse(int page, const char* text, bool warning)
    {
        GoTo(page);
        if (warning) Sound(ids::snd_warning);
        Popup(text);
        return false;
    }
    // The next joined player after the current one: true when there is one
    // (currentPlayer moves to it), false after the last (currentPlayer 0).
    bool AdvancePlayer();
    // The 27 keys of the name keyboard under the page's origin.
    void NameKeyboard();
    // Option columns: rows at x0 + xoff with IDs from 0 (a settings key with
    // `suffix` appended), a drop-down from a list of choices, and the close
    // of the option pages (accept button, centring, corner back button).
    void OptionRows(const MenuOptionRow* rows, size_t count, bool locale, const qvx::Value& suffix);
    void Dropdown(qvx::Real x, qvx::Real y, const qvx::Value& label, int id, const qvx::Value& key,
                  const qvx::Value* choices, size_t count);
    void FinishOptions(qvx::Real acceptDy, int acceptId);
};

} // namespace qvx_units
