// Scripts of the passive skills and masteries that other areas call.
#pragma once

#include "game/support/Support_Declare.h"

QVX_DECLARE_SCRIPT(masterySkillIndexAll);
