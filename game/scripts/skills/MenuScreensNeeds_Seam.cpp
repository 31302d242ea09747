// Stand-in for playerRemoveAllCooldowns(player), which the respawns of the
// game-over menu call: it only records its call.
#include "game/support/Support_Declare.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(playerRemoveAllCooldowns, 0)
