// Stand-in until the GUI window services are built: GUIsetPage(player,
// page) only records the page a player's GUI was to show.
// Also GUIini, the window navigation of the controller's end step and
// playersGetNumber (answers 1, one player).
#include "game/scripts/gui/Gui.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(GUIsetPage, 0)
QVX_SEAM(GUIini, 0)
QVX_SEAM(playersGetNumber, 1)
QVX_SEAM(GUInavigateInventory, 0)
QVX_SEAM(GUInavigateInventoryMouse, 0)
QVX_SEAM(GUInavigateTalents, 0)
QVX_SEAM(GUInavigateTalentsMouse, 0)
QVX_SEAM(GUInavigateQuest, 0)
QVX_SEAM(GUInavigateQuestMouse, 0)
QVX_SEAM(GUInavigateStats, 0)
QVX_SEAM(GUInavigateStatsMouse, 0)
