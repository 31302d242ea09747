// Stand-ins until the skill numbers are built: a player's level of a skill
// without its bonus (spellGetLevel(player, skill)) and a skill's group
// (skillGetGroup(skill)) read 0.
#include "game/support/Support_Seam.h"

QVX_SEAM(spellGetLevel, 0)
QVX_SEAM(skillGetGroup, 0)
