// One step of a computer-controlled actor's movement: timers, forced
// displacement, flee and evade phases, the target check, the chase timer,
// the follower leash, skill cool-downs and the attack decision, and the
// speed the runner moves the actor along its path with. Also the periodic
// path refresh and the facing update that run before it.
#include "game/scripts/actors/Actors.h"
#include "game/scripts/actors/Actors_Motion.h"
#include "game/scripts/world/World.h"
#include "game_ids.h"

namespace {

// Goal cells of the path refresh: the coordinate truncated to a whole
// number, then divided by the cell size, truncating again.
qvx::Real RefreshCell(qvx::Real coordinate, int size)
{
    return qvx::Div(qvx::Trunc(coordinate), size);
}

} // namespace

namespace qvx_units {

using namespace qvx;

void ActorMotion::AttackDecision()
{
    // Reach: a healer takes the last injured ally it visits; any other actor
    // measures its distance to a hostile target.
    if (On(I::healer)) {
        // A follower heals its master's side; with the master gone, nobody.
        Value side = Self(I::friend_);
        if (On(I::follower)) {
            const Value papi = Self(I::papi);
            side = Exists(papi) ? VarOf(papi, I::friend_) : Value(kNoone);
        }
        QVX_WITH(ToInt(side.AsReal()))
        {
            if ((Self(I::hp).AsReal() / Self(I::maxhp).AsReal()) < Real(1)) {
                Other(I::isclose) = 1;
                Other(I::target) = Get(B::id);
            }
        }
    } else {
        const Value target = Self(I::target);
        if (Exists(target) && !TargetOnSide(target, Self(I::friend_))) {
            const Real tx = BuiltinOf(target, B::x).AsReal();
            const Real ty = BuiltinOf(target, B::y).AsReal();
            const Real d = Distance(X(), Y(), tx, ty);
            const Real prefdist = Self(I::prefdist).AsReal();
            if (d <= prefdist + 1 && !On(I::returning)) {
                if (!Full(I::ranged) || !LineBlocked(X(), Y(), tx, ty, -3, 10)) Self(I::isclose) = 1;
            }
            if (d > prefdist + (On(I::ranged) ? 0 : 100)) {
                if (On(I::aggro)) Self(I::aggro) -= 1;
                if (!On(I::aggro)) {
                    Self(I::chase) = 0;
                    PathStop();
                }
            }
        }
    }

    // The highest ready row wins.
    Slot skills = Self(I::mySkill);
    int chosen = -1;
    for (int i = 9; i >= 0; --i) {
        if (!(skills.At(i, 0).AsReal() > Real(0))) continue;
        if (On(I::casting)) continue;
        if (On(skills.At(i, 2).AsReal())) continue;
        if (On(skills.At(i, 1).AsReal()) && !Full(I::isclose)) continue;
        skills.SetAt(i, 2, skills.At(i, 3));
        chosen = i;
        break;
    }
    if (chosen < 0) return;

    Self(I::myspell) = chosen;
    Self(I::canAttack) = 0;
    PathStop();
    EventUser(6);
    FaceDirection();
}

} // namespace qvx_units

