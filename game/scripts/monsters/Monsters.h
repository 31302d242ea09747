// Scripts of the monster data that other scripts call.
#pragma once

#include "game/support/Support_Declare.h"

// The monster index: kinds, affix names and pools, champion name parts and
// titles, and the champion and elite factors.
QVX_DECLARE_SCRIPT(monsterIndexData);
QVX_DECLARE_SCRIPT(monsterIniData);

QVX_DECLARE_SCRIPT(monsterGetCount);
QVX_DECLARE_SCRIPT(monsterSpawnUnique);
