// Putting a buff on an actor (buffApply and its arrival sounds) and taking
// buffs off again (buffFade, buffClearAll) together with what their end
// undoes outside the grid (buffEffectClear).
#include <cmath>
#include <optional>

#include "game/scripts/actors/Actors.h"
#include "game/scripts/buffs/Buffs.h"
#include "game/scripts/buffs/BuffsApply_Grid.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/hud/Hud.h"
#include "game/scripts/particles/Particles.h"
#include "game/scripts/players/Players.h"
#include "game/scripts/skills/Skills.h"

QVX_DECLARE_SCRIPT(monsterGetBaseDamage);
QVX_DECLARE_SCRIPT(passiveBoneChillTrigger);
QVX_DECLARE_SCRIPT(warlockAddSoul);

namespace qvx_units {

using namespace ::qvx;

namespace {

constexpr double kBuffsApplyImmuneColour = 255;          // red, 0xBBGGRR
constexpr double kBuffsApplyEndlessStacks = 99999999;    // bleeding with item power 1321
constexpr double kBuffsApplyEndSoundPriority = 70;

bool BuffsApplyIsDebuff(Real id) { return id >= 2000 && id < 3000; }

// Damage over time whose value on a player is capped by the monster level.
bool BuffsApplyIsCappedDot(Real id)
{
    return id == 2000 || id == 2002 || id == 2003 || id == 2006 || id == 2011;
}

} // namespace

// buffApply(id, source, duration, value, recalc, replace, limit, period).
// Refusals before the debuff test end without a result value.
class BuffApplyRun : public BuffsApplyGrid {
public:
    using BuffsApplyGrid::BuffsApplyGrid;

    std::optional<Value> Run()
    {
        if (SelfIsBreakable()) return std::nullopt;
        if (!Call(F::instance_exists, {Get(B::id)}).IsTrue()) return std::nullopt;
        if (Trunc(Self(I::death).AsReal()) >= 1) return std::nullopt;
        if (!Self(I::spawned).Get().IsTrue()) return std::nullopt;
        const Value id = Arg(0);
        if (CallScript(qvx_Script_buffCheckImmunity, {id}).IsTrue()) {
            CallScript(qvx_Script_statusTxtCreate, {kBuffsApplyImmuneColour, "Immune!"});
            return std::nullopt;
        }

        Real limit = ArgReal(6) < 1 ? Real(1) : ArgReal(6);
        const Real idReal = ArgReal(0);
        const bool debuff = BuffsApplyIsDebuff(idReal);
        if (debuff && (Trunc(Self(I::invulnerable).AsReal()) >= 1 || CallScript(qvx_Script_hasMod, {80}).IsTrue()))
            return Value(0);

        Real time = std::nearbyint(ArgReal(2).d);
        Value value = Arg(3);
        const bool player = SelfIsPlayer();
        if (player) {
            if (BuffsApplyIsCappedDot(idReal)) {
                const Real cap =
                    0.2 * CallScript(qvx_Script_monsterGetBaseDamage, {Global(G::monsterlevel)}).AsReal().d;
                if (cap < ArgReal(3)) value = Value(cap);
            }
            if (debuff) {
                const Value level = CallScript(qvx_Script_skillGetLevel, {Self(I::ID), 344});
                if (level.IsTrue())
                    time = time * (1 - CallScript(qvx_Script_skillGetEffect, {344, level, Self(I::ID)}).AsReal());
            }
        } else if (idReal == 2000 && CallScript(qvx_Script_playerHasPower, {Arg(1), 1321}).IsTrue()) {
            limit = kBuffsApplyEndlessStacks;
        }
        time = std::ceil(time.d);

        const Value source = Arg(1);
        int column = -1;
        bool atLimit = false;
        for (int c = 0; c < buffgrid::kColumns && column < 0; ++c)
            if (Cell(c, buffgrid::kRowId) == id && Cell(c, buffgrid::kRowSource) == source) column = c;
        if (column >= 0) {
            const Real stacks = Cell(column, buffgrid::kRowStacks).AsReal();
            atLimit = !(stacks < limit);
            if (!atLimit) {
                SetCell(column, buffgrid::kRowValue, Cell(column, buffgrid::kRowValue) + value);
                SetCell(column, buffgrid::kRowStacks, stacks + 1);
            }
            if (time > Cell(column, buffgrid::kRowTime).AsReal()) SetCell(column, buffgrid::kRowTime, time);
            if (atLimit && ArgReal(5) >= 1 && limit == 1) SetCell(column, buffgrid::kRowValue, value);
        } else {
            column = FindColumn(Value(0), false);
            if (column >= 0) {
                const Value rows[buffgrid::kRows] = {id, source, time, value, 1, Arg(7), Arg(7)};
                for (int r = 0; r < buffgrid::kRows; ++r) SetCell(column, r, rows[r]);
            }
        }
        const bool applied = column >= 0;

        if (player) {
            if (applied && ArgReal(4) >= 1)
                RequestRecalc();
            else
                CallScript(qvx_Script_GUIUpdateBuffs, {Self(I::ID)});
        } else if (applied) {
            CallScript(qvx_Script_buffCalc, {column});
        }
        if (!atLimit) CallScript(qvx_Script_buffPlayProcSound, {id});
        return Value(applied ? 1 : 0);
    }
};

} // namespace qvx_units

QVX_UNIT_SIGNATURE(qvx_Script_buffApply)
{
    std::optional<qvx::Value> value = qvx_units::BuffApplyRun(self, other, argc, args).Run();
    if (!value) return result;
    return qvx::Script::Return(result, std::move(*value));
}
static const qvx::CodeRegistrar qvx_registrar_Script_buffApply("qvx_Script_buffApply", &qvx_Script_buffApply);

