// Room placement. `roomPlace` stamps one template into the generator's grids
// so that one of its connection pixels of the requested side lands on the
// block the caller names: it refuses a room whose occupied blocks meet a
// taken or off-grid MAP block, writes the template's cells into DUNGEON,
// appends its markers to the generating instance's lists and opens a
// connection (an entry of `connectionpos`) for every door that faces a free
// block. `roomPlaceUnmarked` stamps a dead end the same way without any
// test, opening nothing; `dunForceEndings` closes every connection still
// open with such dead ends.
//
// Blocks and cells outside a grid are never read or written, on any side:
// an off-grid block refuses the room, an off-grid neighbour counts as taken.
#include <array>
#include <cmath>
#include <iterator>
#include <memory>
#include <vector>

#include "game/scripts/areagen/AreaGen.h"
#include "game/scripts/areagen/AreaGen_Internal.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/support/Support_Script.h"

using namespace areagen;

// argument0 sprite (not read), 1 template, 2 and 3 block column and row,
// 4 side (0 west, 1 south, 2 east, 3 north), 5 overwrite, 6 room id,
// 7 id of the room that opened the connection in use, 8 force.
QVX_SCRIPT(roomPlace)
{
    auto tpl = std::make_unique<STemplate>();
    ReadTemplate(Global(G::roomData), Global(G::tileId), Arg(1), tpl.get());
    Real bx = ArgReal(2);
    Real by = ArgReal(3);
    const int side = DirectionOf(ArgReal(4));
    const bool overwrite = Trunc(ArgReal(5)) > 0;
    const Value room = Arg(6);
    const Value parent = Arg(7);
    const bool force = ArgReal(8) > 0.5;

    bool footprint[kTemplateBlocks][kTemplateBlocks] = {};
    Footprint(*tpl, footprint);

    Real ax = 0, ay = 0;
    ShiftToAnchor(*tpl, side, &bx, &by, &ax, &ay);

    SPlacement place{tpl.get(), bx, by, GridOf(Global(G::MAP)), GridOf(Global(G::DUNGEON)), {}};
    const SGrid& map = place.map;

    if (!force) {
        bool fits = true;
        for (int i = 0; i < kTemplateBlocks && fits; ++i)
            for (int j = 0; j < kTemplateBlocks && fits; ++j)
                if (footprint[i][j] && (!map.Inside(bx + i, by + j) || map.At(bx + i, by + j) > 0.5)) fits = false;
        if (!fits) {
            // The connection in use goes back to the head of the list.
            const Value list = Self(I::connectionpos);
            Call(F::ds_list_insert, {list, 0, bx + ax});
            Call(F::ds_list_insert, {list, 1, by + ay});
            Call(F::ds_list_insert, {list, 2, parent});
            return 0;
        }
    }

    for (size_t k = 0; k < kMarkerListCount; ++k) place.lists[k] = Self(kMarkerListSlots[k]);
    auto spawn = [&](Real cx, Real cy) {
        Global(G::spawnx) = cx;
        Global(G::spawny) = cy;
        Global(G::setspawn) = 1;
    };
    auto door = [&](Real ownX, Real ownY, Real outX, Real outY) {
        Call(F::ds_list_add, {Self(I::connectionpos), outX, outY, room});
        map.Set(ownX, ownY, room);
    };
    StampWalk(place, overwrite, spawn, door, [](const Value& v) { return v.AsReal() != 0; });

    for (int i = 0; i < kTemplateBlocks; ++i)
        for (int j = 0; j < kTemplateBlocks; ++j)
            if (footprint[i][j] && map.Inside(bx + i, by + j) && !(map.At(bx + i, by + j) > 0.5))
                map.Set(bx + i, by + j, Value(999.0));
    return 1;
}

