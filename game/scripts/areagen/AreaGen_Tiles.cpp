// The area's tiles. A tile set is a sheet of 32 x 32 tiles on a 40-pixel
// pitch from (4, 4): sheet column c, row n is cut at (40c + 4, 40n + 4). The
// column of a cell's tile is its join mask (1 above, 2 below, 4 left,
// 8 right joins, as `tileRule` answers); floor value v takes row v - 1, wall
// kind k row k - 1 for its face and k - 2 for the top drawn on the cell
// above, row 7 the edges over void and the decorations, row 14 of the
// floating sheets the void edges.
//
// `dunBuild` tiles a whole generated grid once; `dunBuildATile` re-tiles one
// cell whose value changed; `dunBuildHighWalls` stacks four extra tiles above
// the walls of one kind on their own layer.
#include <array>
#include <cmath>

#include "game/scripts/actors/Actors.h"
#include "game/scripts/areagen/AreaGen.h"
#include "game/scripts/areagen/AreaGen_Internal.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/support/Support_Script.h"

namespace areagen {

namespace {

using qvx::Real;

// Equality with a constant, the epsilon included.
bool Near(Real a, double c)
{
    return std::fabs(a.d - c) <= ValueEpsilon;
}

// "not n": n is no script truth.
bool Empty(Real n)
{
    return !(n.d > 0.5);
}

// irandom(n).
Real Draw(Real n)
{
    return CallBuiltin(qvx::F::irandom, {n}).AsReal();
}

// floor(mask / 2) mod 2 is no truth: the neighbour below does not join.
bool LowerOpen(Real mask)
{
    return !(std::fmod(std::floor(mask.d * 0.5), 2.0) > 0.5);
}

// The five rule columns of the join table.
enum class ERules { Plain, Own, Exterior, Catacomb, Town, None };

ERules RulesOf(Real tileset)
{
    switch (qvx::ToInt(qvx::Trunc(tileset))) {
    case 23: case 24: case 25: case 31: case 33: case 35: case 37: return ERules::Plain;
    case 26: case 27: case 28: case 29: case 34: case 36: return ERules::Own;
    case 30: return ERules::Exterior;
    case 32: return ERules::Catacomb;
    case 22: return ERules::Town;
    default: return ERules::None;
    }
}

} // namespace

int TileJoin(Real tileset, Real c, Real n)
{
    const ERules rules = RulesOf(tileset);
    if (rules == ERules::None) return 0;
    const bool town = rules == ERules::Town;
    bool joins = false;
    if (Near(c, 9)) {
        joins = rules == ERules::Catacomb ? false : town ? n == c : n != Real(0);
    } else if (Near(c, 15)) {
        if (rules == ERules::Catacomb) joins = n >= c || Empty(n);
        else if (town) joins = n == c || Empty(n);
        else joins = n > Real(0);
    } else if (c >= Real(10)) {
        const bool ten = !(c > Real(10));
        const bool middle = !ten && c < Real(14);
        switch (rules) {
        case ERules::Plain: joins = n >= c; break;
        case ERules::Own: joins = n == c || Empty(n); break;
        case ERules::Exterior: joins = ten ? n == c || Empty(n) : n >= c && n <= Real(14); break;
        case ERules::Catacomb: joins = n >= c || Empty(n); break;
        default: joins = ten || middle ? n >= Real(10) && n < Real(14) : n == c || Empty(n); break;
        }
    } else if (Near(c, 2) || Near(c, 3) || Near(c, 4)) {
        joins = n == c;
    } else if (Near(c, 5) || Near(c, 6)) {
        if (town) return n == c ? 1 : 0;
        return Draw(1).d > 0.5 ? 1 : 0;
    } else if (Near(c, 1) || Near(c, 7)) {
        joins = false;
    } else {
        joins = town && n == c;
    }
    return joins ? 1 : 0;
}

void TileAdd(const qvx::Value& background, Real left, Real top, Real height, Real x, Real y, Real depth)
{
    CallBuiltin(qvx::F::tile_add, {background, left, top, 32, height, x, y, depth});
}

void CanopyAdd(const qvx::Value& background, Real kind, Real mask, Real column, Real row)
{
    const Real depth = -(32 * (row + 1) + 1);
    const Real top = 40 * (kind - 2) + 4;
    TileAdd(background, 4, top, 32, 32 * column, 32 * (row - 1), depth);
    const Real m = qvx::Trunc(mask);
    if (m.d < 0 || m.d > 14) return;
    const int bits = qvx::ToInt(m);
    if (!(bits & 2)) TileAdd(background, 44, top, 32, 32 * column, 32 * row, depth);
    if (!(bits & 1)) TileAdd(background, 84, top, 32, 32 * column, 32 * (row - 2), depth);
    if (!(bits & 8)) TileAdd(background, 164, top, 32, 32 * (column + 1), 32 * (row - 1), depth);
    if (!(bits & 4)) TileAdd(background, 324, top, 32, 32 * (column - 1), 32 * (row - 1), depth);
}

} // namespace areagen

