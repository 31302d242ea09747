// The waypoint network: the table of the areas each act's waypoints offer
// (`waypointmap`) and the activation state shared by all local players
// (`waypoint`), with their set-up, reset and activation; a waypoint object's
// own set-up, the destinations it offers, its screen kept drawn and its
// resources freed.
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/gui/Gui.h"
#include "game/scripts/hud/Hud.h"
#include "game/scripts/world/World.h"
#include "game/scripts/world/WorldTravel_Internal.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

constexpr int kWaypointsColumns = 10;
constexpr int kWaypointsRows = 20;
constexpr int kWaypointsNone = -4;

// The test areas of column 5, debug mode only.
constexpr int kWaypointsTestAreas[] = {1003, 1001, 1000, 1002, 998};

// Columns 1 to 4, each act's list from the top; -1 ends a list.
constexpr int kWaypointsActs[4][17] = {
    {0, 2, 9, 14, 3, 8, 105, 101, 100, 4, 10, 5, 13, 17, 6, 7, -1},
    {0, 20, 30, 21, 32, 23, 22, 33, 24, 28, 39, 34, 29, -1},
    {0, 40, 41, 57, 42, 59, 43, 107, 44, 45, 46, 47, 48, 49, 51, 55, -1},
    {0, 60, 62, 67, 68, 69, 70, 72, 75, 76, 77, 79, 80, 81, 82, 84, -1}};

// What a flush resets: the hub, the test areas with the dimension, and
// every act area of the table (a fixed list: at start-up the flush runs
// before the table is filled).
constexpr int kWaypointsFlushed[] = {
    0,   1003, 1001, 1002, 1000, 998, 1005, 2,  9,  14, 3,  105, 101, 100, 4,  13, 6,  5,  7,  8,  10,
    17,  20,   30,   21,   32,   23,  22,   33, 24, 28, 39, 34,  29,  40,  41, 57, 42, 59, 43, 107, 44,
    45,  46,   47,   48,   49,   51,  55,   60, 62, 67, 68, 69,  70,  72,  75, 76, 77, 79, 80, 81, 82,
    84};

} // namespace

// ---- The table and the state

// The state map and the table, once at start-up, before any area exists.
QVX_SCRIPT_NO_VALUE(waypointSysIni)
{
    Global(G::waypoint) = Call(F::ds_map_create);
    Global(G::waypointmap) = Call(F::ds_grid_create, {kWaypointsColumns, kWaypointsRows});
    CallScript(qvx_Script_waypointFlush);
    const Value table = Global(G::waypointmap).Get();
    Call(F::ds_grid_clear, {table, kWaypointsNone});
    Call(F::ds_grid_set, {table, 0, 0, 0});
    if (Get(B::debug_mode).IsTrue())
        for (int row = 0; row < 5; ++row) Call(F::ds_grid_set, {table, 5, row, kWaypointsTestAreas[row]});
    for (int act = 1; act <= 4; ++act)
        for (int row = 0; kWaypointsActs[act - 1][row] >= 0; ++row)
            Call(F::ds_grid_set, {table, act, row, kWaypointsActs[act - 1][row]});
}

// Every waypoint of the fixed list back to not activated (activated in
// debug mode), and the portal travel flags cleared.
QVX_SCRIPT_NO_VALUE(waypointFlush)
{
    Global(G::usedportal) = 0;
    Global(G::activeportal) = 0;
    const int debug = Trunc(GetReal(B::debug_mode)) > Real(0) ? 1 : 0;
    for (int area : kWaypointsFlushed) Call(F::ds_map_set, {Global(G::waypoint), area, debug});
}

// argument0 an area: its waypoint activated and announced, once.
QVX_SCRIPT_NO_VALUE(waypointActivate)
{
    if (world_travel::IsSet(Call(F::ds_map_find_value, {Global(G::waypoint), Arg(0)}))) return;
    Call(F::ds_map_set, {Global(G::waypoint), Arg(0), 1});
    StringBuilder text;
    text << "Activated " << Call(F::string, {Call(F::ds_map_find_value, {Global(G::areaNameIndex), Arg(0)})})
         << " waypoint";
    CallScript(qvx_Script_announcementAdd, {text.Take(), 100, 65280, ids::sound::snd_waypoint});
}

// ---- A waypoint object

namespace qvx_units {

struct WaypointsObject : qvx::Script {
    using Script::Script;

    // The light of a waypoint: on or off, in the given colour.
    void Light(int on, const qvx::Value& colour)
    {
        CallScript(qvx_Script_lightIni, {on, 96, colour, 1, 0, 32, 1});
    }

