// Scripts of the players in the world that other areas call.
#pragma once

#include "game/support/Support_Declare.h"

QVX_DECLARE_SCRIPT(playerGetCount);
QVX_DECLARE_SCRIPT(playerGetInstance);
QVX_DECLARE_SCRIPT(playerGetHighestLevel);
QVX_DECLARE_SCRIPT(playerCalculateGearScore);
QVX_DECLARE_SCRIPT(playerSetAnimation);
QVX_DECLARE_SCRIPT(materialAdd);
QVX_DECLARE_SCRIPT(playerClearEnchantIndex);
QVX_DECLARE_SCRIPT(playerCalcMaxMasteryExp);
QVX_DECLARE_SCRIPT(playerFlushPowers);
QVX_DECLARE_SCRIPT(playerClearTalentStats);
QVX_DECLARE_SCRIPT(playerCalcMaxExp);
QVX_DECLARE_SCRIPT(playerSetSpawnTime);
QVX_DECLARE_SCRIPT(spawnFind);
QVX_DECLARE_SCRIPT(playersDrawTarget);

// The roster: per-player data at start-up and the resets between games.
QVX_DECLARE_SCRIPT(multiPlayersIni);
QVX_DECLARE_SCRIPT(playerBagsIni);
QVX_DECLARE_SCRIPT(multiPlayersClear);
QVX_DECLARE_SCRIPT(clearPlayerData);
QVX_DECLARE_SCRIPT(progressReset);
QVX_DECLARE_SCRIPT(statsSetCaps);
QVX_DECLARE_SCRIPT(playersGetNumber);
QVX_DECLARE_SCRIPT(statGetCap);

QVX_DECLARE_SCRIPT(playerPowerCheckHit);
QVX_DECLARE_SCRIPT(playerPowerCheckBlock);
QVX_DECLARE_SCRIPT(playerPowerCheckHurt);
QVX_DECLARE_SCRIPT(playerPowerCheckKill);
QVX_DECLARE_SCRIPT(playerCheckEnchantHit);
QVX_DECLARE_SCRIPT(playerCheckEnchantHurt);
QVX_DECLARE_SCRIPT(playerCheckEnchantCrit);
QVX_DECLARE_SCRIPT(playerCheckEnchantGib);
QVX_DECLARE_SCRIPT(playerCheckEnchantLow);
QVX_DECLARE_SCRIPT(playerCheckEnchantKill);
QVX_DECLARE_SCRIPT(playerHasPower);
QVX_DECLARE_SCRIPT(playerGetPowerStrength);
QVX_DECLARE_SCRIPT(playerPowerTrigger);
QVX_DECLARE_SCRIPT(playerPowerCheckCast);
QVX_DECLARE_SCRIPT(playerGrantPower);
QVX_DECLARE_SCRIPT(playerCalculatePowers);
QVX_DECLARE_SCRIPT(playerApplyEnchant);
QVX_DECLARE_SCRIPT(playerEnchantProc);
QVX_DECLARE_SCRIPT(playerIndexEnchantHurt);
QVX_DECLARE_SCRIPT(playerIndexEnchantKill);
QVX_DECLARE_SCRIPT(playerIndexEnchantGib);
QVX_DECLARE_SCRIPT(playerIndexEnchantCrit);
QVX_DECLARE_SCRIPT(playerIndexEnchantLow);
QVX_DECLARE_SCRIPT(playerIndexEnchantHit);
QVX_DECLARE_SCRIPT(playerSatellitesReset);
QVX_DECLARE_SCRIPT(playerSatellitesAdd);
QVX_DECLARE_SCRIPT(playerSattelitesRefreshOrbs);
QVX_DECLARE_SCRIPT(satelliteGetObject);
QVX_DECLARE_SCRIPT(playerGetElementBonus);
QVX_DECLARE_SCRIPT(playerKill);
QVX_DECLARE_SCRIPT(playerGetLowHealth);
QVX_DECLARE_SCRIPT(playerGetLowMana);

// Character ids (character stats and item powers).
QVX_DECLARE_SCRIPT(characterGenerateID);
QVX_DECLARE_SCRIPT(characterIDisTESTMODE);
QVX_DECLARE_SCRIPT(playerGenerateWorldSeeds);
QVX_DECLARE_SCRIPT(playerGenerateSeedsAct3);
QVX_DECLARE_SCRIPT(playerDrawItemInspection);
QVX_DECLARE_SCRIPT(playerDrawItemInspectionAll);
QVX_DECLARE_SCRIPT(isPlayerHoverItemTag);
QVX_DECLARE_SCRIPT(playerExpAdd);
QVX_DECLARE_SCRIPT(randomizeName);
QVX_DECLARE_SCRIPT(playerHasItem);
QVX_DECLARE_SCRIPT(spawnPlayers);

// Movement, click-to-move and aiming of a player in the world.
QVX_DECLARE_SCRIPT(playerMove);
QVX_DECLARE_SCRIPT(playerClickMoveTo);
QVX_DECLARE_SCRIPT(CTMkeyIsAttack);
QVX_DECLARE_SCRIPT(playerAimStick);
QVX_DECLARE_SCRIPT(playerTargetFind);
