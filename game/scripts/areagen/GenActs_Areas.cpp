// The single-room areas that are no act's: the brightness check, the title
// menu's backdrop and the town (the crystal chamber).
#include "game/scripts/areagen/AreaGen.h"
#include "game/scripts/areagen/GenActs.h"
#include "game/scripts/areas/Areas.h"
#include "game/scripts/foundation/Foundation.h"
#include "game_ids.h"

using qvx::Real;
using qvx::Value;
namespace F = qvx::F;
namespace G = qvx::G;
namespace I = qvx::I;
namespace B = qvx::B;
namespace obj = qvx::ids::object;
namespace spr = qvx::ids::sprite;

namespace {

// "Gen after: <milliseconds> ms", the time since `start` (microseconds).
Value GenActsTiming(const Value& elapsed)
{
    qvx::StringBuilder line;
    line << "Gen after: " << elapsed << " ms";
    return line.Take();
}

} // namespace

void GenActsRoom::BrightnessRoom()
{
    CallScript(qvx_Script_roomDataRead, {spr::spr_room_brightness});
    Call(F::ds_grid_clear, {Global(G::DUNGEON), 0});
    Call(F::ds_grid_resize, {Global(G::DUNGEON), 50, 50});
    Call(F::ds_grid_clear, {Global(G::MAP), 0});
    Call(F::ds_grid_resize, {Global(G::MAP), 50 * 0.125, 50 * 0.125});
    const double objects[8] = {-4, -4, -4, -4, obj::light_torch_1, -4, -4, -4};
    for (int k = 0; k < 8; ++k) Self(I::spawnObject).SetAt(k, objects[k]);
    CallScript(qvx_Script_roomPlace, {spr::spr_room_brightness, 1, 0, 0, 1, 1, 1, 1, 0});
    CallScript(qvx_Script_areaBuild, {0, 0, 0, 0, 0, 0, 100, 0, 0, 0});
}

// Area 999: one room lit by its torches, which light up from radius 0 once
// the tiles are built.
QVX_SCRIPT_NO_VALUE_ON(GenActsRoom, areaGenBrightnesscheck)
{
    Global(G::area_tileset) = 24;
    Set(B::background_index, -1, 0);
    Set(B::background_visible, 0, 0);
    Set(B::background_htiled, 0, 0);
    Set(B::background_vtiled, 0, 0);
    BrightnessRoom();
    CallScript(qvx_Script_dunBuild);
    QVX_WITH(obj::LIGHTSOURCE) EventUser(4);
}

// Area 1, the title menu's backdrop: the menu template only, timed.
QVX_SCRIPT_NO_VALUE(areaGenMenu)
{
    Set(B::background_color, 0);
    Global(G::worldlocation) = 1;
    CallScript(qvx_Script_roomDataRead, {spr::spr_room_menu});
    Call(F::ds_grid_clear, {Global(G::DUNGEON), 0});
    const Real start = Call(F::get_timer).AsReal();
    Call(F::ds_grid_resize, {Global(G::DUNGEON), 50, 50});
    Call(F::ds_grid_clear, {Global(G::MAP), 0});
    Call(F::ds_grid_resize, {Global(G::MAP), 50 * 0.125, 50 * 0.125});
    const double objects[8] = {obj::obj_urn_spawner, obj::obj_chest_temple, obj::obj_shrine_ayeela,
                               obj::trap_temple_spikes, obj::light_torch_1, obj::secret_spawn, obj::obj_waypoint, -4};
    for (int k = 0; k < 8; ++k) Self(I::spawnObject).SetAt(k, objects[k]);
    CallScript(qvx_Script_roomPlace, {spr::spr_room_menu, 1, 0, 0, 1, 1, 1, 1, 0});
    const Value elapsed = Call(F::string, {(Call(F::get_timer).AsReal() - start) / 1000});
    CallScript(qvx_Script_debug_log_add, {GenActsTiming(elapsed)});
}

// Area 0, the town: its template at the centre block, cropped and walled,
// its cache restored and its markers populated in any case, then the
// party's arrival settled and every light lit from radius 0.
QVX_SCRIPT_NO_VALUE(areaGenCrystalChamber)
{
    Global(G::area_tileset) = 22;
    Set(B::background_index, qvx::ids::background::background_forest, 0);
    Set(B::background_visible, 1, 0);
    Set(B::background_htiled, 1, 0);
    Set(B::background_vtiled, 1, 0);
    CallScript(qvx_Script_roomDataRead, {spr::spr_room_town});
    Call(F::ds_grid_clear, {Global(G::DUNGEON), 0});
    const Real start = Call(F::get_timer).AsReal();
    const double cells = 1000, blocks = 125, centre = 62;
    Call(F::ds_grid_clear, {Global(G::DUNGEON), 0});
    Call(F::ds_grid_resize, {Global(G::DUNGEON), cells, cells});
    Call(F::ds_grid_clear, {Global(G::MAP), 0});
    Call(F::ds_grid_resize, {Global(G::MAP), blocks, blocks});
    const double objects[8] = {-4, -4, obj::obj_portal_varuv, obj::obj_quorvanth_portalbase, obj::light_torch_lantern,
                               -4, obj::obj_quorvanth_waypoint_placer, obj::obj_quorvanth_areabuilder};
    for (int k = 0; k < 8; ++k) Self(I::spawnObject).SetAt(k, objects[k]);
    CallScript(qvx_Script_roomPlace, {spr::spr_room_town, 1, centre, centre, 1, 1, 1, 1, 0});
    CallScript(qvx_Script_dunResize);
    CallScript(qvx_Script_dunCloseWalls);
    CallScript(qvx_Script_dungeonLoad, {Global(G::worldlocation).Get()});
    if (CallScript(qvx_Script_areaCheckSpecial, {Global(G::worldprevious).Get()}).IsTrue())
        Global(G::worldprevious) = Global(G::worldlocation).Get();
    CallScript(qvx_Script_areaBuild,
               {Global(G::wxoffset).Get(), Global(G::wyoffset).Get(), 0, 0, 1, 100, 100, 0, 1, 100});
    const Value elapsed = Call(F::string, {(Call(F::get_timer).AsReal() - start) / 1000});
    CallScript(qvx_Script_debug_log_add, {GenActsTiming(elapsed)});

    // The town portal stands at the portal base; without a base there is
    // nowhere to put it.
    Value baseX, baseY;
    const bool base = GetOfTarget(obj::obj_quorvanth_portalbase, B::x, baseX) &&
                      GetOfTarget(obj::obj_quorvanth_portalbase, B::y, baseY);
    if ((Trunc(Global(G::usedportal).AsReal()) > 0 || Trunc(Global(G::activeportal).AsReal()) > 0) && base)
        CallScript(qvx_Script_instanceSpawn, {baseX, baseY, obj::obj_tp});
    // Back from the hidden domain the party stands at its portal; without
    // that portal the template's spawn cell stays.
    Value portalX, portalY;
    if (Global(G::worldprevious).Get() == Value(997) && GetOfTarget(obj::obj_portal_varuv, B::x, portalX) &&
        GetOfTarget(obj::obj_portal_varuv, B::y, portalY)) {
        Global(G::spawnx) = Div(portalX.AsReal(), 32);
        Global(G::spawny) = Div(portalY.AsReal(), 32);
    }
    QVX_WITH(obj::LIGHTSOURCE)
    {
        Self(I::light_on) = 1;
        Self(I::light_radius) = 0;
    }
}
