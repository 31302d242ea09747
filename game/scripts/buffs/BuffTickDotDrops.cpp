// Debuff ticks that drop a skill object on their carrier: the poison clouds
// of "Rumbling Stomach" and the falling stars of "Star Struck".
#include "game/scripts/actors/Actors.h"
#include "game/scripts/buffs/BuffGrid.h"
#include "game/scripts/buffs/BuffTickDot.h"
#include "game/scripts/skills/Skills.h"
#include "game_ids.h"

namespace {

// No cloud is dropped while more than this many exist, whoever dropped them.
constexpr double kBuffTickDotDropsCloudLimit = 29;
constexpr int kBuffTickDotDropsStarStruck = 327;
constexpr int kBuffTickDotDropsConcussion = 265;
// The reach of a star of a source that is no player.
constexpr double kBuffTickDotDropsStarReach = 36;
constexpr double kBuffTickDotDropsFire = 1;

} // namespace

namespace qvx_units {

using namespace qvx;

struct BuffTickDotDrops : BuffTickDotUnit {
    using BuffTickDotUnit::BuffTickDotUnit;

    // One tick in three a cloud falls within 10 pixels of the carrier,
    // carrying the carrier's damage against the carrier's foes. The cloud's
    // own events decide how it strikes (never critically).
    void PoisonCloud()
    {
        if (Call(F::irandom, {2}).AsReal() > 0) return;
        if (Call(F::instance_number, {ids::object::obj_poison_cloud}).AsReal() > Real(kBuffTickDotDropsCloudLimit))
            return;
        const Value dy = Call(F::irandom_range, {-10, 10});
        const Value dx = Call(F::irandom_range, {-10, 10});
        const Value cloud =
            Call(F::instance_create, {Get(B::x) + dx, Get(B::y) + dy, ids::object::obj_poison_cloud});
        QVX_WITH(ToInt(cloud.AsReal()))
        {
            Self(I::dmg) = Other(I::dmg);
            Self(I::papi) = GetOf(other, B::id);
            Self(I::tar) = Other(I::foe);
            Set(B::alarm, 300, 0);
            EventUser(0);
        }
    }

    // A star falls on the carrier for the source: the source's Star Struck
    // damage at the level the buff holds, with a player source's reach,
    // critical chance and Concussion stun. A source that is gone drops no
    // star.
    void Star()
    {
        const Value source = Cell(buffgrid::kRowSource);
        if (!Call(F::instance_exists, {source}).IsTrue()) return;
        const int32_t src = ToInt(Trunc(source.AsReal()));
        const bool fromPlayer =
            CallScript(qvx_Script_isActor, {source}).IsTrue() && ObjectOf(src) == ids::object::obj_player;
        const Value output = CallScript(qvx_Script_spellCalculateOutput,
                                        {kBuffTickDotDropsStarStruck, source, fromPlayer ? 1 : 0, tick.value,
                                         kBuffTickDotDropsFire});
        Value reach = kBuffTickDotDropsStarReach;
        if (fromPlayer)
            reach = CallScript(qvx_Script_skillGetRange, {kBuffTickDotDropsStarStruck, tick.value, Get(src, I::ID), 1}) *
                    Real(18);
        const Value star = CallScript(qvx_Script_spellCreateOther, {Get(B::x), Get(B::y), ids::object::o_starfall, 0,
                                                                    source, Self(I::friend_), Self(I::friend_), 0, 1});
        QVX_WITH(ToInt(Trunc(star.AsReal())))
        {
            Self(I::dmg) = output;
            Self(I::range) = reach;
            Self(I::tar) = Get(src, I::foe);
            Self(I::papi) = source;
            if (!fromPlayer) continue;
            const Value player = Get(src, I::ID);
            Self(I::crit) = CallScript(qvx_Script_statGet, {player, 25});
            Self(I::stunchance) = CallScript(qvx_Script_skillGetProc,
                                             {kBuffTickDotDropsConcussion,
                                              CallScript(qvx_Script_skillGetLevel, {player, kBuffTickDotDropsConcussion})});
            Self(I::stundur) = CallScript(
                qvx_Script_skillGetDuration,
                {kBuffTickDotDropsConcussion,
                 CallScript(qvx_Script_skillGetLevel, {player, kBuffTickDotDropsConcussion}), player});
        }
    }

    static double ObjectOf(int32_t src)
    {
        Value object;
        if (!GetOfTarget(src, B::object_index, object)) return -1;
        return object.AsReal().d;
    }
};

} // namespace qvx_units

void qvx::BuffTick_RumblingStomach(const BuffTick& t) { qvx_units::BuffTickDotDrops(t).PoisonCloud(); }

void qvx::BuffTick_StarStruck(const BuffTick& t) { qvx_units::BuffTickDotDrops(t).Star(); }
