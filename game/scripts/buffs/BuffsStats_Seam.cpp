// Stand-in until the buffs are built: the removal of the buffs that passive
// skills grant only records its call.
#include "game/support/Support_Seam.h"

QVX_SEAM(buffPassiveRemoveAll, 0)
