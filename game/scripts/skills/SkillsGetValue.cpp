// skillGetValue(skill, level, character level [, player]): a skill's VALUE
// number (bounces, orbs, flat Thorns, Health or Mana, stacks, seconds off
// cooldowns...), by the formula of its id; 0 for an id without one.
#include "game/scripts/skills/SkillsGet_Internal.h"

namespace qvx_units {

using namespace ::qvx;

class SkillsGetValueRun : public skillsget::Numbers {
public:
    using Numbers::Numbers;

protected:
    // The aura effectiveness factor of Devotion and Beacon.
    Real Aura(Real p) { return Effect(288, p) + Real(1) + Effect(100045, p); }
    // max(L, round(calcStat(2, L x 10 + 10, CL))), gated.
    Real Flat(Real L, Real CL) { return Gate(L) * Max(L, Round(CalcStat(2, L * 10 + 10, CL))); }
    static Real Max(Real a, Real b) { return b > a ? b : a; }
    // Zombie and Plague Bearer: one more per Horde's VALUE of souls held.
    Real Horde(Real L, Real p)
    {
        const Real base = Floor(L * 0.2 + 2);
        const Real v = CallScript(qvx_Script_skillGetValue, {631, Level(p, 631), 0, p}).AsReal();
        if (!(v > Real(0.5))) return base;
        return base + Floor(Stat(p, 103) / v);
    }
    // Spirit Link: the strength of power 1330 of the caster's player object.
    Value SpiritLink(Real p)
    {
        if (!IsPlayer(p)) return 2;
        QVX_WITH(qvx::ids::object::obj_player)
        {
            if (Self(I::ID).AsReal() != p) continue;
            if (CallScript(qvx_Script_playerHasPower, {Self(I::ID), 1330}).AsReal() > Real(0.5))
                return CallScript(qvx_Script_playerGetPowerStrength, {Self(I::ID), 1330});
        }
        return 2;
    }

