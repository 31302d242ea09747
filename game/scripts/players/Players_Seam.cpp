// Stand-ins until the players in the world are built: one active player
// (playerGetCount 1), no player instance (playerGetInstance -4, noone), a
// party level and gear score of 0; playerSetAnimation(state) only records
// the animation to restore.
// Also the player-data helpers of the roster (the talent reset, the
// experience curves, answering 0), the spawn time and spawn search after a
// revival and the target display.
#include "game/scripts/players/Players.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(playerGetCount, 1)
QVX_SEAM(playerGetInstance, -4)
QVX_SEAM(playerGetHighestLevel, 0)
QVX_SEAM(playerCalculateGearScore, 0)
QVX_SEAM(playerSetAnimation, 0)

// Stand-in until character stats and item powers are built:
// materialAdd(item, count) only records what was to be given back to the
// account's crafting materials.
QVX_SEAM(materialAdd, 0)
QVX_SEAM(playerCalcMaxMasteryExp, 0)
QVX_SEAM(playerClearTalentStats, 0)
QVX_SEAM(playerCalcMaxExp, 0)
QVX_SEAM(playerSetSpawnTime, 0)
QVX_SEAM(spawnFind, 0)
QVX_SEAM(playersDrawTarget, 0)

// The number of active players (answers 1) and a stat's cap (stat id;
// answers 0, no cap).
QVX_SEAM(playersGetNumber, 1)
QVX_SEAM(statGetCap, 0)

// Stand-in until the players in the world are built: a player's damage
// factor for an element (playerGetElementBonus(player, element)) answers 1,
// no bonus.
QVX_SEAM(playerGetElementBonus, 1)

// Stand-ins until the players in the world are built: playerKill (a player
// character's death) only records its call; the lowest health and mana
// fractions of the party answer 1 (everyone full).
QVX_SEAM(playerKill, 0)
QVX_SEAM(playerGetLowHealth, 1)
QVX_SEAM(playerGetLowMana, 1)

// Stand-ins until character stats and item powers are built: a new character
// id (answers 0), the test-mode test of an id (answers 0, not a test-mode
// character), and the drawing of new world seeds for a player (all areas, or
// the third act's) only record their calls.
QVX_SEAM(characterGenerateID, 0)
QVX_SEAM(characterIDisTESTMODE, 0)
QVX_SEAM(playerGenerateWorldSeeds, 0)
QVX_SEAM(playerGenerateSeedsAct3, 0)
// The item tags a player sees (the nearest item's, or every item's), the
// experience a player gains and a generated character name (0 here): only
// recorded until the players' scripts are built.
QVX_SEAM(playerDrawItemInspection, 0)
QVX_SEAM(playerDrawItemInspectionAll, 0)
QVX_SEAM(playerExpAdd, 0)
QVX_SEAM(randomizeName, 0)
