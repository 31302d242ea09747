// Scripts of the quests that other areas call.
#pragma once

#include "game/support/Support_Declare.h"

QVX_DECLARE_SCRIPT(questIni);
QVX_DECLARE_SCRIPT(questDataFlush);
QVX_DECLARE_SCRIPT(questBegin);
QVX_DECLARE_SCRIPT(questUpdate);
QVX_DECLARE_SCRIPT(questComplete);
QVX_DECLARE_SCRIPT(questIsActive);
QVX_DECLARE_SCRIPT(questLogRefresh);

QVX_DECLARE_SCRIPT(questIsCompleted);
QVX_DECLARE_SCRIPT(questIncrementObjectiveProgress);
QVX_DECLARE_SCRIPT(questCheckAllAchievements);

QVX_DECLARE_SCRIPT(questRemove);
QVX_DECLARE_SCRIPT(questSetState);
QVX_DECLARE_SCRIPT(questDebug);
QVX_DECLARE_SCRIPT(questIsPending);
QVX_DECLARE_SCRIPT(questIsUnobtained);
