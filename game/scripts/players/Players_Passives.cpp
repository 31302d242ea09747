// The stat bonuses of a player's passive skills and masteries, one statement
// list per class, added during a gear recalculation (after the passive buffs,
// before the team passives). The script only adds: the recalculation's base
// step resets everything it touches.
#include "game/scripts/actors/Actors.h"
#include "game/scripts/players/Players.h"
#include "game/scripts/players/Players_Stats.h"
#include "game/scripts/skills/Skills.h"
#include "game/support/Support_Script.h"

QVX_DECLARE_SCRIPT(playerGetVar);
QVX_DECLARE_SCRIPT(skillGetValue);
QVX_DECLARE_SCRIPT(skillGetDamage);

namespace {

using qvx::I::InstanceSlot;
namespace I = qvx::I;

// How a statement's amount is made from the skill getters.
enum class Amount : uint8_t {
    None,
    Effect,
    Effect2,       // twice the effect (movement speed)
    Effect100,     // a hundred times the effect (percent chances)
    Value,         // the value for the player's level, with the player
    ShortValue,    // the value for the player's level, without a player
    NegValue,      // minus the value
    Damage,
    EffectRage,    // effect x current rage / 100
    Effect2Rage,   // twice that
    EffectSouls,   // effect x souls held
};

enum class Guard : uint8_t { None, Tome, Shield, Level };

// One addition: to a stat (stat >= 0) or to a variable of the player.
struct Add {
    Amount amount = Amount::None;
    int stat = -1;
    InstanceSlot var{};
};
constexpr Add S(int stat, Amount a = Amount::Effect) { return Add{a, stat, {}}; }
constexpr Add V(InstanceSlot var, Amount a = Amount::Effect) { return Add{a, -1, var}; }

constexpr int kMaxAdds = 7;

// A statement: one skill and its additions, or (members set) a group of
// three masteries whose summed effect goes to every listed stat.
struct Statement {
    int skill = 0;
    Guard guard = Guard::None;
    Add adds[kMaxAdds] = {};
    int members[3] = {0, 0, 0};
};

constexpr Statement Row(int skill, Add a) { return Statement{skill, Guard::None, {a}, {}}; }
constexpr Statement Row(int skill, Add a, Add b) { return Statement{skill, Guard::None, {a, b}, {}}; }
constexpr Statement Row(int skill, Add a, Add b, Add c) { return Statement{skill, Guard::None, {a, b, c}, {}}; }
constexpr Statement Guarded(Guard g, int skill, Add a) { return Statement{skill, g, {a}, {}}; }
constexpr Statement Guarded(Guard g, int skill, Add a, Add b) { return Statement{skill, g, {a, b}, {}}; }
constexpr Statement EveryResistanceBut39(int skill)
{
    return Statement{skill, Guard::None, {S(50), S(51), S(52), S(53), S(54), S(57)}, {}};
}
constexpr Statement EveryResistance(int skill)
{
    return Statement{skill, Guard::None, {S(39), S(50), S(51), S(52), S(53), S(54), S(57)}, {}};
}
// "Enhanced Resistance": the summed effect to the seven resistances.
constexpr Statement ResistanceSum(int a, int b, int c)
{
    return Statement{0, Guard::None, {S(39), S(50), S(51), S(53), S(52), S(54), S(57)}, {a, b, c}};
}
// "Elemental Power": the summed effect to the seven element damages.
constexpr Statement DamageSum(int a, int b, int c)
{
    return Statement{0, Guard::None, {S(45), S(40), S(41), S(43), S(42), S(44), S(58)}, {a, b, c}};
}

constexpr Amount E = Amount::Effect, E2 = Amount::Effect2, E100 = Amount::Effect100, Val = Amount::Value,
                 Short = Amount::ShortValue, Neg = Amount::NegValue, Dmg = Amount::Damage,
                 Rage = Amount::EffectRage, Rage2 = Amount::Effect2Rage, Souls = Amount::EffectSouls;

const Statement kTemplar[] = {
    Row(100001, S(44)), Row(100011, S(42)), Row(100031, S(40)), Row(100021, S(45)), Row(100041, S(72)),
    Row(100051, S(70)), Row(100061, S(71)), Row(100050, S(72)), Row(100060, S(70)), Row(100070, S(71)),
    Row(100002, S(28, Val)), Row(100012, V(I::attackspeed)), Guarded(Guard::Tome, 100018, V(I::thornspercentage)),
    Row(100022, S(64)), Row(100024, V(I::thornspercentage)),
    Row(100032, V(I::hprpercentage), V(I::mprpercentage)), Row(100042, V(I::maxmana, Val)), Row(100043, S(30)),
    Row(100044, V(I::moveSpeed, E2)), Row(100052, V(I::dmg, Val)), Row(100053, S(59)), Row(100054, S(68)),
    Row(100055, S(64)), Row(100062, V(I::maxhp, Val)), Row(100063, S(65)), Row(100064, S(66)),
    Row(100065, V(I::thorns, Val)),
    Row(100046, S(63)), Row(100056, S(63)), Row(100066, S(63)), ResistanceSum(100047, 100057, 100067),
    Row(100048, S(67)), Row(100058, S(67)), Row(100068, S(67)), DamageSum(100049, 100059, 100069),
    Row(241, S(45, Dmg), V(I::healthpercentage), V(I::thorns, Val)), Row(7, V(I::healthpercentage)),
    Row(230, S(65)), Row(231, S(39)), EveryResistanceBut39(232), Row(235, S(66)), Row(24, V(I::thorns, Short)),
    Row(6, S(71)), Row(240, S(64)), Row(242, S(42, Dmg), V(I::attackspeed), V(I::moveSpeed, E2)),
    Row(18, S(25, E100)), Row(19, V(I::attackspeed)),
    Guarded(Guard::Shield, 253, V(I::mprpercentage), S(42, Dmg)),
    Row(273, S(40, Dmg), V(I::hprpercentage), V(I::mprpercentage)),
    Row(257, V(I::hprpercentage), V(I::mprpercentage)), Row(259, S(72)), Guarded(Guard::Tome, 260, S(72)),
    Row(274, S(44, Dmg), S(29), S(28, Short)), Row(284, S(36)), Row(35, S(68)), Row(289, S(63)),
    Row(291, S(28, Short)),
};

const Statement kBerserker[] = {
    Row(100101, S(41)), Row(100081, S(42)), Row(100091, S(40)), Row(100071, S(45)), Row(100121, S(75)),
    Row(100131, S(73)), Row(100111, S(74)), Row(100130, S(75)), Row(100140, S(73)), Row(100120, S(74)),
    Row(100082, V(I::attackspeed)), Row(100102, S(25, E100)), Row(100072, S(64)),
    Row(100092, V(I::hprpercentage), V(I::mprpercentage)), Row(100094, V(I::thornspercentage)),
    Row(100122, V(I::maxhp, Val)), Row(100123, S(82, Val)),
    Row(100124, S(30)), Row(100125, V(I::thorns, Val)), Row(100112, V(I::maxmana, Val)), Row(100113, S(68)),
    Row(100114, S(83)), Row(100132, V(I::dmg, Val)), Row(100133, V(I::moveSpeed, E2)), Row(100134, S(59)),
    Row(100135, S(81, Val)),
    Row(100126, S(63)), Row(100116, S(63)), Row(100136, S(63)), ResistanceSum(100127, 100117, 100137),
    Row(100128, S(67)), Row(100118, S(67)), Row(100138, S(67)), DamageSum(100129, 100119, 100139),
    Row(380, S(45, Dmg), S(64, Dmg), V(I::healthpercentage)), Guarded(Guard::Level, 345, S(67, Rage)),
    Guarded(Guard::Level, 348, V(I::dmgpercentage, Rage)),
    Row(478, S(42, Dmg), S(67), V(I::moveSpeed, E2)), Guarded(Guard::Level, 407, V(I::moveSpeed, Rage2)),
    Guarded(Guard::Level, 408, V(I::attackspeed, Rage)), Row(415, S(74)),
    Row(82, S(40, Dmg), V(I::hprpercentage), V(I::thorns, Val)),
    Guarded(Guard::Level, 446, S(40, Rage)), Row(440, V(I::healthpercentage)), Row(441, V(I::thorns, Val)),
    Row(442, S(81, Val)), Row(443, S(82, Val)), Row(445, V(I::hpreg, Val)), Row(93, S(41, Dmg), S(68), S(59)),
    EveryResistance(51), Row(471, S(60)), Row(472, S(82, Neg)), Row(476, S(25, E100)),
};

const Statement kWarden[] = {
    Row(100141, S(45)), Row(100161, S(43)), Row(100151, S(42)), Row(100171, S(41)), Row(100181, S(76)),
    Row(100191, S(77)), Row(100201, S(78)), Row(100190, S(76)), Row(100200, S(77)), Row(100210, S(78)),
    Row(100142, V(I::attackspeed)), Row(100162, S(68)), Row(100152, S(59)), Row(100172, S(55)),
    Row(100184, S(25, E100)), Row(100185, S(59)), Row(100203, S(30)),
    Row(100204, S(69)), Row(100205, S(56)), Row(100193, V(I::moveSpeed, E2)), Row(100194, V(I::mprpercentage)),
    Row(100195, S(55)), Row(100192, V(I::maxmana, Val)), Row(100202, V(I::maxhp, Val)),
    Row(100182, V(I::dmg, Val)),
    Row(100186, S(63)), Row(100206, S(63)), Row(100196, S(63)), ResistanceSum(100187, 100207, 100197),
    Row(100188, S(67)), Row(100208, S(67)), Row(100198, S(67)), DamageSum(100189, 100209, 100199),
    Row(512, S(45, Dmg), V(I::attackspeed), V(I::moveSpeed, E2)), Row(504, V(I::attackspeed)),
    Row(507, S(68)), Row(506, S(76)), Row(508, S(69)),
    Row(545, S(43, Dmg), V(I::hprpercentage), V(I::mprpercentage)), Row(195, S(39)),
    Row(534, V(I::thorns, Val)),
    Row(535, V(I::moveSpeed, E2)), Row(536, S(77)), Row(124, S(42, Dmg), S(25, E100), S(67)), Row(571, S(78)),
    Row(569, S(27, Val)), Row(609, S(41, Dmg), S(68), S(69)), Row(602, S(61)), Row(603, S(60)),
    Row(133, S(55)), Row(600, S(56)),
};

const Statement kWarlock[] = {
    Row(100211, S(43)), Row(100221, S(41)), Row(100231, S(40)), Row(100241, S(58)), Row(100251, S(100)),
    Row(100261, S(101)), Row(100271, S(102)), Row(100260, S(100)), Row(100270, S(101)), Row(100280, S(102)),
    Row(100256, S(63)), Row(100266, S(63)), Row(100276, S(63)), ResistanceSum(100257, 100267, 100277),
    Row(100258, S(67)), Row(100268, S(67)), Row(100278, S(67)), DamageSum(100259, 100269, 100279),
    Row(100212, V(I::attackspeed)), Row(100222, S(59)), Row(100232, S(68)), Row(100242, V(I::manapercentage)),
    Row(100252, V(I::dmg, Val)), Row(100262, V(I::maxmana, Val)), Row(100272, V(I::maxhp, Val)),
    Row(100253, S(25, E100)), Row(100263, S(30)), Row(100273, V(I::moveSpeed, E2)), Row(100254, S(69)),
    Row(100264, S(105, Val)), Row(100274, S(106)), Row(100255, S(55)), Row(100265, S(56)),
    Row(100275, V(I::hprpercentage)), Row(642, S(43, Dmg), S(68), V(I::mprpercentage)),
    Row(635, V(I::attackspeed)), Row(636, V(I::manareg, Val)), Row(637, S(69)), Row(181, S(55), S(56)),
    Row(748, S(41, Dmg), S(25, E100), V(I::maxmana, Val)), Row(669, V(I::maxmana, Val)), Row(223, S(60)),
    Row(747, S(59)), Row(707, S(40, Dmg), S(59), V(I::moveSpeed, E2)), Row(698, V(I::maxhp, Val)),
    Row(699, V(I::thorns, Val)), Row(696, S(55, Souls), S(56, Souls)), Row(701, V(I::dmgpercentage, Souls)),
    Row(182, S(58, Dmg), S(67), V(I::maxhp, Val)), Row(735, S(67)), Row(736, S(39)), Row(185, S(28, Short)),
    Row(738, V(I::healthpercentage)), Row(742, S(107, E100)),
};

template <size_t N>
constexpr std::pair<const Statement*, size_t> List(const Statement (&rows)[N])
{
    return {rows, N};
}

} // namespace

