// Stand-in until the monster mods are built: the per-step behaviour of an
// actor's affixes (modOnPulse(actor)) only records its call.
#include "game/support/Support_Seam.h"

QVX_SEAM(modOnPulse, 0)
