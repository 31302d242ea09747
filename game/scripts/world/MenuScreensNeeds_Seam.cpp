// Stand-ins for the world scripts the menu's "enter the world" step calls:
// world_sync_to_player(player) and world_enter() only record their calls.
#include "game/support/Support_Declare.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(world_sync_to_player, 0)
QVX_SEAM(world_enter, 0)
