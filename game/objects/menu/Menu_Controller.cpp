// The menu controller obj_menu, less its step: the create event (in the
// title rooms it also returns the game to its state before any game and
// builds the main page), the timers, the begin step that hands every player
// one activation a step, and the drawing of the title screen.
#include "game/scripts/areas/Areas.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/gui/Gui.h"
#include "game/scripts/hud/Hud.h"
#include "game/scripts/menus/Menus.h"
#include "game/scripts/menus/Menus_Internal.h"
#include "game/scripts/players/Players.h"
#include "game/scripts/quests/Quests.h"
#include "game/scripts/system/System.h"
#include "game/scripts/world/World.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

constexpr int kPlayers = 4;
constexpr int kTitleKeys = 26;
constexpr double kVersion = 0.653;
constexpr const char* kCreditLine = "@loomcraftgame   www.loomcraft-game.net   (c) the Loomcraft makers";

} // namespace

namespace qvx_units {

// The title initialisation of the create event: the world and the players
// as before any game, the display mode and the title music, the main page.
struct MenuTitleReset : qvx::Script {
    using Script::Script;

    void Run()
    {
        Global(G::transition) = 10;
        for (int p = 0; p < kPlayers; ++p) Global(G::savechar).SetAt(p, -1);
        for (int p = 0; p < kPlayers; ++p) Global(G::inventoryTab).SetAt(p, 0);
        CallScript(qvx_Script_sessionGenerateAnomalyID);
        CallScript(qvx_Script_sessionGenerateID);
        CallScript(qvx_Script_resolutionFix,
                   {0, 0, Call(F::ds_map_find_value, {Global(G::optionmap), "fullscreen"})});
        CallScript(qvx_Script_audioSetMusic, {ids::mu_main});
        for (int p = 0; p < kPlayers; ++p) Self(I::playerstate).SetAt(p, 3);
        Global(G::worldprevious) = 1;
        Global(G::worldlocation) = 1;
        Self(I::drawbg) = 1;
        for (int p = 0; p < kPlayers; ++p) Global(G::GUIpage).SetAt(p, -1);
        Global(G::difficulty) = 1;
        Global(G::lighting_amb_col) = 16777215;
        Global(G::lighting_amb_dark) = 0;
        Global(G::lighting_amb_str) = 1;
        CallScript(qvx_Script_questDataFlush);
        CallScript(qvx_Script_waypointFlush);
        CallScript(qvx_Script_classesIni);
        CallScript(qvx_Script_killcountEnd);
        CallScript(qvx_Script_announcementClear);
        CallScript(qvx_Script_multiPlayersClear);
        CallScript(qvx_Script_progressReset, {"all"});
        CallScript(qvx_Script_areaDataReset);
        Global(G::worldprevious) = 1;
        Global(G::worldlocation) = 1;
        CallScript(qvx_Script_menuSetState, {0});
        CallScript(qvx_Script_lightingSetZone, {Global(G::worldlocation)});
        for (int i = 0; i < kTitleKeys; ++i) {
            const char key[2] = {static_cast<char>('A' + i), 0};
            Self(I::kkey).SetAt(i, key);
        }
        Self(I::kkey).SetAt(kTitleKeys, "<<");
        Set(B::alarm, 180, 5);
        CallScript(qvx_Script_dungeonClearTemp);
    }
};

} // namespace qvx_units

QVX_EVENT(obj_menu, Create, 0)
{
    Self(I::helpfile) = "";
    Self(I::pname) = "";
    Self(I::poldname) = "";
    Self(I::prevstate) = 0;
    Self(I::state) = 0;
    const Real room = GetReal(B::room);
    if (room == ids::menuroom || room == ids::brightroom) {
        qvx_units::MenuTitleReset reset(self, other, 0, nullptr);
        reset.Run();
    } else {
        Self(I::drawbg) = 0;
    }
    Set(B::alarm, 15, 1);
    CallScript(qvx_Script_controllersCheck);
    Self(I::activedrag) = menus::kNoone;
    Self(I::activedropdown) = menus::kNoone;
    Self(I::loadedChar) = 0;
    Self(I::menuPos) = 0;
    Self(I::currentPlayer) = 0;
    for (int p = 0; p < kPlayers; ++p) Global(G::canPress).SetAt(p, 0);
    Self(I::backstate) = 0;
    Self(I::state) = 0;
    Self(I::updatestate) = menus::kNoone;
    Self(I::init) = 0;
    Set(B::alarm, room == ids::brightroom ? 5 : 60, 0);
    Self(I::blink) = 0;
    Set(B::alarm, 15, 2);
}

