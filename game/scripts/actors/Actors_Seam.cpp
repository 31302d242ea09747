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

// Path-finding of actors, not built yet: pathfinding_ini gives a new actor
// its path and grid cell, pathfinding_clear_path releases both. They only
// record their calls.
QVX_SEAM(pathfinding_ini, 0)
QVX_SEAM(pathfinding_clear_path, 0)

// Routes and cell tests of moving actors, not built yet: path_find answers
// 0 (no route found), path_stop only records its call, world_collision
// answers 0 (nothing blocked) and move_contact_cell only records its call.
QVX_SEAM(path_find, 0)
QVX_SEAM(path_stop, 0)
QVX_SEAM(world_collision, 0)
QVX_SEAM(move_contact_cell, 0)

// The hit on an actor and the actor's voice lines, not built yet: they only
// record their calls.
QVX_SEAM(actorDamage, 0)
QVX_SEAM(actorPlaySpotSound, 0)
QVX_SEAM(actorPlaySpecialCastSound, 0)
