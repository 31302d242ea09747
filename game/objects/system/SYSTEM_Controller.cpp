// The controller SYSTEM: one persistent instance, placed in the boot room,
// whose create event is the game's own start-up and whose other events carry
// the services of every frame. This file holds the start-up, the room start,
// the begin step, the game end and the alarms (the controller's timers).
#include "game/scripts/actors/Actors.h"
#include "game/scripts/areas/Areas.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/gui/Gui.h"
#include "game/scripts/hud/Hud.h"
#include "game/scripts/items/Items.h"
#include "game/scripts/loot/Loot.h"
#include "game/scripts/menus/Menus.h"
#include "game/scripts/monsters/Monsters.h"
#include "game/scripts/particles/Particles.h"
#include "game/scripts/players/Players.h"
#include "game/scripts/quests/Quests.h"
#include "game/scripts/settings/Settings.h"
#include "game/scripts/skills/Skills.h"
#include "game/scripts/skilltables/SkillTables.h"
#include "game/scripts/system/System.h"
#include "game/scripts/world/World.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

// The start-up: every game subsystem in its fixed order, the settings, the
// display mode, the cached area files of earlier runs removed, then the
// intro room is requested and the two periodic alarms start.
QVX_EVENT(SYSTEM, Create, 0)
{
    CallScript(qvx_Script_debug_log_ini);
    CallScript(qvx_Script_locClearTemp);
    CallScript(qvx_Script_resolutionIni);
    CallScript(qvx_Script_APIini);
    CallScript(qvx_Script_optionsIni);
    CallScript(qvx_Script_camIni);
    CallScript(qvx_Script_audioIni);
    CallScript(qvx_Script_controlsIni);
    CallScript(qvx_Script_minimapIni);
    CallScript(qvx_Script_announcementIni);
    CallScript(qvx_Script_sysIni);
    CallScript(qvx_Script_waypointSysIni);
    CallScript(qvx_Script_partSysIni);
    CallScript(qvx_Script_worldIni);
    CallScript(qvx_Script_consumeIndexAmount);
    CallScript(qvx_Script_itemGearScoreIni);
    CallScript(qvx_Script_pathfinding_setup);
    CallScript(qvx_Script_lightingIni);
    CallScript(qvx_Script_locIni);
    CallScript(qvx_Script_itemIndexData);
    CallScript(qvx_Script_itemIndexSetInfo);
    CallScript(qvx_Script_itemIndexEffects);
    CallScript(qvx_Script_classesIni);
    CallScript(qvx_Script_questIni);
    CallScript(qvx_Script_elementIni);
    CallScript(qvx_Script_skillIndexAll);
    CallScript(qvx_Script_multiPlayersIni);
    CallScript(qvx_Script_GUIini);
    CallScript(qvx_Script_itemEnchantIni);
    CallScript(qvx_Script_shrineIni);
    CallScript(qvx_Script_monsterIndexData);
    CallScript(qvx_Script_monsterIniStats);
    CallScript(qvx_Script_monsterIndexUniques);
    CallScript(qvx_Script_creditsIni);
    CallScript(qvx_Script_optionsRead);
    Set(B::depth, 999);
    Self(I::zoom) = 1;
    for (int p = 0; p < 4; ++p) Global(G::canPress).SetAt(p, 0);
    CallScript(qvx_Script_resolutionUpdateStart);
    CallScript(qvx_Script_resolutionSet);
    CallScript(qvx_Script_dungeonClearTemp);
    Call(F::room_goto, {ids::introroom});
    Set(B::alarm, 5, 5);
    Set(B::alarm, 10, 7);
}

// Every room: the game-over flag cleared, the world rooms set up, the
// display mode applied again.
QVX_EVENT(SYSTEM, Other, 4)
{
    Global(G::gameover) = 0;
    const Real here = GetReal(B::room);
    if (here == ids::gameroom || here == ids::restroom) CallScript(qvx_Script_world_begin);
    CallScript(qvx_Script_resolutionUpdateStart);
}

// One step of the area build; without a build every player's input is
// taken again this step.
QVX_EVENT(SYSTEM, Step, 1)
{
    if (Global(G::game_end_true).Get().IsTrue()) return;
    CallScript(qvx_Script_world_gen_step);
    if (!Global(G::generate).Get().IsTrue())
        for (int p = 0; p < 4; ++p) Global(G::canPress).SetAt(p, 1);
}

// The end of the program: the pads stop and the cached area files go.
QVX_EVENT(SYSTEM, Other, 3)
{
    CallScript(qvx_Script_controllerStopVibrate, {-3});
    CallScript(qvx_Script_debug_log_add, {" ==== FORCE-CLEARING TEMP DATA ==== "});
    CallScript(qvx_Script_dungeonClearTemp);
    CallScript(qvx_Script_debug_log_add, {" ==== GAME TERMINATED ==== "});
}

// ---- Alarms ------------------------------------------------------------------------------

// The end of a screen shake.
QVX_EVENT(SYSTEM, Alarm, 0)
{
    Global(G::screenshake) = 0;
    Global(G::screenshakeAmount) = 0;
    Global(G::screenshakeY) = 0;
}