// The menu takes input.
QVX_EVENT(obj_menu, Alarm, 0)
{
    Self(I::init) = 1;
}

// Gamepads plugged in or out are noticed on the pages where a player may
// pick up a pad.
QVX_EVENT(obj_menu, Alarm, 1)
{
    const int page = ToInt(Trunc(Self(I::state).AsReal()));
    if (page == 0 || page == 1 || page == 4 || page == 5 || page == 10 || (page >= 12 && page <= 15))
        CallScript(qvx_Script_controllersCheck);
    Set(B::alarm, 15, 1);
}

// The blink phase of the join widgets.
QVX_EVENT(obj_menu, Alarm, 2)
{
    Self(I::blink) = Self(I::blink).Get().IsTrue() ? 0 : 1;
    Set(B::alarm, 30, 2);
}

// An idle flourish: the class figure of a random class plays one of its
// idle animations.
QVX_EVENT(obj_menu, Alarm, 5)
{
    const Real pick = Call(F::irandom, {3}).AsReal() + 1;
    QVX_WITH(ids::object::obj_menu_mannequin)
    {
        if (Self(I::class_).AsReal() == pick)
            CallScript(qvx_Script_mannequinSetAnimation, {Call(F::choose, {4, 5, 6, 7, 8})});
    }
    Set(B::alarm, Call(F::irandom_range, {600, 900}), 5);
}

// Begin step: one activation for every player in this step.
QVX_EVENT(obj_menu, Step, 1)
{
    if (!Self(I::init).Get().IsTrue()) return;
    for (int p = 0; p < kPlayers; ++p) Global(G::canPress).SetAt(p, 1);
}

// Room start.
QVX_EVENT(obj_menu, Other, 4)
{
    if (GetReal(B::room) == ids::menuroom) Set(B::alarm, 1, 11);
}

// The title background over one view from the room origin, and behind the
// pause menu of a game room the frozen frame of the paused game.
QVX_EVENT(obj_menu, Draw, 0)
{
    if (Self(I::drawbg).Get().IsTrue())
        Call(F::draw_background_ext, {ids::background::bg_main, 0, 0, GetReal(B::view_wview, 0) / 1920,
                                      GetReal(B::view_hview, 0) / 1080, 0, 0xFFFFFF, 1});
    const Real room = GetReal(B::room);
    if (room == ids::menuroom || room == ids::brightroom) return;
    if (!Global(G::gamepause).Get().IsTrue()) return;
    if (!Call(F::surface_exists, {Global(G::pausesur)}).IsTrue()) return;
    const Real s = GetReal(B::view_wview, 0) / Call(F::surface_get_width, {Get(B::application_surface)}).AsReal();
    Call(F::draw_surface_ext,
         {Global(G::pausesur), Get(B::view_xview, 0), Get(B::view_yview, 0), s, s, 0, 0xFFFFFF, 1});
}

// The version text of the title screen, and on the main page the credit
// line at the bottom.
QVX_EVENT(obj_menu, Draw, 64)
{
    if (GetReal(B::room) != ids::menuroom) return;
    Call(F::draw_set_font, {Trunc(Global(G::font).At(1).AsReal())});
    const Real w = Call(F::display_get_gui_width).AsReal();
    const Real h = Call(F::display_get_gui_height).AsReal();
    const Value k = Global(G::view_hratio).Get();
    if (Self(I::state).AsReal() == 0) {
        Call(F::draw_set_halign, {1});
        Call(F::draw_set_valign, {2});
        CallScript(qvx_Script_draw_text_outline, {w * 0.5, h - 16, kCreditLine, menus::kColourNormal, k, 3000});
    }
    Call(F::draw_set_halign, {0});
    Call(F::draw_set_valign, {0});
    StringBuilder version;
    version << "Version " << CallScript(qvx_Script_versionString, {kVersion}) << " BETA#EARLY ACCESS";
    CallScript(qvx_Script_draw_text_outline, {4, 4, version.Take(), menus::kColourNormal, k, 3000});
    Call(F::draw_set_halign, {1});
}
