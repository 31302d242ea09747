// Stand-ins until the world is built: a class's starting equipment and
// skills (player, class) only record their calls.
#include "game/support/Support_Seam.h"

QVX_SEAM(classSetStartEquipment, 0)
QVX_SEAM(classSetStartSpells, 0)
