// Stand-in until the display set-up is built: resolutionFix(width, height,
// full screen) only records the display mode it was offered.
#include "game/scripts/system/System.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(resolutionFix, 0)
