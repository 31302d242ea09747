// skillApplyBuff(skill, player): the self-directed part of a cast on the
// current instance, the one that receives it (the caster, or each player for
// an aura): the buff of a buff, aura, heritage or ritual skill, the form of
// an ultimate, sacrifices, cooldown changes, a summon or a short area effect.
// Most skills give one buff with a few sounds: those are rows of a table;
// the rest are the cases of SkillsBuffCases.cpp. Every call ends with the
// aura sound of buff, aura and heritage skills.
#include <algorithm>
#include <iterator>

#include "game/scripts/skills/SkillsBuff_Internal.h"

namespace {

namespace skillsbuffsnd = qvx::ids::sound;

// What a one-buff skill gives as the buff's value.
enum class ESkillsBuffValue : int8_t {
    Effect,        // skillGetEffect
    Damage,        // skillGetDamage
    Effect100,     // skillGetEffect x 100
    Damage100,     // skillGetDamage x 100
    Level,         // the level itself
    One,           // the constant 1
    EffectById,    // skillGetEffect asked for the receiving instance's ID
};

// What follows the buff besides sounds.
enum class ESkillsBuffExtra : int8_t {
    None,
    Warcry,        // one war cry particle in the row's colour
    Animation,     // the player's animation chosen again (a form's sprites)
};

struct SSkillsBuffSound {
    int16_t sound = 0;       // 0: none
    int16_t priority = 0;
};

struct SSkillsBuffRow {
    int16_t skill;
    int16_t buff;
    ESkillsBuffValue value;
    int16_t source = 0;
    int16_t pulse = 0;
    SSkillsBuffSound before[2] = {};
    SSkillsBuffSound after[2] = {};
    ESkillsBuffExtra extra = ESkillsBuffExtra::None;
    int32_t colour = 0;
};

using SkillsBuffV = ESkillsBuffValue;

// Sorted by skill id.
const SSkillsBuffRow kSkillsBuffRows[] = {
    {2, 9, SkillsBuffV::Effect},
    {8, 103, SkillsBuffV::Effect},
    {17, 91, SkillsBuffV::Damage100},
    {29, 121, SkillsBuffV::Damage},
    {33, 54, SkillsBuffV::Level},
    {40, 127, SkillsBuffV::Damage},
    {44, 49, SkillsBuffV::Level},
    {55, 140, SkillsBuffV::Effect},
    {77, 7, SkillsBuffV::Effect, 0, 0, {}, {}, ESkillsBuffExtra::Warcry, 18175},
    {111, 176, SkillsBuffV::Effect, 0, 0, {}, {{skillsbuffsnd::snd_proc_haste, 50}}},
    {120, 78, SkillsBuffV::Level},
    {129, 81, SkillsBuffV::Level, 0, 0, {{skillsbuffsnd::snd_thunder_big, 100}, {skillsbuffsnd::snd_tornado_loop, 100}}},
    {165, 46, SkillsBuffV::Effect},
    {292, 99, SkillsBuffV::Effect},
    {293, 100, SkillsBuffV::Effect},
    {299, 104, SkillsBuffV::Effect},
    {300, 105, SkillsBuffV::Effect},
    {303, 106, SkillsBuffV::Level},
    {304, 107, SkillsBuffV::Level},
    {305, 108, SkillsBuffV::Level},
    {312, 90, SkillsBuffV::Damage100},
    {325, 120, SkillsBuffV::Effect},
    {328, 124, SkillsBuffV::Level},
    {338, 129, SkillsBuffV::Damage},
    {342, 133, SkillsBuffV::Level},
    {367, 138, SkillsBuffV::Effect, 0, 0, {}, {{skillsbuffsnd::snd_shout_1, 50}}},
    {368, 139, SkillsBuffV::Effect, 0, 0, {}, {{skillsbuffsnd::snd_shout_1, 50}}},
    {371, 91, SkillsBuffV::Effect100, 371},
    {378, 144, SkillsBuffV::Level, 0, 0, {}, {{skillsbuffsnd::snd_shout_5, 50}, {skillsbuffsnd::snd_dragon_breath_1, 50}}},
    {379, 143, SkillsBuffV::Level, 0, 0, {}, {{skillsbuffsnd::snd_shout_2, 50}, {skillsbuffsnd::snd_impact_rock_small, 50}}},
    {392, 91, SkillsBuffV::Effect100, 392},
    {393, 47, SkillsBuffV::Damage, 393},
    {404, 145, SkillsBuffV::Level, 0, 0, {}, {{skillsbuffsnd::snd_shout_3, 50}, {skillsbuffsnd::snd_dragon_breath_1, 50}}},
    {405, 146, SkillsBuffV::Level, 0, 0, {}, {{skillsbuffsnd::snd_shout_1, 50}, {skillsbuffsnd::snd_thunder_big, 50}}},
    {406, 147, SkillsBuffV::Level, 0, 0, {}, {{skillsbuffsnd::snd_shout_6, 50}, {skillsbuffsnd::snd_dragon_roar_1, 50}}},
    {419, 149, SkillsBuffV::Effect, 0, 0, {}, {{skillsbuffsnd::snd_shout_1, 50}}},
    {420, 150, SkillsBuffV::EffectById, 0, 0, {}, {{skillsbuffsnd::snd_shout_1, 50}}},
    {438, 151, SkillsBuffV::Level, 0, 0, {{skillsbuffsnd::snd_dragon_roar_1, 50}}},
    {439, 152, SkillsBuffV::Level, 0, 0, {{skillsbuffsnd::snd_shout_5, 50}, {skillsbuffsnd::snd_dragon_roar_1, 50}}},
    {451, 153, SkillsBuffV::Effect, 0, 0, {}, {}, ESkillsBuffExtra::Warcry, 8388736},
    {459, 157, SkillsBuffV::Damage},
    {470, 156, SkillsBuffV::Level, 0, 0, {{skillsbuffsnd::snd_dragon_roar_1, 50}}},
    {480, 154, SkillsBuffV::Level, 0, 0, {{skillsbuffsnd::snd_shout_1, 50}, {skillsbuffsnd::snd_icicle_form, 50}}},
    {502, 163, SkillsBuffV::Level},
    {503, 162, SkillsBuffV::Level, 0, 0, {{skillsbuffsnd::snd_hit_wind, 100}, {skillsbuffsnd::snd_proc_haste, 100}}},
    {533, 170, SkillsBuffV::Level, 0, 60},
    {546, 175, SkillsBuffV::Effect100, 0, 0, {}, {{skillsbuffsnd::snd_proc_haste, 50}}},
    {568, 180, SkillsBuffV::Level, 0, 30, {{skillsbuffsnd::snd_thunder_big, 100}}},
    {598, 190, SkillsBuffV::Level, 0, 60, {{skillsbuffsnd::snd_freeze, 100}, {skillsbuffsnd::snd_hit_frost, 100}}},
    {599, 189, SkillsBuffV::Level, 0, 30, {{skillsbuffsnd::snd_hit_wind, 100}, {skillsbuffsnd::snd_icicle_form, 100}}},
    {633, 82, SkillsBuffV::Level, 0, 30},
    {634, 196, SkillsBuffV::Level, 0, 30},
    {644, 2, SkillsBuffV::Level},
    {662, 200, SkillsBuffV::One, 0, 0, {{skillsbuffsnd::snd_ritual, 60}}},
    {667, 87, SkillsBuffV::Level},
    {668, 201, SkillsBuffV::Level, 0, 0, {}, {}, ESkillsBuffExtra::Animation},
    {697, 209, SkillsBuffV::Level, 0, 15, {}, {{skillsbuffsnd::snd_summondemon, 60}}},
    {732, 218, SkillsBuffV::Level, 0, 0, {}, {{skillsbuffsnd::snd_reaper, 60}, {skillsbuffsnd::snd_screaming_skull, 60}}},
    {734, 217, SkillsBuffV::Level, 0, 0, {}, {{skillsbuffsnd::snd_reaper, 60}, {skillsbuffsnd::snd_screaming_skull, 60}}},
};

const SSkillsBuffRow* SkillsBuffFindRow(int32_t skill)
{
    const auto* end = std::end(kSkillsBuffRows);
    const auto* row = std::lower_bound(std::begin(kSkillsBuffRows), end, skill,
                                       [](const SSkillsBuffRow& r, int32_t id) { return r.skill < id; });
    return row != end && row->skill == skill ? row : nullptr;
}

// Skill types that end with the aura sound: buff, aura and heritage.
bool SkillsBuffTypeSounds(int32_t type) { return type == 2 || type == 3 || type == 18; }

} // namespace

