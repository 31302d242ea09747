// The target circle: a ground sign that fades in, settles a little below
// full opacity, may ride on its owner, and fades out and goes once its
// owner is gone.
#include "game/scripts/skills/Skills.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

// The tag of circles that no creator has marked as its own.
constexpr double kTargetCircleTag = 23565432;
constexpr double kTargetCircleFadeIn = 0.1;
constexpr double kTargetCircleFadeOut = 0.06;
// Once shown, the opacity sinks by this while above kTargetCircleRest.
constexpr double kTargetCircleSettle = 0.03;
constexpr double kTargetCircleRest = 0.8;

} // namespace

QVX_EVENT(obj_target_circle, Create, 0)
{
    EventInherited();
    Set(B::depth, 0);
    Self(I::papi) = -4;
    Self(I::range) = 32;
    Self(I::col) = 16777215;
    Self(I::follow) = 0;
    Self(I::ID) = kTargetCircleTag;
    Self(I::fade) = 0;
    Self(I::fadeIn) = 1;
    Set(B::image_alpha, 0.3);
    Set(B::image_angle, Call(F::irandom, {359}));
}

QVX_EVENT(obj_target_circle, Step, 0)
{
    const Value owner = Self(I::papi).Get();
    const bool ownerLives = Call(F::instance_exists, {owner}).IsTrue();
    if (!ownerLives) Self(I::fade) = 1;
    if (Self(I::fade).AsReal() == Real(1) && !Self(I::fadeIn).Get().IsTrue()) {
        Set(B::image_alpha, GetReal(B::image_alpha) - Real(kTargetCircleFadeOut));
        if (GetReal(B::image_alpha) <= Real(0)) Call(F::instance_destroy);
        return;
    }
    if (Self(I::fadeIn).Get().IsTrue()) {
        if (GetReal(B::image_alpha) < Real(1)) Set(B::image_alpha, GetReal(B::image_alpha) + Real(kTargetCircleFadeIn));
        if (GetReal(B::image_alpha) >= Real(1)) Self(I::fadeIn) = 0;
    }
    if (!Self(I::fadeIn).Get().IsTrue() && GetReal(B::image_alpha) > Real(kTargetCircleRest))
        Set(B::image_alpha, GetReal(B::image_alpha) - Real(kTargetCircleSettle));
    if (Self(I::fade).AsReal() == Real(0) && Self(I::follow).Get().IsTrue()) {
        const int32_t o = ToInt(owner.AsReal());
        Value x, y;
        GetOfTarget(o, B::x, x);
        GetOfTarget(o, B::y, y);
        Set(B::x, x);
        Set(B::y, y);
    }
}

QVX_EVENT(obj_target_circle, Draw, 0)
{
    CallScript(qvx_Script_spellDrawTargetCircle, {Get(B::x), Get(B::y), Self(I::range).Get(), Self(I::col).Get()});
}
