// skillGetEffect(skill, level, caster): a skill's effect value, a fraction
// (1 is 100 %), by the formula of its id; masteries by their place in their
// line. Ids without a formula give 0.
#include "game/scripts/skills/SkillsGet_Internal.h"

namespace {

using skillsget::kConst;
using skillsget::kGatedConst;
using skillsget::kGatedLine;
using skillsget::kGatedSlope;
using skillsget::kLearned;
using skillsget::kLine;
using skillsget::kMinThird;
using skillsget::kSlope;

constexpr skillsget::SFormRow kSkillsGetEffectRows[] = {
#include "game/scripts/skills/SkillsGetEffect_Rows.inc"
};

struct SSkillsGetEffectMastery {
    int32_t id;
    double perLevel;
};

// The mastery skills whose own value is given by id.
constexpr SSkillsGetEffectMastery kSkillsGetEffectMasteries[] = {
    {100012, 0.01}, {100018, 0.02}, {100022, 0.05}, {100024, 0.05}, {100026, 0.02}, {100032, 0.05}, {100036, 0.01},
    {100043, 0.01}, {100044, 0.01}, {100045, 0.01}, {100053, 0.02}, {100054, 0.01}, {100055, 0.05}, {100063, 0.01},
    {100064, 0.01}, {100072, 0.05}, {100082, 0.01}, {100084, 0.05}, {100092, 0.05}, {100094, 0.03}, {100096, 0.02},
    {100102, 0.01}, {100113, 0.01}, {100114, 0.05}, {100115, 0.01}, {100124, 0.02}, {100133, 0.02}, {100134, 0.05},
    {100142, 0.01}, {100152, 0.01}, {100162, 0.01}, {100166, 0.075}, {100172, 0.01}, {100176, 0.03}, {100184, 0.01},
    {100185, 0.02}, {100193, 0.02}, {100194, 0.1}, {100195, 0.01}, {100203, 0.02}, {100204, 0.01}, {100205, 0.01},
    {100212, 0.01}, {100222, 0.01}, {100226, 0.05}, {100232, 0.01}, {100242, 0.01}, {100246, 0.05}, {100253, 0.01},
    {100254, 0.01}, {100255, 0.01}, {100263, 0.02}, {100265, 0.01}, {100273, 0.01}, {100274, 0.05}, {100275, 0.05},
};

// A mastery's value: lines 0 to 3 of a class are element lines, 4 to 6
// group lines; the position in the line fixes most values.
qvx::Real SkillsGetEffect_Mastery(int32_t id, qvx::Real L)
{
    const int32_t offset = id - 100000;
    const int32_t line = (offset - 1) % 70 / 10, j = (offset - 1) % 10 + 1;
    const bool element = line < 4;
    const qvx::Real gate = L > qvx::Real(0) ? 1 : 0;
    if (j == 1) return L * (element ? 0.01 : 0.003) * gate;
    if (j == 10) return L * (element ? 0.03 : 0.02);
    if (!element && j >= 6) return L * (j == 6 ? 0.03 : 0.01);
    for (const SSkillsGetEffectMastery& m : kSkillsGetEffectMasteries)
        if (m.id == id) return L * m.perLevel;
    return 0;
}

} // namespace

namespace qvx_units {

using namespace ::qvx;

class SkillsGetEffectRun : public skillsget::Numbers {
public:
    using Numbers::Numbers;

protected:
    // The aura effectiveness factor of Devotion and Beacon.
    Real Aura(Real caster) { return Effect(288, caster) + Real(1) + Effect(100045, caster); }
    // The heritage factor of Bloodline and Song of Heritage.
    Real Heritage(Real caster) { return Real(1) + (Effect(413, caster) + Effect(100115, caster)); }
    Real PowerFactor(Real caster, double power) { return Power(caster, power) / Real(100) + Real(1); }
    // m of Living Blood and Soul Rip: the power's strength while held.
    Real HeldPower(Real caster, double power)
    {
        return HasPower(caster, power) > Real(0.5) ? Power(caster, power) : Real(1);
    }

