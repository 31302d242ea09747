// Stand-in until the kill-streak counter is built: killcountRefreshTime(steps)
// only records that the streak timer was to be raised.
#include "game/scripts/hud/Hud.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(killcountRefreshTime, 0)