    // The arrival cell beside a waypoint the party came by: below, above,
    // right, left, the first that is no wall; else its own cell.
    void PlaceArrival()
    {
        using namespace qvx;
        const Real cx = Trunc(GetReal(B::x) / 32), cy = Trunc(GetReal(B::y) / 32);
        Global(G::spawnx) = cx;
        Global(G::spawny) = cy;
        const Value grid = Global(G::DUNGEON).Get();
        const Real w = Call(F::ds_grid_width, {grid}).AsReal(), h = Call(F::ds_grid_height, {grid}).AsReal();
        const Real around[4][2] = {{cx, cy + 1}, {cx, cy - 1}, {cx + 1, cy}, {cx - 1, cy}};
        for (const auto& cell : around) {
            // A cell off the grid is no place to arrive.
            if (cell[0] < Real(0) || cell[1] < Real(0) || cell[0] > w - 1 || cell[1] > h - 1) continue;
            if (Call(F::ds_grid_get, {grid, cell[0], cell[1]}).AsReal() < Real(10)) {
                Global(G::spawnx) = cell[0];
                Global(G::spawny) = cell[1];
                return;
            }
        }
    }
};

} // namespace qvx_units

// On a waypoint object: its screen state cleared, the arrival cell beside it
// after waypoint travel of its act, and its look: lit in its act's sprite,
// or dark while the current area's waypoint is not activated or its act is
// locked.
QVX_SCRIPT_NO_VALUE_ON(WaypointsObject, waypointIni)
{
    Self(I::pos) = 0;
    Self(I::controller) = 0;
    const Value act = Self(I::act).Get();
    if (Trunc(Global(G::usedwaypoint).AsReal()) > Real(0) && act == Global(G::worldact).Get()) PlaceArrival();
    const int a = ToInt(Trunc(act.AsReal()));
    Self(I::color) = Global(G::waypointCol).At(a);
    const Value light = Global(G::lighting_src_col).Get();
    Set(B::sprite_index, Global(G::waypointImg).At(a, 0));
    Light(1, light);
    if (!world_travel::IsSet(Call(F::ds_map_find_value, {Global(G::waypoint), Global(G::worldlocation)})) ||
        !world_travel::IsSet(Call(F::ds_map_find_value, {Global(G::actUnlocked), act}))) {
        Set(B::sprite_index, Global(G::waypointImg).At(a, 1));
        Light(0, light);
    }
    Self(I::sh) = 0;
    Self(I::sw) = 0;
    Self(I::mysur) = -1;
}

// argument0 an act. On a waypoint of that act: the current area's waypoint
// activated when it is not yet and the table lists it (0); else the
// activated areas of the act's list but the current one, drawn on the
// screen, and their count.
QVX_SCRIPT_ON(WaypointsObject, waypointGetAvailable)
{
    const Value act = Arg(0);
    if (Self(I::act).Get() != act) return 0;
    Self(I::pos) = 0;
    const Value here = Global(G::worldlocation).Get();
    const Value table = Global(G::waypointmap).Get();
    if (!world_travel::IsSet(Call(F::ds_map_find_value, {Global(G::waypoint), here})) &&
        Call(F::ds_grid_value_exists, {table, 0, 0, kWaypointsColumns - 1, kWaypointsRows - 1, here}).IsTrue()) {
        CallScript(qvx_Script_waypointActivate, {here});
        Set(B::sprite_index, Global(G::waypointImg).At(ToInt(Trunc(act.AsReal())), 0));
        Light(1, Self(I::color).Get());
        return 0;
    }
    const Value list = Self(I::mywaypoints).Get();
    Call(F::ds_list_clear, {list});
    for (int row = 0; row < kWaypointsRows; ++row) {
        const Value area = Call(F::ds_grid_get, {table, act, row});
        if (area.AsReal() == Real(kWaypointsNone)) break;
        if (world_travel::IsSet(Call(F::ds_map_find_value, {Global(G::waypoint), area})) && area != here)
            Call(F::ds_list_add, {list, area});
    }
    CallScript(qvx_Script_waypointCreateSurface);
    return Call(F::ds_list_size, {list});
}

// The destroy event's clean-up: the list and the screen surface.
QVX_SCRIPT_NO_VALUE(waypointDestroy)
{
    Call(F::ds_list_destroy, {Self(I::mywaypoints)});
    if (Call(F::surface_exists, {Self(I::mysur)}).IsTrue()) Call(F::surface_free, {Self(I::mysur)});
}

// The open screen drawn again when its surface is gone.
QVX_SCRIPT_NO_VALUE(waypointDraw)
{
    if (!Call(F::surface_exists, {Self(I::mysur)}).IsTrue()) CallScript(qvx_Script_waypointCreateSurface);
}
