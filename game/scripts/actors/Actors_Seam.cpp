// Stand-in until actors and combat are built: isActor(id) answers 0 (not an
// actor), so floating numbers start at their caller's own position.
// Also the start-up's path-finding set-up and element maps, the account
// data reset, and the controller's path-grid refresh, gibbing and monster
// mod test (answers 0: no mod), and the refresh of the motion-planning
// grid over one cell after its tiles were rebuilt (pathfinding_update_tile),
// which only record their calls.
#include "game/scripts/actors/Actors.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(isActor, 0)
QVX_SEAM(pathfinding_update_tile, 0)

// Stand-ins until actors and combat are built: statGet(player, stat)
// answers 0 (a stat the player's map does not hold); statAdd(player, stat,
// amount) only records what was to be added.
QVX_SEAM(statGet, 0)
QVX_SEAM(statAdd, 0)
QVX_SEAM(pathfinding_setup, 0)
QVX_SEAM(pathfinding_refresh, 0)
QVX_SEAM(elementIni, 0)
QVX_SEAM(globalDataReset, 0)
QVX_SEAM(actorGib, 0)
QVX_SEAM(hasMod, 0)

// Stand-in until actors and combat are built: actorDrawAura(aura) (the
// aura under an actor) only records its call.
QVX_SEAM(actorDrawAura, 0)
