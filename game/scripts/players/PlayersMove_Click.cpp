// Click-to-move for player 0 on keyboard and mouse: the click (or the
// force-move action) chooses what to walk to and starts a grid path;
// holding the button walks straight 96-pixel legs towards the cursor,
// re-aimed every 10 steps; letting go ends a straight walk. The movement
// step then walks the path. Also the question whether the attack binding is
// the binding that moves by click.
#include "game/scripts/players/PlayersMove.h"

namespace qvx_units {

using namespace qvx;

namespace {

constexpr double kPlayersClickLeft = 1;          // mb_left
constexpr double kPlayersClickForceAttack = 33;
constexpr double kPlayersClickForceMove = 35;
constexpr double kPlayersClickAttack = 6;

} // namespace

// One call of the click-to-move order, on player 0's instance.
struct PlayerClicker : PlayerMover {
    using PlayerMover::PlayerMover;

    bool Action(ScriptFunction query, double action)
    {
        return CallScript(query, {action, 0}).IsTrue();
    }
    bool FreshClick()
    {
        return Call(F::mouse_check_button_pressed, {kPlayersClickLeft}).IsTrue() ||
               Action(qvx_Script_buttonPressed, kPlayersClickForceMove);
    }
    bool MouseHeld() { return Call(F::mouse_check_button, {kPlayersClickLeft}).IsTrue(); }
    bool Held() { return MouseHeld() || Action(qvx_Script_buttonHold, kPlayersClickForceMove); }
    bool ForceAttack() { return Action(qvx_Script_buttonHold, kPlayersClickForceAttack); }
    bool Animating() { return Self(I::animstate).AsReal() == 0 || Self(I::animstate).AsReal() == 1; }
    Value Target() { return Global(G::playerTarget).At(0); }
    Real MouseX() { return GetReal(B::mouse_x); }
    Real MouseY() { return GetReal(B::mouse_y); }
    Real DistanceTo(const Value& target)
    {
        return Distance(X(), Y(), BuiltinOf(target, B::x).AsReal(), BuiltinOf(target, B::y).AsReal());
    }
    Real PlayerZeroReach()
    {
        const int c = ToInt(Trunc(Global(G::playerclass).At(0).AsReal()));
        return Global(G::classminrange).At(c).AsReal();
    }

    void Choose();
    void Update();
    void StandCheck();
    void Release();
    void Order();
};

// On a fresh click: the current target (near the cursor, with sticky
// targeting), else the interactable nearest in reach.
void PlayerClicker::Choose()
{
    Self(I::clickInteract) = 0;
    Self(I::moveInteractObj) = kNoone;
    const Value target = Target();
    bool taken = false;
    if (Global(G::stickytargeting).Get().IsTrue())
        taken = Exists(target) && Distance(MouseX(), MouseY(), BuiltinOf(target, B::x).AsReal(),
                                           BuiltinOf(target, B::y).AsReal()) <= Real(64);
    else
        taken = target.AsReal() != kNoone && Exists(target);
    if (taken) {
        Self(I::moveInteractObj) = target;
        Self(I::clickInteract) = 1;
        return;
    }
    const Value loot = Self(I::nearestLoot);
    if (loot.AsReal() != kNoone && Exists(loot)) Self(I::moveInteractObj) = loot;
}

void PlayerClicker::Update()
{
    Self(I::mouseCooldown) = 10;
    const bool force =
        Action(qvx_Script_buttonHold, kPlayersClickForceMove) || Action(qvx_Script_buttonPressed, kPlayersClickForceMove);
    if (FreshClick()) Choose();

    const Real mx = MouseX(), my = MouseY();
    if (Distance(X(), Y(), mx, my) <= Real(6)) {
        PathStop();
        return;
    }

    if (FreshClick()) {
        const Value object = Self(I::moveInteractObj);
        if (Exists(object)) {
            const Value ox = BuiltinOf(object, B::x), oy = BuiltinOf(object, B::y);
            if (PathFind(X(), Y(), ox.AsReal(), oy.AsReal())) {
                Self(I::pathx) = ox;
                Self(I::pathy) = oy;
                if (force) Self(I::moveInteractObj) = kNoone;
                return;
            }
        }
        if (On(I::clickInteract) && !force) return;
        if (PathFind(X(), Y(), mx, my)) {
            Self(I::pathx) = mx;
            Self(I::pathy) = my;
        }
        return;
    }

    if (On(I::clickInteract)) return;
    Self(I::clickInteract) = 0;
    Self(I::moveInteractObj) = kNoone;
    const Real d = Direction(X(), Y(), mx, my);
    const Real lx = X() + LengthdirX(96, d), ly = Y() + LengthdirY(96, d);
    CallScript(qvx_Script_path_straight_force, {lx, ly});
    Self(I::pathx) = lx;
    Self(I::pathy) = ly;
}

// Holding the mouse on a clicked target already within the class's reach
// hands it to the end-of-path interaction where the player stands.
void PlayerClicker::StandCheck()
{
    if (!(Trunc(Global(G::clicktomove).AsReal()) > 0) || !Full(I::clickInteract)) return;
    if (!MouseHeld() || ForceAttack() || !Animating()) return;
    if (!CallScript(qvx_Script_CTMkeyIsAttack).IsTrue()) return;
    const Value target = Target();
    if (target.AsReal() == kNoone || !Exists(target)) return;
    if (!(DistanceTo(target) < PlayerZeroReach())) return;
    Self(I::moveInteractObj) = target;
    PathStop();
}

// Letting go ends a straight walk, unless a roll or dash carries the player.
void PlayerClicker::Release()
{
    if (!Full(I::pathforce) || MouseHeld() || Action(qvx_Script_buttonHold, kPlayersClickForceMove) || On(I::tumble))
        return;
    Self(I::pathforce) = 0;
    PathStop();
}

void PlayerClicker::Order()
{
    if (Global(G::transition).AsReal() > 0 || Full(I::pulled) || Full(I::knockback) || Full(I::death)) return;
    if (On(I::mouseCooldown)) Self(I::mouseCooldown) -= 1;
    if (FreshClick() && !ForceAttack()) Self(I::clicktomoveActive) = 1;
    if (Full(I::clicktomoveActive) && Trunc(Global(G::clicktomove).AsReal()) > 0 && Held() && !On(I::mouseCooldown) &&
        Animating())
        Update();
    else
        StandCheck();
    Release();
}

} // namespace qvx_units

// 1 when player 0's attack action is bound to the left mouse button or to
// the same input as the force-move action, else 0.
QVX_SCRIPT(CTMkeyIsAttack)
{
    const Value attack = CallScript(qvx_Script_buttonGetCode, {qvx_units::kPlayersClickAttack, 0});
    if (attack.IsReal() && attack.AsReal() == 1001) return 1;
    const Value again = CallScript(qvx_Script_buttonGetCode, {qvx_units::kPlayersClickAttack, 0});
    return again == CallScript(qvx_Script_buttonGetCode, {qvx_units::kPlayersClickForceMove, 0}) ? 1 : 0;
}

// The click-to-move order of player 0 (self); no arguments.
QVX_SCRIPT_NO_VALUE_ON(PlayerClicker, playerClickMoveTo)
{
    Order();
}
