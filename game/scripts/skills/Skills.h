// Scripts of casting and skill numbers that other areas call.
#pragma once

#include "game/support/Support_Declare.h"

QVX_DECLARE_SCRIPT(skillSetCooldown);
QVX_DECLARE_SCRIPT(skillGetSelectedActive);
QVX_DECLARE_SCRIPT(breakablesBreak);
QVX_DECLARE_SCRIPT(skillApplyBuff);

QVX_DECLARE_SCRIPT(skillGetLevel);
QVX_DECLARE_SCRIPT(skillGetMaxRank);
QVX_DECLARE_SCRIPT(skillGetEffect);
QVX_DECLARE_SCRIPT(skillGetRange);
QVX_DECLARE_SCRIPT(skillGetProc);
QVX_DECLARE_SCRIPT(skillGetDuration);
QVX_DECLARE_SCRIPT(skillGetDamage);
QVX_DECLARE_SCRIPT(skillGetValue);
QVX_DECLARE_SCRIPT(spellGetHitsound);
QVX_DECLARE_SCRIPT(effectLightningCreate);
QVX_DECLARE_SCRIPT(spellLightingUpdatePointlist);
QVX_DECLARE_SCRIPT(spellLightningDraw);
QVX_DECLARE_SCRIPT(spellCreateTargetCircle);
QVX_DECLARE_SCRIPT(spellDrawTargetCircle);
QVX_DECLARE_SCRIPT(skillTransferStats);
QVX_DECLARE_SCRIPT(arrowTransferStats);
QVX_DECLARE_SCRIPT(spellCreateOther);
QVX_DECLARE_SCRIPT(actorGetDamage);
QVX_DECLARE_SCRIPT(spellCreate);
QVX_DECLARE_SCRIPT(spellCalculateOutput);
QVX_DECLARE_SCRIPT(playerRemoveAllCooldowns);
QVX_DECLARE_SCRIPT(playerReduceCooldown);
