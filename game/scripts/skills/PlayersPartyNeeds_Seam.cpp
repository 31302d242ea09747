// Stand-in until casting is built: the default skill of the player's class
// (player; answers -4).
#include "game/support/Support_Seam.h"

QVX_SEAM(skillGetDefault, -4)