using namespace areagen;

namespace {

// The four neighbours of a cell: values as read, then their join answers.
struct SSides {
    Real up, down, left, right;

    // Replaces the values by the answers, asked above, left, below, right.
    void Join(Real tileset, Real cell)
    {
        up = TileJoin(tileset, cell, up);
        left = TileJoin(tileset, cell, left);
        down = TileJoin(tileset, cell, down);
        right = TileJoin(tileset, cell, right);
    }
    Real Mask() const { return up + 2 * down + 4 * left + 8 * right; }
};

// The tile builder's state for one pass: the grid, the sheet and the facts
// of the tile set and location, read once.
struct STilePass {
    SGrid grid;
    Real lastX, lastY;
    qvx::Value sheet;
    Real tileset;
    std::array<Real, 15> canopy{};
    std::array<Real, 15> tall{};
    bool plain = false;
    Real hasVoid, groundUnderWall, groundHeight, deepWall;
    bool isFloat = false;
    Real below;
    Real count;

    Real At(Real x, Real y) const { return grid.At(x, y); }
    SSides Around(Real x, Real y) const { return {At(x, y - 1), At(x, y + 1), At(x - 1, y), At(x + 1, y)}; }

    void GroundColumn(Real cx, Real cy, Real mask, bool voidBelow);
    void Floor(Real cx, Real cy, Real cell, Real mask);
    void Wall(Real cx, Real cy, Real cell, Real mask, bool voidBelow);
};

// Cell 9 over a location with ground height: the column pieces hanging
// below it, its cap, and now and then a decoration on the column.
void STilePass::GroundColumn(Real cx, Real cy, Real mask, bool voidBelow)
{
    const int pieces = qvx::ToInt(qvx::Trunc(groundHeight));
    Real k = 1;
    for (int i = 0; i < pieces; ++i, k += 1)
        TileAdd(sheet, mask * 40 + 4, (deepWall - 1) * 40 + 4, k == groundHeight ? 32 : 24, cx * 32, cy * 32 + 24 * k,
                1000);
    if (canopy[size_t(qvx::ToInt(qvx::Trunc(deepWall)))].d > 0.5)
        CanopyAdd(sheet, deepWall, mask, cx, cy + 1);
    else
        TileAdd(sheet, mask * 40 + 4, (deepWall - 2) * 40 + 4, 32, cx * 32, cy * 32, 1000);
    if (plain || voidBelow || !LowerOpen(mask)) return;
    if (Draw(3).d > 0) return;
    const Real k2 = Draw(14);
    const Real j = Draw(qvx::Trunc(groundHeight));
    TileAdd(sheet, k2 * 40 + 44, 284, 32, cx * 32, (cy + j) * 32, 1000);
}

// A floor cell; floors 1 and 7 take a random sheet column one time in 25.
void STilePass::Floor(Real cx, Real cy, Real cell, Real mask)
{
    if (!plain && (Near(cell, 1) || Near(cell, 7)) && Draw(24).d <= 0) mask = Draw(15);
    TileAdd(sheet, mask * 40 + 4, (cell - 1) * 40 + 4, 32, cx * 32, cy * 32, 1000);
}

// A wall cell: ground under it, its face, the tall-wall pieces, its top (or
// canopy) and now and then a decoration at its foot.
void STilePass::Wall(Real cx, Real cy, Real cell, Real mask, bool voidBelow)
{
    const Real under = At(cx, cy + 1);
    if (groundUnderWall >= Real(1) && under.d > 0.5)
        TileAdd(sheet, 4, (groundUnderWall - 1) * 40 + 4, 32, cx * 32, cy * 32, 1000);
    if (!voidBelow) below = under;
    if (qvx::Trunc(hasVoid).d > 0 || qvx::Trunc(below).d > 0)
        TileAdd(sheet, mask * 40 + 4, (cell - 1) * 40 + 4, 32, cx * 32, cy * 32, -((cy + 1) * 32));
    const size_t kind = size_t(qvx::ToInt(qvx::Trunc(cell)));   // 10 to 14
    const Real layers = tall[kind];
    if (layers.d > 0.5) {
        const int n = qvx::ToInt(qvx::Trunc(layers));
        for (int k = 0; k < n; ++k)
            TileAdd(sheet, mask * 40 + 4, (cell - 1) * 40 + 4, 24, cx * 32, cy * 32 - (k + 1) * 24,
                    -((cy + 1 + k) * 32));
    }
    if (canopy[kind].d > 0.5)
        CanopyAdd(sheet, cell, mask, cx, cy + layers * 0.75);
    else
        TileAdd(sheet, mask * 40 + 4, (cell - 2) * 40 + 4, 32, cx * 32, (cy - 1) * 32 - layers * 24,
                -((cy + 1 + layers) * 32));
    if (plain || !Near(cell, 10) || voidBelow || !LowerOpen(mask)) return;
    if (Draw(3).d > 0) return;
    TileAdd(sheet, Draw(14) * 40 + 44, 284, 32, cx * 32, cy * 32, -((cy + 1) * 32));
}

} // namespace

