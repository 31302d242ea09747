// The buffs whose effect is a fixed bonus made from the buff's own value:
// player stats, speeds, multipliers and regeneration.
#include "game/scripts/buffs/BuffsCalc_Internal.h"
#include "game/scripts/players/Players.h"

namespace qvx_units {

bool BuffsCalcColumn::Plain(int id)
{
    const Value hundred(100);
    switch (id) {
    case 6: {    // Bloodbath: reads the first column holding it
        Self(I::attackspeed) += CallScript(qvx_Script_valueBuff, {6}) / hundred;
        Self(I::hprpercentage) += CallScript(qvx_Script_valueBuff, {6}) / hundred;
        if (CallScript(qvx_Script_playerHasPower, {ID, 1326}).IsTrue())
            Stat(64, CallScript(qvx_Script_valueBuff, {6}) * CallScript(qvx_Script_playerGetPowerStrength, {ID, 1326}));
        return true;
    }
    case 7:
        if (player) Self(I::dmgpercentage) += Amount();
        return true;
    case 9:
        if (player) Stat(39, Amount());
        Aura(6);
        return true;
    case 35: Self(I::moveSpeed) += 2 * Amount(); return true;
    case 36: {    // Vitalic keeps the health fraction
        const Value fraction = Self(I::hp).Get() / Self(I::maxhp).Get();
        Scale(I::maxhp, Amount() + 1);
        Self(I::hp) = Self(I::maxhp).Get() * fraction;
        return true;
    }
    case 37:
        if (player) Self(I::mf) += Amount();
        return true;
    case 38:
        if (player) Self(I::thorns) += Amount();
        return true;
    case 44: if (player) Stat(20, Amount()); return true;
    case 45: if (player) Stat(23, Amount()); return true;
    case 46: if (player) Stat(22, Amount()); return true;
    case 47: if (player) Stat(24, Amount()); return true;
    case 52:
        if (player) Self(I::hpreg) += Amount();
        return true;
    case 70: Scale(I::manareg, Amount() + 1); return true;
    case 88: case 122: case 174: case 179: case 207: case 229: Stat(25, Amount() * hundred); return true;
    case 90: case 116: case 175: case 182: Self(I::moveSpeed) += 2 * (Amount() / hundred); return true;
    case 91: case 185: case 194: case 197: Self(I::attackspeed) += Amount() / hundred; return true;
    case 92: Self(I::hpreg) += Amount(); return true;
    case 93: Self(I::manareg) += Amount(); return true;
    case 94: case 118: case 148: case 188: case 213: Self(I::dmgpercentage) += Amount(); return true;
    case 96: Stat(40, Call(F::round, {StatOf(40) * Amount()})); return true;
    case 97: Stat(41, Call(F::round, {StatOf(41) * Amount()})); return true;
    case 98: case 103: case 135: Self(I::thornspercentage) += Amount(); return true;
    case 99:
        if (player) Self(I::hprpercentage) += Amount();
        Aura(30);
        return true;
    case 100:
        if (player) {
            Stat(71, Amount());
            Stat(70, Amount());
        }
        Aura(31);
        return true;
    case 101: Stat(65, Amount()); return true;
    case 102: case 104: Resistances(Amount(), false); return true;
    case 105: Stat(66, Amount()); return true;
    case 113: if (player) Stat(38, Amount() / hundred); return true;
    case 114: Self(I::hprpercentage) += Amount(); return true;
    case 115: Self(I::mprpercentage) += Amount(); return true;
    case 120: Stat(20, Amount()); return true;
    case 121: Stat(40, Amount()); return true;
    case 126: case 183: case 208: Resistances(Amount(), true); return true;
    case 127: case 198: case 160: Stat(60, Amount()); return true;
    case 128:
        Stat(28, Amount());
        Stat(27, Amount());
        return true;
    case 129: Stat(36, Amount()); return true;
    case 130: Stat(27, Amount()); return true;
    case 131: Stat(70, Amount()); return true;
    case 132: Stat(44, Amount()); return true;
    case 140: Stat(64, CallScript(qvx_Script_valueBuff, {140})); return true;
    case 141: Stat(45, Amount()); return true;
    case 142: Stat(73, Amount()); return true;
    case 153: if (player) Self(I::healthpercentage) += Amount(); return true;
    case 157: case 184: case 204: Stat(41, Amount()); return true;
    case 161: Stat(42, Amount()); return true;
    case 176: case 199: Stat(69, Amount()); return true;
    case 178: Stat(67, Amount()); return true;
    case 191: Stat(100, Amount()); return true;
    case 192: case 212: Stat(102, Amount()); return true;
    case 193: Stat(101, Amount()); return true;
    case 205: Stat(107, Amount()); return true;
    case 211:
        Self(I::healthpercentage) += Amount();
        Self(I::dmgpercentage) += Amount();
        Self(I::manapercentage) += Amount();
        return true;
    case 214: case 216:
        Self(I::hprpercentage) += Amount();
        Self(I::mprpercentage) += Amount();
        return true;
    case 215: Stat(39, Amount()); return true;
    case 220: Stat(108, Amount()); return true;
    case 225: if (player) Stat(110, Amount()); return true;
    case 226: if (player) Stat(111, Amount()); return true;
    case 228: Stat(59, Amount()); return true;
    default: return false;
    }
}

} // namespace qvx_units
