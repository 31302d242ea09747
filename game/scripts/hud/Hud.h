// HUD scripts that other areas call.
#pragma once

#include "game/support/Support_Declare.h"

QVX_DECLARE_SCRIPT(killcountRefreshTime);
QVX_DECLARE_SCRIPT(GUIcreateDisplay);
QVX_DECLARE_SCRIPT(lightingUpdate);
QVX_DECLARE_SCRIPT(lightingDraw);
QVX_DECLARE_SCRIPT(lightingIni);
QVX_DECLARE_SCRIPT(lightIni);
QVX_DECLARE_SCRIPT(lightCreateExtra);
QVX_DECLARE_SCRIPT(killcountLoop);
QVX_DECLARE_SCRIPT(crystalcountLoop);
QVX_DECLARE_SCRIPT(minimapIni);
QVX_DECLARE_SCRIPT(minimapSave);
QVX_DECLARE_SCRIPT(minimapUpdate);
QVX_DECLARE_SCRIPT(minimapRefresh);

QVX_DECLARE_SCRIPT(GUIflagBarUpdate);
QVX_DECLARE_SCRIPT(GUIUpdateBuffs);
QVX_DECLARE_SCRIPT(killcountAdd);
QVX_DECLARE_SCRIPT(killcountEnd);
QVX_DECLARE_SCRIPT(lightingSetZone);

QVX_DECLARE_SCRIPT(GUIdraw);
QVX_DECLARE_SCRIPT(GUIdrawGameover);
QVX_DECLARE_SCRIPT(GUIdrawtransitionscreen);
QVX_DECLARE_SCRIPT(GUIdrawHiddenItems);
QVX_DECLARE_SCRIPT(floatNumDraw);
QVX_DECLARE_SCRIPT(leviTxtDraw);
QVX_DECLARE_SCRIPT(GUIdrawRTSbars);
QVX_DECLARE_SCRIPT(GUIdrawOverheadHealthbar);
QVX_DECLARE_SCRIPT(GUIdrawPortalTag);
QVX_DECLARE_SCRIPT(GUIdrawSpeech);
QVX_DECLARE_SCRIPT(GUIcutscenebars);
QVX_DECLARE_SCRIPT(minimapExplore);
QVX_DECLARE_SCRIPT(minimapClear);
QVX_DECLARE_SCRIPT(minimapSetArea);
QVX_DECLARE_SCRIPT(minimapResetArea);
