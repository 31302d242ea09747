// Stand-ins until area persistence is built: dungeonClearTemp (delete the
// cached area files) and startupCheck0640 (the one-time conversion of old
// saves) only record that they were called; dunPrint (the debug picture of
// the cell grid) draws nothing, as with debug mode off. Also the start-up's
// account-data and graveyard loads, character and area saves, instanceSpawn
// (answers -4, noone) and the visited-area test and introduction line of an
// arriving party, and areaBuild (populate an area from the marker lists of
// the calling instance, creating nothing here): they only record their
// calls.
#include "game/scripts/areas/Areas.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(dungeonClearTemp, 0)
QVX_SEAM(startupCheck0640, 0)
QVX_SEAM(globalLoad, 0)
QVX_SEAM(hardcoreDataLoad, 0)
QVX_SEAM(characterSave, 0)
QVX_SEAM(dungeonSave, 0)
QVX_SEAM(instanceSpawn, -4)
QVX_SEAM(areaGetVisited, 0)
QVX_SEAM(areaGetIntroSpeech, 0)
QVX_SEAM(dunPrint, 0)
QVX_SEAM(areaBuild, 0)

// The permadeath of a hardcore character and where a portal leads: only
// recorded until area persistence and portals are built.
QVX_SEAM(hardcoreKill, 0)
QVX_SEAM(portalSetDestination, 0)
