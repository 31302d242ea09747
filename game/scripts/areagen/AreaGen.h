// Area-generation core scripts that other areas call: the legends, the room
// templates in memory, room placement, dead ends, cropping and walls.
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
