// Stand-in until the players' class colours are built: classGetBaseColor(class)
// only records its call and answers 0 (a card then swaps no colour).
#include "game/scripts/menus/MenuHero.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(classGetBaseColor, 0)
