// Path-finding: the motion-planning grid laid over the area (16-pixel path
// cells, four to a 32-pixel dungeon cell, forbidden where DUNGEON is wall or
// void), its upkeep while the area is played (single tiles, the cells
// enemies stand in, an actor's removal), route searches that start an actor
// on its own path, forced straight paths, stopping a path, and the game's
// own breadth-first flood search, which only measures itself.
#include <algorithm>
#include <deque>
#include <vector>

#include "game/scripts/actors/Actors.h"
#include "game/scripts/actors/Actors_Internal.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/players/Players.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

using namespace qvx;
using actors::DungeonCell;
using actors::SCell;

using actors::kNoone;
constexpr int kEvOther = 7;
constexpr int kEvEndOfPath = 8;

// a div b with both operands cut to whole numbers first.
Real WholeDiv(Real a, Real b)
{
    return Div(Trunc(a), Trunc(b));
}

// Open for the path grid: neither wall nor void, and inside the grid.
bool Passable(const SCell& c)
{
    return !c.Blocked();
}

} // namespace

namespace qvx_units {

using namespace qvx;

struct PathSteps : Script {
    using Script::Script;

    bool IsPlayer() { return GetReal(B::object_index) == ids::object::obj_player; }
    Value Grid() { return Global(G::pathgrid); }
    Real CellSize() { return Global(G::pathcellsize).AsReal(); }
    // The dungeon cell under room pixel (px, py), by div 32.
    SCell DungeonAt(Real px, Real py) { return DungeonCell(Global(G::DUNGEON), WholeDiv(px, 32), WholeDiv(py, 32)); }
    void Forbid(const Value& column, const Value& row) { Call(F::mp_grid_add_cell, {Grid(), column, row}); }
    void Free(const Value& column, const Value& row) { Call(F::mp_grid_clear_cell, {Grid(), column, row}); }
    // The grid rectangle of dungeon cell (c, r): its path cells.
    void ApplyDungeonCell(Real c, Real r, bool blocked)
    {
        const Real k = Global(G::pathstep).AsReal() - 1;
        const Args rect = {Grid(), c * 32, r * 32, (c + k) * 32 - 1, (r + k) * 32 - 1};
        Call(blocked ? F::mp_grid_add_rectangle : F::mp_grid_clear_rectangle, rect);
    }
    // Starts myPath from where the instance stands at `speed`, stopping at
    // its last point.
    void Start(const Value& speed)
    {
        Call(F::path_start, {Self(I::myPath), speed, 0, 0});
        Self(I::pathpos) = 0;
        Self(I::move) = 1;
    }
};

} // namespace qvx_units

// The path-finding settings, before any grid exists.
QVX_SCRIPT(pathfinding_setup)
{
    Global(G::pathgrid) = kNoone;
    Global(G::pathstep) = 2;
    Global(G::pathcellsize) = 16;
    Global(G::pathfinding_precision) = 6;
    Global(G::pathfinding_drawgrid) = 0;
    Global(G::pathrefreshrate) = -12;
    Global(G::pathrefresh) = Global(G::pathrefreshrate).Get();
    Global(G::advancedPathfinding) = 0;
    return 0;
}

// A new actor's own smooth path and the path cell it starts in (nothing is
// forbidden yet).
QVX_SCRIPT_ON(PathSteps, pathfinding_ini)
{
    const Value path = Call(F::path_add);
    Self(I::myPath) = path;
    Call(F::path_set_kind, {path, 1});
    Call(F::path_set_precision, {path, Global(G::pathfinding_precision)});
    Self(I::targetlastx) = 0;
    Self(I::targetlasty) = 0;
    Self(I::mylastx) = WholeDiv(GetReal(B::x), CellSize());
    Self(I::mylasty) = WholeDiv(GetReal(B::y), CellSize());
    return 0;
}

