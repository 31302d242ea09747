// Stand-ins until the rest of actors and combat is built: the start-up's
// path-finding set-up, the controller's path-grid refresh, the monster mod
// test (answers 0: no mod), and the refresh of the
// motion-planning grid over one cell after its tiles were rebuilt
// (pathfinding_update_tile), which only record their calls.
#include "game/scripts/actors/Actors.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(pathfinding_update_tile, 0)
QVX_SEAM(pathfinding_setup, 0)
QVX_SEAM(pathfinding_refresh, 0)
QVX_SEAM(hasMod, 0)

// Stand-in: actorDrawAura(aura) (the aura under an actor) only records its
// call.
QVX_SEAM(actorDrawAura, 0)

// Path-finding of actors, not built yet: pathfinding_ini gives a new actor
// its path and grid cell, pathfinding_clear_path releases both. They only
// record their calls.
QVX_SEAM(pathfinding_ini, 0)
QVX_SEAM(pathfinding_clear_path, 0)

// Movement, behaviour, paths and cell tests of actors that the hit, death
// and crowd-control scripts call, not built yet: actorKnockback answers 0
// (not knocked back), cellIsFloor 0 (no floor); actorUniqueSpeech,
// actorInterupt and path_stop only record their calls.
QVX_SEAM(actorKnockback, 0)
QVX_SEAM(actorUniqueSpeech, 0)
QVX_SEAM(actorInterupt, 0)
QVX_SEAM(path_stop, 0)
QVX_SEAM(cellIsFloor, 0)
