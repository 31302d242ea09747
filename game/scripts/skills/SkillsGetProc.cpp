// skillGetProc(skill, level [, player]): the chance in percent that a
// skill's extra effect triggers, by the formula of its id; masteries add
// their chance to the skills they belong to. An id without a formula writes
// no result.
#include <optional>

#include "game/scripts/skills/SkillsGet_Internal.h"

namespace qvx_units {

using namespace ::qvx;

class SkillsGetProcRun : public skillsget::Numbers {
public:
    using Numbers::Numbers;

    // The chance into result; result untouched for an id without a formula.
    ScriptValue* Answer(ScriptValue* result)
    {
        const Real p = ArgCount() == 3 ? ArgReal(2) : Real(-1);
        const Real inst = PlayerInstance(p);
        const std::optional<Real> chance = Formula(skillsget::SelectId(ArgReal(0)), ArgReal(1), p, inst);
        if (!chance) return result;
        return Return(result, Value(*chance));
    }

protected:
    Real Proc(double skill, Real p)
    {
        return CallScript(qvx_Script_skillGetProc, {skill, Level(p, skill), p}).AsReal();
    }
    Real HasSkill(Real p, double skill) { return CallScript(qvx_Script_playerHasSkill, {p, skill}).AsReal(); }
    Real Tome(Real p) { return CallScript(qvx_Script_playerGetVar, {p, "hastome"}).AsReal(); }
    // has B(buff) on the instance found before the dispatch.
    Real InstanceHasBuff(Real inst, double buff)
    {
        Real has = 0;
        QVX_WITH(ToInt(inst)) has = CallScript(qvx_Script_hasBuff, {buff}).IsTrue() ? 1 : 0;
        return has;
    }

    std::optional<Real> Formula(int32_t id, Real L, Real p, Real inst)
    {
        const Real G = Gate(L);
        switch (id) {
        case 43: case 258: return Real(5);
        case 572: return Real(25);
        case 44: return Real(35);
        case 33: return Real(50);
        case 29: return L + 5;
        case 543: return Real(3) * L;
        case 70: return Real(5) * L;
        case 32: return Real(20) * L;
        case 126: case 215: return Real(2) * L + 4;
        case 225: return Real(2) * L + 5;
        case 218: return Real(2) * L + 14;
        case 622: return Real(2) * L + 20;
        case 594: return Real(3) * L + 1;
        case 119: return Real(3) * L + 6;
        case 188: return Real(3) * L + 12;
        case 92: return Real(4) * L + 10;
        case 662: return Real(4) * L + 15;
        case 244: case 554: return Real(5) * L + 10;
        case 168: return Real(5) * L + 25;
        case 211: return Real(10) * L + 15;
        case 575: case 646: return Real(20) * L + 40;
        case 10: return Round(Real(8.3) * L);
        case 71: return Real(15) * G;
        case 379: return Real(25) * G;
        case 265: return Real(2) * L + Real(4) * G;
        case 275: case 425: return Real(5) * L + Real(10) * G;
        case 237: return Real(15) * L + Real(30) * G;
        case 217: return Real(30) * L + Real(10) * G;
        case 462: return (L + 10) * G;
        case 704: return (Real(2) * L + 4) * G;
        case 463: return (Real(3) * L + 15) * G;
        case 416: return (Real(4) * L + 5) * G;
        case 693: return (Real(4) * L + 8) * G;
        case 365: case 378: case 444: case 448: case 479: case 660: return (Real(5) * L + 10) * G;
        case 412: return (Real(5) * L + 15) * G;
        case 720: return (Real(5) * L + 30) * G;
        case 488: return (Real(7) * L + 14) * G;
        case 219: return (Real(8) * L + 6) * G;
        case 680: case 718: return (Real(10) * L + 20) * G;
        case 363: return (Real(10) * L + 30) * G;
        case 403: return (Real(15) * L + 25) * G;
        case 679: return (Real(20) * L + 40) * G;
        case 692: return (Real(25) * L + 25) * G;
        case 21: return Real(5) * L + Proc(100014, p);
        case 140: return Real(4) * L + Proc(100174, p);
        case 117: case 532: return Real(3) * L + 3 + Proc(100164, p);
        case 576: return Real(2) * L + 4 + Proc(100154, p);
        case 672: return Real(5) * L + 10 + Proc(100224, p);
        case 640: return Real(10) * L + 30 + Proc(100216, p);
        case 106: return (Real(7) * L + 14) * G + Proc(100144, p);
        case 108: return (Real(8) * L + 6) * G + Proc(100146, p);
        case 744: return (Real(2) * L + 4) * G + Proc(100244, p);
        case 414: return (Real(2) * L + 5 + Proc(100086, p)) * G;
        case 239: return Round(Real(6.6) * L + 15) + Proc(100028, p);
        case 158: case 649: case 654: case 658: return Real(6) * L + 35 + HasSkill(p, 662) * Proc(662, p);
        case 541: return Power(p, 1361) + Real(5);
        case 226: return Real(3) * L + 1 + Power(p, 1019);
        case 577: return Real(2) * L + 4 + Power(p, 1048);
        case 279: return Real(3) * L + Real(11) * G + Power(p, 1025);
        case 656: return (Real(7) * L + 14) * G + Power(p, 1051);
        case 349: return (Real(2) * L + 4 + Power(p, 1323)) * G;
        case 81: return Real(30) * HasPower(p, 1335) + (Real(5) * L + 25);
        case 505: return (Real(8) * L + 6) * G + Proc(100183, p) + Power(p, 1349);
        case 639: return Real(4) * L + 8 + (Proc(100214, p) + Power(p, 1391));
        case 178: return G * (Real(5) * L + 10 + Proc(704, p) + Proc(100234, p)) + Power(p, 1052);
        case 153: return Truth(HasPower(p, 1393)) ? Real(100) : Real(10) * L + 15;
        case 638: return Truth(HasPower(p, 1394)) ? Real(100) : Real(3) * L + 6;
        case 361: return Truth(HasPower(p, 1324)) ? Real(100) : (Real(10) * L + 20) * G;
        case 262: return IsPlayer(p) && Truth(HasPower(p, 1305)) ? Real(100) : Real(5) * L + Real(10) * G;
        case 410: return inst != Real(-4) && InstanceHasBuff(inst, 145) > Real(0) ? Real(100) : (Real(5) * L + 15) * G;
        case 475:
            if (inst != Real(-4) && InstanceHasBuff(inst, 156) > Real(0)) return Real(100);
            return G * (Real(5) * L + 10 + (Proc(100104, p) + Power(p, 1029)));
        case 285: return (Real(10) * Tome(p) + (L + 2)) * G;
        case 100014: case 100086: case 100098: case 100104: case 100144: case 100146: case 100154: case 100164:
        case 100174: case 100183: case 100214: case 100216: case 100224: case 100234: case 100244: return L;
        case 100028: return Real(3.25) * L;
        default: return std::nullopt;
        }
    }
};

} // namespace qvx_units

// Written out by hand: the script leaves its result alone for an id without
// a formula.
QVX_UNIT_SIGNATURE(qvx_Script_skillGetProc)
{
    qvx_units::SkillsGetProcRun run(self, other, argc, args);
    return run.Answer(result);
}
static const ::qvx::CodeRegistrar qvx_registrar_Script_skillGetProc("qvx_Script_skillGetProc", &qvx_Script_skillGetProc);
