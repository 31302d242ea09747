// Stand-ins until actors and combat are built: isActor(id) answers 0 (not an
// actor), so floating numbers start at their caller's own position;
// pathfinding_update_tile(column, row) (refresh the motion-planning grid
// over one cell after the cell's tiles were rebuilt) only records the call.
#include "game/scripts/actors/Actors.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(isActor, 0)
QVX_SEAM(pathfinding_update_tile, 0)
