// Companions: the actors of the friendly side that follow a player.
// companionSummon raises companions of one kind for the owner (the current
// instance), each with its light, numbers, owner links and name tag, and
// trims a surplus; companionDisband removes every one of a kind;
// companionUpdateStats derives a companion's numbers again from its owner's
// skills, powers and stats; companionIsUnlimited and companionIsAlive answer
// the limit and the casting control.
#include <algorithm>
#include <cmath>

#include "game/scripts/actors/Actors.h"
#include "game/scripts/buffs/Buffs.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/hud/Hud.h"
#include "game/scripts/players/Players.h"
#include "game/scripts/skills/Skills.h"
#include "game/scripts/world/World.h"
#include "game/scripts/world/WorldMonsters.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

QVX_DECLARE_SCRIPT(spellGetLevel);
QVX_DECLARE_SCRIPT(skillGetMaxRank);
QVX_DECLARE_SCRIPT(skillGetValue);
QVX_DECLARE_SCRIPT(skillGetCompanion);
QVX_DECLARE_SCRIPT(modOnIni);

namespace {

namespace obj = qvx::ids::object;

constexpr int kCompanionUnlimitedLimit = 10;
constexpr double kCompanionScatter = 6;
constexpr int kCompanionDeathEvent = 19;   // user event 9 as event_perform's number

// Item powers and skills that change a companion.
constexpr int kCompanionPowerDemonForever = 1061, kCompanionPowerBladeForever = 1023, kCompanionPowerDarkLegion = 1372;
constexpr int kCompanionPowerAlphaWolf = 1064, kCompanionPowerBleedStacks = 1321;
constexpr int kCompanionStatDamage = 56, kCompanionStatHealth = 55;

// ---- Summoning ------------------------------------------------------------------------
enum ECompanionPlace { kCompanionAtOwner, kCompanionScattered };

// The light of a new companion: lightIni(1, radius, colour, 1, a4, 0, 0).
enum ECompanionLightColour { kCompanionNoLight, kCompanionFixedColour, kCompanionOwnTint, kCompanionAreaLight };

struct SCompanionSummonRow {
    int16_t kinds[4];           // 0 ends the kinds
    int16_t skills[4];          // the skill of each kind (0: none)
    ECompanionPlace place;
    ECompanionLightColour light;
    double colour;              // the fixed light colour
    double lightRadius;
    double lightA4;
    double tint;                // mod_color set first (-1: none)
};

const SCompanionSummonRow kCompanionSummonRows[] = {
    {{52}, {179}, kCompanionScattered, kCompanionFixedColour, 18175, 32, 3, -1},
    {{53, 88}, {640, 640}, kCompanionAtOwner, kCompanionFixedColour, 255, 32, 3, -1},
    {{54}, {0}, kCompanionAtOwner, kCompanionNoLight, 0, 0, 0, -1},
    {{55, 60, 62, 66}, {0}, kCompanionAtOwner, kCompanionFixedColour, 18175, 32, 8, -1},
    {{57}, {0}, kCompanionAtOwner, kCompanionNoLight, 0, 0, 0, -1},
    {{58}, {60}, kCompanionAtOwner, kCompanionNoLight, 0, 0, 0, -1},
    {{59, 61}, {0}, kCompanionAtOwner, kCompanionFixedColour, 18175, 32, 8, -1},
    {{63, 71, 75}, {127, 564, 565}, kCompanionAtOwner, kCompanionOwnTint, 0, 32, 3, -1},
    {{64, 85}, {0}, kCompanionAtOwner, kCompanionFixedColour, 3323308, 32, 3, 3323308},
    {{67, 68}, {733, 733}, kCompanionScattered, kCompanionFixedColour, 16384180, 32, 3, -1},
    {{69, 70}, {0}, kCompanionScattered, kCompanionFixedColour, 16384180, 32, 3, -1},
    {{72, 73}, {531, 118}, kCompanionAtOwner, kCompanionFixedColour, 3323308, 32, 3, 3323308},
    {{76}, {302}, kCompanionScattered, kCompanionFixedColour, 13824767, 32, 3, -1},
    {{79}, {0}, kCompanionAtOwner, kCompanionAreaLight, 0, 48, 0, 4235519},
    {{80}, {0}, kCompanionAtOwner, kCompanionAreaLight, 0, 48, 0, -1},
    {{81}, {0}, kCompanionScattered, kCompanionFixedColour, 15138560, 32, 3, -1},
    {{82, 83}, {0}, kCompanionAtOwner, kCompanionAreaLight, 0, 48, 0, -1},
    {{84}, {184}, kCompanionAtOwner, kCompanionFixedColour, 2370871, 32, 3, 2370871},
};

const SCompanionSummonRow* Companion_SummonRow(int kind, int* skill)
{
    for (const SCompanionSummonRow& row : kCompanionSummonRows)
        for (int i = 0; i < 4 && row.kinds[i] != 0; ++i)
            if (row.kinds[i] == kind) {
                *skill = row.skills[i];
                return &row;
            }
    return nullptr;
}

// ---- Stat update ------------------------------------------------------------------------
enum ECompanionHandling { kCompanionUntouched, kCompanionPlain, kCompanionFixedStats, kCompanionDarkLegion, kCompanionSkillKind };

struct SCompanionStatRow {
    int16_t kind;
    ECompanionHandling handling;
    int16_t skill;
    int16_t element;
};

const SCompanionStatRow kCompanionStatRows[] = {
    {52, kCompanionSkillKind, 179, 1},   {53, kCompanionUntouched, 0, 0},     {54, kCompanionFixedStats, 0, 0},   {55, kCompanionDarkLegion, 0, 0},
    {56, kCompanionUntouched, 0, 0},     {57, kCompanionFixedStats, 0, 0},    {58, kCompanionSkillKind, 60, 0},   {59, kCompanionSkillKind, 175, 1},
    {60, kCompanionDarkLegion, 0, 0},    {61, kCompanionSkillKind, 694, 1},   {62, kCompanionDarkLegion, 0, 0},   {63, kCompanionSkillKind, 127, 3},
    {64, kCompanionSkillKind, 630, 4},   {65, kCompanionUntouched, 0, 0},     {66, kCompanionDarkLegion, 0, 0},   {67, kCompanionSkillKind, 733, 6},
    {68, kCompanionSkillKind, 733, 6},   {69, kCompanionFixedStats, 0, 0},    {70, kCompanionFixedStats, 0, 0},   {71, kCompanionSkillKind, 564, 3},
    {72, kCompanionSkillKind, 531, 4},   {73, kCompanionSkillKind, 118, 4},   {74, kCompanionPlain, 0, 0},        {75, kCompanionSkillKind, 565, -4},
    {76, kCompanionSkillKind, 302, 0},   {77, kCompanionUntouched, 0, 0},     {78, kCompanionPlain, 0, 0},        {79, kCompanionSkillKind, 498, 0},
    {80, kCompanionSkillKind, 499, 0},   {81, kCompanionSkillKind, 574, 3},   {82, kCompanionSkillKind, 595, 2},  {83, kCompanionSkillKind, 596, 2},
    {84, kCompanionSkillKind, 184, 6},   {85, kCompanionSkillKind, 629, 4},   {86, kCompanionUntouched, 0, 0},    {87, kCompanionPlain, 0, 0},
    {88, kCompanionUntouched, 0, 0},
};

// A standing companion buff: applied while the owner has the skill, else
// removed. Source -1: the owner number; value -1: the skill level.
struct SCompanionBuffRow {
    int16_t skill;
    int16_t buff;
    int16_t source;
    int16_t value;
};

constexpr int16_t kCompanionOwnerNumber = -1, kCompanionSkillLevel = -1;

const SCompanionBuffRow kCompanionPixieBuffs[] = {{567, 171, 0, 1}, {128, 172, 0, 1}};
const SCompanionBuffRow kCompanionImpBuffs[] = {{695, 206, kCompanionOwnerNumber, kCompanionSkillLevel}};
const SCompanionBuffRow kCompanionPlagueBuffs[] = {{632, 195, kCompanionOwnerNumber, kCompanionSkillLevel}};
const SCompanionBuffRow kCompanionTreantBuffs[] = {{501, 167, 0, 1}, {500, 168, 0, 1}};
const SCompanionBuffRow kCompanionWolfBuffs[] = {{597, 187, 0, 1}, {139, 186, 0, 1}};
const SCompanionBuffRow kCompanionSpiderBuffs[] = {{532, 166, 0, kCompanionSkillLevel}, {115, 169, 0, 1}};

// The resistances a companion takes from its owner, raised to 0.
constexpr int kCompanionResistStats[] = {39, 50, 51, 52, 53, 54, 57};

} // namespace

