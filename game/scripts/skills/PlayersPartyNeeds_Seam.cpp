// Stand-ins until casting and skill numbers are built: the default skill of
// the player's class (player; answers -4) and the tree skill of a class's
// tree (class, tree; answers -4).
#include "game/support/Support_Seam.h"

QVX_SEAM(skillGetDefault, -4)
QVX_SEAM(skillGetBaseSkill, -4)
