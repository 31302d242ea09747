// Stand-ins until the particle systems are built: the start-up and the controller call these;
// each only records its call and answers 0.
#include "game/scripts/particles/Particles.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(partSysIni, 0)

// A ring of particles and blood on the floor: only recorded until the
// particle effects are built.
QVX_SEAM(part_create_nova, 0)
QVX_SEAM(part_decal_create_blood, 0)
