// What a computer-controlled actor does between blows: it looks for a
// target in sight (and alerts idle allies nearby), wanders when idle, runs
// in random hops while frightened or evading, has its attack interrupted,
// and says its sighting line.
#include <vector>

#include "game/scripts/actors/Actors.h"
#include "game/scripts/actors/Actors_Motion.h"
#include "game/scripts/buffs/Buffs.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/world/World.h"
#include "game_ids.h"

namespace qvx_units {

using namespace qvx;

// Helpers of the target search.
struct ChaseSearch : ActorMotion {
    using ActorMotion::ActorMotion;

    // Asks for a path to a point 32 pixels from the target, on self's side,
    // when the target's cell differs from the one of its last path (a static
    // searcher ignores a change of column alone).
    void RenewPath(Real tx, Real ty, bool staticKeepsColumn)
    {
        const Real cx = Call(F::floor, {tx * 0.03125}).AsReal();
        const Real cy = Call(F::floor, {ty * 0.03125}).AsReal();
        const bool column = cx != Self(I::targetlastx).AsReal() && !(staticKeepsColumn && On(I::static_));
        if (cy == Self(I::targetlasty).AsReal() && !column) return;
        Self(I::path_update) = 1;
        const Real a = Direction(tx, ty, X(), Y());
        Self(I::pathx) = tx + LengthdirX(32, a);
        Self(I::pathy) = ty + LengthdirY(32, a);
    }
};

} // namespace qvx_units

// The target search: the first (enemies) or nearest (friendly actors)
// hostile actor in sight and in view becomes the target; enemies alert idle
// allies nearby, each with one chance in three.
QVX_SCRIPT(actorChaseCheck)
{
    qvx_units::ChaseSearch m(self, other, 0, nullptr);
    if (m.Full(I::peaceful) || m.Full(I::healer) || m.Full(I::knockback) || m.Full(I::death)) return 0;
    if (!m.On(I::spawned) || m.IsPlayer() || m.Descends(ids::object::BREAKABLE)) return 0;

    Real found = m.kNoone;
    Real best = 9999;
    bool maySearch = true;
    const Value papi = Self(I::papi);
    if (m.Full(I::follower) && m.Full(I::returning) && m.Exists(papi) &&
        m.Distance(m.X(), m.Y(), m.BuiltinOf(papi, B::x).AsReal(), m.BuiltinOf(papi, B::y).AsReal()) >= 32)
        maySearch = false;

    const Value current = Self(I::target);
    if (m.Exists(current) && !m.On(I::returning) && !m.On(I::ranged) &&
        m.Distance(m.X(), m.Y(), m.BuiltinOf(current, B::x).AsReal(), m.BuiltinOf(current, B::y).AsReal()) <=
            Self(I::prefdist).AsReal() + 1)
        return 0;

    const bool enemySide = m.Descends(ids::object::enemy);
    if (maySearch && !m.Full(I::chase) && m.Full(I::canchase)) {
        const Real me = GetReal(B::id);
        const Real sx = m.X();
        const Real sy = m.Y();
        const Real sight = Self(I::LOS).AsReal();
        const Real unseen = m.On(I::isboss) ? 0 : 1;
        QVX_WITH(ToInt(Self(I::foe).AsReal()))
        {
            const Real id = GetReal(B::id);
            if (id == me) continue;
            if (!CallScript(qvx_Script_isActor, {id}).IsTrue()) continue;
            if (m.On(Self(I::death).AsReal()) || m.On(Self(I::invulnerable).AsReal()) ||
                !m.Full(Self(I::spawned).AsReal()))
                continue;
            const Real cx = GetReal(B::x);
            const Real cy = GetReal(B::y);
            const Real d = m.Distance(cx, cy, sx, sy);
            const Real invisible = CallScript(qvx_Script_hasBuff, {2}).IsTrue() ? 1 : 0;
            if (!(d < sight - sight * invisible * unseen * 0.9)) continue;
            if (m.LineBlocked(cx, cy, sx, sy, -1, 10)) continue;
            if (!(d < best)) continue;
            if (!CallScript(qvx_Script_insideView).IsTrue()) continue;
            found = id;
            best = d;
            if (enemySide) break;
        }
    }
    if (found == m.kNoone) return 0;

    Self(I::chase) = 1;
    Self(I::target) = found;
    Self(I::returning) = 0;
    Self(I::aggro) += Real(100);
    CallScript(qvx_Script_actorUniqueSpeech);
    const Real tx = m.BuiltinOf(found, B::x).AsReal();
    const Real ty = m.BuiltinOf(found, B::y).AsReal();
    m.RenewPath(tx, ty, true);
    if (!enemySide) return 0;

    const Real sx = m.X();
    const Real sy = m.Y();
    QVX_WITH(ToInt(Self(I::friend_).AsReal()))
    {
        qvx_units::ChaseSearch ally(self, other, 0, nullptr);
        if (ally.Descends(ids::object::BREAKABLE) || ally.Full(I::chase) || ally.Full(I::healer)) continue;
        if (ally.Distance(ally.X(), ally.Y(), sx, sy) >= 96) continue;
        if (ally.LineBlocked(ally.X(), ally.Y(), sx, sy, -1, 10)) continue;
        if (Call(F::irandom, {2}).AsReal() != 0) continue;
        Self(I::chase) = 1;
        Self(I::target) = found;
        CallScript(qvx_Script_actorUniqueSpeech);
        ally.RenewPath(tx, ty, false);
    }
    return 0;
}

