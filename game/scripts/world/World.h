// World, collision and navigation scripts that other areas call.
#pragma once

#include "game/support/Support_Declare.h"

QVX_DECLARE_SCRIPT(world_collision_line);
