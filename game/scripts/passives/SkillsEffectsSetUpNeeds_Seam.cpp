// Stand-ins until the passive skills and companions are built:
// passiveOverdrawTrigger(player), which gives a bow shot the Overdraw and
// Stagger numbers, and skillCompanionUse(skill, player), with which the
// player's companions carry out a companion skill, only record their calls.
#include "game/support/Support_Seam.h"

QVX_SEAM(passiveOverdrawTrigger, 0)
QVX_SEAM(skillCompanionUse, 0)
