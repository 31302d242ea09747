// The frame of the player's movement step and its first phases: the light
// radius, the guard against standing off the floor, the timers, the
// slow-down of a player without control, the separation from other actors,
// and the knockback and pull that carry the player whatever the input.
#include "game/scripts/players/PlayersMove.h"

namespace qvx_units {

using namespace qvx;

Value PlayerMover::ClassEntry(G::GlobalSlot slot, int64_t column)
{
    const int c = ToInt(Trunc(Global(G::playerclass).At(Player()).AsReal()));
    return column < 0 ? Global(slot).At(c) : Global(slot).At(c, column);
}

bool PlayerMover::BoxBlocked(bool ground)
{
    const Real x = X(), y = Y();
    const Real w = Self(I::boundary_width).AsReal(), h = Self(I::boundary_height).AsReal();
    if (ground)
        return CallScript(qvx_Script_world_collision_ground, {x - w, y - h, x + w, y + h, x - w, y + h, x + w, y - h})
            .IsTrue();
    return CallScript(qvx_Script_world_collision, {0, x - w, y - h, x + w, y + h, x - w, y + h, x + w, y - h})
        .IsTrue();
}

void PlayerMover::ToIdle()
{
    CallScript(qvx_Script_playerSetAnimation, {0});
    Set(B::image_speed, Self(I::base_image_speed));
}

void PlayerMover::Upkeep()
{
    // The light grows with the Light Radius stat and shrinks with health.
    const Value light = CallScript(qvx_Script_statGet, {Player(), 62});
    Self(I::light_radius) = Value(32) * light + Value(64) * light * (Value(Self(I::hp)) / Value(Self(I::maxhp)));

    // A player that ended up off the floor from a floor cell is put back.
    const auto floor = [&](B::BuiltinVariable vx, B::BuiltinVariable vy) {
        return CallScript(qvx_Script_cellIsFloor, {Div(Trunc(GetReal(vx)), 32), Div(Trunc(GetReal(vy)), 32)}).IsTrue();
    };
    if (!floor(B::x, B::y) && floor(B::xprevious, B::yprevious)) {
        Set(B::x, Get(B::xprevious));
        Set(B::y, Get(B::yprevious));
        CallScript(qvx_Script_debug_log_add, {"erraneous movement"});
    }

    if (On(I::knockcd)) Self(I::knockcd) -= 1;
    if (On(I::slowTime)) {
        Self(I::slowTime) -= 1;
        if (!On(I::slowTime)) Self(I::slowAm) = 0;
    }

    if (!On(I::playercontrol) || !(PerPlayer(G::GUIpage).AsReal() == -1)) {
        const Real speed = Self(I::SPEED).AsReal();
        Self(I::SPEED) = Call(F::clamp, {speed - 1, 0, speed});
        if (Self(I::animstate).AsReal() == 1) ToIdle();
    }

    Self(I::collided) = 0;
    if (Full(I::SPEED) && !CallScript(qvx_Script_hasBuff, {3035}).IsTrue())
        Self(I::collided) = CallScript(qvx_Script_actorCollideActor);
}

// The hop rises to min(32, distance) at half the way and falls back by its
// end; at the end the player may move again and any attack or cast is over.
// A box on a wall or void cell afterwards puts the player back where the
// step began, against the wall; the displacement's length still counts.
void PlayerMover::Displace(Real direction, Real length, I::InstanceSlot traveled, Real distance, I::InstanceSlot flag)
{
    Set(B::x, X() + LengthdirX(length, direction));
    Set(B::y, Y() + LengthdirY(length, direction));
    Self(traveled) += length;
    const Real covered = Self(traveled).AsReal();
    const Real peak = distance < Real(32) ? distance : Real(32);
    Self(I::mknock) = peak;
    Real hop = covered / (distance * 0.5) * peak;
    if (hop > peak) hop = peak * 2 - hop;
    Self(I::knocky) = hop;
    if (covered >= distance) {
        Self(flag) = 0;
        Self(I::knocky) = 0;
        Self(I::canmove) = 1;
        Self(I::attacking) = 0;
        Self(I::casting) = 0;
    }
    if (BoxBlocked(false)) {
        Set(B::x, Get(B::xprevious));
        Set(B::y, Get(B::yprevious));
        CallScript(qvx_Script_move_contact_cell);
    }
}

// Player 0's click-to-move walk gives way to a displacement on every step
// of it.
void PlayerMover::StopWalk()
{
    if (Trunc(Global(G::clicktomove).AsReal()) > 0 && !On(I::ID)) PathStop();
}

// A tenth of the rest, at most the box's half width, never less than 2
// pixels.
void PlayerMover::Knockback()
{
    if (!On(I::knockback)) return;
    StopWalk();
    Self(I::SPEED) = 0;
    const Real direction = Self(I::knockdir).AsReal();
    dir = direction;
    const Real distance = Self(I::knockdist).AsReal();
    Real length = (distance - Self(I::knocktraveled).AsReal()) * 0.1;
    const Real box = Self(I::boundary_width).AsReal();
    if (box < length) length = box;
    if (length < Real(2)) length = 2;
    Displace(direction, length, I::knocktraveled, distance, I::knockback);
}

// A tenth of the rest towards the point as seen from here, never less than
// 2 pixels. A pull waits while a knockback runs.
void PlayerMover::Pull()
{
    if (Full(I::pulled) && !On(I::knockback)) {
        StopWalk();
        Self(I::SPEED) = 0;
        dir = Direction(X(), Y(), Self(I::pullx).AsReal(), Self(I::pully).AsReal());
        const Real distance = Self(I::pulldist).AsReal();
        Real length = (distance - Self(I::pulltraveled).AsReal()) * 0.1;
        if (length < Real(2)) length = 2;
        Displace(dir, length, I::pulltraveled, distance, I::pulled);
    }
    if (!On(I::pulled) && !On(I::knockback)) Self(I::knocky) = 0;
}

void PlayerMover::Step()
{
    Upkeep();
    Knockback();
    Pull();
    if (!WindowKeys()) return;
    switch (ManualGate()) {
    case Gate::End: return;
    case Gate::Skip: break;
    case Gate::Walk: Walk(); break;
    }
    Stepping();
    Closing();
}

} // namespace qvx_units

// The per-step motion of a player instance (self); no arguments.
QVX_SCRIPT_NO_VALUE_ON(PlayerMover, playerMove)
{
    Step();
}
