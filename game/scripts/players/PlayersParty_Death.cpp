// A local player's death: the dead state, the death count and penalty, the
// companions dying with it, and the game-over sequence when nobody is left.
#include "game/scripts/actors/Actors.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/players/Players.h"
#include "game/scripts/players/Players_Stats.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

QVX_DECLARE_SCRIPT(GUIflagBarUpdate);
QVX_DECLARE_SCRIPT(killcountEnd);
QVX_DECLARE_SCRIPT(allPlayersDead);

QVX_SCRIPT(playerKill)
{
    if (Self(I::death).Get().IsTrue()) return 0;
    const Value player = Self(I::ID).Get();
    const int p = ToInt(Trunc(player.AsReal()));
    CallScript(qvx_Script_GUIflagBarUpdate, {player});
    EventUser(0);
    CallScript(qvx_Script_statAdd, {player, 5, 1});
    CallScript(qvx_Script_playerExpPenalty, {player});
    CallScript(qvx_Script_audioQueueSound, {ids::sound::snd_death, 70});
    Self(I::spawning) = 0;
    Self(I::hp) = 0;
    const Value me = Get(B::id);
    QVX_WITH(ids::object::friendly)
    {
        if (Self(I::papi).Get() == me) EventUser(9);
    }
    Global(G::isalive).SetAt(p, 0);
    Self(I::SPEED) = 0;
    Self(I::tumble) = 0;
    if (CallScript(qvx_Script_allPlayersDead).IsTrue() && !Global(G::gameover).Get().IsTrue()) {
        CallScript(qvx_Script_killcountEnd);
        QVX_WITH(ids::object::obj_player) { CallScript(qvx_Script_playerSetSpawnTime, {9999, 0}); }
        CallScript(qvx_Script_game_set_over);
    }
    return 0;
}
