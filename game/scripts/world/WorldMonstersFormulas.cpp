// The monster stat formulas: a kind's row of monsterStat applied at a level
// (monsterStatsGet), the rescaling of a living monster to the area level
// (monsterStatsUpdate), the level health multiplier, the reference monster's
// health and damage, and the magic find of promoted monsters. Health and
// damage run along the level curve calcStat from a row's level-0 value to its
// level-100 value.
#include <algorithm>

#include "game/scripts/items/Items.h"
#include "game/scripts/monsters/Monsters.h"
#include "game/scripts/players/Players.h"
#include "game/scripts/world/World.h"
#include "game/scripts/world/WorldMonsters.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

QVX_DECLARE_SCRIPT(modStatRefresh);

namespace {

// The reference monster whose row sizes health and damage of a level.
constexpr int kWorldMonstersReferenceKind = 2;

// Columns of monsterStat.
enum EWorldMonstersColumn {
    kWorldMonstersColHealth = 0,
    kWorldMonstersColDamage = 1,
    kWorldMonstersColSkillCooldown = 2,
    kWorldMonstersColSpeed = 3,
    kWorldMonstersColAcceleration = 4,
    kWorldMonstersColRanged = 5,
    kWorldMonstersColPrefDist = 6,
    kWorldMonstersColSight = 7,
    kWorldMonstersColExperience = 8,
    kWorldMonstersColAttackFrame = 9,
    kWorldMonstersColAttackAnim = 10,
    kWorldMonstersColMoveAnim = 11,
    kWorldMonstersColIdleAnim = 12,
    kWorldMonstersColDeathAnim = 13,
    kWorldMonstersColReaction = 14,
    kWorldMonstersColHealth100 = 15,
    kWorldMonstersColDamage100 = 16,
    kWorldMonstersColResistances = 17,   // 17 to 22
    kWorldMonstersColElementDamage = 23, // 23 to 28
};

// Columns of monsterUnique read here.
constexpr int kWorldMonstersUniqueDamage100 = 1;
constexpr int kWorldMonstersUniqueHealth100 = 2;

// The stat ids of the resistances and element damages, in column order.
constexpr int kWorldMonstersResistStats[] = {39, 50, 51, 52, 53, 54};
constexpr int kWorldMonstersDamageStats[] = {45, 40, 41, 42, 43, 44};
constexpr int kWorldMonstersShadowResist = 57;
constexpr int kWorldMonstersShadowDamage = 58;
constexpr int kWorldMonstersDamageReduction = 108;

constexpr int kWorldMonstersSkillSlots = 10;
constexpr int kWorldMonstersModCells = 16;

} // namespace

namespace qvx_units {

struct WorldMonstersFormula : qvx::Script {
    using Script::Script;

    qvx::Value Stat(const qvx::Value& kind, int column)
    {
        return Global(qvx::G::monsterStat).At(qvx::ToInt(qvx::Trunc(kind.AsReal())), column);
    }
    qvx::Value Unique(const qvx::Value& id, int column)
    {
        return Global(qvx::G::monsterUnique).At(qvx::ToInt(qvx::Trunc(id.AsReal())), column);
    }
    qvx::Value Curve(const qvx::Value& a, const qvx::Value& b, const qvx::Value& level)
    {
        return CallScript(qvx_Script_calcStat, {a, b, level});
    }
    qvx::Value Growth(const qvx::Value& level) { return CallScript(qvx_Script_monsterGetHpGrowth, {level, 0, 0}); }
    qvx::Value BaseHp(const qvx::Value& level) { return CallScript(qvx_Script_monsterGetBaseHp, {level}); }
    // The health weight of the party: (players - 1) x share + 1.
    qvx::Real PartyWeight(double share)
    {
        return (CallScript(qvx_Script_playerGetCount).AsReal() - 1) * share + 1;
    }
    // The monster level of new and rescaled monsters: never below 1.
    qvx::Value AreaLevel() { return std::max(1.0, Global(qvx::G::monsterlevel).AsReal().d); }
    // hp / maxhp, or 1 for a monster without maximum health.
    qvx::Value HealthFraction()
    {
        const qvx::Value maxhp = Self(qvx::I::maxhp).Get();
        if (maxhp.IsReal() && maxhp.AsReal() == 0) return 1;
        return Self(qvx::I::hp).Get() / maxhp;
    }
};

} // namespace qvx_units

