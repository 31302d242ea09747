// Scripts of casting and skill numbers that other areas call.
#pragma once

#include "game/support/Support_Declare.h"

QVX_DECLARE_SCRIPT(skillSetCooldown);
QVX_DECLARE_SCRIPT(skillGetSelectedActive);
QVX_DECLARE_SCRIPT(breakablesBreak);
