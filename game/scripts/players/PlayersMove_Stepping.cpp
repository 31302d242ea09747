// The stages of the movement step that move the player: the crowd
// slow-down, the tumble that smashes breakables, the steps of at most 4
// pixels through the cell grid (along the heading, or along player 0's
// click-to-move path), the dead player's slide; then the closing stage with
// the draw depth and the footsteps.
#include <cmath>

#include "game/scripts/players/PlayersMove.h"

namespace qvx_units {

using namespace qvx;

void PlayerMover::Stepping()
{
    if (Full(I::collided) && !On(I::tumble))
        Self(I::SPEED) = Call(F::min, {Value(0.6) * Value(Self(I::moveSpeed)), Self(I::SPEED)});

    if (On(I::tumble)) {
        const Real px = X(), py = Y();
        QVX_WITH(ids::object::BREAKABLE)
        {
            if (Distance(X(), Y(), px, py) < Real(36) && !On(I::death)) Call(F::event_perform, {7, 10});
        }
    }

    const bool freeSteps = !Global(G::clicktomove).Get().IsTrue() || Self(I::ID).AsReal() >= 1 || OnPad();
    if (freeSteps) FreeSteps();
    else if (Full(I::SPEED)) PathSteps();

    Self(I::running) = 0;

    if (On(I::death)) {
        PathStop();
        const Real speed = Self(I::SPEED).AsReal();
        if (speed != Real(0)) {
            Self(I::SPEED) = speed - Call(F::sign, {speed}).AsReal() * 0.1;
            if (Real(std::fabs(Self(I::SPEED).AsReal().d)) < Real(0.2)) Self(I::SPEED) = 0;
        }
    }
}

// A wall or void cell under the box rests the player against it and ends a
// knockback (with its auxiliary value) and a pull; a dead player stops
// there. The remaining pieces still run, each pressed back again.
void PlayerMover::FreeSteps()
{
    for (Real rest = Self(I::SPEED).AsReal(); rest > Real(0); rest -= kPiece) {
        const Real piece = rest < Real(kPiece) ? rest : Real(kPiece);
        const Real heading = GetReal(B::direction);
        Set(B::x, X() + LengthdirX(piece, heading));
        Set(B::y, Y() + LengthdirY(piece, heading));
        if (!BoxBlocked(true)) continue;
        CallScript(qvx_Script_move_contact_cell);
        Self(I::knockback) = 0;
        Self(I::knockbackAux) = 0;
        Self(I::pulled) = 0;
        Self(I::collided) = 1;
        if (Full(I::death)) Self(I::SPEED) = 0;
    }
}

// The player's paths run at speed 0: the step advances path_position itself
// and moves the player by the path's displacement between the two
// positions. A wall re-plans a straight walk to the destination (or, in a
// tumble, empties the path and stops); the path's end stops it.
void PlayerMover::PathSteps()
{
    for (Real rest = Self(I::SPEED).AsReal(); rest > Real(0); rest -= kPiece) {
        const Value path = Self(I::myPath);
        const Real length = Call(F::path_get_length, {path}).AsReal();
        if (!(length > Real(0.5))) break;
        const Real p0 = GetReal(B::path_position);
        const Real p1 = p0 + (rest < Real(kPiece) ? rest : Real(kPiece)) / length;
        Set(B::path_position, p1);
        Set(B::x, X() + (Call(F::path_get_x, {path, p1}).AsReal() - Call(F::path_get_x, {path, p0}).AsReal()));
        Set(B::y, Y() + (Call(F::path_get_y, {path, p1}).AsReal() - Call(F::path_get_y, {path, p0}).AsReal()));
        if (BoxBlocked(false)) {
            CallScript(qvx_Script_move_contact_cell);
            if (On(I::tumble)) {
                Call(F::path_clear_points, {path});
                Self(I::SPEED) = 0;
            } else {
                CallScript(qvx_Script_path_straight_force, {Self(I::pathx), Self(I::pathy)});
            }
        }
        if (GetReal(B::path_position) >= Real(1)) {
            PathStop();
            break;
        }
    }
}

// The draw depth follows y; a footstep sounds once each time the run
// animation comes onto one of the class's two step frames.
void PlayerMover::Closing()
{
    Set(B::depth, -GetReal(B::y));
    const Real frame = Call(F::floor, {Get(B::image_index)}).AsReal();
    if (Self(I::animstate).AsReal() == 1 && frame != Self(I::lastframe).AsReal() &&
        (frame == ClassEntry(G::classStepFrame, 0).AsReal() || frame == ClassEntry(G::classStepFrame, 1).AsReal()))
        CallScript(qvx_Script_audioQueueSound, {ids::sound::snd_footstep_1, 100});
    Self(I::lastframe) = frame;
}

} // namespace qvx_units