namespace qvx_units {

struct PassiveStats : qvx::Script {
    using Script::Script;

    qvx::Value player;

    qvx::Real Level(int skill) { return CallScript(qvx_Script_skillGetLevel, {player, skill}).AsReal(); }
    qvx::Real Effect(int skill, qvx::Real level)
    {
        return CallScript(qvx_Script_skillGetEffect, {skill, level, player}).AsReal();
    }
    qvx::Real Stat(int stat) { return CallScript(qvx_Script_statGet, {player, stat}).AsReal(); }

    qvx::Real AmountOf(Amount a, int skill, qvx::Real level)
    {
        const qvx::Value plevel = Global(qvx::G::playerlevel).At(ToInt(Trunc(player.AsReal())));
        switch (a) {
        case Amount::Effect: return Effect(skill, level);
        case Amount::Effect2: return Effect(skill, level) * 2;
        case Amount::Effect100: return Effect(skill, level) * 100;
        case Amount::Value: return CallScript(qvx_Script_skillGetValue, {skill, level, plevel, player}).AsReal();
        case Amount::ShortValue: return CallScript(qvx_Script_skillGetValue, {skill, level, plevel}).AsReal();
        case Amount::NegValue:
            return -CallScript(qvx_Script_skillGetValue, {skill, level, plevel, player}).AsReal();
        case Amount::Damage: return CallScript(qvx_Script_skillGetDamage, {skill, level, player}).AsReal();
        case Amount::EffectRage: return Effect(skill, level) * Stat(80) / 100;
        case Amount::Effect2Rage: return Effect(skill, level) * 2 * Stat(80) / 100;
        case Amount::EffectSouls: return Effect(skill, level) * Stat(103);
        case Amount::None: break;
        }
        return 0;
    }

