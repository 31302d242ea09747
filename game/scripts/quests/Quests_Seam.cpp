// Stand-ins until the quests are built: the start-up and the controller call these;
// each only records its call and answers 0.
#include "game/scripts/quests/Quests.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(questIni, 0)
QVX_SEAM(questDataFlush, 0)
QVX_SEAM(questBegin, 0)
QVX_SEAM(questUpdate, 0)
QVX_SEAM(questComplete, 0)
QVX_SEAM(questIsActive, 0)

// questLogRefresh(player): rebuilding the player's quest list; only recorded.
QVX_SEAM(questLogRefresh, 0)

// No quest is completed yet (0); an objective's progress is only recorded.
QVX_SEAM(questIsCompleted, 0)
QVX_SEAM(questIncrementObjectiveProgress, 0)

// Stand-in until quests are built: the achievements of completed quests
// only record their call.
QVX_SEAM(questCheckAllAchievements, 0)
// The developer's quest editor and test sequence: removing a quest, setting
// a player's state of it and one step of the test run; only recorded.
QVX_SEAM(questRemove, 0)
QVX_SEAM(questSetState, 0)
QVX_SEAM(questDebug, 0)
