// The root of every skill, effect and projectile object (`SPELL`) and its
// two childless siblings `sSPELL` and `PASSIVE`: the shared spell state a
// new spell starts from, the fading light a lit spell leaves behind, and the
// removal of spells that drifted far outside the first view.
#include "game/scripts/actors/Actors.h"
#include "game/scripts/hud/Hud.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

constexpr double kSpellNoone = -4;
constexpr double kSpellWhite = 16777215;
constexpr double kSpellHitSword = 23;
constexpr double kSpellCrit = 5;
// A spell this far past an edge of view 0 is removed.
constexpr double kSpellViewMargin = 140;
// The leftover light divides its time by this every step.
constexpr double kSpellLightFade = 1.2;

} // namespace

QVX_EVENT(SPELL, Create, 0)
{
    Self(I::level) = 0;
    Self(I::target) = kSpellNoone;
    Self(I::papi) = kSpellNoone;
    CallScript(qvx_Script_lightIni, {0, 128, kSpellWhite, 1, 0});
    CallScript(qvx_Script_collision_ini, {0, 0, 0, 0, 0});
    Self(I::static_) = 1;
    Self(I::hitsound) = kSpellHitSword;
    Self(I::crit) = kSpellCrit;
    Self(I::element) = 0;
    Self(I::range) = 0;
    Self(I::tar) = kSpellNoone;
    Self(I::trigger) = 1;
    Self(I::passthrough) = 0;
    Self(I::passchance) = 0;
    Self(I::stagger) = 0;
    Self(I::passdamage) = 1;
}

// A lit descendant hands its light to a plain light at its position, which
// fades out by itself: full colour at first, no flicker, no pulsing.
QVX_EVENT(SPELL, Destroy, 0)
{
    if (GetReal(B::object_index) == ids::object::SPELL || !(Self(I::light_on).AsReal() > 0.5)) return;
    const Value light = Call(F::instance_create, {Get(B::x), Get(B::y), ids::object::LIGHT});
    const int32_t l = ToInt(light.AsReal());
    Set(l, I::light_on, Self(I::light_on));
    Set(l, I::light_radius, Self(I::light_radius));
    Set(l, I::light_color, Self(I::light_color));
    for (I::InstanceSlot off : {I::light_strobe, I::light_strobe_speed, I::light_strobe_dir, I::light_strobeam,
                                I::light_flicker})
        Set(l, off, Value(0.0));
    Set(l, I::time, Get(l, I::light_radius));
    Set(l, I::timebase, Get(l, I::time));
    Set(l, I::fade, Value(kSpellLightFade));
    Set(l, I::light_end, Value(1.0));
}

// Outside view 0: gone once its position is more than the margin past an
// edge; otherwise the event comes again next step.
QVX_EVENT(SPELL, Other, 40)
{
    const Real x = GetReal(B::x), y = GetReal(B::y);
    const Real left = GetReal(B::view_xview, 0), top = GetReal(B::view_yview, 0);
    if (x < left - kSpellViewMargin || y < top - kSpellViewMargin ||
        x > left + GetReal(B::view_wview, 0) + kSpellViewMargin ||
        y > top + GetReal(B::view_hview, 0) + kSpellViewMargin)
        Call(F::instance_destroy);
}

// No spell defaults: a dark light only.
QVX_EVENT(sSPELL, Create, 0)
{
    Self(I::level) = 0;
    CallScript(qvx_Script_lightIni, {0, 0, 0, 0, 0});
}

// No spell defaults: an unlit light of radius 64 with a pulse of nothing.
QVX_EVENT(PASSIVE, Create, 0)
{
    Self(I::level) = 0;
    CallScript(qvx_Script_lightIni, {0, 64, kSpellWhite, 0, 0, 0, 0});
}
