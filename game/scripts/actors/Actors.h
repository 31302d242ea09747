// Scripts of actors and combat that other areas call.
#pragma once

#include "game/support/Support_Declare.h"

QVX_DECLARE_SCRIPT(isActor);
QVX_DECLARE_SCRIPT(pathfinding_update_tile);
QVX_DECLARE_SCRIPT(statGet);
QVX_DECLARE_SCRIPT(statAdd);
