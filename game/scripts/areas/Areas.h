// Area population and persistence scripts that other areas call.
#pragma once

#include "game/support/Support_Declare.h"

// Population of a generated area.
QVX_DECLARE_SCRIPT(instanceSpawn);
QVX_DECLARE_SCRIPT(areaBuild);
QVX_DECLARE_SCRIPT(dunSpawnEnemies);
QVX_DECLARE_SCRIPT(areaSpawnChests);
QVX_DECLARE_SCRIPT(areaSpawnPuzzles);

// Per-area tables and rules.
QVX_DECLARE_SCRIPT(areaGetMonsters);
QVX_DECLARE_SCRIPT(areaGetMonstersAnomaly);
QVX_DECLARE_SCRIPT(areaGetSpawns);
QVX_DECLARE_SCRIPT(areaGetUniques);
QVX_DECLARE_SCRIPT(areaCheckBossfight);
QVX_DECLARE_SCRIPT(areaCheckSpecial);
QVX_DECLARE_SCRIPT(areaCheckOptional);
QVX_DECLARE_SCRIPT(areaCheckMinimapsave);
QVX_DECLARE_SCRIPT(areaCheckPortalAllow);
QVX_DECLARE_SCRIPT(areaCheckSaveable);
QVX_DECLARE_SCRIPT(areaGetChestObj);
QVX_DECLARE_SCRIPT(areaGetMaxChests);
QVX_DECLARE_SCRIPT(areaGetMaxPuzzles);

// Portals and visits.
QVX_DECLARE_SCRIPT(areaCreatePortals);
QVX_DECLARE_SCRIPT(portalSetDestination);
QVX_DECLARE_SCRIPT(areaGetVisited);
QVX_DECLARE_SCRIPT(areaCreateAltPortals);
QVX_DECLARE_SCRIPT(dunForceWaypointNear);
QVX_DECLARE_SCRIPT(dunRemoveFarWaypoints);

// Locations: seeds, camera, triggers, speech, NPCs and uniques, teardown.
QVX_DECLARE_SCRIPT(areaGetSeed);
QVX_DECLARE_SCRIPT(areaCamFix);
QVX_DECLARE_SCRIPT(dunPrepareExitToMenu);
QVX_DECLARE_SCRIPT(areaCreateTriggers);
QVX_DECLARE_SCRIPT(areaGetIntroSpeech);
QVX_DECLARE_SCRIPT(areaSpawnNpc);
QVX_DECLARE_SCRIPT(areaSpawnUnique);
QVX_DECLARE_SCRIPT(dunClear);

// Debug images of the generator's grids.
QVX_DECLARE_SCRIPT(dunPrint);
QVX_DECLARE_SCRIPT(mapPrint);
QVX_DECLARE_SCRIPT(roomDebugPrint);

// Save files: codecs, characters, conversions, the shared files, the dungeon
// cache and the graveyard.
QVX_DECLARE_SCRIPT(hexStringCompress);
QVX_DECLARE_SCRIPT(hexStringExpand);
QVX_DECLARE_SCRIPT(minimapStringCompress);
QVX_DECLARE_SCRIPT(minimapStringExpand);
QVX_DECLARE_SCRIPT(minimapDataLoad);
QVX_DECLARE_SCRIPT(minimapDataSave);
QVX_DECLARE_SCRIPT(characterSave);
QVX_DECLARE_SCRIPT(characterQueueSave);
QVX_DECLARE_SCRIPT(characterLoad);
QVX_DECLARE_SCRIPT(characterDelete);
QVX_DECLARE_SCRIPT(dataConversionCheck);
QVX_DECLARE_SCRIPT(saveConversionUpdate0300);
QVX_DECLARE_SCRIPT(saveConversionUpdate0622);
QVX_DECLARE_SCRIPT(saveConversionUpdate0630);
QVX_DECLARE_SCRIPT(saveConversionUpdate0640_enchants);
QVX_DECLARE_SCRIPT(saveConversionUpdate0640_materials);
QVX_DECLARE_SCRIPT(saveConversionUpdate0640_currency);
QVX_DECLARE_SCRIPT(saveConversionUpdate0642);
QVX_DECLARE_SCRIPT(saveConversionUpdate0650);
QVX_DECLARE_SCRIPT(saveConversionUpdate0652);
QVX_DECLARE_SCRIPT(startupCheck0640);
QVX_DECLARE_SCRIPT(stashSave);
QVX_DECLARE_SCRIPT(stashLoad);
QVX_DECLARE_SCRIPT(globalSave);
QVX_DECLARE_SCRIPT(globalLoad);
QVX_DECLARE_SCRIPT(hardcoreDataSave);
QVX_DECLARE_SCRIPT(hardcoreDataLoad);
QVX_DECLARE_SCRIPT(hardcoreCheckIfAlive);
QVX_DECLARE_SCRIPT(hardcoreKill);
QVX_DECLARE_SCRIPT(hardcoreGraveyardAdd);
QVX_DECLARE_SCRIPT(grid_write_file);
QVX_DECLARE_SCRIPT(grid_read_file);
QVX_DECLARE_SCRIPT(dungeonSave);
QVX_DECLARE_SCRIPT(dungeonReset);
QVX_DECLARE_SCRIPT(dungeonClearTemp);
QVX_DECLARE_SCRIPT(dungeonLoad);