namespace qvx_units {

struct CompanionWork : qvx::Script {
    using Script::Script;

    qvx::Value Owner(qvx::I::InstanceSlot slot, const qvx::Value& owner)
    {
        return Get(qvx::ToInt(qvx::Trunc(owner.AsReal())), slot);
    }
    qvx::Value Log(const char* line) { return CallScript(qvx_Script_debug_log_add, {line}); }

    // ---- companionSummon ----------------------------------------------------
    // One new companion of a listed kind, set up by its row with the owner
    // as the other instance; its id.
    qvx::Value Raise(int kind, const SCompanionSummonRow& row, int skill)
    {
        using namespace qvx;
        const Value owner = Get(B::id);
        const Value player = Self(I::ID).Get();
        // The owner's level of the companion's skill, with the fallbacks of
        // the demon and the blade.
        Value level = 0;
        if (skill != 0) level = CallScript(qvx_Script_spellGetLevel, {player, skill});
        if (kind == obj::obj_infernaldemon && !level.IsTrue())
            level = CallScript(qvx_Script_playerHasPower, {player, kCompanionPowerDemonForever});
        if (kind == obj::obj_pet_sword && !level.IsTrue())
            level = CallScript(qvx_Script_playerHasPower, {player, kCompanionPowerBladeForever}) *
                    CallScript(qvx_Script_skillGetMaxRank, {302});

        float px = static_cast<float>(GetReal(B::x).d);
        float py = static_cast<float>(GetReal(B::y).d);
        if (row.place == kCompanionScattered) {
            const Value down = Call(F::irandom, {359});
            const Value across = Call(F::irandom, {359});
            px = static_cast<float>((GetReal(B::x) + Call(F::lengthdir_x, {kCompanionScatter, across}).AsReal()).d);
            py = static_cast<float>((GetReal(B::y) + Call(F::lengthdir_y, {kCompanionScatter, down}).AsReal()).d);
        }
        const Value made = Call(F::instance_create, {px, py, kind});
        const Value ownerMaxhp = Self(I::maxhp).Get();
        QVX_WITH(ToInt(Trunc(made.AsReal())))
        {
            if (row.tint >= 0) Self(I::mod_color) = row.tint;
            if (row.light != kCompanionNoLight) {
                Value colour = row.colour;
                if (row.light == kCompanionOwnTint) colour = Self(I::mod_color).Get();
                if (row.light == kCompanionAreaLight) colour = Global(G::lighting_src_col).Get();
                CallScript(qvx_Script_lightIni, {1, row.lightRadius, colour, 1, row.lightA4, 0, 0});
            }
            Settings(kind, skill, level, owner, player, ownerMaxhp);
        }
        return made;
    }

