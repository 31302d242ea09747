// The fixture of the temple generator, act dispatcher and special area
// tests: the stand-in game started on a drawing device (templates are read
// by drawing their frames), the `SYSTEM` controller as the generating
// instance, the game's log on, and helpers to run a generator as the area
// build does and to read what it left.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Files/Graphics/GraphicsTestUtil.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Support/Support_DsGrid.h"
#include "game/AreaGenTestUtil.h"
#include "game/FloodFill.h"
#include "game/GameHarness.h"
#include "game/support/Support_Seam.h"
#include "game_ids.h"

class GenTempleTest : public AreaGenHarnessTest {
protected:
    void SetUp() override
    {
        GameHarnessTest::SetUp();
        if (!HasStandIn()) GTEST_SKIP() << "this build makes no stand-in game data";
        GraphicsTest_OpenPixelDevice(64, 64, &window);
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(StartStandIn());
        system = Instance_Find(qvx::ToInt(CallBuiltin("instance_find", {qvx::ids::object::SYSTEM, 0}).AsReal()));
        ASSERT_NE(system, nullptr);
        caller = system;
        CallScript("genIni");
        Global(qvx::G::gamemode) = 1;
        // The area cache goes to the save folder of the test.
        Global(qvx::G::dundir) = "";
        Global(qvx::G::sessionID) = "4242";
        StartLog();
        qvx::Seam_Reset();
    }
    void TearDown() override
    {
        if (window != nullptr) GraphicsTest_ClosePixelDevice(window);
        window = nullptr;
        GameHarnessTest::TearDown();
    }

    // What the area build does before it runs a generator: fresh marker
    // lists, no spawn cell, no crop, the area id.
    void Prepare(double area)
    {
        for (qvx::I::InstanceSlot s : kAreaGenLists) Var(system, s) = CallBuiltin("ds_list_create");
        Global(qvx::G::worldlocation) = area;
        Global(qvx::G::wxoffset) = 0;
        Global(qvx::G::wyoffset) = 0;
        Global(qvx::G::spawnx) = 0;
        Global(qvx::G::spawny) = 0;
        Global(qvx::G::setspawn) = 0;
    }
    // Runs a generator for the area with the random generator seeded.
    void Generate(const char* generator, double area, double seed)
    {
        Prepare(area);
        CallBuiltin("random_set_seed", {seed});
        CallScript(generator);
    }

    // The log, oldest line first.
    std::vector<std::string> Lines()
    {
        std::vector<std::string> lines = LogMessages();
        return std::vector<std::string>(lines.rbegin(), lines.rend());
    }
    // The index of the first line equal to `text` at or after `from`; -1 when none.
    int LineAt(const std::string& text, int from = 0)
    {
        const std::vector<std::string> lines = Lines();
        for (int i = from; i < int(lines.size()); ++i)
            if (lines[size_t(i)] == text) return i;
        return -1;
    }
    int CountLines(const std::string& text)
    {
        int n = 0;
        for (const std::string& line : Lines()) n += line == text;
        return n;
    }
    void ClearLog() { CallBuiltin("ds_list_clear", {Global(qvx::G::debug_log).Get()}); }

    double GridW(qvx::G::GlobalSlot g) { return CallBuiltin("ds_grid_width", {Global(g).Get()}).AsReal().d; }
    double GridH(qvx::G::GlobalSlot g) { return CallBuiltin("ds_grid_height", {Global(g).Get()}).AsReal().d; }
    double At(qvx::G::GlobalSlot g, double x, double y)
    {
        return CallBuiltin("ds_grid_get", {Global(g).Get(), x, y}).AsReal().d;
    }
    std::string GridText(qvx::G::GlobalSlot g)
    {
        return Text(CallBuiltin("ds_grid_write", {Global(g).Get()}));
    }
    static std::string Text(const qvx::Value& v)
    {
        return v.Text() != nullptr ? v.Text() : "";
    }
    std::vector<double> List(qvx::I::InstanceSlot slot)
    {
        std::vector<double> out;
        const qvx::Value list = Var(system, slot).Get();
        const int n = qvx::ToInt(CallBuiltin("ds_list_size", {list}).AsReal());
        for (int i = 0; i < n; ++i) out.push_back(CallBuiltin("ds_list_find_value", {list, i}).AsReal().d);
        return out;
    }
    double Count(int object) { return CallBuiltin("instance_number", {object}).AsReal().d; }
    // The instances of exactly this object (not its children).
    std::vector<CObjectInstance*> Instances(int object)
    {
        std::vector<CObjectInstance*> out;
        const int n = qvx::ToInt(Count(object));
        for (int i = 0; i < n; ++i) {
            CObjectInstance* inst = Instance_Find(qvx::ToInt(CallBuiltin("instance_find", {object, i}).AsReal()));
            if (inst != nullptr && inst->object_index == object) out.push_back(inst);
        }
        return out;
    }

    // Whether every walkable cell of DUNGEON is reached from the spawn cell
    // through walkable cells (four neighbours); false when the spawn cell is
    // not walkable.
    bool Connected(std::string* why)
    {
        const int grid = qvx::ToInt(Global(qvx::G::DUNGEON).AsReal());
        const int w = qvx::ToInt(GridW(qvx::G::DUNGEON)), h = qvx::ToInt(GridH(qvx::G::DUNGEON));
        auto walkable = [&](int x, int y) {
            if (x < 0 || y < 0 || x >= w || y >= h) return false;
            const double v = DsGrid_CellAddress(grid, x, y)->real;
            return v >= 1 && v <= 9;
        };
        const int sx = qvx::ToInt(Global(qvx::G::spawnx).AsReal()), sy = qvx::ToInt(Global(qvx::G::spawny).AsReal());
        if (!walkable(sx, sy)) {
            *why = "spawn " + std::to_string(sx) + "," + std::to_string(sy) + " is not walkable";
            return false;
        }
        const auto [reached, total] = FloodFillReach(w, h, sx, sy, walkable);
        *why = std::to_string(reached) + " of " + std::to_string(total) + " walkable cells reached";
        return reached == total;
    }

    HWND window = nullptr;
    CObjectInstance* system = nullptr;
};
