// Stand-in until the HUD is built: the redraw of a player's bar surface
// (GUIUpdateBars(player)) only records its call.
#include "game/support/Support_Seam.h"

QVX_SEAM(GUIUpdateBars, 0)
