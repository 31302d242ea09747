// The controller's step and end step: the services every frame needs, in a
// fixed order. Leaving the game stops all of them; a pause, an area build or
// an open popup stop everything after the sound and music.
#include <algorithm>
#include <cmath>

#include "game/scripts/actors/Actors.h"
#include "game/scripts/areas/Areas.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/gui/Gui.h"
#include "game/scripts/hud/Hud.h"
#include "game/scripts/inventory/Inventory.h"
#include "game/scripts/items/Items.h"
#include "game/scripts/monsters/Monsters.h"
#include "game/scripts/players/Players.h"
#include "game/scripts/screens/Screens.h"
#include "game/scripts/world/World.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

// A flag that counts as set from 1 up (its whole part above 0).
bool IsOn(qvx::Real r)
{
    return std::trunc(r.d) > 0;
}

// A stick is centred when both its axes lie strictly inside +-0.2.
constexpr double kStickDeadZone = 0.2;

// The anomaly progress at which the milestone fires.
constexpr double kAnomalyGoal = 100;
constexpr int kAnomalyPortalArea = 1006;
// Monsters with the "Explosive" mod burst by themselves: no gibbing.
constexpr int kModExplosive = 9;

// The pause action of `buttonPressed`.
constexpr int kActionPause = 25;
constexpr int kKeyEscape = 27;

} // namespace

namespace qvx_units {

struct ControllerStep : qvx::Script {
    using Script::Script;

    // The stick repeat delays of player p: both blocks count down; a stick
    // found centred frees its block at once.
    void StickDelays(int p)
    {
        using namespace qvx;
        Slot delay = Global(G::stickdelay);
        for (int stick = 0; stick < 2; ++stick)
            if (delay.At(p, stick).IsTrue()) delay.SetAt(p, stick, delay.At(p, stick) - 1);
        if (!Global(G::useController).At(p).IsTrue()) return;
        const Value pad = Global(G::controllerID).At(p);
        const int axes[2][2] = {{32785, 32786}, {32787, 32788}};   // gp_axislh/lv, gp_axisrh/rv
        for (int stick = 0; stick < 2; ++stick) {
            if (!delay.At(p, stick).IsTrue()) continue;
            const Real h = Call(F::gamepad_axis_value, {pad, axes[stick][0]}).AsReal();
            const Real v = Call(F::gamepad_axis_value, {pad, axes[stick][1]}).AsReal();
            if (h > -kStickDeadZone && h < kStickDeadZone && v > -kStickDeadZone && v < kStickDeadZone)
                delay.SetAt(p, stick, 0);
        }
    }

    // Enemies follow the monster level; then a share of the monsters get
    // their AI checks.
    void MonsterUpkeep()
    {
        using namespace qvx;
        QVX_WITH(ids::object::enemy)
        {
            const Value target = std::max(1.0, Global(G::monsterlevel).AsReal().d);
            if (Self(I::level).Get() != target && !Self(I::death).Get().IsTrue())
                CallScript(qvx_Script_monsterStatsUpdate);
        }
        CallScript(qvx_Script_monsterlistLoop);
    }

    // The path-finding grid, refreshed every 13th counted step.
    void PathRefresh()
    {
        using namespace qvx;
        Global(G::pathrefresh) += Real(1);
        if (Global(G::pathrefresh).Get().IsTrue()) {
            CallScript(qvx_Script_pathfinding_refresh);
            Global(G::pathrefresh) = Global(G::pathrefreshrate).Get();
        }
    }

    // In the anomaly modes a full progress bar opens a portal, or on every
    // third level starts the boss fight and clears the remaining enemies.
    void AnomalyMilestone()
    {
        using namespace qvx;
        if (Global(G::anomalySpawnedNext).Get().IsTrue()) return;
        if (Global(G::anomalyProgress).AsReal() < kAnomalyGoal) return;
        Global(G::anomalySpawnedNext) = 1;
        Global(G::anomalyProgress) = 0;
        // The position of the first player instance.
        Value x, y;
        QVX_WITH(ToInt(Call(F::instance_find, {ids::object::obj_player, 0}).AsReal()))
        {
            x = Get(B::x);
            y = Get(B::y);
        }
        if (Truth(Mod(Global(G::anomalyLevel).AsReal(), 3))) {
            const Value node = CallScript(qvx_Script_instanceSpawn, {x, y, ids::object::node_anomaly_portal_spawn});
            Set(ToInt(node.AsReal()), I::destination, kAnomalyPortalArea);
            return;
        }
        Global(G::anomalyBossFight) = 1;
        CallScript(qvx_Script_instanceSpawn, {x, y, ids::object::node_anomaly_boss_spawn});
        QVX_WITH(ids::object::enemy)
        {
            if (Self(I::death).Get().IsTrue()) continue;
            if (!CallScript(qvx_Script_hasMod, {kModExplosive}).IsTrue()) CallScript(qvx_Script_actorGib);
            EventUser(9);
            Call(F::part_particles_create,
                 {Global(G::ps_spell), Get(B::x), Get(B::y), Global(G::p_thunderstrike), 1});
        }
    }
};

} // namespace qvx_units

