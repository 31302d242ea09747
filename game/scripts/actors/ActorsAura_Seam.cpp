// Stand-in until the aura visuals of actors are built: auraClearVisual(aura)
// only records which visual was to be cleared (-3 for all of them).
#include "game/support/Support_Seam.h"

QVX_SEAM(auraClearVisual, 0)
