// The parent of everything that flies in a straight line and hits what it
// meets. A projectile moves by its own step in pieces of at most 10 pixels
// and asks the projectile collision test after each piece; the test raises
// the impact (user event 2) for every actor touched and the hit (user event
// 3) when the flight ends. The impact deals the damage; the hit is the
// children's.
#include <algorithm>
#include <cmath>

#include "game/scripts/actors/Actors.h"
#include "game/scripts/hud/Hud.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

// The projectile's common starting state (collision box, struck list and
// the flight defaults).
QVX_DECLARE_SCRIPT(projectile_ini);

namespace {

constexpr double kProjectileHitArrow = 13;
// The longest piece of one step's flight.
constexpr double kProjectilePiece = 10;
// A piercing hit that staggers also holds the actor fully for this many steps.
constexpr double kProjectileStaggerHold = 5;
constexpr double kProjectileGreen = 0x00FF00;
constexpr double kProjectileRed = 0x0000FF;

} // namespace

QVX_EVENT(projectile, Create, 0)
{
    CallScript(qvx_Script_projectile_ini);
    CallScript(qvx_Script_lightIni, {0, 0, 0, 0, 0});
    Self(I::hitsound) = kProjectileHitArrow;
    Self(I::range) = 0;
}

// spd pixels along direction, in pieces of 10 and a last piece of the rest,
// testing for hits after each; a test that ends the flight ends the step.
QVX_EVENT(projectile, Step, 0)
{
    Set(B::depth, -(GetReal(B::y) + 8));
    const Real spd = Self(I::spd).AsReal();
    double rest = spd.d;
    const double pieces = std::ceil(spd.d / kProjectilePiece);
    for (double i = 0; i < pieces; ++i) {
        const double piece = std::min(rest, kProjectilePiece);
        const Value dir = Get(B::direction);
        Set(B::x, GetReal(B::x) + Call(F::lengthdir_x, {piece, dir}).AsReal());
        Set(B::y, GetReal(B::y) + Call(F::lengthdir_y, {piece, dir}).AsReal());
        rest -= kProjectilePiece;
        if (CallScript(qvx_Script_projectile_collision).IsTrue()) break;
    }
}

// The impact on dmgtarget: the damage (whole, rounded up) with the
// projectile's crit, element and on-hit flag; the actor is never hit again
// by it. A piercing projectile may stagger the actor and hold it briefly.
QVX_EVENT(projectile, Other, 12)
{
    const int32_t victim = ToInt(Trunc(Self(I::dmgtarget).AsReal()));
    QVX_WITH(victim)
    {
        CallScript(qvx_Script_actorDamage, {Call(F::ceil, {Other(I::dmg)}), Other(I::crit), Other(I::element),
                                            Other(I::trigger)});
        Call(F::ds_list_add, {Other(I::lasthit), Get(B::id)});
    }
    if (Self(I::passthrough).AsReal() > 0.5 && Self(I::stagger).AsReal() > Call(F::irandom, {99}).AsReal()) {
        QVX_WITH(victim)
        {
            if (CallScript(qvx_Script_actorStagger).IsTrue())
                CallScript(qvx_Script_actorSlow, {1, kProjectileStaggerHold});
        }
    }
}

// A lifetime in steps, for children and creators that set it.
QVX_EVENT(projectile, Alarm, 9)
{
    Call(F::instance_destroy);
}

// Marked first, so nothing that runs while it goes can start new hits; a
// lit projectile leaves its fading light; the struck list goes with it.
QVX_EVENT(projectile, Destroy, 0)
{
    Self(I::destroyed) = 1;
    EventInherited();
    Call(F::ds_list_destroy, {Self(I::lasthit)});
}

// The sprite 8 pixels above the position; the debug flags outline the hit
// box in green and the wall box in red (the colour is left as set).
QVX_EVENT(projectile, Draw, 0)
{
    const Real x = GetReal(B::x), y = GetReal(B::y);
    Call(F::draw_sprite_ext, {Get(B::sprite_index), Get(B::image_index), x, y - 8, Get(B::image_xscale),
                              Get(B::image_yscale), Get(B::image_angle), 16777215, Get(B::image_alpha)});
    if (Global(G::drawhitbox).Get().IsTrue()) {
        const Real w = Self(I::hitbox_width).AsReal(), h = Self(I::hitbox_height).AsReal();
        const Real cy = y - Self(I::hitbox_y).AsReal();
        Call(F::draw_set_colour, {kProjectileGreen});
        Call(F::draw_rectangle, {x - w, cy - h, x + w, cy + h, 1});
    }
    if (Global(G::drawcolbox).Get().IsTrue()) {
        const Real w = Self(I::boundary_width).AsReal(), h = Self(I::boundary_height).AsReal();
        Call(F::draw_set_colour, {kProjectileRed});
        Call(F::draw_rectangle, {x - w, y - h, x + w, y + h, 1});
    }
}
