// World services that many objects call: the show of an explosion, the
// fragment sprite of a breakable, closing or opening every lock at once, the
// two empty decal hooks, and the time-stamped error dump.
#include <cstdint>

#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/world/World.h"
#include "game/scripts/world/WorldMonsters.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

QVX_DECLARE_SCRIPT(part_decal_create);

namespace {

namespace spr = qvx::ids::sprite;

struct SWorldBreakRow {
    int32_t sprite;
    int32_t fragments;
};

// The fragment sprite of each breakable sprite; the temple urns go by frame.
const SWorldBreakRow kWorldBreakRows[] = {
    {spr::spr_beds_temple, spr::spr_box_breakpart},      {spr::spr_box_temple, spr::spr_box_breakpart},
    {spr::spr_temple_bench, spr::spr_box_breakpart},     {spr::spr_box_a3, spr::spr_box_breakpart},
    {spr::spr_temple_rack, spr::spr_rack_breakpart},     {spr::spr_temple_table, spr::spr_table_breakpart},
    {spr::spr_bush_a2, spr::spr_bush_breakpart},         {spr::spr_bush_mystery, spr::spr_bush_breakpart},
    {spr::spr_barricade_a2, spr::spr_bush_breakpart},    {spr::spr_bush_a3, spr::spr_bush_breakpart},
    {spr::spr_rock_cave1, spr::spr_rock_cave_breakpart}, {spr::spr_rock_cave2, spr::spr_rock_cave_breakpart},
    {spr::spr_badland_rock, spr::spr_rock_cave_breakpart}, {spr::spr_corpse_a3, spr::spr_webbed_breakpart},
    {spr::spr_bookcase1_a3, spr::spr_bookcase_breakpart}, {spr::spr_cage_a3, spr::spr_cage_breakpart},
    {spr::spr_lab1_a3, spr::spr_alchtable_breakpart},    {spr::spr_barrel_a3, spr::spr_barrel_breakpart},
    {spr::spr_skull_pile, spr::spr_gibs_bone},           {spr::spr_badland_bones, spr::spr_gibs_bone},
};

} // namespace

// explosionCreate(x, y, duration, radius, flicker, shake, shakeSteps, scorch,
// sound): an explosion's show at the point; its id. A duration of 0 or
// below plays the animation in one step.
QVX_SCRIPT(explosionCreate)
{
    const Value made = Call(F::instance_create, {ArgReal(0), ArgReal(1), ids::object::obj_explosion});
    const Real duration = ArgReal(2) > 0 ? ArgReal(2) : Real(1);
    QVX_WITH(ToInt(Trunc(made.AsReal())))
    {
        Set(B::image_speed, Get(B::image_number) / duration);
        Self(I::light_radius) = Arg(3);
        Self(I::light_flicker) = Arg(4);
        Self(I::snd) = Arg(8);
        Set(B::alarm, Call(F::irandom_range, {1, 5}), 0);
        CallScript(qvx_Script_screenShake, {Arg(5), Arg(6)});
        Call(F::part_particles_create, {Global(G::ps_spell), Get(B::x), Get(B::y), Global(G::p_explosion_fragment),
                                        Call(F::irandom_range, {8, 16})});
        if (Arg(7).IsTrue()) CallScript(qvx_Script_part_decal_create, {Get(B::x), Get(B::y), Global(G::p_scorch_med), 1});
        return Get(B::id);
    }
    return made;
}

QVX_SCRIPT_NO_VALUE(breakableGetBreaksprite)
{
    const int32_t sprite = ToInt(Trunc(GetReal(B::sprite_index)));
    int32_t fragments = spr::spr_urn1_breakpart;
    if (sprite == spr::spr_urns_temple) {
        const Real frame = Trunc(GetReal(B::image_index));
        if (frame == 1) fragments = spr::spr_urn2_breakpart;
        if (frame == 2) fragments = spr::spr_urn3_breakpart;
    }
    for (const SWorldBreakRow& row : kWorldBreakRows)
        if (row.sprite == sprite) fragments = row.fragments;
    Self(I::breaksprite) = fragments;
}

// eventSetAllLocks(lock): true closes every lock (its user event 0), false
// opens them (user event 1).
QVX_SCRIPT_NO_VALUE(eventSetAllLocks)
{
    const int32_t event = Arg(0).IsTrue() ? 0 : 1;
    QVX_WITH(ids::object::LOCK) { EventUser(event); }
}

// Hooks the breakable fragments and the actors call before they go; they
// change nothing.
QVX_SCRIPT_NO_VALUE(decalCreateGib) {}
QVX_SCRIPT_NO_VALUE(decalCreateCorpse) {}

// error_dump_create(prefix, text): the text into "<prefix><date>.txt" of the
// save folder, then a log line. A file that does not open (the text-file
// service has logged why) is neither written nor closed: the runtime would
// stop the game on either.
QVX_SCRIPT_NO_VALUE(error_dump_create)
{
    Value stamp = Call(F::date_datetime_string, {Call(F::date_current_datetime)});
    stamp = Call(F::string_replace_all, {stamp, ":", ""});
    stamp = Call(F::string_replace_all, {stamp, "/", "."});
    const Value name = Call(F::string, {Arg(0)}) + Call(F::string, {stamp}) + Value(".txt");
    const Value file = Call(F::file_text_open_write, {name});
    if (file.AsReal() >= 0) {
        Call(F::file_text_write_string, {file, Call(F::string, {Arg(1)})});
        Call(F::file_text_close, {file});
    }
    CallScript(qvx_Script_debug_log_add, {"ERROR DUMP CREATED"});
}
