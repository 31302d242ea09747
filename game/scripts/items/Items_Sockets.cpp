// Gems and sockets. Every item map has six socket positions 0 to 5, each
// with "socket_type<n>" (-4 none, 0 sphere, 1 cube, 2 star), "socket_gem<n>"
// (the gem's item id, -4 none) and "socket_val<n>" (the strength of the
// gem's enchant in this item, -4 none). A gem grants one of its three
// enchants, chosen by the equipment slot of the item that holds it.
#include "game/scripts/actors/Actors.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/inventory/Inventory.h"
#include "game/scripts/items/Items.h"
#include "game/scripts/items/Items_Internal.h"
#include "game/scripts/players/Players.h"
#include "game/scripts/screens/Screens.h"
#include "game/support/Support_Script.h"

namespace {

using namespace qvx;

constexpr int32_t kFirstGemEnchant = 500;
constexpr int32_t kLastGemEnchant = 562;

// Strength of gem enchant 500 + i for Rough, Cut and Polished gems.
constexpr int8_t kGemValues[kLastGemEnchant - kFirstGemEnchant + 1][3] = {
    {5, 8, 15},    {5, 10, 20},   {5, 10, 15},     // Cube Charoite
    {1, 2, 5},     {3, 5, 10},    {5, 10, 20},     // Sphere Charoite
    {35, 50, 100}, {4, 8, 15},    {5, 10, 20},     // Star Charoite
    {3, 5, 10},    {5, 7, 10},    {5, 10, 15},     // Cube Chrysoberyl
    {3, 5, 10},    {3, 5, 10},    {5, 7, 10},      // Sphere Chrysoberyl
    {35, 50, 100}, {25, 50, 100}, {3, 5, 10},      // Star Chrysoberyl
    {3, 5, 8},     {7, 12, 20},   {5, 10, 15},     // Cube Hematite
    {8, 10, 15},   {3, 5, 10},    {10, 15, 25},    // Sphere Hematite
    {35, 50, 100}, {10, 15, 30},  {10, 15, 25},    // Star Hematite
    {3, 5, 12},    {5, 10, 15},   {5, 10, 15},     // Cube Orthoclase
    {1, 2, 5},     {3, 5, 10},    {5, 10, 20},     // Sphere Orthoclase
    {25, 35, 80},  {5, 10, 15},   {5, 10, 25},     // Star Orthoclase
    {2, 4, 10},    {3, 6, 10},    {5, 10, 15},     // Cube Citrine
    {2, 4, 8},     {3, 5, 10},    {5, 10, 20},     // Sphere Citrine
    {35, 50, 100}, {25, 50, 100}, {5, 10, 20},     // Star Citrine
    {2, 4, 10},    {4, 8, 15},    {5, 10, 15},     // Cube Kyanite
    {15, 25, 40},  {3, 5, 10},    {5, 10, 20},     // Sphere Kyanite
    {25, 35, 80},  {10, 15, 25},  {3, 5, 12},      // Star Kyanite
    {3, 4, 5},     {5, 7, 10},    {5, 10, 15},     // Cube Larimar
    {2, 4, 8},     {3, 5, 10},    {5, 10, 20},     // Sphere Larimar
    {35, 50, 100}, {3, 4, 5},     {3, 5, 10},      // Star Larimar
};

// The row offset (0 weapon, 2 armour, 4 trinket) of the gem enchant an item
// of equipment slot `slot` takes; -1 for a slot that takes none.
int32_t Sockets_EnchantOffset(int32_t slot)
{
    switch (slot) {
    case 0: case 1: case 6: return 2;
    case 3: case 4: case 5: return 4;
    case 2: case 7: return 0;
    default: return -1;
    }
}

// 3 positions, or all 6 when the flag is true.
int32_t Sockets_Count(Real all) { return Truth(all) ? 6 : 3; }

} // namespace

// The strength of gem enchant argument0 for gem quality argument1; 0 for an
// id that is no gem enchant and for a quality outside 0 to 2.
QVX_SCRIPT(gemGetValue)
{
    const Real e = Trunc(ArgReal(0));
    if (e < kFirstGemEnchant || e > kLastGemEnchant) return 0;
    const Real q = Trunc(ArgReal(1));
    if (q < 0 || q > 2) return 0;
    return kGemValues[ToInt(e) - kFirstGemEnchant][ToInt(q)];
}

// The enchant gem argument0 grants in an item of type argument1; -4 for a
// type that is not worn.
QVX_SCRIPT(gemGetEnchant)
{
    const int32_t offset = Sockets_EnchantOffset(Items_SlotOfType(Arg(1)));
    if (offset < 0) return -4;
    return CallScript(qvx_Script_itemGetBaseEnchant, {Arg(0), offset});
}

