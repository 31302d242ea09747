// Stand-in until the monster upkeep is built: monsterGetCount(variety), the
// living monsters of a variety, answers 0.
#include "game/scripts/monsters/Monsters.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(monsterGetCount, 0)

// monsterSpawnUnique(x, y, unique id): creating a unique monster of the
// unique table; only recorded until the monster spawning is built.
QVX_SEAM(monsterSpawnUnique, 0)