    Real Special(int32_t id, Real L, Real caster)
    {
        const Real G = Gate(L);
        switch (id) {
        case 5: return Floor(L * 0.4 + 3);
        case 504: return Floor(L * 1.5 + 3) / Real(100) * G;
        case 39: return L * 0.03 * (L - Real(1) > Real(0) ? 1 : 0) + G * 0.1;
        case 17: case 312:
            return (L * 0.02 + G * 0.05) * (Effect(247, caster) + Real(1) + (Effect(288, caster) + Effect(100045, caster)));
        case 313:
            return (L * 0.01 + G * 0.03) * (Effect(247, caster) + Real(1) + (Effect(288, caster) + Effect(100045, caster)));
        case 40: return (L * 0.02 + G * 0.05) * Aura(caster);
        case 299: return (L * 0.03 + G * 0.05) * Aura(caster);
        case 338: return (L * 0.1 + G * 0.2) * Aura(caster);
        case 29: return std::min(0.05, (L * 0.01 + 0.02).d) * Aura(caster);
        case 371: case 372: case 391: case 393: case 423: case 460: return (L * 0.03 + G * 0.05) * Heritage(caster);
        case 392: return (L * 0.04 + G * 0.05) * Heritage(caster);
        case 459: return (L * 0.05 + G * 0.15) * Heritage(caster);
        case 55: return (L * 0.06 + G * 0.2) * Heritage(caster);
        case 424: return (L * 0.1 + G * 0.15) * Heritage(caster);
        case 119: return (Effect(100166, caster) + Real(1)) * (L * 0.02);
        case 137: return (Effect(100176, caster) + Real(1)) * (L * 0.15);
        case 236: return (Real(1) + Effect(100026, caster)) * (L * 0.05 + G * 0.15);
        case 675: return (Real(1) + Effect(100226, caster)) * (L * 0.05 + 0.15) * G;
        case 739: return (Real(1) + Effect(100246, caster)) * ((L * 0.02 + 0.04) * G);
        case 409: return L * 0.1 + G * 0.05 + Effect(100084, caster);
        case 262: return L * 0.05 + G * 0.15 + Effect(100036, caster) + Flare(caster);
        case 32: return (Real(1) + Damage(100034, caster)) * (L * 0.1 + G * 0.1);
        case 38: return (Real(1) + Damage(100008, caster)) * (L * 0.05 + G * 0.1);
        case 336: return (Real(1) + Damage(100008, caster)) * (L * 0.01 + G * 0.05);
        case 337: return (Real(1) + Damage(100008, caster)) * (L * 0.03 + G * 0.05);
        case 285: return PowerFactor(caster, 1017) * (L * 0.04 + 0.03);
        case 348: return PowerFactor(caster, 1035) * ((L * 0.02 + 0.04) * G);
        case 407: case 408: return PowerFactor(caster, 1035) * ((L * 0.03 + 0.05) * G);
        case 345: case 446: return PowerFactor(caster, 1035) * ((L * 0.03 + 0.06) * G);
        case 530: return PowerFactor(caster, 1043) * ((L * 0.05 + 0.1) * G);
        case 353: return (Power(caster, 1026) / Real(100) + (L * 0.04 + 0.08)) * G;
        case 563: return Power(caster, 1044) / Real(100) + (L * 0.05 + 0.3);
        case 628: return Power(caster, 1057) / Real(100) + (L * 0.01 + 0.02) * G;
        case 661: return Power(caster, 1054) / Real(100) + L * 0.01;
        case 640: return (L * 0.05 + 0.1) * HeldPower(caster, 1390) * G;
        case 742: return (L * 0.05 + 0.15) * HeldPower(caster, 1385) * G;
        case 746: return (L * 0.04 + 0.03) * G * (Real(1) + CasterHasBuff(caster, 82));
        case 538: return (Overgrowth(caster) + Real(0.5)) * G;
        default: return 0;
        }
    }

    // Flare's share of Holy Light and the power that doubles it.
    Real Flare(Real caster)
    {
        Real s = 0;
        if (!IsPlayer(caster)) return s;
        QVX_WITH(qvx::ids::object::obj_player)
        {
            if (Self(I::ID).AsReal() != caster) continue;
            s += Real(0.2) * (CallScript(qvx_Script_hasBuff, {123}).IsTrue() ? 1 : 0);
            s += CallScript(qvx_Script_playerHasPower, {Self(I::ID), 1304}).AsReal() * 0.2 * 2;
            break;
        }
        return s;
    }

    // Accelerated Growth's share while the caster's instance has Overgrowth.
    Real Overgrowth(Real caster)
    {
        Real s = 0;
        const Real inst = CallScript(qvx_Script_playerGetInstance, {caster}).AsReal();
        if (inst == Real(-4)) return s;
        QVX_WITH(ToInt(Trunc(inst))) s += Real(0.5) * (CallScript(qvx_Script_hasBuff, {78}).IsTrue() ? 1 : 0);
        return s;
    }
};

} // namespace qvx_units

QVX_SCRIPT_ON(SkillsGetEffectRun, skillGetEffect)
{
    const int32_t id = skillsget::SelectId(ArgReal(0));
    const Real L = ArgReal(1), caster = ArgReal(2);
    if (id > 100000) return id <= 100280 ? SkillsGetEffect_Mastery(id, L) : Real(0);
    if (id < 2 || id > 748) return 0;
    if (const skillsget::SFormRow* row = skillsget::FindRow(kSkillsGetEffectRows, id)) return FormValue(*row, L, caster);
    return Special(id, L, caster);
}
