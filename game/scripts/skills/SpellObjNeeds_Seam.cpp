// Stand-ins until casting and skill numbers are built: the skill id of a
// skill object (skillGetID(object)) answers -4, none; a skill's hit sound
// (skillGetHitsound(skill)) answers 0; projectile_ini(), a projectile's
// common starting state, only records its call.
#include "game/support/Support_Seam.h"

QVX_SEAM(skillGetID, -4)
QVX_SEAM(skillGetHitsound, 0)
QVX_SEAM(projectile_ini, 0)
