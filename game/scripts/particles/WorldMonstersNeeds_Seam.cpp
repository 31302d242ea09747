// Stand-in until the decal particles are built: part_decal_create(x, y,
// particle type, count) only records its call.
#include "game/support/Support_Seam.h"

QVX_SEAM(part_decal_create, 0)
