// A player's cast: every step spellCast picks the action slot that asks for
// a cast (a queued press, the click-to-move attack, a held action), checks
// the skill (animation, cooldown, mana, special cost, companion) and starts
// it: cast animation, pending skill, cooldown and costs, alarm 4 at the cast
// frame. Alarm 4 runs spellPerform, which makes the skill's instance with
// the caster's numbers and runs the on-cast hooks.
#include <algorithm>

#include "game/scripts/actors/Actors.h"
#include "game/scripts/buffs/Buffs.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/hud/Hud.h"
#include "game/scripts/players/Players.h"
#include "game/scripts/skills/Skills.h"
#include "game/scripts/skills/SkillsCast.h"
#include "game/scripts/world/WorldMonsters.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

constexpr double kCastNoone = -4;
constexpr double kCastNoSlot = -1;
// A press is queued only while the skill has fewer steps of cooldown left.
constexpr double kCastQueueWindow = 30;
constexpr double kCastForceAttack = 33;
// From this cooldown on, the slot's HUD cooldown flag is cleared.
constexpr double kCastLongCooldown = 60;

} // namespace

namespace qvx_units {

struct SkillsCastControl : qvx::Script {
    using Script::Script;

    qvx::Value Player() { return Self(qvx::I::ID).Get(); }
    int PlayerIndex() { return qvx::ToInt(qvx::Trunc(Self(qvx::I::ID).AsReal())); }
    bool IsPlayerZero() { return !(Self(qvx::I::ID).AsReal() > 0.5); }
    qvx::Value Bound(int slot) { return Self(qvx::I::spell).At(slot); }
    bool OnCooldown(const qvx::Value& skill)
    {
        return CallScript(qvx_Script_skillOnCooldown, {Player(), skill}).IsTrue();
    }
    qvx::Value SlotAction(int slot) { return Global(qvx::G::skillArray).At(slot); }
    static bool Movement(int skill)
    {
        switch (skill) {
        case 91: case 100: case 370: case 383: case 431: case 481: case 482: return true;
        default: return false;
        }
    }
    // Whether one of the player's own companions of the skill's kind lives.
    bool CompanionAlive(const qvx::Value& skill)
    {
        const qvx::Value object = CallScript(qvx_Script_skillGetCompanion, {skill});
        bool found = false;
        QVX_WITH(qvx::ToInt(qvx::Trunc(object.AsReal())))
        {
            if (Self(qvx::I::papi).Get() == GetOf(other, qvx::B::id) && !Self(qvx::I::death).Get().IsTrue())
                found = true;
        }
        return found;
    }

