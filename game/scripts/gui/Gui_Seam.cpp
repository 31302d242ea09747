// Stand-in until the GUI window services are built: GUIsetPage(player,
// page) only records the page a player's GUI was to show.
#include "game/scripts/gui/Gui.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(GUIsetPage, 0)
