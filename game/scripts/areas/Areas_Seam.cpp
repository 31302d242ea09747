// Stand-in until area persistence is built: dungeonClearTemp only records
// that the cached area files were to be deleted.
#include "game/scripts/areas/Areas.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(dungeonClearTemp, 0)
