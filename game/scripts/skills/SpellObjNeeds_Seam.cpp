// Stand-in until the projectile set-up of casting and skill numbers is built:
// projectile_ini(), a projectile's common starting state, only records its call.
#include "game/support/Support_Seam.h"

QVX_SEAM(projectile_ini, 0)
