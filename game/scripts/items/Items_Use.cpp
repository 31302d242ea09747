// What usable and wearable items need beyond their map: the equip check,
// the body-armour colours, item cooldowns in the skill cooldown grids,
// potion amounts, item sounds, and the two start-up maps of potion amounts
// and gear-score weights.
#include <cstdint>

#include "game/scripts/actors/Actors.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/gui/Gui.h"
#include "game/scripts/hud/Hud.h"
#include "game/scripts/inventory/Inventory.h"
#include "game/scripts/items/Items.h"
#include "game/scripts/skills/Skills.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

// Item cooldowns share the skills' grids under the item id plus this.
constexpr int32_t kItemCooldownOffset = 10000;

} // namespace

// 1 when player argument0 may wear item argument1 in slot argument2 at item
// level argument3; otherwise the player is told why in red and 0 returned.
QVX_SCRIPT(itemCanBeEquipped)
{
    const int32_t player = ToInt(Trunc(ArgReal(0)));
    auto refuse = [&](const char* why) {
        const Value text = Call(F::string, {Global(G::playername).At(player)}) + Value(why);
        CallScript(qvx_Script_announcementAdd, {text, 120, 255, qvx::ids::sound::snd_negative});
        return 0;
    };
    if (ArgReal(3) > Global(G::playerlevel).At(player).AsReal()) return refuse(" is too low level");
    if (ArgReal(1) > 0) {
        const Value type = CallScript(qvx_Script_itemGetType, {Arg(1)});
        const Real cls = CallScript(qvx_Script_itemGetClass, {Arg(1)}).AsReal();
        const Real slot = CallScript(qvx_Script_itemGetSlot, {type}).AsReal();
        if (ArgReal(2) == slot && (cls == Global(G::playerclass).At(player).AsReal() || cls == 0)) return 1;
    }
    return refuse(" cannot wear this");
}

// The colour-swap colour of a body armour; the caller's own mod_color for
// every other item.
QVX_SCRIPT(itemGetColor)
{
    auto rgb = [&](int r, int g, int b) { return Call(F::make_colour_rgb, {r, g, b}); };
    switch (ToInt(Trunc(ArgReal(0)))) {
    case 100: return 0x404040;
    case 102: return 0x0046FF;
    case 103: return 0x0B3BFA;
    case 111: return 0x800080;
    case 112: return rgb(99, 29, 29);
    case 113: return Call(F::merge_colour, {0xFFBE00, 0, 0.3});
    case 114: return rgb(153, 68, 59);
    case 123: return 0xE6FF00;
    case 124: return 0xFF0000;
    case 125: return rgb(225, 146, 21);
    case 126: return rgb(103, 88, 65);
    case 136: return rgb(163, 112, 61);
    case 139: return rgb(59, 81, 153);
    case 305: return rgb(90, 0, 125);
    case 311: return rgb(0, 85, 127);
    case 341: return 0x333396;
    case 365: return 0x242D37;
    case 369: return 0x32B5AC;
    case 373: return 0x0046FF;
    case 377: return 0xB6BCA7;
    case 381: return 0xE6FF00;
    case 385: return 0xFFBE00;
    case 389: return 0x32B5AC;
    case 393: return 0xFFBE00;
    default: return Self(I::mod_color).Get();
    }
}

// Starts item argument1's cooldown of argument2 steps for player argument0.
QVX_SCRIPT_NO_VALUE(itemSetCooldown)
{
    CallScript(qvx_Script_skillSetCooldown, {Arg(0), ArgReal(1) + kItemCooldownOffset, Arg(2)});
}

// 1 while row 0 of the player's cooldown grid holds the item's cooldown id.
QVX_SCRIPT(itemOnCooldown)
{
    const Value grid = Global(G::cooldownindex).At(ToInt(Trunc(ArgReal(0))));
    const Real width = Call(F::ds_grid_width, {grid}).AsReal();
    return Call(F::ds_grid_value_exists, {grid, 0, 0, width - 1, 0, ArgReal(1) + kItemCooldownOffset});
}

// The amount potion argument0 restores for player argument1: its base
// amount times the player's Potion Effectiveness (stat 63); 0 for an item
// that restores nothing.
QVX_SCRIPT(itemPotionGetHeal)
{
    const Value factor = CallScript(qvx_Script_statGet, {Arg(1), 63});
    const Value amount = Call(F::ds_map_find_value, {Global(G::potHeal).Get(), Arg(0)});
    if (amount.IsUndefined()) return 0;
    return amount * factor;
}

// Queues the item's own sound, or its type's when it has none.
QVX_SCRIPT_NO_VALUE(itemPlaySound)
{
    Value sound = Call(F::ds_grid_get, {Global(G::itemSoundIndex).Get(), Arg(0), 0});
    if (sound.IsUndefined() || !sound.IsTrue())
        sound = CallScript(qvx_Script_ItemGetTypeSound, {CallScript(qvx_Script_itemGetType, {Arg(0)})});
    CallScript(qvx_Script_audioQueueSound, {sound, 60});
}

// potHeal: potion item id to the health or mana it restores.
QVX_SCRIPT_NO_VALUE(consumeIndexAmount)
{
    static const int16_t kAmounts[][2] = {
        {250, 75},   {252, 100},  {254, 250},  {256, 425},  {258, 600},  {260, 800},  {262, 1000}, {264, 1300},
        {266, 1650}, {268, 2200}, {276, 3000}, {251, 40},   {253, 75},   {255, 130},  {257, 200},  {259, 300},
        {261, 400},  {263, 520},  {265, 650},  {267, 800},  {269, 900},  {277, 1000},
    };
    Global(G::potHeal) = Call(F::ds_map_create);
    const Value map = Global(G::potHeal).Get();
    for (const auto& row : kAmounts) Call(F::ds_map_set, {map, row[0], row[1]});
}

// gsQ: item quality to the weight of an item's level in a gear score.
QVX_SCRIPT_NO_VALUE(itemGearScoreIni)
{
    static const double kWeights[] = {1.0, 1.15, 1.3, 1.55, 2.0, 3.3};
    Global(G::gsQ) = Call(F::ds_map_create);
    const Value map = Global(G::gsQ).Get();
    for (int32_t q = 0; q < 6; ++q) Call(F::ds_map_set, {map, q, kWeights[q]});
}
