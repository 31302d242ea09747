// A fixture for the buff grid scripts: actors and players as the combat
// fixture makes them, and short readers for their buff grids.
#pragma once

#include <string>
#include <vector>

#include "game/ActorsCombatFixture.h"

class BuffsApplyTest : public ActorsCombatTest {
protected:
    // buffApply(id, source, duration, value, recalc, replace, limit, period)
    // on the actor.
    qvx::Value Apply(CObjectInstance* actor, double id, double source, double duration, double value,
                     double recalc = 0, double replace = 0, double limit = 1, double period = 0)
    {
        return CallScript("buffApply", {id, source, duration, value, recalc, replace, limit, period}, actor);
    }
    // A query or remover with one argument, run on the actor.
    double Ask(CObjectInstance* actor, const char* script, double argument)
    {
        return CallScript(script, {argument}, actor).AsReal().d;
    }
    double Row(CObjectInstance* actor, int column, int row)
    {
        return CallBuiltin("ds_grid_get", {Var(actor, qvx::I::buff).Get(), column, row}).AsReal().d;
    }
    void SetRow(CObjectInstance* actor, int column, int row, double value)
    {
        CallBuiltin("ds_grid_set", {Var(actor, qvx::I::buff).Get(), column, row, value});
    }
    // Every cell of the actor's grid, column by column.
    std::vector<double> Grid(CObjectInstance* actor)
    {
        std::vector<double> cells;
        for (int c = 0; c < 30; ++c)
            for (int r = 0; r < 7; ++r) cells.push_back(Row(actor, c, r));
        return cells;
    }
    // The sound queue emptied, so that a test sees only what follows.
    void ClearSounds()
    {
        for (int i = 0; i < 3; ++i) CallBuiltin("ds_list_clear", {Global(qvx::G::soundqueue).At(i)});
    }
    bool Queues(int sound, int priority)
    {
        for (const auto& q : Queued())
            if (q.first == sound && q.second == priority) return true;
        return false;
    }
    bool Exists(CObjectInstance* inst) { return CallBuiltin("instance_exists", {inst->id}).IsTrue(); }
    double Recalc(int player) { return Global(qvx::G::statrecalc).At(player).AsReal().d; }
};