// The grid of a newly built area: (width, height of DUNGEON) x pathstep
// cells, the path cells of every wall and void dungeon cell forbidden; an
// older grid is replaced.
QVX_SCRIPT_ON(PathSteps, pathfinding_find_obstacles)
{
    const Value dungeon = Global(G::DUNGEON);
    const Real step = Global(G::pathstep).AsReal();
    const auto create = [&] {
        Global(G::pathgrid) = Call(F::mp_grid_create, {0, 0, Call(F::ds_grid_width, {dungeon}).AsReal() * step,
                                                       Call(F::ds_grid_height, {dungeon}).AsReal() * step,
                                                       Real(32) / step, Real(32) / step});
    };
    if (Global(G::pathgrid).AsReal() >= 0) {
        Call(F::mp_grid_destroy, {Grid()});
        create();
        CallScript(qvx_Script_debug_log_add, {"PATHFINDING: replaced existing grid"});
    } else {
        create();
        CallScript(qvx_Script_debug_log_add, {"PATHFINDING: created new pathgrid"});
    }
    const Real w = Call(F::ds_grid_width, {dungeon}).AsReal();
    const Real h = Call(F::ds_grid_height, {dungeon}).AsReal();
    for (Real i = 0; i < w; i += 1)
        for (Real j = 0; j < h; j += 1)
            if (DungeonCell(dungeon, i, j).Blocked()) ApplyDungeonCell(i, j, true);
    CallScript(qvx_Script_debug_log_add, {"PATHFINDING: All walls added to pathgrid"});
    return 0;
}

// Throws the area's grid away.
QVX_SCRIPT(pathfinding_reset)
{
    Call(F::mp_grid_destroy, {Global(G::pathgrid)});
    Global(G::pathgrid) = kNoone;
    return 0;
}

// Dungeon cell (argument0, argument1) changed: its path cells follow the
// wall rule again (a cell outside DUNGEON counts as blocked).
QVX_SCRIPT_ON(PathSteps, pathfinding_update_tile)
{
    const Real c = ArgReal(0), r = ArgReal(1);
    ApplyDungeonCell(c, r, DungeonCell(Global(G::DUNGEON), c, r).Blocked());
    return 0;
}

// Keeps the path cell of every enemy forbidden: an enemy found in another
// cell than recorded frees the old one and forbids the new one.
QVX_SCRIPT_ON(PathSteps, pathfinding_refresh)
{
    QVX_WITH(ids::object::enemy)
    {
        const Value nx = WholeDiv(GetReal(B::x), CellSize());
        const Value ny = WholeDiv(GetReal(B::y), CellSize());
        if (Value(Self(I::mylastx)) == nx && Value(Self(I::mylasty)) == ny) continue;
        Free(Self(I::mylastx), Self(I::mylasty));
        Forbid(nx, ny);
        Self(I::mylastx) = nx;
        Self(I::mylasty) = ny;
    }
    return 0;
}

// A removed actor's path goes, and its recorded cell is freed while the
// dungeon cell under it is void or floor.
QVX_SCRIPT_ON(PathSteps, pathfinding_clear_path)
{
    if (Call(F::path_exists, {Self(I::myPath)}).IsTrue()) Call(F::path_delete, {Self(I::myPath)});
    const SCell c = DungeonAt(GetReal(B::x), GetReal(B::y));
    if (!c.outside && c.number && Real(c.value) >= 0 && Real(c.value) < 10) Free(Self(I::mylastx), Self(I::mylasty));
    return 0;
}

// Ends the instance's path and runs its end-of-path event, as an arrival
// would.
QVX_SCRIPT(path_stop)
{
    Call(F::path_end);
    EventPerform(kEvOther, kEvEndOfPath);
    return 0;
}

// Serves every enemy's pending re-plan towards (pathx, pathy); an enemy
// without a route stops.
QVX_SCRIPT(pathfinding_slow_loop_ai)
{
    QVX_WITH(ids::object::enemy)
    {
        if (!Self(I::path_update).Get().IsTrue()) continue;
        if (!CallScript(qvx_Script_path_find, {Get(B::x), Get(B::y), Self(I::pathx), Self(I::pathy)}).IsTrue())
            CallScript(qvx_Script_path_stop);
        Self(I::path_update) = 0;
    }
    return 0;
}

// Moves every point of path argument0 by a whole number of pixels from
// -argument1 to argument1 on each axis (x drawn before y), speed factor
// 100. A path without points is left alone.
QVX_SCRIPT_NO_VALUE(path_scramble)
{
    const Value path = Arg(0);
    const Value r = Arg(1);
    const Value minus = Real(0) - r;
    for (Real i = 0; i < Call(F::path_get_number, {path}).AsReal(); i += 1) {
        const Value x = Call(F::path_get_point_x, {path, i}) + Call(F::irandom_range, {minus, r});
        const Value y = Call(F::path_get_point_y, {path, i}) + Call(F::irandom_range, {minus, r});
        Call(F::path_change_point, {path, i, x, y, 100});
    }
}

