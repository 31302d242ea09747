// Portals of a generated area: `areaCreatePortals` puts the exit and the
// entry portal on the portal markers that suit them, and
// `portalSetDestination` makes a portal lead to its area with the label,
// sprite, place, depth, collision box and light of its kind, and sets the
// party's arrival cell. Neighbour cells off the grid read as empty.
#include <algorithm>
#include <iterator>

#include "game/scripts/actors/Actors.h"
#include "game/scripts/areagen/AreaGen_Internal.h"
#include "game/scripts/areas/Areas.h"
#include "game/scripts/areas/Areas_Internal.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/hud/Hud.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

using namespace areas;

namespace {

// Whether a marker at (x, y) suits a portal whose wall flag is `flag`: a
// wall portal wants a wall cell with floor on exactly one vertical side (an
// exit also an empty cell above it), a ground portal any cell that is no
// wall; any other flag suits nothing.
bool MarkerSuits(const areagen::SGrid& grid, qvx::Real x, qvx::Real y, qvx::Real flag, bool exit)
{
    const qvx::Real c = CellAt(grid, x, y);
    const qvx::Real below = CellAt(grid, x, y + 1);
    const qvx::Real above = CellAt(grid, x, y - 1);
    const qvx::Real wall = c >= 10 ? 1 : 0;
    const bool facing = IsFloor(below) != IsFloor(above);
    if (exit && wall == qvx::Real(1) && above >= 1) return false;
    return ((facing && flag >= 1) || flag <= 0.5) && wall == flag;
}

} // namespace

// argument0, argument1 entry target cell; argument2, argument3 exit target
// cell (none when their product is 0.5 or less: the exit then goes to the
// marker farthest from the entry target); argument4 entry destination,
// 5 its sprite, 6 its wall flag; argument7 exit destination, 8 its sprite,
// 9 its wall flag. A destination of 0.5 or less places no portal.
QVX_SCRIPT_NO_VALUE(areaCreatePortals)
{
    const Value list = Self(I::portalpos);
    auto log = [&](const Value& text) { CallScript(qvx_Script_debug_log_add, {text}); };
    auto text = [&](const Value& v) { return Call(F::string, {v}); };
    log("==== CREATING PORTALS ====");
    {
        StringBuilder b;
        b << "Available positions: " << text(ListSize(list) * 0.5);
        log(b.Take());
        StringBuilder e;
        e << "Target entry: " << text(Arg(0)) << "," << text(Arg(1));
        log(e.Take());
        StringBuilder x;
        x << "Target exit: " << text(Arg(2)) << "," << text(Arg(3));
        log(x.Take());
    }
    auto markerAt = [&](Real i, Real* x, Real* y) {
        *x = Call(F::floor, {Call(F::ds_list_find_value, {list, i})}).AsReal();
        *y = Call(F::floor, {Call(F::ds_list_find_value, {list, i + 1})}).AsReal();
    };
    auto create = [&](Real best, const Value& goal, Value sprite, const char* word) {
        Real x, y;
        markerAt(best, &x, &y);
        const Real above = CellAt(areagen::GridOf(Global(G::DUNGEON)), x, y - 1);
        const Real portal = Call(F::instance_create, {x * 32, y * 32, ids::object::obj_portal}).AsReal();
        if (portal >= 100000) {
            QVX_WITH(ToInt(portal))
            {
                if (Trunc(sprite.AsReal()).d == ids::sprite::spr_portal_forest && above.d > 0.5)
                    sprite = ids::sprite::spr_portal_forest_south;
                CallScript(qvx_Script_portalSetDestination, {goal, sprite});
                StringBuilder b;
                b << "==== CREATED " << word << " AT " << text(Div(GetReal(B::x), 32)) << ","
                  << text(Div(GetReal(B::y), 32)) << " ====";
                CallScript(qvx_Script_debug_log_add, {b.Take()});
            }
        }
        Call(F::ds_list_delete, {list, best});
        Call(F::ds_list_delete, {list, best});
    };

    if (ArgReal(7).d > 0.5) {
        const bool farthest = !((ArgReal(2) * ArgReal(3)).d > 0.5);
        Real bestDistance = farthest ? 0 : 9999;
        Real best = -1;
        log("Placing exit...");
        const areagen::SGrid grid = areagen::GridOf(Global(G::DUNGEON));
        const Real pairs = Trunc(ListSize(list) * 0.5);
        for (Real k = 0, i = 0; k < pairs; k += 1, i += 2) {
            Real x, y;
            markerAt(i, &x, &y);
            if (!MarkerSuits(grid, x, y, ArgReal(9), true)) continue;
            const Real d = farthest ? Call(F::point_distance, {Arg(0), Arg(1), x, y}).AsReal()
                                    : Call(F::point_distance, {Arg(2), Arg(3), x, y}).AsReal();
            if (farthest ? d >= bestDistance : d <= bestDistance) {
                best = i;
                bestDistance = d;
            }
        }
        if (best >= 0) create(best, Arg(7), Arg(8), "EXIT");
    }

    if (ArgReal(4).d > 0.5) {
        Real bestDistance = 9999;
        Real best = -1;
        const areagen::SGrid grid = areagen::GridOf(Global(G::DUNGEON));
        const Real pairs = Trunc(ListSize(list) * 0.5);
        for (Real k = 0, i = 0; k < pairs; k += 1, i += 2) {
            Real x, y;
            markerAt(i, &x, &y);
            const Real d = Call(F::point_distance, {Arg(0), Arg(1), x, y}).AsReal();
            if (MarkerSuits(grid, x, y, ArgReal(6), false) && d < bestDistance) {
                best = i;
                bestDistance = d;
            }
        }
        if (best >= 0) create(best, Arg(4), Arg(5), "ENTRY");
    }
}

