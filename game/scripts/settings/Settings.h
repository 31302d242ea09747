// Settings scripts that other areas call.
#pragma once

#include "game/support/Support_Declare.h"

QVX_DECLARE_SCRIPT(optionsWrite);
QVX_DECLARE_SCRIPT(optionsIni);
QVX_DECLARE_SCRIPT(optionsRead);
QVX_DECLARE_SCRIPT(settingUpdate);
QVX_DECLARE_SCRIPT(settingSet);
