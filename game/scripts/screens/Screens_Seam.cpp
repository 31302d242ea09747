// Stand-ins until the character screens are built: surface_end (end drawing
// on a surface target) only records that it was called; getRaritySymbol
// (the glyph of an item quality) answers 0, a glyph no text holds;
// GUIcheckTreePoints(player, tree) (the recount of a player's points in the
// tree shown) only records the player and tree.
#include "game/scripts/screens/Screens.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(surface_end, 0)
QVX_SEAM(getRaritySymbol, 0)
QVX_SEAM(GUIcheckTreePoints, 0)
