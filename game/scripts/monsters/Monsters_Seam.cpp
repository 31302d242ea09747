// Stand-ins until the monster affixes are built: the skins, skills and
// affixes of a monster only record their calls; the affix text answers 0.
#include "game/scripts/monsters/Monsters.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(monsterGetUniqueSkin, 0)
QVX_SEAM(monsterGetSkillsUnique, 0)
QVX_SEAM(monsterGetMods, 0)
QVX_SEAM(monsterGetSkills, 0)
QVX_SEAM(monsterGetAffixTxt, 0)
// An elite promotion: only recorded until the monster affixes are built.
QVX_SEAM(monsterSetElite, 0)
