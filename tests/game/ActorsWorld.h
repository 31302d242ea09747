// The fixtures of the actor tests. ActorsWorldTest, for the path, cell-test
// and collision scripts: the stand-in game (the real object family), the
// path-finding settings and an area grid DUNGEON drawn from text rows.
// ActorMotionTest, for movement and behaviour, builds on it.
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
    // Whether instances of the object are set up by the actor family's
    // Create events.
    bool ActorFamily(CObjectInstance* inst)
    {
        return inst->object_index == qvx::ids::object::actor ||
               CallBuiltin("object_is_ancestor", {inst->object_index, qvx::ids::object::actor}).IsTrue();
    }
    // An instance set up as an actor: the actor family's Create events do
    // it, any other object is set up here.
    CObjectInstance* Actor(const char* object, float x, float y)
    {
        CObjectInstance* inst = Make(object, x, y);
        if (inst != nullptr && !ActorFamily(inst)) CallScript("actorIniDefaults", {}, inst);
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

// The fixture of the movement and behaviour tests: a 20 x 20 floor with its
// path grid, actors set up as their Create events do (friendly ones with
// their sides), the sound queue and the calls made into stand-ins since a
// mark.
class ActorMotionTest : public ActorsWorldTest {
protected:
    void SetUp() override
    {
        ActorsWorldTest::SetUp();
        if (IsSkipped() || HasFatalFailure() || caller == nullptr) return;
        Dungeon(20, 20, 1);
        Global(qvx::G::sndQlen) = 1;
        Global(qvx::G::sndCq) = 0;
        Global(qvx::G::soundqueue).SetAt(0, CallBuiltin("ds_list_create"));
    }

    // A floor of w x h cells of one value in DUNGEON, and its path grid.
    void Dungeon(int w, int h, double value)
    {
        const qvx::Value grid = CallBuiltin("ds_grid_create", {w, h});
        CallBuiltin("ds_grid_clear", {grid, value});
        Global(qvx::G::DUNGEON) = grid;
        CallScript("pathfinding_find_obstacles");
    }
    void Cell(int cx, int cy, double value)
    {
        CallBuiltin("ds_grid_set", {Global(qvx::G::DUNGEON), cx, cy, value});
        CallScript("pathfinding_update_tile", {cx, cy});
    }
    // Forbids (or frees again) the eight path cells around the one `a`
    // stands in, as actors crowding it do: no route leads out.
    void HemIn(CObjectInstance* a, bool hemmed = true)
    {
        const int cx = int(Num(a, qvx::B::x)) / 16, cy = int(Num(a, qvx::B::y)) / 16;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (dx != 0 || dy != 0)
                    CallBuiltin(hemmed ? "mp_grid_add_cell" : "mp_grid_clear_cell",
                                {Global(qvx::G::pathgrid), cx + dx, cy + dy});
    }

    // An actor of `object` as its Create event leaves it; friendly actors
    // take their sides.
    CObjectInstance* Actor(const char* object, float x = 160, float y = 160)
    {
        CObjectInstance* inst = Create(object, x, y);
        if (inst == nullptr) return nullptr;
        if (!ActorFamily(inst)) CallScript("actorIniDefaults", {}, inst);
        if (CallBuiltin("object_is_ancestor", {inst->object_index, qvx::ids::object::friendly}).IsTrue()) {
            Var(inst, qvx::I::friend_) = 5;
            Var(inst, qvx::I::foe) = 4;
        }
        Mark();
        return inst;
    }

    using ActorsWorldTest::Num;
    double Num(CObjectInstance* inst, qvx::B::BuiltinVariable var, int64_t index = ARRAY_INDEX_NONE)
    {
        return Builtin(inst, var, index).AsReal().d;
    }
    void Put(CObjectInstance* inst, qvx::B::BuiltinVariable var, double value, int64_t index = ARRAY_INDEX_NONE)
    {
        SetBuiltin(inst, var, value, index);
    }
    qvx::Value Run(const char* script, CObjectInstance* self, qvx::Args args = {})
    {
        return CallScript(script, args, self);
    }

    // The calls into stand-ins since the last mark (set by Actor too) whose
    // text starts with `prefix` ("path_find(").
    void Mark() { mark = qvx::Seam_Calls().size(); }
    std::vector<std::string> Calls(const std::string& prefix) const
    {
        std::vector<std::string> out;
        const std::vector<std::string>& all = qvx::Seam_Calls();
        for (size_t i = mark; i < all.size(); ++i)
            if (all[i].rfind(prefix, 0) == 0) out.push_back(all[i]);
        return out;
    }
    size_t Count(const std::string& prefix) const { return Calls(prefix).size(); }
    static void Answer(const char* seam, double value) { qvx::Seam_SetAnswer(seam, value); }
    // The sounds queued (sound, priority) since the last call, oldest first;
    // the queue is emptied.
    std::vector<std::pair<int, int>> Sounds()
    {
        const qvx::Value queue = Global(qvx::G::soundqueue).At(0);
        std::vector<std::pair<int, int>> out;
        const double size = CallBuiltin("ds_list_size", {queue}).AsReal().d;
        for (int k = 0; k + 1 < size; k += 2)
            out.emplace_back(int(CallBuiltin("ds_list_find_value", {queue, k}).AsReal().d),
                             int(CallBuiltin("ds_list_find_value", {queue, k + 1}).AsReal().d));
        CallBuiltin("ds_list_clear", {queue});
        return out;
    }

    // Starts the runner's path motion of `a` where it stands, on a path that
    // is not its own, so that a stop shows as path_index -1 and a new route
    // as myPath.
    void OnPath(CObjectInstance* a)
    {
        const qvx::Value path = CallBuiltin("path_add");
        CallBuiltin("path_add_point", {path, 0, 0, 100});
        CallBuiltin("path_add_point", {path, 500, 0, 100});
        a->StartPath(qvx::ToInt(path.AsReal()), 0, 1, 0, true, 0);
        ASSERT_NE(Num(a, qvx::B::path_index), -1);
    }
    bool Stopped(CObjectInstance* a) { return Num(a, qvx::B::path_index) == -1; }
    // Whether `a` walks a route planned for it.
    bool Routed(CObjectInstance* a) { return Num(a, qvx::B::path_index) == Num(a, qvx::I::myPath); }
    // A route request records the goal's path cell in targetlastx: Unasked
    // clears the record, Asked tells whether a request came since.
    void Unasked(CObjectInstance* a) { Var(a, qvx::I::targetlastx) = -100; }
    bool Asked(CObjectInstance* a) { return Num(a, qvx::I::targetlastx) != -100; }

    // View 0 over the whole test area, so every actor is in view.
    void ViewOver(double x, double y, double w, double h)
    {
        Put(caller, qvx::B::view_xview, x, 0);
        Put(caller, qvx::B::view_yview, y, 0);
        Put(caller, qvx::B::view_wview, w, 0);
        Put(caller, qvx::B::view_hview, h, 0);
    }

    size_t mark = 0;
};