// ---- portalSetDestination

namespace {

using namespace qvx::ids::sprite;

constexpr int32_t kDoors[] = {spr_ruin_portal,         spr_badland_door,        spr_portal_forest,
                              spr_portal_forest_south, spr_door_temple_ornate,  spr_bigdoor_temple,
                              spr_bigdoor_castle,      spr_bigdoor_catacomb,    spr_bigdoor_castle_highwall,
                              spr_castle_door_gate,    spr_bigdoor_temple_entrance};
constexpr int32_t kStairs[] = {spr_temple_portal_down, spr_temple_portal_up, spr_castle_portal_up,
                               spr_castle_portal_down, spr_castle_hatch,     spr_cave_down_1,
                               spr_cave_down_2,        spr_cave_up_1,        spr_cave_up_2};
constexpr int32_t kMagic[] = {spr_portal_elven_loop,     spr_portal_elven_open,     spr_portal_return_loop,
                              spr_portal_return_open,    spr_portal_mystery_loop,   spr_portal_mystery_open,
                              spr_portal_dimension_loop, spr_portal_dimension_open, spr_portal_challenge_loop,
                              spr_portal_challenge_open, spr_portal_evil_loop,      spr_portal_evil_open};

template <size_t N>
bool Holds(const int32_t (&list)[N], int32_t v)
{
    return std::find(std::begin(list), std::end(list), v) != std::end(list);
}

// The light colour (0xBBGGRR) of a magic portal leading to `goal`.
double MagicLight(int goal)
{
    if (goal == 28) return 65280;
    if (goal == 34) return 16711935;
    if (goal >= 1000 && goal <= 1004) return 55295;
    if (goal == 997 || goal == 1006 || goal == 1007) return 18175;
    if (goal == 1005) return 16384180;
    return 16760320;
}

} // namespace

