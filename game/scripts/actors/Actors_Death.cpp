// The death of an actor: the kill that credits it and fires its death event
// and on-kill procs, what a death changes beyond loot (quests, platform
// statistics, the end of an anomaly boss fight, the rare dimension portal),
// the delayed death explosion and the gibs of a burst body.
#include <algorithm>

#include "game/scripts/actors/Actors.h"
#include "game/scripts/actors/Actors_Combat.h"
#include "game/scripts/areas/Areas.h"
#include "game/scripts/buffs/Buffs.h"
#include "game/scripts/skills/Skills.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/hud/Hud.h"
#include "game/scripts/items/Items.h"
#include "game/scripts/loot/Loot.h"
#include "game/scripts/monsters/Monsters.h"
#include "game/scripts/particles/Particles.h"
#include "game/scripts/passives/Passives.h"
#include "game/scripts/players/Players.h"
#include "game/scripts/procs/Procs.h"
#include "game/scripts/quests/Quests.h"
#include "game/scripts/world/World.h"

namespace {

// Draws of a spot for the dimension portal before giving up on it.
constexpr int kPortalSpotDraws = 100;

} // namespace

namespace qvx_units {

struct ActorDeath : CombatScript {
    using CombatScript::CombatScript;

    bool IsActor(const Value& id) { return CallScript(qvx_Script_isActor, {id}).IsTrue(); }

    // The player number credited with a kill by `source`: a player, or the
    // player owning the companion or summon; -4 for anyone else.
    Value CreditedPlayer(const Value& source)
    {
        if (!IsActor(source)) return kNone;
        const Value object = ObjectOf(source);
        if (IsPlayerObject(object)) return VarOf(source, I::ID);
        if (Derives(object, ids::object::friendly)) {
            const Value owner = VarOf(source, I::papi);
            if (IsActor(owner) && IsPlayerObject(ObjectOf(owner))) return VarOf(owner, I::ID);
        }
        return kNone;
    }

    // Drops one item of the item table at its minimum quality.
    void DropItem(double item, const Value& level)
    {
        CallScript(qvx_Script_itemDropSpecific, {CallScript(qvx_Script_itemGetData, {item, level, -1})});
    }
    // True when a dropped item of this id already lies in the room.
    bool LootLies(double item)
    {
        bool found = false;
        QVX_WITH(ids::object::LOOT)
        {
            if (Get(B::object_index).AsReal() == ids::object::LOOT && Self(I::ID).AsReal() == item) found = true;
        }
        return found;
    }
    bool QuestActive(double quest) { return CallScript(qvx_Script_questIsActive, {quest}).IsTrue(); }
    bool QuestDone(double quest) { return CallScript(qvx_Script_questIsCompleted, {quest}).IsTrue(); }
    void QuestMove(double quest, double from, double to) { CallScript(qvx_Script_questUpdate, {quest, from, to}); }
    void QuestKill(double quest) { CallScript(qvx_Script_questIncrementObjectiveProgress, {-3, quest, "kills", 1}); }
    bool InArea(double area) { return Global(G::worldlocation).AsReal() == area; }

    // Position of the first player character; false when there is none.
    bool FirstPlayer(Value& x, Value& y)
    {
        QVX_WITH(ids::object::obj_player)
        {
            x = Get(B::x);
            y = Get(B::y);
            return true;
        }
        return false;
    }
};

} // namespace qvx_units

using qvx_units::ActorDeath;

// actorKill(source, damage, hitter, gibbed, source is a player, direct):
// makes a hostile actor dead once: the kill streak, its death event, the
// death procs of its mods and buffs, and every player's on-kill effects.
QVX_SCRIPT_NO_VALUE(actorKill)
{
    ActorDeath d(self, other, 0, nullptr);
    if (Self(I::death).AsReal() > 0.5) return;
    CallScript(qvx_Script_killcountAdd, {Self(I::expvalue)});
    const Value credited = d.CreditedPlayer(Arg(0));
    EventUser(9);
    const Value me = Get(B::id);
    CallScript(qvx_Script_modOnDeath, {me, Arg(0), Arg(1)});
    CallScript(qvx_Script_buffOnDeath, {me, Arg(0), Arg(1), Arg(2)});
    CallScript(qvx_Script_playerPassiveOnKill, {credited, Arg(3)});
    QVX_WITH(ids::object::obj_player)
    {
        CallScript(qvx_Script_playerCheckEnchantKill, {Self(I::ID), me});
        CallScript(qvx_Script_playerPowerCheckKill, {Self(I::ID), me});
    }
}

