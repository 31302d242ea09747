// Grid and list operations the built-in families lack: filling a rectangle
// of a grid, looking along the two arms of a cross around a cell, finding a
// list element with a stride, and shuffling a list in groups.
#include <cmath>
#include <string_view>

#include "Files/Support/Support_DsGrid.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/support/Support_Script.h"

namespace {

int32_t Grids_Cell(qvx::Real position)
{
    return qvx::ToInt(qvx::Trunc(position));
}

qvx::Value Grids_Read(int32_t grid, qvx::Real x, qvx::Real y)
{
    return qvx::Value(DsGrid_CellAddress(grid, Grids_Cell(x), Grids_Cell(y)));
}

// "less than" of the script language: same kind only.
bool Grids_Less(const qvx::Value& a, const qvx::Value& b)
{
    if (a.IsReal() && b.IsReal()) return a.AsReal() < b.AsReal();
    if (a.IsString() && b.IsString()) return std::string_view(a.Text()) < std::string_view(b.Text());
    return false;
}

} // namespace

// Columns x1..x2 and rows y1..y2, both inclusive, counted from the
// arguments as given (x1 0.5 to 2 fills columns 0 and 1). Without
// `overwrite` only cells holding the number 0 are filled.
QVX_SCRIPT(grid_set_region)
{
    const int32_t grid = ToInt(ArgReal(0));
    const Value value = Arg(5);
    const bool overwrite = ArgReal(6) > 0.5;
    for (Real i = ArgReal(1); i <= ArgReal(3); i += 1) {
        for (Real j = ArgReal(2); j <= ArgReal(4); j += 1) {
            if (!overwrite) {
                const Value cell = Grids_Read(grid, i, j);
                if (!(cell.IsReal() && cell.AsReal() == 0)) continue;
            }
            DsGrid_SetValue(grid, Grids_Cell(i), Grids_Cell(j), value.Raw());
        }
    }
    return Value();
}

// 1 when the value was seen on the cross after the last step whose arm left
// the grid's inner cells (such a step clears what was found before). The
// centre, the border rows and columns are never looked at.
QVX_SCRIPT(grid_value_exists_cross)
{
    const int32_t grid = ToInt(ArgReal(0));
    const Real x = ArgReal(1);
    const Real y = ArgReal(2);
    const Value value = Arg(5);
    const Real w = Call(F::ds_grid_width, {Arg(0)}).AsReal() - 1;
    const Real h = Call(F::ds_grid_height, {Arg(0)}).AsReal() - 1;
    Real found = 0;
    Real i = 1;
    for (Real n = 0; n < Trunc(ArgReal(3)); n += 1, i += 1) {
        if (x + i < w && x - i > 0) {
            if (Grids_Read(grid, x + i, y) == value) found = 1;
            if (Grids_Read(grid, x - i, y) == value) found = 1;
        } else {
            found = 0;
        }
    }
    Real j = 1;
    for (Real n = 0; n < Trunc(ArgReal(4)); n += 1, j += 1) {
        if (y + j < h && y - j > 0) {
            if (Grids_Read(grid, x, y + j) == value) found = 1;
            if (Grids_Read(grid, x, y - j) == value) found = 1;
        } else {
            found = 0;
        }
    }
    return found;
}

// The smallest value on the cross (centre excluded), or 1e16; cells beyond
// the grid read as its first cell.
QVX_SCRIPT(grid_value_min_cross)
{
    const int32_t grid = ToInt(ArgReal(0));
    const Real x = ArgReal(1);
    const Real y = ArgReal(2);
    Value least = 10000000000000000.0;
    auto look = [&](Real cx, Real cy) {
        const Value v = Grids_Read(grid, cx, cy);
        if (Grids_Less(v, least)) least = v;
    };
    Real i = 1;
    for (Real n = 0; n < Trunc(ArgReal(3)); n += 1, i += 1) {
        look(x + i, y);
        look(x - i, y);
    }
    Real j = 1;
    for (Real n = 0; n < Trunc(ArgReal(4)); n += 1, j += 1) {
        look(x, y + j);
        look(x, y - j);
    }
    return least;
}

// The first position 0, step, 2 step ... holding the value; 0 when none
// does (or the step is not positive).
QVX_SCRIPT(list_find_index_ext)
{
    const Real step = ArgReal(2);
    if (!(step > 0)) return 0;
    const Real n = Call(F::ds_list_size, {Arg(0)}).AsReal();
    for (Real i = 0; i < n; i += step)
        if (Call(F::ds_list_find_value, {Arg(0), i}) == Arg(1)) return i;
    return 0;
}

// Size / k passes, each moving the k elements from a drawn group start to
// the end of the list; one random draw a pass. A group size that is not
// positive does nothing.
QVX_SCRIPT(list_shuffle_ext)
{
    const Value list = Arg(0);
    const Real k = ArgReal(1);
    if (!(k > 0)) return Value();
    const Real n = Call(F::ds_list_size, {list}).AsReal() / k;
    for (Real pass = 0; pass < Trunc(n); pass += 1) {
        const Real p = k * Call(F::irandom, {Call(F::floor, {(n - 1) / k})}).AsReal();
        for (Real m = 0; m < Trunc(k); m += 1) {
            const Value v = Call(F::ds_list_find_value, {list, p});
            Call(F::ds_list_delete, {list, p});
            Call(F::ds_list_add, {list, v});
        }
    }
    return Value();
}
