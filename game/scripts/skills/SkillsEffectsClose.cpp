// The closing section of the skill effects: the skill's element and group
// are read on every call; with the effects flag set, the triggers of the
// cast skill's group, then those of its element, then Enchanted Arms.
#include "game/scripts/skills/SkillsEffectsCast_Unit.h"
#include "game_ids.h"

QVX_DECLARE_SCRIPT(passiveOverdrawTrigger);
QVX_DECLARE_SCRIPT(passiveExplosiveManouversTrigger);
QVX_DECLARE_SCRIPT(passiveFrostWindsTrigger);
QVX_DECLARE_SCRIPT(passiveDragonSoulTrigger);
QVX_DECLARE_SCRIPT(passiveSporesTrigger);

namespace qvx_units {

namespace {

using qvx::Real;
using qvx::Value;

// The skill groups and elements with triggers.
enum SkillsEffectsCloseGroup { kSkillsEffectsCloseMagic = 12, kSkillsEffectsCloseUtility = 13,
                               kSkillsEffectsCloseDragon = 15, kSkillsEffectsCloseShout = 16,
                               kSkillsEffectsCloseArchery = 19 };
enum SkillsEffectsCloseElement { kSkillsEffectsClosePhysical = 0, kSkillsEffectsCloseFire = 1,
                                 kSkillsEffectsCloseFrost = 2, kSkillsEffectsCloseLightning = 3,
                                 kSkillsEffectsClosePoison = 4, kSkillsEffectsCloseHoly = 5 };
// How long an Enchanted Arms buff lasts, in steps.
constexpr double kSkillsEffectsCloseArmsTime = 300;

struct SkillsEffectsClosePass : SkillsEffectsCastUnit {
    using SkillsEffectsCastUnit::SkillsEffectsCastUnit;

    Value element, group;

    void Run()
    {
        element = CallScript(qvx_Script_skillGetElement, {SkillArg()});
        group = CallScript(qvx_Script_skillGetGroup, {SkillArg()});
        if (!Flag()) return;
        ByGroup();
        ByElement();
        if (qvx::Truth(Level(Player(), 238))) EnchantedArms();
    }

    bool SkillIs(std::initializer_list<int> ids)
    {
        const Real skill = SkillArg().AsReal();
        for (int id : ids)
            if (skill == Real(id)) return true;
        return false;
    }
    Value CasterId() const { return call.casterId; }

    // ---- By group ----------------------------------------------------------------------
    void ByGroup()
    {
        switch (qvx::ToInt(qvx::Trunc(group.AsReal()))) {
        case kSkillsEffectsCloseMagic:
            // Charged Blade: a Lightning Magic skill charges the next Sword
            // skill.
            if (element.AsReal() == Real(kSkillsEffectsCloseLightning) && qvx::Truth(Level(Player(), 256)))
                AsCaster([&] { Buff(112, 0, -99, Effect(256, Level(Player(), 256), Player()), 0); });
            break;
        case kSkillsEffectsCloseUtility:
            // Hurtblock casts Shield Dance (not for Shield Dance itself);
            // Dodgeclaw answers every Utility skill.
            if (!SkillIs({2})) CallScript(qvx_Script_playerPowerTrigger, {Other(qvx::I::ID).Get(), 1007, 1});
            CallScript(qvx_Script_playerPowerTrigger, {Other(qvx::I::ID).Get(), 1008, 1});
            break;
        case kSkillsEffectsCloseDragon: FreeCast(1081, 76); break;
        case kSkillsEffectsCloseShout: FreeCast(1080, 77); break;
        case kSkillsEffectsCloseArchery: DoubleDraw(); break;
        default: break;
        }
    }
    // A free cast of `skill` at the caster with the item power `power`.
    void FreeCast(double power, double skill)
    {
        if (!CallScript(qvx_Script_playerHasPower, {Player(), power}).IsTrue()) return;
        AsCaster([&] {
            const Value id = Get(qvx::B::id);
            CallScript(qvx_Script_spellCreate, {Get(qvx::B::x), Get(qvx::B::y), skill, 1, id, 5, id, 0, 1});
        });
    }
    // Double Draw: a proc (drawn on every Archery cast) sends an extra arrow
    // 20 steps later, carrying the cast skill's element and direction and
    // the caster's critical hit chance from the start of the script.
    void DoubleDraw()
    {
        const Real level = Level(Player(), 505);
        const Real roll = Roll();
        if (!(Proc(505, level, Player()).AsReal() > roll)) return;
        Value x, y;
        if (!GetOfTarget(CasterTarget(), qvx::B::x, x) || !GetOfTarget(CasterTarget(), qvx::B::y, y)) return;
        const Value arrow = Call(qvx::F::instance_create, {x, y, qvx::ids::object::spell_doubledraw});
        const Value skillElement = Self(qvx::I::element).Get();
        const Value skillDirection = Get(qvx::B::direction);
        QVX_WITH(qvx::ToInt(qvx::Trunc(arrow.AsReal())))
        {
            Self(qvx::I::papi) = CasterId();
            Self(qvx::I::tar) = 4;
            Self(qvx::I::element) = skillElement;
            Self(qvx::I::crit) = call.critChance;
            CallScript(qvx_Script_passiveOverdrawTrigger, {Player()});
            Set(qvx::B::direction, skillDirection);
            Set(qvx::B::alarm, 20, 0);
            Self(qvx::I::dmg) = CallScript(qvx_Script_spellCalculateOutput,
                                           {505, CasterId(), 1, Level(Player(), 505), Player()});
        }
    }

