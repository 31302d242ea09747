// Stand-ins until the passive skills and masteries are built:
// playerPassiveOnCast(player, skill), the on-cast triggers of the player's
// passives, only records its call, and no mastery shortens a cooldown
// (skillGetMasteryCooldown answers 0).
#include "game/support/Support_Seam.h"

QVX_SEAM(playerPassiveOnCast, 0)
QVX_SEAM(skillGetMasteryCooldown, 0)
