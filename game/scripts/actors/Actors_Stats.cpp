// Player stat maps (one map per local player, stat id to value), their
// access scripts, and the account-wide data map shared by every character
// of the installation (crystals, materials, unlock flags, anomaly progress).
#include <cstring>

#include "game/scripts/actors/Actors.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/items/Items.h"
#include "game/support/Support_Script.h"

namespace {

using namespace qvx;

// The stored value that marks a stat as not applying at present.
constexpr double kStatDisabled = -99325;

inline bool Stat_IsDisabled(const Value& v) { return v.IsReal() && v.AsReal() == kStatDisabled; }

struct SPlatformStat {
    int stat;
    const char* key;
};

// Counters that the platform's statistics track as well.
constexpr SPlatformStat kPlatformStats[] = {
    {1, "stat_kills"},         {2, "stat_champ_kills"},       {6, "stat_drops"},
    {7, "stat_legendary_drops"}, {9, "stat_crystals"},        {13, "stat_breaks"},
    {31, "stat_chests"},       {33, "stat_shrines"},          {84, "stat_deathexp"},
    {85, "stat_deathmoney"},   {91, "stat_traps"},            {92, "stat_puzzles"},
    {93, "stat_elite_kills"},  {94, "stat_dimension"},        {95, "stat_challenge"},
    {96, "stat_potions"},      {97, "stat_gamble"},           {114, "stat_gem_upgrade_count"},
    {116, "stat_socket_reroll"},
};

} // namespace

namespace qvx_units {

using namespace qvx;

// Steps shared by the stat and account-data scripts.
struct StatSteps : Script {
    using Script::Script;

    // Adds `amount` to the entry `id` of `map`: created when absent, left alone
    // when disabled; stat 108 combines with diminishing returns when asked.
    void Stat_AddTo(const Value& map, const Value& id, const Value& amount, bool diminishing)
    {
        const Value v = Call(F::ds_map_find_value, {map, id});
        if (Stat_IsDisabled(v)) return;
        if (v.IsUndefined()) {
            Call(F::ds_map_set, {map, id, amount});
        } else if (diminishing) {
            const Real now = v.AsReal();
            Call(F::ds_map_set, {map, id, 1 - (1 - now) * (1 - amount.AsReal())});
        } else {
            Call(F::ds_map_set, {map, id, v + amount});
        }
    }

    // "ADDED"/"REMOVED" line of an item counter change.
    void GlobalData_LogItem(const char* verb, const Value& id, const Value& amount, const Value& total)
    {
        StringBuilder b;
        b << "[GLOBAL DATA]: " << verb << " x" << CallScript(qvx_Script_string_thousands, {amount}) << " OF ITEM "
          << Call(F::string, {id}) << " (" << Call(F::string, {CallScript(qvx_Script_itemGetName, {id})})
          << "), TO A NEW TOTAL OF " << CallScript(qvx_Script_string_thousands, {total});
        CallScript(qvx_Script_debug_log_add, {b.Take()});
    }
};

} // namespace qvx_units

// A player's stat: 0 for a negative or out-of-roster player, an absent stat
// or a disabled one; otherwise whatever is stored.
QVX_SCRIPT(statGet)
{
    const Real p = ArgReal(0);
    if (p < 0 || Trunc(p) > 3) return 0;
    const Value v = Call(F::ds_map_find_value, {Global(G::playerstats).At(ToInt(p)), Arg(1)});
    if (v.IsUndefined() || Stat_IsDisabled(v)) return 0;
    return v;
}

QVX_SCRIPT(statIsDiminishing)
{
    if (Trunc(ArgReal(0)) == 108) return 1;
    return Value();
}

// Adds to one player's stat, or to every player's (-3, never diminishing);
// a counter the platform tracks is fed once per call.
QVX_SCRIPT(statAdd)
{
    const Real p = ArgReal(0);
    const Value id = Arg(1);
    const Value amount = Arg(2);
    if (p == -3) {
        qvx_units::StatSteps steps(self, other, 0, nullptr);
        for (int i = 0; i < 4; ++i) steps.Stat_AddTo(Global(G::playerstats).At(i), id, amount, false);
    } else if (p >= 0 && p <= 3) {
        // No value (every stat but 108) tests false.
        const Value d = CallScript(qvx_Script_statIsDiminishing, {id});
        const bool diminishing = d.IsReal() && d.IsTrue();
        qvx_units::StatSteps steps(self, other, 0, nullptr);
        steps.Stat_AddTo(Global(G::playerstats).At(ToInt(p)), id, amount, diminishing);
    } else {
        return 0;
    }
    const Real whole = Trunc(id.AsReal());
    for (const SPlatformStat& s : kPlatformStats) {
        if (whole != s.stat) continue;
        CallScript(qvx_Script_steamStatAddInt, {s.key, amount});
        break;
    }
    return 0;
}

// Replaces a stat for one player or every player (-3); writing the anomaly
// level refreshes the account's anomaly progress.
QVX_SCRIPT(statSet)
{
    const Real p = ArgReal(0);
    if (p == -3) {
        for (int i = 0; i < 4; ++i) Call(F::ds_map_set, {Global(G::playerstats).At(i), Arg(1), Arg(2)});
    } else if (p >= 0 && Trunc(p) <= 3) {
        Call(F::ds_map_set, {Global(G::playerstats).At(ToInt(p)), Arg(1), Arg(2)});
    } else {
        return 0;
    }
    if (ArgReal(1) == 89) CallScript(qvx_Script_anomalyUpdateProgress);
    return 0;
}

