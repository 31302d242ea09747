// Area-generation core scripts that other areas call: the legends, the room
// templates in memory, room placement, dead ends, cropping and walls, the
// area's tiles, the tile-set facts and secret rooms.
#pragma once

#include "game/support/Support_Declare.h"

QVX_DECLARE_SCRIPT(genIni);
QVX_DECLARE_SCRIPT(roomDataRead);
QVX_DECLARE_SCRIPT(roomDataClear);
QVX_DECLARE_SCRIPT(roomPlace);
QVX_DECLARE_SCRIPT(roomPlaceUnmarked);
QVX_DECLARE_SCRIPT(dunForceEndings);
QVX_DECLARE_SCRIPT(dunResize);
QVX_DECLARE_SCRIPT(dunCloseWalls);
QVX_DECLARE_SCRIPT(dunReplaceAllWith);
QVX_DECLARE_SCRIPT(dunBuild);
QVX_DECLARE_SCRIPT(dunBuildATile);
QVX_DECLARE_SCRIPT(dunBuildHighWalls);
QVX_DECLARE_SCRIPT(tileRule);
QVX_DECLARE_SCRIPT(tile_add_canopy);
QVX_DECLARE_SCRIPT(areaCanopy);
QVX_DECLARE_SCRIPT(areaTallWall);
QVX_DECLARE_SCRIPT(areaHasVoid);
QVX_DECLARE_SCRIPT(areaHasGroundUnderWall);
QVX_DECLARE_SCRIPT(areaIsFloat);
QVX_DECLARE_SCRIPT(areaGetGroundHeight);
QVX_DECLARE_SCRIPT(areaGetDeepwall);
QVX_DECLARE_SCRIPT(areaSetMinimapTilset);
QVX_DECLARE_SCRIPT(roomPlaceSecret);
QVX_DECLARE_SCRIPT(roomBuildSecret);
QVX_DECLARE_SCRIPT(areaGenTemple);
QVX_DECLARE_SCRIPT(areaGenForest);
QVX_DECLARE_SCRIPT(areaGenCastle);
QVX_DECLARE_SCRIPT(areaGenDesert);
QVX_DECLARE_SCRIPT(areaGenHell);
QVX_DECLARE_SCRIPT(areaGenSpecial);
QVX_DECLARE_SCRIPT(areaGenCrystalChamber);
QVX_DECLARE_SCRIPT(areaGenTinkasDomain);
QVX_DECLARE_SCRIPT(areaGenBrightnesscheck);
QVX_DECLARE_SCRIPT(areaGenAnomaly);
QVX_DECLARE_SCRIPT(areaGenMenu);
QVX_DECLARE_SCRIPT(areaGenTest);

// The temple generators, one per temple area.
QVX_DECLARE_SCRIPT(areaGenTempleEntrance);
QVX_DECLARE_SCRIPT(areaGenTempleHalls1);
QVX_DECLARE_SCRIPT(areaGenTempleHalls2);
QVX_DECLARE_SCRIPT(areaGenTempleHalfboss);
QVX_DECLARE_SCRIPT(areaGenTempleChamberofPrayers);
QVX_DECLARE_SCRIPT(areaGenTempleBigboss);
QVX_DECLARE_SCRIPT(areaGenTempleDorms);
QVX_DECLARE_SCRIPT(areaGenTempleBarracks);
QVX_DECLARE_SCRIPT(areaGenTempleStorage);
QVX_DECLARE_SCRIPT(areaGenTempleChamberofIni);
QVX_DECLARE_SCRIPT(areaGenTempleSealedChamber);
QVX_DECLARE_SCRIPT(areaGenTempleTunnels);
QVX_DECLARE_SCRIPT(areaGenTempleCaptain);
QVX_DECLARE_SCRIPT(areaGenTempleReekingCellar);
QVX_DECLARE_SCRIPT(areaGenTempleDormStorage);
QVX_DECLARE_SCRIPT(areaGenTempleForgottenChambers);
QVX_DECLARE_SCRIPT(areaGenTempleCeremonyChamber);
QVX_DECLARE_SCRIPT(areaGenTemplePrayerChamber);
QVX_DECLARE_SCRIPT(areaGenTempleTheLyceum);
QVX_DECLARE_SCRIPT(areaGenTempleHallofLearning);
QVX_DECLARE_SCRIPT(areaGenTempleChamberofHealing);
QVX_DECLARE_SCRIPT(areaGenTempleOfferingChamber);
QVX_DECLARE_SCRIPT(areaGenTempleChamberofMeditation);
QVX_DECLARE_SCRIPT(areaGenTempleHallways);
