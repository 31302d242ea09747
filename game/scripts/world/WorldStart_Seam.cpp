// Stand-ins until the world is built: a class's starting equipment and
// skills (player, class) and the copy of a player's world seeds into the
// running world (player) only record their calls.
#include "game/support/Support_Seam.h"

QVX_SEAM(classSetStartEquipment, 0)
QVX_SEAM(classSetStartSpells, 0)
QVX_SEAM(worldSetSeed, 0)