// A route on the grid from (x1, y1) to (x2, y2) for the caller, started on
// its own path: 1 when found. The caller's recorded cell and a goal cell
// forbidden only by another actor are freed for the search; the caller's
// start cell is forbidden again afterwards (the player's only when no route
// was found).
QVX_SCRIPT_ON(PathSteps, path_find)
{
    if (!Self(I::spawned).Get().IsTrue()) return 0;
    const Real cs = CellSize();
    const Value x1 = Arg(0), y1 = Arg(1), x2 = Arg(2), y2 = Arg(3);

    if (Passable(DungeonCell(Global(G::DUNGEON), WholeDiv(Self(I::mylastx).AsReal() * cs, 32),
                             WholeDiv(Self(I::mylasty).AsReal() * cs, 32))))
        Free(Self(I::mylastx), Self(I::mylasty));
    const bool player = IsPlayer();
    const Real spread = player ? 0 : 8;
    Self(I::mylastx) = WholeDiv(x1.AsReal(), cs);
    Self(I::mylasty) = WholeDiv(y1.AsReal(), cs);
    Self(I::targetlastx) = WholeDiv(x2.AsReal() + Call(F::irandom_range, {-spread, spread}).AsReal(), cs);
    Self(I::targetlasty) = WholeDiv(y2.AsReal() + Call(F::irandom_range, {-spread, spread}).AsReal(), cs);
    const Value startX = Self(I::mylastx), startY = Self(I::mylasty);
    if (Passable(DungeonAt(x1.AsReal(), y1.AsReal()))) Free(startX, startY);

    const Value gx = WholeDiv(x2.AsReal(), cs), gy = WholeDiv(y2.AsReal(), cs);
    bool goalFreed = false;
    if (Passable(DungeonAt(x2.AsReal(), y2.AsReal())) &&
        Call(F::mp_grid_get_cell, {Grid(), gx, gy}).AsReal() == -1) {
        goalFreed = true;
        Free(gx, gy);
    }
    const bool diagonal = Self(I::follower).Get().IsTrue() || Global(G::advancedPathfinding).Get().IsTrue() ||
                          player || Self(I::isboss).Get().IsTrue() || Self(I::ischampion).Get().IsTrue();
    const Value path = Self(I::myPath);
    const bool found =
        Call(F::mp_grid_path, {Grid(), path, x1, y1, x2, y2, diagonal ? 1 : 0}).AsReal() > 0.5;

    if (found) {
        Call(F::path_set_kind, {path, 1});
        Call(F::path_set_precision, {path, 8});
        if (!player) {
            if (!Self(I::returning).Get().IsTrue()) CallScript(qvx_Script_path_scramble, {path, 8});
            Forbid(startX, startY);
        }
        if (goalFreed) Forbid(gx, gy);
        Start(player ? Value(0) : Value(Self(I::SPEED)));
        if (player) {
            CallScript(qvx_Script_playerSetAnimation, {1});
        } else {
            Set(B::sprite_index, Self(I::sprite_move));
            Set(B::image_speed, Value(Self(I::SPEED)) / Value(Self(I::moveanim)));
        }
        return 1;
    }
    Forbid(startX, startY);
    if (goalFreed) Forbid(gx, gy);
    if (!player) {
        if (!Self(I::flee).Get().IsTrue() && !Self(I::evade).Get().IsTrue()) CallScript(qvx_Script_path_stop);
        if (Self(I::chase).Get().IsTrue()) {
            Self(I::chase) = 0;
            CallScript(qvx_Script_actorIdleCheck);
        }
    }
    return 0;
}

// The plain search: diagonal steps, no cell freed, the record kept in
// dungeon cells, started only while the actor may move.
QVX_SCRIPT_ON(PathSteps, path_find_backup)
{
    Self(I::mylastx) = Call(F::floor, {Arg(0) / 32});
    Self(I::mylasty) = Call(F::floor, {Arg(1) / 32});
    Self(I::targetlastx) = Call(F::floor, {Arg(2) / 32});
    Self(I::targetlasty) = Call(F::floor, {Arg(3) / 32});
    if (Trunc(Self(I::canmove).AsReal()) < 1) return 0;
    if (Call(F::mp_grid_path, {Grid(), Self(I::myPath), Arg(0), Arg(1), Arg(2), Arg(3), 1}).AsReal() > 0.5) {
        Call(F::path_start, {Self(I::myPath), Self(I::SPEED), 0, 0});
        return 1;
    }
    return 0;
}

