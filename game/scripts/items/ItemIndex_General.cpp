// The general items, open to every class but a few: set pieces, named helms,
// armour, caps, boots and rings; amulets, the classes' basic off-hands and
// the Templar shield ladder, charms and cloaks, the elemental stones, three
// items that exist only in debug mode, and the named unique items that are
// never random drops.
#include "game/scripts/items/ItemIndex_Table.h"
#include "game/scripts/items/Items.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

using namespace qvx::ids::sound;

constexpr int32_t N = kItemNoSound;
constexpr const char* kMask = "One of the mysterious masks...";
constexpr const char* kStone = "One of the mysterious elemental stones... perhaps they can be combined?";

const SItemRow kBeforeDebug[] = {
    // Set pieces.
    {494, "Thief's Hideaway", 4, 0, 0, 3, 1, 0, 0, "", "", 1, snd_item_cloak, {26, 100}},
    {495, "Thief's Getaway", 14, 0, 0, 3, 1, 0, 0, "", "", 1, N, {4, 100}},
    {496, "Obligation", 12, 0, 0, 3, 1, 0, 0, "", "", 1, N, {46, 200}},
    {497, "Union", 13, 0, 0, 3, 1, 0, 0, "", "", 1, N, {45, 200}},
    {498, "Hoard", 12, 0, 0, 3, 1, 0, 0, "", "", 1, N, {9, 100}},
    {499, "Reap", 13, 0, 0, 3, 1, 0, 0, "", "", 1, N, {10, 100}},
    {504, "Moon", 12, 0, 0, 4, 1, 0, 0, "", "", 1, N, {40, 100}},
    {505, "Sun", 13, 0, 0, 4, 1, 0, 0, "", "", 1, N, {39, 100}},
    {506, "Retaliator's Choker", 12, 0, 0, 4, 1, 0, 0, "", "", 1, N, {1, 100}},
    {507, "Retaliator's Bond", 13, 0, 0, 4, 1, 0, 0, "", "", 1, N, {4, 100}},
    {508, "Retaliator's Cloak", 4, 0, 0, 4, 1, 0, 0, "", "", 1, snd_item_cloak, {6, 100}},
    {509, "Retaliator's Striders", 14, 0, 0, 4, 1, 0, 0, "", "", 1, snd_item_boots_plate, {8, 100}},
    {510, "Summoner's Hood", 3, 0, 0, 4, 1, 0, 0, "", "", 1, snd_item_cloth_hood, {46, 100}},
    {511, "Summoner's Robe", 2, 0, 0, 4, 1, 0, 0, "", "", 1, snd_item_cloth_robe, {45, 100}},
    {512, "Summoner's Charm", 4, 0, 0, 4, 1, 0, 0, "", "", 1, snd_item_gem1, {46, 100}},
    {513, "Summoner's Footwear", 14, 0, 0, 4, 1, 0, 0, "", "", 1, N, {45, 100}},
    {327, "Master Scout's Hood", 3, 0, 0, 3, 1, 0, 0, "", "", 1, snd_item_cloth_hood, {19, 100}},
    {151, "Master Scout's Armor", 2, 0, 0, 3, 1, 0, 0, "", "", 1, N, {4, 100, 19, 100}},
    {328, "Master Scout's Boots", 14, 0, 0, 3, 1, 0, 0, "", "", 1, N, {4, 100}},
    {329, "Hate Crown", 3, 0, 0, 3, 1, 0, 0, "", "", 1, snd_item_helm_plate, {8, 150}},
    {149, "Wrath Cage", 2, 0, 0, 3, 1, 0, 0, "", "", 1, snd_item_armor_plate, {8, 200, 19, 100}},
    {330, "Pain Lid", 19, 0, 0, 3, 1, 0, 0, "", "", 1, N, {96, 100, 97, 100, 8, 150}},
    {331, "Seeker's Fortune", 3, 0, 0, 3, 1, 0, 0, "", "", 1, N, {23, 150, 13, 50}},
    {332, "Seeker's Reach", 2, 0, 0, 3, 1, 0, 0, "", "", 1, N, {26, 150, 23, 50, 13, 50}},
    {333, "Seeker's Luck", 4, 0, 0, 3, 1, 0, 0, "", "", 1, snd_item_scroll, {13, 150, 23, 50}},
    {334, "Challenger's Helm", 3, 0, 0, 3, 1, 0, 0, "", "", 1, snd_item_helm_plate, {19, 150}},
    {335, "Challenger's Armor", 2, 0, 0, 3, 1, 0, 0, "", "", 1, snd_item_armor_plate, {1, 100, 6, 100}},
    {336, "Challenger's Boots", 14, 0, 0, 3, 1, 0, 0, "", "", 1, snd_item_boots_plate, {4, 100, 5, 100}},
    // Named armour and helms of level 5.
    {150, "Robe of Corruption", 2, 0, 0, 4, 5, 0, 0, "", "", 1, snd_item_cloth_robe, {85, 200, 41, 100}},
    {111, "Vampire Lord's Cape", 2, 0, 0, 4, 5, 0, 0, "", "", 1, snd_item_cloth_robe, {9, 150, 7, 100}},
    {130, "Protectorae", 3, 0, 0, 3, 5, 0, 0, "", "", 1, snd_item_helm_plate, {1, 80, 27, 80}},
    {144, "Saboteur's Hood", 3, 0, 0, 3, 5, 0, 0, "", "", 1, snd_item_cloth_hood, {41, 100, 39, 100}},
    {141, "Crown of Storms", 3, 0, 0, 4, 5, 0, 0, "", "", 1, N, {19, 100, 108, 100, 109, 100}},
    // Named helms.
    {152, "Jotunhelm", 3, 0, 0, 3, 1, 0, 0, "", "", 1, N, {19, 100, 40, 100}},
    {153, "Dragonleech", 3, 0, 0, 3, 1, 0, 0, "", "", 1, N, {10, 100, 41, 100}},
    {154, "Mindcage", 3, 0, 0, 3, 1, 0, 0, "", "", 1, snd_item_cloth_hood, {2, 100, 7, 100}},
    {155, "Helm of the Fallen King", 3, 0, 0, 3, 1, 0, 0, "", "", 1, snd_item_helm_plate, {19, 100, 1, 100}},
    {156, "Golden Guard", 3, 0, 0, 3, 1, 0, 0, "", "A shiny Golden Guard", 1, snd_item_helm_plate,
     {1058, 100, 8, 100}},
    {129, "Crown of Solitude", 3, 0, 0, 4, 1, 0, 0, "", "", 1, N, {48, 100, 78, 100}},
    // The caps.
    {407, "Nightcap", 3, 0, 0, 3, 1, 0, 0, "", kMask, 1, N, {82, 100}},
    {408, "Lightcap", 3, 0, 0, 3, 1, 0, 0, "", kMask, 1, N, {81, 100, 54, 100}},
    {409, "Blightcap", 3, 0, 0, 3, 1, 0, 0, "", kMask, 1, N, {85, 100}},
    {410, "Frightcap", 3, 0, 0, 3, 1, 0, 0, "", kMask, 1, N, {78, 100}},
    {411, "Mightcap", 3, 0, 0, 5, 1, 0, 0, "", "", 0, N, {82, 100, 81, 100, 78, 100, 85, 100}},
    // Boots.
    {37, "Leather Boots", 14, 0, 0, 0, 1, 0, 0, "", "", 0, N, {4, 80}},
    {48, "Nimble Boots", 14, 0, 0, 3, 1, 0, 0, "", "", 1, N, {1068, 100, 4, 100}},
    {108, "Winged Striders", 14, 0, 0, 3, 1, 0, 0, "", "", 1, snd_item_boots_plate, {4, 100}},
    {403, "Grasswalkers", 14, 0, 0, 3, 1, 0, 0, "", "", 1, N, {77, 100}},
    {404, "Escapists", 14, 0, 0, 3, 1, 0, 0, "", "", 1, N, {84, 100}},
    {405, "Kickers", 14, 0, 0, 3, 1, 0, 0, "", "", 1, snd_item_boots_plate, {20, 100}},
    {53, "Cloudrunners", 14, 0, 0, 4, 1, 0, 0, "", "", 1, N, {84, 100, 72, 100}},
    {57, "Boots of Hermes", 14, 0, 0, 4, 1, 0, 0, "", "", 1, N, {1067, 100, 4, 100}},
    {433, "Gloamtreaders", 14, 0, 0, 4, 1, 0, 0, "", "", 1, N, {52, 100, 82, 100}},
    // Rings.
    {61, "Ring", 13, 0, 0, 1, 10, 0, 0, "", "", 1, N, {}},
    {62, "Loop", 13, 0, 0, 1, 10, 0, 0, "", "", 1, N, {}},
    {63, "Iron Band", 13, 0, 0, 1, 10, 0, 0, "", "", 1, N, {}},
    {64, "Circlet", 13, 0, 0, 1, 10, 0, 0, "", "", 1, N, {}},
    {41, "Thorn Ring", 13, 0, 0, 3, 10, 0, 0, "", "", 1, N, {8, 150}},
    {40, "Power Ring", 13, 0, 0, 3, 10, 0, 0, "", "Gotta go fast!", 1, N, {4, 100}},
    {43, "Chimaera Band", 13, 0, 0, 3, 10, 0, 0, "", "", 1, N, {6, 100, 7, 100}},
    {50, "Demonband", 13, 0, 0, 3, 10, 0, 0, "", "", 1, N, {39, 100}},
    {283, "Miasmic Band", 13, 0, 0, 3, 10, 0, 0, "", "", 1, N, {41, 100}},
    {284, "Frostband", 13, 0, 0, 3, 10, 0, 0, "", "", 1, N, {40, 100}},
    {285, "Blasphemy", 13, 0, 0, 3, 10, 4, 0, "", "", 1, N, {53, 100}},
    {286, "Enforcer's Ring", 13, 0, 0, 3, 10, 0, 0, "", "", 1, N, {44, 100}},
    {287, "Righteous Circlet", 13, 0, 0, 3, 10, 1, 0, "", "", 1, N, {43, 100}},
    {288, "Static Loop", 13, 0, 0, 3, 10, 0, 0, "", "", 1, N, {42, 100}},
    {158, "Ring of Horror", 13, 0, 0, 4, 10, 0, 0, "", "", 1, N, {78, 200, 35, 100, 36, 100}},
    {119, "Supernova", 13, 0, 0, 4, 10, 0, 0, "", "", 1, N, {39, 150}},
    {289, "Gaia's Binding", 13, 0, 0, 4, 10, 0, 0, "", "", 1, N, {41, 150}},
    {290, "Hoarfrost", 13, 0, 0, 4, 10, 0, 0, "", "", 1, N, {40, 150}},
    {291, "Death's Bond", 13, 0, 0, 4, 10, 4, 0, "", "", 1, N, {53, 150}},
    {292, "Kingsrock", 13, 0, 0, 4, 10, 0, 0, "", "", 1, N, {44, 150}},
    {293, "Divine Link", 13, 0, 0, 4, 10, 1, 0, "", "", 1, N, {43, 150}},
    {294, "Ring of Thunder", 13, 0, 0, 4, 10, 0, 0, "", "", 1, N, {42, 150}},
    {51, "Meteorite Ring", 13, 0, 0, 4, 10, 0, 0, "", "", 1, N, {106, 100, 108, 100}},
    {300, "Stormforce", 13, 0, 0, 3, 10, 0, 0, "", "", 1, N, {28, 100}},
    {302, "Demon's Guile", 13, 0, 0, 3, 10, 0, 0, "", "", 1, N, {30, 100}},
    {304, "Ring of Hope", 13, 0, 0, 3, 10, 0, 0, "", "", 1, N, {32, 100}},
    // Amulets.
    {280, "Amulet", 12, 0, 0, 1, 10, 0, 0, "", "", 1, N, {}},
    {281, "Necklace", 12, 0, 0, 1, 10, 0, 0, "", "", 1, N, {}},
    {282, "Medallion", 12, 0, 0, 1, 10, 0, 0, "", "", 1, N, {}},
    {66, "Light's Blessing", 12, 0, 0, 3, 10, 0, 0, "", "", 1, N, {81, 150}},
    {42, "Amulet of Repulsion", 12, 0, 0, 3, 10, 0, 0, "", "", 1, N, {79, 150}},
    {301, "Wintertale", 12, 0, 0, 3, 10, 0, 0, "", "", 1, N, {29, 100}},
    {303, "Bad Voodoo", 12, 0, 0, 3, 10, 0, 0, "", "", 1, N, {31, 100}},
    {412, "Heart of Fire", 12, 0, 0, 3, 10, 0, 0, "", "", 1, N, {63, 100}},
    {413, "Nova", 12, 0, 0, 3, 10, 0, 0, "", "", 1, N, {80, 100}},
    {414, "Goreneck", 12, 0, 0, 4, 10, 0, 0, "", "", 1, N, {73, 100, 74, 100}},
    // Off-hands and the Templar shield ladder.
    {419, "Arrows", 20, 0, 0, 0, 1, 3, 0, "", "", 1, N, {}},
    {69, "Spellbook", 17, 0, 0, 0, 1, 4, 0, "", "", 1, N, {7, 100}},
    {70, "Spiked Shield", 19, 0, 0, 1, 1, 1, 0, "", "", 0, snd_item_shield_wood, {96, 100, 97, 100}},
    {456, "Wooden Shield", 19, 0, 0, 0, 1, 1, 0, "", "", 1, snd_item_shield_wood, {96, 100, 97, 100}},
    {457, "Round Shield", 19, 0, 0, 0, 7, 1, 0, "", "", 1, snd_item_shield_wood, {96, 100, 97, 100}},
    {458, "Heater Shield", 19, 0, 0, 0, 15, 1, 0, "", "", 1, N, {96, 100, 97, 100}},
    {459, "Knight Shield", 19, 0, 0, 0, 25, 1, 0, "", "", 1, N, {96, 100, 97, 100}},
    {460, "Tower Shield", 19, 0, 0, 0, 35, 1, 0, "", "", 1, N, {96, 100, 97, 100}},
    {463, "Tome", 16, 0, 0, 0, 1, 1, 0, "", "", 1, N, {}},
    {71, "Barbed Wire", 15, 0, 0, 0, 1, 2, 0, "", "", 0, N, {3, 100}},
    {59, "Tome of Knowledge", 16, 0, 0, 4, 1, 0, 0, "", "", 1, N, {24, 250}},
    // Accessories.
    {38, "Crystal Heart", 4, 0, 0, 0, 1, 0, 0, "", "", 1, snd_item_gem1, {1, 100}},
    {39, "Mana Orb", 4, 0, 0, 0, 1, 0, 0, "", "", 1, N, {2, 100}},
    {438, "Lantern", 4, 0, 0, 0, 1, 0, 0, "", "", 1, N, {54, 100}},
    {439, "Small Charm", 4, 0, 0, 0, 1, 0, 0, "", "", 1, snd_item_gem1, {}},
    {440, "Charm", 4, 0, 0, 0, 5, 0, 0, "", "", 1, snd_item_gem1, {23, 50}},
    {441, "Ancient Charm", 4, 0, 0, 0, 10, 0, 0, "", "", 1, snd_item_gem1, {27, 50}},
    {442, "Cloak", 4, 0, 0, 0, 1, 0, 0, "", "", 1, snd_item_cloak, {6, 100}},
    {443, "Cape", 4, 0, 0, 0, 10, 0, 0, "", "", 1, snd_item_cloak, {7, 100}},
    {67, "Powergem", 4, 0, 0, 3, 1, 0, 0, "", "", 1, snd_item_gem1, {20, 180}},
    {46, "Golem Heart", 4, 0, 0, 3, 1, 0, 0, "", "", 1, N, {63, 150, 34, 100}},
    {47, "Treant Beads", 4, 0, 0, 3, 1, 0, 0, "", "", 1, N, {77, 150, 36, 100}},
    {49, "Hydra Scales", 4, 0, 0, 3, 1, 0, 0, "", "", 1, snd_item_fist, {1074, 100}},
    {52, "Sticky Fingers", 4, 0, 0, 3, 1, 0, 0, "", "", 1, snd_item_fist, {13, 150}},
    {54, "Hound Whistle", 4, 0, 0, 3, 15, 0, 0,
     "Grants you a permanent Cerebus companion, dealing 30% of your Fire damage", "", 1, snd_item_arrow, {}},
    {45, "The Anchor", 4, 0, 0, 3, 1, 0, 0, "", "", 1, snd_item_shield, {33, 100, 37, 200}},
    {56, "Elixir of Life", 4, 0, 0, 3, 15, 0, 0, "", "", 1, snd_item_potion, {36, 100, 6, 100}},
    {157, "Smoldering Gemstone", 4, 0, 0, 4, 1, 0, 0, "", "", 1, snd_item_gem1, {1072, 100}},
    {159, "The Skyshard", 4, 0, 0, 4, 1, 0, 0, "", "", 1, snd_item_gem1, {1071, 100}},
    // Elemental stones.
    {425, "Firestone", 4, 0, 0, 3, 1, 0, 0, "", kStone, 1, snd_item_amulet, {39, 100, 35, 100}},
    {426, "Froststone", 4, 0, 0, 3, 1, 0, 0, "", kStone, 1, snd_item_amulet, {40, 100, 34, 100}},
    {427, "Thunderstone", 4, 0, 0, 3, 1, 0, 0, "", kStone, 1, snd_item_amulet, {42, 100, 36, 100}},
    {428, "Poisonstone", 4, 0, 0, 3, 1, 0, 0, "", kStone, 1, snd_item_amulet, {41, 100, 37, 100}},
    {429, "Shadowstone", 4, 0, 0, 3, 1, 0, 0, "", kStone, 1, snd_item_amulet, {53, 100, 38, 100}},
    {430, "Lightstone", 4, 0, 0, 3, 1, 0, 0, "", kStone, 1, snd_item_amulet, {43, 100, 52, 100}},
    {431, "Elementium Stone", 4, 0, 0, 5, 1, 0, 0, "", "", 0, snd_item_amulet, {1073, 100, 48, 100, 47, 100}},
};

