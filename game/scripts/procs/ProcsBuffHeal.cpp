// buffOnHeal(healed, amount, overheal): how the healed actor's buffs react to
// a heal; actorHeal runs it for every heal of a living actor, also one that
// restores nothing. Hallowed (buff 1068) sends a seeking holy bolt from the
// healed actor at a random foe in range, one bolt per column that holds it.
// The amounts are not read.
#include "game/scripts/actors/Actors.h"
#include "game/scripts/buffs/BuffGrid.h"
#include "game/scripts/players/Players.h"
#include "game/scripts/procs/Procs.h"
#include "game/scripts/skills/Skills.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

constexpr double kProcsBuffHealMeter = 18;    // room pixels per meter of a skill's range
constexpr double kProcsBuffHealHoly = 5;

} // namespace

QVX_SCRIPT_NO_VALUE(buffOnHeal)
{
    const Value healed = Arg(0);
    const int32_t target = ToInt(healed.AsReal());
    QVX_WITH(target)
    {
        if (!(Self(I::spawned).AsReal().d > 0.5)) return;
        const bool isPlayer = GetReal(B::object_index) == Real(ids::object::obj_player);
        const Value crit = isPlayer ? CallScript(qvx_Script_statGet, {Self(I::ID), 25}) : Self(I::critrate).Get();
        for (int column = 0; column < buffgrid::kColumns; ++column) {
            const Real id = Call(F::ds_grid_get, {Self(I::buff), column, buffgrid::kRowId}).AsReal();
            if (id == Real(0) || ToInt(Trunc(id)) != 1068) continue;
            const Value level = CallScript(qvx_Script_skillGetLevel, {Get(target, I::ID), 290});
            const Value output =
                CallScript(qvx_Script_spellCalculateOutput, {290, healed, isPlayer ? 1 : 0, level, kProcsBuffHealHoly});
            const Value bolt = Call(F::instance_create, {Get(B::x), Get(B::y), ids::object::spell_holywarrior_bolt});
            QVX_WITH(ToInt(bolt.AsReal()))
            {
                // The range counts the healed player's own range boosts.
                const Value player = Get(target, I::ID);
                Self(I::tar) = Get(target, I::foe);
                Self(I::dmg) = output;
                Self(I::crit) = crit;
                Self(I::element) = kProcsBuffHealHoly;
                Self(I::papi) = healed;
                Self(I::range) =
                    CallScript(qvx_Script_skillGetRange,
                               {290, CallScript(qvx_Script_skillGetLevel, {player, 290}), player}) * kProcsBuffHealMeter;
                if (isPlayer) Self(I::judge) = CallScript(qvx_Script_playerHasPower, {player, 1302});
                EventUser(0);
            }
        }
    }
}
