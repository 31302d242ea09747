// The Templar's base items: plate armour, swords, the seven Templar sets,
// shields, tomes and the named pieces (class 1).
#include "game/scripts/items/ItemIndex_Table.h"
#include "game/scripts/items/Items.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

using namespace qvx::ids::sound;

const SItemRow kTemplarRows[] = {
    {7, "Plate Helmet", 3, 0, 0, 0, 1, 1, 0, "", "", 1, snd_item_helm_plate, {}},
    {8, "Plate Armor", 2, 0, 0, 0, 1, 1, 0, "", "", 1, snd_item_armor_plate, {}},
    {447, "Plate Greaves", 14, 0, 0, 0, 1, 1, 0, "", "", 1, snd_item_boots_plate, {}},
    {9, "Silver Helmet", 3, 0, 0, 0, 7, 1, 0, "", "", 1, snd_item_helm_plate, {}},
    {10, "Silver Armor", 2, 0, 0, 0, 7, 1, 0, "", "", 1, snd_item_armor_plate, {}},
    {448, "Silver Greaves", 14, 0, 0, 0, 7, 1, 0, "", "", 1, snd_item_boots_plate, {}},
    {11, "Gold Plate Helmet", 3, 0, 0, 0, 15, 1, 0, "", "", 1, snd_item_helm_plate, {}},
    {12, "Gold Plate Armor", 2, 0, 0, 0, 15, 1, 0, "", "", 1, snd_item_armor_plate, {}},
    {449, "Gold Plate Greaves", 14, 0, 0, 0, 15, 1, 0, "", "", 1, snd_item_boots_plate, {}},
    {28, "Sword", 21, 1, 5, 0, 1, 1, 0, "", "", 1, snd_item_sword, {}},
    {29, "Longsword", 21, 0.9, 3, 0, 1, 1, 0, "", "", 1, snd_item_sword, {}},
    {30, "Short Sword", 21, 1.1, 6, 0, 1, 1, 0, "", "", 1, snd_item_sword, {}},
    {326, "Thundercharged Crown", 3, 0, 0, 4, 30, 1, 0, "", "", 1, snd_item_helm_plate, {42, 100}},
    {123, "Thundercharged Raiment", 2, 0, 0, 4, 30, 1, 0, "", "", 1, snd_item_armor_plate, {42, 100, 19, 100}},
    {318, "Thundercharged Blade", 21, 1, 18, 4, 30, 1, 79, "", "", 1, snd_item_sword, {109, 100, 42, 100}},
    {134, "Thundercharged Tome", 16, 0, 0, 4, 30, 1, 0, "", "", 1, kItemNoSound, {109, 100}},
    {325, "Ayeela's Sight", 3, 0, 0, 4, 30, 1, 130, "", "", 1, snd_item_helm_plate, {43, 100}},
    {124, "Ayeela's Embrace", 2, 0, 0, 4, 30, 1, 0, "", "", 1, snd_item_armor_plate, {43, 100, 7, 100}},
    {324, "Ayeela's Will", 21, 1, 14, 4, 30, 1, 81, "", "", 1, snd_item_sword, {43, 100, 9, 100}},
    {323, "Ayeela's Guard", 19, 0, 0, 4, 30, 1, 0, "", "", 1, snd_item_shield, {96, 100, 97, 100, 111, 100}},
    {535, "Soulpurger's Crown", 3, 0, 0, 4, 30, 1, 0, "", "", 1, snd_item_helm_plate, {43, 100}},
    {536, "Soulpurger's Garment", 2, 0, 0, 4, 30, 1, 0, "", "", 1, snd_item_armor_plate, {43, 100, 111, 100}},
    {537, "Soulpurger's Blade", 21, 1, 14, 4, 30, 1, 0, "", "", 1, snd_item_sword, {43, 100, 100, 100}},
    {538, "Soulpurger's Aegis", 19, 0, 0, 4, 30, 1, 0, "", "", 1, snd_item_shield, {96, 100, 97, 100, 8, 100}},
    {372, "Caine's Vision", 3, 0, 0, 4, 30, 1, 0, "", "", 1, snd_item_helm_plate, {39, 100}},
    {373, "Caine's Armor", 2, 0, 0, 4, 30, 1, 0, "", "", 1, snd_item_armor_plate, {39, 100, 19, 100}},
    {374, "Caine's Fire", 21, 1, 18, 4, 30, 1, 0, "", "", 1, snd_item_sword, {39, 100, 106, 100}},
    {375, "Caine's Deflector", 19, 0, 0, 4, 30, 1, 0, "", "", 1, snd_item_shield, {96, 100, 97, 100, 39, 100}},
    {543, "War God's Crown", 3, 0, 0, 4, 30, 1, 0, "", "", 1, snd_item_helm_plate, {39, 100}},
    {544, "War God's Plate", 2, 0, 0, 4, 30, 1, 0, "", "", 1, snd_item_armor_plate, {39, 100, 7, 100}},
    {545, "War God's Blade", 21, 1, 14, 4, 30, 1, 0, "", "", 1, snd_item_sword, {39, 100, 101, 100}},
    {546, "War God's Opus", 16, 0, 0, 4, 30, 1, 0, "", "", 1, kItemNoSound, {106, 100, 5, 100}},
    {376, "Helm of Reckoning", 3, 0, 0, 4, 30, 1, 0, "", "", 1, snd_item_helm_plate, {8, 100}},
    {377, "Plate of Reckoning", 2, 0, 0, 4, 30, 1, 0, "", "", 1, snd_item_armor_plate, {44, 100, 8, 100}},
    {378, "Blade of Reckoning", 21, 1, 18, 4, 30, 1, 0, "", "", 1, snd_item_sword, {44, 100, 8, 100}},
    {379, "Shield of Reckoning", 19, 0, 0, 4, 30, 1, 0, "", "", 1, snd_item_shield, {96, 100, 97, 100, 8, 100}},
    {547, "Valkyrie Winged Helmet", 3, 0, 0, 4, 30, 1, 0, "", "", 1, snd_item_helm_plate, {44, 100}},
    {548, "Valkyrie Battleplate", 2, 0, 0, 4, 30, 1, 0, "", "", 1, snd_item_armor_plate, {44, 100, 21, 100}},
    {549, "Valkyrie Blade", 21, 1, 14, 4, 30, 1, 0, "", "", 1, snd_item_sword, {44, 100, 102, 100}},
    {550, "Valkyrie Safeguard", 19, 0, 0, 4, 30, 1, 0, "", "", 1, snd_item_shield, {96, 100, 97, 100, 110, 100}},
    {125, "Blessed Raiment", 2, 0, 0, 4, 5, 1, 0, "", "", 1, snd_item_armor_plate, {1013, 100}},
    {127, "Armor of the Shield Maiden", 2, 0, 0, 4, 5, 1, 0, "", "", 1, snd_item_armor_plate, {1012, 100}},
    {126, "Armor of Retribution", 2, 0, 0, 4, 5, 1, 0, "", "", 1, snd_item_armor_plate, {111, 100, 27, 100}},
    {128, "Crown of Justice", 3, 0, 0, 4, 30, 1, 0, "", "", 1, snd_item_helm_plate, {98, 100, 19, 100}},
    {472, "Bastion", 19, 0, 0, 3, 1, 1, 0, "", "", 1, kItemNoSound, {96, 100, 97, 100, 1, 150}},
    {473, "Reflector", 19, 0, 0, 3, 1, 1, 0, "", "", 1, kItemNoSound, {96, 100, 97, 100, 8, 100, 47, 100}},
    {131, "Iactus", 19, 0, 0, 4, 5, 1, 0, "", "", 1, kItemNoSound, {1014, 100, 96, 100, 97, 100}},
    {132, "Aegis", 19, 0, 0, 4, 5, 1, 0, "", "", 1, kItemNoSound, {1015, 100, 96, 100, 97, 100}},
    {474, "Retaliator", 19, 0, 0, 4, 1, 1, 0, "", "", 1, kItemNoSound, {1085, 100, 96, 100, 97, 100}},
    {133, "Book of Purity", 16, 0, 0, 3, 5, 1, 0, "", "", 1, kItemNoSound, {1016, 100}},
    {479, "Tome of Healing", 16, 0, 0, 3, 1, 1, 0, "", "", 1, kItemNoSound, {71, 200, 6, 100}},
    {480, "Tome of Defiance", 16, 0, 0, 3, 1, 1, 0, "", "", 1, kItemNoSound, {47, 100, 3, 100}},
    {464, "Tome of Wrath", 16, 0, 0, 4, 1, 1, 0, "", "", 1, kItemNoSound, {1022, 100, 42, 100}},
    {465, "Tome of Vengeance", 16, 0, 0, 4, 1, 1, 0, "", "", 1, kItemNoSound, {1023, 100, 44, 100}},
    {466, "Tome of Condemnation", 16, 0, 0, 4, 1, 1, 0, "", "", 1, kItemNoSound, {1024, 100, 39, 100}},
    {467, "Tome of Redemption", 16, 0, 0, 4, 1, 1, 0, "", "", 1, kItemNoSound, {1025, 100, 43, 100}},
    {135, "Heart of Grace", 4, 0, 0, 4, 5, 1, 0, "", "", 1, snd_item_gem1, {1017, 100}},
    {81, "Hallowed Blade", 21, 0.95, 11, 3, 5, 1, 0, "", "", 1, snd_item_sword, {43, 100, 9, 100}},
    {82, "Soulblade", 21, 1.1, 10, 3, 5, 1, 0, "Chance on attack to summon a ghost that helps you fight. Ghost deals Lightning damage.", "", 1, snd_item_sword, {42, 100}},
    {225, "Atlas", 21, 0.9, 11, 3, 5, 1, 0, "", "", 1, snd_item_sword, {44, 100, 102, 100}},
    {226, "Helios", 21, 1.1, 10, 3, 5, 1, 0, "", "", 1, snd_item_sword, {39, 100, 7, 100}},
    {79, "Rolling Thunder", 21, 1.1, 15, 4, 5, 1, 0, "", "", 1, snd_item_sword, {109, 100, 42, 100}},
    {78, "Starfell", 21, 0.9, 15, 4, 30, 1, 0, "", "", 1, snd_item_sword, {39, 100, 1018, 100}},
    {80, "Iapetus", 21, 0.8, 15, 4, 30, 1, 0, "", "", 1, snd_item_sword, {44, 100, 1019, 100}},
    {227, "Jupiter", 21, 1.1, 15, 4, 30, 1, 0, "", "", 1, snd_item_sword, {42, 100, 1020, 100}},
    {228, "Illumine", 21, 1, 15, 4, 30, 1, 0, "", "", 1, snd_item_sword, {43, 100, 1021, 100}},
    {434, "Lightbringer", 21, 1.1, 15, 5, 5, 1, 0, "", "", 1, snd_item_sword, {48, 150, 54, 300, 67, 150, 71, 150}},
};

} // namespace

QVX_SCRIPT_NO_VALUE(itemIndexTemplar)
{
    ItemTable_Register(kTemplarRows);
}
