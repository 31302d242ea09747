// Stand-in until the save files are built: characterQueueSave(player) only
// records the save that was to be queued.
#include "game/support/Support_Seam.h"

QVX_SEAM(characterQueueSave, 0)
