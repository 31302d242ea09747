// Stand-in until the champion promotion is built: it only records its call.
#include "game/support/Support_Seam.h"

QVX_SEAM(monsterSetChampion, 0)
