// skillGetDuration(skill, level, caster): how many steps a skill's effect
// lasts: the base of its id (1 without one), lengthened for a player by the
// Effect Duration stat, rounded down.
#include "game/scripts/skills/SkillsGet_Internal.h"

namespace {

using skillsget::kConst;
using skillsget::kLine;

constexpr skillsget::SFormRow kSkillsGetDurationRows[] = {
#include "game/scripts/skills/SkillsGetDuration_Rows.inc"
};

} // namespace

namespace qvx_units {

using namespace ::qvx;

class SkillsGetDurationRun : public skillsget::Numbers {
public:
    using Numbers::Numbers;

protected:
    Real Base(int32_t id, Real L, Real caster)
    {
        if (const skillsget::SFormRow* row = skillsget::FindRow(kSkillsGetDurationRows, id))
            return FormValue(*row, L, caster);
        switch (id) {
        case 16: return (Effect(246, caster) + Real(1)) * 120;
        case 310: case 311: return (Effect(246, caster) + Real(1)) * 180;
        case 156: return Real(240) * (Real(1) + Stat(caster, 103) * Effect(746, caster));
        case 174: return (Effect(705, caster) + Real(1)) * 180 + Power(caster, 1376) * 60;
        case 236: return Round(L * 20 + 120);
        case 262: return L * 30 + 270 + HasPower(caster, 1305) * 600;
        case 321: return L * 12 * (L - Real(1) > Real(0) ? 1 : 0) + 300;
        case 491: return (L * 12 + 180) * Gate(L);
        default: return 1;
        }
    }
};

} // namespace qvx_units

QVX_SCRIPT_ON(SkillsGetDurationRun, skillGetDuration)
{
    const Real caster = ArgReal(2);
    Real D = Base(skillsget::SelectId(ArgReal(0)), ArgReal(1), caster);
    if (IsPlayer(caster)) D = (Stat(caster, 30) + Real(1)) * D;
    return Floor(D);
}