// argument0 the area the portal (self) leads to; argument1, when given,
// the sprite, which chooses the placement by its family instead of by the
// area.
QVX_SCRIPT_NO_VALUE(portalSetDestination)
{
    Self(I::goal) = Arg(0);
    const Value goal = Self(I::goal);
    const int g = AreaIdOf(goal.AsReal());
    Self(I::name) = Call(F::ds_map_find_value, {Global(G::areaNameIndex), goal});
    Set(B::depth, -GetReal(B::y));
    if (CallScript(qvx_Script_areaCheckBossfight, {goal}).IsTrue()) Self(I::txt) = "Boss";

    auto snap = [&] {
        Set(B::x, Div(Trunc(GetReal(B::x)), 32) * 32);
        Set(B::y, Div(Trunc(GetReal(B::y)), 32) * 32);
    };
    auto box = [&](double bw, double bh, double hw, double hh, double hy) {
        CallScript(qvx_Script_collision_ini, {bw, bh, hw, hh, hy});
    };
    auto shift = [&](double dx, double dy) {
        if (dx != 0) Set(B::x, GetReal(B::x) + dx);
        if (dy != 0) Set(B::y, GetReal(B::y) + dy);
    };

    if (ArgCount() < 2) {
        static constexpr int kChallenge[] = {0, 997, 1000, 1001, 1002, 1003, 1004};
        static constexpr int kStairsDown[] = {3, 4, 8, 9, 10, 13, 15};
        static constexpr int kForest[] = {20, 21, 22, 23, 24, 25, 26, 27, 29, 30, 31, 32, 33, 38, 39};
        auto in = [&](const auto& list) { return std::find(std::begin(list), std::end(list), g) != std::end(list); };
        if (in(kChallenge)) {
            snap();
            shift(16, 0);
            Set(B::sprite_index, spr_portal_challenge_open);
            Set(B::depth, -(GetReal(B::y) + 16));
            box(0, 0, 18, 30, 20);
        } else if (in(kStairsDown)) {
            snap();
            Set(B::sprite_index, spr_temple_portal_down);
            Set(B::depth, 993);
            shift(16, 16);
            box(0, 0, 16, 16, 0);
        } else if (in(kForest)) {
            snap();
            Set(B::sprite_index, spr_portal_forest);
        } else if (g == 28) {
            snap();
            shift(16, 0);
            Set(B::sprite_index, spr_portal_elven_open);
            Set(B::depth, -(GetReal(B::y) + 16));
        }
    } else {
        Set(B::sprite_index, Arg(1));
        Set(B::image_speed, 0);
        const int32_t sprite = ToInt(GetReal(B::sprite_index));
        if (Holds(kDoors, sprite)) {
            snap();
            Set(B::depth, -(GetReal(B::y) + 33));
            shift(16, 0);
            box(0, 0, 32, 32, 0);
            const Value dungeon = Global(G::DUNGEON);
            const areagen::SGrid grid = areagen::GridOf(dungeon);
            const Real column = Div(GetReal(B::x), 32);
            const Real row = Div(GetReal(B::y), 32);
            auto open = [&](Real r) {
                if (grid.Inside(column, r)) Call(F::ds_grid_set, {dungeon, column, r, 2});
            };
            if (sprite == spr_portal_forest_south) {
                Set(B::depth, 999);
                Self(I::boundary_width) = 0;
                Self(I::boundary_height) = 0;
                Self(I::hitbox_y) = 32;
                for (int k = 1; k <= 3; ++k) open(row - k);
            } else if (sprite == spr_portal_forest) {
                for (int k = 1; k <= 2; ++k) open(row + k);
            }
        } else if (Holds(kStairs, sprite)) {
            snap();
            Set(B::depth, 993);
            shift(16, 16);
            box(0, 0, 16, 16, 0);
        } else if (Holds(kMagic, sprite)) {
            snap();
            Self(I::ready) = 0;
            Set(B::depth, -(GetReal(B::y) + 16));
            Self(I::bm) = 1;
            Set(B::image_alpha, 1);
            shift(16, 0);
            Set(B::image_speed, 0.25);
            CallScript(qvx_Script_lightIni, {1, 96, MagicLight(g), 1, 2, 16, 0.2});
            box(0, 0, 18, 30, 20);
        }
    }

    if (goal.AsReal() == Real(1005)) Self(I::txt) = "Enter if you dare";

    // The party's arrival cell.
    const int32_t object = ToInt(GetReal(B::object_index));
    const bool byPortal = Trunc(Global(G::usedportal).AsReal()) >= 1;
    auto spawnHere = [&] {
        Global(G::spawnx) = Call(F::floor, {GetReal(B::x) / 32});
        Global(G::spawny) = Call(F::floor, {GetReal(B::y) / 32});
    };
    const int location = AreaIdOf(Global(G::worldlocation).AsReal());
    if (location == 1006 || location == 1007) {
        if (object == ids::object::obj_tp && byPortal) {
            spawnHere();
            Global(G::usedportal) = 0;
            Call(F::instance_destroy);
        } else if (object == ids::object::obj_portal_varuv && byPortal) {
            spawnHere();
        }
    } else if (goal == Global(G::worldprevious).Get()) {
        const bool arrivedOtherwise =
            Global(G::usedportal).Get().IsTrue() || Global(G::usedwaypoint).Get().IsTrue();
        if (!arrivedOtherwise || (byPortal && object == ids::object::obj_tp)) {
            spawnHere();
            if (byPortal && object == ids::object::obj_tp && location != 0 && location != 997) {
                Global(G::activeportal) = 0;
                Global(G::usedportal) = 0;
                Call(F::instance_destroy);
            }
            if (CallScript(qvx_Script_areaCheckSpecial, {goal}).IsTrue()) {
                Global(G::worldprevious) = Global(G::worldlocation).Get();
                Call(F::instance_destroy);
            }
        }
    }

    StringBuilder b;
    b << "portal destination set to: " << Call(F::string, {Self(I::name).Get()});
    CallScript(qvx_Script_debug_log_add, {b.Take()});
}

// argument0 an area id: 1 when the party has entered it during this run
// (the value stored for it), else 0.
QVX_SCRIPT(areaGetVisited)
{
    const Value v = Call(F::ds_map_find_value, {Global(G::areaVisited), Arg(0)});
    if (Call(F::is_undefined, {v}).IsTrue()) return 0;
    return v;
}
