// Stand-ins until the HUD is built. They only record what the HUD was asked
// to do: killcountRefreshTime(steps) (raise the kill-streak timer),
// announcementOverride(text, steps, colour, sound), GUIcreateDisplay(player)
// (rebuild a player's HUD), and lightingUpdate and lightingDraw (the world's
// lighting over the frame).
#include "game/scripts/hud/Hud.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(killcountRefreshTime, 0)
QVX_SEAM(announcementOverride, 0)
QVX_SEAM(GUIcreateDisplay, 0)
QVX_SEAM(lightingUpdate, 0)
QVX_SEAM(lightingDraw, 0)

// announcementAdd(text, time, colour, sound): the centre-screen
// announcement, only recorded until the HUD is built.
QVX_SEAM(announcementAdd, 0)