// Tiles every inner cell of DUNGEON, column by column, each from the top:
// cells of 1 to 14 (99 taken as 1) by their value and join mask; in a
// floating tile set, empty cells (0, or above 14) beside land get a void
// edge. Logs the count of tiled cells and void edges. The caller's `d`, `l`
// and `r` keep the joins of the last cell whose neighbours were read.
QVX_SCRIPT_NO_VALUE(dunBuild)
{
    CallScript(qvx_Script_debug_log_add, {"==== BUILDING TILES ===="});
    STilePass p;
    p.grid = GridOf(Global(G::DUNGEON));
    p.lastX = p.grid.width - 1;
    p.lastY = p.grid.height - 1;
    p.sheet = Global(G::area_tileset).Get();
    p.tileset = p.sheet.AsReal();
    const Real location = Global(G::worldlocation).AsReal();
    for (int k : {10, 12, 14}) p.canopy[size_t(k)] = TilesetCanopy(p.tileset, k) ? 1 : 0;
    for (int k : {10, 12, 14}) p.tall[size_t(k)] = LocationTallWall(location, k);
    p.below = 0;
    p.count = 0;
    p.plain = Near(location, 0) || Near(location, 997);
    p.hasVoid = TilesetHasVoid(p.tileset) ? 1 : 0;
    p.groundUnderWall = TilesetGroundUnderWall(p.tileset);
    p.isFloat = TilesetIsFloat(p.tileset);
    p.groundHeight = LocationGroundHeight(location);
    p.deepWall = LocationDeepWall(location);

    SSides last{};
    bool joined = false;
    for (Real cx = 1; cx < p.lastX; cx += 1) {
        for (Real cy = 1; cy < p.lastY; cy += 1) {
            Real cell = p.At(cx, cy);
            if (Near(cell, 99)) cell = 1;
            if (Near(cell, 0) || cell > Real(14)) {
                if (!p.isFloat) continue;
                SSides s = p.Around(cx, cy);
                s.Join(p.tileset, 15);
                last = s;
                joined = true;
                const Real mask = s.Mask();
                if (mask.d > 0.5) {
                    p.count += 1;
                    TileAdd(p.sheet, 4 + 40 * mask, 564, 32, 32 * cx, 32 * cy, 1000);
                }
                continue;
            }
            p.count += 1;
            const bool voidBelow = p.hasVoid.d > 0.5 && !(p.At(cx, cy + 1).d > 0.5);
            SSides s = p.Around(cx, cy);
            s.Join(p.tileset, cell);
            last = s;
            joined = true;
            const Real mask = s.Mask();
            if (Near(cell, 9) && qvx::Trunc(p.groundHeight).d > 0)
                p.GroundColumn(cx, cy, mask, voidBelow);
            else if (cell < Real(10))
                p.Floor(cx, cy, cell, mask);
            else
                p.Wall(cx, cy, cell, mask, voidBelow);

            // The edge over the void below, on that empty cell.
            if (cy + 1 < p.lastY && voidBelow) {
                const Real left = cell < Real(10) || cell > Real(14)
                                      ? Real(4)
                                      : Real(double(qvx::ToInt(qvx::Trunc(cell - 10)) / 2) * 40 + 4);
                TileAdd(p.sheet, left, 284, 32, cx * 32, (cy + 1) * 32, 1000);
            }
        }
    }
    if (joined) {
        Self(I::d) = last.down;
        Self(I::l) = last.left;
        Self(I::r) = last.right;
    }
    StringBuilder line;
    line << "TILES COUNT FINAL: " << Call(F::string, {p.count});
    CallScript(qvx_Script_debug_log_add, {line.Take()});
}

