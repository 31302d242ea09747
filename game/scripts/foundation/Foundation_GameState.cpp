// The global cut-scene state: while a scripted scene runs, monsters, the
// camera, pausing and the kill-streak counter hold back.
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/hud/Hud.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

// A running kill streak is kept alive through the scene (at least 210 steps).
QVX_SCRIPT(cutsceneBegin)
{
    Global(G::cutscene) = 1;
    if (Global(G::killtimer).AsReal() > 0.5) CallScript(qvx_Script_killcountRefreshTime, {210});
    return 0;
}

// Every player gets control back.
QVX_SCRIPT(cutsceneEnd)
{
    Global(G::cutscene) = 0;
    QVX_WITH(ids::object::obj_player)
    {
        Self(I::playercontrol) = 1;
        Self(I::canmove) = 1;
        Self(I::attacking) = 0;
    }
    return 0;
}