    // The accepted cast of `skill` from `slot`, paying `cost`.
    void Start(const qvx::Value& skill, int slot, const qvx::Value& cost);
};

void SkillsCastControl::Start(const qvx::Value& skill, int slot, const qvx::Value& cost)
{
    using namespace qvx;
    const Value animation = CallScript(qvx_Script_skillGetAnimation, {skill});
    const Value object = CallScript(qvx_Script_skillGetObject, {skill});
    bool stationary = CallScript(qvx_Script_skillGetStationary, {skill}).IsTrue();
    const Real state = Self(I::animstate).AsReal();
    if (!object.IsTrue() || !(state == 0 || state == 1)) return;

    Self(I::SPEED) = 0;
    Self(I::attacking) = 1;
    if (GetReal(B::path_index) != -1) CallScript(qvx_Script_path_stop);
    Value factor = Self(I::attackspeed).Get();
    if (CallScript(qvx_Script_playerHasPower, {Player(), 1320}).IsTrue()) {
        const Real group = CallScript(qvx_Script_skillGetGroup, {skill}).AsReal();
        if (group == 10 || group == 11) factor += CallScript(qvx_Script_playerGetPowerStrength, {Player(), 1320});
    }
    const int id = ToInt(Trunc(skill.AsReal()));
    if (id == 99 || id == 50 || id == 681) factor = factor * 2;
    CallScript(qvx_Script_playerSetAnimation, {animation});
    Set(B::image_speed, Self(I::base_image_speed).Get() * factor);
    Self(I::myspell) = skill;
    Self(I::spellslot) = slot;
    Self(I::canaim) = 0;
    if (IsPlayerZero() && !Global(G::playeronecontroller).Get().IsTrue()) {
        Self(I::tarx) = Get(B::mouse_x);
        Self(I::tary) = Get(B::mouse_y);
    }
    // A speed that stops the animation (attack speed 0 or less, a movement
    // skill without range) has no cast frame: the cast comes a step later.
    bool noFrame = false;
    if (Movement(id)) {
        if (Trunc(Global(G::clicktomove).AsReal()) > 0 && IsPlayerZero() &&
            !Global(G::useController).At(0).IsTrue())
            stationary = false;
        const Value level = CallScript(qvx_Script_skillGetLevel, {Player(), skill});
        const Real range = CallScript(qvx_Script_skillGetRange, {skill, level, Player(), 0}).AsReal();
        if (range > 0)
            Set(B::image_speed, GetReal(B::image_number) / (range * 18) * 5);
        else
            noFrame = true;
    }
    Self(I::canmove) = stationary ? 0 : 1;
    const Real frames = GetReal(B::image_number);
    const Real speed = GetReal(B::image_speed);
    const int cls = ToInt(Trunc(Global(G::playerclass).At(PlayerIndex()).AsReal()));
    const Real execution = Global(G::classExecutionFrame).At(cls, ToInt(Trunc(animation.AsReal()))).AsReal();
    Real delay = 1;
    if (!noFrame && speed > 0) delay = std::max(1.0, std::min(((frames - 2) / speed).d, (execution / speed).d));
    Set(B::alarm, delay, 4);

    const Value cooldown = CallScript(qvx_Script_skillGetCooldown, {Self(I::myspell).Get(), Player()});
    if (cooldown.AsReal() >= kCastLongCooldown) {
        const Value bar = CallScript(qvx_Script_skillGetSlot, {Player(), Self(I::myspell).Get()});
        Global(G::cooldownEffect).SetAt(PlayerIndex(), ToInt(Trunc(bar.AsReal())), 0);
    }
    CallScript(qvx_Script_skillSetCooldown, {Player(), Self(I::myspell).Get(), cooldown});
    CallScript(qvx_Script_actorRestoreMana, {Get(B::id), Real(0) - cost.AsReal()});
    CallScript(qvx_Script_spellConsumeSpecialCost, {Self(I::myspell).Get(), Player()});
    for (double buff : {137.0, 2.0, 3031.0}) CallScript(qvx_Script_buffRemove, {buff});
}

} // namespace qvx_units

