// The Warden's base items: leather armour, bows, the eight Warden sets,
// arrows and the named pieces (class 3, a few for every class).
#include "game/scripts/items/ItemIndex_Table.h"
#include "game/scripts/items/Items.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

using namespace qvx::ids::sound;

const SItemRow kWardenRows[] = {
    {1, "Leather Hood", 3, 0, 0, 0, 1, 0, 0, "", "", 1, snd_item_leather1, {}},
    {2, "Leather Armor", 2, 0, 0, 0, 1, 3, 0, "", "", 1, snd_item_leather1, {}},
    {444, "Leather Boots", 14, 0, 0, 0, 1, 0, 0, "", "", 1, kItemNoSound, {}},
    {3, "Druid Hood", 3, 0, 0, 0, 7, 0, 0, "", "", 1, snd_item_leather1, {}},
    {4, "Druid Armor", 2, 0, 0, 0, 7, 3, 0, "", "", 1, snd_item_leather1, {}},
    {445, "Druid Boots", 14, 0, 0, 0, 7, 3, 0, "", "", 1, kItemNoSound, {}},
    {5, "Ranger Hood", 3, 0, 0, 0, 15, 3, 0, "", "", 1, snd_item_leather1, {}},
    {6, "Ranger Armor", 2, 0, 0, 0, 15, 3, 0, "", "", 1, snd_item_leather1, {}},
    {446, "Ranger Boots", 14, 0, 0, 0, 15, 3, 0, "", "", 1, kItemNoSound, {}},
    {25, "Bow", 22, 1, 5, 0, 1, 3, 0, "", "", 1, kItemNoSound, {}},
    {26, "Longbow", 22, 0.85, 4, 0, 1, 3, 0, "", "", 1, kItemNoSound, {}},
    {27, "Recurve Bow", 22, 1.2, 7, 0, 1, 3, 0, "", "", 1, kItemNoSound, {}},
    {142, "High Ranger's Vision", 3, 0, 0, 4, 30, 3, 0, "", "", 1, snd_item_leather1, {44, 100}},
    {341, "High Ranger's Guard", 2, 0, 0, 4, 30, 3, 0, "", "", 1, snd_item_leather1, {44, 100, 19, 100}},
    {342, "High Ranger's Deadeye", 22, 1, 14, 4, 30, 3, 0, "", "", 1, kItemNoSound, {44, 100, 51, 100}},
    {343, "High Ranger's Gift", 20, 0, 0, 4, 30, 3, 0, "", "", 1, kItemNoSound, {5, 100, 4, 100}},
    {576, "Windcaller's Guise", 3, 0, 0, 4, 30, 3, 0, "", "", 1, snd_item_leather1, {44, 100}},
    {577, "Windcaller's Armor", 2, 0, 0, 4, 30, 3, 0, "", "", 1, snd_item_leather1, {44, 100, 100, 100}},
    {578, "Windcaller's Gust", 22, 1, 14, 4, 30, 3, 0, "", "", 1, kItemNoSound, {44, 100, 5, 100}},
    {579, "Windcaller's Needle", 20, 0, 0, 4, 30, 3, 0, "", "", 1, kItemNoSound, {5, 100, 101, 100}},
    {140, "Stormcaller's Visage", 3, 0, 0, 4, 30, 3, 0, "", "", 1, snd_item_leather1, {42, 100}},
    {139, "Stormcaller's Regalia", 2, 0, 0, 4, 30, 3, 0, "", "", 1, snd_item_leather1, {42, 100, 19, 100}},
    {74, "Stormcaller's Aim", 22, 1.1, 13, 4, 30, 3, 0, "", "", 1, kItemNoSound, {42, 100, 7, 100}},
    {580, "Stormcaller's Shock", 20, 0, 0, 4, 30, 3, 0, "", "", 1, kItemNoSound, {5, 100, 4, 100}},
    {581, "Wispmother's Crown", 3, 0, 0, 4, 30, 3, 0, "", "", 1, snd_item_leather1, {42, 100}},
    {582, "Wispmother's Gown", 2, 0, 0, 4, 30, 3, 0, "", "", 1, snd_item_leather1, {42, 100, 46, 100}},
    {583, "Wispmother's Bow", 22, 1.1, 13, 4, 30, 3, 0, "", "", 1, kItemNoSound, {42, 100, 21, 100}},
    {584, "Wispmother's Arrow", 20, 0, 0, 4, 30, 3, 0, "", "", 1, kItemNoSound, {5, 100, 45, 100}},
    {388, "Spring's Crown", 3, 0, 0, 4, 30, 3, 0, "", "", 1, snd_breakbush, {41, 100}},
    {389, "Spring's Embrace", 2, 0, 0, 4, 30, 3, 0, "", "", 1, snd_item_leather1, {41, 100, 100, 100}},
    {390, "Spring's Breeze", 22, 1, 14, 4, 30, 3, 0, "", "", 1, kItemNoSound, {41, 100, 6, 100}},
    {391, "Spring's Thorns", 20, 0, 0, 4, 30, 3, 0, "", "", 1, kItemNoSound, {3, 100, 107, 100}},
    {585, "Shroom Tender's Hood", 3, 0, 0, 4, 30, 3, 0, "", "", 1, snd_breakbush, {41, 100}},
    {586, "Shroom Tenders's Armor", 2, 0, 0, 4, 30, 3, 0, "", "", 1, snd_item_leather1, {41, 100, 7, 100}},
    {587, "Shroom Tenders's Bow", 22, 1, 14, 4, 30, 3, 0, "", "", 1, kItemNoSound, {41, 100, 5, 100}},
    {588, "Shroom Tenders's Arrow", 20, 0, 0, 4, 30, 3, 0, "", "", 1, kItemNoSound, {3, 100, 100, 100}},
    {392, "Snowstorm Eye", 3, 0, 0, 4, 30, 3, 0, "", "", 1, snd_item_leather1, {40, 100}},
    {393, "Snowstorm Grasp", 2, 0, 0, 4, 30, 3, 0, "", "", 1, snd_item_leather1, {40, 100, 51, 100}},
    {394, "Snowstorm Bite", 22, 1, 14, 4, 30, 3, 0, "", "", 1, kItemNoSound, {40, 100, 4, 100}},
    {589, "Snowstorm Cut", 20, 0, 0, 4, 30, 3, 0, "", "", 1, kItemNoSound, {3, 100, 100, 100}},
    {590, "Torrential Cowl", 3, 0, 0, 4, 30, 3, 0, "", "", 1, snd_item_leather1, {40, 100}},
    {591, "Torrential Garb", 2, 0, 0, 4, 30, 3, 0, "", "", 1, snd_item_leather1, {40, 100, 100, 100}},
    {592, "Torrential Bow", 22, 1, 14, 4, 30, 3, 0, "", "", 1, kItemNoSound, {40, 100, 5, 100}},
    {593, "Torrential Arrow", 20, 0, 0, 4, 30, 3, 0, "", "", 1, kItemNoSound, {3, 100, 108, 100}},
    {137, "Packleader's Vest", 2, 0, 0, 4, 10, 3, 0, "", "", 1, snd_item_leather1, {1064, 100, 45, 100}},
    {138, "Armor of the High Ranger", 2, 0, 0, 4, 5, 3, 0, "", "", 1, snd_item_leather1, {19, 100, 5, 100}},
    {136, "Forest Embrace", 2, 0, 0, 4, 15, 3, 0, "", "", 1, kItemNoSound, {1065, 100, 41, 100}},
    {143, "Stormdweller Hood", 3, 0, 0, 4, 30, 3, 0, "", "", 1, snd_item_leather1, {1083, 100, 48, 100}},
    {146, "Druid's Scroll", 4, 0, 0, 4, 30, 3, 0, "", "", 1, snd_item_scroll, {45, 100, 46, 100}},
    {148, "Trapper's Boots", 14, 0, 0, 3, 5, 0, 0, "", "", 1, kItemNoSound, {4, 100}},
    {147, "Storm Pendant", 12, 0, 0, 4, 15, 3, 0, "", "", 1, kItemNoSound, {1066, 100, 7, 100}},
    {145, "Band of Nature", 13, 0, 0, 3, 30, 3, 0, "", "", 1, kItemNoSound, {1079, 100, 7, 100}},
    {395, "Winter's Coming", 13, 0, 0, 4, 30, 3, 0, "", "", 1, kItemNoSound, {7, 100, 108, 100, 40, 100}},
    {475, "Brisk Darts", 20, 0, 0, 3, 1, 3, 0, "", "", 1, kItemNoSound, {5, 100}},
    {476, "Pain Bolts", 20, 0, 0, 3, 1, 3, 0, "", "", 1, kItemNoSound, {1082, 100, 51, 100}},
    {76, "Spiderbite", 22, 1.15, 10, 3, 5, 3, 0, "", "", 1, kItemNoSound, {41, 100}},
    {193, "Icewind", 22, 1.1, 10, 3, 5, 3, 0, "", "", 1, kItemNoSound, {40, 100}},
    {194, "Bolt", 22, 1.1, 10, 3, 5, 3, 0, "", "", 1, kItemNoSound, {42, 100}},
    {195, "Cael'is' Aim", 22, 1, 11, 3, 5, 3, 0, "", "", 1, kItemNoSound, {44, 100}},
    {77, "Serenity", 22, 1.2, 13, 4, 5, 3, 0, "", "Stillness guides the arrow", 1, kItemNoSound, {5, 150}},
    {73, "Terra Nova", 22, 1, 15, 4, 30, 3, 0, "", "", 1, kItemNoSound, {44, 100, 1042, 100}},
    {196, "Stormdraw", 22, 1, 15, 4, 30, 3, 0, "", "", 1, kItemNoSound, {40, 100, 1045, 100}},
    {197, "Thunderstring", 22, 1.1, 13, 4, 30, 3, 0, "", "", 1, kItemNoSound, {42, 100, 1044, 100}},
    {198, "Zuzuze's Rose", 22, 1, 15, 4, 30, 3, 0, "", "", 1, kItemNoSound, {41, 100, 1043, 100}},
    {68, "Wind Razor", 20, 0, 0, 4, 30, 3, 0, "", "", 1, kItemNoSound, {44, 100, 1046, 100}},
    {420, "Snowpiercer", 20, 0, 0, 4, 30, 3, 0, "", "", 1, kItemNoSound, {40, 100, 1049, 100}},
    {421, "Nature's Barbs", 20, 0, 0, 4, 30, 3, 0, "", "", 1, kItemNoSound, {8, 100, 1047, 100}},
    {422, "Thunderpoint", 20, 0, 0, 4, 30, 3, 0, "", "", 1, kItemNoSound, {42, 100, 1048, 100}},
    {75, "Heartpiercer", 22, 0.9, 15, 3, 5, 3, 0, "", "", 1, kItemNoSound, {44, 100}},
    {436, "Gaia", 22, 1.1, 15, 5, 5, 3, 0, "", "", 1, kItemNoSound, {48, 100, 109, 100, 108, 100, 107, 100}},
};

} // namespace

QVX_SCRIPT_NO_VALUE(itemIndexWarden)
{
    ItemTable_Register(kWardenRows);
}
