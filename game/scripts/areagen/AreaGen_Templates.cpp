// Room templates in memory. Every frame of a template sprite is drawn once
// on a 48 x 48 surface and copied into a sampler; `roomData` keeps them by
// frame number: entry 0 the placeholder -1, entries 2k + 1 and 2k + 2 the
// cell and marker layers of template 2k + 1. With an even frame count the
// last entry is frame 0 again (frame numbers wrap when drawn).
#include "game/scripts/areagen/AreaGen.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/support/Support_Script.h"

QVX_SCRIPT_NO_VALUE(roomDataRead)
{
    CallScript(qvx_Script_debug_log_add, {"CLEARING ANY PREEXISTING DATA"});
    CallScript(qvx_Script_roomDataClear);
    Call(F::draw_set_colour_write_enable, {1, 1, 1, 1});
    CallScript(qvx_Script_debug_log_add, {"READING ROOM DATA TO RAM"});
    const Value cellSurface = Call(F::surface_create, {48, 48});
    const Value markerSurface = Call(F::surface_create, {48, 48});
    Call(F::ds_list_set, {Global(G::roomData), 0, -1});
    const Value sprite = Arg(0);
    const Real pairs = Call(F::floor, {Call(F::sprite_get_number, {sprite}) * 0.5}).AsReal();
    Real frame = 1;
    for (Real n = 0; n < pairs; n += 1, frame += 2) {
        for (int layer = 0; layer < 2; ++layer) {
            Call(F::surface_set_target, {layer == 0 ? cellSurface : markerSurface});
            Call(F::draw_clear_alpha, {0, 0});
            Call(F::draw_sprite, {sprite, frame + layer, 0, 0});
            Call(F::surface_reset_target);
        }
        Call(F::ds_list_set, {Global(G::roomData), frame, CallScript(qvx_Script_surface_to_sampler, {cellSurface})});
        Call(F::ds_list_set,
             {Global(G::roomData), frame + 1, CallScript(qvx_Script_surface_to_sampler, {markerSurface})});
    }
    Call(F::surface_free, {cellSurface});
    Call(F::surface_free, {markerSurface});
    CallScript(qvx_Script_debug_log_add, {"READ OPERATION COMPLETE"});
}

// Emptied from the head; the placeholder -1 is dropped without a destroy.
QVX_SCRIPT_NO_VALUE(roomDataClear)
{
    while (Call(F::ds_list_size, {Global(G::roomData)}).AsReal() != 0) {
        const Value entry = Call(F::ds_list_find_value, {Global(G::roomData), 0});
        if (entry.IsReal() && entry.AsReal() >= 0) CallScript(qvx_Script_sampler_destroy, {entry});
        Call(F::ds_list_delete, {Global(G::roomData), 0});
    }
    Call(F::ds_list_clear, {Global(G::roomData)});
}