// Story and side quests a death advances, and the quest items it drops.
QVX_SCRIPT_NO_VALUE(actorDeathQuestUpdate)
{
    ActorDeath d(self, other, 0, nullptr);
    const int variety = ToInt(Trunc(Self(I::monsterVariety).AsReal()));
    if (Self(I::isunique).Get().IsTrue()) {
        switch (variety) {
        case 2: d.QuestMove(2, 1, 2); break;
        case 3: if (!d.QuestDone(3)) d.DropItem(220, 0); break;
        case 16: if (!d.QuestDone(38)) d.DropItem(222, 1); break;
        case 17: if (!d.QuestDone(39)) d.DropItem(223, 1); break;
        case 18: if (!d.QuestDone(11)) d.DropItem(224, 1); break;
        case 20: d.QuestMove(43, 1, 2); break;
        case 31: CallScript(qvx_Script_questBegin, {46}); d.QuestMove(46, 1, 3); break;
        case 32: CallScript(qvx_Script_questBegin, {15}); d.QuestMove(15, 1, 2); break;
        case 33: CallScript(qvx_Script_questBegin, {16}); d.QuestMove(16, 1, 2); break;
        default: break;
        }
    }
    if (Trunc(Self(I::monsterType).AsReal()) == 7 && d.QuestActive(87)) {
        const bool lies = d.LootLies(232);
        if (d.Chance(69) && !lies) d.DropItem(232, 1);
    }
    switch (variety) {
    case 13: case 14: case 139: case 140: case 143:
        if (d.InArea(57) && d.QuestActive(17)) d.QuestKill(17);
        break;
    case 107:
        if (d.InArea(8) && d.QuestActive(1)) d.QuestKill(1);
        break;
    case 125:
        if (d.InArea(31) && CallScript(qvx_Script_monsterGetCount, {125}).AsReal() == 0) d.QuestMove(14, 1, 2);
        break;
    case 203:
        if (d.InArea(101) && d.QuestActive(45)) {
            const Real n = CallScript(qvx_Script_monsterGetCount, {203}).AsReal();
            if (Call(F::irandom, {std::max(0.0, n.d - 5)}).AsReal() == 0 && !d.LootLies(221)) d.DropItem(221, 1);
        }
        break;
    default: break;
    }
}

// The platform's family kill statistics.
QVX_SCRIPT_NO_VALUE(actorDeathAchieveUpdate)
{
    const char* key = nullptr;
    switch (ToInt(Trunc(Self(I::monsterType).AsReal()))) {
    case 3: case 4: key = "stat_ghostkills"; break;
    case 5: key = "stat_batkills"; break;
    case 8: key = "stat_treantkills"; break;
    case 13: case 14: case 15: key = "stat_spiderkills"; break;
    case 23: key = "stat_dogkills"; break;
    default: return;
    }
    CallScript(qvx_Script_steamStatAddInt, {key, 1});
}

// The end of an anomaly boss fight: a rewards chest where the boss fell and
// the node of the portal that leads on, at the first player.
QVX_SCRIPT_NO_VALUE(actorDeathAnomaly)
{
    ActorDeath d(self, other, 0, nullptr);
    if (!Self(I::anomalyBoss).Get().IsTrue()) return;
    Global(G::anomalyBossFight) = 0;
    const Value chest = CallScript(qvx_Script_instanceSpawn, {Get(B::x), Get(B::y), ids::object::obj_chest_castle_uber});
    QVX_WITH(ToInt(chest.AsReal()))
    {
        Self(I::trap) = 0;
        Self(I::locked) = 0;
        Self(I::name) = "Rewards Chest";
        Self(I::txt) = "";
        Self(I::reward) = 1;
    }
    CallScript(qvx_Script_audioStopMusic);
    CallScript(qvx_Script_audioQueueSound, {ids::sound::snd_quest_complete, 100});
    Value px, py;
    // Without a player there is nowhere to put the portal on.
    if (!d.FirstPlayer(px, py)) return;
    const Value node = CallScript(qvx_Script_instanceSpawn, {px, py, ids::object::node_anomaly_portal_spawn});
    Set(ToInt(node.AsReal()), I::destination, 1006);
}

