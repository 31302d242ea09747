// The monster cast cycle's two events on the `actor` parent: the cast start
// (user event 6), which `actorMove` performs once it picked a row of the
// monster's skill table, and the release (user event 4), which the actor's
// alarm 4 performs when the cast animation reaches its moment.
#include "game/scripts/actors/Actors.h"
#include "game/scripts/buffs/Buffs.h"
#include "game/scripts/skills/Skills.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

// Skill numbers for a monster's cast: the skill id of a skill object, its
// element, hit sound and maximum rank; and a monster mod's slot.
QVX_DECLARE_SCRIPT(skillGetID);
QVX_DECLARE_SCRIPT(skillGetElement);
QVX_DECLARE_SCRIPT(skillGetHitsound);
QVX_DECLARE_SCRIPT(skillGetMaxRank);
QVX_DECLARE_SCRIPT(getModSlot);

namespace {

constexpr double kActorCastNoone = -4;
// Element 99 leaves the skill object's own element.
constexpr double kActorCastKeepElement = 99;
// The Invisible mod, its buff, and the mod's cooldown after a cast start.
constexpr double kActorCastModInvisible = 7;
constexpr double kActorCastBuffInvisible = 2;
constexpr double kActorCastInvisibleCooldown = 60;
// Columns of the skill table: the object and the cast sprite.
constexpr int kActorCastObjectColumn = 0;
constexpr int kActorCastSpriteColumn = 4;

} // namespace

// The release: the chosen row's skill object at the monster, with the
// monster's identity, side, aim and numbers, cast at once. Nothing while the
// monster is dying, fleeing, evading or not yet spawned, before any row was
// chosen, or (stunned) for the basic attack of row 0.
QVX_EVENT(actor, Other, 14)
{
    if (Trunc(Self(I::death).AsReal()) >= 1 || Trunc(Self(I::flee).AsReal()) >= 1 ||
        Trunc(Self(I::evade).AsReal()) >= 1 || !(Self(I::spawned).AsReal() > 0.5))
        return;
    const Real row = Self(I::myspell).AsReal();
    if (row < Trunc(Self(I::stunned).AsReal())) return;
    const Value object = Self(I::mySkill).At(ToInt(Trunc(row)), kActorCastObjectColumn);
    const Value skill = Call(F::instance_create, {Get(B::x), Get(B::y), object});
    QVX_WITH(ToInt(Trunc(skill.AsReal())))
    {
        Self(I::papi) = GetOf(other, B::id);
        Self(I::tar) = Other(I::foe).Get();
        Self(I::human) = 0;
        Self(I::crit) = Other(I::critrate).Get();
        Set(B::direction, GetOf(other, B::direction));
        Self(I::target) = Other(I::target).Get();
        Self(I::sID) = CallScript(qvx_Script_skillGetID, {object});
        const Value sID = Self(I::sID);
        if (sID.AsReal() != kActorCastNoone) {
            const Value element = CallScript(qvx_Script_skillGetElement, {sID});
            if (element.AsReal() != kActorCastKeepElement) Self(I::element) = element;
            Self(I::hitsound) = CallScript(qvx_Script_skillGetHitsound, {sID});
            Self(I::dmg) =
                CallScript(qvx_Script_spellCalculateOutput, {sID, Self(I::papi), 0, kActorCastNoone, Self(I::element)});
        }
        Self(I::level) =
            Other(I::ischampion).Get().IsTrue() ? CallScript(qvx_Script_skillGetMaxRank, {sID}) : Value(1.0);
        EventUser(0);
    }
}

// The cast start: the monster shows itself (Invisible mod), sounds its cast,
// turns to its target and keeps the target's spot as its aim, stops, plays
// the row's cast sprite and arms the release (alarm 4) and the end of its
// attack cooldown (alarm 2). A haste of 0 counts as 1, and a cast whose
// animation does not run (speed 0) is released in the next step.
QVX_EVENT(actor, Other, 16)
{
    if (Trunc(Self(I::flee).AsReal()) >= 1 || Trunc(Self(I::death).AsReal()) >= 1 ||
        Trunc(Self(I::evade).AsReal()) >= 1 || !Call(F::instance_exists, {Self(I::target)}).IsTrue() ||
        Trunc(Self(I::stunned).AsReal()) >= 1 || !(Self(I::spawned).AsReal() > 0.5))
        return;
    if (CallScript(qvx_Script_hasMod, {kActorCastModInvisible}).IsTrue()) {
        CallScript(qvx_Script_buffRemove, {kActorCastBuffInvisible});
        const Value slot = CallScript(qvx_Script_getModSlot, {kActorCastModInvisible});
        Self(I::modCooldown).SetAt(ToInt(Trunc(slot.AsReal())), kActorCastInvisibleCooldown);
    }
    const Real row = Self(I::myspell).AsReal();
    if (row > 0.5)
        CallScript(qvx_Script_actorPlaySpecialCastSound);
    else
        CallScript(qvx_Script_actorPlayCastSound);

    Value tx, ty;
    const int32_t target = ToInt(Trunc(Self(I::target).AsReal()));
    GetOfTarget(target, B::x, tx);
    GetOfTarget(target, B::y, ty);
    Set(B::direction, Call(F::point_direction, {Get(B::x), Get(B::y), tx, ty}));
    Self(I::xtar) = tx;
    Self(I::ytar) = ty;
    Self(I::SPEED) = 0;
    Call(F::path_end);
    Self(I::canAttack) = 0;

    Real haste = Self(I::haste).AsReal();
    if (haste == 0) haste = 1;
    Set(B::sprite_index, Self(I::mySkill).At(ToInt(Trunc(row)), kActorCastSpriteColumn));
    Set(B::image_index, Value(0.0));
    Set(B::image_speed, Self(I::attackanim).AsReal() * haste);
    Self(I::attacking) = 1;
    Self(I::casting) = 1;

    const Real speed = GetReal(B::image_speed);
    Real release = 1;
    if (!(speed == 0)) {
        release = Self(I::attack_frame).AsReal() / speed;
        if (Get(B::sprite_index) != Self(I::sprite_attack).Get()) release = GetReal(B::image_number) / speed;
    }
    Set(B::alarm, release, 4);
    const Real cooldown = Self(I::attackCooldown).AsReal();
    Set(B::alarm, Call(F::irandom_range, {cooldown, cooldown * 1.5}).AsReal() / haste, 2);
}