    Value Formula(int32_t id, Real L, Real CL, Real p)
    {
        const Real G = Gate(L);
        switch (id) {
        case 5: return Ceil(L * 0.6 + 4);
        case 8: return CalcStat(5, L * 750, CL) * Aura(p);
        case 16: return Floor(L * 0.7 + 3);
        case 20: case 103: case 314: return Floor(L * 0.2 + 3);
        case 24: return G * CalcStat(1, L * 150, CL);
        case 25: return Floor(L * 0.5 + 5);
        case 44: case 668: return CalcStat(10, 150, CL);
        case 52: case 134: case 565: case 708: return 1;
        case 81: return L > Real(2) ? Arg(1) : Value(2);
        case 82: case 182: case 748: return G * CalcStat(2, 1200, L);
        case 101: case 118: case 175: case 551: case 552: case 596: case 649: case 694: return Floor(L * 0.4 + 2);
        case 107: return Floor(L * 2 + 20);
        case 114: return Floor(L * 0.7 + 4);
        case 123: return Round(L * 0.6 + 4);
        case 127: case 564: return Floor(L * 0.3 + 2);
        case 136: return Floor(L * 0.2 + 2);
        case 142: return L + 2;
        case 151: return L + 15;
        case 165: case 359: return CalcStat(5, L * 500, CL);
        case 171: return L * 0.2 + 2;
        case 173: return L * 0.2 + 4;
        case 177: return 6;
        case 184: return Floor(L * 0.2 + 1);
        case 185: return G * Max(L, Round(L + CalcStat(3, L * 10 + 10, CL)));
        case 187: case 659: return 5;
        case 189: return Floor(L * 0.15 + 2);
        case 220: return L * 0.3;
        case 222: return L * 5 + 10;
        case 241: return G * Round(CalcStat(2, 1200, L));
        case 242: return G * CalcStat(1, 15, L);
        case 274: return G * CalcStat(1, 100, L);
        case 276: case 281: case 291: return Flat(L, CL);
        case 285: return Round(CalcStat(5, L * 500 + 1000, CL) * (Power(p, 1017) / Real(100) + Real(1)));
        case 308: return Floor(L * 0.5 + 4);
        case 311: return Floor(L * 0.3 + 3);
        case 313: case 580: case 663: return L * 0.5 + 1;
        case 325: return CalcStat(4, L * 200 + 500, CL);
        case 326: case 335: return Floor(L * 0.5 + 5);
        case 334: return 15;
        case 339: return Round(CalcStat(2, L * 10 + 15, CL) * Aura(p));
        case 342: return CalcStat(10, 300, CL);
        case 345: case 348: case 394: case 407: case 408: case 446: return Real(4) - L;
        case 346: return G * CalcStat(5, L * 550, CL);
        case 356: case 442: case 443: return L * 3;
        case 364:
            return CallScript(qvx_Script_skillGetValue, {100076, Level(p, 100076), CL, p}).AsReal() + Real(20);
        case 372: return L > Real(0) ? L + 10 : L;
        case 400: case 644: case 658: return 3;
        case 414: return SpiritLink(p);
        case 420: return CalcStat(5, L * 1000, CL);
        case 423: return 20;
        case 428: return Round(L * 0.3 + 5);
        case 434: return Floor(L * 0.5 + 7);
        case 437: return L * 3 + 6;
        case 439: return 50;
        case 441: return CalcStat(5, L * 700, CL);
        case 445: return CalcStat(5, L * 20, CL);
        case 468: return Power(p, 1033) + Real(2);
        case 472: return L > Real(0) ? L * 5 + 10 : L * 5;
        case 475: case 733: return 10;
        case 486: return Floor(L * 0.4 + 4);
        case 490: return Floor(L * 2 + 10);
        case 491: return G * Floor(L * 0.2 + 3);
        case 501: return G * CalcStat(1, L * 200 + 400, CL);
        case 518: return Floor(L * 0.6 + 4);
        case 519: return L + 3;
        case 525: return CalcStat(5, L * 15 + 10, CL);
        case 527: return L * 2 + 20;
        case 534: return CalcStat(5, L * 350 + 300, CL);
        case 560: return Floor(L * 0.2) + Real(3);
        case 561: return Floor(L * 0.5) + Real(4);
        case 569: return G * CalcStat(L, L * 6 + 20, CL);
        case 574: return L + Power(p, 1358);
        case 575: return L * 15 + 5;
        case 576: return Floor(L * 0.5) + Real(2);
        case 591: return L + 10;
        case 607: return Power(p, 1367) + Real(10);
        case 629: case 630: return Horde(L, p);
        case 631: return G * (Real(5) - L);
        case 636: return G * Round(L + CalcStat(2, L * 10 + 8, CL));
        case 643: return 2;
        case 669: return G * Round(CalcStat(2, L * 150 + 200, CL));
        case 674: return L + 1 + Power(p, 1379);
        case 698: return G * Round(CalcStat(2, L * 180 + 300, CL));
        case 699: return G * Round(CalcStat(2, L * 200 + 300, CL));
        case 734: return Round(CalcStat(15, 200, CL));
        case 739: return Real(5) + Level(p, 741) * Stat(p, 103) + Power(p, 1388);
        case 100002: return L * 4;
        case 100042: case 100052: case 100062: case 100112: case 100122: case 100132: case 100182: case 100192:
        case 100202: case 100252: case 100262: case 100272: return L * 10;
        case 100065: case 100125: return L * 30;
        case 100076: case 100123: case 100135: case 100264: return Arg(1);
        default: return 0;
        }
    }
};

} // namespace qvx_units

QVX_SCRIPT_ON(SkillsGetValueRun, skillGetValue)
{
    const Real p = ArgCount() == 4 ? ArgReal(3) : Real(-1);
    return Formula(skillsget::SelectId(ArgReal(0)), ArgReal(1), ArgReal(2), p);
}