// The per-step cast control of a local player (the player instance is the
// current instance).
QVX_SCRIPT_NO_VALUE_ON(SkillsCastControl, spellCast)
{
    const int p = PlayerIndex();
    if (Self(I::death).Get().IsTrue() || !Self(I::playercontrol).Get().IsTrue()) return;
    if (Global(G::GUIpage).At(p).AsReal() != -1) return;
    if (Trunc(Global(G::GUInoticetooltip).AsReal()) > 0 && IsPlayerZero()) return;

    int chosen = -1;
    const Real state = Self(I::animstate).AsReal();
    const bool busy = !(state == 0) && !(state == 1);
    int count = 6;
    if (IsPlayerZero() && Trunc(Global(G::clicktomove).AsReal()) > 0 &&
        !Global(G::playeronecontroller).Get().IsTrue() &&
        !CallScript(qvx_Script_buttonHold, {kCastForceAttack, 0}).IsTrue() &&
        CallScript(qvx_Script_CTMkeyIsAttack).IsTrue())
        count = 5;

    // Presses: the highest qualifying slot is queued.
    for (int k = 0, slot = 5; k < count; ++k, --slot) {
        if (!CallScript(qvx_Script_buttonPressed, {SlotAction(slot), Player()}).IsTrue()) continue;
        const Value skill = Bound(slot);
        if (!(CallScript(qvx_Script_playerGetSkillCooldown, {Player(), skill}).AsReal() < kCastQueueWindow)) continue;
        if (CallScript(qvx_Script_skillIsCompanion, {skill}).IsTrue() &&
            !CallScript(qvx_Script_companionIsAlive, {Player(), skill}).IsTrue())
            continue;
        Global(G::skillQ).SetAt(p, slot);
        break;
    }
    // The queue is taken when the player is free and the skill ready.
    const Real queued = Global(G::skillQ).At(p).AsReal();
    if (!busy && queued != kCastNoSlot) {
        const Value skill = Bound(ToInt(Trunc(queued)));
        if (!(skill.AsReal() < 0) && !OnCooldown(skill)) {
            chosen = ToInt(Trunc(queued));
            Global(G::skillQ).SetAt(p, kCastNoSlot);
        }
    }
    // The click-to-move attack, due once click-to-move reached its target.
    if (chosen == -1 && IsPlayerZero() && Trunc(Global(G::clicktomove).AsReal()) > 0 &&
        CallScript(qvx_Script_CTMkeyIsAttack).IsTrue() && Trunc(Self(I::moveAttack).AsReal()) > 0 &&
        !OnCooldown(Bound(0))) {
        chosen = 0;
        Self(I::moveAttack) = 0;
        const Value goal = Self(I::moveInteractObj).Get();
        if (Call(F::instance_exists, {goal}).IsTrue()) {
            Value gx, gy;
            GetOfTarget(ToInt(Trunc(goal.AsReal())), B::x, gx);
            GetOfTarget(ToInt(Trunc(goal.AsReal())), B::y, gy);
            Self(I::aimdir) = Call(F::point_direction, {Get(B::x), Get(B::y), gx, gy});
            Global(G::playerTarget).SetAt(p, goal);
        }
    }
    // A held action casts again whenever the player is free.
    if (chosen == -1 && !busy) {
        for (int k = 0, slot = 5; k < count; ++k, --slot) {
            if (!CallScript(qvx_Script_buttonHold, {SlotAction(slot), Player()}).IsTrue() || OnCooldown(Bound(slot)))
                continue;
            StringBuilder line;
            line << "we holding the cast button and the animation state is "
                 << Call(F::string, {Self(I::animstate).Get()});
            CallScript(qvx_Script_debug_log_add, {line.Take()});
            chosen = slot;
            break;
        }
    }

    if (busy || chosen == -1 || OnCooldown(Bound(chosen))) return;
    Value skill = Bound(chosen);
    if (skill.AsReal() == kCastNoone || skill.AsReal() == 0) return;
    Value cost = CallScript(qvx_Script_skillGetCost, {skill, Global(G::playerlevel).At(p), Player()});
    if (!(Self(I::mana).AsReal() >= cost.AsReal()) && cost.IsTrue()) {
        skill = Global(G::playerclass).At(p) + 199;
        cost = 0;
    }
    if (!CallScript(qvx_Script_spellCheckSpecialCost, {skill, Player()}).IsTrue()) return;
    if (CallScript(qvx_Script_skillIsCompanion, {skill}).IsTrue() && !CompanionAlive(skill)) return;
    Start(skill, chosen, cost);
}

