// Stand-ins until the item powers half of the character stats is built:
// playerApplyEnchant (one enchant or gem of an equipped item), the two
// passes of playerCalculatePowers and the reset and refresh of the orbiting
// satellites only record their calls.
#include "game/support/Support_Seam.h"

QVX_SEAM(playerApplyEnchant, 0)
QVX_SEAM(playerCalculatePowers, 0)
QVX_SEAM(playerSatellitesReset, 0)
QVX_SEAM(playerSattelitesRefreshOrbs, 0)
