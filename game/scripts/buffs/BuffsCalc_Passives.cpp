// What a player's rebuild adds from skills: the class passives of slotted
// and learned skills (buffPassiveApplyAll) and the team auras every player
// gives every other (buffTeamPassiveApplyAll).
#include <vector>

#include "game/scripts/buffs/Buffs.h"
#include "game/scripts/buffs/BuffsCalc_Internal.h"
#include "game/scripts/items/Items.h"

QVX_DECLARE_SCRIPT(playerHasSkill);
QVX_DECLARE_SCRIPT(spellGetLevel);
QVX_DECLARE_SCRIPT(skillGetGroup);

namespace {

constexpr int kBuffsCalcBane = 23;
constexpr int kBuffsCalcTomeType = 16;

} // namespace

namespace qvx_units {

namespace {

// The class passives of the current player; skill numbers at its own levels.
struct BuffsCalcPassive : BuffsCalcColumn {
    using BuffsCalcColumn::BuffsCalcColumn;

    bool Slotted(int skill) { return CallScript(qvx_Script_playerHasSkill, {ID, skill}).AsReal() > 0.5; }
    Value Eff(int skill) { return E(skill, L(skill)); }
    Value Dmg(int skill) { return D(skill, L(skill)); }
    void Ulti(int skill) { Visual(skill); }
    void Permanent(int buff, const Value& value, int replace, int period)
    {
        CallScript(qvx_Script_buffApply, {buff, 0, buffgrid::kPermanent, value, 0, replace, 1, period});
    }

    // The rage share of "Maximum Rage"; none when that maximum is 0.
    Real Share(const Value& amount, const Value& maximum)
    {
        const Real max = maximum.AsReal();
        return max == 0 ? Real(0) : amount.AsReal() / max;
    }
    // 0.5 without rage, 1 at full rage.
    Value RageFactor()
    {
        const Value max = StatOf(82);
        return Value(0.5 + 0.5 * Share(StatOf(80), max).d);
    }
    // 1 at minimum rage, falling as rage rises; "Clearheaded" shrinks the fall.
    Value FrostFactor()
    {
        const Value max = StatOf(82);
        const Value min = StatOf(81);
        const Value rage = StatOf(80);
        const Real q = 0.5 * Share(rage - min, max).d;
        const Value clear = Eff(461);
        return Real(1) - q * (Real(1) - clear);
    }

    void RageExtras()
    {
        Stat(60, Eff(354));
        Stat(82, CallScript(qvx_Script_skillGetValue, {356, L(356), Global(G::playerlevel).At(ToInt(ID.AsReal())), ID}));
    }
    void SpeedExtra() { Self(I::moveSpeed) += 2 * (Eff(394) * StatOf(80) / 100); }
    void FireExtra() { Stat(40, Eff(429)); }

    void Berserker()
    {
        struct Row {
            int skill;
            int kind;    // 0 stat, 1 instance variable
            int target;
            int extras;  // 0 rage, 1 speed, 2 fire
        };
        static constexpr Row kRageRows[] = {
            {55, 0, 64, 0}, {371, 0, 73, 0}, {372, 1, I::healthpercentage, 0},
            {391, 0, 74, 1}, {392, 1, I::moveSpeed, 1}, {393, 0, 67, 1},
            {423, 0, 75, 2}, {424, 2, 0, 2},
        };
        for (const Row& r : kRageRows) {
            if (!Slotted(r.skill)) continue;
            Ulti(r.skill);
            const Value rage = RageFactor();
            if (r.kind == 0) {
                Stat(r.target, Eff(r.skill) * rage);
            } else if (r.kind == 1) {
                const Value add = Eff(r.skill) * rage;
                Self(static_cast<I::InstanceSlot>(r.target)) += r.target == I::moveSpeed ? add * 2 : add;
            } else {
                Self(I::hprpercentage) += Eff(r.skill) * rage;
                Self(I::mprpercentage) += Eff(r.skill) * rage;
            }
            if (r.extras == 0) RageExtras();
            else if (r.extras == 1) SpeedExtra();
            else FireExtra();
        }
        if (Slotted(165)) {
            Ulti(165);
            const Value frost = FrostFactor();
            Permanent(158, frost * CallScript(qvx_Script_spellCalculateOutput, {460, Get(B::id), 1, L(460), 2}), 1,
                      60);
        }
        if (Slotted(459)) {
            Ulti(459);
            const Value frost = FrostFactor();
            Permanent(159, frost * Eff(459), 1, 60);
        }
        if (Slotted(460)) {
            Ulti(460);
            const Value frost = FrostFactor();
            Resistances(frost * Eff(460), true);
        }
    }

