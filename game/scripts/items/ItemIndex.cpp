// itemIndexData builds the item tables once at start-up: the base item table
// with its sound grid, the minimum-difficulty map, the per-type stat grid,
// the thirteen drop candidate lists, the quality and type names and the
// quality coefficients; it registers item 0 and runs the category tables in
// their fixed order, which is the order of the candidate lists' contents.
// itemIndexEffects builds the map of items that grant a buff when worn.
#include <vector>

#include "game/scripts/foundation/Foundation_Internal.h"
#include "game/scripts/items/ItemIndex_Table.h"
#include "game/scripts/items/Items.h"
#include "game/support/Support_Script.h"

namespace {

using namespace qvx;

constexpr int32_t kItemColumns = 700;
constexpr int32_t kItemRows = 30;

// hp, mp and dmg at level 0 and at level 100, per item type, in the order
// the types are filled.
struct SStatRow {
    int16_t type;
    int16_t rows[6];
};

const SStatRow kStatRows[] = {
    {3, {3, 1000, 2, 100, 3, 300}},  {2, {4, 1500, 3, 150, 3, 350}},  {1, {1, 200, 1, 100, 4, 1000}},
    {21, {2, 300, 1, 120, 4, 900}},  {22, {2, 200, 1, 150, 4, 1000}}, {24, {2, 250, 1, 130, 4, 1000}},
    {23, {2, 180, 2, 200, 4, 1000}}, {4, {3, 400, 2, 100, 2, 150}},   {13, {2, 350, 2, 120, 2, 150}},
    {12, {2, 350, 2, 120, 2, 150}},  {14, {3, 750, 2, 100, 2, 120}},  {15, {2, 300, 2, 200, 2, 200}},
    {16, {2, 300, 2, 300, 3, 400}},  {17, {2, 200, 3, 400, 3, 350}},  {20, {2, 150, 2, 150, 3, 400}},
    {18, {2, 250, 2, 120, 2, 400}},  {19, {4, 1000, 2, 200, 2, 100}},
};

const char* const kQualityNames[] = {"Ordinary", "Enchanted", "Rare", "Unique", "Legendary", "Mythical"};
const double kQualityCoeffs[] = {1.0, 1.2, 1.35, 1.7, 2.0, 2.5};

struct STypeName {
    int16_t type;
    const char* name;
};

// In the order the names are written.
const STypeName kTypeNames[] = {
    {2, "Armor"},
    {3, "Helm"},
    {1, "Weapon"},
    {21, "Sword"},
    {22, "Bow"},
    {24, "Fists"},
    {23, "Staff"},
    {4, "Accessory"},
    {5, "Item"},
    {25, "Crafting Material"},
    {6, "Quest Item"},
    {7, "Special Item"},
    {8, "Consumable"},
    {9, "Unknown Item"},
    {10, "Container"},
    {11, "Bag"},
    {12, "Amulet"},
    {13, "Ring"},
    {14, "Boots"},
    {15, "Offhand"},
    {16, "Tome (Offhand)"},
    {17, "Spellbook (Offhand)"},
    {19, "Shield (Offhand)"},
    {20, "Arrow (Offhand)"},
    {18, "Claw (Offhand)"},
    {26, "Cube Gem"},
    {27, "Sphere Gem"},
    {28, "Star Gem"},
};

// The drop candidate lists, in their order of creation.
const G::GlobalSlot kDropLists[] = {
    G::normaldrops,       G::uncommondrops,  G::raredrops,       G::uniquedrops,     G::uberdrops,
    G::mythdrops,         G::normalitemdrops, G::uncommonitemdrops, G::rareitemdrops, G::uberitemdrops,
    G::normalgemdrops,    G::uncommongemdrops, G::raregemdrops,
};

} // namespace

void ItemTable_Register(const SItemRow* rows, size_t count)
{
    std::vector<Value> args;
    for (size_t i = 0; i < count; ++i) {
        const SItemRow& r = rows[i];
        if (r.sound == kItemNoSound)
            Foundation_CallScript(qvx_Script_itemDataAdd, {r.id, r.name, r.type, r.speed, r.crit, r.quality, r.level,
                                                           r.cls, r.image, r.description, r.special, r.drop});
        else
            Foundation_CallScript(qvx_Script_itemDataAdd, {r.id, r.name, r.type, r.speed, r.crit, r.quality, r.level,
                                                           r.cls, r.image, r.description, r.special, r.drop, r.sound});
        if (r.enchants[0] == 0) continue;
        args.assign(1, Value(r.id));
        for (size_t k = 0; k + 1 < std::size(r.enchants) && r.enchants[k] != 0; k += 2) {
            args.emplace_back(r.enchants[k]);
            args.emplace_back(r.enchants[k + 1]);
        }
        std::vector<ScriptValue*> pointers;
        for (Value& v : args) pointers.push_back(v.Raw());
        Value result(0.0);
        qvx_Script_itemDataAddExt(nullptr, nullptr, result.Raw(), static_cast<int>(pointers.size()), pointers.data());
    }
}

QVX_SCRIPT_NO_VALUE(itemIndexData)
{
    Global(G::enchantmax) = 10;
    const int32_t columns = kItemColumns;
    Global(G::itemIndex) = Call(F::ds_grid_create, {columns, kItemRows});
    Call(F::ds_grid_clear, {Global(G::itemIndex).Get(), 0});
    Global(G::itemDiffIndex) = Call(F::ds_map_create);
    Global(G::itemSoundIndex) = Call(F::ds_grid_create, {columns, 1});
    Global(G::statIndex) = Call(F::ds_grid_create, {30, 6});
    for (G::GlobalSlot list : kDropLists) Global(list) = Call(F::ds_list_create);

    const Value stats = Global(G::statIndex).Get();
    for (const SStatRow& s : kStatRows)
        for (int32_t row = 0; row < 6; ++row) Call(F::ds_grid_set, {stats, s.type, row, s.rows[row]});
    Global(G::qualityName) = Value();
    for (int32_t q = 0; q < 6; ++q) Global(G::qualityName).SetAt(q, kQualityNames[q]);
    Global(G::slotName) = Value();
    for (const STypeName& t : kTypeNames) Global(G::slotName).SetAt(t.type, t.name);
    Global(G::qualityCoeff) = Value();
    for (int32_t q = 0; q < 6; ++q) Global(G::qualityCoeff).SetAt(q, kQualityCoeffs[q]);

    CallScript(qvx_Script_itemDataAdd, {0, "Nada", -1, 0, 0, 0, 0, 0, 0, "", "", 0});
    static const ScriptFunction kTables[] = {
        qvx_Script_itemIndexBerserker, qvx_Script_itemIndexTemplar,     qvx_Script_itemIndexWarden,
        qvx_Script_itemIndexWarlock,   qvx_Script_itemIndexGeneral,     qvx_Script_itemIndexConsumable,
        qvx_Script_itemIndexQuest,     qvx_Script_itemIndexSpecial,     qvx_Script_itemIndexEvents,
        qvx_Script_itemIndexTrueLegendary, qvx_Script_itemIndexCrafting,
    };
    for (ScriptFunction table : kTables) CallScript(table);
}

// itemEffectIndex: item id to the buff that wearing the item grants.
QVX_SCRIPT_NO_VALUE(itemIndexEffects)
{
    Global(G::itemEffectIndex) = Call(F::ds_map_create);
    const Value map = Global(G::itemEffectIndex).Get();
    Call(F::ds_map_set, {map, 157, 3021});
    Call(F::ds_map_set, {map, 159, 3020});
    Call(F::ds_map_set, {map, 49, 3013});
}
