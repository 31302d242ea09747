// Stand-ins until the world's class table and companions are built: the
// hue tolerance of a class (class), the dismissal of a companion kind
// (object) and the stat update of a companion (fresh) only record their
// calls.
#include "game/support/Support_Seam.h"

QVX_SEAM(classSetHueTol, 0)
QVX_SEAM(companionDisband, 0)
QVX_SEAM(companionUpdateStats, 0)
