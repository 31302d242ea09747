// Read-only lookups over the enchant registry and an item's enchant slots:
// id ranges and kinds, worth, stacking, affix placement, the slot holding an
// enchant, names, affix words and colours, and the class element filters of
// candidate lists.
#include <cmath>
#include <cstdint>

#include "game/scripts/enchants/Enchants.h"
#include "game/scripts/items/Items_Internal.h"
#include "game/support/Support_Script.h"

namespace {

using namespace qvx;

// The whole part of an enchant id, for the switches on ids.
int64_t Lookup_IdPart(Real id)
{
    const double t = std::trunc(id.d);
    return std::isfinite(t) && std::fabs(t) < 1e15 ? static_cast<int64_t>(t) : -1;
}

bool Lookup_In(int64_t n, int64_t lo, int64_t hi) { return n >= lo && n <= hi; }

double Lookup_Worth(int64_t n)
{
    if (Lookup_In(n, 3, 7) || n == 12) return 1.1;
    if (n == 9 || n == 10 || n == 55) return 1.3;
    if (n == 13 || n == 19 || n == 21 || n == 24 || Lookup_In(n, 34, 38) || n == 45 || n == 46 || n == 51 ||
        n == 98 || n == 99 || Lookup_In(n, 103, 105))
        return 2.5;
    if (n == 20 || n == 33 || n == 49 || n == 50 || n == 100 || n == 101) return 3;
    if (Lookup_In(n, 39, 44) || n == 102) return 3.5;
    if (Lookup_In(n, 14, 18) || n == 27 || Lookup_In(n, 106, 112)) return 4.5;
    if (n == 25 || n == 47 || n == 48 || n == 56) return 5;
    if (Lookup_In(n, 28, 32) || Lookup_In(n, 57, 63) || Lookup_In(n, 65, 89) || Lookup_In(n, 92, 94)) return 6;
    return 1;
}

bool Lookup_HasSuffix(int64_t n)
{
    return Lookup_In(n, 39, 44) || n == 48 || n == 53 || n == 59 || n == 60 || n == 65 || n == 66 || n == 68 ||
           n == 69 || Lookup_In(n, 71, 75) || n == 78 || n == 88 || n == 89 || n == 105;
}

// An enchant colour: plain, or the merge of two colours by an amount.
struct SColour {
    int16_t id;
    int32_t a;
    int32_t b;
    double amount;   // below 0: plain colour a
};

constexpr double kPlain = -1;

const SColour kColours[] = {
    {9, 0x5137A0, 0, kPlain},           {10, 0x800080, 0, kPlain},          {27, 0x34373C, 0x000000, 0.5},
    {28, 0xE6FF00, 0xFFFFFF, 0.5},      {29, 0xFFBE00, 0xFFFFFF, 0.5},      {30, 0x0046FF, 0xFFFFFF, 0.5},
    {31, 0x32B5AC, 0xFFFFFF, 0.5},      {32, 0x00D7FF, 0xFFFFFF, 0.5},      {33, 0x404040, 0, kPlain},
    {34, 0x0046FF, 0x000000, 0.5},      {35, 0xFFBE00, 0x000000, 0.5},      {36, 0x32B5AC, 0x000000, 0.5},
    {37, 0xE6FF00, 0xFFFFFF, 0.5},      {38, 0x00D7FF, 0xFFFFFF, 0.5},      {39, 0x0046FF, 0, kPlain},
    {40, 0xFFBE00, 0, kPlain},          {41, 0x32B5AC, 0, kPlain},          {42, 0xE6FF00, 0, kPlain},
    {43, 0x00D7FF, 0, kPlain},          {44, 0xB6BCA7, 0, kPlain},          {47, 0xFF00FF, 0x000000, 0.5},
    {48, 0x00C8FF, 0, kPlain},          {52, 0xFA00B4, 0x000000, 0.5},      {53, 0xFA00B4, 0, kPlain},
    {58, 0x800080, 0, kPlain},          {59, 0x00FF00, 0xFFFFFF, 0.5},      {60, 0x40A0FF, 0x000000, 0.5},
    {61, 0x00D7FF, 0xFFFFFF, 0.5},      {62, 0x00FFFF, 0, kPlain},          {63, 0x0046FF, 0x000000, 0.5},
    {64, 0x00D7FF, 0xFFFFFF, 0.5},      {65, 0xFF00FF, 0x000000, 0.5},      {66, 0x0046FF, 0x000000, 0.5},
    {67, 0x0606C0, 0xBF5A32, 0.5},      {68, 0x0000FF, 0x000000, 0.5},      {69, 0x0606C0, 0xFFFFFF, 0.5},
    {70, 0xBF5A32, 0xFFFFFF, 0.5},      {71, 0x00D7FF, 0xFFFFFF, 0.5},      {72, 0x008000, 0x00FF00, 0.5},
    {73, 0x0606C0, 0xB6BCA7, 0.5},      {74, 0xB6BCA7, 0x0046FF, 0.5},      {75, 0x0606C0, 0, kPlain},
    {76, 0xFA00B4, 0xFFBE00, 0.5},      {77, 0x000080, 0, kPlain},          {78, 0xFA00B4, 0x000000, 0.1},
    {79, 0xB6BCA7, 0x000000, 0.5},      {80, 0xFFBE00, 0x000000, 0.5},      {81, 0x00D7FF, 0x000000, 0.5},
    {82, 0xFA00B4, 0x000000, 0.5},      {83, 0xE6FF00, 0x000000, 0.5},      {84, 0x00FFFF, 0x000000, 0.5},
    {85, 0x32B5AC, 0x000000, 0.5},      {86, 0x0046FF, 0x000000, 0.5},      {87, 0x00D7FF, 0x000000, 0.5},
    {88, 0x0606C0, 0x000000, 0.5},      {89, 0x0046FF, 0x000000, 0.2},      {93, 0xFFFF00, 0xFFFFFF, 0.3},
    {94, 0x404040, 0, kPlain},          {106, 0x0046FF, 0, kPlain},         {107, 0x32B5AC, 0, kPlain},
    {108, 0xFFBE00, 0, kPlain},         {109, 0xE6FF00, 0, kPlain},         {110, 0x333396, 0, kPlain},
    {111, 0x00D7FF, 0, kPlain},         {112, 0xFA00B4, 0, kPlain},
};

// The element damage enchants of each class (1 to 4): the four that fit, in
// the order they are appended, and the three that are removed, in order.
struct SClassElements {
    int16_t fitting[4];
    int16_t removed[3];
};

const SClassElements kClassElements[4] = {
    {{44, 39, 42, 43}, {53, 41, 40}},
    {{44, 39, 42, 40}, {53, 41, 43}},
    {{41, 44, 40, 42}, {53, 39, 43}},
    {{41, 40, 39, 53}, {43, 44, 42}},
};

// The class as 0 to 4, -1 for any other number.
int Lookup_Class(Real c)
{
    const double t = std::trunc(c.d);
    return t >= 0 && t <= 4 ? static_cast<int>(t) : -1;
}

} // namespace

