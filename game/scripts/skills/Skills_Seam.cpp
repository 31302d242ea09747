// Stand-ins until casting and skill numbers are built:
// skillSetCooldown(player, cooldown id, steps) only records the cooldown it
// was to start in the player's cooldown grid. Until the skill trees are
// built, the start-up's skill index build (skillIndexAll) only records its
// call.
#include "game/scripts/skills/Skills.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(skillSetCooldown, 0)
QVX_SEAM(skillIndexAll, 0)
