// Stand-ins until the HUD is built: killcountRefreshTime(steps) (the
// kill-streak timer), announcementOverride(text, steps, colour, sound) and
// GUIcreateDisplay(player) only record what the HUD was asked to do.
#include "game/scripts/hud/Hud.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(killcountRefreshTime, 0)
QVX_SEAM(announcementOverride, 0)
QVX_SEAM(GUIcreateDisplay, 0)
// Until the world lighting is built: lightingUpdate and lightingDraw only
// record that the lighting was to be drawn.
QVX_SEAM(lightingUpdate, 0)
QVX_SEAM(lightingDraw, 0)