// argument0 template, 1 and 2 block column and row of the open connection,
// 3 side of the dead end that faces the room (0 west, 1 south, 2 east,
// 3 north), 4 overwrite, 5 the value its open doors write into MAP,
// 6 the owner of the connection (not read). Always 1.
QVX_SCRIPT(roomPlaceUnmarked)
{
    auto tpl = std::make_unique<STemplate>();
    ReadTemplate(Global(G::roomData), Global(G::tileId), Arg(0), tpl.get());
    Real bx = ArgReal(1);
    Real by = ArgReal(2);
    const bool overwrite = Trunc(ArgReal(4)) > 0;
    const Value mark = Arg(5);

    Real ax = 0, ay = 0;
    ShiftToAnchor(*tpl, DirectionOf(ArgReal(3)), &bx, &by, &ax, &ay);

    SPlacement place{tpl.get(), bx, by, GridOf(Global(G::MAP)), GridOf(Global(G::DUNGEON)), {}};
    for (size_t k = 0; k < kMarkerListCount; ++k) place.lists[k] = Self(kMarkerListSlots[k]);
    auto spawn = [&](Real cx, Real cy) {
        Global(G::spawnx) = cx;
        Global(G::spawny) = cy;
        Global(G::setspawn) = 1;
        StringBuilder line;
        line << "found playerspawn at " << Call(F::string, {cx}) << "x" << Call(F::string, {cy * 1000});
        CallScript(qvx_Script_debug_log_add, {line.Take()});
    };
    // A door facing a free block is marked; no connection is opened.
    auto door = [&](Real ownX, Real ownY, Real, Real) { place.map.Set(ownX, ownY, mark); };
    StampWalk(place, overwrite, spawn, door, [](const Value& v) { return v.IsTrue(); });
    return 1;
}

namespace {

// One side of an open connection: the neighbour that must hold the owner's
// id, the dead end's side that faces it, and the argument holding its list.
struct SEndingSide {
    int dx, dy;
    int side;
    int listArgument;
};
constexpr SEndingSide kEndingSides[] = {
    {1, 0, 2, 3},
    {0, -1, 3, 0},
    {-1, 0, 0, 2},
    {0, 1, 1, 1},
};

} // namespace

// argument0 to argument3: lists of dead-end templates whose door faces
// north, south, west and east (the side the owner lies on); argument4 the
// id every dead end writes. Each connection of `connectionpos` whose own
// block is still free gets a dead end on every side where the owner's door
// block lies; after the first, a point block holding the template just
// drawn also counts as free.
QVX_SCRIPT_NO_VALUE(dunForceEndings)
{
    CallScript(qvx_Script_debug_log_add, {"==== ADDING ENDINGS ===="});
    const SGrid map = GridOf(Global(G::MAP));
    for (Real i = 0; i < Call(F::ds_list_size, {Self(I::connectionpos)}).AsReal(); i += 3) {
        const Value x = Call(F::ds_list_find_value, {Self(I::connectionpos), i});
        const Value y = Call(F::ds_list_find_value, {Self(I::connectionpos), i + 1});
        const Value owner = Call(F::ds_list_find_value, {Self(I::connectionpos), i + 2});
        Value drawn(-4.0);
        for (size_t step = 0; step < std::size(kEndingSides); ++step) {
            const SEndingSide& s = kEndingSides[step];
            const Real nx = x.AsReal() + s.dx;
            const Real ny = y.AsReal() + s.dy;
            if (!map.Inside(nx, ny) || !map.Inside(x.AsReal(), y.AsReal())) continue;
            if (Value(map.At(nx, ny)) != owner) continue;
            const Value point(map.At(x.AsReal(), y.AsReal()));
            if (!(point == Value(0.0) || (step > 0 && point == drawn))) continue;
            const Value list = Arg(s.listArgument);
            const Real n = Call(F::ds_list_size, {list}).AsReal();
            if (!(n > 0)) continue;   // an empty list has nothing to draw
            drawn = Call(F::ds_list_find_value, {list, Call(F::irandom, {n - 1})});
            CallScript(qvx_Script_roomPlaceUnmarked, {drawn, x, y, s.side, 0, Arg(4), owner});
        }
    }
}
