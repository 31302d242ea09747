// Platform achievements and statistics. STEAM says whether the platform may
// be used (its whole part 1 or more); while it is not, every request is
// dropped. Statistics are added to on the platform, and reaching a
// threshold awards its achievement (again on every later call, which the
// already-unlocked test then skips).
#include <cstring>

#include "game/scripts/foundation/Foundation.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

struct SStatAward {
    double threshold;   // reached when value - threshold >= -epsilon
    bool above;         // "more than threshold" instead
    const char* achievement;
};

struct SStatAwards {
    const char* stat;
    SStatAward awards[3];
    int count;
};

// In the order in which the names are compared. stat_traps awards on every
// call without a second read; stat_dogkills is read again for nothing.
const SStatAwards kStatAwards[] = {
    {"stat_socket_reroll", {{100, false, "ach_socketreroll1"}}, 1},
    {"stat_gem_upgrade_count", {{100, false, "ach_gemupgrade1"}}, 1},
    {"stat_deathmoney", {{1000000, false, "ach_deathmoney"}}, 1},
    {"stat_puzzles", {{0, true, "ach_puzzle1"}, {25, false, "ach_puzzle2"}}, 2},
    {"stat_spideregg", {{10, false, "ach_spidereggs"}}, 1},
    {"stat_dimension", {{1, false, "ach_dimension1"}, {10, false, "ach_dimension2"}}, 2},
    {"stat_challenge", {{1, false, "ach_challenge1"}, {10, false, "ach_challenge2"}}, 2},
    {"stat_gamble", {{100, false, "ach_gamble1"}}, 1},
    {"stat_potions", {{100, false, "ach_potions1"}, {1000, false, "ach_potions2"}}, 2},
    {"stat_shrines", {{25, false, "ach_shrines1"}}, 1},
    {"stat_breaks", {{5000, false, "ach_breaks1"}}, 1},
    {"stat_potbreaks", {{10000, false, "ach_break_hidden"}}, 1},
    {"stat_chests", {{0, true, "ach_loot1"}, {100, false, "ach_loot2"}, {1000, false, "ach_loot3"}}, 3},
    {"stat_crystals",
     {{10000, false, "ach_crystals1"}, {100000, false, "ach_crystals2"}, {10000000, false, "ach_crystals3"}},
     3},
    {"stat_ghostkills", {{200, false, "ach_kill_ghost"}}, 1},
    {"stat_spiderkills", {{500, false, "ach_kill_spider"}}, 1},
    {"stat_batkills", {{500, false, "ach_kill_bat"}}, 1},
    {"stat_treantkills", {{200, false, "ach_kill_treant"}}, 1},
    {"stat_dogkills", {}, 0},
};

} // namespace

// 1 when the platform is set up, its statistics have arrived and the user
// is logged on (asked in that order, stopping at the first no).
QVX_SCRIPT(APIrunning)
{
    if (!Call(F::steam_initialised).IsTrue()) return 0;
    if (!Call(F::steam_stats_ready).IsTrue()) return 0;
    return Call(F::steam_is_user_logged_on).IsTrue() ? 1 : 0;
}

// Asks once at start-up; the controller's alarm 1 asks again a second later.
QVX_SCRIPT(APIini)
{
    CallScript(qvx_Script_debug_log_add, {"LOADING STEAM"});
    Global(G::STEAM) = 0;
    Global(G::STEAM) = CallScript(qvx_Script_APIrunning);
    QVX_WITH(ids::object::SYSTEM) { Set(B::alarm, 60, 1); }
    return 0;
}

QVX_SCRIPT(achievementEarn)
{
    CallScript(qvx_Script_debug_log_add,
               {Value("Attempting to award achievement ") + Call(F::string, {Arg(0)})});
    if (!(Trunc(Global(G::STEAM).AsReal()) > 0)) return Value();
    if (Call(F::steam_get_achievement, {Arg(0)}).IsTrue()) return Value();
    Call(F::steam_set_achievement, {Arg(0)});
    return Value();
}

QVX_SCRIPT(steamStatAddInt)
{
    if (Trunc(Global(G::STEAM).AsReal()) < 1) return Value();
    const Value name = Arg(0);
    Call(F::steam_set_stat_int, {name, Call(F::steam_get_stat_int, {name}) + Arg(1)});
    if (!name.IsString()) return Value();
    if (std::strcmp(name.Text(), "stat_traps") == 0) {
        CallScript(qvx_Script_achievementEarn, {"ach_trap1"});
        return Value();
    }
    for (const SStatAwards& row : kStatAwards) {
        if (std::strcmp(name.Text(), row.stat) != 0) continue;
        const Real value = Call(F::steam_get_stat_int, {row.stat}).AsReal();
        for (int i = 0; i < row.count; ++i) {
            const SStatAward& a = row.awards[i];
            if (a.above ? value > a.threshold : value >= a.threshold)
                CallScript(qvx_Script_achievementEarn, {a.achievement});
        }
        break;
    }
    return Value();
}

// A screenshot the platform's key asked for: saved, then handed to the
// platform with the window's size.
QVX_SCRIPT(detectScreenshot)
{
    if (Trunc(Global(G::STEAM).AsReal()) < 1) return 0;
    if (!Call(F::steam_is_screenshot_requested).IsTrue()) return 0;
    const Value path = CallScript(qvx_Script_screenshotSave);
    Call(F::steam_send_screenshot, {path, Call(F::window_get_width), Call(F::window_get_height)});
    return 0;
}
