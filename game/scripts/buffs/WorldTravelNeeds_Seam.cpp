// Stand-in until buff removal is built: the popup's reset takes the shrine
// buffs off every player (buffRemoveAllFromSource(source)); only recorded.
#include "game/scripts/buffs/Buffs.h"
#include "game/support/Support_Seam.h"

QVX_SEAM(buffRemoveAllFromSource, 0)
