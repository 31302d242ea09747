// Menu scripts that other areas call.
#pragma once

#include "game/support/Support_Declare.h"

QVX_DECLARE_SCRIPT(menuSetState);
QVX_DECLARE_SCRIPT(creditsIni);
