// The player object's creation and its timed services: rumble off, played
// time, lamps lit on the way, the cast frame, the spawn-in, the end of a
// tumble, companion checks and the collection of pickups.
#include "game/objects/actors/ActorObj.h"
#include "game/scripts/actors/Actors.h"
#include "game/scripts/areas/Areas.h"
#include "game/scripts/hud/Hud.h"
#include "game/scripts/players/Players.h"
#include "game/scripts/players/Players_Stats.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

// A lamp closer than this is lit when nothing stands between.
constexpr double kPlayerObjLampReach = 200;
constexpr int kPlayerObjLampPeriod = 30;
constexpr int kPlayerObjPickupPeriod = 10;
constexpr double kPlayerObjPickupReach = 72;
constexpr int kPlayerObjCompanionPeriod = 300;
// Stats 11 "Total Time Played" and 36 "Pickup Radius".
constexpr int kPlayerObjStatTime = 11;
constexpr int kPlayerObjStatPickupRadius = 36;

} // namespace

QVX_EVENT(obj_player, Create, 0)
{
    EventInherited();
    CallScript(qvx_Script_lightIni, {1, 96, Global(G::lighting_src_col), 1, 0});
    Set(B::alarm, kPlayerObjLampPeriod, 2);
    Set(B::alarm, kPlayerObjPickupPeriod, 3);
}

QVX_EVENT(obj_player, Alarm, 0)
{
    Call(F::gamepad_set_vibration, {Global(G::controllerID).At(ToInt(Trunc(Self(I::ID).AsReal()))), 0, 0});
}

QVX_EVENT(obj_player, Alarm, 1)
{
    Set(B::alarm, 60, 1);
    CallScript(qvx_Script_statAdd, {Self(I::ID), kPlayerObjStatTime, 1});
}

// Unlit lamps in reach and in sight light up; none during a transition or
// in a boss fight.
QVX_EVENT(obj_player, Alarm, 2)
{
    if (!Global(G::transition).Get().IsTrue() &&
        !CallScript(qvx_Script_areaCheckBossfight, {Global(G::worldlocation)}).IsTrue()) {
        QVX_WITH(ids::object::LIGHTSOURCE)
        {
            if (Self(I::light_on).Get().IsTrue()) continue;
            const Value px = GetOf(other, B::x), py = GetOf(other, B::y);
            if (Call(F::point_distance, {Get(B::x), Get(B::y), px, py}).AsReal() >= kPlayerObjLampReach) continue;
            if (CallScript(qvx_Script_world_collision_line, {Get(B::x), Get(B::y), px, py, -3, 10}).IsTrue()) continue;
            EventUser(4);
        }
    }
    Set(B::alarm, kPlayerObjLampPeriod, 2);
}

// Pickups near the player or one of its own companions come to the player.
QVX_EVENT(obj_player, Alarm, 3)
{
    if (!Self(I::death).Get().IsTrue()) {
        const Value collector = Get(B::id);
        const Value player = Self(I::ID).Get();
        QVX_WITH(ids::object::friendly)
        {
            if (Get(B::id) != collector && Self(I::papi).Get() != collector) continue;
            QVX_WITH(ids::object::PICKUP)
            {
                if (Self(I::move).Get().IsTrue() || Self(I::pickupHold).Get().IsTrue()) continue;
                const Real d = Call(F::point_distance, {Get(B::x), Get(B::y), GetOf(other, B::x), GetOf(other, B::y)})
                                   .AsReal();
                const Real reach =
                    Real(kPlayerObjPickupReach) *
                    (Real(1) + CallScript(qvx_Script_statGet, {player, kPlayerObjStatPickupRadius}).AsReal());
                if (d < reach) {
                    Self(I::papi) = collector;
                    EventUser(0);
                }
            }
        }
    }
    Set(B::alarm, kPlayerObjPickupPeriod, 3);
}

QVX_EVENT(obj_player, Alarm, 4)
{
    CallScript(qvx_Script_spellPerform);
}

QVX_EVENT(obj_player, Alarm, 5)
{
    CallScript(qvx_Script_playerInitSpawn);
}

QVX_EVENT(obj_player, Alarm, 6)
{
    Self(I::tumble) = 0;
    Self(I::SPEED) = 0;
}

QVX_EVENT(obj_player, Alarm, 7)
{
    if (!Self(I::death).Get().IsTrue() && !Self(I::spawning).Get().IsTrue())
        CallScript(qvx_Script_playerCheckCompanions);
    Set(B::alarm, kPlayerObjCompanionPeriod, 7);
}

QVX_EVENT(obj_player, Alarm, 9) {}
