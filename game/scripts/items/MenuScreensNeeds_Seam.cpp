// Stand-in for equipmentCalculateValue(player), the value of the player's
// equipped items that prices the paid respawns: it answers 0 (a test may set
// another value).
#include "game/support/Support_Declare.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(equipmentCalculateValue, 0)
