#include "game/scripts/skills/Skills.h"
#include "game/support/Support_Seam.h"

// Stand-in until the skill effects on cast are built: breakablesBreak(radius)
// (the breakables near the caller hit for 1) only records its call.
QVX_SEAM(breakablesBreak, 0)

// Stand-in until the skill effects are built: effectLightningCreate(x, y,
// instance), the lightning flash of the skill effects, only records its call.
QVX_SEAM(effectLightningCreate, 0)
