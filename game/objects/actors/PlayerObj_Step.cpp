// The player's step: the respawn countdown with the co-op revive while
// dead, then regeneration, freezing, input, movement and upkeep in a fixed
// order; and the end step's merged stat recalculation.
#include "game/objects/actors/ActorObj.h"
#include "game/scripts/actors/Actors.h"
#include "game/scripts/buffs/Buffs.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/gui/Gui.h"
#include "game/scripts/players/Players.h"
#include "game/scripts/players/Players_Stats.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

// A living ally this close revives a dead player in a game of several.
constexpr double kPlayerObjReviveReach = 96;
// The HUD refresh the dead player's countdown queues (GUIrefreshDisplay).
constexpr int kPlayerObjRefreshScript = 479;
// The show-all-item-names action.
constexpr int kPlayerObjActionInspectAll = 27;

} // namespace

namespace qvx_units {

struct PlayerObjStep : qvx::Script {
    using Script::Script;

    // Each living ally near the dead player (self) takes one step off its
    // countdown and keeps one revive beam to it.
    void Revive()
    {
        using namespace qvx;
        const Value dead = Get(B::id);
        const Value deadX = Get(B::x), deadY = Get(B::y);
        QVX_WITH(ids::object::obj_player)
        {
            if (Self(I::death).Get().IsTrue() || Get(B::id) == dead) continue;
            if (Call(F::point_distance, {Get(B::x), Get(B::y), deadX, deadY}).AsReal() >= kPlayerObjReviveReach)
                continue;
            Other(I::spawntime) -= Real(1);
            CallScript(qvx_Script_controllerVibrate, {Other(I::ID), 0.15, 5});
            const Value reviver = Get(B::id);
            bool beamed = false;
            QVX_WITH(ids::object::obj_spawnbeam)
            {
                if (Self(I::papi).Get() == reviver && Self(I::target).Get() == dead) beamed = true;
            }
            if (beamed) continue;
            const int32_t beam = ToInt(Call(F::instance_create, {Get(B::x), Get(B::y), ids::object::obj_spawnbeam}).AsReal());
            Set(beam, I::papi, reviver);
            Set(beam, I::target, dead);
        }
    }

    void Dead()
    {
        using namespace qvx;
        const Value player = Self(I::ID).Get();
        if (Mod(GetReal(B::alarm, 5), 6) != 0) CallScript(qvx_Script_GUIrefreshDisplay, {player});
        if (!(Self(I::spawntime).AsReal() > 0)) return;
        const bool several = CallScript(qvx_Script_playerGetCount).AsReal() - Real(1) > 0;
        if (several && !Self(I::spawnforce).Get().IsTrue())
            Revive();
        else
            Self(I::spawntime) -= Real(1);
        const Real area = Global(G::worldlocation).AsReal();
        if (area == 0 || area == 997) Self(I::spawntime) = 0;
        if (Self(I::spawntime).AsReal() <= 0) {
            Self(I::spawntime) = 0;
            CallScript(qvx_Script_playerInitSpawn);
        }
        if (Mod(Self(I::spawntime).AsReal(), 12) > 0.5)
            CallScript(qvx_Script_GUIqueueUpdate, {player, kPlayerObjRefreshScript});
    }

    void Input()
    {
        using namespace qvx;
        const Value player = Self(I::ID).Get();
        CallScript(qvx_Script_isPlayerHoverItemTag, {player});
        if (CallScript(qvx_Script_buttonHold, {kPlayerObjActionInspectAll, player}).IsTrue()) return;
        CallScript(qvx_Script_isPlayerNearItem);
        if (player.AsReal() == 0 && !Global(G::playeronecontroller).Get().IsTrue()) {
            CallScript(qvx_Script_playerInspectItemMouse);
            CallScript(qvx_Script_playerClickMoveTo);
        }
        CallScript(qvx_Script_spellCast);
    }
};

} // namespace qvx_units

QVX_EVENT(obj_player, Step, 0)
{
    using actorobj::AtLeastOne;
    qvx_units::PlayerObjStep s(self, other, 0, nullptr);
    if (AtLeastOne(Global(G::gamepause).AsReal()) || Global(G::transition).AsReal() > 25 ||
        AtLeastOne(Global(G::popupActive).AsReal()))
        return;
    if (AtLeastOne(Self(I::death).AsReal())) {
        s.Dead();
        if (AtLeastOne(Self(I::death).AsReal())) return;
    }
    if (AtLeastOne(Self(I::spawning).AsReal())) return;
    if (Self(I::thornscooldown).Get().IsTrue()) Self(I::thornscooldown) -= Real(1);
    CallScript(qvx_Script_playerRegeneration);

    if (AtLeastOne(Global(G::cutscene).AsReal()) || Global(G::transition).AsReal() > 0) {
        Call(F::path_end);
        Self(I::SPEED) = 0;
        Self(I::canmove) = 1;
        Self(I::tumble) = 0;
        CallScript(qvx_Script_playerSetAnimation, {0});
        return;
    }
    const Value player = Self(I::ID).Get();
    const bool control = AtLeastOne(Self(I::playercontrol).AsReal());
    const bool dead = Self(I::death).Get().IsTrue();
    if (GetReal(B::image_speed) == 0 && GetReal(B::path_index) == -1 && !dead && control &&
        !Self(I::attacking).Get().IsTrue())
        CallScript(qvx_Script_playerSetAnimation, {0});
    const bool windowShut = Global(G::GUIpage).At(ToInt(Trunc(player.AsReal()))).AsReal() == -1;
    if (control && !dead && !Global(G::gameover).Get().IsTrue() && !Global(G::gamepause).Get().IsTrue() && windowShut)
        s.Input();
    CallScript(qvx_Script_playerMove);
    if (Self(I::playercontrol).Get().IsTrue() && Trunc(Global(G::gameover).AsReal()) == 0 &&
        Trunc(Global(G::gamepause).AsReal()) == 0) {
        CallScript(qvx_Script_buffLoop);
        CallScript(qvx_Script_playerCooldownsTick, {player});
        if (Global(G::GUIpage).At(ToInt(Trunc(player.AsReal()))).AsReal() == -1) {
            CallScript(qvx_Script_playerAimStick);
            CallScript(qvx_Script_playerBeltUse);
        }
    }
}

// However many changes asked for it this frame, one recalculation.
QVX_EVENT(obj_player, Step, 2)
{
    const Value player = Self(I::ID).Get();
    const int p = ToInt(Trunc(player.AsReal()));
    if (!Global(G::statrecalc).At(p).IsTrue()) return;
    Global(G::statrecalc).SetAt(p, 0);
    CallScript(qvx_Script_gearRecalculate, {player});
}