    // The settings of a kind's row, on the new companion.
    void Settings(int kind, int skill, const qvx::Value& level, const qvx::Value& owner, const qvx::Value& player,
                  const qvx::Value& ownerMaxhp)
    {
        using namespace qvx;
        auto output = [&](int element) {
            return CallScript(qvx_Script_spellCalculateOutput, {skill, owner, 1, level, element});
        };
        auto share = [&]() { return ownerMaxhp * CallScript(qvx_Script_skillGetEffect, {skill, level, player}); };
        auto duration = [&]() { return CallScript(qvx_Script_skillGetDuration, {skill, level, player}); };
        switch (kind) {
        case obj::obj_infernaldemon:
        case obj::obj_pet_sword: {
            const int power = kind == obj::obj_infernaldemon ? kCompanionPowerDemonForever : kCompanionPowerBladeForever;
            if (!CallScript(qvx_Script_playerHasPower, {player, power}).IsTrue()) Set(B::alarm, duration(), 9);
            CallScript(qvx_Script_actorCollideActor);
            Self(I::name) = kind == obj::obj_infernaldemon ? "Infernal Demon" : "Dancing Blade";
            break;
        }
        case obj::obj_pet_blood:
        case obj::obj_pet_clot:
            Self(I::dmg) = output(4);
            Set(B::alarm, duration(), 9);
            break;
        case obj::obj_pet_cerberus:
        case obj::obj_pet_goblin:
            Self(I::maxhp) = ownerMaxhp * 0.5;
            Self(I::dmg) = Call(F::ceil, {CallScript(qvx_Script_actorGetDamage,
                                                     {owner, kind == obj::obj_pet_cerberus ? 1 : 0}) * 0.3});
            break;
        case obj::obj_pet_cerberus_dl:
        case obj::obj_pet_imp_dl:
        case obj::obj_pet_little_devil_dl:
        case obj::obj_pet_pto_dl: {
            const Value strength = CallScript(qvx_Script_playerGetPowerStrength, {player, kCompanionPowerDarkLegion});
            Self(I::dmg) = CallScript(qvx_Script_actorGetDamage, {owner, 1}) * strength;
            Self(I::maxhp) = ownerMaxhp * strength;
            Self(I::dmg) = Self(I::dmg).Get() * (1 + CallScript(qvx_Script_statGet, {player, kCompanionStatDamage}));
            Self(I::maxhp) =
                Self(I::maxhp).Get() * (1 + CallScript(qvx_Script_statGet, {player, kCompanionStatHealth}));
            Self(I::hp) = Self(I::maxhp).Get();
            break;
        }
        case obj::obj_pet_hyena:
            Self(I::dmg) = output(0);
            Self(I::maxhp) = share();
            Self(I::name) = "Rabid Hyena";
            break;
        case obj::obj_pet_imp:
        case obj::obj_pet_little_devil:
        case obj::obj_pet_plaguebearer:
        case obj::obj_pet_zombie:
            Self(I::dmg) = 1;
            Self(I::maxhp) = 1;
            break;
        case obj::obj_pet_pixie:
        case obj::obj_pet_sparkie:
        case obj::obj_pet_storm_mender:
            Self(I::dmg) = output(3);
            Self(I::maxhp) = share();
            break;
        case obj::obj_pet_rd_archer:
        case obj::obj_pet_rd_warrior:
            Set(B::alarm, duration(), 9);
            CallScript(qvx_Script_actorCollideActor);
            break;
        case obj::obj_pet_dl_archer:
        case obj::obj_pet_dl_warrior:
            Set(B::alarm, 3600, 9);
            CallScript(qvx_Script_actorCollideActor);
            break;
        case obj::obj_pet_spider:
        case obj::obj_pet_spiderling: {
            Self(I::dmg) = output(4);
            Self(I::maxhp) = share();
            const Value spores = CallScript(qvx_Script_skillGetLevel, {player, 532});
            if (spores.IsTrue()) CallScript(qvx_Script_buffApply, {166, 0, -99, spores, 0, 0, 1, 0});
            break;
        }
        case obj::obj_pet_wisp: CallScript(qvx_Script_actorCollideActor); break;
        case obj::obj_pet_wraith:
            Self(I::dmg) = output(6);
            Self(I::maxhp) = share();
            CallScript(qvx_Script_monsterSkillSet, {0, ids::object::spell_bloodbolt, 1, 5, 50, Self(I::sprite_attack)});
            Self(I::ranged) = 1;
            Self(I::prefdist) = 180;
            break;
        default: break;   // the treants and wolves: their light only
        }
    }

