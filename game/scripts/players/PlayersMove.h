// The player's per-step movement script, one run of it being one
// PlayerMover: its phases are spread over the PlayersMove*.cpp files (the
// frame and forced displacement, the window keys and the gate, the three
// walking branches, the stepping and closing stages). The click-to-move
// order and the aiming use the same helper for their shared questions.
#pragma once

#include "game/scripts/actors/Actors.h"
#include "game/scripts/actors/Actors_Motion.h"
#include "game/scripts/buffs/Buffs.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/players/Players.h"
#include "game_ids.h"

namespace qvx_units {

struct PlayerMover : ActorMotion {
    using ActorMotion::ActorMotion;

    // Pixels moved between two tests of the cell grid.
    static constexpr double kPiece = 4;

    // The script's local: the movement direction of this step.
    qvx::Real dir = 0;

    // The player's number, truncated, as the per-player arrays take it.
    int Player() { return qvx::ToInt(qvx::Trunc(Self(qvx::I::ID).AsReal())); }
    // A per-player global array's entry for this player.
    qvx::Value PerPlayer(qvx::G::GlobalSlot slot) { return Global(slot).At(Player()); }
    bool OnPad() { return PerPlayer(qvx::G::useController).IsTrue(); }
    // The player's class entry of a per-class table.
    qvx::Value ClassEntry(qvx::G::GlobalSlot slot, int64_t column = -1);

    // A grid test of the four corners of the collision box (top-left,
    // bottom-right, bottom-left, top-right): world_collision in mode 0, or
    // world_collision_ground. Both block on wall and void cells.
    bool BoxBlocked(bool ground);

    // ---- The script and its phases --------------------------------------------
    void Step();

    // Light, floor guard, timers, the idle slow-down and actor separation.
    void Upkeep();
    // The forced displacements; then the hop's reset when neither runs.
    void StopWalk();
    void Knockback();
    void Pull();
    // One step of a displacement: `length` pixels towards `direction`, the
    // hop, the end once `traveled` reaches `distance` (clearing `flag`), the
    // step back from walls.
    void Displace(qvx::Real direction, qvx::Real length, qvx::I::InstanceSlot traveled, qvx::Real distance,
                  qvx::I::InstanceSlot flag);

    // The inventory and Escape keys; false when the script ends here.
    bool WindowKeys();
    // The gate of manual movement.
    enum class Gate { End, Skip, Walk };
    Gate ManualGate();

    // The walking branches and their common end.
    void Walk();
    bool KeyboardDirection();
    void KeyboardWalk();
    bool StickDirection();
    void StickWalk();
    void ClickWalk();
    // The facing sign of a heading: +1 towards the side the sprite faces.
    qvx::Value FacingSign(qvx::Real heading);
    // The run animation from idle and the animation speed of the walk.
    void WalkAnimation();
    bool SharpTurn(qvx::Real heading);
    void SpeedRamp();
    void IdleSwitch();
    // The player stands still: the idle animation at its base speed.
    void ToIdle();

    // The click-to-move walk stops once its attack target (a descendant of
    // `enemy` or of `BREAKABLE`) is in reach.
    void AttackRangeStop(const qvx::Value& target);

    // The stepping and closing stages.
    void Stepping();
    void FreeSteps();
    void PathSteps();
    void Closing();
};

} // namespace qvx_units