// ---- Id ranges and kinds --------------------------------------------------------------------

QVX_SCRIPT(enchantIsGem)
{
    const Real id = ArgReal(0);
    return id >= 500 && id < 1000 ? 1 : 0;
}

QVX_SCRIPT(enchantIsEpic)
{
    const Real id = ArgReal(0);
    return id >= 1000 && id < 1300 ? 1 : 0;
}

namespace {

// 1 when the registry gives the enchant the kind `kind`.
Value Lookup_IsKind(const Value& kindFound, int kind)
{
    if (kindFound.IsUndefined()) return 0;
    return std::fabs(kindFound.AsReal().d - kind) <= ValueEpsilon ? 1 : 0;
}

} // namespace

QVX_SCRIPT(enchantIsMinor)
{
    return Lookup_IsKind(Call(F::ds_map_find_value, {Global(G::enchantType).Get(), Arg(0)}), 1);
}

QVX_SCRIPT(enchantIsMajor)
{
    return Lookup_IsKind(Call(F::ds_map_find_value, {Global(G::enchantType).Get(), Arg(0)}), 2);
}

QVX_SCRIPT(enchantIsUlti)
{
    return Lookup_IsKind(Call(F::ds_map_find_value, {Global(G::enchantType).Get(), Arg(0)}), 3);
}

QVX_SCRIPT(enchantIsLevelBased)
{
    const Real p = Call(F::ds_list_find_index, {Global(G::enchantLevelBased).Get(), Arg(0)}).AsReal();
    return std::fabs(p.d + 1) > ValueEpsilon ? 1 : 0;
}

// The orbs, Sturdy, Sludge Threads, Phasewalk, Ironsole and every epic id.
QVX_SCRIPT(enchantCantStack)
{
    const int64_t n = Lookup_IdPart(ArgReal(0));
    if (Lookup_In(n, 28, 33) || Lookup_In(n, 92, 94)) return 1;
    return ArgReal(0) >= 1000 ? 1 : 0;
}

// 1 when the enchant's affix word goes after the item name ("of Fire").
QVX_SCRIPT(enchantHasSuffix) { return Lookup_HasSuffix(Lookup_IdPart(ArgReal(0))) ? 1 : 0; }

