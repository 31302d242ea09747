// Stand-in until the monster upkeep is built: monsterGetCount(variety), the
// living monsters of a variety, answers 0.
#include "game/scripts/monsters/Monsters.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(monsterGetCount, 0)

// Stand-in until the monster stat formulas are built: the base health of a
// monster of a level (monsterGetBaseHp(level)) answers 0.
QVX_SEAM(monsterGetBaseHp, 0)
