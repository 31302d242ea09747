// What the rest of the game asks about the local players as a party: the
// instance and the count of the taking-part slots, whether everyone is down,
// the party level, the lowest health and mana, the enemies some player
// targets, test-mode character ids; and each player's variable map, action
// slots, stat caps and element bonus.
#include "game/scripts/actors/Actors.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/players/Players.h"
#include "game/scripts/skills/Skills.h"

QVX_DECLARE_SCRIPT(spellGetLevel);
QVX_DECLARE_SCRIPT(skillGetDefault);
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace qvx_units {

using namespace ::qvx;

struct PartyQuery : Script {
    using Script::Script;

    static constexpr int kPartyPlayer = ids::object::obj_player;

    int ActiveCount()
    {
        int count = 0;
        for (int p = 0; p < 4; ++p)
            if (Global(G::playerisactive).At(p).IsTrue()) ++count;
        return count;
    }
    // The smallest of value / maximum over the player instances, from 1.
    Real LowestFraction(I::InstanceSlot value, I::InstanceSlot maximum)
    {
        Value low = 1;
        QVX_WITH(kPartyPlayer)
        {
            const Value fraction = Self(value).Get() / Self(maximum).Get();
            if (fraction.AsReal() < low.AsReal()) low = fraction;
        }
        return low.AsReal();
    }
    Value VarMap(const Value& player) { return Global(G::playerVars).At(ToInt(Trunc(player.AsReal()))); }
};

} // namespace qvx_units

QVX_SCRIPT_ON(PartyQuery, playerGetInstance)
{
    const Real p = ArgReal(0);
    if (p < Real(0) || p > Real(3)) return -4;
    return Global(G::playerInstance).At(ToInt(Trunc(p)));
}

QVX_SCRIPT_ON(PartyQuery, playerGetCount)
{
    Global(G::players) = ActiveCount();
    return Global(G::players).Get();
}

QVX_SCRIPT_ON(PartyQuery, playersGetNumber)
{
    return ActiveCount();
}

// A player counts as dead while `death` is set and it is not spawning again.
QVX_SCRIPT_ON(PartyQuery, allPlayersDead)
{
    QVX_WITH(kPartyPlayer)
    {
        if (!Self(I::death).Get().IsTrue() || Trunc(Self(I::spawning).AsReal()) > Real(0)) return 0;
    }
    return 1;
}

// The party level is player one's level.
QVX_SCRIPT(playerGetHighestLevel)
{
    return Global(G::playerlevel).At(0);
}

QVX_SCRIPT_ON(PartyQuery, playerGetLowHealth)
{
    return LowestFraction(I::hp, I::maxhp);
}

QVX_SCRIPT_ON(PartyQuery, playerGetLowMana)
{
    return LowestFraction(I::mana, I::maxmana);
}

// Marks with `targeted` exactly the enemies that some player targets.
QVX_SCRIPT(playersDrawTarget)
{
    QVX_WITH(ids::object::enemy) { Self(I::targeted) = 0; }
    for (int p = 0; p < 4; ++p) {
        QVX_WITH(ToInt(Trunc(Global(G::playerTarget).At(p).AsReal()))) { Self(I::targeted) = 1; }
    }
    return 0;
}

// A test-mode character's id begins with "9999".
QVX_SCRIPT(characterIDisTESTMODE)
{
    if (Arg(0).IsUndefined()) return 0;
    const Value text = Call(F::string, {Arg(0)});
    if (Call(F::string_length, {text}).AsReal() < Real(2)) return 0;
    const Value head = Call(F::string_copy, {text, 1, 4});
    return head == Value("9999") ? 1 : 0;
}

QVX_SCRIPT_ON(PartyQuery, playerGetVar)
{
    if (ArgReal(0) < Real(0)) return 0;
    const Value v = Call(F::ds_map_find_value, {VarMap(Arg(0)), Arg(1)});
    return v.IsUndefined() ? Value(0) : v;
}

QVX_SCRIPT_ON(PartyQuery, playerSetVar)
{
    Call(F::ds_map_set, {VarMap(Arg(0)), Arg(1), Arg(2)});
    return 0;
}

// The gear flags that a gear recalculation counts up again.
QVX_SCRIPT(playerResetGearVars)
{
    for (const char* key : {"hastome", "hasshield", "gemcount", "itemswithgems"})
        CallScript(qvx_Script_playerSetVar, {Arg(0), key, 0});
    return 0;
}

// Empties the action slots whose skill the player has no level in (slot 0
// then takes the class's default skill) and copies the six slots onto the
// player's instances.
QVX_SCRIPT_ON(PartyQuery, playerGetSpells)
{
    const Value player = Arg(0);
    const int p = ToInt(Trunc(player.AsReal()));
    Slot spells = Global(G::playerspells);
    for (int j = 0; j < 6; ++j) {
        const Value s = spells.At(p, j);
        bool keep = s.AsReal() != Real(-4);
        if (keep) {
            const Value level = CallScript(qvx_Script_spellGetLevel, {player, s});
            keep = !level.IsUndefined() && level.IsTrue();
        }
        if (keep) continue;
        spells.SetAt(p, j, -4);
        if (j == 0) spells.SetAt(p, 0, CallScript(qvx_Script_skillGetDefault, {player}));
    }
    QVX_WITH(kPartyPlayer)
    {
        if (Self(I::ID).Get() != player) continue;
        for (int j = 0; j < 6; ++j) Self(I::spell).SetAt(j, spells.At(p, j));
    }
    CallScript(qvx_Script_debug_log_add, {"done"});
    return 0;
}

QVX_SCRIPT(statGetCap)
{
    const Value cap = Call(F::ds_map_find_value, {Global(G::statCap), Arg(0)});
    return cap.IsReal() ? cap : Value(0);
}

// The damage multiplier of a player for an element; Ethereal takes the
// strongest element damage.
QVX_SCRIPT(playerGetElementBonus)
{
    const Value player = Arg(0);
    const Real e = ArgReal(1);
    if (e == Real(-4)) return 1;
    if (e == Real(99)) {
        Value best;
        bool first = true;
        for (double stat : {45, 40, 41, 43, 42, 44, 58}) {
            const Value v = CallScript(qvx_Script_statGet, {player, stat});
            if (first || v.AsReal() > best.AsReal()) best = v;
            first = false;
        }
        return Value(1) + best;
    }
    return Value(1) + CallScript(qvx_Script_statGet, {player, CallScript(qvx_Script_elementGetDamageID, {Arg(1)})});
}
