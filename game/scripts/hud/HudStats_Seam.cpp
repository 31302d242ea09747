// Stand-ins until the HUD is built: the refresh of the stat panel and of
// the whole HUD of a player and the crystal counter's addition only record
// their calls.
#include "game/support/Support_Seam.h"

QVX_SEAM(GUIstatsUpdate, 0)
QVX_SEAM(GUIrefreshDisplay, 0)
QVX_SEAM(crystalcountAdd, 0)