// buffPlayProcSound(id): the arrival sound of the buff, when it has one.
QVX_SCRIPT_NO_VALUE(buffPlayProcSound)
{
    struct SSound {
        int32_t sound;
        double priority;
    };
    namespace S = ids::sound;
    std::optional<SSound> s;
    switch (ToInt(Trunc(ArgReal(0)))) {
    case 90:
    case 182: s = SSound{S::snd_proc_haste, 100}; break;
    case 91: s = SSound{S::snd_proc_frenzy, 100}; break;
    case 94: s = SSound{S::snd_proc_power, 100}; break;
    case 2000: s = SSound{S::snd_hit_bleed, 50}; break;
    case 2001:
    case 2004:
    case 2047: s = SSound{S::snd_freeze, 50}; break;
    case 2002:
    case 2003:
    case 2025: s = SSound{S::snd_hit_fire, 50}; break;
    case 2006: s = SSound{S::snd_plagued, 60}; break;
    case 2011: s = SSound{S::snd_hit_psn, 50}; break;
    default: break;
    }
    if (s) CallScript(qvx_Script_audioQueueSound, {s->sound, s->priority});
}

// buffFade(column): ends the buff of that column; rows 5 and 6 stay.
QVX_SCRIPT_NO_VALUE_ON(BuffsApplyGrid, buffFade)
{
    const int column = ToInt(Trunc(ArgReal(0)));
    CallScript(qvx_Script_buffEffectClear, {Cell(column, buffgrid::kRowId)});
    ClearRows(column, buffgrid::kRowStacks);
}

// buffClearAll(): ends every buff of the actor, permanent ones included.
QVX_SCRIPT_NO_VALUE_ON(BuffsApplyGrid, buffClearAll)
{
    if (SelfIsBreakable()) return;
    for (int c = 0; c < buffgrid::kColumns; ++c) {
        CallScript(qvx_Script_buffEffectClear, {Cell(c, buffgrid::kRowId)});
        ClearRows(c, buffgrid::kRowStacks);
    }
}

namespace qvx_units {

// What the end of one buff undoes or sets off outside the grid.
class BuffEffectClearRun : public Script {
public:
    using Script::Script;

protected:
    void Clear()
    {
        namespace S = ids::sound;
        const Real id = Trunc(ArgReal(0));
        switch (ToInt(id)) {
        case 2: Set(B::image_alpha, Self(I::def_alpha)); break;
        case 9: CallScript(qvx_Script_auraClearVisual, {6}); break;
        case 10: {
            const Value me = Get(B::id);
            QVX_WITH(ids::object::spell_barrier)
            {
                if (Self(I::papi).Get() == me) Call(F::instance_destroy);
            }
            break;
        }
        case 51:
        case 201:
        case 3014:
            if (Get(B::object_index).AsReal() == ids::object::obj_player)
                CallScript(qvx_Script_playerSetAnimation, {Self(I::animstate)});
            break;
        case 125:
            EndSound(S::snd_dark_blessing3);
            CallScript(qvx_Script_buffRemove, {126});
            BreakShield(id);
            break;
        case 134:
        case 173:
        case 210:
            EndSound(S::snd_dark_blessing3);
            BreakShield(id);
            break;
        case 165:
            EndSound(S::snd_breakbush);
            BreakShield(id);
            break;
        case 203:
            EndSound(S::snd_icicle_shatter);
            BreakShield(id);
            DeathsBreath();
            break;
        case 221: CallScript(qvx_Script_warlockAddSoul, {Self(I::ID), 1}); break;
        case 2007:
            Self(I::flee) = 0;
            Self(I::fleeTime) = 0;
            break;
        default: break;
        }
    }

private:
    void EndSound(int32_t sound) { CallScript(qvx_Script_audioQueueSound, {sound, kBuffsApplyEndSoundPriority}); }

    // Destroys every shield picture of this buff that belongs to the actor.
    void BreakShield(Real id)
    {
        const Value me = Get(B::id);
        QVX_WITH(ids::object::effect_barrier)
        {
            if (Self(I::papi).Get() == me && Self(I::spellpapi).Get() == Value(id)) Call(F::instance_destroy);
        }
    }

    // The frost burst of "Death's Breath" when the frozen veil breaks: a
    // ring of frost, and "Bone Chill" on every enemy in range and in sight.
    void DeathsBreath()
    {
        const Value player = Self(I::ID);
        const Value level = CallScript(qvx_Script_skillGetLevel, {player, 676});
        if (!level.IsTrue()) return;
        CallScript(qvx_Script_part_create_nova,
                   {Global(G::ps_spell), Global(G::p_frostnova), Get(B::x), Get(B::y), 30, 1, 5, 10});
        const Real radius = CallScript(qvx_Script_skillGetRange, {676, level, player, 0}).AsReal() * 18;
        const Value me = Get(B::id);
        const Value mx = Get(B::x), my = Get(B::y);
        QVX_WITH(ids::object::enemy)
        {
            if (Call(F::point_distance, {Get(B::x), Get(B::y), mx, my}).AsReal() < radius &&
                CallScript(qvx_Script_hasLOS).IsTrue())
                CallScript(qvx_Script_passiveBoneChillTrigger, {player, me, Get(B::id)});
        }
    }
};

} // namespace qvx_units

// buffEffectClear(id): the end effect of that buff id; most ids have none.
QVX_SCRIPT_NO_VALUE_ON(BuffEffectClearRun, buffEffectClear)
{
    Clear();
}
