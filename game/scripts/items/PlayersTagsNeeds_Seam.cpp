// Stand-in until picking up and interacting are built: handing an instance
// to a player's interaction (item) is only recorded.
#include "game/support/Support_Seam.h"

QVX_SEAM(playerInteractNearest, 0)
