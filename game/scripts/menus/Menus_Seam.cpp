// Stand-in until the class figures of the title screen are built:
// mannequinSetAnimation(animation) only records its call.
#include "game/scripts/menus/Menus.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(mannequinSetAnimation, 0)