// A straight two-point path from where the caller stands to (argument0,
// argument1), started without any search.
QVX_SCRIPT_ON(PathSteps, path_straight_force)
{
    const Value path = Self(I::myPath);
    Call(F::path_clear_points, {path});
    Call(F::path_add_point, {path, Get(B::x), Get(B::y), 100});
    Call(F::path_add_point, {path, Arg(0), Arg(1), 100});
    Call(F::path_set_kind, {path, 1});
    Call(F::path_set_closed, {path, 0});
    Call(F::path_set_precision, {path, 8});
    const bool player = IsPlayer();
    Start(player ? Value(0) : Value(Self(I::SPEED)));
    if (player && Self(I::animstate).AsReal() == 0) CallScript(qvx_Script_playerSetAnimation, {1});
    Self(I::pathforce) = 1;
    return 0;
}

namespace qvx_units {

// The flood search: breadth-first over the path-cell lattice from the goal
// until the start is taken from the queue, around the cells other enemies
// stand in (walls do not count). Cells outside the lattice are never free.
struct PathCalculate : PathSteps {
    using PathSteps::PathSteps;

    static constexpr double kOccupied = 999;

    // True when the start was reached (the time is logged).
    bool Run()
    {
        const Value t0 = Call(F::get_timer);
        const Value dungeon = Global(G::DUNGEON);
        const Real step = Global(G::pathstep).AsReal();
        const Real c = Real(32) / step;
        const int64_t cols = ToInt(Trunc(Call(F::ds_grid_width, {dungeon}).AsReal() * step));
        const int64_t rows = ToInt(Trunc(Call(F::ds_grid_height, {dungeon}).AsReal() * step));
        std::vector<double> label(static_cast<size_t>(std::max<int64_t>(cols, 0) * std::max<int64_t>(rows, 0)), 0);
        const auto inside = [&](int64_t cx, int64_t cy) { return cx >= 0 && cx < cols && cy >= 0 && cy < rows; };
        const auto at = [&](int64_t cx, int64_t cy) -> double& { return label[size_t(cx + cy * cols)]; };
        const auto cellOf = [&](const Value& p) { return static_cast<int64_t>(ToInt(Call(F::floor, {p / c}).AsReal())); };

        const Real me = GetReal(B::id);
        QVX_WITH(ids::object::enemy)
        {
            if (GetReal(B::id) == me) continue;
            if (Call(F::object_is_ancestor, {Get(B::object_index), ids::object::BREAKABLE}).IsTrue()) continue;
            const int64_t ex = cellOf(Get(B::x)), ey = cellOf(Get(B::y));
            if (inside(ex, ey)) at(ex, ey) = kOccupied;
        }
        const int64_t sx = cellOf(Arg(1)), sy = cellOf(Arg(2));
        const int64_t gx = cellOf(Arg(3)), gy = cellOf(Arg(4));

        struct SQueued {
            int64_t x, y;
            double label;
        };
        std::deque<SQueued> queue{{gx, gy, 0}};
        if (inside(gx, gy)) at(gx, gy) = 0;
        bool found = false;
        while (!queue.empty()) {
            const SQueued cur = queue.front();
            queue.pop_front();
            const double n = cur.label + 1;
            if (cur.x == sx && cur.y == sy) {
                found = true;
                break;
            }
            static constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (const auto& s : kSteps) {
                const int64_t nx = cur.x + s[0], ny = cur.y + s[1];
                if (!inside(nx, ny) || Truth(at(nx, ny))) continue;
                at(nx, ny) = n;
                queue.push_back({nx, ny, n});
            }
        }
        if (!found) return false;
        StringBuilder line;
        line << "CUSTOM PATH FINDING TIME: " << Call(F::string, {Call(F::get_timer) - t0}) << "ms";
        CallScript(qvx_Script_debug_log_add, {line.Take()});
        return true;
    }
};

} // namespace qvx_units

// argument0 unused; (argument1, argument2) the start, (argument3,
// argument4) the goal. Logs the search time when the flood reaches the
// start and then returns without a value; 0 when it runs dry.
QVX_UNIT_SIGNATURE(qvx_Script_path_calculate)
{
    if (qvx_units::PathCalculate(self, other, argc, args).Run()) return result;
    return qvx::Script::Return(result, qvx::Value(0));
}
static const qvx::CodeRegistrar qvx_registrar_Script_path_calculate("qvx_Script_path_calculate",
                                                                    &qvx_Script_path_calculate);