QVX_EVENT(SYSTEM, Step, 0)
{
    qvx_units::ControllerStep services(self, other, 0, nullptr);
    if (Global(G::game_end_true).Get().IsTrue()) return;
    if (Call(F::os_is_paused).IsTrue()) Call(F::io_clear);
    for (int p = 0; p < 4; ++p) services.StickDelays(p);
    CallScript(qvx_Script_detectScreenshot);
    CallScript(qvx_Script_camStep);
    CallScript(qvx_Script_audioSoundPlay);
    CallScript(qvx_Script_audioMusicPlay);
    if (IsOn(Global(G::gamepause).AsReal()) || IsOn(Global(G::generate).AsReal()) ||
        IsOn(Global(G::popupActive).AsReal()))
        return;
    CallScript(qvx_Script_killcountLoop);
    CallScript(qvx_Script_crystalcountLoop);
    const Real here = GetReal(B::room);
    if ((here == ids::gameroom && IsOn(Global(G::game).AsReal())) || here == ids::restroom)
        services.MonsterUpkeep();
    if (here == ids::gameroom || here == ids::restroom) services.PathRefresh();
    CallScript(qvx_Script_itemFlash);
    const Real mode = Global(G::gamemode).AsReal();
    if (mode == 2 || mode == 3) services.AnomalyMilestone();
    if (GetReal(B::alarm, 5) == -1) Set(B::alarm, 6, 5);
    if (GetReal(B::alarm, 7) == -1) Set(B::alarm, 10, 7);
    CallScript(qvx_Script_controllersCheck);
}

// The quit countdown, deferred character saves, the pause action, and in the
// world rooms the target display, window navigation and the GUI refresh
// queue; last the mouse position is recorded.
QVX_EVENT(SYSTEM, Step, 2)
{
    if (Global(G::game_end_true).Get().IsTrue()) {
        Global(G::game_end_timer) -= Real(1);
        if (Global(G::game_end_timer).AsReal() <= 0) Call(F::game_end);
        return;
    }
    Slot savechar = Global(G::savechar);
    for (int p = 0; p < 4; ++p) {
        if (savechar.At(p).IsTrue()) savechar.SetAt(p, savechar.At(p) - 1);
        if (savechar.At(p).AsReal() == 0) {
            savechar.SetAt(p, -1);
            CallScript(qvx_Script_characterSave, {p});
        }
    }
    const Real here = GetReal(B::room);
    if (!Global(G::gameover).Get().IsTrue() && !Global(G::generate).Get().IsTrue() &&
        !Global(G::popupActive).Get().IsTrue() && here != ids::menuroom && here != ids::introroom &&
        here != ids::bootroom) {
        for (int p = 0; p < 4; ++p) {
            if (!Global(G::playerisactive).At(p).IsTrue()) continue;
            if (!CallScript(qvx_Script_buttonPressed, {kActionPause, p}).IsTrue()) continue;
            if (Call(F::keyboard_check, {kKeyEscape}).IsTrue() && p == 0 && Global(G::GUIpage).At(0).AsReal() != -1)
                continue;
            Global(G::pauseMenuCtrl) = p;
            CallScript(qvx_Script_game_pause, {p});
            break;
        }
    }
    if (IsOn(Global(G::gamepause).AsReal()) || IsOn(Global(G::popupActive).AsReal())) return;
    if ((here == ids::gameroom || here == ids::restroom) && !Global(G::gamepause).Get().IsTrue()) {
        CallScript(qvx_Script_playersDrawTarget);
        for (int p = 0; p < 4; ++p) {
            if (!Global(G::playerisactive).At(p).IsTrue() || !Global(G::isalive).At(p).IsTrue()) continue;
            switch (ToInt(Trunc(Global(G::GUIpage).At(p).AsReal()))) {
            case 0: case 4: case 6: case 7:
                CallScript(qvx_Script_GUInavigateInventory, {p});
                CallScript(qvx_Script_GUInavigateInventoryMouse, {p});
                break;
            case 1:
                CallScript(qvx_Script_GUInavigateTalents, {p});
                CallScript(qvx_Script_GUInavigateTalentsMouse, {p});
                break;
            case 2:
                CallScript(qvx_Script_GUInavigateQuest, {p});
                CallScript(qvx_Script_GUInavigateQuestMouse, {p});
                break;
            case 3:
                CallScript(qvx_Script_GUInavigateStats, {p});
                CallScript(qvx_Script_GUInavigateStatsMouse, {p});
                break;
            default: break;
            }
        }
        for (int p = 0; p < 4; ++p) {
            const Value list = Global(G::GUIupdate).At(p);
            for (Real j = 0; j < Call(F::ds_list_size, {list}).AsReal(); j += 1)
                Call(F::script_execute, {Trunc(Call(F::ds_list_find_value, {list, j}).AsReal()), p});
            Call(F::ds_list_clear, {list});
        }
    }
    Global(G::mouse_xprev) = Get(B::mouse_x);
    Global(G::mouse_yprev) = Get(B::mouse_y);
}
