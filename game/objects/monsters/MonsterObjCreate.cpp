// The routine that runs a creature's create steps (MonsterObjCreate.h).
#include "game/objects/monsters/MonsterObjCreate.h"

#include "game/scripts/actors/Actors.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/hud/Hud.h"
#include "game/scripts/monsters/Monsters.h"
#include "game/scripts/world/World.h"
#include "game/scripts/world/WorldMonsters.h"
#include "game_ids.h"

namespace {

// The ghost's mods and the colour each gives it.
struct MonsterObjGhostMod {
    int mod;
    int r, g, b;
};
constexpr MonsterObjGhostMod kMonsterObjGhostMods[] = {
    {27, 220, 172, 210},   // Extra Damage
    {30, 43, 220, 210},    // Fast
    {28, 43, 70, 210},     // Extra Health
};

constexpr const char* kMonsterObjGreetings[] = {
    "Hey, smelly.", "Have you met my cousin?", "About that ring...", "Where we goin'?", "I'm hungry.", "...",
};

constexpr double kMonsterObjReturnMargin = 96;

} // namespace

namespace qvx_units {

using namespace ::qvx;

void MonsterObjCreate::Run(const monsterobj::Step& s)
{
    using monsterobj::Op;
    const double* v = s.v;
    auto rgb = [&](int at) { return Call(F::make_colour_rgb, {v[at], v[at + 1], v[at + 2]}); };
    switch (s.op) {
    case Op::Sprites:
        Self(I::sprite_idle) = v[0];
        Self(I::sprite_move) = v[1];
        Self(I::sprite_attack) = v[2];
        Self(I::sprite_death) = v[3];
        break;
    case Op::Set: Self(s.slot) = v[0]; break;
    case Op::Box: CallScript(qvx_Script_collision_ini, {v[0], v[1], v[2], v[3], v[4]}); break;
    case Op::Colours:
        Self(I::my_color) = rgb(0);
        Self(I::mod_color) = rgb(0);
        break;
    case Op::MyColour: Self(I::my_color) = rgb(0); break;
    case Op::ModColour: Self(I::mod_color) = rgb(0); break;
    case Op::ModColourValue: Self(I::mod_color) = v[0]; break;
    case Op::ModColourCopy: Self(I::mod_color) = Self(I::my_color).Get(); break;
    case Op::Stats: {
        const Value kind = v[0] == monsterobj::kOwnType ? Self(I::monsterType).Get() : Value(v[0]);
        const Value level = v[1] == monsterobj::kMonsterLevel ? Global(G::monsterlevel).Get() : Self(I::level).Get();
        CallScript(qvx_Script_monsterStatsGet, {kind, level});
        break;
    }
    case Op::Mod: CallScript(qvx_Script_monsterAddMod, {v[0]}); break;
    case Op::Skill: {
        const Value cast = v[5] == monsterobj::kCastAttack    ? Self(I::sprite_attack).Get()
                           : v[5] == monsterobj::kCastSpecial ? Self(I::sprite_special).Get()
                                                              : Value(0);
        CallScript(qvx_Script_monsterSkillSet, {v[0], v[1], v[2], v[3], v[4], cast});
        break;
    }
    case Op::SkillCooldown: Self(I::mySkill).SetAt(ToInt(v[0]), 3, v[1]); break;
    case Op::ReturnFromSight: Self(I::returndist) = Self(I::LOS).Get() + Value(kMonsterObjReturnMargin); break;
    case Op::ImageSpeed: Set(B::image_speed, v[0]); break;
    case Op::Name: Self(I::name) = s.text; break;
    case Op::Light: CallScript(qvx_Script_lightIni, {v[0], v[1], v[2], v[3], v[4], v[5], v[6]}); break;
    case Op::GhostMod: {
        const Value drawn = Call(F::choose, {kMonsterObjGhostMods[2].mod, kMonsterObjGhostMods[0].mod,
                                             kMonsterObjGhostMods[1].mod});
        CallScript(qvx_Script_monsterAddMod, {drawn});
        for (const MonsterObjGhostMod& m : kMonsterObjGhostMods)
            if (drawn.AsReal() == m.mod) Self(I::mod_color) = Call(F::make_colour_rgb, {m.r, m.g, m.b});
        break;
    }
    case Op::ChipScale: {
        Self(I::scale) = 0.5;
        Self(I::prefdist) = Call(F::ceil, {Self(I::prefdist).Get() * Value(0.5)});
        Self(I::expvalue) = 1;
        auto scaleBy2 = [&](I::InstanceSlot slot, bool divide) {
            const Value was = Self(slot).Get();
            if (was.IsString()) Error("%s", divide ? "invalid type for /=" : "invalid type for *=");
            Self(slot) = divide ? was / Value(2) : was * Value(2);
        };
        scaleBy2(I::attackanim, false);
        scaleBy2(I::moveanim, true);
        scaleBy2(I::idleanim, false);
        Self(I::dmg) = Call(F::ceil, {Self(I::dmg).Get() * Value(0.2)});
        Self(I::maxhp) = Call(F::ceil, {Self(I::maxhp).Get() * Value(0.2)});
        Self(I::hp) = Self(I::maxhp).Get();
        Self(I::knocks) = 0;
        Self(I::knockstr) = 20;
        break;
    }
    case Op::RandomFrame: Set(B::image_index, Call(F::irandom, {Get(B::image_number)})); break;
    case Op::Facing: {
        const Value kept = Get(B::image_xscale);
        const Value side = Call(F::sign, {CallScript(qvx_Script_angleDifference, {Get(B::direction), 270})});
        Set(B::image_xscale, side);
        if (side.AsReal() == 0) Set(B::image_xscale, kept);
        break;
    }
    case Op::Greeting: {
        const Value line = Call(F::choose, {kMonsterObjGreetings[0], kMonsterObjGreetings[1], kMonsterObjGreetings[2],
                                            kMonsterObjGreetings[3], kMonsterObjGreetings[4], kMonsterObjGreetings[5]});
        CallScript(qvx_Script_speechCreate, {line});
        break;
    }
    }
}

} // namespace qvx_units
