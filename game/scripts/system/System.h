// Scripts of the start-up and the SYSTEM controller that other areas call:
// the display set-up, the locale texts and their lookup.
#pragma once

#include "game/support/Support_Declare.h"

// Aspect ratio, base view and applying a display mode.
QVX_DECLARE_SCRIPT(resolutionIni);
QVX_DECLARE_SCRIPT(resolutionFind);
QVX_DECLARE_SCRIPT(resolutionFix);
QVX_DECLARE_SCRIPT(resolutionUpdateStart);
QVX_DECLARE_SCRIPT(resolutionSet);

// Locale: the language folders, loading one language and looking texts up.
QVX_DECLARE_SCRIPT(locClearTemp);
QVX_DECLARE_SCRIPT(locIni);
QVX_DECLARE_SCRIPT(locBuildIndex);
QVX_DECLARE_SCRIPT(locReload);
QVX_DECLARE_SCRIPT(locReadData);
QVX_DECLARE_SCRIPT(ini_fonts);
QVX_DECLARE_SCRIPT(locReadNPC);
QVX_DECLARE_SCRIPT(locReadInterface);
QVX_DECLARE_SCRIPT(locReadMenu);
QVX_DECLARE_SCRIPT(getText);
QVX_DECLARE_SCRIPT(iniTextRead);
