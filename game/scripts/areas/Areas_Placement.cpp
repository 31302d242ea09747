// Placing single things in a finished area: alternative portals on random
// portal or area markers that suit their kind, the waypoint nearest to the
// start, NPCs on floor cells around a point, and uniques on floor cells
// reachable from a point. Cells off the grid read as empty.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/scripts/areagen/AreaGen_Internal.h"
#include "game/scripts/areas/Areas.h"
#include "game/scripts/areas/Areas_Internal.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/monsters/Monsters.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

using namespace areas;

// ---- areaCreateAltPortals

// Any number of requests of three arguments: destination, sprite, wall flag
// (0 a portal on a floor cell, 1 a door in a wall cell with floor on exactly
// one vertical side). Each request takes the first fitting cell of the
// shuffled portal and area markers; the marker lists themselves stay.
QVX_SCRIPT_NO_VALUE(areaCreateAltPortals)
{
    CallScript(qvx_Script_debug_log_add, {"==== CREATING ALT PORTALS ===="});
    const int requests = ArgCount() / 3;
    const Value work = Call(F::ds_list_create);
    for (I::InstanceSlot markers : {I::portalpos, I::altareapos}) {
        const Value list = Self(markers);
        const Real size = ListSize(list);
        for (Real i = 0; i < size; i += 1) Call(F::ds_list_add, {work, Call(F::ds_list_find_value, {list, i})});
    }
    CallScript(qvx_Script_list_shuffle_ext, {work, 2});

    for (int request = 0, a = 0; request < requests; ++request, a += 3) {
        const Value destination = Arg(a);
        Value sprite = Arg(a + 1);
        const Real flag = ArgReal(a + 2);
        bool found = false;
        bool south = false;
        Real j = 0;
        const areagen::SGrid grid = areagen::GridOf(Global(G::DUNGEON));
        while (!found) {
            south = false;
            if (j >= ListSize(work)) break;
            const Real cx = Call(F::floor, {Call(F::ds_list_find_value, {work, j})}).AsReal();
            const Real cy = Call(F::floor, {Call(F::ds_list_find_value, {work, j + 1})}).AsReal();
            Self(I::cellx) = cx;
            Self(I::celly) = cy;
            const Real v = CellAt(grid, cx, cy);
            const bool wall = v >= 10;
            if (!wall && v >= 1 && flag <= 0.5) {
                found = true;
            } else if (Trunc(flag) >= 1 && wall) {
                const Real below = CellAt(grid, cx, cy + 1);
                const Real above = CellAt(grid, cx, cy - 1);
                south = Trunc(above) >= 1;
                found = IsFloor(below) != IsFloor(above);
            }
            if (!found) j += 2;
        }
        if (found) {
            const Real portal = Call(F::instance_create, {Self(I::cellx).AsReal() * 32, Self(I::celly).AsReal() * 32,
                                                          ids::object::obj_portal})
                                    .AsReal();
            if (portal >= 100000) QVX_WITH(ToInt(portal))
            {
                if (Trunc(sprite.AsReal()) == Real(ids::sprite::spr_portal_forest) && south)
                    sprite = ids::sprite::spr_portal_forest_south;
                CallScript(qvx_Script_portalSetDestination, {destination, sprite});
                StringBuilder line;
                line << "==== CREATED ALT PORTAL " << Call(F::string, {GetReal(B::x) / 32}) << ","
                     << Call(F::string, {GetReal(B::y) / 32}) << " ====";
                CallScript(qvx_Script_debug_log_add, {line.Take()});
            }
            Call(F::ds_list_delete, {work, j});
            Call(F::ds_list_delete, {work, j});
        }
        if (ListSize(work) <= 0.5) break;
    }
    Call(F::ds_list_destroy, {work});
}

// ---- dunForceWaypointNear, dunRemoveFarWaypoints

