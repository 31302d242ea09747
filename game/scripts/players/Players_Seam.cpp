// Stand-ins until the item tags are built: the item tags a player sees (the
// nearest item's, or every item's) are only recorded.
#include "game/scripts/players/Players.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(playerDrawItemInspection, 0)
QVX_SEAM(playerDrawItemInspectionAll, 0)
