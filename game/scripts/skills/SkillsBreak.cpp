// breakablesBreak(radius): every breakable strictly within the radius of
// the current instance, in plain view of it, is hit once for 1, which
// breaks it whatever its health (a breakable already breaking is left to
// finish).
#include "game/scripts/actors/Actors.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

QVX_SCRIPT_NO_VALUE(breakablesBreak)
{
    const Real radius = ArgReal(0);
    QVX_WITH(ids::object::BREAKABLE)
    {
        const Real d = Call(F::point_distance, {Get(B::x), Get(B::y), GetOf(other, B::x), GetOf(other, B::y)}).AsReal();
        if (d < radius && CallScript(qvx_Script_hasLOS).IsTrue()) CallScript(qvx_Script_actorDamage, {1, 0, 0, 0});
    }
}
