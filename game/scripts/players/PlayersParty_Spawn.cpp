// Putting the players onto walkable ground: the whole party when an area has
// been built, one player again after a resurrection.
#include <algorithm>

#include "game/scripts/actors/Actors.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/players/Players.h"
#include "game/scripts/players/Players_Stats.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace qvx_units {

using namespace ::qvx;

struct SpawnSearch : Script {
    using Script::Script;

    struct Cell {
        int x, y;
    };

    // A floor cell holds a floor kind 1 to 9; a cell outside the grid is
    // never floor.
    bool Floor(const Value& grid, int w, int h, int cx, int cy)
    {
        if (cx < 0 || cy < 0 || cx >= w || cy >= h) return false;
        const Real v = Call(F::ds_grid_get, {grid, cx, cy}).AsReal();
        return v > Real(0) && v < Real(10);
    }

    // The nearest floor cell to the pixel (x, y): squares of growing
    // half-width around its cell, column by column, each column top to
    // bottom. Only the ring of each square can hold a new floor cell (the
    // inside was searched before), so only the ring is read. When the
    // square covers the whole grid without a floor cell the search ends on
    // the start cell.
    Cell Nearest(Real x, Real y)
    {
        const Value grid = Global(G::DUNGEON);
        const int w = ToInt(Call(F::ds_grid_width, {grid}).AsReal());
        const int h = ToInt(Call(F::ds_grid_height, {grid}).AsReal());
        const Cell start{ToInt(Call(F::floor, {x / 32}).AsReal()), ToInt(Call(F::floor, {y / 32}).AsReal())};
        if (Floor(grid, w, h, start.x, start.y)) return start;
        for (int r = 1;; ++r) {
            for (int i = -r; i <= r; ++i) {
                const bool edge = i == -r || i == r;
                for (int j = -r; j <= r; j += (edge ? 1 : 2 * r)) {
                    if (Floor(grid, w, h, start.x + i, start.y + j)) return {start.x + i, start.y + j};
                }
            }
            if (start.x - r <= 0 && start.y - r <= 0 && start.x + r >= w - 1 && start.y + r >= h - 1) return start;
        }
    }
    static Real PlaceX(const Cell& c) { return Real(c.x * 32 + 8); }
    static Real PlaceY(const Cell& c) { return Real(c.y * 32 + 8); }
};

} // namespace qvx_units

// Moves the calling player to the floor cell nearest (x, y).
QVX_SCRIPT_ON(SpawnSearch, spawnFind)
{
    StringBuilder line;
    line << "Checking player spawns; cells: " << Call(F::string, {Trunc(ArgReal(0) / 32)}) << ","
         << Call(F::string, {Trunc(ArgReal(1) / 32)});
    CallScript(qvx_Script_debug_log_add, {line.Take()});
    const Cell c = Nearest(ArgReal(0), ArgReal(1));
    Set(B::x, PlaceX(c));
    Set(B::y, PlaceY(c));
    CallScript(qvx_Script_debug_log_add, {"Player spawns found"});
    return 0;
}

// Places every active player in a quarter of the floor cell nearest (x, y),
// brings their companions along, and recreates a missing player instance.
QVX_SCRIPT_ON(SpawnSearch, spawnPlayers)
{
    const Cell base = Nearest(ArgReal(0), ArgReal(1));
    const Real bx = PlaceX(base), by = PlaceY(base);
    Real dx = 0, dy = 0;
    for (int p = 0; p < 4; ++p) {
        if (!Global(G::playerisactive).At(p).IsTrue()) continue;
        bool found = false;
        QVX_WITH(ids::object::obj_player)
        {
            if (Self(I::ID).Get() != Value(p)) continue;
            found = true;
            Set(B::x, bx + dx);
            Set(B::y, by + dy);
            const Real cap = std::min(Self(I::spawntimemax).AsReal().d, 15.0);
            CallScript(qvx_Script_playerSetSpawnTime, {cap, 1});
            if (!Self(I::death).Get().IsTrue()) CallScript(qvx_Script_gearRecalculate, {Self(I::ID).Get()});
            const Value me = Get(B::id);
            const Value px = Get(B::x), py = Get(B::y);
            QVX_WITH(ids::object::friendly)
            {
                if (Get(B::object_index).AsReal() == Real(ids::object::obj_player)) continue;
                if (Self(I::static_).Get().IsTrue()) {
                    Call(F::instance_destroy);
                } else if (Self(I::papi).Get() == me && !Self(I::death).Get().IsTrue()) {
                    Call(F::path_end);
                    Set(B::x, px);
                    Set(B::y, py);
                    Set(B::xprevious, px);
                    Set(B::yprevious, py);
                }
            }
        }
        if (!found) {
            const Value made = Call(F::instance_create, {bx + dx, by + dy, ids::object::obj_player});
            QVX_WITH(ToInt(made.AsReal()))
            {
                Self(I::ID) = p;
                Self(I::spawntime) = -3;
                CallScript(qvx_Script_debug_log_add,
                           {"=================RECREATED PLAYER!!!!!!!!!!========================"});
            }
        }
        dx += 16;
        if (dx > Real(16)) {
            dx = 0;
            dy += 16;
        }
    }
    QVX_WITH(ids::object::obj_player)
    {
        if (Self(I::spawntime).AsReal() == Real(-3)) EventUser(3);
        CallScript(qvx_Script_path_stop);
        Self(I::SPEED) = 0;
        Self(I::canmove) = 1;
        Self(I::attacking) = 0;
        Self(I::casting) = 0;
    }
    return 0;
}
