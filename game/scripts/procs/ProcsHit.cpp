// buffOnHit(victim, attacker, damage, element, critical, source): the on-hit
// procs of the attacker's buffs. actorDamage runs it, as the victim, for
// every hit that may set off on-hit effects. The walk visits the attacker's
// 30 buff columns in order and reads each anew, so a buff that a proc puts
// into a later column still acts on this hit. This file holds the entry, the
// walk, the dispatch and the cases that only roll and call one script.
#include "game/scripts/actors/Actors.h"
#include "game/scripts/buffs/BuffGrid.h"
#include "game/scripts/buffs/Buffs.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/passives/Passives.h"
#include "game/scripts/procs/Procs.h"
#include "game/scripts/procs/ProcsHit_Internal.h"
#include "game/scripts/skills/Skills.h"
#include "game_ids.h"

namespace {

// While a strike of buff 3023 is being cast: its own hits run the procs
// again, but never this one (a chain of strikes would only end at the
// runtime's nesting limit).
int g_ProcsHitStrikeCasting = 0;

struct ProcsHitStrikeScope {
    ProcsHitStrikeScope() { ++g_ProcsHitStrikeCasting; }
    ~ProcsHitStrikeScope() { --g_ProcsHitStrikeCasting; }
    ProcsHitStrikeScope(const ProcsHitStrikeScope&) = delete;
    ProcsHitStrikeScope& operator=(const ProcsHitStrikeScope&) = delete;
};

} // namespace

QVX_SCRIPT_NO_VALUE_ON(ProcsHitWalk, buffOnHit)
{
    victim = Arg(0);
    attacker = Arg(1);
    damage = Arg(2);
    element = Arg(3);
    critical = Arg(4);
    source = Arg(5);
    if (!CallScript(qvx_Script_isActor, {attacker}).IsTrue()) return;
    QVX_WITH(ToInt(attacker.AsReal()))
    {
        if (!Self(I::spawned).Get().IsTrue()) return;
        for (column = 0; column.d < buffgrid::kColumns; column += 1) {
            const Real id = Cell(buffgrid::kRowId).AsReal();
            if (id == Real(0)) continue;
            Dispatch(ToInt(Trunc(id)));
        }
    }
}

namespace qvx_units {

void ProcsHitWalk::Dispatch(int32_t buff)
{
    switch (buff) {
    case 54: AvatarOfWar(); break;
    case 68: Overcharge(); break;
    case 144: DragonGuard(); break;
    case 166: Sporeling(); break;
    case 195: Pestilence(); break;
    case 1003: SoulTap(); break;
    case 1030: StaticOverload(); break;
    case 1032: Excorcism(); break;
    case 1055: Combustion(); break;
    case 1057: Terror(); break;
    case 1062: Celerity(); break;
    case 2070: Reckoning(); break;
    case 3014: Cure(); break;
    case 3023: ThunderStrike(); break;
    default: break;
    }
}

// 144: the victim may be stunned for three seconds.
void ProcsHitWalk::DragonGuard()
{
    const Real roll = Draw(99);
    if (!Passes(CallScript(qvx_Script_skillGetProc, {378, 1, Player()}).AsReal(), roll)) return;
    QVX_WITH(VictimTarget()) CallScript(qvx_Script_actorStun, {180});
}

// 166, on a companion: the owner's Spores passive may go off at the
// companion. A companion whose owner is gone has no player to act for.
void ProcsHitWalk::Sporeling()
{
    const Value owner = Self(I::papi);
    if (!Exists(owner)) return;
    const int32_t ownerTarget = ToInt(owner.AsReal());
    const Real chance = CallScript(qvx_Script_skillGetProc, {532, BuffValue(), Get(ownerTarget, I::ID)}).AsReal();
    if (!Passes(chance, Draw(99))) return;
    CallScript(qvx_Script_passiveSporesTrigger, {Get(ownerTarget, I::ID), Get(B::id)});
}

// 195, on a companion: every hit poisons the victim with the numbers of the
// owner's Pestilence (row 3 its level, row 1 the owner's player number); the
// companion keeps one column of the poison per victim.
void ProcsHitWalk::Pestilence()
{
    const Value level = BuffValue();
    const Value player = Cell(buffgrid::kRowSource);
    const Value companionDamage = Self(I::dmg);
    QVX_WITH(VictimTarget())
    {
        const Value factor = CallScript(qvx_Script_skillGetDamage, {632, level, player});
        const Value value = companionDamage * factor;
        const Value time = CallScript(qvx_Script_skillGetDuration, {632, level, player});
        CallScript(qvx_Script_buffApply, {2057, attacker, time, value, 1, 1, 1, 15});
    }
}

// 1032, on a Holy hit: an Undead, Spectral or Demon monster may flee.
void ProcsHitWalk::Excorcism()
{
    if (!HitIs(5)) return;
    const Value skill = CallScript(qvx_Script_buffGetSkill, {1032});
    const Real roll = Draw(99);
    if (!Passes(CallScript(qvx_Script_skillGetProc, {skill, 1}).AsReal(), roll)) return;
    QVX_WITH(VictimTarget())
    {
        if (!CallScript(qvx_Script_isActor, {victim}).IsTrue()) break;
        if (GetReal(B::object_index) == Real(ids::object::obj_player)) break;
        if (CallScript(qvx_Script_hasMod, {61}).IsTrue() || CallScript(qvx_Script_hasMod, {62}).IsTrue() ||
            CallScript(qvx_Script_hasMod, {65}).IsTrue())
            CallScript(qvx_Script_actorFlee, {300});
    }
}

// 1062: one second off the cooldowns of the three sword skills.
void ProcsHitWalk::Celerity()
{
    const Real roll = Draw(99);
    if (!Passes(CallScript(qvx_Script_skillGetProc, {226, BuffValue(), Player()}).AsReal(), roll)) return;
    for (double skill : {9.0, 301.0, 302.0})
        CallScript(qvx_Script_playerReduceCooldown, {Player(), skill, 60});
}

// 2070, the curse: the cursed attacker takes back the buff's value times
// the hit's damage as Shadow damage, credited to the victim.
void ProcsHitWalk::Reckoning()
{
    const Value amount = BuffValue() * damage;
    CallScript(qvx_Script_actorDamage, {amount, 0, 6, 0});
}

// 3014: one hit in twenty cures the attacker for five seconds, unless it is
// cured already.
void ProcsHitWalk::Cure()
{
    if (Draw(19).d > 0) return;
    if (CallScript(qvx_Script_hasBuff, {95}).IsTrue()) return;
    CallScript(qvx_Script_audioQueueSound, {ids::sound::snd_trog_spot, 100});
    CallScript(qvx_Script_buffApply, {95, 0, 300, 1, 1, 1, 1, 0});
}

// 3023: one hit in thirty calls a small thunder strike down on the victim,
// cast at once for the attacker. The strike's own hits run the procs again,
// this one excepted; a victim that is gone is not struck.
void ProcsHitWalk::ThunderStrike()
{
    if (g_ProcsHitStrikeCasting > 0) return;
    if (Draw(29).d > 0) return;
    if (!Exists(victim)) return;
    const int32_t target = VictimTarget();
    Value x, y;
    GetOfTarget(target, B::x, x);
    GetOfTarget(target, B::y, y);
    ProcsHitStrikeScope casting;
    CallScript(qvx_Script_spellCreateOther,
               {x, y, ids::object::spell_thunder_small, 1, attacker, ids::object::enemy, victim, 0, 1});
}

} // namespace qvx_units
