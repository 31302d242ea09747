// Stand-ins until the special costs are built: the special cost is always
// affordable (spellCheckSpecialCost answers 1) and paying it
// (spellConsumeSpecialCost) only records the call.
#include "game/support/Support_Seam.h"

QVX_SEAM(spellCheckSpecialCost, 1)
QVX_SEAM(spellConsumeSpecialCost, 0)
