// Scripts of the passive skills and masteries that other areas call.
#pragma once

#include "game/support/Support_Declare.h"

QVX_DECLARE_SCRIPT(masterySkillIndexAll);

QVX_DECLARE_SCRIPT(evasionTriggerSkill);
QVX_DECLARE_SCRIPT(playerPassiveOnHit);
QVX_DECLARE_SCRIPT(playerPassiveOnHurt);
QVX_DECLARE_SCRIPT(playerPassiveOnKill);
QVX_DECLARE_SCRIPT(berserkerAddRage);
QVX_DECLARE_SCRIPT(passiveExpulsionTrigger);
QVX_DECLARE_SCRIPT(passiveSoulStealTrigger);
QVX_DECLARE_SCRIPT(passiveSporesTrigger);
QVX_DECLARE_SCRIPT(skillCompanionUse);
QVX_DECLARE_SCRIPT(passiveOverdrawTrigger);
QVX_DECLARE_SCRIPT(warlockAddSoul);
QVX_DECLARE_SCRIPT(passiveHailTrigger);
QVX_DECLARE_SCRIPT(passiveColdDeathTrigger);
QVX_DECLARE_SCRIPT(passiveBoneChillTrigger);
QVX_DECLARE_SCRIPT(passiveInfectionTrigger);
QVX_DECLARE_SCRIPT(passiveCombustionTrigger);
