// Game state: cut-scenes (while one runs, monsters, the camera, pausing and
// the kill-streak counter hold back), the end of the program, culling of
// instances far from the view, the game-over sequence and the monster level.
#include <algorithm>
#include <utility>
#include <vector>

#include "game/scripts/actors/Actors.h"
#include "game/scripts/areas/Areas.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/hud/Hud.h"
#include "game/scripts/players/Players.h"
#include "game/scripts/world/World.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

// A running kill streak is kept alive through the scene (at least 210 steps).
QVX_SCRIPT(cutsceneBegin)
{
    Global(G::cutscene) = 1;
    if (Global(G::killtimer).AsReal() > 0.5) CallScript(qvx_Script_killcountRefreshTime, {210});
    return 0;
}

// Every player gets control back.
QVX_SCRIPT(cutsceneEnd)
{
    Global(G::cutscene) = 0;
    QVX_WITH(ids::object::obj_player)
    {
        Self(I::playercontrol) = 1;
        Self(I::canmove) = 1;
        Self(I::attacking) = 0;
    }
    return 0;
}

// Arms the end of the program 30 steps from now (the controller's end step
// counts down), stops every pad and clears the cached area files.
QVX_SCRIPT(gameEndPrepare)
{
    Global(G::game_end_timer) = 30;
    Global(G::game_end_true) = 1;
    CallScript(qvx_Script_controllerStopVibrate, {-3});
    CallScript(qvx_Script_debug_log_add, {" ==== CLEARING TEMP DATA ==== "});
    CallScript(qvx_Script_dungeonClearTemp);
    return 0;
}

// Stops the rumble of one player's pad, or of all four for -3.
QVX_SCRIPT(controllerStopVibrate)
{
    if (ArgReal(0) == -3) {
        CallScript(qvx_Script_debug_log_add, {" ==== STOPPING ALL CONTROLLERS ==== "});
        for (int p = 0; p < 4; ++p) CallScript(qvx_Script_controllerVibrate, {p, 0, 0});
        return 0;
    }
    CallScript(qvx_Script_controllerVibrate, {Arg(0), 0, 0});
    return 0;
}

// Keeps only the instances near view 0 awake: everything within 128 pixels
// of it is woken, everything beyond 160 pixels put to sleep (the caller
// excepted), and the players and their companions are always awake. Not
// while paused, in a boss area or with culling off.
QVX_SCRIPT(deactivateShit)
{
    if (!(Trunc(Global(G::deactivate).AsReal()) > 0) || Global(G::gamepause).Get().IsTrue() ||
        Global(G::bossroom).Get().IsTrue())
        return 0;
    const Real x = GetReal(B::view_xview, 0);
    const Real y = GetReal(B::view_yview, 0);
    const Real w = GetReal(B::view_wview, 0);
    const Real h = GetReal(B::view_hview, 0);
    Call(F::instance_activate_region, {x - 128, y - 128, w + 256, h + 256, 1});
    Call(F::instance_deactivate_region, {x - 160, y - 160, w + 320, h + 320, 0, 1});
    Call(F::instance_activate_object, {ids::object::friendly});
    return 0;
}

QVX_SCRIPT(deactivateIni)
{
    Global(G::deactivate) = 1;
    CallScript(qvx_Script_deactivateShit);
    CallScript(qvx_Script_debug_log_add, {"Deactivating allllll shiz"});
    return 0;
}

// The last player has died: a cut-scene, the camera's hold, and the
// controller's alarms that open the game-over screen.
QVX_SCRIPT(game_set_over)
{
    CallScript(qvx_Script_debug_log_add, {"the game is over"});
    Global(G::gameover) = 1;
    Global(G::gameoverHide) = 60;
    CallScript(qvx_Script_cutsceneBegin);
    Global(G::camTimer) = 150;
    Global(G::camTarget) = 0;
    QVX_WITH(ids::object::SYSTEM)
    {
        Set(B::alarm, 150, 10);
        Set(B::alarm, 60, 9);
    }
    return 0;
}

// The party's level; on the lower difficulty bands player 0's gear score
// within 5 levels below it.
QVX_SCRIPT(getMonsterLevel)
{
    Real level = CallScript(qvx_Script_playerGetHighestLevel).AsReal();
    if (Global(G::d_mod).AsReal() <= 1) {
        const Real gear = CallScript(qvx_Script_playerCalculateGearScore, {0}).AsReal();
        const double clamped = std::clamp(gear.d, std::max(0.0, (level - 5).d), std::max(0.0, level.d));
        level = Call(F::round, {clamped}).AsReal();
    }
    const Real result = std::max(1.0, level.d);
    CallScript(qvx_Script_debug_log_add, {Value("Setting monsterlevel to...") + Call(F::string, {result})});
    return result;
}

// Once no enemy is left: the win sound and a portal on a free cell near the
// first player, at most 3 cells away in each direction, in neither its row
// nor its column, and in its line of sight. The cells of that square that
// qualify are gathered and one is drawn, so the search ends; with none, no
// portal appears.
QVX_SCRIPT(checkAllDead)
{
    if (Call(F::instance_number, {ids::object::enemy}).AsReal() >= 1 || Global(G::win).AsReal() != 0) return 0;
    Global(G::win) = 1;
    CallScript(qvx_Script_audioQueueSound, {ids::sound::snd_win, 70});
    const Value player = Call(F::instance_find, {ids::object::obj_player, 0});
    if (player.AsReal() < 0) return 0;
    Real px = 0, py = 0;
    QVX_WITH(ToInt(player.AsReal()))
    {
        px = Call(F::floor, {GetReal(B::x) / 32}).AsReal();
        py = Call(F::floor, {GetReal(B::y) / 32}).AsReal();
    }
    std::vector<std::pair<double, double>> cells;
    for (double cy = std::max(0.0, py.d - 3); cy <= std::min(99.0, py.d + 3); cy += 1) {
        for (double cx = std::max(0.0, px.d - 3); cx <= std::min(99.0, px.d + 3); cx += 1) {
            if (Real(cx) == px || Real(cy) == py) continue;
            if (Call(F::ds_grid_get, {Global(G::DUNGEON), cx, cy}).AsReal() != 0) continue;
            if (CallScript(qvx_Script_world_collision_line, {cx, cy, px, py, 0, 10}).IsTrue()) continue;
            cells.emplace_back(cx, cy);
        }
    }
    if (cells.empty()) return 0;
    const auto& cell = cells[static_cast<size_t>(ToInt(Call(F::irandom, {static_cast<double>(cells.size()) - 1}).AsReal()))];
    Call(F::instance_create, {cell.first * 32, cell.second * 32, ids::object::obj_portal});
    return 0;
}

QVX_SCRIPT(readmeEquations)
{
    return Value();
}
