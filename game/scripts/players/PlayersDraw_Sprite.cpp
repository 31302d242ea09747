// Drawing a player character in the room (shadow, heal glow, aim pointer,
// the body in its swap colour, the slow overlay), and the snapshot of its
// sprite that the warp skills leave behind as after-images.
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/players/Players.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

QVX_DECLARE_SCRIPT(shader_set_uniform_color);

// playerDraw(x, y, pointer): the character standing at (x, y); the aim
// pointer only while `pointer` is at least 1. Leaves the blend mode normal
// and the shader reset.
QVX_SCRIPT_NO_VALUE(playerDraw)
{
    using namespace ids;
    const Value x = Arg(0);
    const Value lifted = Arg(1) - Self(I::knocky).Get();
    const bool dead = Self(I::death).Get().IsTrue();
    if (!dead)
        Call(F::draw_sprite, {sprite::spr_shadow, 0, x, lifted + Self(I::knocky).Get() + Self(I::spawnanimy).Get()});
    const Real aim = Self(I::aimdir).AsReal();
    Set(B::image_xscale, aim > Real(90) && aim < Real(270) ? -1 : 1);
    if (Self(I::healed).Get().IsTrue()) {
        Call(F::draw_set_blend_mode, {1});
        Call(F::draw_sprite, {sprite::spr_healing_base, 0, Get(B::x), Get(B::y)});
        Call(F::draw_set_blend_mode, {0});
    }
    if (!dead && Trunc(ArgReal(2)) >= Real(1) && Trunc(Global(G::drawGUI).AsReal()) >= Real(1)) {
        const int colour = ToInt(Trunc(Global(G::colPlayer).At(ToInt(Trunc(Self(I::ID).AsReal()))).AsReal()));
        Call(F::draw_sprite_ext, {sprite::spr_player_pointer, 0, x, lifted, 1, 1, Self(I::aimdir).Get(), colour, 0.7});
    }
    bool shader = false;
    if (Self(I::my_color).Get() != Self(I::mod_color).Get() &&
        Call(F::shader_is_compiled, {shader::shader_colorswap}).IsTrue()) {
        shader = true;
        Call(F::shader_set, {shader::shader_colorswap});
        CallScript(qvx_Script_shader_set_uniform_color, {Self(I::shd_basecolor).Get(), Self(I::my_color).Get(), 1});
        CallScript(qvx_Script_shader_set_uniform_color, {Self(I::shd_swapcolor).Get(), Self(I::mod_color).Get(), 1});
        Call(F::shader_set_uniform_f, {Self(I::shd_colorTolerance).Get(), Self(I::my_huetol).Get(),
                                       Self(I::my_sattol).Get(), Self(I::my_valtol).Get(), 1});
        Call(F::shader_set_uniform_f, {Self(I::shd_blend).Get(), 1});
    }
    const Value bodyY = lifted + Self(I::spawnanimy).Get();
    Call(F::draw_set_blend_mode, {0});
    Call(F::draw_sprite_ext, {Get(B::sprite_index), Trunc(GetReal(B::image_index)), x, bodyY,
                              Get(B::image_xscale) * Self(I::scale).Get(), Get(B::image_yscale) * Self(I::scale).Get(),
                              0, 0xFFFFFF, Get(B::image_alpha)});
    Call(F::draw_set_blend_mode, {0});
    if (shader) Call(F::shader_reset);
    if (Self(I::slowAm).AsReal() > Real(0))
        Call(F::draw_sprite_ext, {sprite::spr_slow_effect, -1, x, bodyY, 1, 1, 0, 0xFFFFFF, Get(B::image_alpha)});
}

// A new surface just large enough for the caller's scaled sprite, holding
// its last sub-image on transparent ground. When no surface can be made
// (an instance without a sprite) nothing is drawn and the render target is
// left alone.
QVX_SCRIPT(playerDrawCopyToSurface)
{
    const Value width = Call(F::ceil, {std::fabs(GetReal(B::sprite_width).d)});
    const Value height = Call(F::ceil, {std::fabs(GetReal(B::sprite_height).d)});
    const Value surface = Call(F::surface_create, {width, height});
    if (!surface.IsReal() || surface.AsReal() < Real(0)) return surface;
    Call(F::surface_set_target, {ToInt(Trunc(surface.AsReal()))});
    Call(F::draw_set_alpha, {1});
    Call(F::draw_clear_alpha, {0, 0});
    Call(F::draw_sprite_ext, {Get(B::sprite_index), Trunc(GetReal(B::image_number) - 1),
                              std::fabs(GetReal(B::sprite_xoffset).d), Get(B::sprite_yoffset), Get(B::image_xscale),
                              Get(B::image_yscale), 0, 0xFFFFFF, 1});
    Call(F::surface_reset_target);
    return surface;
}