    // The set-up every new companion gets, as the companion.
    void CommonSetUp(int kind, const qvx::Value& owner, const qvx::Value& player, const qvx::Value& foe,
                     const qvx::Value& ownFriend)
    {
        using namespace qvx;
        Self(I::reactiontime) = -5;
        Self(I::reaction) = -1;
        Self(I::LOS) = 216;
        Self(I::returndist) = 540;
        Self(I::papi) = owner;
        Self(I::tar) = obj::enemy;
        Self(I::follower) = 1;
        Self(I::foe) = foe;
        Self(I::friend_) = ownFriend;
        Log("summoned new pets, udpateing stats..");
        CallScript(qvx_Script_companionUpdateStats, {1});
        const Value name = Call(F::string, {Global(G::playername).At(ToInt(Trunc(player.AsReal())))});
        Self(I::txt) = name + Value(kind == obj::obj_pet_goblin ? "'s unwanted companion" : "'s companion");
        const Value effect =
            Call(F::instance_create, {GetReal(B::x), GetReal(B::y), ids::object::spell_effect_spawn_nature});
        const Value companion = Get(B::id);
        const Value tint = Self(I::mod_color).Get();
        QVX_WITH(ToInt(Trunc(effect.AsReal())))
        {
            Self(I::papi) = companion;
            Set(B::image_blend, tint);
        }
    }

