// Stand-in until the skill buffs are built: skillApplyBuff(skill, player),
// the buff a buff, aura or ultimate skill gives the current instance, only
// records its call.
#include "game/support/Support_Seam.h"

QVX_SEAM(skillApplyBuff, 0)
