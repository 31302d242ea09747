// skillGetRange(skill, level, caster [, mode]): a skill's range in meters by
// the formula of its id (some skills have a second range, mode 1), scaled for
// a player by Reach, and for a Shout also by Deafening Voice and Voice of
// the Dragons.
#include "game/scripts/skills/SkillsGet_Internal.h"

namespace {

enum ESkillsGetRangeFactor : int8_t {
    kNone,    // the base alone
    kTalent,  // base x (Effect(n) + 1)
    kPower,   // base x (P(n) / 100 + 1)
};

// One range: L x a + b, times its factor.
struct SSkillsGetRangeRow {
    int32_t id;
    double a, b;
    ESkillsGetRangeFactor factor;
    int32_t n;
    double a2, b2;
    ESkillsGetRangeFactor factor2;
    int32_t n2;
    bool twoModes;
};

constexpr SSkillsGetRangeRow kSkillsGetRangeRows[] = {
#include "game/scripts/skills/SkillsGetRange_Rows.inc"
};

constexpr double kSkillsGetShoutGroup = 16;

} // namespace

namespace qvx_units {

using namespace ::qvx;

class SkillsGetRangeRun : public skillsget::Numbers {
public:
    using Numbers::Numbers;

protected:
    Real Scaled(Real base, ESkillsGetRangeFactor factor, int32_t n, Real caster)
    {
        switch (factor) {
        case kTalent: return base * (Effect(n, caster) + Real(1));
        case kPower: return base * (Power(caster, n) / Real(100) + Real(1));
        default: return base;
        }
    }

    // m of Growth, Herbology and Toxicology: Overgrowth on the caster.
    Real Overgrowth(Real caster)
    {
        Real m = 1;
        if (!IsPlayer(caster)) return m;
        QVX_WITH(qvx::ids::object::obj_player)
        {
            if (Self(I::ID).AsReal() != caster) continue;
            m = m + (CallScript(qvx_Script_hasBuff, {78}).IsTrue() ? 1 : 0) * EffectAt(120, 1, caster);
            break;
        }
        return m;
    }

    Real Base(int32_t id, Real L, Real caster, Real mode)
    {
        const SSkillsGetRangeRow* end = std::end(kSkillsGetRangeRows);
        const SSkillsGetRangeRow* row = std::lower_bound(std::begin(kSkillsGetRangeRows), end, id,
                                                         [](const SSkillsGetRangeRow& r, int32_t k) { return r.id < k; });
        if (row != end && row->id == id) {
            if (!row->twoModes || mode == Real(0)) return Scaled(L * row->a + row->b, row->factor, row->n, caster);
            if (mode == Real(1)) return Scaled(L * row->a2 + row->b2, row->factor2, row->n2, caster);
            return 0;
        }
        switch (id) {
        case 3: case 295: case 296:
            if (!IsPlayer(caster)) return L * 0.3 + 5;
            return (L * 0.3 + 5) * (Effect(229, caster) + Real(1));
        case 447: return (Power(caster, 1339) + Real(2)) * (Effect(100096, caster) + Real(1));
        case 457: return (L * 0.5 + 1) * Gate(L);
        case 537: return (L * 0.3 + 2.1) * Overgrowth(caster);
        case 539: return (L * 0.2 + 1.9) * Overgrowth(caster);
        case 540: return (L * 0.5 + 2) * Overgrowth(caster);
        case 638: return L * 0.2 + 2 + Power(caster, 1050);
        default: return 0;
        }
    }
};

} // namespace qvx_units

QVX_SCRIPT_ON(SkillsGetRangeRun, skillGetRange)
{
    const Real caster = ArgReal(2);
    const Real mode = ArgCount() == 4 ? ArgReal(3) : Real(0);
    Real R = Base(skillsget::SelectId(ArgReal(0)), ArgReal(1), caster, mode);
    if (!IsPlayer(caster)) return R;
    Real E = 0;
    if (CallScript(qvx_Script_skillGetGroup, {Arg(0)}).AsReal() == Real(kSkillsGetShoutGroup)) {
        E = Effect(416, caster);
        QVX_WITH(qvx::ids::object::obj_player)
        {
            if (Self(I::ID).AsReal() != caster) continue;
            E = E + (CallScript(qvx_Script_hasBuff, {147}).IsTrue() ? 1 : 0) * EffectAt(406, 1, caster);
        }
    }
    return R * (Stat(caster, 68) + E);
}
