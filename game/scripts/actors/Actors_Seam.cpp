// Stand-ins until the rest of actors and combat is built: the start-up's
// element maps, gibbing and the monster mod test (answers 0: no mod).
#include "game/scripts/actors/Actors.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(elementIni, 0)
QVX_SEAM(actorGib, 0)
QVX_SEAM(hasMod, 0)

// The hit on an actor and the actor's voice lines, not built yet: they only
// record their calls.
QVX_SEAM(actorDamage, 0)
QVX_SEAM(actorPlaySpotSound, 0)
QVX_SEAM(actorPlaySpecialCastSound, 0)
