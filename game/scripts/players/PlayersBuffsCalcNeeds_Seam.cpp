// Stand-in until the players' slot query replaces it: no player holds a
// skill in a slot (playerHasSkill(player, skill) 0).
#include "game/support/Support_Seam.h"

QVX_SEAM(playerHasSkill, 0)
