// The holiday gifts of the seasonal event: item id 270 plus the gift's
// minimum quality. None is a drop candidate.
#include "game/scripts/items/ItemIndex_Table.h"
#include "game/scripts/items/Items.h"
#include "game/support/Support_Script.h"

namespace {

const SItemRow kEventsRows[] = {
    {270, "Soft Holiday Gift", 10, 0, 0, 0, 0, 0, 0, "Use to open!", "It might be socks", 0, kItemNoSound, {}},
    {271, "Badly Wrapped Holiday Gift", 10, 0, 0, 1, 0, 0, 0, "Use to open!", "It has a matching bad rhyme on it", 0,
     kItemNoSound, {}},
    {272, "Promising Holiday Gift", 10, 0, 0, 2, 0, 0, 0, "Use to open!", "Hopefully a video game", 0, kItemNoSound,
     {}},
    {273, "Pretty Holiday Gift", 10, 0, 0, 3, 0, 0, 0, "Use to open!", "From: Mom", 0, kItemNoSound, {}},
    {274, "Exceptional Holiday Gift", 10, 0, 0, 4, 0, 0, 0, "Use to open!", "IS THAT FOR ME?", 0, kItemNoSound, {}},
};

} // namespace

QVX_SCRIPT_NO_VALUE(itemIndexEvents)
{
    ItemTable_Register(kEventsRows);
}
