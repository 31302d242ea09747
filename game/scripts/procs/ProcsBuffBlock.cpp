// buffOnBlock(blocker, source, damage, attacker, element): how a player
// character's buffs react to a hit it blocked; actorDamage runs it after the
// block. The Retaliation passive (buff 1008, its value the skill's level)
// grants or refreshes the Retaliation buff. Only the blocker is read.
//
// shieldAdd: kept in the script table for the game data that names it; it
// has nothing to do.
#include "game/scripts/buffs/BuffGrid.h"
#include "game/scripts/buffs/Buffs.h"
#include "game/scripts/procs/Procs.h"
#include "game/scripts/skills/Skills.h"
#include "game/support/Support_Script.h"

QVX_SCRIPT_NO_VALUE(buffOnBlock)
{
    QVX_WITH(ToInt(ArgReal(0)))
    {
        for (int column = 0; column < buffgrid::kColumns; ++column) {
            const Real id = Call(F::ds_grid_get, {Self(I::buff), column, buffgrid::kRowId}).AsReal();
            if (id == Real(0) || ToInt(Trunc(id)) != 1008) continue;
            const Value level = Call(F::ds_grid_get, {Self(I::buff), column, buffgrid::kRowValue});
            const Value player = Self(I::ID);
            const Value duration = CallScript(qvx_Script_skillGetDuration, {236, level, player});
            const Value value = CallScript(qvx_Script_skillGetEffect, {236, level, player});
            CallScript(qvx_Script_buffApply, {98, 0, duration, value, 1, 1, 1, 0});
        }
    }
}

QVX_SCRIPT_NO_VALUE(shieldAdd) {}
