// Scripts of the game's foundation that other scripts call.
#pragma once

#include "game/support/Support_Declare.h"

// Debug log.
QVX_DECLARE_SCRIPT(debug_log_add);

// Roman numerals.
QVX_DECLARE_SCRIPT(realToRoman);

// Angles, ranges and placement.
QVX_DECLARE_SCRIPT(angleDifference);
QVX_DECLARE_SCRIPT(loop_val);
QVX_DECLARE_SCRIPT(loop_val_frac);
QVX_DECLARE_SCRIPT(pole);
QVX_DECLARE_SCRIPT(insideView);
QVX_DECLARE_SCRIPT(instance_too_close);
