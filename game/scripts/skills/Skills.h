// Scripts of skills and casting that other areas call.
#pragma once

#include "game/support/Support_Declare.h"

QVX_DECLARE_SCRIPT(skillGetSelectedActive);
