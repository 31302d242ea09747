// Scripts of crafting and the enchanter's prices that other areas call.
#pragma once

#include "game/support/Support_Declare.h"

QVX_DECLARE_SCRIPT(iniReforgeCosts);
