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
