// Stand-ins until the buff removal and queries are built: buffRemove(buff)
// only records its call; valueBuff(buff), the value of a buff on the current
// actor, answers 0 (no such buff).
#include "game/support/Support_Seam.h"

QVX_SEAM(buffRemove, 0)
QVX_SEAM(valueBuff, 0)