    // ---- companionUpdateStats ----------------------------------------------
    void BuffRows(const SCompanionBuffRow* rows, size_t count, const qvx::Value& player)
    {
        using namespace qvx;
        for (size_t i = 0; i < count; ++i) {
            const SCompanionBuffRow& row = rows[i];
            const Value level = CallScript(qvx_Script_skillGetLevel, {player, row.skill});
            if (level.IsTrue()) {
                const Value source = row.source == kCompanionOwnerNumber ? player : Value(row.source);
                const Value value = row.value == kCompanionSkillLevel ? level : Value(row.value);
                CallScript(qvx_Script_buffApply, {row.buff, source, -99, value, 0, 1, 1, 0});
            } else {
                CallScript(qvx_Script_buffRemove, {row.buff});
            }
        }
    }
    template <size_t N>
    void BuffRows(const SCompanionBuffRow (&rows)[N], const qvx::Value& player)
    {
        BuffRows(rows, N, player);
    }

    // The extras of a skill kind, after its base numbers; may raise the base
    // damage (the wisp).
    void Extras(int kind, const qvx::Value& owner, const qvx::Value& player, qvx::Value* damage)
    {
        using namespace qvx;
        switch (kind) {
        case obj::obj_pet_pixie:
        case obj::obj_pet_sparkie:
        case obj::obj_pet_storm_mender:
            Self(I::evasion) = 0;
            CallScript(qvx_Script_modOnIni, {2});
            Self(I::evasion) =
                Self(I::evasion).Get() +
                CallScript(qvx_Script_skillGetEffect, {567, CallScript(qvx_Script_skillGetLevel, {player, 567}), player});
            BuffRows(kCompanionPixieBuffs, player);
            break;
        case obj::obj_pet_imp:
        case obj::obj_pet_little_devil: BuffRows(kCompanionImpBuffs, player); break;
        case obj::obj_pet_plaguebearer:
        case obj::obj_pet_zombie: BuffRows(kCompanionPlagueBuffs, player); break;
        case obj::obj_pet_treant:
        case obj::obj_pet_treant_strider: {
            const Value a = CallScript(qvx_Script_skillGetLevel, {player, 501});
            const Value level = Global(G::playerlevel).At(ToInt(Trunc(player.AsReal())));
            Self(I::thorns) = CallScript(qvx_Script_skillGetValue, {501, a, level, player});
            Self(I::thorns) = Self(I::thorns).Get() +
                              Owner(I::thorns, owner) * CallScript(qvx_Script_skillGetEffect, {501, a, player});
            BuffRows(kCompanionTreantBuffs, player);
            break;
        }
        case obj::obj_pet_wolf_alpha:
        case obj::obj_pet_wolf_pack: BuffRows(kCompanionWolfBuffs, player); break;
        case obj::obj_pet_spider:
        case obj::obj_pet_spiderling: BuffRows(kCompanionSpiderBuffs, player); break;
        case obj::obj_pet_sword: {
            Self(I::bleedstack) = 1;
            Self(I::bleedproc) = 0;
            Self(I::bleeddmg) = 0;
            Self(I::bleeddur) = 0;
            if (Get(ToInt(Trunc(owner.AsReal())), B::object_index) != Value(obj::obj_player)) break;
            const Value a = CallScript(qvx_Script_skillGetLevel, {player, 237});
            const Value p = CallScript(qvx_Script_statGet, {player, 64});
            const Value b = CallScript(qvx_Script_skillGetLevel, {player, 10});
            if (!a.IsTrue()) break;
            Self(I::bleedproc) = CallScript(qvx_Script_skillGetProc, {237, a}) + CallScript(qvx_Script_skillGetProc, {10, b});
            Self(I::bleeddmg) = CallScript(qvx_Script_skillGetEffect, {237, a, player}) * p;
            Self(I::bleeddur) = CallScript(qvx_Script_skillGetDuration, {237, a, player});
            if (CallScript(qvx_Script_playerHasPower, {player, kCompanionPowerBleedStacks}).IsTrue()) Self(I::bleedstack) = 99999;
            break;
        }
        case obj::obj_pet_wisp: {
            const int32_t o = ToInt(Trunc(owner.AsReal()));
            if (!Call(F::instance_exists, {o}).IsTrue()) break;
            if (Get(o, B::object_index) != Value(obj::obj_player)) break;
            Value bonus = 0;
            QVX_WITH(o) { bonus = CallScript(qvx_Script_valueBuff, {222}); }
            *damage = *damage + bonus;
            break;
        }
        default: break;
        }
    }

