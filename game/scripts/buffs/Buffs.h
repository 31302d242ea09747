// Buff scripts that other areas call.
#pragma once

#include "game/support/Support_Declare.h"

QVX_DECLARE_SCRIPT(hasBuff);
QVX_DECLARE_SCRIPT(buffApply);
QVX_DECLARE_SCRIPT(buffIndexSprites);
QVX_DECLARE_SCRIPT(buffIndexDetails);
QVX_DECLARE_SCRIPT(hasBuff);
QVX_DECLARE_SCRIPT(buffApply);
QVX_DECLARE_SCRIPT(buffEffectClear);
QVX_DECLARE_SCRIPT(buffCallRecalc);
QVX_DECLARE_SCRIPT(stackBuff);

// The buff calculation and the per-step processing.
QVX_DECLARE_SCRIPT(buffCalc);
QVX_DECLARE_SCRIPT(buffCalcAll);
QVX_DECLARE_SCRIPT(buffLoop);
QVX_DECLARE_SCRIPT(buffPassiveApplyAll);
QVX_DECLARE_SCRIPT(buffTeamPassiveApplyAll);
QVX_DECLARE_SCRIPT(buffItemApplyAll);
QVX_DECLARE_SCRIPT(buffItemRemoveAll);
