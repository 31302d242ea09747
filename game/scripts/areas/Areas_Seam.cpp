// Stand-ins until the rest of area population is built: dunPrint (the debug
// picture of the cell grid) draws nothing, as with debug mode off, and the
// introduction line of an arriving party only records its call.
#include "game/scripts/areas/Areas.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(areaGetIntroSpeech, 0)
QVX_SEAM(dunPrint, 0)