// An idle phase: stand, or walk to a free spot about two cells away; alarm
// 0 ends it.
QVX_SCRIPT(actorIdleCheck)
{
    qvx_units::ActorMotion m(self, other, 0, nullptr);
    for (const I::InstanceSlot busy : {I::knockback, I::static_, I::chase, I::death, I::provoked, I::returning})
        if (m.Full(busy)) return 0;
    if (m.IsPlayer() || m.Descends(ids::object::BREAKABLE) || m.On(I::idling)) return 0;

    Self(I::idling) = 1;
    Self(I::walk) = Call(F::choose, {1, 0});
    if (m.On(I::walk)) {
        for (int tries = 0; tries < 6; ++tries) {
            if (!m.RandomRunGoal()) continue;
            Self(I::path_update) = 1;
            Self(I::pathx) = Self(I::walkx);
            Self(I::pathy) = Self(I::walky);
            m.PathFind(m.X(), m.Y(), Self(I::pathx).AsReal(), Self(I::pathy).AsReal());
            break;
        }
    } else {
        m.PathStop();
    }
    const Real walkmax = Self(I::walkmax).AsReal();
    Set(B::alarm, Call(F::irandom_range, {Self(I::walkmin), walkmax + walkmax * Self(I::walk).AsReal()}), 0);
    return 0;
}

// Frightens the actor for argument0 steps (not breakables or bosses), with
// the fear buff for as long.
QVX_SCRIPT(actorFlee)
{
    qvx_units::ActorMotion m(self, other, 0, nullptr);
    if (m.Descends(ids::object::BREAKABLE) || m.Descends(ids::object::boss)) return 0;
    Self(I::flee) = 1;
    Self(I::fleeTime) = Arg(0);
    CallScript(qvx_Script_buffApply, {2007, 0, Self(I::fleeTime), 1, 1, 1, 1, 0});
    return 0;
}

// Makes the actor evade for argument0 steps (not breakables).
QVX_SCRIPT(actorEvade)
{
    qvx_units::ActorMotion m(self, other, 0, nullptr);
    if (m.Descends(ids::object::BREAKABLE)) return 0;
    Self(I::evade) = 1;
    Self(I::evadeTime) = Arg(0);
    return 0;
}

// The next short run of a fleeing or evading actor: up to six random
// directions until a path to a free spot starts.
QVX_SCRIPT(actorFleeFind)
{
    qvx_units::ActorMotion m(self, other, 0, nullptr);
    for (int tries = 0; tries < 6; ++tries) {
        if (!m.RandomRunGoal()) continue;
        Self(I::pathx) = Self(I::walkx);
        Self(I::pathy) = Self(I::walky);
        if (m.PathFind(m.X(), m.Y(), Self(I::pathx).AsReal(), Self(I::pathy).AsReal())) break;
    }
    return 0;
}