    void RitualExtras()
    {
        Self(I::mprpercentage) += Eff(666);
        Stat(100, Eff(665));
    }
    void SoulExtra()
    {
        const Value c = L(731);
        if (c.AsReal() > 0.5) Stat(106, CallScript(qvx_Script_skillGetEffect, {731, c, ID}));
    }

    void Warlock()
    {
        if (Slotted(664)) {
            Ulti(664);
            Stat(55, Eff(664));
            Stat(56, Dmg(664));
            RitualExtras();
        }
        if (Slotted(663)) {
            Ulti(663);
            Stat(101, Eff(663));
            RitualExtras();
        }
        if (Slotted(662)) {
            Ulti(662);
            RitualExtras();
        }
        if (Slotted(728)) {
            Ulti(728);
            int banes = 0;
            for (int j = 0; j < 6; ++j) {
                const Value skill = Global(G::playerspells).At(ToInt(ID.AsReal()), j);
                if (CallScript(qvx_Script_skillGetGroup, {skill}).AsReal() == kBuffsCalcBane) ++banes;
            }
            Stat(39, banes * Eff(728));
            for (int stat : {50, 51, 52, 53, 54, 57}) Stat(stat, banes * Eff(728));
            SoulExtra();
        }
        if (Slotted(729)) {
            Ulti(729);
            const Value v = Eff(729) * StatOf(103);
            Self(I::healthpercentage) += v;
            Self(I::dmgpercentage) += v;
            Self(I::manapercentage) += v;
            SoulExtra();
        }
    }

    Value SpellLevel(int skill) { return CallScript(qvx_Script_spellGetLevel, {ID, skill}); }

    void Templar()
    {
        static constexpr int kSpellRows[][2] = {{236, 1008}, {32, 1029}, {21, 1030}, {226, 1062}};
        for (const auto& r : kSpellRows)
            if (SpellLevel(r[0]).AsReal() > 0.5) Permanent(r[1], SpellLevel(r[0]), 0, 0);
        if (Slotted(300)) {
            Aura(31);
            Stat(70, Dmg(300));
            Stat(71, Dmg(300));
        }
        if (L(254).AsReal() > 0.5) {
            const Value offhand = Global(G::playerEquipmentIDs).At(ToInt(ID.AsReal()), 7);
            if (CallScript(qvx_Script_itemGetType, {offhand}).AsReal() == kBuffsCalcTomeType) Permanent(1063, 1, 0, 0);
        }
        if (L(264).AsReal() > 0.5) Permanent(1065, 1, 0, 0);
        if (L(285).AsReal() > 0.5) Permanent(1067, L(285), 0, 0);
        if (L(290).AsReal() > 0.5) Permanent(1068, L(290), 0, 0);
    }
};

// One owner's team auras written on the rebuilt player (self).
struct BuffsCalcTeam : BuffsCalcColumn {
    using BuffsCalcColumn::BuffsCalcColumn;

    Value owner;          // the owner's player number
    Value ownerInstance;  // the owner's instance id

    bool Holds(int skill) { return CallScript(qvx_Script_playerHasSkill, {owner, skill}).IsTrue(); }
    Value Level(int skill) { return CallScript(qvx_Script_skillGetLevel, {owner, skill}); }
    Value Eff(int skill, const Value& level) { return CallScript(qvx_Script_skillGetEffect, {skill, level, owner}); }
    Value Eff(int skill) { return Eff(skill, Level(skill)); }
    Value Val(int skill, const Value& level)
    {
        return CallScript(qvx_Script_skillGetValue, {skill, level, Global(G::playerlevel).At(ToInt(owner.AsReal())), owner});
    }
    Value Val(int skill) { return Val(skill, Level(skill)); }