// argument0, argument1 a cell of the cropped grid. Creates a waypoint on the
// waypoint marker nearest to it (the earliest of equals) and answers 1; 0
// when there is none within 9999 cells. The markers stay listed.
QVX_SCRIPT(dunForceWaypointNear)
{
    const Value list = Self(I::waypointpos);
    const Real xoff = Global(G::wxoffset).AsReal();
    const Real yoff = Global(G::wyoffset).AsReal();
    auto entry = [&](Real i) { return Call(F::ds_list_find_value, {list, i}).AsReal(); };
    Real best = 9999;
    Real bestIndex = -1;
    const Real markers = Trunc(ListSize(list) * 0.5);
    Real i = 0;
    for (Real k = 0; k < markers; k += 1, i += 2) {
        const Real d = Call(F::point_distance, {entry(i) - xoff, entry(i + 1) - yoff, Arg(0), Arg(1)}).AsReal();
        if (d < best) {
            best = d;
            bestIndex = i;
        }
    }
    if (!(bestIndex > -1)) return 0;
    CallScript(qvx_Script_instanceSpawn, {(entry(bestIndex) - xoff) * 32, (entry(bestIndex + 1) - yoff) * 32,
                                          ids::object::obj_waypoint});
    return 1;
}

// argument0, argument1 a cell in the markers' own (uncropped) cells. Keeps
// only the waypoint marker nearest to it (the earliest of equals), none when
// that marker lies in column 0 or row 0.
QVX_SCRIPT_NO_VALUE(dunRemoveFarWaypoints)
{
    const Value list = Self(I::waypointpos);
    Real best = 999999999;
    Real bestX = 0;
    Real bestY = 0;
    for (Real i = 0; i < ListSize(list); i += 2) {
        const Real x = Call(F::ds_list_find_value, {list, i}).AsReal();
        const Real y = Call(F::ds_list_find_value, {list, i + 1}).AsReal();
        const Real d = Call(F::point_distance, {Arg(0), Arg(1), x, y}).AsReal();
        if (d < best) {
            best = d;
            bestX = x;
            bestY = y;
        }
    }
    Call(F::ds_list_clear, {list});
    if (bestX != Real(0) && bestY != Real(0)) {
        Call(F::ds_list_add, {list, bestX});
        Call(F::ds_list_add, {list, bestY});
    }
}

// ---- areaSpawnNpc

// argument0, argument1 a room position; argument2 onward the NPC objects.
// A square window around the position grows a cell per pass; in each pass
// the NPCs still waiting go, in order, to its floor cells off the position's
// row and column, in reading order, keeping the position's offset within
// its cell. NPCs still waiting once the window covers the whole grid are
// not placed.
QVX_SCRIPT_NO_VALUE(areaSpawnNpc)
{
    const Real x0 = ArgReal(0);
    const Real y0 = ArgReal(1);
    const Value queue = Call(F::ds_list_create);
    for (int a = 2; a < ArgCount(); ++a) {
        CallScript(qvx_Script_debug_log_add, {"adding npc to spawn"});
        Call(F::ds_list_add, {queue, Arg(a)});
    }
    const areagen::SGrid grid = areagen::GridOf(Global(G::DUNGEON));
    // The window covers the whole grid once its half side reaches the
    // farthest grid cell from the position's cell.
    const double cc = std::floor(x0.d * 0.03125);
    const double cr = std::floor(y0.d * 0.03125);
    const double reach = std::max({std::fabs(cc), std::fabs(cc - (grid.width.d - 1)), std::fabs(cr),
                                   std::fabs(cr - (grid.height.d - 1))});
    const double lastPass = 2 * reach + 4;
    for (Real n = 1; ListSize(queue) > 0.5 && n.d <= lastPass; n += 1) {
        const Real k = Call(F::round, {n * 0.5}).AsReal();
        Real y = y0 - k * 32;
        for (Real row = 0; row < n; row += 1, y += 32) {
            Real x = x0 - k * 32;
            for (Real col = 0; col < n; col += 1, x += 32) {
                if (x == x0 || y == y0) continue;
                const Real v = CellAt(grid, Call(F::floor, {x * 0.03125}).AsReal(),
                                      Call(F::floor, {y * 0.03125}).AsReal());
                if (!(v > 0 && v < 10 && ListSize(queue) > 0.5)) continue;
                const Value npc = Call(F::ds_list_find_value, {queue, 0});
                const Value id = CallScript(qvx_Script_instanceSpawn, {x, y, npc});
                Call(F::ds_list_delete, {queue, 0});
                // The created instance's object; the object asked for when
                // its set-up already removed it.
                Value object = npc;
                if (id.AsReal() >= 100000) QVX_WITH(ToInt(id.AsReal())) { object = Get(B::object_index); }
                StringBuilder line;
                line << "Spawned instance " << Call(F::string, {Call(F::object_get_name, {object})});
                CallScript(qvx_Script_debug_log_add, {line.Take()});
                if (!(ListSize(queue) > 0.5)) break;
            }
        }
    }
    Call(F::ds_list_destroy, {queue});
}

