// Scripts of the buff system that other areas call.
#pragma once

#include "game/support/Support_Declare.h"

QVX_DECLARE_SCRIPT(hasBuff);
QVX_DECLARE_SCRIPT(buffApply);
