// The questions every moving thing asks of the area grid DUNGEON (32-pixel
// cells: 10 and above wall, 0 and below void, floor between): does a point
// or a line meet a blocked cell, is a cell floor or a lone pillar, can one
// instance see another, does a point lie in a cone; and the two moves that
// push a collision box back out of blocked cells.
#include <algorithm>
#include <cmath>

#include "Files/Support/Support_DsGrid.h"
#include "game/scripts/actors/Actors.h"
#include "game/scripts/actors/Actors_Internal.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/world/World.h"
#include "game/support/Support_Script.h"

namespace actors {

SCell DungeonCell(const qvx::Value& dungeon, qvx::Real column, qvx::Real row)
{
    SCell cell;
    if (!dungeon.IsReal()) return cell;
    const CDS_Grid* grid = DsGrid_Get(qvx::ToInt(qvx::Trunc(dungeon.AsReal())));
    if (grid == nullptr) return cell;
    const ScriptValue* v =
        grid->Cell(qvx::ToInt(qvx::Trunc(column)), qvx::ToInt(qvx::Trunc(row)));
    if (v == nullptr) return cell;
    cell.outside = false;
    cell.number = v->IsReal();
    cell.value = cell.number ? v->real : 0;
    return cell;
}

} // namespace actors

namespace {

using namespace qvx;
using actors::DungeonCell;
using actors::SCell;

// The runtime's round: to the nearest whole number, halves to even.
Real Round(Real r)
{
    return std::nearbyint(r.d);
}

// The cell under a point, by floor(round(p) / 32).
Real PointCell(Real p)
{
    return std::floor(Round(p).d / 32.0);
}

} // namespace

namespace qvx_units {

using namespace qvx;

struct CellTests : Script {
    using Script::Script;

    // The x, y pairs from argument `first` on, each judged by the cell
    // under its rounded position: 1 at the first whose cell `blocks`, else 0.
    template <class Blocks>
    Real AnyPoint(int first, Blocks blocks)
    {
        const Value dungeon = Global(G::DUNGEON);
        const int pairs = (ArgCount() - first) / 2;
        for (int k = 0; k < pairs; ++k) {
            const Real column = PointCell(ArgReal(first + 2 * k));
            if (blocks(DungeonCell(dungeon, column, PointCell(ArgReal(first + 2 * k + 1))))) return 1;
        }
        return 0;
    }

    // Whether cell (column, row) is floor, through cellIsFloor.
    bool IsFloor(Real column, Real row)
    {
        return CallScript(qvx_Script_cellIsFloor, {column, row}).IsTrue();
    }

    // The current instance's position, rounded and written back, with its
    // collision box's half extents: what both push-out moves start from.
    Real x, y, bw, bh;
    void RoundPosition()
    {
        x = Round(GetReal(B::x));
        y = Round(GetReal(B::y));
        Set(B::x, x);
        Set(B::y, y);
        bw = Self(I::boundary_width).AsReal();
        bh = Self(I::boundary_height).AsReal();
    }
};

} // namespace qvx_units

// Argument 0 the hovering flag, then x, y pairs: 1 when a point lies on a
// wall cell or, unless hovering, on a void cell.
QVX_SCRIPT_ON(CellTests, world_collision)
{
    if (ArgCount() < 1) return 0;
    if (ArgReal(0) > 0.5) return AnyPoint(1, [](const SCell& c) { return c.Wall(); });
    return AnyPoint(1, [](const SCell& c) { return c.Blocked(); });
}

// x, y pairs: 1 when a point lies on a wall or void cell.
QVX_SCRIPT_ON(CellTests, world_collision_ground)
{
    return AnyPoint(0, [](const SCell& c) { return c.Blocked(); });
}

// x, y pairs: 1 when a point lies on a wall cell.
QVX_SCRIPT_ON(CellTests, world_collision_hover)
{
    return AnyPoint(0, [](const SCell& c) { return c.Wall(); });
}

// (x1, y1) to (x2, y2), lower and upper bound, all rounded: 1 when a sample
// taken every 8 pixels from the start, short of the end point, lies on a
// cell at or below the lower or at or above the upper bound.
QVX_SCRIPT(world_collision_line)
{
    const Real x1 = Round(ArgReal(0)), y1 = Round(ArgReal(1));
    const Real x2 = Round(ArgReal(2)), y2 = Round(ArgReal(3));
    const Real low = Round(ArgReal(4)), high = Round(ArgReal(5));
    const Real d = Call(F::point_distance, {x1, y1, x2, y2}).AsReal();
    const Real samples = Trunc(d / 8);
    if (samples < 1) return 0;
    const Value dir = Call(F::point_direction, {x1, y1, x2, y2});
    const Real dx = Call(F::lengthdir_x, {8, dir}).AsReal();
    const Real dy = Call(F::lengthdir_y, {8, dir}).AsReal();
    const Value dungeon = Global(G::DUNGEON);
    Real x = x1, y = y1;
    for (double i = 0; i < samples.d; i += 1) {
        if (DungeonCell(dungeon, std::floor(x.d / 32.0), std::floor(y.d / 32.0)).Beyond(low, high)) return 1;
        x += dx;
        y += dy;
    }
    return 0;
}

// 1 when cell (column, row) lies inside the grid and is floor.
QVX_SCRIPT(cellIsFloor)
{
    if (CallScript(qvx_Script_cellOutsideBounds, {Arg(0), Arg(1)}).IsTrue()) return 0;
    return DungeonCell(Global(G::DUNGEON), ArgReal(0), ArgReal(1)).Floor() ? 1 : 0;
}

