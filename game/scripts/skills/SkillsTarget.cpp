// Target circles: the turning ground sign an area skill or a boss puts where
// it is about to strike, and its drawing at the size of the area.
#include "game/support/Support_Script.h"
#include "game_ids.h"

// (x, y, range, colour, owner, follow): a new circle, set up after its
// create event; its id.
QVX_SCRIPT(spellCreateTargetCircle)
{
    const Value circle = Call(F::instance_create, {Arg(0), Arg(1), ids::object::obj_target_circle});
    const int32_t c = ToInt(circle.AsReal());
    Set(c, I::range, Arg(2));
    Set(c, I::col, Arg(3));
    Set(c, I::papi, Arg(4));
    Set(c, I::follow, Arg(5));
    return circle;
}

// (x, y, radius, colour): the circle sprite nearest in size below the
// diameter, stretched to it, drawn additively and smoothly at the current
// instance's angle and opacity; the instance turns one degree a draw.
QVX_SCRIPT_NO_VALUE(spellDrawTargetCircle)
{
    const Real d = ArgReal(2) * Real(2);
    int32_t sprite = ids::sprite::spr_target_32;
    Real size = 32;
    if (d >= Real(96)) {
        sprite = ids::sprite::spr_target_96;
        size = 96;
    } else if (d >= Real(64)) {
        sprite = ids::sprite::spr_target_64;
        size = 64;
    }
    Call(F::draw_set_blend_mode, {1});
    Call(F::texture_set_interpolation, {1});
    const Real scale = d / size;
    Call(F::draw_sprite_ext,
         {sprite, 0, Arg(0), Arg(1), scale, scale, Get(B::image_angle), Arg(3), Get(B::image_alpha)});
    Call(F::texture_set_interpolation, {0});
    Call(F::draw_set_blend_mode, {0});
    Set(B::image_angle, Get(B::image_angle) + 1);
}
