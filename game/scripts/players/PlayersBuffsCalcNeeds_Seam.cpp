// Stand-ins until the players' slot and roster queries are built: no player
// holds a skill in a slot (playerHasSkill(player, skill) 0), and not every
// player is dead (allPlayersDead 0).
#include "game/support/Support_Seam.h"

QVX_SEAM(playerHasSkill, 0)
QVX_SEAM(allPlayersDead, 0)
