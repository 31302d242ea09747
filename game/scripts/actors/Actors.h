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
QVX_DECLARE_SCRIPT(globalDataAddItem);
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

// Paths.
QVX_DECLARE_SCRIPT(pathfinding_find_obstacles);
QVX_DECLARE_SCRIPT(pathfinding_reset);
QVX_DECLARE_SCRIPT(path_find);
QVX_DECLARE_SCRIPT(path_find_backup);
QVX_DECLARE_SCRIPT(path_straight_force);
QVX_DECLARE_SCRIPT(path_stop);
QVX_DECLARE_SCRIPT(path_scramble);
QVX_DECLARE_SCRIPT(path_calculate);
QVX_DECLARE_SCRIPT(pathfinding_slow_loop_ai);

// Cell tests and push-out moves.
QVX_DECLARE_SCRIPT(world_collision);
QVX_DECLARE_SCRIPT(world_collision_ground);
QVX_DECLARE_SCRIPT(world_collision_hover);
QVX_DECLARE_SCRIPT(world_collision_line);
QVX_DECLARE_SCRIPT(cellIsFloor);
QVX_DECLARE_SCRIPT(cellIsPillar);
QVX_DECLARE_SCRIPT(hasLOS);
QVX_DECLARE_SCRIPT(point_in_cone);
QVX_DECLARE_SCRIPT(move_contact_cell);
QVX_DECLARE_SCRIPT(move_outside_cell);

// Collision boxes, separation and projectiles.
QVX_DECLARE_SCRIPT(collision_boundary);
QVX_DECLARE_SCRIPT(collision_hitbox);
QVX_DECLARE_SCRIPT(collision_hitbox_radial);
QVX_DECLARE_SCRIPT(collision_hitbox_mouse);
QVX_DECLARE_SCRIPT(move_outside_boundary);
QVX_DECLARE_SCRIPT(actorCollideActor);
QVX_DECLARE_SCRIPT(actorCollideWorld);
QVX_DECLARE_SCRIPT(npcCollideFree);
QVX_DECLARE_SCRIPT(projectile_collision);

// Area hit tests and target search.
QVX_DECLARE_SCRIPT(targetHit);
QVX_DECLARE_SCRIPT(targetHitBox);
QVX_DECLARE_SCRIPT(targetHitRadial);
QVX_DECLARE_SCRIPT(targetGetNearest);
QVX_DECLARE_SCRIPT(target_in_cone);

// Damage, knockback and the idle choice of the actor behaviour.
QVX_DECLARE_SCRIPT(actorDamage);
QVX_DECLARE_SCRIPT(actorKnockback);
QVX_DECLARE_SCRIPT(actorIdleCheck);

// Hits, deaths, drops, crowd control, restoration, elements and voices.
QVX_DECLARE_SCRIPT(actorKill);
QVX_DECLARE_SCRIPT(actorDeathDrops);
QVX_DECLARE_SCRIPT(actorBossDrops);
QVX_DECLARE_SCRIPT(actorUniqueDrops);
QVX_DECLARE_SCRIPT(actorEventDrops);
QVX_DECLARE_SCRIPT(actorDeathQuestUpdate);
QVX_DECLARE_SCRIPT(actorDeathAchieveUpdate);
QVX_DECLARE_SCRIPT(actorDeathAnomaly);
QVX_DECLARE_SCRIPT(actorDeathDimensionSpawn);
QVX_DECLARE_SCRIPT(getRandomChallengeBoss);
QVX_DECLARE_SCRIPT(actorPrepareExplode);
QVX_DECLARE_SCRIPT(actorExplode);
QVX_DECLARE_SCRIPT(actorStun);
QVX_DECLARE_SCRIPT(actorSlow);
QVX_DECLARE_SCRIPT(actorStagger);
QVX_DECLARE_SCRIPT(actorHeal);
QVX_DECLARE_SCRIPT(actorRestoreMana);
QVX_DECLARE_SCRIPT(actorPurify);
QVX_DECLARE_SCRIPT(elementGetDamageID);
QVX_DECLARE_SCRIPT(elementGetResistanceID);
QVX_DECLARE_SCRIPT(elementGetColor);
QVX_DECLARE_SCRIPT(actorPlayCastSound);
QVX_DECLARE_SCRIPT(actorPlaySpecialCastSound);
QVX_DECLARE_SCRIPT(actorPlayCritSound);
QVX_DECLARE_SCRIPT(actorPlayDeathSound);
QVX_DECLARE_SCRIPT(actorPlaySpotSound);
QVX_DECLARE_SCRIPT(actorPlayKillSound);

// Movement and behaviour of computer-controlled actors.
QVX_DECLARE_SCRIPT(actorMove);
QVX_DECLARE_SCRIPT(actorPathRefresh);
QVX_DECLARE_SCRIPT(actorOrientation);
QVX_DECLARE_SCRIPT(actorLeap);
QVX_DECLARE_SCRIPT(actorPull);
QVX_DECLARE_SCRIPT(actorChaseCheck);
QVX_DECLARE_SCRIPT(actorFlee);
QVX_DECLARE_SCRIPT(actorEvade);
QVX_DECLARE_SCRIPT(actorFleeFind);
QVX_DECLARE_SCRIPT(actorInterupt);
QVX_DECLARE_SCRIPT(globalDataAddItem);
QVX_DECLARE_SCRIPT(gemcutterUnlock);
QVX_DECLARE_SCRIPT(enchanterUnlock);
QVX_DECLARE_SCRIPT(actorUniqueSpeech);
QVX_DECLARE_SCRIPT(auraAddVisual);
QVX_DECLARE_SCRIPT(auraClearVisual);
