// World, collision and navigation scripts that other areas call.
#pragma once

#include "game/support/Support_Declare.h"

QVX_DECLARE_SCRIPT(cellOutsideBounds);
QVX_DECLARE_SCRIPT(camIni);
QVX_DECLARE_SCRIPT(waypointSysIni);
QVX_DECLARE_SCRIPT(worldIni);
QVX_DECLARE_SCRIPT(classesIni);
QVX_DECLARE_SCRIPT(monsterIniStats);
QVX_DECLARE_SCRIPT(monsterIndexUniques);
QVX_DECLARE_SCRIPT(world_gen_step);
QVX_DECLARE_SCRIPT(world_begin);
QVX_DECLARE_SCRIPT(camStep);
QVX_DECLARE_SCRIPT(waypointFlush);
QVX_DECLARE_SCRIPT(monsterStatsUpdate);
QVX_DECLARE_SCRIPT(monsterlistLoop);
QVX_DECLARE_SCRIPT(speechCreate);
QVX_DECLARE_SCRIPT(areaDataSet);
QVX_DECLARE_SCRIPT(sessionGenerateID);
QVX_DECLARE_SCRIPT(areaDataReset);
QVX_DECLARE_SCRIPT(worldSetSeed);

QVX_DECLARE_SCRIPT(explosionCreate);
QVX_DECLARE_SCRIPT(saveStringIsCorrupted);
QVX_DECLARE_SCRIPT(worldSetSeed);
QVX_DECLARE_SCRIPT(waypointIni);
QVX_DECLARE_SCRIPT(waypointDraw);
QVX_DECLARE_SCRIPT(world_goto);
QVX_DECLARE_SCRIPT(dunClearAnomaly);
QVX_DECLARE_SCRIPT(sessionGenerateAnomalyID);
QVX_DECLARE_SCRIPT(companionSummon);

// Travel, the world state and the waypoints.
QVX_DECLARE_SCRIPT(worldClear);
QVX_DECLARE_SCRIPT(areaDataGet);
QVX_DECLARE_SCRIPT(dunClearMonsterFromSpawn);
QVX_DECLARE_SCRIPT(areaGetLoadImage);
QVX_DECLARE_SCRIPT(portal_destroy_all);
QVX_DECLARE_SCRIPT(worldResetArea);
QVX_DECLARE_SCRIPT(world_enter);
QVX_DECLARE_SCRIPT(world_sync_to_player);
QVX_DECLARE_SCRIPT(waypointActivate);
QVX_DECLARE_SCRIPT(waypointGetAvailable);
QVX_DECLARE_SCRIPT(waypointDestroy);
QVX_DECLARE_SCRIPT(waypointCreateSurface);
QVX_DECLARE_SCRIPT(waypointNavigate);
QVX_DECLARE_SCRIPT(popupCreate);
QVX_DECLARE_SCRIPT(popupGetTitle);
QVX_DECLARE_SCRIPT(popupGetString);
QVX_DECLARE_SCRIPT(popupPerform);
QVX_DECLARE_SCRIPT(popupCancel);
QVX_DECLARE_SCRIPT(popupCreateSurface);
QVX_DECLARE_SCRIPT(popupNavigate);
QVX_DECLARE_SCRIPT(chestSpringTrap);
QVX_DECLARE_SCRIPT(chestRollTrap);
