// Stand-in until the monster upkeep is built: monsterGetCount(variety), the
// living monsters of a variety, answers 0.
#include "game/scripts/monsters/Monsters.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(monsterGetCount, 0)

// Stand-ins until monster spawning and affixes are built: the stats, skins,
// skills and affixes of a monster only record their calls; the health growth
// answers 1 and the affix text 0.
QVX_SEAM(monsterStatsGet, 0)
QVX_SEAM(monsterGetUniqueSkin, 0)
QVX_SEAM(monsterGetSkillsUnique, 0)
QVX_SEAM(monsterGetMods, 0)
QVX_SEAM(monsterGetSkills, 0)
QVX_SEAM(modRemove, 0)
QVX_SEAM(monsterAddMod, 0)
QVX_SEAM(monsterGetHpGrowth, 1)
QVX_SEAM(monsterSetMF, 0)
QVX_SEAM(monsterGetAffixTxt, 0)
// monsterSpawnUnique(x, y, unique id): creating a unique monster of the
// unique table; only recorded until the monster spawning is built.
QVX_SEAM(monsterSpawnUnique, 0)

// Spawning a monster of a kind and an elite promotion: only recorded until
// spawning is built; no monster is made (noone).
QVX_SEAM(monsterSpawn, -4)
QVX_SEAM(monsterSetElite, 0)
// Stand-in until the monster stat formulas are built: the base health of a
// monster of a level (monsterGetBaseHp(level)) answers 0.
QVX_SEAM(monsterGetBaseHp, 0)
