// Stand-in until the character screens are built: surface_end (end drawing
// on a surface target) only records that it was called.
#include "game/scripts/screens/Screens.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(surface_end, 0)
