// Stand-in until the passive skill triggers are built: the Cold Death strike,
// passiveColdDeathTrigger(player, player instance, foe), only records its
// call.
#include "game/scripts/passives/Passives.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(passiveColdDeathTrigger, 0)
