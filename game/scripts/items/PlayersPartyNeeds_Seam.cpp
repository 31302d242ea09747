// Stand-in until the skills' element table is built: the element of a
// skill (skill) answers 0, Physical.
#include "game/support/Support_Seam.h"

QVX_SEAM(skillGetElement, 0)