// The pending cast at its cast frame (alarm 4 of the player): the Soulblade's
// ghost, the skill's instance with the caster's numbers and its cast event,
// an extra Gust or Tornado from item powers, then the on-cast hooks.
QVX_SCRIPT_NO_VALUE_ON(SkillsCastControl, spellPerform)
{
    const Value skill = Self(I::myspell).Get();
    if (skill.AsReal() == kCastNoone || Trunc(Self(I::death).AsReal()) > 0) return;
    const int p = PlayerIndex();
    const Value cost = CallScript(qvx_Script_skillGetCost, {skill, Global(G::playerlevel).At(p), Player()});
    const Value weapon = CallScript(qvx_Script_playerGetWeapon, {Player()});
    const Value item = Call(F::ds_map_find_value, {weapon, "id"});
    Call(F::ds_map_destroy, {weapon});
    const Value me = Get(B::id);
    if (Trunc(item.AsReal()) == 82 && Call(F::irandom, {19}).AsReal() == 0)
        CallScript(qvx_Script_spellCreateOther,
                   {Get(B::x), Get(B::y), ids::object::spell_summonghost, 1, me, 4, me, 0, 1});

    const Value object = CallScript(qvx_Script_skillGetObject, {skill});
    if (!(object.AsReal() > 0.5)) return;
    // An object index naming no object makes no instance: nothing to set up.
    const Value made = Call(F::instance_create, {Get(B::x), Get(B::y), Trunc(object.AsReal())});
    const Value level = CallScript(qvx_Script_skillGetDefault, {Player()}) == skill
                            ? Value(1)
                            : CallScript(qvx_Script_skillGetLevel, {Player(), skill});
    Value target = kCastNoone;
    Value direction = Self(I::aimdir).Get();
    const Value aimed = Global(G::playerTarget).At(p);
    if (aimed.AsReal() != kCastNoone && CallScript(qvx_Script_isActor, {aimed}).IsTrue()) {
        target = aimed;
        const int32_t t = ToInt(Trunc(aimed.AsReal()));
        Value tx, ty;
        GetOfTarget(t, B::x, tx);
        GetOfTarget(t, B::y, ty);
        direction = Call(F::point_direction, {Get(B::x), Get(B::y), tx, ty - Get(t, I::hitbox_y) * 0.5});
    }
    if (CallScript(qvx_Script_playerGetPowerStrength, {Player(), 1351}).AsReal() > 0 &&
        CallScript(qvx_Script_playerGetPowerStrength, {Player(), 1351}).AsReal() > Call(F::irandom, {99}).AsReal()) {
        const Real draw = Call(F::irandom, {99}).AsReal();
        const double extra = CallScript(qvx_Script_playerGetPowerStrength, {Player(), 1352}).AsReal() > draw ? 494 : 484;
        CallScript(qvx_Script_spellCreate, {Get(B::x), Get(B::y), extra, 5, me, 4, target, direction, 1});
    }
    const Value element = CallScript(qvx_Script_skillGetElement, {skill});
    if (made.AsReal() >= 0) {
        QVX_WITH(ToInt(made.AsReal()))
        {
            Self(I::papi) = me;
            Self(I::human) = 1;
            Self(I::tar) = 4;
            Self(I::sID) = Other(I::myspell).Get();
            Self(I::cost) = cost;
            const Value caster = Get(ToInt(Trunc(Self(I::papi).AsReal())), I::ID);
            Self(I::crit) = CallScript(qvx_Script_statGet, {caster, 25});
            Self(I::element) = element;
            Self(I::hitsound) = CallScript(qvx_Script_skillGetHitsound, {Self(I::sID).Get()});
            Self(I::dmg) = CallScript(qvx_Script_spellCalculateOutput,
                                      {Self(I::sID).Get(), Self(I::papi).Get(), 1, -4, Self(I::element).Get()});
            Self(I::level) = level;
            Set(B::direction, direction);
            Set(B::image_angle, Get(B::direction));
            Self(I::target) = target;
            CallScript(qvx_Script_skillSetAndDoEffects, {1, Self(I::sID).Get(), caster});
            EventUser(0);
        }
    }
    CallScript(qvx_Script_buffOnCast, {me, skill});
    CallScript(qvx_Script_playerPassiveOnCast, {Player(), skill});
    CallScript(qvx_Script_playerPowerCheckCast, {Player(), element, target});
    if (GetReal(B::object_index) == ids::object::obj_player) {
        CallScript(qvx_Script_GUIflagBarUpdate, {Player()});
        Self(I::canaim) = 1;
    }
}