QVX_SCRIPT(actorMove)
{
    qvx_units::ActorMotion m(self, other, 0, nullptr);
    using M = qvx_units::ActorMotion;

    Self(I::collided) = 0;
    if (m.On(I::knockcd)) Self(I::knockcd) -= 1;

    // A full slow roots the actor and cancels any displacement.
    if (m.Full(I::slowTime) && m.Full(I::spawned)) {
        Self(I::slowTime) -= 1;
        if (!m.On(I::slowTime)) Self(I::slowAm) = 0;
        if (Self(I::slowAm).AsReal() >= 1) {
            Self(I::SPEED) = 0;
            m.PathStop();
            Self(I::knockback) = 0;
            Self(I::pulled) = 0;
        }
    }

    if (m.On(I::provoked)) {
        Self(I::provoketime) -= 1;
        if (Self(I::provoketime).AsReal() <= 0) Self(I::provoked) = 0;
    }

    // A follower is never slower than its master, and dies without one.
    if (m.Full(I::follower) && !m.On(I::static_) && m.Full(I::spawned)) {
        const Value papi = Self(I::papi);
        if (m.Exists(papi) && !M::On(M::VarOf(papi, I::death).AsReal())) {
            const Real master = M::VarOf(papi, I::moveSpeed).AsReal();
            const Real own = Self(I::moveSpeed).AsReal();
            Self(I::moveSpeed) = own > master ? own : master;
        } else {
            CallScript(qvx_Script_actorDamage, {Self(I::hp), 0, -4, 0});
            return 0;
        }
    }

    if ((m.Full(I::knockback) || m.Full(I::pulled)) && !m.On(I::static_)) {
        if (m.On(I::knockback))
            m.KnockbackStep();
        else
            m.PullStep();
        return 0;
    }
    if (!m.On(I::pulled) && !m.On(I::knockback)) {
        Self(I::knocky) = 0;
        if (!m.On(I::spawned) && !M::On(GetReal(B::image_speed))) Set(B::image_speed, 0.2);
    }

    if (m.On(I::spawned)) {
        if (GetReal(B::sprite_index) == Self(I::sprite_attack).AsReal() || m.Full(I::death)) {
            Self(I::SPEED) = 0;
            if (m.Full(I::death) && GetReal(B::alarm, 10) > 0 && GetReal(B::image_alpha) > 0)
                Set(B::image_alpha, GetReal(B::image_alpha) - 0.01);
            return 0;
        }

        if ((m.Full(I::flee) || m.Full(I::evade)) && !m.On(I::static_)) {
            struct Phase {
                I::InstanceSlot flag, time;
            };
            for (const Phase p : {Phase{I::flee, I::fleeTime}, Phase{I::evade, I::evadeTime}}) {
                if (!m.On(p.time)) continue;
                Self(p.time) -= 1;
                if (Self(p.time).AsReal() <= 0) {
                    Self(p.flag) = 0;
                    Self(p.time) = 0;
                    Self(I::SPEED) = 0;
                    m.PathStop();
                    Self(I::canchase) = 1;
                }
            }
        } else {
            // A target that is gone, dead or now of the actor's own side is
            // dropped and another one looked for at once.
            const Value target = Self(I::target);
            if (!m.Exists(target) || M::On(M::VarOf(target, I::death).AsReal()) ||
                m.TargetOnSide(target, Self(I::friend_))) {
                Self(I::chase) = 0;
                Self(I::target) = M::kNoone;
                Self(I::canchase) = 1;
                CallScript(qvx_Script_actorChaseCheck);
            }
        }

        Self(I::isclose) = 0;
        if (!m.On(I::chase) && !m.On(I::returning)) {
            Self(I::chasetime) += Real(1);
            if (Self(I::chasetime).AsReal() >= 120) {
                Self(I::canchase) = 1;
                Self(I::chasetime) = Self(I::chasemax);
            }
        }

        // The follower leash: home within 32 pixels, off again at 64 pixels
        // (or the return distance, when shorter).
        const Value papi = Self(I::papi);
        if (m.Full(I::follower) && !m.On(I::static_) && m.Exists(papi) && !m.On(I::casting)) {
            const Real mx = m.BuiltinOf(papi, B::x).AsReal();
            const Real my = m.BuiltinOf(papi, B::y).AsReal();
            const Real d = m.Distance(m.X(), m.Y(), mx, my);
            if (m.Full(I::returning) && d < 32) {
                Self(I::returning) = 0;
                m.PathStop();
                Self(I::canchase) = 1;
                return 0;
            }
            if (!m.On(I::returning) && !m.On(I::chase) && (d >= Self(I::returndist).AsReal() || d >= 64)) {
                Self(I::returning) = 1;
                Self(I::chase) = 0;
                m.PathStop();
                const Real a = m.Direction(mx, my, m.X(), m.Y());
                Self(I::pathx) = mx + m.LengthdirX(6, a);
                Self(I::pathy) = my + m.LengthdirY(6, a);
                if (!m.PathFind(m.X(), m.Y(), Self(I::pathx).AsReal(), Self(I::pathy).AsReal())) {
                    m.PathStop();
                    Self(I::returning) = 0;
                }
                Self(I::canchase) = 1;
            }
        }

        Slot skills = Self(I::mySkill);
        for (int i = 9; i >= 0; --i) {
            if (M::On(skills.At(i, 2).AsReal())) skills.SetAt(i, 2, skills.At(i, 2).AsReal() - 1);
        }
        const bool busy = m.Full(I::attacking) || m.Full(I::flee) || m.Full(I::evade) || m.Full(I::casting) ||
                          m.Full(I::tumble);
        if (!busy && m.Full(I::canAttack) && (m.Full(I::chase) || m.Full(I::healer))) m.AttackDecision();
    }

    // Speed: ramps towards the cap of a purposeful move or an idle walk; a
    // fleeing actor runs at full speed at once.
    if (m.On(I::static_)) return 0;
    if (m.On(I::spawned)) {
        const bool purposeful = m.Full(I::chase) || m.Full(I::flee) || m.Full(I::returning);
        const Real full = Self(I::moveSpeed).AsReal() * Self(I::haste).AsReal();
        const Real slowed = Real(1) - Self(I::slowAm).AsReal();
        bool capped = true;
        Real cap = 0;
        if (purposeful)
            cap = full * slowed;
        else if (m.On(I::walk))
            cap = full * slowed / Self(I::walkspd).AsReal();
        else
            capped = false;
        if (capped) {
            if (Self(I::SPEED).AsReal() < cap) Self(I::SPEED) += Self(I::moveAcc).AsReal();
            if (Self(I::SPEED).AsReal() > cap) Self(I::SPEED) = cap;
            if (purposeful && m.On(I::flee)) Self(I::SPEED) = slowed * (full > Real(1) ? full : Real(1));
        }
    }
    if (GetReal(B::path_index) != -1) {
        Set(B::path_speed, Self(I::SPEED));
        Set(B::image_speed, Self(I::SPEED).AsReal() * Self(I::moveanim).AsReal() * Self(I::spawned).AsReal());
    }
    return 0;
}

