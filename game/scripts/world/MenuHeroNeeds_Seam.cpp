// Stand-in until the class definitions are built: classSetHueTol(class), run
// on a hero card, only records its call (the card keeps its hue tolerance 0).
#include "game/scripts/menus/MenuHero.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(classSetHueTol, 0)
