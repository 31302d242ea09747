// Scripts of the monster data that other scripts call.
#pragma once

#include "game/support/Support_Declare.h"

// The monster index: kinds, affix names and pools, champion name parts and
// titles, and the champion and elite factors.
QVX_DECLARE_SCRIPT(monsterIndexData);
QVX_DECLARE_SCRIPT(monsterIniData);

QVX_DECLARE_SCRIPT(monsterGetCount);

// Monster set-up scripts that a restored monster runs.
QVX_DECLARE_SCRIPT(monsterStatsGet);
QVX_DECLARE_SCRIPT(monsterGetUniqueSkin);
QVX_DECLARE_SCRIPT(monsterGetSkillsUnique);
QVX_DECLARE_SCRIPT(monsterGetMods);
QVX_DECLARE_SCRIPT(monsterGetSkills);
QVX_DECLARE_SCRIPT(modRemove);
QVX_DECLARE_SCRIPT(monsterAddMod);
QVX_DECLARE_SCRIPT(monsterGetHpGrowth);
QVX_DECLARE_SCRIPT(monsterSetMF);
QVX_DECLARE_SCRIPT(monsterGetAffixTxt);
// Spawning: a monster of a kind, a unique monster, an elite promotion.
QVX_DECLARE_SCRIPT(monsterSpawn);
QVX_DECLARE_SCRIPT(monsterSpawnUnique);
QVX_DECLARE_SCRIPT(monsterSetElite);
QVX_DECLARE_SCRIPT(monsterGetBaseHp);