    // ---- By element --------------------------------------------------------------------
    void ByElement()
    {
        switch (qvx::ToInt(qvx::Trunc(element.AsReal()))) {
        case kSkillsEffectsClosePhysical: SharpSteel(); break;
        case kSkillsEffectsCloseFire:
            FlareAndBlaze();
            Ignite();
            if (qvx::Truth(Level(Player(), 81)))
                CallScript(qvx_Script_passiveExplosiveManouversTrigger, {Player(), CasterId()});
            break;
        case kSkillsEffectsCloseFrost:
            if (qvx::Truth(Level(Player(), 475))) {
                const Real level = Level(Player(), 475);
                const Real roll = Roll();
                if (Proc(475, level, Player()).AsReal() > roll)
                    CallScript(qvx_Script_passiveFrostWindsTrigger, {level, Other(qvx::I::ID).Get(), CasterId()});
            }
            break;
        case kSkillsEffectsCloseLightning:
            Thundercharged();
            DragonSpirit();
            break;
        case kSkillsEffectsClosePoison:
            if (qvx::Truth(Level(Player(), 117))) {
                const Real roll = Roll();
                if (Proc(117, Level(Player(), 117), Player()).AsReal() > roll)
                    CallScript(qvx_Script_passiveSporesTrigger, {Player(), CasterId()});
            }
            break;
        default: break;
        }
    }
    // Sharp Steel's bleed on a Physical skill; Sharpened Blade adds its
    // chance for the skills it names.
    void SharpSteel()
    {
        Self(qvx::I::bleedstack) = 1;
        const Real steel = Level(Player(), 237);
        const Value bonus = CallScript(qvx_Script_statGet, {Player(), 64});
        Real blade = 0;
        if (qvx::Trunc(ArgReal(0)) > Real(0) && SkillIs({9, 301, 302})) blade = Level(Player(), 10);
        if (!qvx::Truth(steel)) return;
        const Value bladeChance = CallScript(qvx_Script_skillGetProc, {10, blade});
        Self(qvx::I::bleedproc) = bladeChance + CallScript(qvx_Script_skillGetProc, {237, steel});
        Self(qvx::I::bleeddmg) = Effect(237, steel, Player()) * bonus;
        Self(qvx::I::bleeddur) = Duration(237, steel, Player());
        if (CallScript(qvx_Script_playerHasPower, {Player(), 1321}).IsTrue()) Self(qvx::I::bleedstack) = 99999;
    }
    // Flare's Movement Speed on a proc, with Blaze's fire trail for as long.
    void FlareAndBlaze()
    {
        if (!qvx::Truth(Level(Player(), 262))) return;
        const Real flare = Level(Player(), 262);
        const Real blaze = Level(Player(), 263);
        if (!(qvx::Trunc(flare) > Real(0))) return;
        const Real roll = Roll();
        if (!(Proc(262, flare, Player()).AsReal() > roll)) return;
        AsCaster([&] {
            const Value value = Effect(262, flare, Player()) * Real(100);
            Buff(116, 0, Duration(262, flare, Player()), value);
        });
        if (qvx::Truth(blaze)) AsCaster([&] { Buff(117, 0, Duration(262, flare, Player()), blaze, 0, 1, 1, 6); });
    }
    // Ignite: every running cooldown loses a share of the cast skill's
    // cooldown, which then starts again in full.
    void Ignite()
    {
        if (!qvx::Truth(Level(Player(), 261))) return;
        const Real level = Level(Player(), 261);
        const Value amount = CallScript(qvx_Script_skillGetCooldown, {SkillArg(), Player()}) * Effect(261, level, Player());
        CallScript(qvx_Script_playerReduceAllCooldowns, {Player(), Call(qvx::F::round, {amount}), 0});
        CallScript(qvx_Script_skillSetCooldown,
                   {Player(), SkillArg(), CallScript(qvx_Script_skillGetCooldown, {SkillArg(), Player()})});
    }
    // The Thundercharged Battlegear set: Charged Armor stacks, released as
    // orbs at the set's limit (the full set's bonus before the smaller one).
    void Thundercharged()
    {
        double power = 0, limit = 0;
        if (CallScript(qvx_Script_playerHasPower, {Player(), 1308}).IsTrue()) {
            power = 1308;
            limit = 24;
        } else if (CallScript(qvx_Script_playerHasPower, {Player(), 1307}).IsTrue()) {
            power = 1307;
            limit = 15;
        } else {
            return;
        }
        CallScript(qvx_Script_playerPowerTrigger, {Player(), power, 1});
        AsCaster([&] {
            if (!(CallScript(qvx_Script_valueBuff, {136}).AsReal() >= Real(limit))) return;
            CallScript(qvx_Script_playerPowerTrigger, {Player(), 1312, CallScript(qvx_Script_valueBuff, {136})});
            CallScript(qvx_Script_buffRemove, {136});
        });
    }
    // Dragon Spirit's Regeneration, and a Dragon Soul roll (with Spirit And
    // Soul's chance for the skills it names).
    void DragonSpirit()
    {
        if (!qvx::Truth(Level(Player(), 409))) return;
        const Real spirit = Level(Player(), 409);
        AsCaster([&] { Buff(115, 409, Duration(409, spirit, Player()), Effect(409, spirit, Player())); });
        const Real soul = Level(Player(), 410);
        Value chance = Proc(410, soul, Player());
        const int skill = call.skillId;
        if (skill == 399 || skill == 400 || skill == 401) {
            const Real both = Level(Player(), 403);
            if (qvx::Truth(both)) chance = chance + Proc(403, both, Player());
        }
        if (!(qvx::Trunc(soul) > Real(0))) return;
        const Real roll = Roll();
        if (chance.AsReal() > roll) CallScript(qvx_Script_passiveDragonSoulTrigger, {Player(), CasterId()});
    }

