// Stand-in until the skill numbers are built: the tree skill of a class's
// tree (class, tree; answers -4).
#include "game/support/Support_Seam.h"

QVX_SEAM(skillGetBaseSkill, -4)
