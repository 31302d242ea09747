// Stand-in until the particle effects are built: a coloured ring of
// particles, part_create_nova_colour(system, type, x, y, count, oriented,
// speed, life, colour), only records its call.
#include "game/scripts/particles/Particles.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(part_create_nova_colour, 0)
