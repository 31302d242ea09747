// Stand-in until the monster upkeep is built: monsterGetCount(variety), the
// living monsters of a variety, answers 0.
#include "game/scripts/monsters/Monsters.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(monsterGetCount, 0)

// Stand-ins until the monster affixes are built: the skins, skills and
// affixes of a monster only record their calls; the affix text answers 0.
QVX_SEAM(monsterGetUniqueSkin, 0)
QVX_SEAM(monsterGetSkillsUnique, 0)
QVX_SEAM(monsterGetMods, 0)
QVX_SEAM(monsterGetSkills, 0)
QVX_SEAM(modRemove, 0)
QVX_SEAM(monsterAddMod, 0)
QVX_SEAM(monsterGetAffixTxt, 0)
// An elite promotion: only recorded until the monster affixes are built.
QVX_SEAM(monsterSetElite, 0)
