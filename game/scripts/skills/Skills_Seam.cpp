// Stand-in until casting and skill numbers are built:
// skillSetCooldown(player, cooldown id, steps) only records the cooldown it
// was to start in the player's cooldown grid.
#include "game/scripts/skills/Skills.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(skillSetCooldown, 0)
