// Monster, companion, class and world-object scripts of the world area that
// other files call.
#pragma once

#include "game/support/Support_Declare.h"

// The monster tables and formulas.
QVX_DECLARE_SCRIPT(monsterStatsSet);
QVX_DECLARE_SCRIPT(monsterStatsSetExt);
QVX_DECLARE_SCRIPT(monsterUniqueData);
QVX_DECLARE_SCRIPT(monsterGetBaseDamage);
QVX_DECLARE_SCRIPT(monsterGetHealthStrength);
QVX_DECLARE_SCRIPT(monsterSkillSet);

// Companions.
QVX_DECLARE_SCRIPT(companionDisband);
QVX_DECLARE_SCRIPT(companionUpdateStats);
QVX_DECLARE_SCRIPT(companionIsUnlimited);
QVX_DECLARE_SCRIPT(companionIsAlive);

// The camera's timed shots.
QVX_DECLARE_SCRIPT(camSetTarget);
QVX_DECLARE_SCRIPT(camTargetNode);

// Classes and the start kit.
QVX_DECLARE_SCRIPT(classSetHueTol);
QVX_DECLARE_SCRIPT(classSetStartEquipment);
QVX_DECLARE_SCRIPT(classSetStartSpells);

// Vendors, greetings, doors.
QVX_DECLARE_SCRIPT(npcVendorIni);
QVX_DECLARE_SCRIPT(npcPlayInteractSound);
QVX_DECLARE_SCRIPT(doorGetState);
QVX_DECLARE_SCRIPT(doorSetState);

// World objects.
QVX_DECLARE_SCRIPT(breakableGetBreaksprite);
QVX_DECLARE_SCRIPT(eventSetAllLocks);
QVX_DECLARE_SCRIPT(decalCreateGib);
QVX_DECLARE_SCRIPT(decalCreateCorpse);
QVX_DECLARE_SCRIPT(error_dump_create);
