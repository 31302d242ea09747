// The special items: the loot container, the gamble items that stand for a
// random piece of equipment, and the bags (their size comes from the "Slot"
// enchant rolled at the bag's quality). None is a drop candidate.
#include "game/scripts/items/ItemIndex_Table.h"
#include "game/scripts/items/Items.h"
#include "game/support/Support_Script.h"

namespace {

constexpr const char* kLucky = "Are you feeling lucky?";
constexpr const char* kBag = "Expands your inventory space!";

const SItemRow kSpecialRows[] = {
    {275, "Loot Container", 10, 0, 0, 1, 1, 0, 0, "Use to reveal the contents", "", 0, kItemNoSound, {}},
    {345, "Unknown Warden Arrow", 9, 0, 0, 1, 1, 3, 0,
     "When purchased, provides you with a random offhand for the Warden (arrow) of any quality up to Legendary...",
     kLucky, 0, kItemNoSound, {}},
    {346, "Unknown Templar Offhand", 9, 0, 0, 1, 1, 1, 0,
     "When purchased, provides you with a random offhand for the Templar (Shield or Tome) of any quality up to "
     "Legendary...",
     kLucky, 0, kItemNoSound, {}},
    {347, "Unknown Warlock Spellbook", 9, 0, 0, 1, 1, 4, 0,
     "When purchased, provides you with a random offhand for the Warlock (Spellbook) of any quality up to "
     "Legendary...",
     kLucky, 0, kItemNoSound, {}},
    {348, "Unknown Berserker Claw", 9, 0, 0, 1, 1, 2, 0,
     "When purchased, provides you with a random offhand for the Berserker (Claw) of any quality up to Legendary...",
     kLucky, 0, kItemNoSound, {}},
    {350, "Unknown Helmet", 9, 0, 0, 1, 1, 0, 0,
     "When purchased, provides you with a random helmet of any quality up to Legendary...", kLucky, 0, kItemNoSound,
     {}},
    {351, "Unknown Armor", 9, 0, 0, 1, 1, 0, 0,
     "When purchased, provides you with a random armor of any quality up to Legendary...", kLucky, 0, kItemNoSound,
     {}},
    {352, "Unknown Accessory", 9, 0, 0, 1, 1, 0, 0,
     "When purchased, provides you with a random accessory of any quality up to Legendary...", kLucky, 0,
     kItemNoSound, {}},
    {353, "Unknown Templar Weapon", 9, 0, 0, 1, 1, 1, 0,
     "When purchased, provides you with a random Templar weapon of any quality up to Legendary...", kLucky, 0,
     kItemNoSound, {}},
    {354, "Unknown Berserker Weapon", 9, 0, 0, 1, 1, 2, 0,
     "When purchased, provides you with a random Berserker weapon of any quality up to Legendary...", kLucky, 0,
     kItemNoSound, {}},
    {355, "Unknown Warden Weapon", 9, 0, 0, 1, 1, 3, 0,
     "When purchased, provides you with a random Warden weapon of any quality up to Legendary...", kLucky, 0,
     kItemNoSound, {}},
    {356, "Unknown Warlock Weapon", 9, 0, 0, 1, 1, 4, 0,
     "When purchased, provides you with a random Warlock weapon of any quality up to Legendary...", kLucky, 0,
     kItemNoSound, {}},
    {357, "Unknown Ring (level 10+)", 9, 0, 0, 1, 1, 0, 0,
     "When purchased, provides you with a random ring of any quality up to Legendary...", kLucky, 0, kItemNoSound,
     {}},
    {358, "Unknown Amulet (level 10+)", 9, 0, 0, 1, 1, 0, 0,
     "When purchased, provides you with a random amulet of any quality up to Legendary...", kLucky, 0, kItemNoSound,
     {}},
    {359, "Unknown Boots", 9, 0, 0, 1, 1, 0, 0,
     "When purchased, provides you with random boots of any quality up to Legendary...", kLucky, 0, kItemNoSound,
     {}},
    {396, "Pouch", 11, 0, 0, 0, 0, 0, 0, kBag, "", 0, kItemNoSound, {56, 100}},
    {397, "Satchel", 11, 0, 0, 1, 0, 0, 0, kBag, "", 0, kItemNoSound, {56, 100}},
    {398, "Gear Bag", 11, 0, 0, 2, 0, 0, 0, kBag, "", 0, kItemNoSound, {56, 100}},
    {399, "Backpack", 11, 0, 0, 3, 0, 0, 0, kBag, "", 0, kItemNoSound, {56, 100}},
    {400, "Bottomless Bag", 11, 0, 0, 4, 0, 0, 0, kBag, "", 0, kItemNoSound, {56, 100}},
    {614, "Putrid Pouch", 11, 0, 0, 0, 0, 0, 0, kBag, "", 0, kItemNoSound, {56, 100}},
    {615, "Radoz's Satchel", 11, 0, 0, 1, 0, 0, 0, kBag, "", 0, kItemNoSound, {56, 100}},
};

} // namespace

QVX_SCRIPT_NO_VALUE(itemIndexSpecial)
{
    ItemTable_Register(kSpecialRows);
}
