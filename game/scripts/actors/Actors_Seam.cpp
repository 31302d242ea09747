// Stand-ins until the rest of actors and combat is built: the start-up's
// path-finding set-up and element maps, the controller's path-grid refresh,
// gibbing and monster mod test (answers 0: no mod), and the refresh of the
// motion-planning grid over one cell after its tiles were rebuilt
// (pathfinding_update_tile), which only record their calls.
#include "game/scripts/actors/Actors.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(pathfinding_update_tile, 0)
QVX_SEAM(pathfinding_setup, 0)
QVX_SEAM(pathfinding_refresh, 0)
QVX_SEAM(elementIni, 0)
QVX_SEAM(actorGib, 0)
QVX_SEAM(hasMod, 0)

// Stand-in: actorDrawAura(aura) (the aura under an actor) only records its
// call.
QVX_SEAM(actorDrawAura, 0)

// Path-finding of actors, not built yet: pathfinding_ini gives a new actor
// its path and grid cell, pathfinding_clear_path releases both. They only
// record their calls.
QVX_SEAM(pathfinding_ini, 0)
QVX_SEAM(pathfinding_clear_path, 0)