// ---- account-wide data ----

QVX_SCRIPT(globalDataGetData)
{
    const Value v = Call(F::ds_map_find_value, {Value(Global(G::globaldata)), Arg(0)});
    StringBuilder b;
    b << "[GLOBAL DATA]: FETCHING " << Call(F::string, {Arg(0)}) << " as " << Call(F::string, {v});
    CallScript(qvx_Script_debug_log_add, {b.Take()});
    if (v.IsUndefined()) return 0;
    return v;
}

QVX_SCRIPT(globalDataSetData)
{
    Call(F::ds_map_set, {Value(Global(G::globaldata)), Arg(0), Arg(1)});
    StringBuilder b;
    b << "[GLOBAL DATA]: SET " << Call(F::string, {Arg(0)}) << " to " << Call(F::string, {Arg(1)});
    CallScript(qvx_Script_debug_log_add, {b.Take()});
    return 0;
}

QVX_SCRIPT(globalDataReset)
{
    for (int id : {0, 295, 296, 297}) Call(F::ds_map_set, {Value(Global(G::globaldata)), id, 0});
    CallScript(qvx_Script_debug_log_add, {"RESET GLOBAL DATA"});
    return 0;
}

QVX_SCRIPT(globalDataGetItem)
{
    const Value v = Call(F::ds_map_find_value, {Value(Global(G::globaldata)), Arg(0)});
    if (v.IsUndefined()) return 0;
    return v;
}

QVX_SCRIPT(globalDataAddItem)
{
    const Value v = Call(F::ds_map_find_value, {Value(Global(G::globaldata)), Arg(0)});
    const Value total = v.IsUndefined() ? Arg(1) : v + Arg(1);
    Call(F::ds_map_set, {Value(Global(G::globaldata)), Arg(0), total});
    qvx_units::StatSteps(self, other, 0, nullptr).GlobalData_LogItem("ADDED", Arg(0), Arg(1), total);
    return 0;
}

// Removes without a lower bound (callers check first); an absent entry is
// created at 0 and nothing is subtracted.
QVX_SCRIPT(globalDataRemoveItem)
{
    const Value v = Call(F::ds_map_find_value, {Value(Global(G::globaldata)), Arg(0)});
    const Value total = v.IsUndefined() ? Value(0) : v - Arg(1);
    Call(F::ds_map_set, {Value(Global(G::globaldata)), Arg(0), total});
    qvx_units::StatSteps(self, other, 0, nullptr).GlobalData_LogItem("REMOVED", Arg(0), Arg(1), total);
    return 0;
}

QVX_SCRIPT(anomalyGetProgress) { return CallScript(qvx_Script_globalDataGetData, {"anomprog"}); }
QVX_SCRIPT(anomalyIsUnlocked) { return CallScript(qvx_Script_globalDataGetData, {"anomaly"}); }
QVX_SCRIPT(anomalyLock) { return CallScript(qvx_Script_globalDataSetData, {"anomaly", 0}), 0; }
QVX_SCRIPT(anomalyUnlock) { return CallScript(qvx_Script_globalDataSetData, {"anomaly", 1}), 0; }
QVX_SCRIPT(enchanterIsUnlocked) { return CallScript(qvx_Script_globalDataGetData, {"enchanter"}); }
QVX_SCRIPT(enchanterLock) { return CallScript(qvx_Script_globalDataSetData, {"enchanter", 0}), 0; }
QVX_SCRIPT(enchanterUnlock) { return CallScript(qvx_Script_globalDataSetData, {"enchanter", 1}), 0; }
QVX_SCRIPT(gemcutterIsUnlocked) { return CallScript(qvx_Script_globalDataGetData, {"gemcutter"}); }
QVX_SCRIPT(gemcutterLock) { return CallScript(qvx_Script_globalDataSetData, {"gemcutter", 0}), 0; }
QVX_SCRIPT(gemcutterUnlock) { return CallScript(qvx_Script_globalDataSetData, {"gemcutter", 1}), 0; }

// The account's anomaly progress never falls; any progress unlocks the anomaly.
QVX_SCRIPT(anomalyUpdateProgress)
{
    const Value level = Value(Global(G::anomalyLevel));
    const Value stored = CallScript(qvx_Script_globalDataGetData, {"anomprog"});
    CallScript(qvx_Script_globalDataSetData, {"anomprog", Call(F::max, {level, stored})});
    if (CallScript(qvx_Script_globalDataGetData, {"anomprog"}).AsReal() > 0) CallScript(qvx_Script_anomalyUnlock);
    return 0;
}

// ---- damage range ----

// The rolled damage of one hit: base times a factor in [0.85, 1.15] that
// favours values near 1, rounded, at least 1. The draws' order is fixed.
QVX_SCRIPT(damageGetRange)
{
    const Value hi = Call(F::random_range, {1, 1.15});
    const Value lo = Call(F::random_range, {0.85, 1});
    const Value m = Call(F::random_range, {lo, hi});
    return Call(F::round, {std::max((ArgReal(0) * m.AsReal()).d, 1.0)});
}

QVX_SCRIPT(damageShowRange)
{
    StringBuilder b;
    b << Call(F::string, {Call(F::round, {ArgReal(0) * 0.85})}) << "-"
      << Call(F::string, {Call(F::round, {ArgReal(0) * 1.15})});
    return b.Take();
}
