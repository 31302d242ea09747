// The Warlock's base items: cloth armour, staves, the Warlock sets,
// spellbooks and the named pieces (class 4).
#include "game/scripts/items/ItemIndex_Table.h"
#include "game/scripts/items/Items.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

using namespace qvx::ids::sound;

const SItemRow kWarlockRows[] = {
    {13, "Dark Hood", 3, 0, 0, 0, 0, 4, 0, "", "", 1, snd_item_cloth_hood, {}},
    {14, "Dark Robes", 2, 0, 0, 0, 0, 4, 0, "", "", 1, snd_item_cloth_robe, {}},
    {450, "Dark Slippers", 14, 0, 0, 0, 1, 4, 0, "", "", 1, kItemNoSound, {}},
    {15, "Arcane Hood", 3, 0, 0, 0, 7, 4, 0, "", "", 1, snd_item_cloth_hood, {}},
    {16, "Arcane Robes", 2, 0, 0, 0, 7, 4, 0, "", "", 1, snd_item_cloth_robe, {}},
    {451, "Arcane Slippers", 14, 0, 0, 0, 7, 4, 0, "", "", 1, kItemNoSound, {}},
    {17, "Mage Hood", 3, 0, 0, 0, 15, 4, 0, "", "", 1, snd_item_cloth_hood, {}},
    {18, "Mage Robes", 2, 0, 0, 0, 15, 4, 0, "", "", 1, snd_item_cloth_robe, {}},
    {452, "Mage Slippers", 14, 0, 0, 0, 15, 4, 0, "", "", 1, kItemNoSound, {}},
    {31, "Staff", 23, 0.95, 5, 0, 1, 4, 0, "", "", 1, kItemNoSound, {}},
    {32, "Crescent Staff", 23, 0.8, 3, 0, 1, 4, 0, "", "", 1, kItemNoSound, {}},
    {33, "Orbed Staff", 23, 1.1, 7, 0, 1, 4, 0, "", "", 1, kItemNoSound, {}},
    {368, "Bloodbinder's Helm", 3, 0, 0, 4, 30, 4, 0, "", "", 1, snd_item_cloth_hood, {41, 100}},
    {369, "Bloodbinder's Robes", 2, 0, 0, 4, 30, 4, 0, "", "", 1, snd_item_cloth_robe, {41, 100, 21, 100}},
    {370, "Bloodbinder's Staff", 23, 1, 18, 4, 30, 4, 0, "", "", 1, kItemNoSound, {41, 100, 46, 100}},
    {594, "Bloodbinder's Tome", 17, 0, 0, 4, 30, 4, 0, "", "", 1, kItemNoSound, {7, 100, 45, 100}},
    {598, "Plague Mage's Helm", 3, 0, 0, 4, 30, 4, 0, "", "", 1, snd_item_cloth_hood, {41, 100}},
    {599, "Plague Mage's Robes", 2, 0, 0, 4, 30, 4, 0, "", "", 1, snd_item_cloth_robe, {41, 100, 100, 100}},
    {600, "Plague Mage's Staff", 23, 1, 18, 4, 30, 4, 0, "", "", 1, kItemNoSound, {41, 100, 21, 100}},
    {601, "Plague Mage's Spellbook", 17, 0, 0, 4, 30, 4, 0, "", "", 1, kItemNoSound, {10, 100, 5, 100}},
    {118, "Demon Lord's Horns", 3, 0, 0, 4, 30, 4, 0, "", "", 1, kItemNoSound, {39, 100}},
    {112, "Demon Lord's Robes", 2, 0, 0, 4, 30, 4, 0, "", "", 1, snd_item_cloth_robe, {39, 100, 46, 100}},
    {319, "Demon Lord's Scepter", 23, 1, 15, 4, 30, 4, 85, "", "", 1, kItemNoSound, {39, 100, 45, 100}},
    {595, "Demon Lord's Tome", 17, 0, 0, 4, 30, 4, 0, "", "", 1, kItemNoSound, {39, 100, 4, 100}},
    {602, "Crown of Burning Hells", 3, 0, 0, 4, 30, 4, 0, "", "", 1, kItemNoSound, {39, 100}},
    {603, "Robes of Burning Hells", 2, 0, 0, 4, 30, 4, 0, "", "", 1, snd_item_cloth_robe, {39, 100, 21, 100}},
    {604, "Staff of Burning Hells", 23, 1, 18, 4, 30, 4, 0, "", "", 1, kItemNoSound, {39, 100, 51, 100}},
    {605, "Opus of Burning Hells", 17, 0, 0, 4, 30, 4, 0, "", "", 1, kItemNoSound, {39, 100, 21, 100}},
    {321, "Lich's Crown", 3, 0, 0, 4, 30, 4, 115, "", "", 1, kItemNoSound, {40, 100}},
    {113, "Lich's Armor", 2, 0, 0, 4, 30, 4, 0, "", "", 1, snd_item_armor_plate, {40, 100, 101, 100}},
    {322, "Lich's Wand", 23, 1, 18, 4, 30, 4, 84, "", "", 1, kItemNoSound, {40, 100, 19, 100}},
    {596, "Lich's Manifesto", 17, 0, 0, 4, 30, 4, 0, "", "", 1, kItemNoSound, {40, 100, 100, 100}},
    {606, "Deathbringer's Helm", 3, 0, 0, 4, 30, 4, 0, "", "", 1, snd_item_cloth_hood, {40, 100}},
    {607, "Deathbringer's Robes", 2, 0, 0, 4, 30, 4, 0, "", "", 1, snd_item_cloth_robe, {40, 100, 51, 100}},
    {608, "Deathbringer's Staff", 23, 1, 18, 4, 30, 4, 0, "", "", 1, kItemNoSound, {40, 100, 21, 100}},
    {609, "Deathbringer's Chronicle", 17, 0, 0, 4, 30, 4, 0, "", "", 1, kItemNoSound, {40, 100, 5, 100}},
    {364, "Desecrator's Face", 3, 0, 0, 4, 30, 4, 0, "", "", 1, kItemNoSound, {53, 100}},
    {365, "Desecrator's Cage", 2, 0, 0, 4, 30, 4, 0, "", "", 1, snd_item_cloth_robe, {53, 100, 100, 100}},
    {366, "Desecrator's Touch", 23, 1, 18, 4, 30, 4, 0, "", "", 1, kItemNoSound, {53, 100, 5, 100}},
    {597, "Desecrator's Work", 17, 0, 0, 4, 30, 4, 0, "", "", 1, kItemNoSound, {53, 100, 112, 100}},
    {610, "Masochist's Helm", 3, 0, 0, 4, 30, 4, 0, "", "", 1, snd_item_cloth_hood, {53, 100}},
    {611, "Masochist's Robes", 2, 0, 0, 4, 30, 4, 0, "", "", 1, snd_item_cloth_robe, {53, 100, 47, 100}},
    {612, "Masochist's Staff", 23, 1, 18, 4, 30, 4, 0, "", "", 1, kItemNoSound, {53, 100, 100, 100}},
    {613, "Masochist's Journal", 17, 0, 0, 4, 30, 4, 0, "", "", 1, kItemNoSound, {53, 100, 21, 100}},
    {114, "Demonologist's Robes", 2, 0, 0, 4, 5, 4, 0, "", "", 1, snd_item_cloth_robe, {34, 100}},
    {115, "Icecrown", 3, 0, 0, 4, 5, 4, 0, "", "", 1, kItemNoSound, {108, 100}},
    {116, "Infernal Horns", 3, 0, 0, 4, 30, 4, 0, "", "", 1, kItemNoSound, {1061, 100, 39, 100}},
    {117, "Hood of the Master", 3, 0, 0, 3, 20, 4, 0, "", "The sound of drums", 1, snd_item_cloth_hood, {27, 100}},
    {320, "Firelord's Amulet", 12, 0, 0, 4, 30, 4, 0, "", "", 1, kItemNoSound, {19, 100}},
    {120, "Hellstone Amulet", 12, 0, 0, 4, 40, 4, 0, "", "", 1, kItemNoSound, {1078, 100, 34, 100}},
    {371, "Pestilence", 13, 0, 0, 4, 20, 4, 0, "", "", 1, kItemNoSound, {1077, 100, 41, 100}},
    {122, "Iceheart", 4, 0, 0, 3, 5, 4, 0, "", "", 1, snd_item_gem1, {40, 100}},
    {121, "Lich's Touch", 4, 0, 0, 4, 20, 4, 0, "", "", 1, kItemNoSound, {1076, 100, 40, 100}},
    {367, "Death's List", 4, 0, 0, 4, 30, 4, 0, "", "", 1, snd_item_scroll, {1075, 100, 53, 100}},
    {477, "Book of Gore", 17, 0, 0, 3, 1, 4, 0, "", "", 1, kItemNoSound, {66, 300}},
    {478, "Book of Vampiris", 17, 0, 0, 3, 1, 4, 0, "", "", 1, kItemNoSound, {9, 300}},
    {83, "Staff of Screaming Skulls", 23, 1.2, 11, 3, 5, 4, 0, "", "AAAAAAAAaaaaaaaa!", 1, kItemNoSound, {53, 100}},
    {87, "Root of Evil", 23, 0.85, 11, 3, 5, 4, 0, "", "", 1, kItemNoSound, {41, 100, 53, 100}},
    {204, "Shatterfrost", 23, 1, 11, 3, 5, 4, 0, "", "", 1, kItemNoSound, {40, 100}},
    {205, "Firebug's Rod", 23, 1, 11, 3, 5, 4, 0, "", "", 1, kItemNoSound, {39, 100}},
    {84, "Frostborne", 23, 0.9, 15, 4, 5, 4, 0, "", "Born in the cold north...", 1, kItemNoSound, {40, 100, 1054, 100}},
    {206, "Hellstaff", 23, 1, 15, 4, 5, 4, 0, "", "", 1, kItemNoSound, {39, 100, 1055, 100}},
    {207, "The Vavezuze", 23, 1, 15, 4, 5, 4, 0, "", "", 1, kItemNoSound, {53, 100, 1056, 100}},
    {208, "Bile Rod", 23, 1, 15, 4, 5, 4, 0, "", "", 1, kItemNoSound, {41, 100, 1057, 100}},
    {423, "Book of Destruction", 17, 0, 0, 4, 1, 4, 0, "", "", 1, kItemNoSound, {39, 100, 1052, 100}},
    {424, "Book of Desecration", 17, 0, 0, 4, 1, 4, 0, "", "", 1, kItemNoSound, {53, 100, 1053, 100}},
    {461, "Book of Boils", 17, 0, 0, 4, 1, 4, 0, "", "", 1, kItemNoSound, {41, 100, 1050, 100}},
    {462, "Book of Duplus", 17, 0, 0, 4, 1, 4, 0, "", "", 1, kItemNoSound, {40, 100, 1051, 100}},
    {85, "Brimstone Staff", 23, 1, 11, 4, 30, 4, 0, "", "", 1, kItemNoSound, {1084, 100}},
    {86, "Boomstick", 23, 1.2, 11, 3, 5, 4, 0, "", "", 1, kItemNoSound, {39, 100}},
    {437, "Afterlife", 23, 1.1, 15, 5, 5, 4, 0, "", "", 1, kItemNoSound, {48, 150, 9, 100, 10, 100, 73, 100}},
};

} // namespace

QVX_SCRIPT_NO_VALUE(itemIndexWarlock)
{
    ItemTable_Register(kWarlockRows);
}
