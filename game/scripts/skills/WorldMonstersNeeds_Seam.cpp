// Stand-ins until the skill numbers are built: a player's level of a skill
// (spellGetLevel) and a skill's maximum rank answer 0; the companion object a
// skill summons (skillGetCompanion) answers -4, none.
#include "game/support/Support_Seam.h"

QVX_SEAM(spellGetLevel, 0)
QVX_SEAM(skillGetMaxRank, 0)
QVX_SEAM(skillGetCompanion, -4)