// Registered only while debug mode is on.
const SItemRow kDebugOnly[] = {
    {60, "Elementium Stone", 4, 0, 0, 5, 1, 0, 0, "", "", 0, N, {106, 100, 107, 100, 108, 100, 109, 100, 110, 100}},
    {248, "HAXMODE", 4, 0, 0, 5, 1, 0, 0, "Oh you hacker you", "N00B", 0, N,
     {48, 30000, 47, 30000, 50, 10000, 49, 10000}},
    {246, "Superfast Superboots of Superspeed", 14, 0, 0, 5, 1, 0, 37, "Oh you hacker you", "N00B", 0, N,
     {4, 10000}},
};

// The named unique items, never random drops.
const SItemRow kAfterDebug[] = {
    {305, "Darkskitter's Hide", 2, 0, 0, 3, 1, 0, 0, "", "", 0, N, {41, 100, 85, 100}},
    {306, "Mollug's One Ring", 13, 0, 0, 3, 1, 0, 0,
     "Grants you a Goblin companion, whether you like it or not. The Goblin has 50% of your Health and 30% of your "
     "Damage.",
     "It beckons", 0, snd_item_ring, {34, 100}},
    {307, "Mary's Mirror", 4, 0, 0, 3, 1, 0, 0, "", "There's a girl in the reflection", 0, N, {110, 100, 102, 100}},
    {308, "Glod's Coins", 4, 0, 0, 3, 1, 0, 0, "", "", 0, snd_coin2, {23, 100, 26, 100}},
    {309, "Eye of The Watcher", 3, 0, 0, 3, 1, 0, 0, "", "", 0, snd_hit_sword, {9, 100, 10, 100}},
    {310, "Bat Bat", 23, 1, 12, 3, 1, 4, 0, "", "Straight outta there", 0, N, {39, 100, 30, 100}},
    {311, "Sleepwalker's Robe", 2, 0, 0, 3, 1, 0, 0, "", "", 0, snd_item_cloth_robe, {40, 100, 80, 100}},
    {493, "The Darkstaff", 23, 1, 15, 3, 1, 4, 0, "", "", 0, snd_item_staff, {53, 100, 66, 100}},
    {312, "The Zazarora", 19, 0, 0, 3, 1, 1, 0, "", "", 0, snd_item_shield_wood, {96, 100, 97, 100, 8, 100}},
    {313, "Bramblefists", 24, 1, 10, 3, 1, 2, 0, "", "", 0, N, {110, 100, 9, 100}},
    {314, "Deadeye Hood", 3, 0, 0, 3, 1, 0, 0, "", "", 0, snd_item_cloth_hood, {19, 100}},
    {315, "Flamehorn", 21, 1, 10, 3, 1, 1, 0, "", "", 0, snd_item_sword, {39, 100, 63, 100}},
    {316, "So'eira's Needler", 22, 1.4, 10, 3, 1, 3, 0, "", "", 0, N, {5, 100, 4, 100}},
    {317, "Heart Of The Forest", 4, 0, 0, 3, 1, 0, 0, "", "", 0, snd_item_gem1, {24, 100, 6, 100}},
    {344, "Qu'ayle's Wisdom", 23, 1, 10, 3, 1, 4, 0, "", "", 0, N, {7, 100, 6, 100, 10, 100}},
    {491, "Blessed Mantle", 4, 0, 0, 3, 1, 0, 0, "", "", 0, snd_item_cloak, {43, 100, 111, 100}},
    {492, "Thunderstompers", 14, 0, 0, 3, 1, 0, 0, "", "", 0, snd_item_boots_plate, {42, 100, 84, 100}},
    {481, "Obsidian Shield", 19, 0, 0, 3, 1, 1, 0, "", "", 0, snd_item_shield, {96, 100, 97, 100, 47, 100}},
    {482, "Flickerfang", 18, 0, 0, 3, 1, 0, 0, "", "", 0, N, {107, 100, 41, 100}},
    {483, "Anxiety", 4, 0, 0, 3, 1, 0, 0, "", "", 0, snd_item_gem1, {9, 100, 10, 100}},
    {484, "Moreq's Cape", 4, 0, 0, 3, 1, 0, 0, "", "It's torn", 0, snd_item_cloak, {52, 100, 82, 100}},
    {485, "Brackenbow", 22, 1.2, 25, 3, 1, 3, 0, "", "", 0, snd_item_bow, {51, 100, 5, 100}},
    {486, "Rosepack", 11, 0, 0, 3, 1, 0, 0, "", "", 0, snd_item_bag, {56, 100}},
    {406, "Sludge Treaders", 14, 0, 0, 3, 1, 0, 0, "", "Yuck!", 0, N, {92, 100, 41, 100}},
    {490, "Gilrad's Insight", 12, 0, 0, 3, 1, 0, 0, "", "", 0, snd_item_amulet, {21, 100, 50, 100}},
};

} // namespace

QVX_SCRIPT_NO_VALUE(itemIndexGeneral)
{
    ItemTable_Register(kBeforeDebug);
    if (Get(B::debug_mode).AsReal() > 0.5) ItemTable_Register(kDebugOnly);
    ItemTable_Register(kAfterDebug);
}
