// A fixture for the buff calculation and the per-step buff processing: the
// combat fixture's actors and players, with buff columns written straight
// into an actor's grid, the buff-strip queues, an open floor for line of
// sight, and readers for the grid and the players' stats.
#pragma once

#include "game/ActorsCombatFixture.h"
#include "game/scripts/buffs/BuffGrid.h"

class BuffsTest : public ActorsCombatTest {
protected:
    void SetUp() override
    {
        ActorsCombatTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        namespace G = qvx::G;
        for (int p = 0; p < 4; ++p) {
            Global(G::GUIupdate).SetAt(p, CallBuiltin("ds_list_create"));
            Global(G::statrecalc).SetAt(p, 0);
        }
        // A 20 x 20 floor of 32-pixel cells.
        const Value floor = CallBuiltin("ds_grid_create", {20, 20});
        CallBuiltin("ds_grid_clear", {floor, 1});
        Global(G::DUNGEON) = floor;
    }

    struct Column {
        double id, source = 0, time = 600, value = 0, stacks = 1, period = 0;
    };
    // Writes a buff into a column as a fresh application leaves it.
    void Put(CObjectInstance* actor, int column, const Column& c)
    {
        const double rows[] = {c.id, c.source, c.time, c.value, c.stacks, c.period, c.period};
        for (int row = 0; row < buffgrid::kRows; ++row) SetCell(actor, column, row, rows[row]);
    }
    void SetCell(CObjectInstance* actor, int column, int row, double v)
    {
        CallBuiltin("ds_grid_set", {Var(actor, qvx::I::buff).Get(), column, row, v});
    }
    double Cell(CObjectInstance* actor, int column, int row)
    {
        return CallBuiltin("ds_grid_get", {Var(actor, qvx::I::buff).Get(), column, row}).AsReal().d;
    }
    void Loop(CObjectInstance* actor, int passes = 1)
    {
        for (int i = 0; i < passes; ++i) CallScript("buffLoop", {}, actor);
    }
    double Stat(int player, double stat) { return CallScript("statGet", {player, stat}).AsReal().d; }
    // The refresh scripts queued for a player.
    std::vector<int> Queue(int player)
    {
        std::vector<int> out;
        const Value list = Global(qvx::G::GUIupdate).At(player);
        const double n = CallBuiltin("ds_list_size", {list}).AsReal().d;
        for (int i = 0; i < n; ++i) out.push_back(static_cast<int>(CallBuiltin("ds_list_find_value", {list, i}).AsReal().d));
        return out;
    }
    void ClearQueue(int player) { CallBuiltin("ds_list_clear", {Global(qvx::G::GUIupdate).At(player)}); }
};
