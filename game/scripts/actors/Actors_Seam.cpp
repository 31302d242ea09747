// Stand-in until monster mods are built: the monster mod test answers 0
// (no mod).
#include "game/scripts/actors/Actors.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(hasMod, 0)
