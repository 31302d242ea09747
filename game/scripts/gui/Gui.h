// The GUI's start-up and the window services that other areas call: window
// pages, the refresh queue, tab rows, the cursor location, off-screen
// surfaces, framed boxes, glyphs and key names, and the announcements.
#pragma once

#include "game/support/Support_Declare.h"

// Start-up.
QVX_DECLARE_SCRIPT(GUIini);

// Window pages and the refresh queue.
QVX_DECLARE_SCRIPT(GUIsetPage);
QVX_DECLARE_SCRIPT(GUIswapPage);
QVX_DECLARE_SCRIPT(GUInavCancel);
QVX_DECLARE_SCRIPT(GUIqueueUpdate);
QVX_DECLARE_SCRIPT(GUInavTabs);
QVX_DECLARE_SCRIPT(GUInavTabsMouse);
QVX_DECLARE_SCRIPT(GUIdrawMousePageNavHighlight);
QVX_DECLARE_SCRIPT(GUIdrawTalentNotice);
QVX_DECLARE_SCRIPT(GUIresetLocation);

// Surfaces, scale and framed boxes.
QVX_DECLARE_SCRIPT(surface_start);
QVX_DECLARE_SCRIPT(surface_end);
QVX_DECLARE_SCRIPT(GUIgetInterfaceScale);
QVX_DECLARE_SCRIPT(GUIcreateBox);
QVX_DECLARE_SCRIPT(GUIDrawBox);
QVX_DECLARE_SCRIPT(GUIDrawBase);
QVX_DECLARE_SCRIPT(GUIpopupMakeBase);

// Texts and glyphs.
QVX_DECLARE_SCRIPT(GUIstatGet);
QVX_DECLARE_SCRIPT(getRaritySymbol);
QVX_DECLARE_SCRIPT(GUIgetbtnimg);
QVX_DECLARE_SCRIPT(GUIgetkeyname);
QVX_DECLARE_SCRIPT(itemFormatQT);

// Announcements.
QVX_DECLARE_SCRIPT(announcementIni);
QVX_DECLARE_SCRIPT(announcementAdd);
QVX_DECLARE_SCRIPT(announcementOverride);
QVX_DECLARE_SCRIPT(announcementClear);
QVX_DECLARE_SCRIPT(GUIdrawAnnounce);
QVX_DECLARE_SCRIPT(dunMakeMinimap);
