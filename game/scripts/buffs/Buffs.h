// Buff scripts that other areas call.
#pragma once

#include "game/support/Support_Declare.h"

// Applying and ending buffs.
QVX_DECLARE_SCRIPT(buffApply);
QVX_DECLARE_SCRIPT(buffPlayProcSound);
QVX_DECLARE_SCRIPT(buffFade);
QVX_DECLARE_SCRIPT(buffClearAll);
QVX_DECLARE_SCRIPT(buffEffectClear);
QVX_DECLARE_SCRIPT(buffRemove);
QVX_DECLARE_SCRIPT(buffRemoveAllFromSource);
QVX_DECLARE_SCRIPT(buffPassiveRemoveAll);
QVX_DECLARE_SCRIPT(buffCheckImmunity);

// Reading an actor's buffs.
QVX_DECLARE_SCRIPT(hasBuff);
QVX_DECLARE_SCRIPT(sourceBuff);
QVX_DECLARE_SCRIPT(timeBuff);
QVX_DECLARE_SCRIPT(valueBuff);
QVX_DECLARE_SCRIPT(stackBuff);
QVX_DECLARE_SCRIPT(buffGetTotal);

// The catalogue and the texts the HUD shows.
QVX_DECLARE_SCRIPT(buffIndexSprites);
QVX_DECLARE_SCRIPT(buffIndexDetails);
QVX_DECLARE_SCRIPT(buffGetName);
QVX_DECLARE_SCRIPT(buffGetDescription);
QVX_DECLARE_SCRIPT(buffIsPercentage);
QVX_DECLARE_SCRIPT(buffGetSkill);
QVX_DECLARE_SCRIPT(buffGetTimeString);

// Stat effects of buffs.
QVX_DECLARE_SCRIPT(buffCalc);
QVX_DECLARE_SCRIPT(buffCallRecalc);
QVX_DECLARE_SCRIPT(buffCalcAll);
QVX_DECLARE_SCRIPT(buffPassiveApplyAll);
QVX_DECLARE_SCRIPT(buffTeamPassiveApplyAll);
QVX_DECLARE_SCRIPT(buffItemApplyAll);
QVX_DECLARE_SCRIPT(buffItemRemoveAll);

// The per-step processing.
QVX_DECLARE_SCRIPT(buffLoop);
