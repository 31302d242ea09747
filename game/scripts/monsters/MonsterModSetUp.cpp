// The set-up of a mod when it is added (modOnIni) and the re-application of
// the mods that scale health, damage and size when the monster's stats are
// recomputed (modStatRefresh). Both switch on the mod id; other ids do
// nothing. Lights are made for champions only unless a row says otherwise.
#include "game/scripts/actors/Actors.h"
#include "game/scripts/hud/Hud.h"
#include "game/scripts/monsters/MonsterMod.h"
#include "game/scripts/world/WorldMonsters.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace qvx_units {

using namespace ::qvx;

class MonsterModSetUpBase : public Script {
public:
    using Script::Script;

protected:
    bool SetUpChampion() { return Truth(Self(I::ischampion).AsReal()); }
    // A light source of full colour amount.
    void SetUpLight(Real size, const Value& colour, Real s4, Real s5, Real s6)
    {
        CallScript(qvx_Script_lightIni, {1, size, colour, 1, s4, s5, s6});
    }
    void SetUpChampionLight(Real size, const Value& colour, Real s4, Real s5, Real s6)
    {
        if (SetUpChampion()) SetUpLight(size, colour, s4, s5, s6);
    }
    // A skill in the first free place, cast with the attack sprite.
    void SetUpSkill(int object, const Value& close, Real delay, Real cooldown)
    {
        CallScript(qvx_Script_monsterSkillSet, {-1, object, close, delay, cooldown, Self(I::sprite_attack)});
    }
    Value SetUpRgb(int r, int g, int b) { return Call(F::make_colour_rgb, {r, g, b}); }
    void SetUpColour(const Value& colour) { Self(I::mod_color) = colour; }
    void SetUpStat(int stat, Real value) { Call(F::ds_map_set, {Self(I::statmap), stat, value}); }
    void SetUpStatAdd(int stat, Real delta)
    {
        const Value held = Call(F::ds_map_find_value, {Self(I::statmap), stat});
        Call(F::ds_map_set, {Self(I::statmap), stat, held + Value(delta)});
    }
    void SetUpResistant(int stat, Real size, int element, Real s4, Real s5, Real s6, int colour, int aura)
    {
        SetUpStat(stat, 0.5);
        SetUpLight(size, Call(F::ds_map_find_value, {Global(G::elementCol), element}), s4, s5, s6);
        SetUpColour(colour);
        CallScript(qvx_Script_auraAddVisual, {aura});
    }
    void SetUpHealth(Real factor)
    {
        Self(I::maxhp) *= factor;
        Self(I::hp) = Self(I::maxhp).Get();
    }
    Real SetUpCooldown(Real base, Real perLevel) { return base - perLevel * Global(G::d_mod).AsReal(); }
    // The giant growth: stronger always, larger only once.
    void SetUpGiant()
    {
        SetUpHealth(1.4);
        Self(I::dmg) *= 1.4;
        if (Self(I::scale).AsReal() != 1) return;
        Self(I::scale) = 2;
        Set(B::image_yscale, Self(I::scale).Get());
        Self(I::hitbox_height) *= 2;
        Self(I::hitbox_width) *= 2;
        Self(I::hitbox_y) *= 2;
        if (!Truth(Self(I::ranged).AsReal()))
            Self(I::prefdist) = Call(F::round, {Self(I::prefdist).Get() * 2});
        Self(I::boundary_width) = Call(F::min, {Self(I::boundary_width).Get() * 2, 8});
        Self(I::boundary_height) = Call(F::min, {Self(I::boundary_height).Get() * 2, 8});
    }
    void SetUpEnhancedLook()
    {
        Self(I::superspells) = 1;
        SetUpHealth(1.2);
    }
};

} // namespace qvx_units

