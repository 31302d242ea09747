// buffOnCast(caster, skill): the cast-time procs of the caster's buffs;
// spellPerform runs it at the cast frame of every skill a player fires,
// after the skill's object is out. The walk visits the caster's 30 buff
// columns in order: extra heals, boulders at nearby foes, a lightning strike
// around the caster, shorter cooldowns, short element buffs and a health
// price for the mana spent. The cast itself is never changed.
#include <algorithm>
#include <cmath>

#include "game/scripts/actors/Actors.h"
#include "game/scripts/buffs/BuffGrid.h"
#include "game/scripts/buffs/Buffs.h"
#include "game/scripts/procs/Procs.h"
#include "game/scripts/skills/Skills.h"
#include "game/scripts/skills/SkillsCast.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

constexpr double kProcsBuffCastMeter = 18;       // room pixels per meter of a skill's range
constexpr double kProcsBuffCastBoulderReach = 180;
constexpr int kProcsBuffCastBoulders = 3;
constexpr double kProcsBuffCastFire = 1;
constexpr double kProcsBuffCastFrost = 2;
constexpr double kProcsBuffCastLightning = 3;

} // namespace

namespace qvx_units {

using namespace ::qvx;

struct ProcsBuffCastWalk : Script {
    using Script::Script;

    Value skill;
    Value element;    // of the skill cast
    Value crit;       // the caster's critical chance
    int column = 0;

    Value BuffValue() { return Call(F::ds_grid_get, {Self(I::buff), column, buffgrid::kRowValue}); }
    Value Player() { return Self(I::ID); }
    bool CastIs(double e) { return std::fabs(element.AsReal().d - e) <= ValueEpsilon; }