// argument0 wall kind, 1 join mask, 2 column, 3 row (may be fractional):
// the canopy's centre on the cell above, and an overhang on each side whose
// neighbour does not join.
QVX_SCRIPT_NO_VALUE(tile_add_canopy)
{
    CanopyAdd(Global(G::area_tileset).Get(), ArgReal(0), ArgReal(1), ArgReal(2), ArgReal(3));
}

// argument0 tile set, 1 cell value, 2 neighbour value: 1 when the neighbour
// joins the cell, else 0.
QVX_SCRIPT(tileRule)
{
    return TileJoin(ArgReal(0), ArgReal(1), ArgReal(2));
}

// Re-tiles cell (argument0, argument1) from its value and its four
// neighbours (a side off the grid counts as empty) and refreshes the
// path-finding grid there. It only adds tiles; an empty cell gets none.
QVX_SCRIPT_NO_VALUE(dunBuildATile)
{
    const Real x = ArgReal(0);
    const Real y = ArgReal(1);
    const SGrid grid = GridOf(Global(G::DUNGEON));
    const Real lastColumn = grid.width - 1;
    const Real lastRow = grid.height - 1;
    auto at = [&](Real cx, Real cy) { return grid.Inside(cx, cy) ? Real(grid.At(cx, cy)) : Real(0); };
    Real value = at(x, y);
    const Value sheet = Global(G::area_tileset).Get();
    const Real tileset = sheet.AsReal();
    const Real location = Global(G::worldlocation).AsReal();
    const bool plain = Near(location, 0) || Near(location, 997);
    std::array<bool, 15> wallCanopy{};
    for (int k : {10, 12, 14}) wallCanopy[size_t(k)] = TilesetCanopy(tileset, k);
    const bool hasVoid = TilesetHasVoid(tileset);

    if (value.d > 0.5) {
        const bool voidBelow = hasVoid && (y == lastRow || !(at(x, y + 1).d > 0.5));
        SSides s{y.d > 0.5 ? at(x, y - 1) : Real(0), y != lastRow ? at(x, y + 1) : Real(0),
                 x.d > 0.5 ? at(x - 1, y) : Real(0), x != lastColumn ? at(x + 1, y) : Real(0)};
        s.Join(tileset, value);
        Real mask = s.Mask();
        const Real depth = -32 * (y + 1);
        if (value >= Real(10)) {
            TileAdd(sheet, 40 * mask + 4, 40 * (value - 2) + 4, 32, 32 * x, 32 * (y - 1), depth);
            // Wall kinds past the table's last entry have no canopy.
            const double kind = std::trunc(value.d);
            if (kind >= 0 && kind < double(wallCanopy.size()) && wallCanopy[size_t(kind)])
                CanopyAdd(sheet, value, mask, x, y);
            else
                TileAdd(sheet, 40 * mask + 4, 40 * (value - 1) + 4, 32, 32 * x, 32 * y, depth);
            if (!plain && !voidBelow && LowerOpen(mask) && Draw(3).d <= 0)
                TileAdd(sheet, 40 * Draw(14) + 44, 284, 32, 32 * x, 32 * y, depth);
        } else {
            if (!plain) {
                if (Near(value, 2)) {
                    if (Draw(5).d <= 0) value += Draw(2);
                } else if ((Near(value, 1) || Near(value, 7)) && Draw(24).d <= 0) {
                    mask = Draw(15);
                }
            }
            TileAdd(sheet, 40 * mask + 4, 40 * (value - 1) + 4, 32, 32 * x, 32 * y, 1000);
        }
        if (y + 1 < lastRow && voidBelow) TileAdd(sheet, 4, 284, 32, 32 * x, 32 * (y + 1), 1000);
    }
    CallScript(qvx_Script_pathfinding_update_tile, {x, y});
}

