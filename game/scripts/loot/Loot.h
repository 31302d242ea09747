// Scripts of enchants and loot that other areas call.
#pragma once

#include "game/scripts/enchants/Enchants.h"
#include "game/support/Support_Declare.h"

QVX_DECLARE_SCRIPT(itemConsume);
