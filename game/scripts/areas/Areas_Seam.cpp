// Stand-ins until area persistence is built: dungeonClearTemp (delete the
// cached area files) and startupCheck0640 (the one-time conversion of old
// saves) only record that they were called; dunPrint (the debug picture of
// the cell grid) draws nothing, as with debug mode off; areaBuild (populate
// an area from the marker lists of the calling instance) only records its
// arguments and creates nothing.
#include "game/scripts/areas/Areas.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(dungeonClearTemp, 0)
QVX_SEAM(startupCheck0640, 0)
QVX_SEAM(dunPrint, 0)
QVX_SEAM(areaBuild, 0)
