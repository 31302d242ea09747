// Scripts of actors and combat that other areas call.
#pragma once

#include "game/support/Support_Declare.h"

QVX_DECLARE_SCRIPT(isActor);
QVX_DECLARE_SCRIPT(pathfinding_update_tile);
QVX_DECLARE_SCRIPT(actorTargetable);
QVX_DECLARE_SCRIPT(actorIniDefaults);
QVX_DECLARE_SCRIPT(actorClear);
QVX_DECLARE_SCRIPT(actorSetSpawning);
QVX_DECLARE_SCRIPT(collision_ini);
QVX_DECLARE_SCRIPT(pathfinding_ini);
QVX_DECLARE_SCRIPT(pathfinding_clear_path);
QVX_DECLARE_SCRIPT(statGet);
QVX_DECLARE_SCRIPT(statAdd);
QVX_DECLARE_SCRIPT(statSet);
QVX_DECLARE_SCRIPT(statIsDiminishing);
QVX_DECLARE_SCRIPT(globalDataGetData);
QVX_DECLARE_SCRIPT(globalDataSetData);
QVX_DECLARE_SCRIPT(anomalyUpdateProgress);
QVX_DECLARE_SCRIPT(anomalyUnlock);
QVX_DECLARE_SCRIPT(enchanterIsUnlocked);
QVX_DECLARE_SCRIPT(gemcutterIsUnlocked);
QVX_DECLARE_SCRIPT(damageGetRange);
QVX_DECLARE_SCRIPT(pathfinding_setup);
QVX_DECLARE_SCRIPT(pathfinding_refresh);
QVX_DECLARE_SCRIPT(elementIni);
QVX_DECLARE_SCRIPT(globalDataReset);
QVX_DECLARE_SCRIPT(actorGib);
QVX_DECLARE_SCRIPT(hasMod);
QVX_DECLARE_SCRIPT(actorDrawAura);

// Movement and behaviour of computer-controlled actors.
QVX_DECLARE_SCRIPT(actorMove);
QVX_DECLARE_SCRIPT(actorPathRefresh);
QVX_DECLARE_SCRIPT(actorOrientation);
QVX_DECLARE_SCRIPT(actorLeap);
QVX_DECLARE_SCRIPT(actorKnockback);
QVX_DECLARE_SCRIPT(actorPull);
QVX_DECLARE_SCRIPT(actorChaseCheck);
QVX_DECLARE_SCRIPT(actorIdleCheck);
QVX_DECLARE_SCRIPT(actorFlee);
QVX_DECLARE_SCRIPT(actorEvade);
QVX_DECLARE_SCRIPT(actorFleeFind);
QVX_DECLARE_SCRIPT(actorInterupt);
QVX_DECLARE_SCRIPT(actorUniqueSpeech);
QVX_DECLARE_SCRIPT(auraAddVisual);
QVX_DECLARE_SCRIPT(auraClearVisual);

// Routes, cell tests, hits and voice lines the movement calls.
QVX_DECLARE_SCRIPT(path_find);
QVX_DECLARE_SCRIPT(path_stop);
QVX_DECLARE_SCRIPT(world_collision);
QVX_DECLARE_SCRIPT(move_contact_cell);
QVX_DECLARE_SCRIPT(actorDamage);
QVX_DECLARE_SCRIPT(actorPlaySpotSound);
QVX_DECLARE_SCRIPT(actorPlaySpecialCastSound);
