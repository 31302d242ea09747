// The consumables: the key, the scrolls, the reset elixirs, the health and
// mana potions (their descriptions show the amount potHeal holds for them),
// the timed elixirs and the anomaly elixirs.
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/items/ItemIndex_Table.h"
#include "game/scripts/items/Items.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

using namespace qvx::ids::sound;

const SItemRow kConsumablesBefore[] = {
    {93, "Key", 5, 0, 0, 1, 1, 0, 0, "Used to open locked treasure chests", "", 0, snd_item_key, {}},
    {242, "Scroll of Testing", 8, 0, 0, 5, 1, 0, 243,
     "Levels you up to level 100 and grants you bags, potions, and a large amount of crystals", "Pretty neat huh?", 0,
     snd_item_scroll, {}},
    {241, "Scroll of Anomalies", 8, 0, 0, 3, 1, 0, 0, "Use to summon a one-way portal to the Anomaly", "", 0,
     snd_item_scroll, {}},
    {243, "Scroll of Dimensions", 8, 0, 0, 3, 1, 0, 0, "Use to summon a two-way portal to an unstable dimension", "",
     0, snd_item_scroll, {}},
    {244, "Scroll of Challenge", 8, 0, 0, 3, 1, 0, 0, "Use to summon a one-way portal to a random challenge area", "",
     0, snd_item_scroll, {}},
    {245, "Scroll of Champions", 8, 0, 0, 3, 1, 0, 0, "Use to summon a random champion monster", "", 0,
     snd_item_scroll, {}},
    {247, "Elixir of the Mind", 8, 0, 0, 2, 1, 0, 0, "Drink to reset your Skill Point allocations", "", 0,
     kItemNoSound, {}},
    {278, "Elixir of Mastery", 8, 0, 0, 2, 1, 0, 0, "Drink to reset your Mastery Point allocations", "", 0,
     kItemNoSound, {}},
    {249, "Scroll of Return", 8, 0, 0, 1, 1, 0, 0, "Use to summon a two-way portal to the Quorvanth", "", 1,
     snd_item_scroll, {}},
};

struct SPotion {
    int16_t id;
    const char* name;
    int16_t level;
};

const SPotion kHealthPotions[] = {
    {250, "Minor Health Potion", 1},    {252, "Small Health Potion", 10},   {254, "Health Potion", 20},
    {256, "Medium Health Potion", 30},  {258, "Great Health Potion", 40},   {260, "Greater Health Potion", 50},
    {262, "Grand Health Potion", 60},   {264, "Superior Health Potion", 70}, {266, "Supreme Health Potion", 80},
    {268, "Extreme Health Potion", 90}, {276, "Ultimate Health Potion", 100},
};

const SPotion kManaPotions[] = {
    {251, "Minor Mana Potion", 1},    {253, "Small Mana Potion", 10},    {255, "Mana Potion", 20},
    {257, "Medium Mana Potion", 30},  {259, "Great Mana Potion", 40},    {261, "Greater Mana Potion", 50},
    {263, "Grand Mana Potion", 60},   {265, "Superior Mana Potion", 70}, {267, "Supreme Mana Potion", 80},
    {269, "Extreme Mana Potion", 90}, {277, "Ultimate Mana Potion", 100},
};

const SItemRow kConsumablesAfter[] = {
    {180, "Elixir of Invisibility", 8, 0, 0, 2, 1, 0, 0, "Turns you invisible for 15 seconds.", "", 1, kItemNoSound,
     {}},
    {181, "Elixir of The Steadfast", 8, 0, 0, 1, 1, 0, 0,
     "Makes you immune to knockback and pull effects for 90 seconds.", "", 1, kItemNoSound, {}},
    {182, "Elixir of Fumes", 8, 0, 0, 1, 1, 0, 0, "Makes you drop poisonous clouds periodically for 60 seconds.", "",
     1, kItemNoSound, {}},
    {183, "Elixir of Shock", 8, 0, 0, 1, 1, 0, 0, "Makes you sometimes shock nearby enemies for 60 seconds.", "", 1,
     kItemNoSound, {}},
    {184, "Elixir of Haste", 8, 0, 0, 2, 1, 0, 0, "Increases your movement speed by 15% for 15 seconds.", "", 1,
     kItemNoSound, {}},
    {185, "Elixir of Fortitude", 8, 0, 0, 2, 1, 0, 0, "Increases your maximum health by 15% for 90 seconds.", "", 1,
     kItemNoSound, {}},
    {230, "Elixir of Flames", 8, 0, 0, 2, 1, 0, 0,
     "Grants all your attacks a chance to burn foes for Fire damage over 3 seconds. Lasts 60 seconds. Damage scales "
     "with your level.",
     "", 1, kItemNoSound, {}},
    {530, "Elixir of Advanced Anomaly", 8, 0, 0, 2, 1, 0, 0,
     "Increases your Anomaly Level by up to 5 levels, but will not exceed your current record. Must be used in Tinkas "
     "Domain.",
     "", 0, kItemNoSound, {}},
    {531, "Elixir of Reversed Anomaly", 8, 0, 0, 2, 1, 0, 0,
     "Reduces your Anomaly Level by 5 levels. Must be used in Tinkas Domain.", "", 0, kItemNoSound, {}},
    {532, "Elixir of Scrambled Anomaly", 8, 0, 0, 2, 1, 0, 0,
     "Scrambles your Anomaly layouts, generating a fresh set of levels. Does not affect your progress. Must be used "
     "in Tinkas Domain.",
     "", 0, kItemNoSound, {}},
};

} // namespace

QVX_SCRIPT_NO_VALUE(itemIndexConsumable)
{
    ItemTable_Register(kConsumablesBefore);
    auto potions = [&](const SPotion (&list)[11], const char* effect) {
        for (const SPotion& p : list) {
            const Value amount = Call(F::ds_map_find_value, {Global(G::potHeal).Get(), p.id});
            const Value text = Value("Restores ") + CallScript(qvx_Script_string_thousands, {amount}) + Value(effect);
            CallScript(qvx_Script_itemDataAdd, {p.id, p.name, 8, 0, 0, 0, p.level, 0, 0, text, "", 1});
        }
    };
    potions(kHealthPotions, " health instantly and over 5 seconds.");
    potions(kManaPotions, " mana instantly.");
    ItemTable_Register(kConsumablesAfter);
}
