// Scripts of enchants and loot that other areas call.
#pragma once

#include "game/support/Support_Declare.h"

QVX_DECLARE_SCRIPT(itemEnchantIni);
QVX_DECLARE_SCRIPT(itemConsume);
