// Stand-ins until the players in the world are built: one active player
// (playerGetCount 1), no player instance (playerGetInstance -4, noone), a
// party level and gear score of 0.
// Also the player-data helpers of the roster (the experience curves,
// answering 0), the spawn search after a revival and the target display.
#include "game/scripts/players/Players.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(playerGetCount, 1)
QVX_SEAM(playerGetInstance, -4)
QVX_SEAM(playerGetHighestLevel, 0)
QVX_SEAM(playerCalculateGearScore, 0)

QVX_SEAM(playerCalcMaxMasteryExp, 0)
QVX_SEAM(playerCalcMaxExp, 0)
QVX_SEAM(spawnFind, 0)
QVX_SEAM(playersDrawTarget, 0)

// The number of active players (answers 1) and a stat's cap (stat id;
// answers 0, no cap).
QVX_SEAM(playersGetNumber, 1)
QVX_SEAM(statGetCap, 0)

// Stand-ins until the players in the world are built: playerKill (a player
// character's death) only records its call; the lowest health and mana
// fractions of the party answer 1 (everyone full).
QVX_SEAM(playerKill, 0)
QVX_SEAM(playerGetLowHealth, 1)
QVX_SEAM(playerGetLowMana, 1)

// Stand-in until the players in the world are built: the test-mode test of
// a character id answers 0, not a test-mode character.
QVX_SEAM(characterIDisTESTMODE, 0)

// The item tags a player sees (the nearest item's, or every item's): only
// recorded until the players' scripts are built.
QVX_SEAM(playerDrawItemInspection, 0)
QVX_SEAM(playerDrawItemInspectionAll, 0)