// Re-plans a returning follower's path when its master left the goal's
// cell, and a chaser's path towards a point next to its target.
QVX_SCRIPT(actorPathRefresh)
{
    qvx_units::ActorMotion m(self, other, 0, nullptr);
    if (m.Full(I::death) || m.Full(I::casting) || m.Full(I::static_)) return 0;

    if (m.Full(I::returning) && m.Full(I::follower)) {
        const Value papi = Self(I::papi);
        if (!m.Exists(papi)) {
            CallScript(qvx_Script_actorDamage, {Self(I::hp), 0, 99, 0});
            return 0;
        }
        const Real mx = m.BuiltinOf(papi, B::x).AsReal();
        const Real my = m.BuiltinOf(papi, B::y).AsReal();
        if (RefreshCell(mx, 32) == RefreshCell(Self(I::pathx).AsReal(), 32) &&
            RefreshCell(my, 32) == RefreshCell(Self(I::pathy).AsReal(), 32))
            return 0;
        Self(I::pathx) = mx;
        Self(I::pathy) = my;
        if (!m.PathFind(m.X(), m.Y(), mx, my)) Self(I::returning) = 0;
        return 0;
    }

    const Value target = Self(I::target);
    if (m.On(I::attacking) || m.On(I::flee) || m.On(I::evade) || m.On(I::returning) || !m.Full(I::chase) ||
        !m.Exists(target))
        return 0;
    const Real tx = m.BuiltinOf(target, B::x).AsReal();
    const Real ty = m.BuiltinOf(target, B::y).AsReal();
    const Real d = m.Distance(m.X(), m.Y(), tx, ty);
    const Real prefdist = Self(I::prefdist).AsReal();

    // The goal 6 pixels from the target at direction a.
    auto seek = [&](Real a) {
        Self(I::pathx) = tx + m.LengthdirX(6, a);
        Self(I::pathy) = ty + m.LengthdirY(6, a);
        return m.PathFind(m.X(), m.Y(), Self(I::pathx).AsReal(), Self(I::pathy).AsReal());
    };

    if (m.On(I::ranged)) {
        bool ran = false;
        bool found = false;
        if (d < prefdist) {
            // Too close: stay and shoot unless a line of fire from one of four
            // points around the actor is blocked.
            bool blocked = false;
            Real angle = 45;
            for (int k = 0; k < 4; ++k, angle += 90) {
                const Real px = m.X() + m.LengthdirX(8, angle);
                const Real py = m.Y() + m.LengthdirY(8, angle);
                if (m.LineBlocked(px, py, tx, ty, -3, 10)) blocked = true;
            }
            if (blocked) {
                ran = true;
                found = seek(angle);
            }
        } else if (GetReal(B::path_index) == -1 || RefreshCell(tx, 16) != RefreshCell(Self(I::pathx).AsReal(), 16) ||
                   RefreshCell(ty, 16) != RefreshCell(Self(I::pathy).AsReal(), 16)) {
            ran = true;
            found = seek(m.Direction(tx, ty, m.X(), m.Y()));
        }
        if (ran && !found) m.PathStop();
        return 0;
    }

    if (d > prefdist + 1 && !seek(m.Direction(tx, ty, m.X(), m.Y())) && m.Full(I::chase)) m.PathStop();
    return 0;
}

// Faces a computer-controlled actor the side it heads to, every eleventh
// step, and keeps the drawing order of actors by their height on screen.
QVX_SCRIPT(actorOrientation)
{
    qvx_units::ActorMotion m(self, other, 0, nullptr);
    if (!m.IsPlayer()) {
        Set(B::direction, Call(F::round, {Get(B::direction)}));
        Self(I::orshift) += Real(1);
        if (m.On(I::orshift)) {
            Self(I::orshift) = -10;
            m.FaceDirection();
        }
    }
    Set(B::depth, -GetReal(B::y).d);
    return 0;
}
