// Stand-ins until the skill trees are built: the start-up and the controller call these;
// each only records its call and answers 0.
#include "game/scripts/skills/Skills.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(skillIndexAll, 0)