    // A built-in variable of another instance.
    qvx::Value Get(int32_t target, qvx::B::BuiltinVariable var)
    {
        qvx::Value out = 0;
        QVX_WITH(target)
        {
            out = qvx::Script::Get(var);
            break;
        }
        return out;
    }
    using qvx::Script::Get;
};

} // namespace qvx_units

// companionSummon(kind, wanted, limit): companions of the kind for the owner;
// the new one's id when exactly one was made, else noone.
QVX_SCRIPT_ON(CompanionWork, companionSummon)
{
    const int kind = ToInt(Trunc(ArgReal(0)));
    Real wanted = ArgReal(1);
    Real limit = ArgReal(2);
    const Value owner = Get(B::id);
    Real existing = 0;
    if (CallScript(qvx_Script_companionIsUnlimited, {kind}).IsTrue()) {
        limit = kCompanionUnlimitedLimit;
    } else {
        QVX_WITH(kind)
        {
            if (Self(I::papi).Get() == owner) existing += 1;
        }
    }
    // Nothing is made: noone, never a value an instance could be taken for.
    if (existing == limit) return -4;
    Real n = std::min((limit - existing).d, wanted.d);
    CallScript(qvx_Script_debug_log_add,
               {Value("gonna summon ") + Call(F::string, {n}) + Value(" of them bad boys")});
    QVX_WITH(kind)
    {
        if (Self(I::papi).Get() == owner && n < 0) {
            EventPerform(7, kCompanionDeathEvent);
            n += 1;
            Log("unsommoning!");
        }
    }
    if (n < 1) return -4;

    int skill = 0;
    const SCompanionSummonRow* row = Companion_SummonRow(kind, &skill);
    const Value player = Self(I::ID).Get();
    const Value foe = Self(I::foe).Get();
    const Value ownFriend = Self(I::friend_).Get();
    const double times = std::floor(n.d);
    for (double t = 0; t < times; t += 1) {
        Value made = -4;
        if (row != nullptr) made = Raise(kind, *row, skill);
        if (made.AsReal() != -4) {
            QVX_WITH(ToInt(Trunc(made.AsReal()))) { CommonSetUp(kind, owner, player, foe, ownFriend); }
        }
        if (n == 1) return made;
    }
    return -4;
}

// companionDisband(kind): every companion of the kind of the owner dies.
QVX_SCRIPT_NO_VALUE(companionDisband)
{
    const Value owner = Get(B::id);
    QVX_WITH(ToInt(Trunc(ArgReal(0))))
    {
        if (Self(I::papi).Get() == owner) EventPerform(7, kCompanionDeathEvent);
    }
}

