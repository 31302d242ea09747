// Monster spawning: monsterSpawn creates a monster of a kind (with its rare
// variants and the company some kinds bring) and sets it up in a fixed
// order; monsterSpawnUnique creates a hand-made unique from its table row;
// monsterSkillSet writes one skill slot; monsterlistLoop hands the next
// monsters of the monster list their chase and idle decisions.
#include <algorithm>
#include <cmath>

#include "game/scripts/actors/Actors.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/items/Items.h"
#include "game/scripts/monsters/Monsters.h"
#include "game/scripts/players/Players.h"
#include "game/scripts/world/World.h"
#include "game/scripts/world/WorldMonsters.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

QVX_DECLARE_SCRIPT(monsterSetChampion);
QVX_DECLARE_SCRIPT(monsterGetAreaMod);

namespace {

constexpr int kWorldSpawnSkillSlots = 10;
constexpr int kWorldSpawnUniqueMods = 6;   // mod cells 8 to 13 are applied
constexpr double kWorldSpawnBoxCap = 8;

// Kinds with rare variants, and the kinds they may become.
constexpr int kWorldSpawnKindTreant = 8, kWorldSpawnKindForestGuardian = 130, kWorldSpawnKindAncientProtector = 131;
constexpr int kWorldSpawnKindSkeletonGuard = 30, kWorldSpawnKindRoyalGuard = 207;
constexpr int kWorldSpawnKindSlime = 31, kWorldSpawnKindOoze = 209, kWorldSpawnKindKingSlime = 208;
constexpr int kWorldSpawnKindFallenGuard = 100, kWorldSpawnKindGuardLieutenant = 101;
constexpr int kWorldSpawnKindAnimalHandler = 127, kWorldSpawnKindStag = 10;
constexpr int kWorldSpawnKindMysticalFirst = 200, kWorldSpawnKindMysticalLast = 202, kWorldSpawnTypeMystical = 199;

} // namespace

namespace qvx_units {

struct WorldSpawnSetUp : qvx::Script {
    using Script::Script;

    qvx::Value AreaLevel() { return std::max(1.0, Global(qvx::G::monsterlevel).AsReal().d); }

    // A 1-in-(n + 1) draw that turns the monster into `variant`.
    void Variant(int n, int variant)
    {
        if (Call(qvx::F::irandom, {n}).AsReal() == 0) Self(qvx::I::monsterVariety) = variant;
    }

    // The rare variants and companions of a kind, on the new monster.
    void RareVariants()
    {
        using namespace qvx;
        switch (ToInt(Trunc(Self(I::monsterVariety).AsReal()))) {
        case kWorldSpawnKindTreant:
        case kWorldSpawnKindForestGuardian: Variant(19, kWorldSpawnKindAncientProtector); break;
        case kWorldSpawnKindSkeletonGuard: Variant(24, kWorldSpawnKindRoyalGuard); break;
        case kWorldSpawnKindSlime:
        case kWorldSpawnKindOoze: Variant(99, kWorldSpawnKindKingSlime); break;
        case kWorldSpawnKindFallenGuard: Variant(19, kWorldSpawnKindGuardLieutenant); break;
        case kWorldSpawnKindAnimalHandler:
            for (int i = 0; i < 3; ++i)
                CallScript(qvx_Script_monsterSpawn, {Get(B::x), Get(B::y), kWorldSpawnKindStag, 0, 0});
            break;
        default: break;
        }
        const Real kind = Trunc(Self(I::monsterVariety).AsReal());
        if (kind >= kWorldSpawnKindMysticalFirst && kind <= kWorldSpawnKindMysticalLast) Self(I::monsterType) = kWorldSpawnTypeMystical;
    }
};

} // namespace qvx_units

// monsterSpawn(x, y, variety, championFlag, eliteFlag): the new monster's id,
// or noone when the kind has no object.
QVX_SCRIPT_ON(WorldSpawnSetUp, monsterSpawn)
{
    const Value variety = Arg(2);
    const bool champion = Arg(3).IsTrue();
    const Value eliteFlag = Arg(4);
    const Value object = Call(F::ds_map_find_value, {Global(G::monsterID), variety});
    if (object.IsUndefined() || !(object.AsReal() > 0.5)) return -4;
    const Value made = Call(F::instance_create, {ArgReal(0), ArgReal(1), object});
    QVX_WITH(ToInt(Trunc(made.AsReal())))
    {
        Self(I::monsterVariety) = variety;
        RareVariants();
        CallScript(qvx_Script_monsterStatsGet, {Self(I::monsterVariety).Get(), AreaLevel()});
        CallScript(qvx_Script_monsterGetMods, {Self(I::monsterType).Get(), Self(I::monsterVariety).Get()});
        if (champion && !eliteFlag.IsTrue()) CallScript(qvx_Script_monsterSetChampion);
        Self(I::iselite) = eliteFlag;
        CallScript(qvx_Script_monsterGetAreaMod);
        const bool promoted =
            Trunc(Self(I::ischampion).AsReal()) > 0 || Trunc(Self(I::isunique).AsReal()) > 0;
        CallScript(qvx_Script_monsterSetMF, {promoted ? 1 : 0, Self(I::iselite).Get()});
        CallScript(qvx_Script_monsterGetSkills, {Self(I::monsterVariety).Get(), Self(I::ischampion).Get()});
        Set(B::depth, 0 - Get(B::y));
    }
    return made;
}

