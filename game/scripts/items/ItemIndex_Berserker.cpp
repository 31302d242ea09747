// The Berserker's base items (class 2): starting leather, fist weapons and
// claws, the eight legendary groups of helm, armour, fists and claw, and the
// named pieces. Helms and armour sound as leather, the groups' claws as
// swords; the rest play their type's sound.
#include "game/scripts/items/ItemIndex_Table.h"
#include "game/scripts/items/Items.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

using namespace qvx::ids::sound;

const SItemRow kBerserkerRows[] = {
    // Starting armour: three tiers of helm, armour and boots.
    {19, "Leather Cap", 3, 0, 0, 0, 1, 0, 0, "", "", 1, snd_item_leather1, {}},
    {20, "Fighter Harness", 2, 0, 0, 0, 1, 2, 0, "", "", 1, snd_item_leather1, {}},
    {453, "Fighter Boots", 14, 0, 0, 0, 1, 2, 0, "", "", 1, kItemNoSound, {}},
    {21, "Bruiser Cap", 3, 0, 0, 0, 7, 2, 0, "", "", 1, snd_item_leather1, {}},
    {22, "Bruiser Armor", 2, 0, 0, 0, 7, 2, 0, "", "", 1, snd_item_leather1, {}},
    {454, "Bruiser Boots", 14, 0, 0, 0, 7, 2, 0, "", "", 1, kItemNoSound, {}},
    {23, "Brawler Cap", 3, 0, 0, 0, 15, 2, 0, "", "", 1, snd_item_leather1, {}},
    {24, "Brawler Harness", 2, 0, 0, 0, 15, 2, 0, "", "", 1, snd_item_leather1, {}},
    {455, "Brawler Boots", 14, 0, 0, 0, 15, 2, 0, "", "", 1, kItemNoSound, {}},
    // Basic fist weapons and claws.
    {34, "Fists", 24, 1, 5, 0, 1, 2, 0, "", "", 1, kItemNoSound, {}},
    {35, "Pounders", 24, 0.8, 3, 0, 1, 2, 0, "", "", 1, kItemNoSound, {}},
    {36, "Jabs", 24, 1.2, 7, 0, 1, 2, 0, "", "", 1, kItemNoSound, {}},
    {418, "Claw", 18, 0, 0, 0, 1, 2, 0, "", "", 1, kItemNoSound, {3, 100}},
    {44, "Imp Claw", 18, 0, 0, 2, 1, 2, 0, "", "", 1, kItemNoSound, {5, 100}},
    // Legendary groups: helm, armour, fists, claw; physical, fire, lightning, frost.
    {337, "Bloodsoaked Helmet", 3, 0, 0, 4, 30, 2, 0, "", "", 1, snd_item_leather1, {44, 100}},
    {100, "Bloodsoaked Armor", 2, 0, 0, 4, 30, 2, 0, "", "", 1, snd_item_leather1, {44, 100, 21, 100}},
    {91, "Bloodsoaked Fists", 24, 0.8, 15, 4, 30, 2, 0, "", "", 1, kItemNoSound, {44, 100, 102, 100}},
    {556, "Bloodsoaked Ripper", 18, 0, 0, 4, 30, 2, 0, "", "", 1, snd_item_sword, {5, 100, 110, 100}},
    {552, "Helm of Cataclysm", 3, 0, 0, 4, 30, 2, 0, "", "", 1, snd_item_leather1, {44, 100}},
    {553, "Armor of Cataclysm", 2, 0, 0, 4, 30, 2, 0, "", "", 1, snd_item_leather1, {44, 100, 100, 100}},
    {554, "Fists of Cataclysm", 24, 1, 15, 4, 30, 2, 0, "", "", 1, kItemNoSound, {44, 100, 101, 100}},
    {555, "Claw of Cataclysm", 18, 0, 0, 4, 30, 2, 0, "", "", 1, snd_item_sword, {5, 100, 19, 100}},
    {339, "Dragonfire Visage", 3, 0, 0, 4, 30, 2, 0, "", "", 1, snd_item_leather1, {39, 100}},
    {102, "Dragonfire Armor", 2, 0, 0, 4, 30, 2, 0, "", "", 1, snd_item_leather1, {39, 100, 6, 100}},
    {340, "Dragonfire Fists", 24, 1, 15, 4, 30, 2, 0, "", "", 1, kItemNoSound, {39, 100, 101, 100}},
    {561, "Dragonfire Claws", 18, 0, 0, 4, 30, 2, 0, "", "", 1, snd_item_sword, {5, 100, 100, 100}},
    {562, "Volcanic Visage", 3, 0, 0, 4, 30, 2, 0, "", "", 1, snd_item_leather1, {39, 100}},
    {563, "Volcanic Armor", 2, 0, 0, 4, 30, 2, 0, "", "", 1, snd_item_leather1, {39, 100, 105, 100}},
    {564, "Volcanic Fists", 24, 1, 15, 4, 30, 2, 0, "", "", 1, kItemNoSound, {39, 100, 8, 100}},
    {565, "Volcanic Claws", 18, 0, 0, 4, 30, 2, 0, "", "", 1, snd_item_sword, {5, 100, 103, 100}},
    {380, "Spirit Visage", 3, 0, 0, 4, 30, 2, 0, "", "", 1, snd_item_leather1, {42, 100}},
    {381, "Spirit Vest", 2, 0, 0, 4, 30, 2, 0, "", "", 1, snd_item_leather1, {42, 100, 21, 100}},
    {382, "Spirit Claws", 24, 1.1, 15, 4, 30, 2, 0, "", "", 1, kItemNoSound, {42, 100, 19, 100}},
    {383, "Spirit Carver", 18, 0, 0, 4, 30, 2, 0, "", "", 1, snd_item_sword, {5, 100, 100, 100}},
    {557, "Skybreath Helmet", 3, 0, 0, 4, 30, 2, 0, "", "", 1, snd_item_leather1, {42, 100}},
    {558, "Skybreath Armor", 2, 0, 0, 4, 30, 2, 0, "", "", 1, snd_item_leather1, {42, 100, 101, 100}},
    {559, "Skybreath Pounders", 24, 1.15, 15, 4, 30, 2, 0, "", "", 1, kItemNoSound, {42, 100, 100, 100}},
    {560, "Skybreath Claws", 18, 0, 0, 4, 30, 2, 0, "", "", 1, snd_item_sword, {5, 100, 4, 100}},
    {384, "Helm of Northern Rage", 3, 0, 0, 4, 30, 2, 0, "", "", 1, snd_item_leather1, {40, 100}},
    {385, "Hide of Northern Rage", 2, 0, 0, 4, 30, 2, 0, "", "", 1, snd_item_leather1, {40, 100, 103, 100}},
    {386, "Fists of Northern Rage", 24, 1, 15, 4, 30, 2, 0, "", "", 1, kItemNoSound, {40, 100, 100, 100}},
    {566, "Claws of Northern Rage", 18, 0, 0, 4, 30, 2, 0, "", "", 1, snd_item_sword, {5, 100, 105, 100}},
    {567, "Frostwyrm Visage", 3, 0, 0, 4, 30, 2, 0, "", "", 1, snd_item_leather1, {40, 100}},
    {568, "Frostwyrm Armor", 2, 0, 0, 4, 30, 2, 0, "", "", 1, snd_item_leather1, {40, 100, 21, 100}},
    {569, "Frostwyrm Fists", 24, 1, 15, 4, 30, 2, 0, "", "", 1, kItemNoSound, {40, 100, 5, 100}},
    {570, "Frostwyrm Claw", 18, 0, 0, 4, 30, 2, 0, "", "", 1, snd_item_sword, {5, 100, 103, 100}},
    // Named helms and armour.
    {101, "Ragnarok Guard", 2, 0, 0, 4, 5, 2, 0, "", "", 1, snd_item_leather1, {44, 100}},
    {103, "Flamebound Armor", 2, 0, 0, 4, 5, 2, 0, "", "", 1, snd_item_leather1, {1081, 100, 39, 100}},
    {432, "Houndmaster's Vest", 2, 0, 0, 4, 5, 2, 0, "", "", 0, snd_item_leather1, {39, 100, 34, 100}},
    {104, "Wrathborn Helmet", 3, 0, 0, 4, 5, 2, 0, "", "", 1, snd_item_leather1, {1034, 100, 19, 100}},
    {105, "Helm of Might", 3, 0, 0, 4, 20, 2, 0, "", "", 1, snd_item_leather1, {1035, 100}},
    {106, "Firebreather", 3, 0, 0, 4, 5, 2, 0, "", "", 1, snd_item_leather1, {1062, 100, 39, 100}},
    {110, "Helm o' War", 3, 0, 0, 3, 1, 2, 0, "", "", 1, snd_item_leather1, {1080, 100, 44, 100}},
    // Named boots and amulets.
    {338, "Brutal Stompers", 14, 0, 0, 4, 30, 2, 0, "", "", 1, kItemNoSound, {1063, 100, 4, 100}},
    {107, "Molten Medallion", 12, 0, 0, 4, 30, 2, 0, "", "", 1, kItemNoSound, {8, 100}},
    {387, "Frostborn Heirloom", 12, 0, 0, 4, 30, 2, 0, "", "", 1, kItemNoSound, {7, 100}},
    // Named claws.
    {58, "Demon Claw", 18, 0, 0, 3, 1, 2, 0, "", "", 1, kItemNoSound, {107, 100, 19, 100}},
    {417, "Dragon Claw", 18, 0, 0, 3, 1, 2, 0, "", "", 1, kItemNoSound, {63, 100, 66, 100}},
    {468, "Claws of Guttony", 18, 0, 0, 4, 11, 2, 0, "", "", 1, kItemNoSound, {44, 100, 1026, 100}},
    {469, "Amp Claw", 18, 0, 0, 4, 15, 2, 0, "", "", 1, kItemNoSound, {42, 100, 1027, 100}},
    {470, "Wrath Claw", 18, 0, 0, 4, 15, 2, 0, "", "", 1, kItemNoSound, {39, 100, 1028, 100}},
    {471, "Wyrmtooth", 18, 0, 0, 4, 20, 2, 0, "", "", 1, kItemNoSound, {40, 100, 1029, 100}},
    // Named fist weapons.
    {90, "Lightning Jabs", 24, 1.2, 10, 3, 5, 2, 0, "", "", 1, kItemNoSound, {42, 100}},
    {92, "Nailers", 24, 1.1, 10, 3, 5, 2, 0, "", "", 1, kItemNoSound, {110, 130}},
    {203, "Flamers", 24, 1.1, 10, 3, 5, 2, 0, "", "", 1, kItemNoSound, {39, 100}},
    {217, "Floes", 24, 1, 10, 3, 5, 2, 0, "", "", 1, kItemNoSound, {40, 100}},
    {402, "Varnok's Fury", 24, 1.3, 14, 3, 5, 2, 0, "", "Urvik's curse", 1, kItemNoSound, {}},
    {88, "Bad Boys", 24, 1.1, 14, 4, 30, 2, 0, "", "Whatcha gonna do?", 1, kItemNoSound, {1030, 100, 44, 100}},
    {89, "Arsonists", 24, 1.1, 15, 4, 30, 2, 0, "", "", 1, kItemNoSound, {1031, 100, 39, 100}},
    {218, "The Thunder Claps", 24, 1.2, 15, 4, 30, 2, 0, "", "", 1, kItemNoSound, {1032, 100, 42, 100}},
    {219, "The Icebergs", 24, 1, 15, 4, 30, 2, 0, "", "", 1, kItemNoSound, {1033, 100, 40, 100}},
    {435, "Earthshatterers", 24, 1.1, 15, 5, 5, 2, 0, "", "", 1, kItemNoSound, {48, 150, 62, 150, 63, 150}},
};

} // namespace

QVX_SCRIPT_NO_VALUE(itemIndexBerserker)
{
    ItemTable_Register(kBerserkerRows);
}
