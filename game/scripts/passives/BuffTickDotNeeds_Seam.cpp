// Stand-ins until the passive skill triggers are built: the Hail strike of a
// player on a foe, passiveHailTrigger(player instance, foe), and the Cold
// Death strike, passiveColdDeathTrigger(player, player instance, foe), only
// record their calls.
#include "game/scripts/passives/Passives.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(passiveHailTrigger, 0)
QVX_SEAM(passiveColdDeathTrigger, 0)
