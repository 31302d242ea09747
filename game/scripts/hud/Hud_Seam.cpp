// Stand-ins until the HUD is built. They only record what the HUD was asked
// to do: killcountRefreshTime(steps) (raise the kill-streak timer),
// GUIcreateDisplay(player) (rebuild a player's HUD), and lightingUpdate and
// lightingDraw (the world's lighting over the frame).
// Also the start-up's lighting and minimap set-up, the kill-streak and
// crystal counters and the minimap's save, update and refresh, which only
// record their calls.
#include "game/scripts/hud/Hud.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(killcountRefreshTime, 0)
QVX_SEAM(GUIcreateDisplay, 0)
QVX_SEAM(lightingUpdate, 0)
QVX_SEAM(lightingDraw, 0)

QVX_SEAM(lightingIni, 0)
QVX_SEAM(killcountLoop, 0)
QVX_SEAM(crystalcountLoop, 0)
QVX_SEAM(minimapIni, 0)
QVX_SEAM(minimapSave, 0)
QVX_SEAM(minimapUpdate, 0)
QVX_SEAM(minimapRefresh, 0)

// lightIni(level, radius, colour, alpha, flicker): makes the calling
// instance a light source; only recorded until the HUD's lights are built.
QVX_SEAM(lightIni, 0)

// A player's bars flagged for redrawing, the buff strip rebuilt and one
// more kill in the kill streak: only recorded until the HUD is built.
QVX_SEAM(GUIflagBarUpdate, 0)
QVX_SEAM(GUIUpdateBuffs, 0)
QVX_SEAM(killcountAdd, 0)

// The HUD's layers of the GUI stage (the HUD itself, the game-over text, the
// transition screen, hidden-item circles, floating texts, actor bars, portal
// labels, the cut-scene layer) and the minimap's full reveal: only recorded
// until the HUD is built.
QVX_SEAM(GUIdraw, 0)
QVX_SEAM(GUIdrawGameover, 0)
QVX_SEAM(GUIdrawtransitionscreen, 0)
QVX_SEAM(GUIdrawHiddenItems, 0)
QVX_SEAM(floatNumDraw, 0)
QVX_SEAM(leviTxtDraw, 0)
QVX_SEAM(GUIdrawRTSbars, 0)
QVX_SEAM(GUIdrawOverheadHealthbar, 0)
QVX_SEAM(GUIdrawPortalTag, 0)
QVX_SEAM(GUIdrawSpeech, 0)
QVX_SEAM(GUIcutscenebars, 0)
QVX_SEAM(minimapExplore, 0)

// The title menu's reset: the kill streak ended and the ambient light of a
// zone loaded (lightingSetZone(zone)); only recorded until the kill streak
// and the world's lighting are built.
QVX_SEAM(killcountEnd, 0)
QVX_SEAM(lightingSetZone, 0)