    void AddTo(const Add& add, qvx::Real amount)
    {
        if (add.stat >= 0) {
            CallScript(qvx_Script_statAdd, {player, add.stat, amount});
        } else {
            // A variable that holds no number is left as it is.
            qvx::Slot cell = Self(add.var);
            if (cell.Get().IsReal()) cell += amount;
        }
    }

    bool Flag(const char* key) { return CallScript(qvx_Script_playerGetVar, {player, key}).IsTrue(); }

    void Apply(const Statement& s)
    {
        if (s.members[0] != 0) {
            qvx::Real sum = 0;
            for (int m : s.members) sum += Effect(m, Level(m));
            for (const Add& add : s.adds)
                if (add.amount != Amount::None) AddTo(add, sum);
            return;
        }
        if (s.guard == Guard::Tome && !Flag("hastome")) return;
        if (s.guard == Guard::Shield && !Flag("hasshield")) return;
        const qvx::Real level = Level(s.skill);
        if (s.guard == Guard::Level && !qvx::Truth(level)) return;
        for (const Add& add : s.adds)
            if (add.amount != Amount::None) AddTo(add, AmountOf(add.amount, s.skill, level));
    }

    void Run()
    {
        player = Self(qvx::I::ID).Get();
        const int c = ToInt(Trunc(Global(qvx::G::playerclass).At(ToInt(Trunc(player.AsReal()))).AsReal()));
        std::pair<const Statement*, size_t> list{nullptr, 0};
        switch (c) {
        case 1: list = List(kTemplar); break;
        case 2: list = List(kBerserker); break;
        case 3: list = List(kWarden); break;
        case 4: list = List(kWarlock); break;
        default: return;
        }
        for (size_t i = 0; i < list.second; ++i) Apply(list.first[i]);
    }
};

} // namespace qvx_units

// On the player instance: the bonuses of the class's passive skills and
// masteries added to its stat map and variables. Sets no result.
QVX_UNIT_SIGNATURE(qvx_Script_playerPassiveApplyStats)
{
    qvx_units::PassiveStats(self, other, argc, args).Run();
    return result;
}
static const qvx::CodeRegistrar qvx_registrar_Script_playerPassiveApplyStats("qvx_Script_playerPassiveApplyStats",
                                                                             &qvx_Script_playerPassiveApplyStats);