// argument0 wall value (or -3, `all`: every wall of 10 or more): four tiles
// above every matching cell on the layer of depth -10001, the wall's face
// one, two and three cells up and its top four cells up, in the sheet column
// of its join mask. Logs the number of matching cells. The caller's `t`,
// `d`, `l` and `r` keep the joins of the last one.
QVX_SCRIPT_NO_VALUE(dunBuildHighWalls)
{
    CallScript(qvx_Script_debug_log_add, {"==== BUILDING EXTRA HIGH TILES ===="});
    const SGrid grid = GridOf(Global(G::DUNGEON));
    const Real lastX = grid.width - 1;
    const Real lastY = grid.height - 1;
    const Value sheet = Global(G::area_tileset).Get();
    const Real tileset = sheet.AsReal();
    const Real wanted = ArgReal(0);
    Real count = 0;
    SSides last{};
    for (Real x = 0; x <= lastX; x += 1) {
        for (Real y = 0; y <= lastY; y += 1) {
            const Real cell = grid.At(x, y);
            if (!((wanted == Real(-3) && cell >= Real(10)) || cell == wanted)) continue;
            count += 1;
            SSides s{y.d > 0.5 ? Real(grid.At(x, y - 1)) : Real(0), y != lastY ? Real(grid.At(x, y + 1)) : Real(0),
                     x.d > 0.5 ? Real(grid.At(x - 1, y)) : Real(0), x != lastX ? Real(grid.At(x + 1, y)) : Real(0)};
            s.Join(tileset, cell);
            last = s;
            const Real left = 40 * s.Mask() + 4;
            for (int k = 1; k <= 3; ++k)
                TileAdd(sheet, left, 40 * (cell - 1) + 4, 32, 32 * x, 32 * (y - k), -10001);
            TileAdd(sheet, left, 40 * (cell - 2) + 4, 32, 32 * x, 32 * (y - 4), -10001);
        }
    }
    if (count.d > 0) {
        Self(I::t) = last.up;
        Self(I::d) = last.down;
        Self(I::l) = last.left;
        Self(I::r) = last.right;
    }
    StringBuilder line;
    line << "EXTRA HIGH TILES COUNT FINAL: " << Call(F::string, {count});
    CallScript(qvx_Script_debug_log_add, {line.Take()});
}
