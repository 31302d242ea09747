// Character screen scripts that other areas call.
#pragma once

#include "game/support/Support_Declare.h"

QVX_DECLARE_SCRIPT(GUIcheckTreePoints);
QVX_DECLARE_SCRIPT(gemcutterUpdateItem);
QVX_DECLARE_SCRIPT(GUIcreateQuestscreen);
QVX_DECLARE_SCRIPT(GUIcreateStatscreen);
QVX_DECLARE_SCRIPT(GUItalentscreenAnimateAll);
QVX_DECLARE_SCRIPT(GUInavigateTalents);
QVX_DECLARE_SCRIPT(GUInavigateTalentsMouse);
QVX_DECLARE_SCRIPT(GUInavigateQuest);
QVX_DECLARE_SCRIPT(GUInavigateQuestMouse);
QVX_DECLARE_SCRIPT(GUInavigateStats);
QVX_DECLARE_SCRIPT(GUInavigateStatsMouse);
QVX_DECLARE_SCRIPT(GUIdrawSkillTooltip);
QVX_DECLARE_SCRIPT(skillsReset);
QVX_DECLARE_SCRIPT(masteryReset);
QVX_DECLARE_SCRIPT(minimapAddEntity);
QVX_DECLARE_SCRIPT(minimapAddRareLoot);
