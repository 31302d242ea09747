// The skill bar: six action slots per player, each a skill id or -4 for
// empty. The player instance's `spell` is the working copy, `playerspells`
// the stored one; slot 0 falls back to the class's basic attack.
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/skills/Skills.h"
#include "game/scripts/skills/SkillsCast.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

constexpr double kBarEmpty = -4;
constexpr double kBarUltimate = 5;

} // namespace

namespace qvx_units {

struct SkillsCastBar : qvx::Script {
    using Script::Script;

    // Runs `edit` on the obj_player instance of player number `player` (the
    // first one found), then stores the bar, asks every player for a stat
    // recalculation and rebuilds that player's HUD. False when no instance
    // has the number.
    template <class Edit>
    bool OnPlayer(const qvx::Value& player, Edit edit)
    {
        QVX_WITH(qvx::ids::object::obj_player)
        {
            if (!(Self(qvx::I::ID).Get() == player)) continue;
            edit();
            if (Self(qvx::I::spell).At(0) == qvx::Value(kBarEmpty))
                Self(qvx::I::spell).SetAt(0, CallScript(qvx_Script_skillGetDefault, {Self(qvx::I::ID).Get()}));
            CallScript(qvx_Script_playerSetSpells, {Self(qvx::I::ID).Get()});
            for (int p = 0; p < 4; ++p) Global(qvx::G::statrecalc).SetAt(p, 1);
            CallScript(qvx_Script_GUIrefreshDisplay, {player});
            return true;
        }
        return false;
    }
    // Empties every slot holding the skill (and, for an ultimate, every
    // slot holding another ultimate).
    void Clear(const qvx::Value& skill, bool ultimate)
    {
        for (int i = 0; i < 6; ++i) {
            const qvx::Value held = Self(qvx::I::spell).At(i);
            if (held == skill ||
                (ultimate && CallScript(qvx_Script_skillGetType, {held}).AsReal() == kBarUltimate))
                Self(qvx::I::spell).SetAt(i, kBarEmpty);
        }
    }
};

} // namespace qvx_units

// The basic attack of player argument0's class: 200 to 203 for classes 1
// to 4; any other class leaves the result as the caller set it.
SKILLSCAST_SCRIPT_OPTIONAL(Script, skillGetDefault)
{
    switch (ToInt(Trunc(Global(G::playerclass).At(ToInt(Trunc(ArgReal(0)))).AsReal()))) {
    case 1: return Value(200);
    case 2: return Value(201);
    case 3: return Value(202);
    case 4: return Value(203);
    default: return std::nullopt;
    }
}

// Binds skill argument0 to slot argument1 of player argument2's bar, taking
// it (and, for an ultimate, every other ultimate) off its other slots. 1
// when the player is in the game.
QVX_SCRIPT_ON(SkillsCastBar, skillBind)
{
    const Value skill = Arg(0);
    if (skill == Value(kBarEmpty)) return 0;
    const bool ultimate = CallScript(qvx_Script_skillGetType, {skill}).AsReal() == kBarUltimate;
    const int slot = ToInt(Trunc(ArgReal(1)));
    return OnPlayer(Arg(2), [&] {
        Clear(skill, ultimate);
        Self(I::spell).SetAt(slot, skill);
    }) ? 1 : 0;
}

// Takes skill argument0 off every slot of player argument1's bar. 1 when
// the player is in the game.
QVX_SCRIPT_ON(SkillsCastBar, skillUnBind)
{
    const Value skill = Arg(0);
    if (skill == Value(kBarEmpty)) return 0;
    return OnPlayer(Arg(1), [&] { Clear(skill, false); }) ? 1 : 0;
}

// The input action that fires slot argument0 (slot 0 and anything outside
// 1 to 5: the attack action).
QVX_SCRIPT(skillslotGetButtonCode)
{
    switch (ToInt(Trunc(ArgReal(0)))) {
    case 1: return 7;
    case 2: return 8;
    case 3: return 9;
    case 4: return 10;
    case 5: return 32;
    default: return 6;
    }
}