    void Warden()
    {
        struct Row {
            std::vector<int> held;
            int gate;
            int visual;    // 0: none
        };
        const Row rows[] = {{{498, 499}, 500, 0}, {{118, 531}, 115, 4}, {{127, 564, 565}, 128, 19}, {{595, 596}, 139, 18}};
        for (const Row& r : rows) {
            bool any = false;
            for (int s : r.held) any = any || Holds(s);
            if (!any) continue;
            const Value level = Level(r.gate);
            if (!level.IsTrue()) continue;
            if (r.visual != 0) Aura(r.visual);
            switch (r.gate) {
            case 500: Self(I::manapercentage) += Eff(500, level); break;
            case 115:
                Stat(53, Eff(115, level));
                CallScript(qvx_Script_buffApply, {169, owner, buffgrid::kPermanent, 1, 0, 1, 1, 0});
                break;
            case 128: Self(I::dmgpercentage) += Eff(128, level); break;
            default: Stat(25, 100 * Eff(139, level)); break;
            }
        }
    }

    void Favor(const Value& level)
    {
        if (level.IsTrue()) Stat(27, Val(281, level));
    }
    void Warmth(const Value& level)
    {
        if (level.IsTrue()) Self(I::hprpercentage) += Eff(28, level);
    }

    void Templar()
    {
        if (Holds(40)) {
            const Value favor = Level(281);
            Aura(13);
            Stat(30, Eff(40));
            Favor(favor);
        }
        if (Holds(339)) {
            const Value favor = Level(281);
            Aura(36);
            Stat(28, Val(339));
            Stat(27, Val(339));
            Favor(favor);
        }
        if (Holds(338)) {
            const Value favor = Level(281);
            Aura(37);
            Stat(29, Eff(338));
            Favor(favor);
        }
        if (Holds(29)) {
            const Value warmth = Level(28);
            Aura(12);
            Warmth(warmth);
        }
        if (Holds(325)) {
            const Value warmth = Level(28);
            Aura(34);
            const Value output =
                CallScript(qvx_Script_spellCalculateOutput, {325, ownerInstance, 1, Level(325), 1});
            CallScript(qvx_Script_buffApply, {1066, owner, buffgrid::kPermanent, output, 0, 0, 1, 60});
            Warmth(warmth);
        }
        if (Holds(8)) {
            Aura(15);
            Self(I::thorns) += Val(8);
        }
        if (Holds(299)) {
            Aura(6);
            Stat(39, Eff(299));
        }
        if (Holds(17)) {
            Aura(14);
            Self(I::moveSpeed) += 2 * Eff(17);
        }
        if (Holds(312)) {
            Aura(32);
            Self(I::attackspeed) += Eff(312);
        }
        if (Holds(313)) {
            Aura(33);
            Stat(60, Eff(313));
        }
    }
};

} // namespace

} // namespace qvx_units

// buffPassiveApplyAll(): the class passives of the current player.
QVX_SCRIPT_NO_VALUE(buffPassiveApplyAll)
{
    qvx_units::BuffsCalcPassive passive(self, other, 0, nullptr);
    passive.Begin(Value(-1));
    const int playerClass = ToInt(Trunc(Global(G::playerclass).At(ToInt(Self(I::ID).AsReal())).AsReal()));
    if (playerClass == 4) passive.Warlock();
    else if (playerClass == 2) passive.Berserker();
    else if (playerClass == 1) passive.Templar();
}

// buffTeamPassiveApplyAll(): the team auras of every player (the current one
// included) written on the current player.
QVX_SCRIPT_NO_VALUE(buffTeamPassiveApplyAll)
{
    std::vector<std::pair<Value, Value>> owners;
    QVX_WITH(ids::object::obj_player) owners.emplace_back(Self(I::ID).Get(), Get(B::id));
    for (const auto& [number, instance] : owners) {
        qvx_units::BuffsCalcTeam team(self, other, 0, nullptr);
        team.Begin(Value(-1));
        team.owner = number;
        team.ownerInstance = instance;
        const Real playerClass = Global(G::playerclass).At(ToInt(number.AsReal())).AsReal();
        if (playerClass == 3) team.Warden();
        else if (playerClass == 1) team.Templar();
    }
}