// monsterSkillSet(slot, skillObject, closeFlag, cooldownStart, cooldownLength,
// castSprite): one row of the current instance's skill slots; slot -1 takes
// the first free one. 1 when a row was written; 0 when every slot is taken
// or the slot lies outside the ten rows the actors read.
QVX_SCRIPT(monsterSkillSet)
{
    int row = ToInt(Trunc(ArgReal(0)));
    Slot skills = Self(I::mySkill);
    if (ArgReal(0) == -1) {
        // No slot array yet: every slot is free.
        const bool any = skills.Get().IsArray();
        row = -1;
        for (int r = 0; r < kWorldSpawnSkillSlots; ++r)
            if (!any || skills.At(r, 0).AsReal() == 0) {
                row = r;
                break;
            }
    }
    if (row < 0 || row >= kWorldSpawnSkillSlots) return 0;
    skills.SetAt(row, 0, Arg(1));
    skills.SetAt(row, 1, Arg(2));
    skills.SetAt(row, 2, Call(F::max, {5, Arg(3)}));
    skills.SetAt(row, 3, Arg(4));
    skills.SetAt(row, 4, Arg(5));
    return 1;
}

// monsterlistLoop(): mloopStep turns; each takes the head of list_monsters,
// lets it decide when it lives and moves it to the tail.
QVX_SCRIPT_NO_VALUE(monsterlistLoop)
{
    const double turns = std::trunc(Global(G::mloopStep).AsReal().d);
    for (double t = 0; t < turns; t += 1) {
        const Value list = Global(G::list_monsters).Get();
        const Value m = Call(F::ds_list_find_value, {list, 0});
        if (m.IsUndefined()) {
            Call(F::ds_list_delete, {list, 0});
            continue;
        }
        if (Call(F::instance_exists, {m}).IsTrue()) {
            QVX_WITH(ToInt(Trunc(m.AsReal())))
            {
                CallScript(qvx_Script_actorChaseCheck);
                CallScript(qvx_Script_actorIdleCheck);
            }
        }
        Call(F::ds_list_delete, {list, 0});
        Call(F::ds_list_add, {list, m});
    }
}

// monsterSpawnUnique(x, y, uniqueId): the unique of the table row at the
// position, always a unique champion; its id.
QVX_SCRIPT_ON(WorldSpawnSetUp, monsterSpawnUnique)
{
    const int64_t row = ToInt(Trunc(ArgReal(2)));
    const Slot table = Global(G::monsterUnique);
    const Value made = Call(F::instance_create, {ArgReal(0), ArgReal(1), table.At(row, 0)});
    QVX_WITH(ToInt(Trunc(made.AsReal())))
    {
        Self(I::ischampion) = 1;
        Self(I::isunique) = 1;
        Self(I::monsterVariety) = Arg(2);
        const Value type = Self(I::monsterType).Get();
        CallScript(qvx_Script_monsterStatsGet, {type, AreaLevel()});
        CallScript(qvx_Script_monsterGetUniqueSkin, {Self(I::monsterVariety).Get()});
        CallScript(qvx_Script_monsterGetSkillsUnique, {Self(I::monsterVariety).Get()});
        Set(B::sprite_index, Self(I::sprite_idle).Get());
        Set(B::image_index, 0);
        Set(B::image_speed, Self(I::idleanim).Get());
        CallScript(qvx_Script_debug_log_add,
                   {Value("Spawning unique monster id ") + Call(F::string, {Self(I::monsterVariety).Get()})});

        const Value level = Self(I::level).Get();
        const Slot stats = Global(G::monsterStat);
        const int64_t kind = ToInt(Trunc(Self(I::monsterType).AsReal()));
        Self(I::maxhp) = CallScript(qvx_Script_calcStat, {stats.At(kind, 0), table.At(row, 2), level}) *
                         CallScript(qvx_Script_monsterGetHpGrowth, {level, 0, 0});
        Self(I::maxhp) = Self(I::maxhp).Get() * ((CallScript(qvx_Script_playerGetCount).AsReal() - 1) * 0.5 + 1);
        Self(I::maxhp) = Self(I::maxhp).Get() * Global(G::d_hp).Get();
        Self(I::hp) = Self(I::maxhp).Get();
        Self(I::dmg) = CallScript(qvx_Script_calcStat, {stats.At(kind, 1), table.At(row, 1), level}) *
                       Global(G::d_dmg).Get();
        CallScript(qvx_Script_monsterSetMF, {1, 0});

        Self(I::scale) = table.At(row, 3);
        Set(B::image_yscale, Self(I::scale).Get());
        Self(I::expvalue) = Self(I::expvalue).Get() * table.At(row, 4);
        Self(I::name) = table.At(row, 5);
        const Value scale = Self(I::scale).Get();
        Self(I::boundary_width) = Call(F::clamp, {Self(I::boundary_width).Get() * scale, 0, kWorldSpawnBoxCap});
        Self(I::boundary_height) = Call(F::clamp, {Self(I::boundary_height).Get() * scale, 0, kWorldSpawnBoxCap});
        Self(I::hitbox_width) = Self(I::hitbox_width).Get() * scale;
        Self(I::hitbox_height) = Self(I::hitbox_height).Get() * scale;
        Self(I::hitbox_y) = Self(I::hitbox_y).Get() * scale;
        for (int i = 0; i < kWorldSpawnUniqueMods; ++i) {
            const Value mod = table.At(row, 8 + i);
            if (mod.AsReal() == -4) continue;
            Call(F::show_debug_message, {Value("unique has a mod: ") + Call(F::string, {mod})});
            if (!CallScript(qvx_Script_hasMod, {mod}).IsTrue()) CallScript(qvx_Script_monsterAddMod, {mod});
        }
        Self(I::txt) = table.At(row, 6);
        const Value colour = table.At(row, 7);
        if (colour.AsReal() != -4) Self(I::mod_color) = colour;
    }
    return made;
}
