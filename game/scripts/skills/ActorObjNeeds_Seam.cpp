// Stand-ins until casting is built: the player's cast start from its skill
// buttons (spellCast), the cast frame that performs the pending skill
// (spellPerform) and one step off every running cooldown of a player
// (playerCooldownsTick(player)) only record their calls.
#include "game/support/Support_Seam.h"

QVX_SEAM(spellCast, 0)
QVX_SEAM(spellPerform, 0)
QVX_SEAM(playerCooldownsTick, 0)