namespace qvx_units {

class SkillsBuffFrame : public SkillsBuffRun {
public:
    using SkillsBuffRun::SkillsBuffRun;

protected:
    void Head()
    {
        CallScript(qvx_Script_debug_log_add, {"performing skill apply buff"});
        player = Arg(1);
        if (ArgReal(1) < Real(0))
            level = CallScript(qvx_Script_skillGetMaxRank, {Arg(0)});
        else
            level = Call(F::max, {1, CallScript(qvx_Script_skillGetLevel, {Arg(1), Arg(0)})});
        skill = ToInt(Trunc(ArgReal(0)));
    }

    void OneBuff(const SSkillsBuffRow& row)
    {
        Value amount;
        switch (row.value) {
        case SkillsBuffV::Effect: amount = Effect(player); break;
        case SkillsBuffV::Damage: amount = Damage(player); break;
        case SkillsBuffV::Effect100: amount = Effect(player).AsReal() * Real(100); break;
        case SkillsBuffV::Damage100: amount = Damage(player).AsReal() * Real(100); break;
        case SkillsBuffV::Level: amount = level; break;
        case SkillsBuffV::One: amount = 1; break;
        case SkillsBuffV::EffectById: amount = Effect(MyId()); break;
        }
        Duration(player);
        for (const SSkillsBuffSound& s : row.before)
            if (s.sound != 0) Sound(s.sound, s.priority);
        Buff(row.buff, amount, row.pulse, row.source);
        for (const SSkillsBuffSound& s : row.after)
            if (s.sound != 0) Sound(s.sound, s.priority);
        if (row.extra == ESkillsBuffExtra::Warcry)
            Call(F::part_particles_create_colour,
                 {Global(G::ps_deep), Get(B::x), Get(B::y), Global(G::p_warcry), row.colour, 1});
        else if (row.extra == ESkillsBuffExtra::Animation)
            CallScript(qvx_Script_playerSetAnimation, {Self(I::animstate).Get()});
    }

    // The aura sound, read from the type row of the skill grid itself.
    void Ending()
    {
        const Value type = Call(F::ds_grid_get, {Global(G::skillIndex), Arg(0), 1});
        if (SkillsBuffTypeSounds(ToInt(Trunc(type.AsReal())))) Sound(skillsbuffsnd::snd_aura, 50);
    }
};

} // namespace qvx_units

QVX_SCRIPT_NO_VALUE_ON(SkillsBuffFrame, skillApplyBuff)
{
    Head();
    if (const SSkillsBuffRow* row = SkillsBuffFindRow(skill))
        OneBuff(*row);
    else
        RunSpecialCase();
    Ending();
}
