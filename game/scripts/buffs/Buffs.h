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
QVX_DECLARE_SCRIPT(buffRemoveAllFromSource);
