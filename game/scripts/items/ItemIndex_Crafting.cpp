// The crafting table: the three essences, the 63 socketable gems (item id
// 620 + 9 x kind + 3 x shape + cut, three base enchants per kind and shape),
// one entry per gem kind and one placeholder gem per shape.
#include <string>

#include "game/scripts/foundation/Foundation_Internal.h"
#include "game/scripts/items/ItemIndex_Table.h"
#include "game/scripts/items/Items.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

using qvx::ids::sound::snd_item_gem1;

const SItemRow kEssences[] = {
    {295, "Magic Essence", 25, 0, 0, 1, 1, 0, 0, "", "", 0, snd_item_gem1, {}},
    {296, "Crystal Essence", 25, 0, 0, 2, 1, 0, 0, "", "", 0, snd_item_gem1, {}},
    {297, "Soul Essence", 25, 0, 0, 3, 1, 0, 0, "", "", 0, snd_item_gem1, {}},
};

const char* const kGemKinds[] = {"Charoite", "Chrysoberyl", "Hematite", "Orthoclase", "Citrine", "Kyanite", "Larimar"};
const char* const kGemShapes[] = {"Cube", "Sphere", "Star"};
const char* const kGemCuts[] = {"Rough", "Cut", "Polished"};

const SItemRow kKindsAndPlaceholders[] = {
    {683, "Citrine", -4, 0, 0, 0, 0, 0, 0, "Click to display all your Citrine gems", "", 0, -4, {}},
    {684, "Kyanite", -4, 0, 0, 0, 0, 0, 0, "Click to display all your Kyanite gems", "", 0, -4, {}},
    {685, "Larimar", -4, 0, 0, 0, 0, 0, 0, "Click to display all your Larimar gems", "", 0, -4, {}},
    {686, "Chrysoberyl", -4, 0, 0, 0, 0, 0, 0, "Click to display all your Chrysoberyl gems", "", 0, -4, {}},
    {687, "Hematite", -4, 0, 0, 0, 0, 0, 0, "Click to display all your Hematite gems", "", 0, -4, {}},
    {688, "Orthoclase", -4, 0, 0, 0, 0, 0, 0, "Click to display all your Orthoclase gems", "", 0, -4, {}},
    {689, "Charoite", -4, 0, 0, 0, 0, 0, 0, "Click to display all your Charoite gems", "", 0, -4, {}},
    {690, "Unknown Sphere Gem", 27, 0, 0, 0, 0, 0, 0, "You haven't found this gem yet", "", 0, -4, {}},
    {691, "Unknown Cube Gem", 26, 0, 0, 0, 0, 0, 0, "You haven't found this gem yet", "", 0, -4, {}},
    {692, "Unknown Star Gem", 28, 0, 0, 0, 0, 0, 0, "You haven't found this gem yet", "", 0, -4, {}},
};

} // namespace

QVX_SCRIPT_NO_VALUE(itemIndexCrafting)
{
    ItemTable_Register(kEssences);
    for (int kind = 0; kind < 7; ++kind) {
        for (int shape = 0; shape < 3; ++shape) {
            const int enchant = 500 + 9 * kind + 3 * shape;
            for (int cut = 0; cut < 3; ++cut) {
                const int id = 620 + 9 * kind + 3 * shape + cut;
                const std::string name = std::string(kGemCuts[cut]) + " " + kGemShapes[shape] + " " + kGemKinds[kind];
                CallScript(qvx_Script_itemDataAdd, {id, name.c_str(), 26 + shape, 0, 0, cut, 1, 0, 0,
                                                    "Can be socketed into equipment", "", 1, snd_item_gem1});
                CallScript(qvx_Script_itemDataAddExt, {id, enchant, 100, enchant + 1, 100, enchant + 2, 100});
            }
        }
    }
    ItemTable_Register(kKindsAndPlaceholders);
}
