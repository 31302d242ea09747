// Elements: the five maps that turn an element id into its damage-bonus
// stat, its resistance stat, its name and its colour, and an upper-case
// keyword back into the id; and the getters the damage resolution uses.
#include "game/scripts/actors/Actors.h"
#include "game/support/Support_Script.h"

namespace {

constexpr double kNoElement = -4;
constexpr double kPlainTextColour = 13824767;

struct ElementRow {
    double id;
    const char* name;
    const char* keyword;    // nullptr: none
    double damageStat;      // -1: none
    double resistanceStat;  // -1: none
    double colour;
};

constexpr ElementRow kElements[] = {
    {0, "Physical", "PHYSICAL", 45, 39, 11975847},
    {1, "Fire", "FIRE", 40, 50, 18175},
    {2, "Frost", "FROST", 41, 51, 16760320},
    {3, "Lightning", "LIGHTNING", 42, 52, 15138560},
    {4, "Poison", "POISON", 43, 53, 3323308},
    {5, "Holy", "HOLY", 44, 54, 55295},
    {6, "Shadow", "SHADOW", 58, 57, 16384180},
    {99, "Ethereal", "ETHEREAL", -1, 98, 13824767},
    {kNoElement, "N/A", nullptr, -1, -1, 13824767},
};

} // namespace

// Builds the five element maps, each created just before it is filled;
// maps of an earlier call are left as they are.
QVX_SCRIPT(elementIni)
{
    const Value dmg = Call(F::ds_map_create);
    Global(G::elementDmg) = dmg;
    for (const ElementRow& e : kElements)
        if (e.damageStat >= 0) Call(F::ds_map_set, {dmg, e.id, e.damageStat});
    const Value res = Call(F::ds_map_create);
    Global(G::elementRes) = res;
    for (const ElementRow& e : kElements)
        if (e.resistanceStat >= 0) Call(F::ds_map_set, {res, e.id, e.resistanceStat});
    const Value str = Call(F::ds_map_create);
    Global(G::elementStr) = str;
    for (const ElementRow& e : kElements) Call(F::ds_map_set, {str, e.id, e.name});
    const Value keyword = Call(F::ds_map_create);
    Global(G::elementKeyword) = keyword;
    for (const ElementRow& e : kElements)
        if (e.keyword != nullptr) Call(F::ds_map_set, {keyword, e.keyword, e.id});
    const Value col = Call(F::ds_map_create);
    Global(G::elementCol) = col;
    for (const ElementRow& e : kElements) Call(F::ds_map_set, {col, e.id, e.colour});
    return 0;
}

// The stat that raises damage of the element; undefined when it has none.
QVX_SCRIPT(elementGetDamageID)
{
    return Call(F::ds_map_find_value, {Global(G::elementDmg), Arg(0)});
}

// The stat that resists the element; undefined for no element.
QVX_SCRIPT(elementGetResistanceID)
{
    return Call(F::ds_map_find_value, {Global(G::elementRes), Arg(0)});
}

// The element's colour, the plain text colour when it has none.
QVX_SCRIPT(elementGetColor)
{
    const Value c = Call(F::ds_map_find_value, {Global(G::elementCol), Arg(0)});
    if (Call(F::is_undefined, {c}).IsTrue()) return kPlainTextColour;
    return c;
}
