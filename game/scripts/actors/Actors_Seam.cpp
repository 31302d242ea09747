// Stand-ins until the rest of actors and combat is built: the monster mod
// test (answers 0: no mod), the aura under an actor, the knockback
// (actorKnockback, answers 0: refused), the idle choice of a monster without
// a target (actorIdleCheck), a unique monster's speech (actorUniqueSpeech)
// and the interruption of an action (actorInterupt), which only record their
// calls.
#include "game/scripts/actors/Actors.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(hasMod, 0)
QVX_SEAM(actorDrawAura, 0)
QVX_SEAM(actorKnockback, 0)
QVX_SEAM(actorIdleCheck, 0)
QVX_SEAM(actorUniqueSpeech, 0)
QVX_SEAM(actorInterupt, 0)

// Stand-ins until the movement of actors is built: a pull towards a point
// (actorPull(distance, x, y)) and a flight from the foe (actorFlee(steps))
// only record their calls.
QVX_SEAM(actorPull, 0)
QVX_SEAM(actorFlee, 0)