// ---- areaSpawnUnique

namespace {

constexpr int kUniqueWindow = 11;
constexpr int kUniqueCentre = 5;
// Column of a unique's name in the unique table.
constexpr int kUniqueNameColumn = 5;

} // namespace

// argument0, argument1 a room position; argument2 onward unique ids. The
// floor cells of the 11 x 11 window around the position's cell that are
// reachable on foot from it within the window, the position's own cell
// excepted, each take one unique at random; with fewer cells than uniques
// all go onto one cell. With no such cell no unique is placed.
QVX_SCRIPT_NO_VALUE(areaSpawnUnique)
{
    const int64_t sx = static_cast<int64_t>(std::trunc(ArgReal(0).d)) / 32;
    const int64_t sy = static_cast<int64_t>(std::trunc(ArgReal(1).d)) / 32;
    const areagen::SGrid dungeon = areagen::GridOf(Global(G::DUNGEON));
    const Value reach = Call(F::ds_grid_create, {kUniqueWindow, kUniqueWindow});
    const Value queue = Call(F::ds_queue_create);
    Call(F::ds_grid_clear, {reach, 0});
    Call(F::ds_queue_enqueue, {queue, kUniqueCentre, kUniqueCentre});
    auto flagged = [&](const Value& i, const Value& j) {
        return Call(F::ds_grid_get, {reach, i, j}).AsReal().d > 0.5;
    };
    int reached = 0;
    while (Call(F::ds_queue_size, {queue}).AsReal().d > 0.5) {
        const Real i = Call(F::ds_queue_dequeue, {queue}).AsReal();
        const Real j = Call(F::ds_queue_dequeue, {queue}).AsReal();
        if (i < 0 || i >= kUniqueWindow || j < 0 || j >= kUniqueWindow) continue;
        Self(I::v) = CellAt(dungeon, Real(double(sx - kUniqueCentre)) + i, Real(double(sy - kUniqueCentre)) + j);
        if (flagged(i, j)) continue;
        const Real v = Self(I::v).AsReal();
        if (!(v > 0 && v < 10)) continue;
        Call(F::ds_queue_enqueue, {queue, i + 1, j, i - 1, j, i, j + 1, i, j - 1});
        Call(F::ds_grid_set, {reach, i, j, 1});
        ++reached;
    }
    Call(F::ds_grid_set, {reach, kUniqueCentre, kUniqueCentre, 0});
    const int free = reached - 1;

    const int uniques = ArgCount() - 2;
    const bool cram = free < uniques;
    if (cram) CallScript(qvx_Script_debug_log_add, {"TOO FEW NPC SPAWNS AVAILABLE!! Cramming..."});
    if (free > 0) {
        Value i = kUniqueCentre;
        Value j = kUniqueCentre;
        for (int k = 2; k < ArgCount(); ++k) {
            while (!flagged(i, j)) {
                i = Call(F::irandom, {kUniqueWindow - 1});
                j = Call(F::irandom, {kUniqueWindow - 1});
            }
            CallScript(qvx_Script_monsterSpawnUnique, {(Real(double(sx - kUniqueCentre)) + i.AsReal()) * 32,
                                                       (Real(double(sy - kUniqueCentre)) + j.AsReal()) * 32, Arg(k)});
            StringBuilder line;
            line << "Spawned unique "
                 << Call(F::string, {Global(G::monsterUnique).At(ToInt(Trunc(ArgReal(k))), kUniqueNameColumn)});
            CallScript(qvx_Script_debug_log_add, {line.Take()});
            if (!cram) Call(F::ds_grid_set, {reach, i, j, 0});
        }
    }
    Call(F::ds_grid_destroy, {reach});
    Call(F::ds_queue_destroy, {queue});
}
