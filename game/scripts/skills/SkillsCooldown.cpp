// Every player's cooldown grid: three rows (the cooldown id, the steps left,
// the full length) and a column per running cooldown, -4 in every cell of a
// free column. Skills are entered under their id, items under 10000 + their
// id. The grid only grows, by one column when every column runs.
#include <algorithm>
#include <cmath>

#include "game/scripts/actors/Actors.h"
#include "game/scripts/buffs/Buffs.h"
#include "game/scripts/foundation/Foundation.h"
#include "game/scripts/players/Players.h"
#include "game/scripts/skills/Skills.h"
#include "game/scripts/skills/SkillsCast.h"
#include "game/support/Support_Script.h"
#include "game_ids.h"

namespace {

constexpr double kCooldownItemOffset = 10000;
constexpr double kCooldownFree = -4;
// Floor of a skill's cooldown, in steps.
constexpr double kCooldownLeast = 5;

} // namespace

namespace qvx_units {

struct SkillsCooldownGrid : qvx::Script {
    using Script::Script;

    qvx::Value Grid(qvx::Real player) { return Global(qvx::G::cooldownindex).At(qvx::ToInt(qvx::Trunc(player))); }
    qvx::Real Width(const qvx::Value& grid) { return Call(qvx::F::ds_grid_width, {grid}).AsReal(); }
    bool Holds(const qvx::Value& grid, const qvx::Value& key)
    {
        return Call(qvx::F::ds_grid_value_exists, {grid, 0, 0, Width(grid) - 1, 0, key}).IsTrue();
    }
    qvx::Value Column(const qvx::Value& grid, const qvx::Value& key)
    {
        return Call(qvx::F::ds_grid_value_x, {grid, 0, 0, Width(grid) - 1, 0, key});
    }
    // Row `row` of the key's column; 0 when the key is absent.
    qvx::Value Read(qvx::Real player, const qvx::Value& key, int row)
    {
        const qvx::Value grid = Grid(player);
        if (!Holds(grid, key)) return 0;
        return Call(qvx::F::ds_grid_get, {grid, Column(grid, key), row});
    }
    qvx::Value ItemKey(int n) { return ArgReal(n) + kCooldownItemOffset; }

    // The skill multiplier's own rule: a passive's effect, an item power's
    // strength in percent, or a held power that takes the whole cooldown.
    qvx::Real PassiveCut(const qvx::Value& player, double passive)
    {
        const qvx::Value level = CallScript(qvx_Script_skillGetLevel, {player, passive});
        return 1 - CallScript(qvx_Script_skillGetEffect, {passive, level, player}).AsReal();
    }
    qvx::Real SkillRule(int skill, const qvx::Value& player)
    {
        switch (skill) {
        case 5: case 297: case 298: return PassiveCut(player, 233);
        case 74: case 427: case 428: return PassiveCut(player, 422);
        case 103: case 490: case 491: return PassiveCut(player, 493);
        case 111: case 546: return PassiveCut(player, 547);
        case 151: case 621: case 622: return PassiveCut(player, 623);
        case 513: case 514: return PassiveCut(player, 515);
        case 518: case 519: case 520: return PassiveCut(player, 521);
        case 555: case 556: case 557: return PassiveCut(player, 559);
        case 708: case 709: return PassiveCut(player, 710);
        case 31: case 326: case 327:
            return 1 - CallScript(qvx_Script_playerGetPowerStrength, {player, 1018}).AsReal() / 100;
        case 107: case 494: case 495:
            return 1 - CallScript(qvx_Script_playerGetPowerStrength, {player, 1042}).AsReal() / 100;
        case 54: return 1 - CallScript(qvx_Script_playerHasPower, {player, 1063}).AsReal();
        default: return 1;
        }
    }
};

} // namespace qvx_units

// True while row 0 of the player's grid holds the cooldown id (the steps
// left are not looked at).
QVX_SCRIPT_ON(SkillsCooldownGrid, skillOnCooldown)
{
    return Holds(Grid(ArgReal(0)), Arg(1)) ? 1 : 0;
}

// Starts (or restarts) cooldown id argument1 of player argument0 with
// ceil(argument2) steps: in the id's own column, else the lowest free one,
// else a column appended to the grid.
QVX_SCRIPT_NO_VALUE_ON(SkillsCooldownGrid, skillSetCooldown)
{
    const qvx::Value length = Call(F::ceil, {Arg(2)});
    const qvx::Value grid = Grid(ArgReal(0));
    const Real width = Width(grid);
    qvx::Value column;
    if (Holds(grid, Arg(1))) {
        column = Column(grid, Arg(1));
    } else if (Holds(grid, kCooldownFree)) {
        column = Column(grid, kCooldownFree);
    } else {
        column = width;
        Call(F::ds_grid_resize, {grid, width + 1, 3});
    }
    Call(F::ds_grid_set, {grid, column, 0, Arg(1)});
    Call(F::ds_grid_set, {grid, column, 1, length});
    Call(F::ds_grid_set, {grid, column, 2, length});
}

