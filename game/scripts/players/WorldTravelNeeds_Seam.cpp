// Stand-ins until the players in the world are built: the key taken at the
// Eastern Wall (playerHasItem(player, item, take), answers 0) and the
// players placed at an area's arrival point (spawnPlayers(x, y)) only record
// their calls.
#include "game/scripts/players/Players.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(playerHasItem, 0)
QVX_SEAM(spawnPlayers, 0)
