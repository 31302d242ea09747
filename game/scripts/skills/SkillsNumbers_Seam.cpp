// Stand-ins until the skill numbers are built: a skill's value and damage
// at a level read 0.
#include "game/support/Support_Seam.h"

QVX_SEAM(skillGetValue, 0)
QVX_SEAM(skillGetDamage, 0)
