// Stand-in until casting is built: the popup's reset clears every player's
// cooldowns (playerRemoveAllCooldowns(-3)) and the game-over menu's respawns
// clear one player's; only recorded.
#include "game/scripts/skills/Skills.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(playerRemoveAllCooldowns, 0)