// Skill argument0's cooldown in steps for player argument1: its base
// cooldown shortened by its own passive or item power, two ultimate buffs,
// the ultimates' cooldown mastery and Cooldown Reduction; at least 5 steps
// (0 for a mastery). Not rounded.
QVX_SCRIPT_ON(SkillsCooldownGrid, skillGetCooldown)
{
    const qvx::Value skill = Arg(0);
    const qvx::Value player = Arg(1);
    if (CallScript(qvx_Script_skillIsMastery, {skill}).IsTrue()) return 0;
    Real multiplier = SkillRule(ToInt(Trunc(ArgReal(0))), player);
    const Real me = ArgReal(1);
    QVX_WITH(ids::object::obj_player)
    {
        if (Self(I::ID).AsReal() != me) continue;
        if (CallScript(qvx_Script_hasBuff, {133}).IsTrue()) multiplier = multiplier / 2;
        if (CallScript(qvx_Script_hasBuff, {81}).IsTrue() &&
            CallScript(qvx_Script_skillGetElement, {skill}).AsReal() == 3)
            multiplier = multiplier / 2;
    }
    if (CallScript(qvx_Script_skillGetType, {skill}).AsReal() == 5)
        multiplier = multiplier - CallScript(qvx_Script_skillGetMasteryCooldown, {skill, player}).AsReal();
    multiplier = std::max(0.0, multiplier.d);
    const Real reduction = std::max(0.0, 1 - CallScript(qvx_Script_statGet, {player, 60}).AsReal().d);
    const Real base = Call(F::ds_grid_get, {Global(G::skillIndex).Get(), Trunc(ArgReal(0)), 5}).AsReal();
    return std::max(kCooldownLeast, (base * reduction * multiplier).d);
}

// One step of player argument0's cooldowns: every column loses a step, and a
// column with no step left is freed.
QVX_SCRIPT_NO_VALUE_ON(SkillsCooldownGrid, playerCooldownsTick)
{
    const qvx::Value grid = Grid(ArgReal(0));
    Call(F::ds_grid_add_region, {grid, 0, 1, Width(grid) - 1, 1, -1});
    for (int i = 0; Real(i) < Width(grid); ++i) {
        if (Call(F::ds_grid_get, {grid, i, 1}).AsReal() > 0) continue;
        for (int row = 2; row >= 0; --row) Call(F::ds_grid_set, {grid, i, row, kCooldownFree});
    }
}

// Steps left and full length of a cooldown id (items: of the item id); 0
// when it does not run.
QVX_SCRIPT_ON(SkillsCooldownGrid, playerGetSkillCooldown) { return Read(ArgReal(0), Arg(1), 1); }
QVX_SCRIPT_ON(SkillsCooldownGrid, playerGetSkillMaxCooldown) { return Read(ArgReal(0), Arg(1), 2); }
QVX_SCRIPT_ON(SkillsCooldownGrid, playerGetItemCooldown) { return Read(ArgReal(0), ItemKey(1), 1); }
QVX_SCRIPT_ON(SkillsCooldownGrid, playerGetItemMaxCooldown) { return Read(ArgReal(0), ItemKey(1), 2); }

// Takes argument2 steps off cooldown id argument1 of player argument0, but
// never below 1 step and never lengthening it.
QVX_SCRIPT_NO_VALUE_ON(SkillsCooldownGrid, playerReduceCooldown)
{
    if (!CallScript(qvx_Script_skillOnCooldown, {Arg(0), Arg(1)}).IsTrue()) return;
    const qvx::Value grid = Grid(ArgReal(0));
    const qvx::Value column = Column(grid, Arg(1));
    const Real left = Call(F::ds_grid_get, {grid, column, 1}).AsReal();
    Call(F::ds_grid_set, {grid, column, 1, std::clamp((left - ArgReal(2)).d, std::min(1.0, left.d), left.d)});
}

// Shortens every running cooldown of player argument0: by argument1 steps,
// or, with the percent flag argument2, by the fraction argument1 (rounded to
// whole steps); never below 1 step. An entry with less than a step left
// keeps what it has: a reduction never lengthens a cooldown.
QVX_SCRIPT_NO_VALUE_ON(SkillsCooldownGrid, playerReduceAllCooldowns)
{
    const qvx::Value grid = Grid(ArgReal(0));
    const int width = ToInt(Width(grid));
    const bool fraction = ArgReal(2) > 0.5;
    for (int i = 0; i < width; ++i) {
        const Real left = Call(F::ds_grid_get, {grid, i, 1}).AsReal();
        if (!(left > 0.5)) continue;
        Real cut = fraction ? Call(F::round, {left * (1 - ArgReal(1))}).AsReal() : left - ArgReal(1);
        cut = std::min(left.d, std::max(1.0, cut.d));
        Call(F::ds_grid_set, {grid, i, 1, cut});
    }
    StringBuilder line;
    line << "REDUCING COOLDOWNS BY " << Call(F::string, {Arg(1)}) << " STEPS";
    CallScript(qvx_Script_debug_log_add, {line.Take()});
}

// Frees every column of player argument0's grid, or of all four players'
// grids for -3 (all); the grids keep their widths.
QVX_SCRIPT_NO_VALUE_ON(SkillsCooldownGrid, playerRemoveAllCooldowns)
{
    const bool all = ArgReal(0) == -3;
    for (int p = 0; p < 4; ++p) {
        if (!all && p != ToInt(Trunc(ArgReal(0)))) continue;
        Call(F::ds_grid_clear, {Grid(p), kCooldownFree});
    }
}