// Breaks off the actor's attack: idle pose, no pending cast, attacks again
// in 30 steps, its flails gone; argument0 shows "Interrupted!" when it was
// attacking.
QVX_SCRIPT(actorInterupt)
{
    qvx_units::ActorMotion m(self, other, 0, nullptr);
    if (m.Descends(ids::object::BREAKABLE) || CallScript(qvx_Script_hasMod, {26}).IsTrue()) return 0;
    if (GetReal(B::sprite_index) == Self(I::sprite_attack).AsReal()) {
        Set(B::sprite_index, Self(I::sprite_idle));
        Set(B::image_speed, Self(I::idleanim));
        Set(B::image_index, 0);
        Self(I::canaim) = 1;
    }
    Set(B::alarm, -1, 4);
    Set(B::alarm, 30, 2);
    if (m.Full(I::attacking) && m.On(ArgReal(0)))
        CallScript(qvx_Script_statusTxtCreate, {13824767, "Interrupted!"});
    const Real me = GetReal(B::id);
    QVX_WITH(ids::object::spell_flail)
    {
        if (Self(I::papi).AsReal() == me) Call(F::instance_destroy);
    }
    Self(I::attacking) = 0;
    return 0;
}

namespace {

// The sighting lines of ordinary monsters by kind and variety; an empty
// list says nothing.
std::vector<const char*> OrdinaryLines(double kind, double variety)
{
    auto is = [](double v, double want) { return qvx::Real(v) == qvx::Real(want); };
    if (is(kind, 1)) {
        if (is(variety, 100) || is(variety, 101)) return {"Intruder!", "Stop!", "Die!", "Death comes!"};
        return {};
    }
    if (is(kind, 2)) {
        if (is(variety, 105)) return {"Raaahhh..!", "So... cold...", "Uuuhhh..."};
        if (is(variety, 107)) return {"Help... us...", "So... cold...", "Uuuhhh..."};
        return {"Braaaains...", "Uuuuuhhhh...", "Graaaaahh....!"};
    }
    if (is(kind, 3))
        return {"Death comes for you...", "Your end is near...", "Fear us...", "Intruder...",
                "You should never have come here..."};
    if (is(kind, 4)) {
        if (is(variety, 206)) return {"Get away from here you vile human!"};
        if (is(variety, 115)) return {"I will tear you apart!", "Your death will be slow!"};
    }
    return {};
}

// The line of a unique monster by its unique id; nullptr when it has none.
const char* UniqueLine(double unique)
{
    struct Line {
        int unique;
        const char* text;
    };
    static const Line lines[] = {
        {3, "Do not disturb the ceremony!"},
        {4, "ZZzzzzzZzzz..."},
        {5, "Stay away from the Treasury!"},
        {9, "It is mine! Stay away!"},
        {10, "Come and play..."},
        {22, "Ahhh perfect.. fresh blood for the ceremony!"},
        {30, "I accept your offering.."},
    };
    for (const Line& l : lines)
        if (qvx::Real(unique) == qvx::Real(l.unique)) return l.text;
    return nullptr;
}

} // namespace

// A monster's one sighting moment, on its first chase: its spotting voice
// and, for uniques always and for others rarely (champions always), a line.
QVX_SCRIPT(actorUniqueSpeech)
{
    qvx_units::ActorMotion m(self, other, 0, nullptr);
    if (m.On(I::spoken) || !m.Full(I::chase)) return 0;
    const bool unique = m.On(I::isunique);
    if (!unique) {
        const bool voice = Call(F::irandom, {1}).AsReal() == 0;
        if (voice || m.Full(I::ischampion)) CallScript(qvx_Script_actorPlaySpotSound);
    }

    Value line;
    if (unique) {
        if (const char* text = UniqueLine(Self(I::monsterVariety).AsReal().d)) line = text;
    } else {
        const bool speaks = Call(F::irandom, {33}).AsReal() == 0;
        if (speaks || m.Full(I::ischampion)) {
            const std::vector<const char*> lines =
                OrdinaryLines(Self(I::monsterType).AsReal().d, Self(I::monsterVariety).AsReal().d);
            if (lines.size() == 1) {
                line = lines.front();
            } else if (!lines.empty()) {
                std::vector<Value> choices(lines.begin(), lines.end());
                line = Call(F::choose, choices.data(), choices.size());
            }
        }
    }
    if (line.IsString()) CallScript(qvx_Script_speechCreate, {line});
    Self(I::spoken) = 1;
    return 0;
}
