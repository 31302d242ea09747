// Stand-ins until the skill numbers are built: the skill getters the cast
// reads answer 0 (no cost, type 0, animation 0, not stationary, no object,
// hit sound 0, no companion, no bleed, slot 0); the special cost is always
// affordable (1) and paying it only records the call.
#include "game/support/Support_Seam.h"

QVX_SEAM(skillGetCost, 0)
QVX_SEAM(skillGetType, 0)
QVX_SEAM(skillGetAnimation, 0)
QVX_SEAM(skillGetStationary, 0)
QVX_SEAM(skillGetObject, 0)
QVX_SEAM(skillGetHitsound, 0)
QVX_SEAM(skillIsCompanion, 0)
QVX_SEAM(skillIsBleed, 0)
QVX_SEAM(skillGetSlot, 0)
QVX_SEAM(spellCheckSpecialCost, 1)
QVX_SEAM(spellConsumeSpecialCost, 0)
