// Stand-in until the menu screens are built: menuSetState(screen) only
// records the screen the menu was to show.
// Also creditsIni, which only records its call.
#include "game/scripts/menus/Menus.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(menuSetState, 0)
QVX_SEAM(creditsIni, 0)
