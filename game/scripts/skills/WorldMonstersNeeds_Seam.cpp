// Stand-ins until the skill numbers are built: a skill's maximum rank answers
// 0; the companion object a skill summons (skillGetCompanion) answers -4,
// none. (A player's level of a skill, spellGetLevel, has its stand-in beside
// the buff calculation's.)
#include "game/support/Support_Seam.h"

QVX_SEAM(skillGetMaxRank, 0)
QVX_SEAM(skillGetCompanion, -4)
