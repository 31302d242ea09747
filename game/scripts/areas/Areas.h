// Area population and persistence scripts that other areas call.
#pragma once

#include "game/support/Support_Declare.h"

QVX_DECLARE_SCRIPT(dungeonClearTemp);
QVX_DECLARE_SCRIPT(startupCheck0640);
QVX_DECLARE_SCRIPT(dunPrint);
QVX_DECLARE_SCRIPT(areaBuild);
