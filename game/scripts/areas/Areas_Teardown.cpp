// Taking an area apart before the party moves on or returns to the menu:
// every instance of the area goes except the players and their companions,
// who go back into the monster list; the effects, the path-finding grid,
// the cell grid and the area's two tile layers are emptied.
#include "game/scripts/actors/Actors.h"
#include "game/scripts/areas/Areas.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

constexpr int kKillerSlots = 4;
// The depths of the floor tiles and of the wall tiles' top layer.
constexpr double kTileDepths[] = {1000, -10000};

} // namespace

QVX_SCRIPT_NO_VALUE(dunClear)
{
    namespace obj = ids::object;
    QVX_WITH(obj::obj_player)
    {
        Call(F::gamepad_set_vibration, {Global(G::controllerID).At(ToInt(Self(I::ID).AsReal())), 0, 0});
    }
    for (int family : {obj::DECAL, obj::floatNum, obj::SPEECH}) {
        QVX_WITH(family) { Call(F::instance_destroy); }
    }
    QVX_WITH(obj::ENTITY)
    {
        if (!Call(F::object_is_ancestor, {Get(B::object_index), obj::friendly}).IsTrue()) Call(F::instance_destroy);
    }
    for (int family : {obj::SPELL, obj::TRAP}) {
        QVX_WITH(family) { Call(F::instance_destroy); }
    }
    Call(F::part_particles_clear, {Global(G::ps_spell)});
    Call(F::part_particles_clear, {Global(G::ps_deep)});
    for (int p = 0; p < kKillerSlots; ++p) Global(G::killer).SetAt(p, "");
    Call(F::ds_list_clear, {Global(G::list_monsters)});
    Call(F::ds_list_clear, {Global(G::list_squads)});
    QVX_WITH(obj::friendly)
    {
        if (GetReal(B::object_index) != Real(obj::obj_player)) {
            CallScript(qvx_Script_debug_log_add, {"found pets and re-aplied to monster index"});
            Call(F::ds_list_add, {Global(G::list_monsters), Get(B::id)});
        }
    }
    CallScript(qvx_Script_pathfinding_reset);
    Call(F::ds_grid_resize, {Global(G::DUNGEON), 100, 100});
    Call(F::ds_grid_clear, {Global(G::DUNGEON), -1});
    for (double depth : kTileDepths) Call(F::tile_layer_delete, {depth});
    StringBuilder line;
    line << "======== ACTIVE FRIEND AT END OF CLEAR: " << Call(F::string, {Call(F::instance_number, {obj::friendly})})
         << " ===========";
    CallScript(qvx_Script_debug_log_add, {line.Take()});
}
