// Stand-in until the monster stats are built: monsterGetBaseDamage(level),
// the base damage of a monster of that level, answers a number so large
// that nothing it caps is changed, unless a test sets another answer.
#include "game/support/Support_Seam.h"

QVX_SEAM(monsterGetBaseDamage, 1e9)
