// Scripts of the monster data that other scripts call.
#pragma once

#include "game/support/Support_Declare.h"

// The monster index: kinds, affix names and pools, champion name parts and
// titles, and the champion and elite factors.
QVX_DECLARE_SCRIPT(monsterIndexData);
QVX_DECLARE_SCRIPT(monsterIniData);

QVX_DECLARE_SCRIPT(monsterGetCount);

// Spawning: a monster of a kind, a unique monster, an elite promotion.
QVX_DECLARE_SCRIPT(monsterSpawn);
QVX_DECLARE_SCRIPT(monsterSpawnUnique);
QVX_DECLARE_SCRIPT(monsterSetElite);
QVX_DECLARE_SCRIPT(monsterGetBaseHp);
