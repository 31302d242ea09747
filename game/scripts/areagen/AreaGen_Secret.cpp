// Secret rooms: a room template stamped into an area that is already built
// and tiled, when a secret switch is used. The template is drawn from its
// sprite, placed so that one of its entrances of the wanted side lies on the
// block the switch reserved, stamped into DUNGEON with its markers, and the
// tiles of every stamped cell are rebuilt; the blocks it fills are taken in
// MAP.
//
// Cells and blocks outside the grids are never read or written, on any
// side, and a cell colour the legend lacks stamps nothing.
#include <memory>

#include "game/scripts/areagen/AreaGen.h"
#include "game/scripts/areagen/AreaGen_Internal.h"
#include "game/scripts/areas/Areas.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/support/Support_Script.h"

using namespace areagen;

namespace {

// The thirteen marker lists a secret room's build gives the switch, in the
// order they are created and destroyed.
constexpr qvx::I::InstanceSlot kSecretLists[] = {
    qvx::I::breakpos,  qvx::I::chestpos,      qvx::I::shrinepos,       qvx::I::trappos,   qvx::I::lightpos,
    qvx::I::secretpos, qvx::I::altareapos,    qvx::I::portalpos,       qvx::I::waypointpos, qvx::I::connectionpos,
    qvx::I::detailpos, qvx::I::monsterspawnpos, qvx::I::puzzlepos,
};

} // namespace

// argument0 template sprite, 1 its cell frame (the marker frame follows),
// 2 and 3 the block the chosen entrance goes on, 4 the entrance's side
// (0 west, 1 south, 2 east, 3 north), 5 overwrite. Always 1, also when no
// entrance of that side exists: the template's top-left block then lies on
// the given block. Clears the world offsets.
QVX_SCRIPT(roomPlaceSecret)
{
    // The room is placed in the area as it stands: no world offset.
    Global(G::wxoffset) = 0;
    Global(G::wyoffset) = 0;
    {
        StringBuilder line;
        line << "Placing secret room at coords: " << Call(F::string, {Arg(2)}) << "x" << Call(F::string, {Arg(3)});
        CallScript(qvx_Script_debug_log_add, {line.Take()});
    }
    const Value cellSurface = Call(F::surface_create, {kTemplateSize, kTemplateSize});
    const Value markerSurface = Call(F::surface_create, {kTemplateSize, kTemplateSize});
    Call(F::draw_set_colour_write_enable, {1, 1, 1, 1});
    for (int layer = 0; layer < 2; ++layer) {
        Call(F::surface_set_target, {layer == 0 ? cellSurface : markerSurface});
        Call(F::draw_clear_alpha, {0, 0});
        Call(F::draw_sprite, {Arg(0), ArgReal(1) + layer, 0, 0});
        Call(F::surface_reset_target);
    }
    const Value cellSampler = CallScript(qvx_Script_surface_to_sampler, {cellSurface});
    const Value markerSampler = CallScript(qvx_Script_surface_to_sampler, {markerSurface});
    auto tpl = std::make_unique<STemplate>();
    ReadLayers(cellSampler, markerSampler, Global(G::tileId), tpl.get());

    bool footprint[kTemplateBlocks][kTemplateBlocks] = {};
    Footprint(*tpl, footprint);

    // The entrance: its block of the template lands on the given block.
    Real bx = ArgReal(2);
    Real by = ArgReal(3);
    Real ex = 0, ey = 0;
    ShiftToAnchor(*tpl, DirectionOf(ArgReal(4)), &bx, &by, &ex, &ey);

    // Stamping: markers go to the switch's lists (waypoints to none), cells
    // into DUNGEON, each stamped cell cleared on the minimap unless an area
    // transition is showing.
    SPlacement place{tpl.get(), bx, by, GridOf(Global(G::MAP)), GridOf(Global(G::DUNGEON)), {}};
    for (size_t k = 0; k < kMarkerListCount; ++k)
        if (kMarkerListSlots[k] != I::waypointpos) place.lists[k] = Self(kMarkerListSlots[k]);
    SGrid explore;
    if (!Global(G::transition).Get().IsTrue()) {
        explore = GridOf(Global(G::mapexplore));
        place.explore = &explore;
    }
    auto none = [](auto...) {};
    const SScan scan = StampWalk(place, Trunc(ArgReal(5)) > 0, none, none, [](const Value& v) { return v.AsReal() != 0; });

    // The tiles of every stamped cell are removed and built again from the
    // grid as it now stands.
    const SGrid& dungeon = place.dungeon;
    for (int px = 0; px < scan.width; ++px) {
        for (int py = 0; py < scan.height; ++py) {
            if (!(tpl->Cell(px, py).AsReal().d > 0.5)) continue;
            const Real x = bx * kBlockSize + px;
            const Real y = by * kBlockSize + py;
            if (!dungeon.Inside(x, y)) continue;
            const Real wallDepth = -(y + 1) * 32;
            Call(F::tile_layer_delete_at, {1000, x * 32, y * 32});
            Call(F::tile_layer_delete_at, {wallDepth, x * 32, y * 32});
            Call(F::tile_layer_delete_at, {wallDepth, x * 32, (y - 1) * 32 + 16});
            if (y + 1 < dungeon.height - 1 && Real(dungeon.At(x, y + 1)) == Real(0))
                Call(F::tile_layer_delete_at, {1000, x * 32, (y + 1) * 32});
            CallScript(qvx_Script_dunBuildATile, {x, y});
        }
    }

    // The blocks the room fills are taken, unless taken already.
    const SGrid& map = place.map;
    for (int i = 0; i < kTemplateBlocks; ++i)
        for (int j = 0; j < kTemplateBlocks; ++j)
            if (footprint[i][j] && map.Inside(bx + i, by + j) && !(map.At(bx + i, by + j) > 0.5))
                map.Set(bx + i, by + j, Value(999.0));

    Call(F::surface_free, {cellSurface});
    Call(F::surface_free, {markerSurface});
    CallScript(qvx_Script_sampler_destroy, {cellSampler});
    CallScript(qvx_Script_sampler_destroy, {markerSampler});
    return 1;
}

// argument0 to 5 as `roomPlaceSecret` takes them; 6 to 11 the rates of
// breakables, chests, shrines, traps, lights and details; 12 the build flag.
// The switch gets fresh marker lists for the placement; with the flag set
// the room is populated from them. 1 when the room was placed.
QVX_SCRIPT(roomBuildSecret)
{
    for (I::InstanceSlot s : kSecretLists) Self(s) = Call(F::ds_list_create);
    const Real build = ArgReal(12);
    Real result = 0;
    const Value placed = CallScript(qvx_Script_roomPlaceSecret, {Arg(0), Arg(1), Arg(2), Arg(3), Arg(4), Arg(5)});
    if (placed.AsReal().d > 0.5) {
        if (build.d > 0.5)
            CallScript(qvx_Script_areaBuild, {0, 0, Arg(6), Arg(7), Arg(8), Arg(9), Arg(10), 0, 0, Arg(11)});
        result = 1;
    }
    for (I::InstanceSlot s : kSecretLists) Call(F::ds_list_destroy, {Self(s)});
    return result;
}
