// Character screen scripts that other areas call.
#pragma once

#include "game/support/Support_Declare.h"

QVX_DECLARE_SCRIPT(surface_end);
QVX_DECLARE_SCRIPT(getRaritySymbol);
QVX_DECLARE_SCRIPT(GUIcheckTreePoints);
QVX_DECLARE_SCRIPT(gemcutterUpdateItem);
