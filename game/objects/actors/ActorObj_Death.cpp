// An actor's death (user event 9 of the actor parent) and the end of its
// animations: the one-shot animations return to idle, the spawn animation
// ends the spawn state, the death animation freezes and hands the body to
// alarm 10.
#include "game/objects/actors/ActorObj.h"
#include "game/scripts/actors/Actors.h"
#include "game/scripts/areas/Areas.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/particles/Particles.h"
#include "game/scripts/players/Players.h"
#include "game/scripts/world/World.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

// The owner re-checks its companions this many steps after losing one.
constexpr int kActorObjCompanionRecheck = 300;

// The anomaly meter's weight of one kill: elite doubles, champion fives.
double ActorObjAnomalyWeight(bool elite, bool champion)
{
    if (elite && champion) return 12;
    if (champion) return 6;
    if (elite) return 2.4;
    return 1.2;
}

} // namespace

namespace qvx_units {

struct ActorObjDeath : qvx::Script {
    using Script::Script;

    bool Flag(qvx::I::InstanceSlot slot) { return Self(slot).Get().IsTrue(); }

    // A companion lost: its owner re-checks its companions in a while,
    // unless that check is already counting.
    void NoticeOwner()
    {
        using namespace qvx;
        if (Trunc(Self(I::follower).AsReal()) <= 0) return;
        const Value owner = Self(I::papi).Get();
        if (!Call(F::instance_exists, {owner}).IsTrue()) return;
        Value ownerObject;
        if (!GetOfTarget(ToInt(owner.AsReal()), B::object_index, ownerObject)) return;
        if (ownerObject.AsReal() != ids::object::obj_player) return;
        if (CallScript(qvx_Script_companionIsUnlimited, {Get(B::object_index)}).IsTrue()) return;
        QVX_WITH(ToInt(owner.AsReal()))
        {
            if (GetReal(B::alarm, 7) <= -1) Set(B::alarm, kActorObjCompanionRecheck, 7);
        }
    }

    // In the anomaly areas every enemy fills the meter by its share of the
    // area's monsters. An area without a (positive) monster count adds
    // nothing rather than an infinite share.
    void AnomalyMeter()
    {
        using namespace qvx;
        if (!Call(F::object_is_ancestor, {Get(B::object_index), ids::object::enemy}).IsTrue()) return;
        const Real mode = Global(G::gamemode).AsReal();
        if (mode != 2 && mode != 3) return;
        const Real monsters =
            CallScript(qvx_Script_areaDataGet, {"monsters", Global(G::worldlocation)}).AsReal();
        if (!(monsters > 0)) return;
        const double weight = ActorObjAnomalyWeight(Flag(I::iselite), Flag(I::ischampion));
        Global(G::anomalyProgress) += Real(100 / monsters.d * weight);
    }

    void Bones()
    {
        using namespace qvx;
        const Value system = Global(G::ps_spell).Get();
        const Value emitter = Call(F::part_emitter_create, {system});
        const Real x = GetReal(B::x), y = GetReal(B::y);
        Call(F::part_emitter_region, {system, emitter, x - 3, x + 3, y - 3, y + 3, 1, 1});
        const Real extra = Call(F::irandom_range, {30, 45}).AsReal();
        const Real base = Call(F::irandom_range, {15, 20}).AsReal();
        const Real count = base + extra * Self(I::ischampion).AsReal();
        Call(F::part_emitter_burst, {system, emitter, Global(G::p_bone), count});
        Call(F::part_emitter_destroy, {system, emitter});
    }

    void Blood(const qvx::Value& type)
    {
        using namespace qvx;
        const Real n = Trunc(Self(I::scale).AsReal() + Self(I::ischampion).AsReal());
        for (int k = 0; k < n.d; ++k) {
            const Value dx = Call(F::irandom_range, {-3, 3});
            const Value dy = Call(F::irandom_range, {-3, 3});
            CallScript(qvx_Script_part_decal_create_blood, {Get(B::x) + dx, Get(B::y) + dy, type, 1});
        }
    }

    // The death animation starts and the remains the kind leaves fall.
    void Remains()
    {
        using namespace qvx;
        using namespace qvx::ids::object;
        Set(B::sprite_index, Self(I::sprite_death));
        Set(B::image_index, 0);
        Set(B::image_speed, Self(I::deathanim).Get() * Self(I::haste).Get());
        const Real object = GetReal(B::object_index);
        const auto is = [&](std::initializer_list<int> list) {
            for (int o : list)
                if (object == o) return true;
            return false;
        };
        if (is({obj_wraith, obj_skeleton, obj_skeleton_castle, obj_skeleton_archer}))
            Bones();
        else if (is({obj_pet_wisp, obj_ghost, obj_gargoyle, obj_pylon}))
            return;
        else if (is({obj_spider, obj_spiderling, obj_slime, obj_slime_baby}))
            Blood(Global(G::p_blood_ground_spider));
        else if (is({obj_beholder}))
            Blood(Global(G::p_blood_ground_beholder));
        else
            Blood(Global(G::p_blood_ground));
    }

