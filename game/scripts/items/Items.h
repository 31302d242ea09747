// Scripts of the items that other areas call.
#pragma once

#include "game/support/Support_Declare.h"

QVX_DECLARE_SCRIPT(consumeIndexAmount);
QVX_DECLARE_SCRIPT(itemGearScoreIni);
QVX_DECLARE_SCRIPT(itemIndexData);
QVX_DECLARE_SCRIPT(itemIndexSetInfo);
QVX_DECLARE_SCRIPT(itemIndexEffects);
QVX_DECLARE_SCRIPT(inventoryClearSlot);
QVX_DECLARE_SCRIPT(itemFlash);