// 1 when gem argument1 fits socket shape argument0.
QVX_SCRIPT(gemSocketMatch)
{
    const Real t = CallScript(qvx_Script_itemGetType, {Arg(1)}).AsReal();
    switch (ToInt(Trunc(ArgReal(0)))) {
    case 0: return t == 27 ? 1 : 0;
    case 1: return t == 26 ? 1 : 0;
    case 2: return t == 28 ? 1 : 0;
    default: return 0;
    }
}

// Removes the sockets of positions 0-2 (0-5 with argument1 true), gems and
// all.
QVX_SCRIPT_NO_VALUE(itemClearSockets)
{
    const Value item = Arg(0);
    const int32_t count = Sockets_Count(ArgReal(1));
    for (int32_t n = 0; n < count; ++n) {
        Call(F::ds_map_set, {item, Items_Key("socket_type", n), -4});
        Call(F::ds_map_set, {item, Items_Key("socket_gem", n), -4});
        Call(F::ds_map_set, {item, Items_Key("socket_val", n), -4});
    }
}

// Takes the gems out of positions 0-2 (0-5 with argument1 true) and keeps
// the sockets; the gems are not given back.
QVX_SCRIPT_NO_VALUE(itemRemoveAllGems)
{
    const int32_t count = Sockets_Count(ArgReal(1));
    for (int32_t n = 0; n < count; ++n) CallScript(qvx_Script_itemSocketSlotClear, {Arg(0), n});
}

// The hook item creation calls after the socket roll: no item has sockets
// of its own kind, so it changes nothing.
QVX_SCRIPT_NO_VALUE(itemAddPermanentSockets) {}

// The value under prefix + string(argument1) of map argument0; -4 when it
// is absent.
#define Sockets_Read(prefix)                                                                                     \
    const Value found = Call(F::ds_map_find_value, {Arg(0), Value(prefix) + Call(F::string, {Arg(1)})});         \
    return found.IsUndefined() ? Value(-4) : found

QVX_SCRIPT(itemGetSocketType) { Sockets_Read("socket_type"); }
QVX_SCRIPT(itemGetSocketGem) { Sockets_Read("socket_gem"); }
QVX_SCRIPT(itemGetSocketValue) { Sockets_Read("socket_val"); }

// The enchant the gem in position argument1 grants this item; -4 when the
// position holds no gem.
QVX_SCRIPT(itemGetSocketGemEnchant)
{
    const Value gem = Call(F::ds_map_find_value, {Arg(0), Value("socket_gem") + Call(F::string, {Arg(1)})});
    const Value type = CallScript(qvx_Script_itemGetType, {Call(F::ds_map_find_value, {Arg(0), "id"})});
    if (gem.IsUndefined() || (gem.IsReal() && gem.AsReal() == -4)) return -4;
    return CallScript(qvx_Script_gemGetEnchant, {gem, type});
}

// Gives positions 0-2 a fresh set of sockets by the item's type: one for
// accessories, rings, boots and offhands, two (or one star) for weapons,
// helms and amulets, three (or two stars) for body armour.
QVX_SCRIPT_NO_VALUE(itemRollSockets)
{
    const Value item = Arg(0);
    CallScript(qvx_Script_itemClearSockets, {item, 0});
    const int32_t t = ToInt(Trunc(CallScript(qvx_Script_itemGetType, {Call(F::ds_map_find_value, {item, "id"})}).AsReal()));
    auto set = [&](int32_t n, const Value& shape) { CallScript(qvx_Script_itemSocketSetType, {item, n, shape}); };
    auto sphereOrCube = [&]() { return Call(F::choose, {0, 1}); };
    const bool single = t == 4 || (t >= 13 && t <= 20);
    const bool twin = t == 1 || t == 3 || t == 12 || (t >= 21 && t <= 24);
    if (single) {
        if (Call(F::irandom, {4}).AsReal() > 0) set(0, sphereOrCube());
        else set(0, 2);
    } else if (twin) {
        if (Call(F::irandom, {4}).AsReal() > 0) {
            set(0, sphereOrCube());
            set(1, sphereOrCube());
        } else {
            set(0, 2);
            set(1, -4);
        }
    } else if (t == 2) {
        if (Call(F::irandom, {9}).AsReal() > 0) {
            if (Call(F::irandom, {4}).AsReal() > 0) set(0, sphereOrCube());
            else set(0, 2);
            set(1, sphereOrCube());
            set(2, sphereOrCube());
        } else {
            set(0, 2);
            set(1, 2);
            set(2, -4);
        }
    }
}

