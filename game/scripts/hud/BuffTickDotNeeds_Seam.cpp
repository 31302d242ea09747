// Stand-in until the lights are built: lightCreateExtra(x, y, owner, life,
// size, colour, amount, flicker, strobe, strobe speed), a short light that
// follows its owner, only records its call.
#include "game/scripts/hud/Hud.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(lightCreateExtra, 0)