// Polls the platform interface until it is ready, every 600 steps.
QVX_EVENT(SYSTEM, Alarm, 1)
{
    if (Global(G::STEAM).Get().IsTrue()) return;
    Global(G::STEAM) = CallScript(qvx_Script_APIrunning);
    if (Global(G::STEAM).Get().IsTrue())
        CallScript(qvx_Script_debug_log_add, {"STEAM READY"});
    else
        Set(B::alarm, 600, 1);
}

// Area travel, first half: the area left and the characters are saved.
QVX_EVENT(SYSTEM, Alarm, 2)
{
    CallScript(qvx_Script_dungeonSave, {Global(G::worldprevious)});
    CallScript(qvx_Script_minimapSave, {Global(G::worldprevious)});
    if (Global(G::worldprevious).AsReal() != 1)
        for (int p = 0; p < 4; ++p)
            if (Global(G::playerisactive).At(p).IsTrue()) CallScript(qvx_Script_characterSave, {p});
    CallScript(qvx_Script_dunClear);
    Set(B::alarm, 2, 6);
}

// Exit to the title menu.
QVX_EVENT(SYSTEM, Alarm, 4)
{
    Global(G::game) = 0;
    CallScript(qvx_Script_dunClear);
    Global(G::transition) = 0;
    for (int p = 0; p < 4; ++p) Global(G::savechar).SetAt(p, -1);
    Call(F::room_goto, {ids::menuroom});
}

// Instance culling, every 6 steps, outside the menu room.
QVX_EVENT(SYSTEM, Alarm, 5)
{
    Set(B::alarm, 6, 5);
    if (GetReal(B::room) != ids::menuroom) CallScript(qvx_Script_deactivateShit);
}

// Area travel, second half: the hub or the generated-area room.
QVX_EVENT(SYSTEM, Alarm, 6)
{
    if (Trunc(Global(G::worldlocation).AsReal()) == 0) {
        Global(G::game) = 0;
        Call(F::room_goto, {ids::restroom});
    } else {
        Global(G::game) = 1;
        Call(F::room_goto, {ids::gameroom});
    }
}

// Map exploration around the players (cells of 32 pixels, 20 cells round),
// every 10 steps; none during an area transition.
QVX_EVENT(SYSTEM, Alarm, 7)
{
    if (!Global(G::transition).Get().IsTrue()) {
        QVX_WITH(ids::object::obj_player)
        {
            CallScript(qvx_Script_minimapUpdate, {Call(F::floor, {Get(B::x) * 0.03125}),
                                                  Call(F::floor, {Get(B::y) * 0.03125}), 20});
        }
    }
    Set(B::alarm, 10, 7);
}

// Places the players after a revival: at the area's spawn cell, or near
// player 0. Without a player 0 to go by, they go to the spawn cell.
QVX_EVENT(SYSTEM, Alarm, 8)
{
    Value px, py;
    bool found = false;
    QVX_WITH(ids::object::obj_player)
    {
        if (!Self(I::ID).Get().IsTrue()) {
            px = Get(B::x);
            py = Get(B::y);
            Global(G::camx) = Get(B::x);
            Global(G::camy) = Get(B::y);
            found = true;
        }
    }
    const bool toSpawn = Self(I::spawndoor).Get().IsTrue() || !found;
    QVX_WITH(ids::object::obj_player)
    {
        CallScript(qvx_Script_playerSetSpawnTime, {15, 1});
        if (toSpawn) {
            CallScript(qvx_Script_spawnFind, {Global(G::spawnx).Get() * 32, Global(G::spawny).Get() * 32});
            Global(G::camx) = Get(B::x);
            Global(G::camy) = Get(B::y);
        } else {
            CallScript(qvx_Script_spawnFind, {px, py});
        }
    }
    Self(I::spawndoor) = 0;
}

// The game-over sound.
QVX_EVENT(SYSTEM, Alarm, 9)
{
    CallScript(qvx_Script_audioQueueSound, {ids::snd_gameover, 100});
}

// The end of the game-over sequence: followers are removed and the menu
// opens on its game-over page.
QVX_EVENT(SYSTEM, Alarm, 10)
{
    Global(G::gamepause) = 0;
    CallScript(qvx_Script_cutsceneEnd);
    QVX_WITH(ids::object::friendly)
    {
        if (Self(I::follower).Get().IsTrue()) Call(F::instance_destroy);
    }
    CallScript(qvx_Script_game_pause, {0});
}

// The window size two steps after a display change.
QVX_EVENT(SYSTEM, Alarm, 11)
{
    if (Call(F::window_get_fullscreen).IsTrue()) {
        const Real baseW = Global(G::VIEWWIDTH).AsReal(), baseH = Global(G::VIEWHEIGHT).AsReal();
        const Real fw = Trunc(baseW) != 0 ? Trunc(Trunc(Call(F::display_get_width).AsReal()) / Trunc(baseW)) : 0;
        const Real fh = Trunc(baseH) != 0 ? Trunc(Trunc(Call(F::display_get_height).AsReal()) / Trunc(baseH)) : 0;
        Call(F::window_set_size, {Call(F::floor, {baseW * fw}), Call(F::floor, {baseH * fh})});
    } else {
        Call(F::window_set_size, {Global(G::view_width), Global(G::view_height)});
    }
    if (Call(F::instance_exists, {ids::obj_menu}).IsTrue() && Get(ids::obj_menu, I::state).AsReal() == 9) {
        QVX_WITH(ids::obj_menu) CallScript(qvx_Script_menuSetState, {9});
    }
}