    // What a kill is worth.
    void Rewards()
    {
        using namespace qvx;
        if (Trunc(Global(G::anomalyBossFight).AsReal()) > 0 && !Flag(I::anomalyBoss)) return;
        CallScript(qvx_Script_debug_log_add,
                   {Value("anomalyBossFight: ") + Call(F::string, {Global(G::anomalyBossFight)})});
        CallScript(qvx_Script_actorDeathQuestUpdate);
        CallScript(qvx_Script_actorDeathAchieveUpdate);
        CallScript(qvx_Script_actorDeathDrops);
        CallScript(qvx_Script_actorUniqueDrops);
        CallScript(qvx_Script_actorEventDrops);
        CallScript(qvx_Script_actorDeathAnomaly);
        CallScript(qvx_Script_debug_log_add, {"drops rolled"});
        const Value area = Global(G::worldlocation).Get();
        if (!CallScript(qvx_Script_areaCheckSpecial, {area}).IsTrue() &&
            !CallScript(qvx_Script_areaCheckBossfight, {area}).IsTrue())
            CallScript(qvx_Script_actorDeathDimensionSpawn);
        if (Flag(I::isunique))
            CallScript(qvx_Script_statAdd, {-3, 3, 1});
        else if (Flag(I::ischampion))
            CallScript(qvx_Script_statAdd, {-3, 2, 1});
        else if (Flag(I::iselite))
            CallScript(qvx_Script_statAdd, {-3, 93, 1});
        CallScript(qvx_Script_statAdd, {-3, 1, 1});
        if (Flag(I::minion)) return;
        for (int p = 0; p < 4; ++p)
            if (Global(G::playerisactive).At(p).IsTrue()) CallScript(qvx_Script_playerExpAdd, {p, Self(I::expvalue)});
    }
};

} // namespace qvx_units

QVX_EVENT(actor, Other, 19)
{
    qvx_units::ActorObjDeath d(self, other, 0, nullptr);
    Self(I::move) = 0;
    Self(I::movemanual) = 0;
    Self(I::chase) = 0;
    CallScript(qvx_Script_path_stop);
    Self(I::SPEED) = 0;
    if (Self(I::death).Get().IsTrue()) return;
    d.NoticeOwner();
    CallScript(qvx_Script_actorPlayDeathSound);
    d.AnomalyMeter();
    if (!Self(I::exploding).Get().IsTrue()) d.Remains();
    Self(I::death) = 1;
    if (Call(F::object_is_ancestor, {Get(B::object_index), ids::object::friendly}).IsTrue()) return;
    d.Rewards();
}

QVX_EVENT(actor, Other, 7)
{
    if (Global(G::transition).Get().IsTrue()) return;
    const auto idle = [&] {
        Set(B::sprite_index, Self(I::sprite_idle));
        Set(B::image_speed, Self(I::idleanim).Get() * Self(I::haste).Get());
    };
    if (!Self(I::spawned).Get().IsTrue()) {
        Self(I::invulnerable) = 0;
        Self(I::spawned) = 1;
        idle();
        Set(B::image_index, 0);
        Self(I::reaction) = 0;
        CallScript(qvx_Script_debug_log_add, {"spawned finished"});
    }
    Self(I::attacking) = 0;
    Self(I::casting) = 0;
    const Value sprite = Get(B::sprite_index);
    const bool dead = Self(I::death).Get().IsTrue();
    if (sprite == Self(I::sprite_death).Get()) {
        Set(B::image_speed, 0);
        Set(B::image_index, Get(B::image_number) - 1);
        Set(B::alarm, 30, 10);
        return;
    }
    if (sprite == Self(I::sprite_attack).Get() || (sprite == Self(I::sprite_special).Get() && !dead)) {
        idle();
        Self(I::reaction) = 0;
        if (Trunc(Self(I::flee).AsReal()) > 0 || Trunc(Self(I::evade).AsReal()) > 0)
            CallScript(qvx_Script_actorFleeFind);
        return;
    }
    if (dead) return;
    if (sprite == Self(I::sprite_idle).Get() || sprite == Self(I::sprite_move).Get()) return;
    idle();
    Self(I::reaction) = 0;
}
