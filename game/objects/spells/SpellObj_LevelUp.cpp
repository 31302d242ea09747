// The short effect over a player who gains a character or a mastery level:
// for two seconds it follows its player, shines as a yellow light, turns a
// cross of four additive rays and gives off holy glow in its first half,
// while its text grows to twice its size and fades in the GUI layer. Its
// creator sets `papi`, `txt` and, for a mastery, the ray tint.
#include "game/scripts/actors/Actors.h"
#include "game/scripts/hud/Hud.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

// draw_text_shadow_scale(x, y, text, colour, offset, scale)
QVX_DECLARE_SCRIPT(draw_text_shadow_scale);

namespace {

constexpr double kLevelUpLife = 120;
constexpr double kLevelUpYellow = 65535;
constexpr double kLevelUpTextColour = 13824767;
// The text stands this far above the player, in room pixels.
constexpr double kLevelUpTextLift = 64;

} // namespace

QVX_EVENT(obj_levelup, Create, 0)
{
    Set(B::alarm, kLevelUpLife, 0);
    Self(I::life) = 1;
    CallScript(qvx_Script_lightIni, {1, 128, kLevelUpYellow, 1, 10});
    CallScript(qvx_Script_collision_ini, {0, 0, 0, 0, 0});
    Self(I::static_) = 1;
    Self(I::txt) = "Level up!";
    Set(B::image_blend, kLevelUpYellow);
}

QVX_EVENT(obj_levelup, Alarm, 0)
{
    Call(F::instance_destroy);
}

// On its player (gone: the effect ends, the rest of this step still runs
// where it stood), just in front of it; the light shrinks over the last
// part of the life; glow while more than half the life is left.
QVX_EVENT(obj_levelup, Step, 0)
{
    Value px, py;
    const int32_t papi = ToInt(Trunc(Self(I::papi).AsReal()));
    if (Call(F::instance_exists, {Self(I::papi)}).IsTrue() && GetOfTarget(papi, B::x, px) &&
        GetOfTarget(papi, B::y, py)) {
        Set(B::x, px);
        Set(B::y, py);
    } else {
        Call(F::instance_destroy);
    }
    Set(B::depth, -(GetReal(B::y) + 10));
    const Real life = Self(I::life).AsReal();
    Self(I::light_radius) = (32 * GetReal(B::image_xscale) + 32) * Call(F::clamp, {life + 0.3, 0, 1}).AsReal();
    if (life > 0.5)
        Call(F::part_particles_create, {Global(G::ps_spell), Get(B::x), GetReal(B::y) - 16, Global(G::p_holy_glow), 1});
}

// Four rays a quarter turn apart, turning a degree a frame with a slight
// wobble, tinted and fading with the life.
QVX_EVENT(obj_levelup, Draw, 0)
{
    Call(F::draw_set_blend_mode, {1});
    const Real d = GetReal(B::direction);
    const Real wobble = 2 * Call(F::sin, {d / 20}).AsReal();
    for (int i = 0; i < 4; ++i)
        Call(F::draw_sprite_ext, {ids::sprite::spr_rareshine, 1, Get(B::x), Get(B::y), 1, 1, d + wobble + 90 * i,
                                  Get(B::image_blend), Self(I::life)});
    Call(F::draw_set_blend_mode, {0});
    Set(B::direction, d + 1);
    Call(F::draw_set_alpha, {1});
}

// The text above the player in the GUI layer: the life is the share of the
// alarm left; the text grows from once to twice the text scale as it fades.
QVX_EVENT(obj_levelup, Draw, 64)
{
    const Real ratio = Global(G::view_wratio).AsReal();
    const Real sx = (GetReal(B::x) - GetReal(B::view_xview, 0)) * ratio;
    const Real sy = (GetReal(B::y) - kLevelUpTextLift - GetReal(B::view_yview, 0)) * ratio;
    Self(I::life) = GetReal(B::alarm, 0) / kLevelUpLife;
    const Real life = Self(I::life).AsReal();
    Call(F::draw_set_font, {Global(G::font).At(0, 0)});
    Call(F::draw_set_halign, {1});
    Call(F::draw_set_valign, {0});
    Call(F::draw_set_alpha, {life});
    CallScript(qvx_Script_draw_text_shadow_scale,
               {sx, sy, Self(I::txt), kLevelUpTextColour, 1, (2 - life) * Global(G::txtscale).AsReal()});
    Call(F::draw_set_alpha, {1});
}
