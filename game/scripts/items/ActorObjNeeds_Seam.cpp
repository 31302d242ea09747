// Stand-ins until picking up and interacting are built: the player's check
// of interactables in reach (isPlayerNearItem) and the mouse inspection of
// loot (playerInspectItemMouse) only record their calls.
#include "game/support/Support_Seam.h"

QVX_SEAM(isPlayerNearItem, 0)
QVX_SEAM(playerInspectItemMouse, 0)
