// Stand-ins until actors and combat are built: isActor(id) answers 0 (not an
// actor), so floating numbers start at their caller's own position;
// pathfinding_update_tile(column, row) (refresh the motion-planning grid
// over one cell after the cell's tiles were rebuilt) only records the call.
#include "game/scripts/actors/Actors.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(isActor, 0)
QVX_SEAM(pathfinding_update_tile, 0)

// Stand-ins until actors and combat are built: statGet(player, stat)
// answers 0 (a stat the player's map does not hold); statAdd(player, stat,
// amount) only records what was to be added.
QVX_SEAM(statGet, 0)
QVX_SEAM(statAdd, 0)
