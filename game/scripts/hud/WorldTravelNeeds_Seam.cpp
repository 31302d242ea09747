// Stand-ins until the minimap is built: clearing it at the start of an area
// build, sizing it to the new area and forgetting an area's exploration
// only record their calls.
#include "game/scripts/hud/Hud.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(minimapClear, 0)
QVX_SEAM(minimapSetArea, 0)
QVX_SEAM(minimapResetArea, 0)