QVX_SCRIPT(enchantGetWorth)
{
    if (ArgReal(0) >= 1000) return 10;
    const int64_t n = Lookup_IdPart(ArgReal(0));
    return Lookup_In(n, 1, 112) ? Lookup_Worth(n) : 1.0;
}

// Kept for its callers by name; it does nothing.
QVX_SCRIPT_NO_VALUE(enchantGetSlot) {}

// ---- Enchant slots ----------------------------------------------------------------------------

QVX_SCRIPT(itemGetEnchant)
{
    const Value id = Call(F::ds_map_find_value, {Arg(0), Value("enchant") + Call(F::string, {Arg(1)})});
    return id.IsUndefined() ? Value(0) : id;
}

QVX_SCRIPT(itemGetEnchantValue)
{
    return Call(F::ds_map_find_value, {Arg(0), Value("enchant_value") + Call(F::string, {Arg(1)})});
}

// The first slot holding the enchant, or -4.
QVX_SCRIPT(itemGetEnchantSlot)
{
    const int32_t count = ToInt(Trunc(Global(G::enchantmax).AsReal()));
    const Value id = Arg(1);
    for (int32_t i = 0; i < count; ++i)
        if (CallScript(qvx_Script_itemGetEnchant, {Arg(0), i}) == id) return i;
    return -4;
}

QVX_SCRIPT(itemHasEnchant)
{
    const int32_t count = ToInt(Trunc(Global(G::enchantmax).AsReal()));
    const Value id = Arg(1);
    for (int32_t i = 0; i < count; ++i)
        if (Call(F::ds_map_find_value, {Arg(0), Items_Key("enchant", i)}) == id) return 1;
    return 0;
}

// ---- Names, affix words, colours ----------------------------------------------------------

QVX_SCRIPT(itemEnchantGetName)
{
    const Value name = Call(F::string, {Call(F::ds_map_find_value, {Global(G::enchantName).Get(), Arg(0)})});
    return name == Value("0") ? Value("err0r") : name;
}

// (id, suffix, capped): the affix word with the blank that joins it to the
// item name; "" for an enchant without words.
QVX_SCRIPT(itemEnchantGetFix)
{
    const Value map = Arg(2).IsTrue() ? Global(G::enchantSuperFix).Get() : Global(G::enchantFix).Get();
    const Value word = Call(F::ds_map_find_value, {map, Arg(0)});
    if (word.IsUndefined()) return "";
    return Arg(1).IsTrue() ? Value(" ") + word : word + Value(" ");
}

QVX_SCRIPT(itemEnchantGetColor)
{
    const int64_t n = Lookup_IdPart(ArgReal(0));
    for (const SColour& c : kColours) {
        if (c.id != n) continue;
        if (c.amount < 0) return c.a;
        return Call(F::merge_colour, {c.a, c.b, c.amount});
    }
    return -4;
}

// ---- Class element filters ----------------------------------------------------------------

// (class, list): takes the element damage enchants that do not fit the class
// out of the list; for class 0 Holy and Shadow go unless their class plays.
QVX_SCRIPT_NO_VALUE(enchantRemoveRestrictedElements)
{
    const int c = Lookup_Class(ArgReal(0));
    const Value list = Arg(1);
    auto remove = [&](int id) {
        Call(F::ds_list_delete, {list, Call(F::ds_list_find_index, {list, id})});
    };
    if (c >= 1) {
        for (int16_t id : kClassElements[c - 1].removed) remove(id);
    } else if (c == 0) {
        if (!Global(G::classPlaying).At(1).IsTrue()) remove(43);
        if (!Global(G::classPlaying).At(4).IsTrue()) remove(53);
    }
}

// (class, target, source): appends the element damage enchants that fit the
// class (class 0: those of every class in play) to the target list; for a
// class 1 to 4 a source list with entries is appended in their place.
QVX_SCRIPT_NO_VALUE(enchantAddElementFitClass)
{
    const int c = Lookup_Class(ArgReal(0));
    const Value target = Arg(1);
    auto appendFitting = [&](int cls) {
        const int16_t* f = kClassElements[cls - 1].fitting;
        Call(F::ds_list_add, {target, f[0], f[1], f[2], f[3]});
    };
    if (c == 0) {
        for (int cls : {1, 4, 3, 2})
            if (Global(G::classPlaying).At(cls).IsTrue()) appendFitting(cls);
    } else if (c >= 1) {
        const Value source = Arg(2);
        const int32_t n = ToInt(Call(F::ds_list_size, {source}).AsReal());
        if (n == 0) {
            appendFitting(c);
            return;
        }
        for (int32_t i = 0; i < n; ++i) Call(F::ds_list_add, {target, Call(F::ds_list_find_value, {source, i})});
    }
}
