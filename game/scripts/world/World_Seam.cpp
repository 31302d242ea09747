// Stand-in until cell collision is built: world_collision_line answers 0
// (nothing blocks the line).
#include "game/scripts/world/World.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(world_collision_line, 0)
