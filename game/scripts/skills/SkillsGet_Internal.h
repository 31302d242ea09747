// The helpers the skill number getters share: a caster's level of another
// skill, that skill's numbers at that level, the caster's item powers and
// stats, the caster's player instance and its buffs, and the table rows of
// the getters whose formulas follow a handful of forms.
#pragma once

#include <algorithm>
#include <cstdint>

#include "game/scripts/actors/Actors.h"
#include "game/scripts/buffs/Buffs.h"
#include "game/scripts/items/Items.h"
#include "game/scripts/players/Players.h"
#include "game/scripts/skills/Skills.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

QVX_DECLARE_SCRIPT(skillGetDamage);
QVX_DECLARE_SCRIPT(skillGetValue);
QVX_DECLARE_SCRIPT(skillGetGroup);
QVX_DECLARE_SCRIPT(skillGetType);
QVX_DECLARE_SCRIPT(skillGetElement);
QVX_DECLARE_SCRIPT(skillIsAura);
QVX_DECLARE_SCRIPT(skillIsBuff);
QVX_DECLARE_SCRIPT(skillIsBleed);
QVX_DECLARE_SCRIPT(skillIsMastery);
QVX_DECLARE_SCRIPT(skillGetMasteryDamage);
QVX_DECLARE_SCRIPT(skillGetTypeDamage);
QVX_DECLARE_SCRIPT(skillGetBaseLevel);
QVX_DECLARE_SCRIPT(playerHasSkill);
QVX_DECLARE_SCRIPT(playerGetVar);

namespace skillsget {

// The forms of the table rows: a and b are the row's numbers, G is 1 once
// the level is above 0, P(n) the caster's strength of item power n.
enum EForm : int8_t {
    kLine,        // L x a + b
    kSlope,       // L x a
    kConst,       // a
    kLearned,     // L x a + G x b
    kGatedLine,   // (L x a + b) x G
    kGatedSlope,  // L x a x G
    kGatedConst,  // G x a
    kMinThird,    // min(1, L x 0.334)
    kLinePower,   // L x a + b + P(n)
};

struct SFormRow {
    int32_t id;
    EForm form;
    double a;
    double b;
    int32_t n;
};

// The row of an id in a table sorted by id, or nullptr.
template <size_t N>
const SFormRow* FindRow(const SFormRow (&rows)[N], int32_t id)
{
    const SFormRow* it = std::lower_bound(rows, rows + N, id, [](const SFormRow& r, int32_t k) { return r.id < k; });
    return it != rows + N && it->id == id ? it : nullptr;
}

// The id a getter selects its formula by: truncated toward zero, with NaN
// and values outside the 32-bit range selecting none.
inline int32_t SelectId(qvx::Real id)
{
    if (!(id.d > -2147483649.0 && id.d < 2147483648.0)) return INT32_MIN;
    return static_cast<int32_t>(std::trunc(id.d));
}

class Numbers : public qvx::Script {
public:
    using Script::Script;

protected:
    // 1 when the level is above 0 (within the epsilon), else 0.
    static qvx::Real Gate(qvx::Real level) { return level > qvx::Real(0) ? 1 : 0; }
    static bool IsPlayer(qvx::Real caster) { return caster >= qvx::Real(0); }
    // round (halves to the even neighbour), floor and ceil as reals.
    static qvx::Real Round(qvx::Real x) { return std::nearbyint(x.d); }
    static qvx::Real Floor(qvx::Real x) { return std::floor(x.d); }
    static qvx::Real Ceil(qvx::Real x) { return std::ceil(x.d); }
    // The caster's player instance: the first obj_player whose ID equals it
    // (the last one when `last`), -4 when none does or the caster is none.
    qvx::Real PlayerInstance(qvx::Real caster, bool last = false)
    {
        qvx::Real found = -4;
        if (!IsPlayer(caster)) return found;
        QVX_WITH(qvx::ids::object::obj_player)
        {
            if (Self(qvx::I::ID).AsReal() == caster) {
                found = GetReal(qvx::B::id);
                if (!last) break;
            }
        }
        return found;
    }
    // has B(buff) on the caster's player instance: 1 or 0.
    qvx::Real CasterHasBuff(qvx::Real caster, double buff)
    {
        const qvx::Real inst = PlayerInstance(caster);
        if (inst == qvx::Real(-4)) return 0;
        qvx::Real has = 0;
        QVX_WITH(qvx::ToInt(inst)) has = CallScript(qvx_Script_hasBuff, {buff}).IsTrue() ? 1 : 0;
        return has;
    }

    qvx::Real Level(qvx::Real caster, double skill)
    {
        return CallScript(qvx_Script_skillGetLevel, {caster, skill}).AsReal();
    }
    qvx::Real EffectAt(double skill, qvx::Real level, qvx::Real caster)
    {
        return CallScript(qvx_Script_skillGetEffect, {skill, level, caster}).AsReal();
    }
    // A skill's effect (damage) at the caster's own level of it.
    qvx::Real Effect(double skill, qvx::Real caster) { return EffectAt(skill, Level(caster, skill), caster); }
    qvx::Real Damage(double skill, qvx::Real caster)
    {
        return CallScript(qvx_Script_skillGetDamage, {skill, Level(caster, skill), caster}).AsReal();
    }
    qvx::Real Power(qvx::Real caster, double power)
    {
        return CallScript(qvx_Script_playerGetPowerStrength, {caster, power}).AsReal();
    }
    qvx::Real HasPower(qvx::Real caster, double power)
    {
        return CallScript(qvx_Script_playerHasPower, {caster, power}).AsReal();
    }
    qvx::Real Stat(qvx::Real caster, double stat) { return CallScript(qvx_Script_statGet, {caster, stat}).AsReal(); }
    qvx::Real CalcStat(qvx::Real a, qvx::Real b, qvx::Real level)
    {
        return CallScript(qvx_Script_calcStat, {a, b, level}).AsReal();
    }
    // The value of a form row at a level.
    qvx::Real FormValue(const SFormRow& row, qvx::Real level, qvx::Real caster)
    {
        const qvx::Real L = level;
        switch (row.form) {
        case kLine: return L * row.a + row.b;
        case kSlope: return L * row.a;
        case kConst: return row.a;
        case kLearned: return L * row.a + Gate(L) * row.b;
        case kGatedLine: return (L * row.a + row.b) * Gate(L);
        case kGatedSlope: return L * row.a * Gate(L);
        case kGatedConst: return Gate(L) * row.a;
        case kMinThird: return std::min(1.0, (L * 0.334).d);
        case kLinePower: return L * row.a + row.b + Power(caster, row.n);
        }
        return 0;
    }
};

} // namespace skillsget
