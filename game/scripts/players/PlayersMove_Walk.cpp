// The walking branches of the movement step: the keyboard's eight
// directions, the gamepad's left stick and player 0's click-to-move path,
// then their common end (the previous direction, the speed ramp) and the
// switch back to idle. They choose the heading, speed and animation; the
// stepping stage moves the player.
#include <cmath>

#include "game/scripts/players/PlayersMove.h"

namespace qvx_units {

using namespace qvx;

namespace {

constexpr double kPlayersMoveUp = 1, kPlayersMoveDown = 2, kPlayersMoveLeft = 3, kPlayersMoveRight = 4;
constexpr double kPlayersMoveStickH = 32785, kPlayersMoveStickV = 32786;   // gp_axislh, gp_axislv

} // namespace

void PlayerMover::Walk()
{
    if (OnPad()) {
        if (!On(I::tumble) && StickDirection()) StickWalk();
    } else if (Trunc(Global(G::clicktomove).AsReal()) > 0 && !On(I::ID)) {
        if (GetReal(B::path_index) != -1 && !On(I::tumble)) ClickWalk();
    } else if (!On(I::tumble) && KeyboardDirection()) {
        KeyboardWalk();
    }
    Self(I::prevdir) = Get(B::direction);
    if (On(I::tumble)) return;
    SpeedRamp();
    IdleSwitch();
}

// Left (with its diagonals), then right, then up, then down; a horizontal
// move needs the pixel beside the player free, a diagonal also the pixel
// diagonally beside it. Each action is asked at most once. True when a move
// was admitted (its heading in dir).
bool PlayerMover::KeyboardDirection()
{
    const Value me = Self(I::ID);
    bool asked[5] = {};
    bool held[5] = {};
    const auto hold = [&](double action) {
        const int a = static_cast<int>(action);
        if (!asked[a]) {
            asked[a] = true;
            held[a] = CallScript(qvx_Script_buttonHold, {action, me}).IsTrue();
        }
        return held[a];
    };
    const auto freeAt = [&](Real dx, Real dy) { return Call(F::place_free, {X() + dx, Y() + dy}).IsTrue(); };
    const auto side = [&](double action, Real dx, Real straight, Real upward, Real downward) {
        if (!hold(action) || !freeAt(dx, 0)) return false;
        dir = straight;
        if (hold(kPlayersMoveUp) && freeAt(dx, -1)) dir = upward;
        else if (hold(kPlayersMoveDown) && freeAt(dx, 1)) dir = downward;
        return true;
    };
    if (side(kPlayersMoveLeft, -1, 180, 135, 225)) return true;
    if (side(kPlayersMoveRight, 1, 0, 45, 315)) return true;
    if (hold(kPlayersMoveUp)) {
        dir = 90;
        return true;
    }
    if (hold(kPlayersMoveDown)) {
        dir = 270;
        return true;
    }
    return false;
}

bool PlayerMover::SharpTurn(Real heading)
{
    const Real turn = CallScript(qvx_Script_angleDifference, {Self(I::prevdir), heading}).AsReal();
    return Real(std::fabs(turn.d)) - 90 >= 0;
}

Value PlayerMover::FacingSign(Real heading)
{
    const Value faced = Call(F::clamp, {Get(B::image_xscale), 0, 1}) * Value(180);
    return CallScript(qvx_Script_pole, {CallScript(qvx_Script_angleDifference, {heading - 90, faced})});
}

void PlayerMover::WalkAnimation()
{
    if (Self(I::animstate).AsReal() == 0) CallScript(qvx_Script_playerSetAnimation, {1});
    if (On(I::knockback) || On(I::pulled)) return;
    Set(B::image_speed, Value(Self(I::base_image_speed)) * (Value(Self(I::SPEED)) * Value(Self(I::facedir))));
}

// The keyboard brakes a sharp turn before the animation speed is set, so the
// halved speed shows in this step's animation.
void PlayerMover::KeyboardWalk()
{
    Set(B::direction, dir);
    if (SharpTurn(dir)) Self(I::SPEED) /= 2;
    Self(I::running) = 1;
    Self(I::facedir) = FacingSign(dir);
    WalkAnimation();
}

// The dead zone is square: either axis beyond 1 - ls_sense counts, the
// horizontal one asked first. The heading comes from the signed axes.
bool PlayerMover::StickDirection()
{
    const Value pad = PerPlayer(G::controllerID);
    const Real limit = Real(1) - PerPlayer(G::ls_sense).AsReal();
    const auto axis = [&](double which) { return Call(F::gamepad_axis_value, {pad, which}).AsReal(); };
    if (!(Real(std::fabs(axis(kPlayersMoveStickH).d)) > limit) && !(Real(std::fabs(axis(kPlayersMoveStickV).d)) > limit))
        return false;
    const Real v = axis(kPlayersMoveStickV);
    const Real h = axis(kPlayersMoveStickH);
    dir = Direction(0, 0, h, v);
    Set(B::direction, dir);
    Self(I::running) = 1;
    return true;
}

// The gamepad sets the animation speed first and then limits the speed to
// the stick's push (with smooth walking) and brakes a sharp turn, so both
// show in the animation only from the next step.
void PlayerMover::StickWalk()
{
    Self(I::facedir) = FacingSign(dir);
    WalkAnimation();
    if (PerPlayer(G::smoothwalk).IsTrue()) {
        const Value pad = PerPlayer(G::controllerID);
        const Value h = Call(F::abs, {Call(F::gamepad_axis_value, {pad, kPlayersMoveStickH})});
        const Value v = Call(F::abs, {Call(F::gamepad_axis_value, {pad, kPlayersMoveStickV})});
        const Value cap = Value(Self(I::moveSpeed)) * Call(F::max, {h, v});
        Self(I::SPEED) = Call(F::min, {Self(I::SPEED), cap});
    }
    if (SharpTurn(dir)) Self(I::SPEED) /= 2;
}

// Player 0 walks a click-to-move path: the animation follows last step's
// speed, and a walk towards an enemy or breakable clicked with the attack
// binding ends once the target is in reach.
void PlayerMover::ClickWalk()
{
    Set(B::image_speed, Value(Self(I::base_image_speed)) * Value(Self(I::SPEED)));
    Self(I::running) = 1;
    const Value target = Value(Trunc(Self(I::moveInteractObj).AsReal()));
    if (!Exists(target) || !CallScript(qvx_Script_CTMkeyIsAttack).IsTrue()) return;
    if (!TargetOnSide(target, ids::object::enemy) && !TargetOnSide(target, ids::object::BREAKABLE)) return;
    AttackRangeStop(target);
}

// Closer than the class's reach, strictly, with no wall cell on the line.
void PlayerMover::AttackRangeStop(const Value& target)
{
    const Real tx = BuiltinOf(target, B::x).AsReal(), ty = BuiltinOf(target, B::y).AsReal();
    if (!(Distance(X(), Y(), tx, ty) < ClassEntry(G::classminrange).AsReal())) return;
    if (!LineBlocked(X(), Y(), tx, ty, -10, 10)) PathStop();
}

// A player who runs in the run animation speeds up to the top speed under
// slows; one who does not run slows down by 1 a step to a stop (a negative
// speed is left alone).
void PlayerMover::SpeedRamp()
{
    const Value cap = (Value(1) - Value(Self(I::slowAm))) * Value(Self(I::moveSpeed));
    if (Trunc(Self(I::running).AsReal()) > 0 && Self(I::animstate).AsReal() == 1) {
        if (Self(I::SPEED).AsReal() < cap.AsReal()) Self(I::SPEED) += Value(Self(I::moveAcc));
        if (Self(I::SPEED).AsReal() > cap.AsReal()) Self(I::SPEED) = cap;
    } else if (!On(I::running)) {
        const Real speed = Self(I::SPEED).AsReal();
        Self(I::SPEED) = Call(F::clamp, {speed - 1, 0, speed});
    }
}

void PlayerMover::IdleSwitch()
{
    if (On(I::running) || !(Self(I::animstate).AsReal() == 1)) return;
    ToIdle();
}

} // namespace qvx_units