// monsterGetHpGrowth(level, championFlag, eliteFlag): the level's health
// multiplier; the champion and elite forms raise a weak monster's ratio to
// the reference health up to a floor in the first levels.
QVX_SCRIPT_ON(WorldMonstersFormula, monsterGetHpGrowth)
{
    const Real level = ArgReal(0);
    const bool champion = Arg(1).IsTrue();
    const bool elite = Arg(2).IsTrue();
    if (champion || elite) {
        // A monster without maximum health counts as the reference itself.
        const Value maxhp = Self(I::maxhp).Get();
        const Value ratio = maxhp.IsReal() && maxhp.AsReal() == 0 ? Value(1) : BaseHp(Arg(0)) / maxhp;
        auto floorAt = [&](double least) { return Call(F::max, {ratio, least}); };
        if (champion) {
            if (level <= 5) return floorAt(0.2);
            if (level <= 10) return floorAt(0.5);
            if (level <= 15) return floorAt(0.8);
            return 1;
        }
        if (level <= 5) return floorAt(0.6);
        if (level <= 10) return floorAt(0.8);
        return 1;
    }
    if (level >= 40) return level / 100 + 0.8;
    if (level >= 30) return 1.2;
    if (level >= 20) return 1.1;
    return 1;
}

QVX_SCRIPT_ON(WorldMonstersFormula, monsterGetBaseHp)
{
    const Value ref = kWorldMonstersReferenceKind;
    return Curve(Stat(ref, kWorldMonstersColHealth), Stat(ref, kWorldMonstersColHealth100), Arg(0)) * Growth(Arg(0)) * Global(G::d_hp).Get();
}

QVX_SCRIPT_ON(WorldMonstersFormula, monsterGetBaseDamage)
{
    const Value ref = kWorldMonstersReferenceKind;
    return Curve(Stat(ref, kWorldMonstersColDamage), Stat(ref, kWorldMonstersColDamage100), Arg(0));
}

QVX_SCRIPT_ON(WorldMonstersFormula, monsterGetHealthStrength)
{
    return Self(I::maxhp).Get() / BaseHp(Self(I::level).Get());
}

// monsterSetMF(championFlag, eliteFlag): magic find from the health against
// the reference: 100 to 300 for champions and uniques, 50 to 150 for elites.
QVX_SCRIPT_NO_VALUE_ON(WorldMonstersFormula, monsterSetMF)
{
    const Value share = Self(I::maxhp).Get() / (2 * BaseHp(Self(I::level).Get()));
    if (Arg(0).IsTrue())
        Self(I::mf) = Call(F::max, {1, Call(F::min, {3, share})}) * 100;
    else if (Arg(1).IsTrue())
        Self(I::mf) = Call(F::max, {1, Call(F::min, {3, share * 0.5})}) * 50;
    else
        Self(I::mf) = 0;
}

// monsterStatsGet(kind, level): the kind's row at the level on the current
// instance, with full health.
QVX_SCRIPT_NO_VALUE_ON(WorldMonstersFormula, monsterStatsGet)
{
    const Value kind = Arg(0);
    const Value statmap = Self(I::statmap).Get();
    const Value eleres = Global(G::d_eleres).Get();
    const Value eledmg = Global(G::d_eledmg).Get();
    for (int i = 0; i < 6; ++i)
        Call(F::ds_map_set, {statmap, kWorldMonstersResistStats[i], Stat(kind, kWorldMonstersColResistances + i) + eleres});
    Call(F::ds_map_set, {statmap, kWorldMonstersShadowResist, eleres});
    Call(F::ds_map_set, {statmap, kWorldMonstersDamageReduction, 0});
    for (int i = 0; i < 6; ++i)
        Call(F::ds_map_set, {statmap, kWorldMonstersDamageStats[i], Stat(kind, kWorldMonstersColElementDamage + i) + eledmg});
    Call(F::ds_map_set, {statmap, kWorldMonstersShadowDamage, eledmg});

    const Value baseHealth = Stat(kind, kWorldMonstersColHealth);
    const Value baseDamage = Stat(kind, kWorldMonstersColDamage);
    Self(I::level) = Arg(1);
    const Value level = Self(I::level).Get();
    Self(I::maxhp) = Curve(baseHealth, Stat(kind, kWorldMonstersColHealth100), level) * Growth(level);
    Self(I::dmg) = Curve(baseDamage, Stat(kind, kWorldMonstersColDamage100), level) * Global(G::d_dmg).Get();
    Self(I::maxhp) = Self(I::maxhp).Get() * PartyWeight(0.5);
    Self(I::maxhp) = Self(I::maxhp).Get() * Global(G::d_hp).Get();

    Self(I::mySkill).SetAt(0, 3, Stat(kind, kWorldMonstersColSkillCooldown));
    Self(I::moveSpeed) = Stat(kind, kWorldMonstersColSpeed);
    Self(I::moveAcc) = Stat(kind, kWorldMonstersColAcceleration);
    Self(I::ranged) = Stat(kind, kWorldMonstersColRanged);
    Self(I::prefdist) = Call(F::max, {16, Stat(kind, kWorldMonstersColPrefDist)});
    Self(I::LOS) = Stat(kind, kWorldMonstersColSight);
    const Value experience = Stat(kind, kWorldMonstersColExperience);
    Self(I::expvalue) = Curve(experience, 10 * experience, Arg(1));
    Self(I::attack_frame) = Stat(kind, kWorldMonstersColAttackFrame);
    Self(I::attackanim) = Stat(kind, kWorldMonstersColAttackAnim);
    Self(I::moveanim) = Stat(kind, kWorldMonstersColMoveAnim);
    Self(I::idleanim) = Stat(kind, kWorldMonstersColIdleAnim);
    Self(I::deathanim) = Stat(kind, kWorldMonstersColDeathAnim);
    const Value reaction = Stat(kind, kWorldMonstersColReaction);
    Self(I::reactiontime) = 0 - reaction;
    Self(I::reaction) = 0 - Call(F::irandom, {Call(F::abs, {reaction})});

    if (Self(I::spawned).Get().IsTrue()) {
        Set(B::image_speed, Self(I::idleanim).Get() * Self(I::haste).Get());
        Set(B::sprite_index, Self(I::sprite_idle).Get());
    }
    Self(I::name) = Call(F::ds_map_find_value, {Global(G::monstername), kind});
    Self(I::hp) = Self(I::maxhp).Get();
    for (int r = 0; r < kWorldMonstersSkillSlots; ++r) Self(I::mySkill).SetAt(r, 4, Self(I::sprite_attack).Get());
}

