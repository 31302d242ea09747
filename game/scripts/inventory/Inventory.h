// Scripts of the inventory windows and item operations that other areas call.
#pragma once

#include "game/support/Support_Declare.h"

QVX_DECLARE_SCRIPT(itemGetSlot);
