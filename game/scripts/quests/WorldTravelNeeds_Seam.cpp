// Stand-ins until quests are built, asked by the gates of world travel: they
// answer as for a fresh character (no quest pending; every quest still to
// be obtained).
#include "game/scripts/quests/Quests.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(questIsPending, 0)
QVX_SEAM(questIsUnobtained, 1)
