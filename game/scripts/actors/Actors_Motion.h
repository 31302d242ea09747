// Shared pieces of the actor movement and behaviour scripts: the two flag
// tests of actor state, reads of another instance, path requests, and the
// parts of the movement step that other scripts of the area reuse (the
// forced displacement steps, the attack decision, the facing rule and the
// random run goal).
#pragma once

#include "game/support/Support_Script.h"

namespace qvx_units {

// A helper over the running unit's self and other; the movement and
// behaviour scripts build one from their own call.
struct ActorMotion : qvx::Script {
    using Script::Script;

    static constexpr double kNoone = -4;

    // "On": above 0.5 (the scripts' truth test). "Full": the whole part is
    // at least 1 (0.7 is on but not full).
    static bool On(qvx::Real r) { return qvx::Truth(r); }
    static bool Full(qvx::Real r) { return qvx::Trunc(r) >= 1; }
    bool On(qvx::I::InstanceSlot s) { return On(Self(s).AsReal()); }
    bool Full(qvx::I::InstanceSlot s) { return Full(Self(s).AsReal()); }

    // Whether self's object descends from `object` (the object itself does
    // not count).
    bool Descends(int32_t object);
    bool IsPlayer();
    bool Exists(const qvx::Value& target);
    // The first instance `target` names: a built-in variable of it, or an
    // instance variable (undefined when there is none).
    qvx::Value BuiltinOf(const qvx::Value& target, qvx::B::BuiltinVariable var);
    static qvx::Value VarOf(const qvx::Value& target, qvx::I::InstanceSlot slot)
    {
        return Get(qvx::ToInt(target.AsReal()), slot);
    }
    // Whether the first instance `target` names descends from the object
    // held in `side`.
    bool TargetOnSide(const qvx::Value& target, const qvx::Value& side);

    qvx::Real Distance(qvx::Real x1, qvx::Real y1, qvx::Real x2, qvx::Real y2);
    qvx::Real Direction(qvx::Real x1, qvx::Real y1, qvx::Real x2, qvx::Real y2);
    qvx::Real LengthdirX(qvx::Real length, qvx::Real direction);
    qvx::Real LengthdirY(qvx::Real length, qvx::Real direction);
    qvx::Real X() { return GetReal(qvx::B::x); }
    qvx::Real Y() { return GetReal(qvx::B::y); }

    void PathStop();
    // Plans and starts a path; true when one was found.
    bool PathFind(qvx::Real x1, qvx::Real y1, qvx::Real x2, qvx::Real y2);
    bool LineBlocked(qvx::Real x1, qvx::Real y1, qvx::Real x2, qvx::Real y2, qvx::Real low, qvx::Real high);

    // Turns the sprite to the side of `direction`; straight down keeps the
    // old side.
    void FaceDirection();

    // One try of a short run: a random whole direction, the goal 64 pixels
    // that way in walkx/walky, and whether the goal's dungeon cell is free.
    bool RandomRunGoal();

    // Starts a knockback of `distance` pixels towards `direction` from rest,
    // ending a pull.
    void StartKnockback(const qvx::Value& distance, const qvx::Value& direction);
    // One step of a knockback, of a pull; the attack decision.
    void KnockbackStep();
    void PullStep();
    void AttackDecision();

private:
    bool DisplacementAdvance(qvx::Real direction, qvx::Real length, qvx::I::InstanceSlot traveled,
                             qvx::Real distance, qvx::I::InstanceSlot flag);
    void DisplacementWalls();
};

} // namespace qvx_units
