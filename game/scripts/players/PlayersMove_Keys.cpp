// The window keys of the movement step (the inventory action of every
// player, Escape for player 0), handled even while a window is open, and
// the gate that decides whether and how the player walks this step.
#include "game/scripts/gui/Gui.h"
#include "game/scripts/players/PlayersMove.h"

namespace qvx_units {

using namespace qvx;

namespace {

constexpr double kPlayersMoveEscape = 27;
constexpr double kPlayersMoveInventory = 12;

} // namespace

// The keys act on the player's latch canPress[p], which the controller's
// begin step arms again every step. Escape is the keyboard's, asked afresh
// at every point, whichever player pressed the inventory action.
bool PlayerMover::WindowKeys()
{
    const auto escape = [&] { return Call(F::keyboard_check_pressed, {kPlayersMoveEscape}).IsTrue(); };
    if (!CallScript(qvx_Script_buttonPressed, {kPlayersMoveInventory, Self(I::ID)}).IsTrue() &&
        !(escape() && !On(I::ID)))
        return true;

    // A waypoint's menu open for this player closes and hands control back;
    // with Escape that is all this step does.
    const Value me = Self(I::ID);
    QVX_WITH(ids::object::obj_waypoint)
    {
        if (!Full(I::active) || !(Value(Self(I::controller)) == me)) continue;
        Other(I::playercontrol) = 1;
        Self(I::active) = 0;
        if (escape()) {
            Call(F::io_clear);
            return false;
        }
    }

    const int p = Player();
    Slot latch = Global(G::canPress);
    if (PerPlayer(G::GUIpage).AsReal() == -1 && Truth(latch.At(p).AsReal())) {
        latch.SetAt(p, 0);
        if (escape()) return true;
        CallScript(qvx_Script_GUIsetPage, {Self(I::ID), 0});
        if (On(I::SPEED)) {
            PathStop();
            Self(I::SPEED) = 0;
            CallScript(qvx_Script_actorCollideWorld);
        }
        return true;
    }
    if (Truth(latch.At(p).AsReal())) {
        latch.SetAt(p, 0);
        CallScript(qvx_Script_GUIsetPage, {Self(I::ID), -1});
        if (escape()) Call(F::io_clear);
    }
    return true;
}

// An open window ends the step; a dead, locked, controlled-away or attacking
// player skips the walking; otherwise the walk starts from direction 0.
PlayerMover::Gate PlayerMover::ManualGate()
{
    if (!(PerPlayer(G::GUIpage).AsReal() == -1)) return Gate::End;
    if (On(I::death) || !Full(I::canmove) || !Full(I::playercontrol) || On(I::attacking)) return Gate::Skip;
    dir = 0;
    return Gate::Walk;
}

} // namespace qvx_units
