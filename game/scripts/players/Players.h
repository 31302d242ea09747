// Scripts of the players in the world that other areas call.
#pragma once

#include "game/support/Support_Declare.h"

QVX_DECLARE_SCRIPT(playerGetCount);
QVX_DECLARE_SCRIPT(playerGetInstance);
QVX_DECLARE_SCRIPT(playerGetHighestLevel);
QVX_DECLARE_SCRIPT(playerCalculateGearScore);
QVX_DECLARE_SCRIPT(playerSetAnimation);
QVX_DECLARE_SCRIPT(materialAdd);
