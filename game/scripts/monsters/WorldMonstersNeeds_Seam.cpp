// Stand-ins until the monster mods are built: a champion promotion, the
// area's affix and the refresh of one affix's stat changes only record their
// calls; the affix set-up of a mod (modOnIni) too.
#include "game/support/Support_Seam.h"

QVX_SEAM(monsterSetChampion, 0)
QVX_SEAM(monsterGetAreaMod, 0)
QVX_SEAM(modStatRefresh, 0)
QVX_SEAM(modOnIni, 0)
