// Stand-ins until the particle systems are built: the start-up and the controller call these;
// each only records its call and answers 0.
#include "game/scripts/particles/Particles.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(partSysIni, 0)
