// Scripts of the start-up and the SYSTEM controller that other areas call.
#pragma once

#include "game/support/Support_Declare.h"

QVX_DECLARE_SCRIPT(resolutionFix);
