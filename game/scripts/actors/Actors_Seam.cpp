// Stand-in until actors and combat are built: isActor(id) answers 0 (not an
// actor), so floating numbers start at their caller's own position.
#include "game/scripts/actors/Actors.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(isActor, 0)
