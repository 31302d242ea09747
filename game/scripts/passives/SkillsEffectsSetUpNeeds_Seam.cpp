// Stand-in until the companions carry out companion skills:
// skillCompanionUse(skill, player), with which the player's companions carry
// out a companion skill, only records its call.
#include "game/support/Support_Seam.h"

QVX_SEAM(skillCompanionUse, 0)
