// The buff calculation frame: one column's effect on the actor (buffCalc),
// every column (buffCalcAll), and which buffs ask for a player's rebuild
// when they end (buffCallRecalc).
#include "game/scripts/buffs/Buffs.h"
#include "game/scripts/buffs/BuffsCalc_Internal.h"

namespace {

// The buffs whose end needs a player's stats rebuilt, as inclusive ranges.
// "Recharge" (70) is among them: its effect multiplies mana regeneration,
// which only a rebuild takes back.
struct BuffsCalcRange {
    int first, last;
};
constexpr BuffsCalcRange kBuffsCalcRecalc[] = {
    {5, 7},     {9, 10},    {35, 38},   {44, 47},   {49, 49},   {51, 54},   {60, 60},     {65, 68},
    {70, 70},   {77, 82},   {87, 88},   {90, 108},  {113, 116}, {118, 118}, {120, 130},   {132, 133},
    {135, 136}, {138, 154}, {156, 157}, {160, 163}, {170, 170}, {173, 176}, {178, 180},   {182, 185},
    {188, 194}, {196, 199}, {201, 201}, {203, 205}, {207, 218}, {220, 220}, {222, 222},   {225, 226},
    {228, 229}, {1008, 1008}, {1016, 1016}, {2001, 2001}, {2047, 2047},
};

} // namespace

// buffCalc(column): the effect of the buff in that column of the current
// actor's grid; an empty column or an id without an effect does nothing.
QVX_SCRIPT_NO_VALUE_ON(BuffsCalcColumn, buffCalc)
{
    Begin(Arg(0));
    const Real id = Cell(buffgrid::kRowId).AsReal();
    if (!(id > 0.5)) return;
    const int which = ToInt(Trunc(id));
    if (!Plain(which)) Special(which);
}

// buffCalcAll(): buffCalc for every occupied column, from column 0 up.
QVX_SCRIPT_NO_VALUE(buffCalcAll)
{
    for (int c = 0; c < buffgrid::kColumns; ++c) {
        if (Call(F::ds_grid_get, {Self(I::buff), c, buffgrid::kRowId}).AsReal() > 0.5)
            CallScript(qvx_Script_buffCalc, {c});
    }
}

// buffCallRecalc(id): 1 when the end of that buff needs a player's rebuild.
QVX_SCRIPT(buffCallRecalc)
{
    const Real id = Trunc(ArgReal(0));
    for (const BuffsCalcRange& r : kBuffsCalcRecalc)
        if (id >= r.first && id <= r.last) return 1;
    return 0;
}
