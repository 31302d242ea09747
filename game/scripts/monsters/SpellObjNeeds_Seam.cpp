// Stand-in until the monster affixes are built: the slot of a monster's mod
// (getModSlot(mod)) answers 0.
#include "game/support/Support_Seam.h"

QVX_SEAM(getModSlot, 0)
