// The 25 true legendary items: minimum quality 4, minimum level 100, the
// true-legendary enchant 95 first, and minimum difficulty 4 (they drop only
// from the Legendary tier on).
#include "game/scripts/items/ItemIndex_Table.h"
#include "game/scripts/items/Items.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

using namespace qvx::ids::sound;

const SItemRow kTrueLegendaryRows[] = {
    {500, "Porthos", 12, 0, 0, 4, 100, 0, 0, "", "", 1, kItemNoSound, {95, 100, 48, 100}},
    {501, "Aramis", 13, 0, 0, 4, 100, 0, 0, "", "", 1, kItemNoSound, {95, 100, 48, 100}},
    {502, "Athos", 12, 0, 0, 4, 100, 0, 0, "", "", 1, kItemNoSound, {95, 100, 51, 100}},
    {503, "D'Artagnan", 13, 0, 0, 4, 100, 0, 0, "", "", 1, kItemNoSound, {95, 100, 9, 100}},
    {515, "The Boomer", 13, 0, 0, 4, 100, 0, 0, "", "", 1, kItemNoSound, {95, 100, 1000, 100, 22, 300}},
    {519, "Jeopardy", 13, 0, 0, 4, 100, 0, 0, "", "", 1, kItemNoSound, {95, 100, 1001, 100}},
    {109, "Ring of Titans", 13, 0, 0, 4, 100, 0, 0, "", "", 1, kItemNoSound, {95, 100, 1036, 100}},
    {616, "The Unbreakable Bond", 13, 0, 0, 4, 100, 0, 0, "", "", 1, kItemNoSound, {95, 100, 1059, 100}},
    {516, "Death Choker", 12, 0, 0, 4, 100, 0, 0, "", "", 1, kItemNoSound, {95, 100, 1002, 100, 55, 100}},
    {571, "Amulet of Despair", 12, 0, 0, 4, 100, 0, 0, "", "", 1, kItemNoSound, {95, 100, 1037, 100}},
    {415, "Health Injector", 4, 0, 0, 4, 100, 0, 0, "", "", 1, kItemNoSound, {95, 100, 1069, 100}},
    {416, "Mana Injector", 4, 0, 0, 4, 100, 0, 0, "", "", 1, kItemNoSound, {95, 100, 1070, 100}},
    {514, "The Heartstone", 4, 0, 0, 4, 100, 0, 0, "", "", 1, snd_item_gem1, {95, 100, 1003, 100}},
    {572, "The Quadruplets", 4, 0, 0, 4, 100, 0, 0, "", "", 1, snd_breakrock, {95, 100, 1038, 100}},
    {517, "Pathmakers", 14, 0, 0, 4, 100, 0, 0, "", "", 1, kItemNoSound, {95, 100, 1004, 100, 4, 100}},
    {529, "The Fleetstriders", 14, 0, 0, 4, 100, 0, 0, "", "Swift feet leave no trail behind.", 1, kItemNoSound, {95, 100, 1011, 100}},
    {518, "The Extra-Ordinary Cap", 3, 0, 0, 4, 100, 0, 0, "", "Not that ordinary, after all.", 1, kItemNoSound, {95, 100, 1005, 100}},
    {573, "The Skull Mask", 3, 0, 0, 4, 100, 0, 0, "", "", 1, kItemNoSound, {95, 100, 1039, 100}},
    {617, "The Life Guard", 3, 0, 0, 4, 100, 0, 0, "", "", 1, kItemNoSound, {95, 100, 1060, 100}},
    {520, "Elementium Armor", 2, 0, 0, 4, 100, 0, 0, "", "", 1, snd_item_armor_plate, {95, 100, 1006, 100}},
    {575, "Royal Armor", 2, 0, 0, 4, 100, 0, 0, "", "", 1, snd_item_armor_plate, {95, 100, 1041, 100, 9, 100}},
    {525, "The Hurtblocker", 19, 0, 0, 4, 100, 1, 0, "", "", 1, kItemNoSound, {95, 100, 97, 100, 96, 100, 1007, 100, 47, 100}},
    {526, "Dodgeclaw", 18, 0, 0, 4, 100, 2, 0, "", "", 1, kItemNoSound, {95, 100, 1008, 100}},
    {527, "Book of Meteora", 17, 0, 0, 4, 100, 4, 0, "", "Stars descend", 1, kItemNoSound, {95, 100, 1009, 100}},
    {528, "Tumblespike", 20, 0, 0, 4, 100, 3, 0, "", "", 1, kItemNoSound, {95, 100, 1010, 100}},
};

} // namespace

QVX_SCRIPT_NO_VALUE(itemIndexTrueLegendary)
{
    for (const SItemRow& row : kTrueLegendaryRows) {
        ItemTable_Register(&row, 1);
        CallScript(qvx_Script_itemSetMinDifficulty, {row.id, 4});
    }
}
