// Stand-in until the passive skills are built: passiveMasochismTrigger(
// player), the Masochism passive's answer to harm a player does to itself,
// only records its call.
#include "game/support/Support_Seam.h"

QVX_SEAM(passiveMasochismTrigger, 0)
