// Stand-ins until area persistence is built: dungeonClearTemp (delete the
// cached area files) and startupCheck0640 (the one-time conversion of old
// saves) only record that they were called. Also the start-up's
// account-data and graveyard loads, character and area saves: they only
// record their calls.
#include "game/scripts/areas/Areas.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(dungeonClearTemp, 0)
QVX_SEAM(startupCheck0640, 0)
QVX_SEAM(globalLoad, 0)
QVX_SEAM(hardcoreDataLoad, 0)
QVX_SEAM(characterSave, 0)
QVX_SEAM(dungeonSave, 0)

// stashSave: writing the shared stash's file; only recorded.
QVX_SEAM(stashSave, 0)

// The permadeath of a hardcore character: only recorded.
QVX_SEAM(hardcoreKill, 0)
