// Scripts of a character's numbers that other areas call: the gear
// recalculation and its steps, experience and levels, regeneration,
// currency and materials, world seeds, names, animation, spell slots,
// character creation and the spawn countdown.
#pragma once

#include "game/support/Support_Declare.h"

QVX_DECLARE_SCRIPT(gearRecalculate);
QVX_DECLARE_SCRIPT(playerCalcBaseStats);
QVX_DECLARE_SCRIPT(playerClearBonusTalents);
QVX_DECLARE_SCRIPT(playerClearTalentStats);
QVX_DECLARE_SCRIPT(playerPassiveApplyStats);
QVX_DECLARE_SCRIPT(playerStatSetCaps);
QVX_DECLARE_SCRIPT(playerUpdateDamageStats);

QVX_DECLARE_SCRIPT(playerExpAdd);
QVX_DECLARE_SCRIPT(playerExpPenalty);
QVX_DECLARE_SCRIPT(playerLevelUp);
QVX_DECLARE_SCRIPT(playerLevelUpMastery);
QVX_DECLARE_SCRIPT(playerRegeneration);

QVX_DECLARE_SCRIPT(playerAddCurrency);
QVX_DECLARE_SCRIPT(currencyGet);
QVX_DECLARE_SCRIPT(currencyDeduct);
QVX_DECLARE_SCRIPT(materialGet);
QVX_DECLARE_SCRIPT(materialDeduct);
QVX_DECLARE_SCRIPT(materialAdd);
QVX_DECLARE_SCRIPT(materialIsFound);

QVX_DECLARE_SCRIPT(playerGenerateWorldSeeds);
QVX_DECLARE_SCRIPT(playerGenerateSeedsAct1);
QVX_DECLARE_SCRIPT(playerGenerateSeedsAct2);
QVX_DECLARE_SCRIPT(playerGenerateSeedsAct3);
QVX_DECLARE_SCRIPT(playerGenerateSeedAnomaly);
QVX_DECLARE_SCRIPT(playerGetRandomName);
QVX_DECLARE_SCRIPT(playerIniNames);

QVX_DECLARE_SCRIPT(playerSetAnimation);
QVX_DECLARE_SCRIPT(playerSetSpells);
QVX_DECLARE_SCRIPT(playerSetInstance);
QVX_DECLARE_SCRIPT(playerPotionAddHoT);
QVX_DECLARE_SCRIPT(playerPotionAddMoT);
QVX_DECLARE_SCRIPT(playerSetGear);

QVX_DECLARE_SCRIPT(characterCreateNew);
QVX_DECLARE_SCRIPT(characterGenerateID);
QVX_DECLARE_SCRIPT(randomizeName);
QVX_DECLARE_SCRIPT(playerSetSpawnTime);
QVX_DECLARE_SCRIPT(playerInitSpawn);

namespace qvx {

// Marks the recalculation of a player (0 to 3) as running or not: a
// recalculation asked for while one runs waits for the player's next end
// step. For tests of that rule.
void Gear_SetRecalculating(int player, bool running);

} // namespace qvx