// Refills player argument0's two gem-cutter lists from item map argument1:
// entry n of each is the shape, respectively the gem, of position n.
QVX_SCRIPT_NO_VALUE(itemSocketIndexGems)
{
    const int32_t p = ToInt(Trunc(ArgReal(0)));
    const Value gems = Global(G::gemcutterItemGems).At(p);
    const Value sockets = Global(G::gemcutterItemSockets).At(p);
    Call(F::ds_list_clear, {gems});
    Call(F::ds_list_clear, {sockets});
    for (int32_t n = 0; n < 6; ++n) {
        const Value gem = CallScript(qvx_Script_itemGetSocketGem, {Arg(1), n});
        const Value shape = CallScript(qvx_Script_itemGetSocketType, {Arg(1), n});
        Call(F::ds_list_add, {sockets, shape});
        Call(F::ds_list_add, {gems, gem});
    }
}

// Sets gem argument2 into position argument1 of player argument0's gem
// cutter item, with the strength of the enchant it grants there. A position
// that holds a gem already, or whose socket the gem does not fit, is left
// alone.
QVX_SCRIPT_NO_VALUE(itemSocketInsertGem)
{
    const Value gem = Arg(2);
    const Value n = Arg(1);
    const Value item = Call(F::ds_map_create);
    Call(F::ds_map_read, {item, Call(F::string, {Global(G::gemcutterItem).At(ToInt(Trunc(ArgReal(0))))})});
    const Value held = CallScript(qvx_Script_itemGetSocketGem, {item, n});
    const Value shape = CallScript(qvx_Script_itemGetSocketType, {item, n});
    if (!(held.IsReal() && held.AsReal() == -4) || !CallScript(qvx_Script_gemSocketMatch, {shape, gem}).IsTrue()) {
        Call(F::ds_map_destroy, {item});
        return;
    }
    const Value suffix = Call(F::string, {n});
    Call(F::ds_map_set, {item, Value("socket_gem") + suffix, gem});
    const Value quality = CallScript(qvx_Script_itemGetMinRarity, {gem});
    const Value type = CallScript(qvx_Script_itemGetType, {Call(F::ds_map_find_value, {item, "id"})});
    const int32_t offset = Sockets_EnchantOffset(Items_SlotOfType(type));
    if (offset >= 0) {
        const Value enchant = CallScript(qvx_Script_itemGetBaseEnchant, {gem, offset});
        Call(F::ds_map_set, {item, Value("socket_val") + suffix, CallScript(qvx_Script_gemGetValue, {enchant, quality})});
    }
    CallScript(qvx_Script_gemcutterUpdateItem, {Arg(0), item});
    CallScript(qvx_Script_statAdd, {Arg(0), 115, 1});
    CallScript(qvx_Script_achievementEarn, {"ach_sockets1"});
    Call(F::ds_map_destroy, {item});
}

// Gives position argument1 of item map argument0 the shape argument2; a gem
// it held goes back to the account's materials.
QVX_SCRIPT_NO_VALUE(itemSocketSetType)
{
    Call(F::ds_map_set, {Arg(0), Value("socket_type") + Call(F::string, {Arg(1)}), Arg(2)});
    const Value gem = CallScript(qvx_Script_itemGetSocketGem, {Arg(0), Arg(1)});
    if (!(gem.IsReal() && gem.AsReal() == -4)) CallScript(qvx_Script_materialAdd, {gem, 1});
    CallScript(qvx_Script_itemSocketSlotClear, {Arg(0), Arg(1)});
}

// Takes the gem out of position argument1 and keeps the socket.
QVX_SCRIPT_NO_VALUE(itemSocketSlotClear)
{
    const Value suffix = Call(F::string, {Arg(1)});
    Call(F::ds_map_set, {Arg(0), Value("socket_gem") + suffix, -4});
    Call(F::ds_map_set, {Arg(0), Value("socket_val") + suffix, -4});
}

QVX_SCRIPT(socketGetDefaultString)
{
    switch (ToInt(Trunc(ArgReal(0)))) {
    case 0: return "Empty sphere socket";
    case 1: return "Empty cube socket";
    case 2: return "Empty star socket";
    default: return "";
    }
}

// 1 when none of positions 0-2 (0-5 with argument1 true) holds a gem.
QVX_SCRIPT(itemCheckAllSocketsEmpty)
{
    const int32_t count = Sockets_Count(ArgReal(1));
    for (int32_t n = 0; n < count; ++n) {
        const Value gem = CallScript(qvx_Script_itemGetSocketGem, {Arg(0), n});
        if (!(gem.IsReal() && gem.AsReal() == -4)) return 0;
    }
    return 1;
}
