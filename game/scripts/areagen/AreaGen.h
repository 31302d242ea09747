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
