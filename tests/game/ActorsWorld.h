// A fixture for the path, cell-test and collision scripts of the actors: the
// stand-in game (the real object family), the path-finding settings and an
// area grid DUNGEON drawn from text rows.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Run/Run_Command.h"
#include "Files/Run/Run_Instance.h"
#include "game/GameHarness.h"
#include "game/support/Support_Code.h"
#include "game/support/Support_Seam.h"
#include "game_ids.h"

class ActorsWorldTest : public GameHarnessTest {
protected:
    void SetUp() override
    {
        GameHarnessTest::SetUp();
        if (!HasStandIn()) GTEST_SKIP() << "this build makes no stand-in game data";
        if (!StartStandIn()) return;
        caller = Command_CreateInstance(qvx::ids::object::ENTITY, 0, 0);
        Global(qvx::G::list_monsters) = CallBuiltin("ds_list_create");
        CallScript("pathfinding_setup");
    }

    // DUNGEON from rows, one character a cell: '#' wall 10, '.' floor 1,
    // ' ' void 0, a digit that value.
    void Dungeon(const std::vector<std::string>& rows)
    {
        const qvx::Value grid = CallBuiltin("ds_grid_create", {double(rows[0].size()), double(rows.size())});
        for (size_t r = 0; r < rows.size(); ++r) {
            for (size_t c = 0; c < rows[r].size(); ++c) {
                const char ch = rows[r][c];
                const double v = ch == '#' ? 10 : ch == '.' ? 1 : ch == ' ' ? 0 : ch - '0';
                CallBuiltin("ds_grid_set", {grid, double(c), double(r), v});
            }
        }
        Global(qvx::G::DUNGEON) = grid;
    }
    // A 25 x 12 area (800 x 384 pixels) of floor inside a wall ring.
    static std::vector<std::string> OpenRows()
    {
        std::vector<std::string> rows(12, "#" + std::string(23, '.') + "#");
        rows.front() = rows.back() = std::string(25, '#');
        return rows;
    }
    // That area with its path grid built.
    void OpenArea()
    {
        Dungeon(OpenRows());
        CallScript("pathfinding_find_obstacles");
    }
    void SetCell(double c, double r, double v) { CallBuiltin("ds_grid_set", {Global(qvx::G::DUNGEON), c, r, v}); }

    CObjectInstance* Make(const char* object, float x, float y)
    {
        return Command_CreateInstance(ObjectIndex(object), x, y);
    }
    // An instance set up as an actor.
    CObjectInstance* Actor(const char* object, float x, float y)
    {
        CObjectInstance* inst = Make(object, x, y);
        if (inst != nullptr) CallScript("actorIniDefaults", {}, inst);
        return inst;
    }
    double Num(CObjectInstance* inst, qvx::I::InstanceSlot slot) { return Var(inst, slot).AsReal().d; }
    // An actor given `hp` health, enough that no test hit kills it.
    void Health(CObjectInstance* inst, double hp = 1000)
    {
        Var(inst, qvx::I::hp) = hp;
        Var(inst, qvx::I::maxhp) = hp;
    }
    // Whether the actor lost health since it was last whole; it is made
    // whole again.
    bool Struck(CObjectInstance* inst)
    {
        const bool hit = Num(inst, qvx::I::hp) < Num(inst, qvx::I::maxhp);
        Var(inst, qvx::I::hp) = Num(inst, qvx::I::maxhp);
        return hit;
    }
    double X(CObjectInstance* inst) { return Builtin(inst, qvx::B::x).AsReal().d; }
    double Y(CObjectInstance* inst) { return Builtin(inst, qvx::B::y).AsReal().d; }
    void MoveTo(CObjectInstance* inst, double x, double y)
    {
        SetBuiltin(inst, qvx::B::x, x);
        SetBuiltin(inst, qvx::B::y, y);
    }
    void Boxes(CObjectInstance* inst, double bw, double bh, double hw, double hh, double hy)
    {
        CallScript("collision_ini", {bw, bh, hw, hh, hy}, inst);
    }

    // A script run with `self` and `other` told apart.
    qvx::Value Run(const char* name, CObjectInstance* self, CObjectInstance* other, qvx::Args args = {})
    {
        const std::string unit = std::string("qvx_Script_") + name;
        const ScriptFunction f = qvx::FindCode(unit.c_str());
        EXPECT_NE(f, nullptr) << name;
        std::vector<ScriptValue*> pointers;
        for (const qvx::Value& v : args) pointers.push_back(const_cast<ScriptValue*>(v.Raw()));
        qvx::Value result(0.0);
        if (f != nullptr) f(self, other, result.Raw(), static_cast<int>(pointers.size()), pointers.data());
        return result;
    }

    double Cell(double c, double r)
    {
        return CallBuiltin("mp_grid_get_cell", {Global(qvx::G::pathgrid), c, r}).AsReal().d;
    }
    // The forbidden cells of the path grid, as "c,r" in column order.
    std::vector<std::string> Forbidden(int cols, int rows)
    {
        std::vector<std::string> out;
        for (int c = 0; c < cols; ++c)
            for (int r = 0; r < rows; ++r)
                if (Cell(c, r) == -1) out.push_back(std::to_string(c) + "," + std::to_string(r));
        return out;
    }
    // How many recorded seam calls begin with `prefix`.
    static int SeamCount(const std::string& prefix)
    {
        int n = 0;
        for (const std::string& call : qvx::Seam_Calls())
            if (call.compare(0, prefix.size(), prefix) == 0) ++n;
        return n;
    }
};