// In the normal game, one death in 4000 opens a portal to the Unstable
// Dimension near the first player, on a floor cell in sight of it. A spot
// is drawn a bounded number of times; when none is found no portal opens.
QVX_SCRIPT_NO_VALUE(actorDeathDimensionSpawn)
{
    ActorDeath d(self, other, 0, nullptr);
    if (!(Global(G::gamemode).AsReal() == 1)) return;
    if (!d.Chance(3999)) return;
    Value px, py;
    if (!d.FirstPlayer(px, py)) return;
    const Value portal = Call(F::instance_create, {px, py, ids::object::obj_portal_challenge});
    QVX_WITH(ToInt(portal.AsReal()))
    {
        const Real cx = Div(Trunc(GetReal(B::x)), 32);
        const Real cy = Div(Trunc(GetReal(B::y)), 32);
        auto offset = [&]() {
            const Value near = Call(F::irandom_range, {1, 3});
            const Value cells = Call(F::irandom_range, {near, 3});
            return cells.AsReal() * Call(F::choose, {-1, 1}).AsReal();
        };
        bool found = false;
        Real sx = 0, sy = 0;
        for (int draw = 0; draw < kPortalSpotDraws && !found; ++draw) {
            const Real dx = offset();
            const Real dy = offset();
            if (!CallScript(qvx_Script_cellIsFloor, {cx + dx, cy + dy}).IsTrue()) continue;
            sx = (cx + dx) * 32 + 16;
            sy = (cy + dy) * 32 + 16;
            found = !CallScript(qvx_Script_world_collision_line, {sx, sy, Get(B::x), Get(B::y), -1, 10}).IsTrue();
        }
        if (!found) {
            Call(F::instance_destroy);
            return;
        }
        Set(B::x, sx);
        Set(B::y, sy);
        CallScript(qvx_Script_portalSetDestination, {1005, ids::sprite::spr_portal_dimension_open});
        Self(I::txt) = "Enter if you dare";
        CallScript(qvx_Script_audioQueueSound, {ids::sound::snd_thunder_big, 100});
        CallScript(qvx_Script_screenShake, {5, 5});
    }
}

// One of the fourteen challenge uniques, each equally likely.
QVX_SCRIPT(getRandomChallengeBoss)
{
    const Value list = Call(F::ds_list_create);
    for (double unique : {100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 111, 112, 110, 113})
        Call(F::ds_list_add, {list, unique});
    const Value pick = Call(F::ds_list_find_value, {list, Call(F::irandom, {Call(F::ds_list_size, {list}) - 1})});
    Call(F::ds_list_destroy, {list});
    return pick;
}

// Arms the delayed death explosion: 60 steps, the body frozen and every
// pending alarm cancelled.
QVX_SCRIPT_NO_VALUE(actorPrepareExplode)
{
    Self(I::exploding) = 60;
    Self(I::maxexplode) = Self(I::exploding).Get();
    Set(B::image_speed, 0);
    Self(I::flee) = 0;
    Self(I::slowAm) = 0;
    Self(I::provoked) = 0;
    for (int a = 0; a < 12; ++a) Set(B::alarm, -1, a);
}

// The death explosion: a blast, the body burst three times, fire and
// knockback on every living actor within 90 pixels in sight (capped on the
// exploder's foes), then the body is removed.
QVX_SCRIPT_NO_VALUE(actorExplode)
{
    ActorDeath d(self, other, 0, nullptr);
    const Value ex = Get(B::x);
    const Value ey = Get(B::y);
    CallScript(qvx_Script_explosionCreate, {ex, ey, 30, 128, 3, 5, 5, 1, 36});
    for (int i = 0; i < 3; ++i) CallScript(qvx_Script_actorGib);
    const Real radius = 90;
    const Real cap = Self(I::ischampion).AsReal() > 0.5 ? 0.5 : 0.1;
    const Value damage = Self(I::dmg);
    const Value crit = Self(I::critrate);
    auto blast = [&](const Value& side, bool foes) {
        QVX_WITH(ToInt(side.AsReal()))
        {
            if (Self(I::death).AsReal() > 0.5) continue;
            const Real dist = Call(F::point_distance, {Get(B::x), Get(B::y), ex, ey}).AsReal();
            if (!(dist < radius)) continue;
            if (CallScript(qvx_Script_world_collision_line, {Get(B::x), Get(B::y), ex, ey, -3, 10}).IsTrue())
                continue;
            const Real f = std::clamp(1.5 - std::max(dist.d, 1.0) / radius.d, 0.3, 1.0);
            Real base = damage.AsReal() * 3 * f;
            if (foes) base = std::min(base.d, Self(I::maxhp).AsReal().d * cap.d);
            CallScript(qvx_Script_actorDamage, {base, crit, 1, foes ? 1 : 0});
            CallScript(qvx_Script_actorKnockback, {f * radius, Call(F::point_direction, {ex, ey, Get(B::x), Get(B::y)}), 0});
        }
    };
    blast(Self(I::foe), true);
    blast(Self(I::friend_), false);
    Call(F::instance_destroy);
}

