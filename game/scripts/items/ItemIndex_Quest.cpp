// The quest items: the keys, coin, heirloom, spectacles and codex that
// quests ask for, and the twelve pieces of equipment quests hand out. None
// is ever a drop candidate.
#include "game/scripts/items/ItemIndex_Table.h"
#include "game/scripts/items/Items.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

using namespace qvx::ids::sound;

const SItemRow kQuestRows[] = {
    {200, "Treasury Key", 7, 0, 0, 3, 1, 0, 0, "This ornate key surely opens something of great value.", "", 0,
     snd_item_key, {}},
    {201, "Ancient Coin", 7, 0, 0, 2, 1, 0, 0, "An old coin. Could be offered at an altar in Upper Temple Halls.", "",
     0, snd_coin1, {}},
    {220, "Family Heirloom", 6, 0, 0, 3, 1, 0, 0,
     "A family heirloom belonging to the Apprentice of Life in the Hall of Prayers.", "", 0, snd_item_amulet, {}},
    {221, "The Headmistress' Spectacles", 6, 0, 0, 3, 1, 0, 0,
     "These belong to Headmistress Camille in the Temple Hallways", "", 0, snd_item_key, {}},
    {222, "Treant Key", 6, 0, 0, 3, 1, 0, 0, "Connected to the Deepwood Shrine", "", 0, snd_item_key, {}},
    {223, "Stag Key", 6, 0, 0, 3, 1, 0, 0, "Connected to the Deepwood Shrine", "", 0, snd_item_key, {}},
    {224, "Pixie Key", 6, 0, 0, 3, 1, 0, 0, "Connected to the Deepwood Shrine", "", 0, snd_item_key, {}},
    {199, "Vault Key", 6, 0, 0, 3, 1, 0, 0, "Opens the Vault in the Offering Chamber", "", 0, snd_item_key, {}},
    {231, "Eastwall Key", 6, 0, 0, 3, 1, 0, 0, "The Key to the Eastern Wall, in The Courtyard.", "", 0, snd_item_key,
     {}},
    {232, "Enchanter's Codex", 6, 0, 0, 3, 1, 0, 0, "I should bring this to Chantie, in The Quorvanth.", "", 0,
     kItemNoSound, {}},
    // Quest rewards.
    {210, "Radoz's Helmet", 3, 0, 0, 2, 1, 0, 9, "", "Tueri Et Servite", 0, snd_item_helm_plate, {47, 100, 5, 100}},
    {211, "Refugee's Tattered Vest", 2, 0, 0, 2, 1, 0, 20, "", "", 0, snd_item_leather1, {7, 100, 24, 100, 4, 70}},
    {212, "Amulet of the Apprentice", 12, 0, 0, 2, 1, 0, 42, "", "", 0, kItemNoSound, {21, 150, 6, 100}},
    {213, "Ring of Cleansing Fire", 13, 0, 0, 4, 1, 0, 0, "", "", 0, kItemNoSound, {106, 120, 39, 100}},
    {229, "Student's Textbook", 4, 0, 0, 3, 1, 0, 0, "-50% Sleep#+200% Caffeine consumption",
     "Shouldn't you be studying?", 0, kItemNoSound, {24, 100, 4, 100}},
    {214, "Carapace of Mos'ag", 2, 0, 0, 3, 1, 0, 0, "", "", 0, snd_item_armor_plate, {47, 100, 3, 90, 8, 90}},
    {215, "Druid's Gold", 13, 0, 0, 3, 1, 0, 0, "", "", 0, kItemNoSound, {48, 100, 7, 100}},
    {216, "Bramblecrown", 3, 0, 0, 4, 1, 0, 0, "", "", 0, snd_breakbush, {8, 150, 2, 100, 48, 150}},
    {487, "Bewts", 14, 0, 0, 3, 1, 0, 0, "", "", 0, kItemNoSound, {76, 100, 84, 100}},
    {488, "Foul Schematics", 17, 0, 0, 3, 1, 0, 0, "", "", 0, kItemNoSound, {21, 100, 50, 100, 26, 100}},
    {489, "The Bugfix", 4, 0, 0, 3, 1, 0, 0, "", "", 0, snd_item_potion, {106, 100, 39, 100}},
    {72, "Maddoc's Cure", 4, 0, 0, 4, 1, 0, 0, "", "", 0, snd_item_potion, {19, 100, 107, 300, 109, 100}},
};

} // namespace

QVX_SCRIPT_NO_VALUE(itemIndexQuest)
{
    ItemTable_Register(kQuestRows);
}