// 1 when the four orthogonal neighbours of cell (column, row) all lie
// inside the grid and are floor; the cell itself is not read.
QVX_SCRIPT(cellIsPillar)
{
    const Value dungeon = Global(G::DUNGEON);
    const Real w = Call(F::ds_grid_width, {dungeon}).AsReal();
    const Real h = Call(F::ds_grid_height, {dungeon}).AsReal();
    const Real c = ArgReal(0), r = ArgReal(1);
    const bool above = r - 1 >= 0 && DungeonCell(dungeon, c, r - 1).Floor();
    const bool below = r + 1 < h && DungeonCell(dungeon, c, r + 1).Floor();
    const bool right = c + 1 < w && DungeonCell(dungeon, c + 1, r).Floor();
    const bool left = c - 1 >= 0 && DungeonCell(dungeon, c - 1, r).Floor();
    return above && below && right && left ? 1 : 0;
}

// 1 when no wall cell lies on the line from the current instance to the
// other instance (void does not block the view).
QVX_SCRIPT(hasLOS)
{
    const Value blocked = CallScript(qvx_Script_world_collision_line,
                                     {Get(B::x), Get(B::y), GetOf(other, B::x), GetOf(other, B::y), -1, 10});
    return blocked.IsTrue() ? 0 : 1;
}

// (px, py) the point, (ax, ay) the apex, range, half angle, facing: 1 when
// the point lies strictly within the half angle of the facing and strictly
// closer than the range.
QVX_SCRIPT(point_in_cone)
{
    const Value dir = Call(F::point_direction, {Arg(2), Arg(3), Arg(0), Arg(1)});
    const Real diff = std::fabs(Call(F::angle_difference, {Arg(6), dir}).AsReal().d);
    if (!(diff < ArgReal(5))) return 0;
    return Call(F::point_distance, {Arg(0), Arg(1), Arg(2), Arg(3)}).AsReal() < ArgReal(4) ? 1 : 0;
}

// Pushes the collision box out of blocked cells corner by corner (top-left,
// top-right, bottom-left, bottom-right), each pushed edge coming to one
// pixel inside the cell under the centre; a centre still off the floor
// afterwards goes back to where the step began.
QVX_SCRIPT_ON(CellTests, move_contact_cell)
{
    const Value dungeon = Global(G::DUNGEON);
    for (int corner = 0; corner < 4; ++corner) {
        RoundPosition();
        const Real gx = Div(x, 32) * 32, gy = Div(y, 32) * 32;
        const Real x1 = x - bw, x2 = x + bw, y1 = y - bh, y2 = y + bh;
        const Real cx = Div((corner & 1) ? x2 : x1, 32);
        const Real cy = Div((corner & 2) ? y2 : y1, 32);
        if (!DungeonCell(dungeon, cx, cy).Blocked()) continue;
        const Real ox = bw + 16 - std::fabs((x - (cx * 32 + 16)).d);
        const Real oy = bh + 16 - std::fabs((y - (cy * 32 + 16)).d);
        const Real left = gx - x1, right = x2 - (gx + 32) + 1;
        const Real top = gy - y1, bottom = y2 - (gy + 32) + 1;
        if (ox < oy) {
            if (left >= right) Set(B::x, x + left + 1);
            else if (right > left) Set(B::x, x - (right + 1));
        } else {
            if (top >= bottom) Set(B::y, y + top + 1);
            else if (bottom > top) Set(B::y, y - (bottom + 1));
        }
    }
    const Real px = GetReal(B::x), py = GetReal(B::y);
    if (!IsFloor(Div(px, 32), Div(py, 32))) {
        Set(B::x, Get(B::xprevious));
        Set(B::y, Get(B::yprevious));
        CallScript(qvx_Script_debug_log_add, {"warp to prev"});
    }
    return 0;
}

// Pushes the collision box, along one axis at most, out of the wall cells
// beside the cell under its centre, flush with that cell's edges; floor and
// void beside it do not count.
QVX_SCRIPT_ON(CellTests, move_outside_cell)
{
    RoundPosition();
    const Value dungeon = Global(G::DUNGEON);
    const Real cx = Div(x, 32), cy = Div(y, 32);
    const Real gx = cx * 32, gy = cy * 32;
    Real left = gx - (x - bw), right = (x + bw) - (gx + 32) + 1;
    Real top = gy - (y - bh), bottom = (y + bh) - (gy + 32) + 1;
    // A neighbour counts only when it is a wall (or lies outside the grid).
    const auto clearUnlessWall = [&](Real& reach, Real column, Real row) {
        if (reach == 0) return;
        const SCell n = DungeonCell(dungeon, column, row);
        if (!n.outside && n.number && Real(n.value) >= 0 && Real(n.value) < 10) reach = 0;
    };
    clearUnlessWall(left, cx - 1, cy);
    clearUnlessWall(right, cx + 1, cy);
    clearUnlessWall(top, cx, cy - 1);
    clearUnlessWall(bottom, cx, cy + 1);
    const Real mx = std::max(left.d, right.d), my = std::max(top.d, bottom.d);
    if (mx > my && mx > 0) {
        if (left > 0) Set(B::x, x + left);
        else if (right > 0) Set(B::x, x - right);
    } else if (my > 0) {
        if (top > 0) Set(B::y, y + top);
        else if (bottom > 0) Set(B::y, y - bottom);
    }
    return 0;
}
