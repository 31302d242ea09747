// Stand-in until the skill effects on cast are built:
// skillSetAndDoEffects(mode, skill, player), the level numbers and effects
// a new skill instance of a player gets, only records its call.
#include "game/support/Support_Seam.h"

QVX_SEAM(skillSetAndDoEffects, 0)
