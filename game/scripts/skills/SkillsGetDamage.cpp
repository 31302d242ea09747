// skillGetDamage(skill, level, caster): a skill's damage multiplier (1 is
// 100 %): the formula of its id, then for a player caster the mastery bonus,
// the bleed factor, the group's damage factor and the one-shot boost of
// Charged Blade (Sword skills) or Heated Shield (Magic skills), which the
// evaluation consumes.
#include "game/scripts/gui/Gui.h"
#include "game/scripts/skills/SkillsGet_Internal.h"

namespace {

using skillsget::kConst;
using skillsget::kLine;
using skillsget::kLinePower;
using skillsget::kSlope;

constexpr skillsget::SFormRow kSkillsGetDamageRows[] = {
#include "game/scripts/skills/SkillsGetDamage_Rows.inc"
};

constexpr double kSkillsGetDamageDefault = 1.5;

// The mastery ids 100000 + 70c + 10k + j (c, k 0 to 3; j 3, 5, 7, 9) give
// 2 % a level; a few others 3 % or 5 %.
bool SkillsGetDamage_MasteryPosition(int32_t id)
{
    const int32_t offset = id - 100000;
    if (offset < 0 || offset >= 280) return false;
    const int32_t inClass = offset % 70, j = inClass % 10;
    return inClass < 40 && (j == 3 || j == 5 || j == 7 || j == 9);
}

constexpr int32_t kSkillsGetDamageMastery5[] = {
    100004, 100006, 100016, 100034, 100038, 100078, 100088, 100098, 100106, 100108,
    100148, 100156, 100158, 100168, 100178, 100218, 100228, 100236, 100238, 100248,
};

} // namespace

namespace qvx_units {

using namespace ::qvx;

class SkillsGetDamageRun : public skillsget::Numbers {
public:
    using Numbers::Numbers;

protected:
    // The value of an id's own formula; `direct` when no adjustment follows.
    Real Formula(int32_t id, Real L, Real caster, bool& direct)
    {
        direct = false;
        if (id > 100002) {
            direct = true;
            if (SkillsGetDamage_MasteryPosition(id)) return L * 0.02;
            if (id == 100008 || id == 100074) return L * 0.03;
            for (int32_t m : kSkillsGetDamageMastery5)
                if (m == id) return L * 0.05;
            return kSkillsGetDamageDefault;
        }
        if (const skillsget::SFormRow* row = skillsget::FindRow(kSkillsGetDamageRows, id))
            return FormValue(*row, L, caster);
        switch (id) {
        case 42: return (Power(caster, 1021) / Real(100) + Real(1)) * (L * 0.2 + 1.25);
        case 108: return Power(caster, 1046) / Real(100) + (Splinter(caster) + (L * 0.05 + 0.3));
        case 150: return (L * 0.1 + 4) * (Real(1) + Stat(caster, 103) * Effect(628, caster));
        case 165: return (L * 0.05 + 0.3) * (Real(1) + (Effect(413, caster) + Effect(100115, caster)));
        case 253: return L * 0.03 + Gate(L) * 0.04;
        case 263: return HasPower(caster, 1304) * 6 + (L * 0.35 + 0.9);
        case 300: return (L * 0.02 + Gate(L) * 0.1) * (Effect(288, caster) + Real(1) + Effect(100045, caster));
        case 325: return (L * 0.1 + 0.5) * (Effect(288, caster) + Real(1) + Effect(100045, caster));
        case 340: return (Power(caster, 1021) / Real(100) + Real(1)) * (L * 0.3 + 4.5);
        case 341: return (Power(caster, 1021) / Real(100) + Real(1)) * (L * 0.1 + 1.25);
        case 390: return Power(caster, 1027) / Real(100) + (L * 0.05 + 0.1);
        case 436: return Power(caster, 1031) / Real(100) + (L * 0.1 + 0.3);
        case 510: return (L * 0.2 + 0.4) * Gate(L);
        case 625: return (L * 0.12 + 2.5) * (Real(1) + Stat(caster, 103) * Effect(628, caster));
        case 626: return (L * 0.15 + 2.45) * (Real(1) + Stat(caster, 103) * Effect(628, caster));
        case 640:
            if (HasPower(caster, 1390) > Real(0.5)) return (L * 0.05 + 0.3) * Power(caster, 1390);
            return L * 0.05 + 0.3;
        case 664: direct = true; return L * 0.04 + Gate(L) * 0.1;
        case 726: return Power(caster, 1056) / Real(100) + (L * 0.2 + 0.8);
        default: return kSkillsGetDamageDefault;
        }
    }

    // Splinter's share of Master Ranger's damage while the caster's player
    // instance carries Master Ranger.
    Real Splinter(Real caster)
    {
        Real s = 0;
        if (!IsPlayer(caster)) return s;
        QVX_WITH(qvx::ids::object::obj_player)
        {
            if (Self(I::ID).AsReal() != caster) continue;
            const Real level = Level(caster, 502);
            const Real has = CallScript(qvx_Script_hasBuff, {163}).IsTrue() ? 1 : 0;
            const Real damage = CallScript(qvx_Script_skillGetDamage, {502, level, caster}).AsReal();
            s = damage * has + s;
            break;
        }
        return s;
    }

    // The caster's steps: mastery bonus, bleed, group factor and boost.
    Real Adjust(Real D, Real caster)
    {
        if (!IsPlayer(caster)) return D;
        const Value id = Arg(0);
        const bool mastery = CallScript(qvx_Script_skillIsMastery, {id}).AsReal() > Real(0.5);
        if (!mastery) D = (CallScript(qvx_Script_skillGetMasteryDamage, {id, caster}).AsReal() + Real(1)) * D;
        if (CallScript(qvx_Script_skillIsBleed, {id}).AsReal() > Real(0.5)) D = Stat(caster, 64) * D;
        const Real group = CallScript(qvx_Script_skillGetGroup, {id}).AsReal();
        if (!(std::fabs(group.d) > ValueEpsilon) || mastery) return D;
        if (CallScript(qvx_Script_skillIsAura, {id}).AsReal() > Real(0.5)) return D;
        if (CallScript(qvx_Script_skillIsBuff, {id}).AsReal() > Real(0.5)) return D;
        D = CallScript(qvx_Script_skillGetTypeDamage, {group, caster}).AsReal() * D;
        const Real inst = PlayerInstance(caster, true);
        if (inst == Real(-4)) return D;
        QVX_WITH(ToInt(inst))
        {
            double buff = 0;
            if (group == Real(10) && CallScript(qvx_Script_hasBuff, {112}).IsTrue()) buff = 112;
            else if (group == Real(12) && CallScript(qvx_Script_hasBuff, {119}).IsTrue()) buff = 119;
            if (buff == 0) continue;
            D = (CallScript(qvx_Script_valueBuff, {buff}).AsReal() + Real(1)) * D;
            CallScript(qvx_Script_buffRemove, {buff});
            CallScript(qvx_Script_GUIqueueUpdate, {Self(I::ID), qvx::ids::script::GUIUpdateBuffs});
        }
        return D;
    }
};

} // namespace qvx_units

QVX_SCRIPT_ON(SkillsGetDamageRun, skillGetDamage)
{
    const Real caster = ArgReal(2);
    bool direct = false;
    const Real D = Formula(skillsget::SelectId(ArgReal(0)), ArgReal(1), caster, direct);
    return direct ? D : Adjust(D, caster);
}
