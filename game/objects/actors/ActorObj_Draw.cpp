// How a creature is drawn: the warning before it explodes, the provoke
// icon, its body (colour-swapped, additive for ghostly kinds) and, while it
// lives, the slow overlay, the champion or elite crown and the fear icon.
#include <algorithm>
#include <cmath>

#include "game/objects/actors/ActorObj.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

constexpr int kActorObjWhite = 16777215;
// The swap colour an explosion warning starts from (red 252, green 59, blue 11).
constexpr int kActorObjExplodeColour = 736252;
constexpr double kActorObjProvokeShown = 270;

} // namespace

namespace qvx_units {

struct ActorObjDrawing : qvx::Script {
    using Script::Script;

    // The three particles of one frame of the warning, converging on the
    // raised body over their ten-step life.
    void ExplosionParticles(qvx::Real drawY)
    {
        using namespace qvx;
        const Value type = Global(G::p_explosion_absorb).Get();
        const double reach = std::max(48.0, std::min(128.0, Self(I::hitbox_width).AsReal().d * 5));
        for (int k = 0; k < 3; ++k) {
            const Real d = Call(F::irandom, {359}).AsReal();
            Call(F::part_type_direction, {type, d, d, 0, 0});
            Call(F::part_type_speed, {type, reach / 10, reach / 10, 0, 0});
            const Value px = Get(B::x) + Call(F::lengthdir_x, {reach, d - 180});
            const Value py = drawY + Call(F::lengthdir_y, {reach, d - 180});
            Call(F::part_particles_create, {Global(G::ps_spell), px, py, type, 1});
        }
    }

    bool SwapShader()
    {
        using namespace qvx;
        if (Self(I::my_color).Get() == Self(I::mod_color).Get()) return false;
        if (!Call(F::shader_is_compiled, {ids::shader::shader_colorswap}).IsTrue()) return false;
        Call(F::shader_set, {ids::shader::shader_colorswap});
        CallScript(qvx_Script_shader_set_uniform_color, {Self(I::shd_basecolor), Self(I::my_color), 1});
        CallScript(qvx_Script_shader_set_uniform_color, {Self(I::shd_swapcolor), Self(I::mod_color), 1});
        Call(F::shader_set_uniform_f,
             {Self(I::shd_colorTolerance), Self(I::my_huetol), Self(I::my_sattol), Self(I::my_valtol), 1});
        Call(F::shader_set_uniform_f, {Self(I::shd_blend), 1});
        return true;
    }

    void Body(qvx::Real x, qvx::Real y)
    {
        using namespace qvx;
        using namespace qvx::ids::object;
        const Real object = GetReal(B::object_index);
        const Value scale = Self(I::scale).Get();
        const Value frame = Trunc(GetReal(B::image_index));
        const Real bodyY = Call(F::round, {y - Self(I::knocky).AsReal()}).AsReal();
        const Value xscale = Get(B::image_xscale) * scale;
        const auto draw = [&](Real at, Real up, const Value& sx, const Value& sy) {
            Call(F::draw_sprite_ext, {Get(B::sprite_index), frame, at, up, sx, sy, 0, kActorObjWhite, Get(B::image_alpha)});
        };
        if (object == obj_ghost || object == obj_soul_replica) {
            Call(F::draw_set_blend_mode, {1});
            draw(x, bodyY, xscale, scale);
            if (object == obj_soul_replica) {
                const Real jx = x + Call(F::irandom_range, {-3, 3}).AsReal();
                const Real jy = bodyY + Call(F::irandom_range, {-3, 3}).AsReal();
                const Value sx = xscale + Call(F::random_range, {-0.3, 0.3});
                const Value sy = scale + Call(F::random_range, {-0.3, 0.3});
                draw(jx, jy, sx, sy);
            }
            Call(F::draw_set_blend_mode, {0});
            return;
        }
        const bool glowing = object == obj_wolf || object == obj_pixie || object == obj_stag || object == obj_treant;
        if (Self(I::death).Get().IsTrue() && glowing) Call(F::draw_set_blend_mode, {1});
        draw(x, bodyY, xscale, scale);
        Call(F::draw_set_blend_mode, {0});
    }

    void Overlays(qvx::Real x, qvx::Real y)
    {
        using namespace qvx;
        const Real scale = Self(I::scale).AsReal();
        const Real base = Call(F::round, {y - Self(I::knocky).AsReal()}).AsReal();
        const Real height =
            Call(F::sprite_get_height, {Self(I::sprite_idle)}).AsReal() * scale + Real(12);
        if (Self(I::slowAm).AsReal() > 0)
            Call(F::draw_sprite_ext, {ids::sprite::spr_slow_effect, Get(B::image_index), x, base, 1, 1, 0,
                                      kActorObjWhite, Get(B::image_alpha)});
        const bool champion = Self(I::ischampion).Get().IsTrue();
        if (champion || Self(I::iselite).Get().IsTrue())
            Call(F::draw_sprite_ext, {ids::sprite::spr_champion_crown, champion ? 1 : 0, x, base - height, 1, 1, 0,
                                      kActorObjWhite, Get(B::image_alpha)});
        if (Self(I::flee).Get().IsTrue())
            Call(F::draw_sprite, {ids::sprite::spr_fear, Get(B::image_index), x,
                                  base - (height + Real(16) * Self(I::ischampion).AsReal())});
    }
};

} // namespace qvx_units

QVX_EVENT(actor, Draw, 0)
{
    qvx_units::ActorObjDrawing d(self, other, 0, nullptr);
    Real x = Call(F::floor, {Get(B::x)}).AsReal();
    Real y = Call(F::floor, {Get(B::y)}).AsReal();
    if (Self(I::exploding).Get().IsTrue()) {
        const Real r = Self(I::exploding).AsReal() / Self(I::maxexplode).AsReal();
        y -= (Real(1) - r) * Real(10);
        x += Call(F::irandom_range, {-5, 5}).AsReal();
        Self(I::mod_color) = Call(F::merge_colour, {kActorObjWhite, kActorObjExplodeColour, r});
        d.ExplosionParticles(y);
    }
    const bool dead = Self(I::death).Get().IsTrue();
    if (Self(I::provoked).Get().IsTrue() && !dead && Self(I::provoketime).AsReal() > kActorObjProvokeShown)
        Call(F::draw_sprite, {ids::sprite::spr_provoke, 0, x, y - Real(32) * Self(I::scale).AsReal()});
    const bool shader = d.SwapShader();
    d.Body(x, y);
    if (shader) Call(F::shader_reset);
    if (!dead && Self(I::spawned).Get().IsTrue()) d.Overlays(x, y);
}
