// Scripts of actors and combat that other areas call.
#pragma once

#include "game/support/Support_Declare.h"

QVX_DECLARE_SCRIPT(isActor);
QVX_DECLARE_SCRIPT(pathfinding_update_tile);
QVX_DECLARE_SCRIPT(statGet);
QVX_DECLARE_SCRIPT(statAdd);
QVX_DECLARE_SCRIPT(pathfinding_setup);
QVX_DECLARE_SCRIPT(pathfinding_refresh);
QVX_DECLARE_SCRIPT(elementIni);
QVX_DECLARE_SCRIPT(globalDataReset);
QVX_DECLARE_SCRIPT(actorGib);
QVX_DECLARE_SCRIPT(hasMod);
QVX_DECLARE_SCRIPT(actorDrawAura);