namespace {

struct GibKind {
    int32_t sprite;    // -1: no gibs at all
    bool sound;
    int blood;         // 0 none, 1 ground, 2 spider, 3 beholder
};

GibKind GibKindOf(int32_t object)
{
    namespace O = qvx::ids::object;
    namespace S = qvx::ids::sprite;
    switch (object) {
    case O::obj_skeleton: case O::obj_skeleton_castle: case O::obj_skeleton_archer: case O::obj_pet_rd_archer:
    case O::obj_pet_rd_warrior: case O::obj_pet_dl_archer: case O::obj_pet_dl_warrior:
        return {S::spr_gibs_bone, false, 0};
    case O::obj_golem: return {S::spr_gibs_meat, false, 0};
    case O::obj_treant: return {S::spr_gibs_wood, false, 0};
    case O::obj_beholder: return {S::spr_gibs_arachnid, true, 3};
    case O::obj_slime_baby: case O::obj_slime: case O::obj_spider: case O::obj_spiderling:
        return {S::spr_gibs_arachnid, true, 2};
    case O::obj_ghost: case O::obj_wraith: case O::obj_pylon: case O::obj_gargoyle: case O::obj_pet_wisp:
        return {-1, false, 0};
    default: return {S::spr_gibs_meat, true, 1};
    }
}

} // namespace

// Bursts the body into flying fragments with blood on the floor, by the
// kind of creature; bosses and player characters never burst, and nothing
// happens with the gore option off.
QVX_SCRIPT_NO_VALUE(actorGib)
{
    ActorDeath d(self, other, 0, nullptr);
    if (!(Global(G::bloodEffects).AsReal() > 0.5)) return;
    if (d.SelfDerives(ids::object::boss) || d.SelfIsPlayer()) return;
    Set(B::visible, 0);
    const GibKind kind = GibKindOf(ToInt(GetReal(B::object_index)));
    if (kind.sprite < 0) {
        Set(B::visible, 1);
        return;
    }
    if (kind.sound) CallScript(qvx_Script_audioQueueSound, {ids::sound::snd_gib_flesh, 70});
    Value blood = 0;
    if (kind.blood == 1) blood = Global(G::p_blood_ground);
    if (kind.blood == 2) blood = Global(G::p_blood_ground_spider);
    if (kind.blood == 3) blood = Global(G::p_blood_ground_beholder);
    if (kind.blood != 0) {
        for (int i = 0; i < 4; ++i) {
            const Value r = Call(F::irandom_range, {3, 6});
            const Value a = Call(F::irandom, {359});
            CallScript(qvx_Script_part_decal_create_blood,
                       {Get(B::x) + Call(F::lengthdir_x, {r, a}), Get(B::y) + Call(F::lengthdir_y, {r, a}), blood, 1});
        }
    }
    const int n = ToInt(Call(F::sprite_get_number, {kind.sprite}).AsReal());
    const Value scale = Self(I::scale);
    for (int i = 0; i < n; ++i) {
        const Value frame = Call(F::irandom, {n - 1});
        const Value piece = Call(F::instance_create, {Get(B::x), Get(B::y) - 6, ids::object::obj_breakable_fraction});
        QVX_WITH(ToInt(piece.AsReal()))
        {
            Set(B::image_index, frame);
            Set(B::sprite_index, kind.sprite);
            Set(B::image_speed, 0);
            Self(I::spd) = Call(F::random_range, {2, 4.5});
            Self(I::knockback) = 1;
            Self(I::knocky) = 0;
            Self(I::bleed) = blood;
            Self(I::lift) = Call(F::random_range, {3, 6});
            Set(B::direction, Call(F::irandom, {359}));
            Self(I::rotation) = Call(F::random, {10});
            Self(I::scale) = scale;
            Self(I::gib) = 1;
        }
    }
}
