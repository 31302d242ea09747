// Aiming: a gamepad player aims with the right stick (both sticks in
// single-stick mode) and snaps to an enemy found ahead; a mouse player aims
// at the cursor, and the enemy under it becomes the target. The target is
// published per player for the others that ask.
#include <cmath>

#include "game/scripts/players/PlayersMove.h"

namespace qvx_units {

using namespace qvx;

namespace {

constexpr double kPlayersAimLeftH = 32785, kPlayersAimLeftV = 32786;     // gp_axislh, gp_axislv
constexpr double kPlayersAimRightH = 32787, kPlayersAimRightV = 32788;   // gp_axisrh, gp_axisrv
constexpr double kPlayersAimInvisible = 2;
// The search triangle: 256 pixels deep, probed at 7 points from its far end
// back to the player.
constexpr double kPlayersAimDepth = 256;
constexpr int kPlayersAimProbes = 7;

} // namespace

struct PlayerAimer : PlayerMover {
    using PlayerMover::PlayerMover;

    bool Dead(const Value& target) { return VarOf(target, I::death).IsTrue(); }
    bool Alive(const Value& target) { return target.AsReal() != kNoone && Exists(target) && !Dead(target); }
    void AimFrom(Real y, Real tx, Real ty) { Self(I::aimdir) = Direction(X(), y, tx, ty); }
    void AimAt(const Value& target)
    {
        AimFrom(Y(), BuiltinOf(target, B::x).AsReal(), BuiltinOf(target, B::y).AsReal());
    }
    Real MouseAimY() { return Y() + Self(I::spawnanimy).AsReal(); }
    void AimAtMouse() { AimFrom(MouseAimY(), GetReal(B::mouse_x), GetReal(B::mouse_y)); }
    void FindTarget() { CallScript(qvx_Script_playerTargetFind); }