    void Dispatch(int32_t buff);
    void AvatarOfLife();
    void Earthcaller();
    void LordOfTheSkies();
    void ColdEmbrace();
    void Recharge();
    void BloodPrice();
    void SunAndMoon();
};

void ProcsBuffCastWalk::Dispatch(int32_t buff)
{
    switch (buff) {
    case 49: AvatarOfLife(); break;
    case 143: Earthcaller(); break;
    case 146: if (CastIs(kProcsBuffCastLightning)) LordOfTheSkies(); break;
    case 202: ColdEmbrace(); break;
    case 1034: if (CastIs(kProcsBuffCastLightning)) Recharge(); break;
    case 1056: BloodPrice(); break;
    case 3038: SunAndMoon(); break;
    default: break;
    }
}

// 49: a chance to cast one of three healing spells on the caster.
void ProcsBuffCastWalk::AvatarOfLife()
{
    const Real chance = CallScript(qvx_Script_skillGetProc, {44, 1}).AsReal();
    const Real roll = Call(F::irandom, {99}).AsReal();
    if (!(chance.d > roll.d)) return;
    const Value heal = Call(F::choose, {38, 336, 337});
    const Value me = Get(B::id);
    CallScript(qvx_Script_spellCreate, {Get(B::x), Get(B::y), heal, 5, me, ids::object::friendly, me, 0, 1});
}

// 143: a chance to throw up to three boulders at different foes close by in
// sight, chosen at random.
void ProcsBuffCastWalk::Earthcaller()
{
    const Real roll = Call(F::irandom, {99}).AsReal();
    const Real chance = CallScript(qvx_Script_skillGetProc, {379, 1, Player()}).AsReal();
    if (!(chance.d > roll.d)) return;
    const Value foes = Call(F::ds_list_create);
    QVX_WITH(ids::object::enemy)
    {
        const Real d = Call(F::point_distance, {Get(B::x), Get(B::y), GetOf(other, B::x), GetOf(other, B::y)}).AsReal();
        if (d < Real(kProcsBuffCastBoulderReach) && CallScript(qvx_Script_hasLOS).IsTrue())
            Call(F::ds_list_add, {foes, Get(B::id)});
    }
    Call(F::ds_list_shuffle, {foes});
    const int n = std::min(kProcsBuffCastBoulders, ToInt(Call(F::ds_list_size, {foes}).AsReal()));
    for (int j = 0; j < n; ++j) {
        const Value boulder = Call(F::instance_create, {Get(B::x), Get(B::y), ids::object::o_boulder_earthcaller});
        const Value foe = Call(F::ds_list_find_value, {foes, j});
        QVX_WITH(ToInt(boulder.AsReal()))
        {
            Self(I::papi) = GetOf(other, B::id);
            Self(I::tar) = ids::object::enemy;
            Self(I::target) = foe;
            Self(I::maxdist) = kProcsBuffCastBoulderReach;
            Self(I::spd) = 8;
            Value fx, fy;
            GetOfTarget(ToInt(foe.AsReal()), B::x, fx);
            GetOfTarget(ToInt(foe.AsReal()), B::y, fy);
            Set(B::direction, Call(F::point_direction, {Get(B::x), Get(B::y), fx, fy}));
        }
    }
    Call(F::ds_list_destroy, {foes});
}

// 146, on a Lightning cast: a strike around the caster half a second later.
void ProcsBuffCastWalk::LordOfTheSkies()
{
    const Value strike =
        Call(F::instance_create, {Get(B::x), Get(B::y), ids::object::spell_lordoftheskies_proc});
    const Value caster = Get(B::id);
    QVX_WITH(ToInt(strike.AsReal()))
    {
        Self(I::dmg) = CallScript(qvx_Script_spellCalculateOutput, {405, caster, 1, 1, kProcsBuffCastLightning});
        Self(I::papi) = caster;
        Self(I::tar) = ids::object::enemy;
        Self(I::crit) = crit;
        Self(I::element) = kProcsBuffCastLightning;
        const Value owner = Get(ToInt(Self(I::papi).AsReal()), I::ID);
        Self(I::range) = CallScript(qvx_Script_skillGetRange, {405, 1, owner, 0}) * kProcsBuffCastMeter;
        Set(B::alarm, 30, 1);
    }
}

// 202: every cast shortens the running cooldowns of three skills by the
// Cold Embrace share of each one's cooldown.
void ProcsBuffCastWalk::ColdEmbrace()
{
    const Value level = CallScript(qvx_Script_skillGetLevel, {Player(), 661});
    const Value share = CallScript(qvx_Script_skillGetEffect, {661, level, Player()});
    for (double s : {166.0, 658.0, 659.0})
        CallScript(qvx_Script_playerReduceCooldown,
                   {Player(), s, CallScript(qvx_Script_skillGetCooldown, {s, Player()}) * share});
}

// 1034, on a Lightning cast: Recharge, faster mana regeneration.
void ProcsBuffCastWalk::Recharge()
{
    const Value k = CallScript(qvx_Script_buffGetSkill, {1034});
    const Value v = BuffValue();
    const Value duration = CallScript(qvx_Script_skillGetDuration, {k, v, Other(I::ID).Get()});
    const Value amount = CallScript(qvx_Script_skillGetEffect, {k, v, -1});
    CallScript(qvx_Script_buffApply, {70, 0, duration, amount, 1, 0, 1, 0});
}

// 1056: the cast costs health in proportion to its mana cost, never the
// caster's last point.
void ProcsBuffCastWalk::BloodPrice()
{
    const Value player = Player();
    const Value level = Global(G::playerlevel).At(ToInt(player.AsReal()));
    const Value cost = CallScript(qvx_Script_skillGetCost, {skill, level, player});
    const Value factor = CallScript(qvx_Script_skillGetDamage, {198, BuffValue(), player});
    const Value amount = Call(F::min, {Self(I::hp).Get() - 1, Call(F::round, {factor * cost})});
    if (amount.AsReal() < Real(1)) return;
    CallScriptAs(self, self, qvx_Script_actorDamage, {amount, 0, -4, 0});
}

// 3038: a Fire cast brings the Moon, a Frost cast the Sun, with the set
// bonus's value for three seconds.
void ProcsBuffCastWalk::SunAndMoon()
{
    const Value v = BuffValue();
    if (CastIs(kProcsBuffCastFire))
        CallScript(qvx_Script_buffApply, {97, 0, 180, v, 1, 1, 1, 0});
    else if (CastIs(kProcsBuffCastFrost))
        CallScript(qvx_Script_buffApply, {96, 0, 180, v, 1, 1, 1, 0});
}

} // namespace qvx_units

QVX_SCRIPT_NO_VALUE_ON(ProcsBuffCastWalk, buffOnCast)
{
    skill = Arg(1);
    element = CallScript(qvx_Script_skillGetElement, {skill});
    QVX_WITH(ToInt(ArgReal(0)))
    {
        if (!(Self(I::spawned).AsReal().d > 0.5)) return;
        crit = GetReal(B::object_index) == Real(ids::object::obj_player) ? CallScript(qvx_Script_statGet, {Player(), 25})
                                                                          : Self(I::critrate).Get();
        for (column = 0; column < buffgrid::kColumns; ++column) {
            const Real id = Call(F::ds_grid_get, {Self(I::buff), column, buffgrid::kRowId}).AsReal();
            if (id == Real(0)) continue;
            Dispatch(ToInt(Trunc(id)));
        }
    }
}