// companionUpdateStats(fullHealth): the current companion's numbers from its
// owner; full health when the argument is true, else the same fraction.
QVX_SCRIPT_NO_VALUE_ON(CompanionWork, companionUpdateStats)
{
    const int kind = ToInt(GetReal(B::object_index));
    ECompanionHandling handling = kCompanionPlain;
    int skill = 0;
    int element = 0;
    for (const SCompanionStatRow& row : kCompanionStatRows)
        if (row.kind == kind) {
            handling = row.handling;
            skill = row.skill;
            element = row.element;
        }
    if (handling == kCompanionUntouched) return;

    const Value owner = Self(I::papi).Get();
    const Value player = Owner(I::ID, owner);
    const Value ownerMaxhp = Owner(I::maxhp, owner);
    Value damage = 1;
    Value health = 1;
    switch (handling) {
    case kCompanionFixedStats:
        health = ownerMaxhp * 0.5;
        if (kind == obj::obj_pet_dl_archer || kind == obj::obj_pet_dl_warrior)
            damage = CallScript(qvx_Script_actorGetDamage, {owner, 6}) * 0.3;
        else
            damage = Call(F::ceil, {CallScript(qvx_Script_actorGetDamage,
                                               {owner, kind == obj::obj_pet_cerberus ? 1 : 99}) * 0.3});
        break;
    case kCompanionDarkLegion: {
        const Value strength = CallScript(qvx_Script_playerGetPowerStrength, {player, kCompanionPowerDarkLegion});
        damage = CallScript(qvx_Script_actorGetDamage, {owner, 1}) * strength;
        health = ownerMaxhp * strength;
        break;
    }
    case kCompanionSkillKind: {
        Value level = CallScript(qvx_Script_spellGetLevel, {player, skill});
        if (kind == obj::obj_infernaldemon && !level.IsTrue())
            level = CallScript(qvx_Script_playerHasPower, {player, kCompanionPowerDemonForever});
        if (kind == obj::obj_pet_sword && !level.IsTrue())
            level = CallScript(qvx_Script_playerHasPower, {player, kCompanionPowerBladeForever}) *
                    CallScript(qvx_Script_skillGetMaxRank, {302});
        if (kind == obj::obj_pet_wolf_alpha &&
            CallScript(qvx_Script_playerHasPower, {player, kCompanionPowerAlphaWolf}).IsTrue())
            level = 5;
        damage = CallScript(qvx_Script_spellCalculateOutput, {skill, owner, 1, level, element});
        health = ownerMaxhp * CallScript(qvx_Script_skillGetEffect, {skill, level, player});
        Extras(kind, owner, player, &damage);
        break;
    }
    default: break;
    }

    if (Arg(0).IsTrue()) {
        Self(I::hp) = 1;
        Self(I::maxhp) = 1;
    }
    // A companion without maximum health keeps a whole fraction.
    const Value maxhp = Self(I::maxhp).Get();
    const Value fraction = maxhp.IsReal() && maxhp.AsReal() == 0 ? Value(1) : Self(I::hp).Get() / maxhp;
    Self(I::critrate) = CallScript(qvx_Script_statGet, {player, 25});
    const Value statmap = Self(I::statmap).Get();
    Call(F::ds_map_set, {statmap, 59, CallScript(qvx_Script_statGet, {player, 59})});
    Self(I::dmg) = damage;
    Self(I::maxhp) = health;
    if (kind != obj::obj_pet_storm_mender)
        Self(I::dmg) = Self(I::dmg).Get() * (CallScript(qvx_Script_statGet, {player, kCompanionStatDamage}) + 1);
    Self(I::maxhp) = Self(I::maxhp).Get() * (CallScript(qvx_Script_statGet, {player, kCompanionStatHealth}) + 1);
    Self(I::hp) = Self(I::maxhp).Get() * fraction;
    for (int stat : kCompanionResistStats)
        Call(F::ds_map_set, {statmap, stat, Call(F::max, {CallScript(qvx_Script_statGet, {player, stat}), 0})});
    Call(F::ds_map_set, {statmap, 108, Call(F::max, {CallScript(qvx_Script_statGet, {player, 109}), 0})});
    Call(F::ds_map_set, {statmap, 67, CallScript(qvx_Script_statGet, {player, 67})});
}

QVX_SCRIPT(companionIsUnlimited)
{
    const Real kind = Trunc(ArgReal(0));
    return kind == obj::obj_pet_blood || kind == obj::obj_pet_clot ? 1 : 0;
}

// companionIsAlive(player, skill): 1 when a living companion of the skill's
// kind belongs to the player.
QVX_SCRIPT(companionIsAlive)
{
    const Value kind = CallScript(qvx_Script_skillGetCompanion, {Arg(1)});
    if (kind.AsReal() == -4) return 0;
    int alive = 0;
    const Value player = Arg(0);
    QVX_WITH(ToInt(Trunc(kind.AsReal())))
    {
        const Value papi = Self(I::papi).Get();
        if (!CallScript(qvx_Script_isActor, {papi}).IsTrue()) continue;
        if (qvx::Script::Get(ToInt(Trunc(papi.AsReal())), I::ID) == player && !Self(I::death).Get().IsTrue())
            alive = 1;
    }
    return alive;
}
