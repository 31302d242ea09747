// Stand-ins until the rest of actors and combat is built: the start-up's
// element maps, gibbing and monster mod test (answers 0: no mod), the aura
// under an actor, the resolution of a hit (actorDamage), the knockback
// (actorKnockback, answers 0: refused) and the idle choice of a monster
// without a target (actorIdleCheck), which only record their calls.
#include "game/scripts/actors/Actors.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(elementIni, 0)
QVX_SEAM(actorGib, 0)
QVX_SEAM(hasMod, 0)
QVX_SEAM(actorDrawAura, 0)
QVX_SEAM(actorDamage, 0)
QVX_SEAM(actorKnockback, 0)
QVX_SEAM(actorIdleCheck, 0)
