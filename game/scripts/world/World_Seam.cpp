// Stand-ins until the rest of the world is built: the start-up's camera,
// class and monster-stat set-ups, the camera step, monster upkeep and
// speech, which only record their calls.
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/world/World.h"
#include "game/support/Support_Script.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(camIni, 0)
QVX_SEAM(classesIni, 0)
QVX_SEAM(monsterIniStats, 0)
QVX_SEAM(monsterIndexUniques, 0)
QVX_SEAM(camStep, 0)
QVX_SEAM(monsterStatsUpdate, 0)
QVX_SEAM(monsterlistLoop, 0)
QVX_SEAM(speechCreate, 0)

// The visual blast of an explosion: only recorded until the world's
// effects are built.
QVX_SEAM(explosionCreate, 0)

// Stand-in until companions are built: companionSummon(object, count,
// maximum) only records the companion it was to raise.
QVX_SEAM(companionSummon, 0)
