// Stand-in until the ultimate and heritage visuals are built:
// ultiAddVisual(kind, owner) only records its call.
#include "game/support/Support_Seam.h"

QVX_SEAM(ultiAddVisual, 0)