// monsterStatsUpdate(): the current monster rescaled to the area level,
// keeping its health fraction. Followers and bosses keep their stats.
QVX_SCRIPT_NO_VALUE_ON(WorldMonstersFormula, monsterStatsUpdate)
{
    if (Trunc(Self(I::follower).AsReal()) > 0) return;
    if (Call(F::object_is_ancestor, {Get(B::object_index), ids::object::boss}).IsTrue()) return;

    Value kind = Self(I::monsterVariety).Get();
    // The controller compares the level with max(1, monsterlevel): the same
    // value is stored, or a level below 1 would be rescaled every step.
    Self(I::level) = AreaLevel();
    const bool unique = Self(I::isunique).Get().IsTrue();
    if (unique) kind = Self(I::monsterType).Get();
    const Value fraction = HealthFraction();

    const Value level = Self(I::level).Get();
    Self(I::maxhp) = Curve(Stat(kind, kWorldMonstersColHealth), Stat(kind, kWorldMonstersColHealth100), level) * Growth(level);
    Self(I::dmg) = Curve(Stat(kind, kWorldMonstersColDamage), Stat(kind, kWorldMonstersColDamage100), level);
    const Value experience = Stat(kind, kWorldMonstersColExperience);
    Self(I::expvalue) = Curve(experience, 10 * experience, level);

    Self(I::dmg) = Self(I::dmg).Get() * Global(G::d_dmg).Get();
    Self(I::maxhp) = Self(I::maxhp).Get() * PartyWeight(0.3);
    Self(I::maxhp) = Self(I::maxhp).Get() * Global(G::d_hp).Get();
    if (Self(I::ischampion).Get().IsTrue()) {
        Self(I::dmg) = Call(F::round, {Self(I::dmg).Get() * Global(G::champdmg).Get()});
        Self(I::maxhp) = Call(F::round, {Self(I::maxhp).Get() * Global(G::champhp).Get()});
    }
    if (unique) {
        const Value type = Self(I::monsterType).Get();
        const Value variety = Self(I::monsterVariety).Get();
        Self(I::maxhp) = Curve(Stat(type, kWorldMonstersColHealth), Unique(variety, kWorldMonstersUniqueHealth100), level) * Growth(level) *
                         PartyWeight(0.5) * Global(G::d_hp).Get();
        Self(I::hp) = Self(I::maxhp).Get();
        Self(I::dmg) = Curve(Stat(type, kWorldMonstersColDamage), Unique(variety, kWorldMonstersUniqueDamage100), level) * Global(G::d_dmg).Get();
    }
    // A monster without a mod array has no mod to refresh.
    if (Self(I::myMod).Get().IsArray()) {
        for (int i = 0; i < kWorldMonstersModCells; ++i) {
            const Value mod = Self(I::myMod).At(i);
            if (mod.IsTrue()) CallScript(qvx_Script_modStatRefresh, {mod});
        }
    }
    Self(I::hp) = Self(I::maxhp).Get() * fraction;
}