    // ---- Enchanted Arms ----------------------------------------------------------------
    // Fire, Lightning and Holy casts hold one matching buff; a Physical
    // skill takes the held buff's element (Holy first, then Fire, then
    // Lightning).
    void EnchantedArms()
    {
        AsCaster([&] {
            const auto has = [&](double buff) { return CallScript(qvx_Script_hasBuff, {buff}).IsTrue(); };
            const auto hold = [&](double keep, double drop1, double drop2) {
                CallScript(qvx_Script_buffRemove, {drop1});
                CallScript(qvx_Script_buffRemove, {drop2});
                Buff(keep, 0, kSkillsEffectsCloseArmsTime, 1, 0);
            };
            switch (qvx::ToInt(qvx::Trunc(element.AsReal()))) {
            case kSkillsEffectsClosePhysical:
                if (has(111))
                    Other(qvx::I::element) = kSkillsEffectsCloseHoly;
                else if (has(110))
                    Other(qvx::I::element) = kSkillsEffectsCloseFire;
                else if (has(109))
                    Other(qvx::I::element) = kSkillsEffectsCloseLightning;
                break;
            case kSkillsEffectsCloseFire: hold(110, 109, 111); break;
            case kSkillsEffectsCloseLightning: hold(109, 111, 110); break;
            case kSkillsEffectsCloseHoly: hold(111, 109, 110); break;
            default: break;
            }
        });
    }
};

} // namespace

} // namespace qvx_units

void qvx::SkillEffects_Closing(const SkillEffectsCall& call)
{
    qvx_units::SkillsEffectsClosePass pass(call);
    pass.Run();
}