    void Pad();
    Value Hovered();
    void Mouse();
    void Find();
};

// One pass per stick: a stick pushed beyond its dead zone turns the aim and
// searches ahead; then the aim follows a living target, or a lost one is
// searched for along the aim. In single-stick mode the left stick goes
// first and a pushed right stick has the last word.
void PlayerAimer::Pad()
{
    double h = kPlayersAimRightH, v = kPlayersAimRightV;
    Real sense = PerPlayer(G::rs_sense).AsReal();
    int passes = 1;
    if (PerPlayer(G::single_stick).IsTrue()) {
        h = kPlayersAimLeftH;
        v = kPlayersAimLeftV;
        sense = PerPlayer(G::ls_sense).AsReal();
        passes = 2;
    }
    for (int pass = 0; pass < passes; ++pass) {
        const Value pad = PerPlayer(G::controllerID);
        const auto axis = [&](double which) { return Call(F::gamepad_axis_value, {pad, which}).AsReal(); };
        const Real limit = Real(1) - sense;
        if (Real(std::fabs(axis(h).d)) > limit || Real(std::fabs(axis(v).d)) > limit) {
            Self(I::aimdir) = Direction(0, 0, axis(h), axis(v));
            FindTarget();
            if (Self(I::target).AsReal() != kNoone) AimAt(Self(I::target));
        }
        if (Alive(Self(I::target))) AimAt(Self(I::target));
        else FindTarget();
        h = kPlayersAimRightH;
        v = kPlayersAimRightV;
        sense = PerPlayer(G::rs_sense).AsReal();
    }
}

// The first enemy the visit meets that is an actor, visible, alive, done
// appearing and under the cursor (a cheap wider box first, then the exact
// hit box); noone when there is none.
Value PlayerAimer::Hovered()
{
    const Value mx = Get(B::mouse_x), my = Get(B::mouse_y);
    Value hovered = kNoone;
    QVX_WITH(ids::object::enemy)
    {
        const Value me = Get(B::id);
        if (!CallScript(qvx_Script_isActor, {me}).IsTrue()) continue;
        const Real x = X(), top = Y() - Self(I::hitbox_y).AsReal();
        const Real w = Self(I::hitbox_width).AsReal(), h = Self(I::hitbox_height).AsReal();
        if (!Call(F::point_in_rectangle, {mx, my, x - w * 1.5, top - h * 1.5, x + w * 1.5, top + h}).IsTrue())
            continue;
        if (CallScript(qvx_Script_hasBuff, {kPlayersAimInvisible}).IsTrue() || On(I::death)) continue;
        if (!(Trunc(Self(I::spawned).AsReal()) > 0)) continue;
        if (!CallScript(qvx_Script_collision_hitbox_mouse, {mx, my, me}).IsTrue()) continue;
        hovered = me;
        break;
    }
    return hovered;
}

// The hovered enemy is the target; with sticky targeting a living target
// stays while nothing is hovered. A target that is gone, dead or no enemy
// is dropped and the aim follows the cursor.
void PlayerAimer::Mouse()
{
    const Value hovered = Hovered();
    const Value kept = Self(I::target);
    if (hovered.AsReal() != kNoone) {
        Self(I::target) = hovered;
    } else if (!(Global(G::stickytargeting).Get().IsTrue() && CallScript(qvx_Script_isActor, {kept}).IsTrue() &&
                 !Dead(kept))) {
        Self(I::target) = kNoone;
        AimAtMouse();
    }
    const Value target = Self(I::target);
    if (Exists(target) && TargetOnSide(target, ids::object::enemy) && !Dead(target)) {
        AimFrom(MouseAimY(), BuiltinOf(target, B::x).AsReal(), BuiltinOf(target, B::y).AsReal());
        return;
    }
    Self(I::target) = kNoone;
    AimAtMouse();
}

// Seven probes along the aim, from 256 pixels ahead back to the player: the
// enemy nearest each probe counts when it is visible, alive, done appearing,
// inside the 90-degree triangle ahead and in clear view; the last that
// counts is the target.
void PlayerAimer::Find()
{
    Self(I::target) = kNoone;
    const Real d = Self(I::aimdir).AsReal();
    const Real x = X(), y = Y();
    const Real depth = kPlayersAimDepth;
    const Real step = depth / (kPlayersAimProbes - 1);
    Real reach = depth;
    for (int probe = 0; probe < kPlayersAimProbes; ++probe) {
        Value c = Call(F::instance_nearest, {x + LengthdirX(reach, d), y + LengthdirY(reach, d), ids::object::enemy});
        if (c.AsReal() != kNoone) {
            QVX_WITH(ToInt(c.AsReal()))
            {
                if (CallScript(qvx_Script_hasBuff, {kPlayersAimInvisible}).IsTrue() || On(I::death) || !On(I::spawned))
                    c = kNoone;
            }
        }
        if (c.AsReal() != kNoone) {
            const Real ax = LengthdirX(depth, d) + LengthdirX(depth, d + 90);
            const Real ay = LengthdirY(depth, d) + LengthdirY(depth, d + 90);
            const Real bx = LengthdirX(depth, d) + LengthdirX(depth, d - 90);
            const Real by = LengthdirY(depth, d) + LengthdirY(depth, d - 90);
            const Real cx = BuiltinOf(c, B::x).AsReal(), cy = BuiltinOf(c, B::y).AsReal();
            if (!Call(F::point_in_triangle, {cx, cy, x, y, x + ax, y + ay, x + bx, y + by}).IsTrue() ||
                LineBlocked(x, y, cx, cy, -10, 10))
                c = kNoone;
        }
        reach -= step;
        if (c.AsReal() != kNoone) Self(I::target) = c;
    }
}

} // namespace qvx_units

// Keeps the aim direction and target of a player (self) up to date; nothing
// changes while the player is dead or may not aim.
QVX_SCRIPT_NO_VALUE_ON(PlayerAimer, playerAimStick)
{
    if (Trunc(Self(I::death).AsReal()) > 0 || !On(I::canaim)) return;
    if (OnPad()) Pad();
    else Mouse();
    Global(G::playerTarget).SetAt(Player(), Self(I::target));
}

// The enemy a gamepad player (self) aims at, searched ahead along aimdir,
// into target (noone when none qualifies).
QVX_SCRIPT_NO_VALUE_ON(PlayerAimer, playerTargetFind)
{
    Find();
}
