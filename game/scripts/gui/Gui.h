// GUI window services that other areas call.
#pragma once

#include "game/support/Support_Declare.h"

QVX_DECLARE_SCRIPT(GUIsetPage);
QVX_DECLARE_SCRIPT(GUIini);
QVX_DECLARE_SCRIPT(playersGetNumber);
QVX_DECLARE_SCRIPT(GUInavigateInventory);
QVX_DECLARE_SCRIPT(GUInavigateInventoryMouse);
QVX_DECLARE_SCRIPT(GUInavigateTalents);
QVX_DECLARE_SCRIPT(GUInavigateTalentsMouse);
QVX_DECLARE_SCRIPT(GUInavigateQuest);
QVX_DECLARE_SCRIPT(GUInavigateQuestMouse);
QVX_DECLARE_SCRIPT(GUInavigateStats);
QVX_DECLARE_SCRIPT(GUInavigateStatsMouse);
