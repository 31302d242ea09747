// Stand-ins until the buffs are built: the removal of the buffs that equipped
// items grant, the re-application of the item, passive-skill and team buffs
// and the recalculation of every buff of a player only record their calls.
#include "game/support/Support_Seam.h"

QVX_SEAM(buffItemRemoveAll, 0)
QVX_SEAM(buffItemApplyAll, 0)
QVX_SEAM(buffPassiveApplyAll, 0)
QVX_SEAM(buffTeamPassiveApplyAll, 0)
QVX_SEAM(buffCalcAll, 0)
