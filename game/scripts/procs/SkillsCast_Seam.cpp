// Stand-in until the procs are built: buffOnCast(caster, skill), the on-cast
// procs of the caster's buffs, only records its call.
#include "game/support/Support_Seam.h"

QVX_SEAM(buffOnCast, 0)