QVX_SCRIPT_NO_VALUE_ON(MonsterModSetUpBase, modOnIni)
{
    using namespace qvx::ids::object;
    switch (ToInt(Trunc(ArgReal(0)))) {
    case 2: Self(I::evasion) += Real(15); break;
    case 5: SetUpChampionLight(64, 0x5137A0, 0, 0, 0); SetUpColour(0x5137A0); break;
    case 6: SetUpChampionLight(64, 0xFF0000, 0, 0, 0); SetUpColour(0xC3604C); break;
    case 7: Self(I::def_alpha) = 0.7; break;
    case 10: SetUpChampionLight(96, 0xEAFFE4, 10, 0, 0); SetUpColour(0xEAFFE4); break;
    case 11:
        SetUpStat(39, 0.5);
        SetUpColour(0x34373C);
        CallScript(qvx_Script_auraAddVisual, {6});
        break;
    case 13: {
        const Value base = CallScript(qvx_Script_monsterGetBaseDamage, {Global(G::monsterlevel)});
        Self(I::thorns) = Call(F::min, {Self(I::dmg).Get() * 0.25, base * 0.25 * Global(G::d_dmg).Get()});
        Self(I::thornscooldown) = 0;
        break;
    }
    case 14: SetUpChampionLight(84, 0x00FFFF, 0, 6, 0.3); break;
    case 16: SetUpChampionLight(64, 0x0B3BFA, 0, 0, 0); SetUpColour(0x0B3BFA); break;
    case 17: SetUpColour(0x46849E); break;
    case 22:
        SetUpChampionLight(64, 0xFF0000, 0, 0, 0);
        SetUpColour(0xC3604C);
        SetUpSkill(spell_monster_blizzard, 0, 5, 600);
        break;
    case 23:
        SetUpSkill(spell_screamingskulls, 0, 5, 600);
        SetUpColour(SetUpRgb(70, 25, 175));
        SetUpChampionLight(64, Self(I::mod_color), 5, 0, 0);
        break;
    case 24:
        SetUpChampionLight(64, 0x0B3BFA, 0, 0, 0);
        SetUpColour(0x0B3BFA);
        SetUpSkill(spell_monster_meteor, 0, 5, SetUpCooldown(500, 20));
        break;
    case 25: SetUpSkill(spell_slamcross, 1, 5, 460); break;
    case 26:
        Self(I::invulnerable) = 0;
        Self(I::ischampion) = 1;
        Self(I::isboss) = 1;
        break;
    case 27: Self(I::dmg) *= 1.25; break;
    case 28: SetUpHealth(1.5); break;
    case 29: SetUpGiant(); break;
    case 30: Self(I::moveSpeed) += Real(0.5); break;
    case 33:
        SetUpChampionLight(96, 0xEAFFE4, 10, 0, 0);
        SetUpColour(0xEAFFE4);
        SetUpSkill(spell_monster_thunder, 0, 5, 400);
        break;
    case 34: Self(I::dmg) *= 1.6; break;
    case 35: Self(I::haste) = Call(F::max, {Self(I::haste), 2}); break;
    case 37: SetUpHealth(2); break;
    case 38:
        SetUpSkill(spell_shadow, 0, 150, 3600);
        SetUpColour(SetUpRgb(75, 30, 120));
        SetUpChampionLight(64, Self(I::mod_color), 0, 2, 0.1);
        break;
    case 39: Self(I::critrate) += Real(30); break;
    case 40: SetUpSkill(spell_trapper, 1, 5, 460); break;
    case 41:
        SetUpSkill(spell_bomber, 0, 5, SetUpCooldown(500, 15));
        SetUpColour(SetUpRgb(255, 168, 37));
        SetUpChampionLight(64, Self(I::mod_color), 0, 0, 0);
        break;
    case 42: SetUpSkill(spell_trapper, 0, 5, 460); break;
    case 43:
        SetUpChampionLight(64, SetUpRgb(66, 125, 183), 0, 0, 0);
        SetUpColour(SetUpRgb(66, 125, 183));
        SetUpSkill(spell_frost_nova, 0, 1, SetUpCooldown(500, 15));
        SetUpSkill(spell_fire_nova, 0, 230, SetUpCooldown(500, 15));
        break;
    case 44:
        SetUpEnhancedLook();
        Self(I::haste) += Real(0.2);
        Self(I::moveSpeed) += Real(0.2);
        SetUpColour(SetUpRgb(85, 245, 185));
        SetUpChampionLight(64, Self(I::mod_color), 0, 0, 0);
        break;
    case 45:
        SetUpSkill(spell_barrier, 0, 5, 900);
        SetUpColour(SetUpRgb(255, 255, 200));
        SetUpChampionLight(64, Self(I::mod_color), 3, 0, 0);
        break;
    case 46: SetUpSkill(spell_twister, 0, 5, SetUpCooldown(300, 15)); break;
    case 47:
        SetUpSkill(spell_triproots, 0, 150, 660);
        SetUpColour(SetUpRgb(168, 99, 38));
        break;
    case 48:
        SetUpColour(SetUpRgb(255, 100, 235));
        SetUpChampionLight(64, Self(I::mod_color), 10, 0, 0);
        break;
    case 51:
        Self(I::bleedproc) = 30;
        Self(I::bleeddmg) = 1;
        Self(I::bleeddur) = 300;
        break;
    case 52: SetUpColour(0x008000); break;
    case 53: SetUpSkill(spell_blessing, 0, Call(F::irandom, {100}).AsReal(), 600); break;
    case 54: SetUpSkill(spell_explosivepunch, 0, Call(F::irandom, {60}).AsReal(), 600); break;
    case 56: SetUpResistant(50, 48, 1, 3, 0, 0, 0x0046FF, 1); break;
    case 57: SetUpResistant(51, 48, 2, 0, 0, 0, 0xFFBE00, 2); break;
    case 58: SetUpResistant(52, 48, 3, 10, 0, 0, 0xE6FF00, 3); break;
    case 59: SetUpResistant(53, 48, 4, 0, 6, 0.1, 0x32B5AC, 4); break;
    case 60: SetUpResistant(54, 55, 5, 0, 0, 0, 0x00D7FF, 5); break;
    case 61:
        SetUpStatAdd(50, -0.15);
        SetUpStatAdd(54, -0.1);
        SetUpStatAdd(51, 0.1);
        SetUpStatAdd(57, 0.1);
        SetUpStatAdd(58, 0.1);
        break;
    case 62:
        SetUpStatAdd(39, 0.1);
        SetUpStatAdd(54, -0.15);
        SetUpStatAdd(51, 0.1);
        SetUpStatAdd(57, 0.1);
        SetUpStatAdd(58, 0.1);
        Self(I::evasion) += Real(15);
        break;
    case 63:
        SetUpStatAdd(39, -0.3);
        for (int stat : {50, 51, 52, 53, 54, 57}) SetUpStatAdd(stat, -0.1);
        break;
    case 64:
        SetUpStatAdd(53, 0.1);
        SetUpStatAdd(51, -0.1);
        SetUpStatAdd(43, 0.1);
        break;
    case 65:
        SetUpStatAdd(50, 0.1);
        SetUpStatAdd(54, -0.15);
        SetUpStatAdd(51, -0.15);
        SetUpStatAdd(57, 0.1);
        SetUpStatAdd(40, 0.1);
        SetUpStatAdd(58, 0.1);
        break;
    case 66:
        Self(I::haste) += Real(-0.5);
        Self(I::dmg) *= 2;
        break;
    case 67:
        SetUpStatAdd(54, 0.1);
        SetUpStatAdd(52, 0.1);
        SetUpStatAdd(57, -0.15);
        SetUpStatAdd(44, 0.1);
        SetUpStatAdd(42, 0.1);
        break;
    case 69: SetUpSkill(spell_command_stag, 0, 1, 1000); break;
    case 70: SetUpSkill(spell_command_lesser, 0, 1, 1000); break;
    case 71:
        SetUpLight(64, 0x5137A0, 0, 0, 0);
        SetUpColour(0x5137A0);
        SetUpSkill(spell_blood_orb_nova, 0, 5, SetUpCooldown(500, 15));
        break;
    case 72: SetUpResistant(57, 55, 6, 0, 0, 0, 0x00D7FF, 23); break;
    case 73: SetUpSkill(spell_eruption, 0, 5, 600); break;
    case 76: SetUpSkill(spell_summon, 0, 5, 600); break;
    case 77: SetUpSkill(spell_flail, Self(I::mySkill).At(0, 1), 5, 300); break;
    case 79: SetUpChampionLight(84, 0xFF00FF, 0, 6, 0.3); break;
    case 80: SetUpStatAdd(39, 0.1); break;
    case 81: SetUpChampionLight(84, 0x00FF00, 0, 6, 0.3); break;
    default: break;
    }
}

QVX_SCRIPT_NO_VALUE_ON(MonsterModSetUpBase, modStatRefresh)
{
    switch (ToInt(Trunc(ArgReal(0)))) {
    case 26:
        Self(I::invulnerable) = 0;
        Self(I::ischampion) = 1;
        break;
    case 27: Self(I::dmg) *= 1.25; break;
    case 28: SetUpHealth(1.5); break;
    case 29: SetUpGiant(); break;
    case 34: Self(I::dmg) *= 1.6; break;
    case 37: SetUpHealth(2); break;
    case 44:
        SetUpEnhancedLook();
        SetUpColour(SetUpRgb(85, 245, 185));
        SetUpLight(64, Self(I::mod_color), 0, 0, 0);
        break;
    default: break;
    }
}
