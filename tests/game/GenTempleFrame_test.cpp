// The temple generator frame: its steps in order around the hooks, the
// grids it starts from, the restored path, the growth helpers and the same
// layout from the same seed.
#include "game/GenTempleFixture.h"
#include "game/scripts/areagen/GenTempleFrame.h"

using qvx::Real;
using qvx::Value;
namespace G = qvx::G;
namespace I = qvx::I;
namespace obj = qvx::ids::object;
namespace spr = qvx::ids::sprite;

namespace {

// What the test generator saw, by hook.
std::vector<std::string> g_GenFrameSteps;
double g_GenFrameGrids[4];   // DUNGEON and MAP sizes before the start room
double g_GenFrameMax;        // the largest of their cells then

const STempleValues kGenFrameValues = {
    spr::spr_room_temple_small, "opening",
    {obj::obj_urn_spawner, -4, -4, -4, obj::light_torch_1, -4, -4, -4},
    1, kTempleCentreBlock, kTempleCentreBlock, 1,
    ETempleTarget::kLessCrop, 510, 510,
    {9, spr::spr_bigdoor_temple, 1}, {}, {}, 0,
    {0, 0, 0, 0, 100, 0, 0, 0},
    "closing", 2, false,
};

// A generator of the test that records its hooks.
struct GenFrameProbe : TempleFrame {
    using TempleFrame::TempleFrame;
    Value Run()
    {
        RunFrame(kGenFrameValues);
        return 0;
    }
    void SetUpLists() override
    {
        g_GenFrameSteps.push_back("lists " + std::to_string(qvx::ToInt(Call(qvx::F::ds_list_size, {lists[1]}).AsReal())));
    }
    void PlaceStart() override
    {
        const Value d = Global(G::DUNGEON), m = Global(G::MAP);
        g_GenFrameGrids[0] = Call(qvx::F::ds_grid_width, {d}).AsReal().d;
        g_GenFrameGrids[1] = Call(qvx::F::ds_grid_height, {d}).AsReal().d;
        g_GenFrameGrids[2] = Call(qvx::F::ds_grid_width, {m}).AsReal().d;
        g_GenFrameGrids[3] = Call(qvx::F::ds_grid_height, {m}).AsReal().d;
        g_GenFrameMax = Call(qvx::F::ds_grid_get_max, {d, 0, 0, 999, 999}).AsReal().d +
                        Call(qvx::F::ds_grid_get_max, {m, 0, 0, 124, 124}).AsReal().d;
        g_GenFrameSteps.push_back("start");
        TempleFrame::PlaceStart();
        g_GenFrameSteps.push_back("room " + std::to_string(qvx::ToInt(room)));
    }
    void Layout() override { g_GenFrameSteps.push_back("layout"); }
    void AfterWalls() override { g_GenFrameSteps.push_back("walls"); }
    void BeforePortals() override
    {
        g_GenFrameSteps.push_back("target " + std::to_string(qvx::ToInt(targetX.AsReal())) + "," +
                                  std::to_string(qvx::ToInt(targetY.AsReal())));
    }
    void AfterPortals() override { g_GenFrameSteps.push_back("portals"); }
    void AfterBuild() override { g_GenFrameSteps.push_back("build"); }
};

// The probe with its entry target taken from the first portal marker; with
// g_GenFrameNoMarker the markers go before the target is read.
const STempleValues kGenFrameFirstPortalValues = {
    spr::spr_room_temple_small, "opening",
    {obj::obj_urn_spawner, -4, -4, -4, obj::light_torch_1, -4, -4, -4},
    1, kTempleCentreBlock, kTempleCentreBlock, 1,
    ETempleTarget::kFirstPortal, 510, 510,
    {9, spr::spr_bigdoor_temple, 1}, {}, {}, 0,
    {0, 0, 0, 0, 100, 0, 0, 0},
    "closing", 2, false,
};
bool g_GenFrameNoMarker = false;
double g_GenFrameFirstMarker[2];   // the first marker when the target is read

struct GenFrameFirstPortalProbe : GenFrameProbe {
    using GenFrameProbe::GenFrameProbe;
    Value Run()
    {
        RunFrame(kGenFrameFirstPortalValues);
        return 0;
    }
    void AfterWalls() override
    {
        const Value list = Self(I::portalpos);
        if (g_GenFrameNoMarker) {
            Call(qvx::F::ds_list_clear, {list});
            return;
        }
        g_GenFrameFirstMarker[0] = Call(qvx::F::ds_list_find_value, {list, 0}).AsReal().d;
        g_GenFrameFirstMarker[1] = Call(qvx::F::ds_list_find_value, {list, 1}).AsReal().d;
    }
};

} // namespace

class GenTempleFrameTest : public GenTempleTest {
protected:
    void SetUp() override
    {
        GenTempleTest::SetUp();
        g_GenFrameSteps.clear();
    }
    void TearDown() override
    {
        g_GenFrameSteps.clear();
        GenTempleTest::TearDown();
    }
    void Probe()
    {
        Prepare(15);
        GameHarness::RunAs<GenFrameProbe>(system);
    }
};

// The grids are emptied and sized before the start room, which stands at
// the centre block; the hooks run in the frame's order; the crop is taken
// off the target; the working lists live from set-up to clean-up; the log
// opens and closes with the generator's lines around the spawning line.
TEST_F(GenTempleFrameTest, TheStepsRunInOrderAroundTheHooks)
{
    Global(G::DUNGEON) = CallBuiltin("ds_grid_create", {10, 10});
    CallBuiltin("ds_grid_clear", {Global(G::DUNGEON), 7});
    CallBuiltin("ds_grid_clear", {Global(G::MAP), 999});
    Probe();
    EXPECT_EQ(g_GenFrameGrids[0], 1000);
    EXPECT_EQ(g_GenFrameGrids[1], 1000);
    EXPECT_EQ(g_GenFrameGrids[2], 125);
    EXPECT_EQ(g_GenFrameGrids[3], 125);
    EXPECT_EQ(g_GenFrameMax, 0);
    // The template's room starts at its frame's top-left cell: block (62, 62)
    // is cell (496, 496), 16 cells inside the crop.
    EXPECT_EQ(Global(G::wxoffset).AsReal().d, 480);
    EXPECT_EQ(Global(G::wyoffset).AsReal().d, 480);
    const std::vector<std::string> steps = {"lists 0", "start", "room 2", "layout", "walls", "target 30,30",
                                            "portals", "build"};
    EXPECT_EQ(g_GenFrameSteps, steps);

    const int opening = LineAt("opening");
    EXPECT_EQ(opening, 0);
    const int read = LineAt("READING ROOM DATA TO RAM");
    const int spawning = LineAt("==== SPAWNING OBJECTS ====");
    const int closing = LineAt("closing");
    EXPECT_TRUE(opening < read && read < spawning && spawning < closing) << opening << read << spawning << closing;
    EXPECT_EQ(Lines().back(), "==== FINISHED GEN ====");
    EXPECT_EQ(closing, int(Lines().size()) - 2);
    // The spawn table as the values give it.
    EXPECT_EQ(Var(system, I::spawnObject).At(0).AsReal().d, obj::obj_urn_spawner);
    EXPECT_EQ(Var(system, I::spawnObject).At(1).AsReal().d, -4);
    EXPECT_EQ(Var(system, I::spawnObject).At(7).AsReal().d, -4);
}

// A restored area runs neither the portal nor the population steps, logs no
// spawning line, but still its closing line and the last one.
TEST_F(GenTempleFrameTest, ARestoredAreaSkipsPortalsAndPopulation)
{
    Probe();
    ASSERT_GE(LineAt("==== SPAWNING OBJECTS ===="), 0);
    CallScript("dungeonSave", {15});
    ClearLog();
    g_GenFrameSteps.clear();
    Probe();
    ASSERT_GE(LineAt("== DUNGEON LOADED SUCCESSFULLY =="), 0);
    EXPECT_EQ(LineAt("==== SPAWNING OBJECTS ===="), -1);
    EXPECT_EQ(LineAt("==== CREATING PORTALS ===="), -1);
    const std::vector<std::string> lines = Lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "closing");
    EXPECT_EQ(lines.back(), "==== FINISHED GEN ====");
    const std::vector<std::string> steps = {"lists 0", "start", "room 2", "layout", "walls"};
    EXPECT_EQ(g_GenFrameSteps, steps);
}

// A connection is served from the head of the list, in the neighbour order
// east, north, west, south; taken blocks, blocks without their parent beside
// them and an empty list yield no direction.
TEST_F(GenTempleFrameTest, ConnectionsAreTakenFromTheHeadInNeighbourOrder)
{
    struct Take : TempleFrame {
        using TempleFrame::TempleFrame;
        Value Run()
        {
            Real x, y;
            int d;
            if (!TakeConnection(&x, &y, &d)) return -1;
            return d * 1000 + x.d * 10 + y.d;   // direction, then the block
        }
    };
    Prepare(3);
    Global(G::MAP) = CallBuiltin("ds_grid_create", {10, 10});
    auto set = [&](double x, double y, double v) { CallBuiltin("ds_grid_set", {Global(G::MAP), x, y, v}); };
    auto add = [&](std::initializer_list<double> values) {
        for (double v : values) CallBuiltin("ds_list_add", {Var(system, I::connectionpos).Get(), v});
    };
    set(5, 5, 4);   // room 4's door blocks
    set(7, 6, 4);
    set(6, 7, 4);
    set(3, 3, 999);
    // A taken block and a block without its parent beside it (on the grid's
    // edge, which reads nothing beyond) are dropped on the way.
    add({3, 3, 1, 0, 0, 9, 4, 5, 4});
    EXPECT_EQ(GameHarness::RunAs<Take>(system).AsReal().d, 2 * 1000 + 45);
    EXPECT_EQ(Var(system, I::roomid).AsReal().d, 4);
    // North, south, west of the parent; a block with the parent east and
    // south of it takes east.
    add({5, 4, 4, 5, 6, 4, 6, 5, 4, 6, 6, 4});
    EXPECT_EQ(GameHarness::RunAs<Take>(system).AsReal().d, 1 * 1000 + 54);
    EXPECT_EQ(GameHarness::RunAs<Take>(system).AsReal().d, 3 * 1000 + 56);
    EXPECT_EQ(GameHarness::RunAs<Take>(system).AsReal().d, 0 * 1000 + 65);
    EXPECT_EQ(GameHarness::RunAs<Take>(system).AsReal().d, 2 * 1000 + 66);
    EXPECT_EQ(GameHarness::RunAs<Take>(system).AsReal().d, -1);
    EXPECT_TRUE(List(I::connectionpos).empty());
}

// A connection refused again and again is dropped after the bound, with a
// log line, and the growth goes on to the next; with none left it stops
// with the abort line once.
TEST_F(GenTempleFrameTest, GrowthDropsAConnectionRefusedTooOftenAndStopsWhenNoneIsLeft)
{
    struct Grower : TempleFrame {
        using TempleFrame::TempleFrame;
        Value Run()
        {
            values = &kGenFrameValues;
            room = 2;
            const Value big = Call(qvx::F::ds_list_create);
            Call(qvx::F::ds_list_add, {big, 7});   // a 3 x 3 hall: never fits at the grid's corner
            const Value byDirection[4] = {big, big, big, big};
            const Real placed = Grow(0, 5, byDirection);
            Call(qvx::F::ds_list_destroy, {big});
            return placed;
        }
    };
    Prepare(3);
    CallScript("roomDataRead", {spr::spr_room_temple_small});
    Global(G::MAP) = CallBuiltin("ds_grid_create", {4, 4});
    CallBuiltin("ds_grid_set", {Global(G::MAP), 3, 2, 6});
    for (double v : {3, 3, 6}) CallBuiltin("ds_list_add", {Var(system, I::connectionpos).Get(), v});
    EXPECT_EQ(GameHarness::RunAs<Grower>(system).AsReal().d, 0);
    EXPECT_EQ(CountLines("CONNECTION 3,3 DROPPED AFTER 100 REFUSALS"), 1);
    EXPECT_EQ(CountLines("NO CONNECTIONS AVAILABLE; ABORTING GEN"), 1);
    EXPECT_TRUE(List(I::connectionpos).empty());
}

// A connection whose direction has no room to offer (an empty list) is used
// up without a stamp and without a draw; the growth goes on to the next and
// ends with the abort line when none is left.
TEST_F(GenTempleFrameTest, GrowthUsesUpAConnectionWhoseDirectionHasNoRoom)
{
    struct Grower : TempleFrame {
        using TempleFrame::TempleFrame;
        Value Run()
        {
            values = &kGenFrameValues;
            room = 2;
            const Value none = Call(qvx::F::ds_list_create);
            const Value big = Call(qvx::F::ds_list_create);
            Call(qvx::F::ds_list_add, {big, 7});
            // Growing south (3) has no room; the other directions would.
            const Value byDirection[4] = {big, big, big, none};
            const Real placed = Grow(0, 5, byDirection);
            Call(qvx::F::ds_list_destroy, {big});
            Call(qvx::F::ds_list_destroy, {none});
            return placed;
        }
    };
    Prepare(3);
    CallScript("roomDataRead", {spr::spr_room_temple_small});
    Global(G::MAP) = CallBuiltin("ds_grid_create", {4, 4});
    CallBuiltin("ds_grid_set", {Global(G::MAP), 3, 2, 6});
    for (double v : {3, 3, 6}) CallBuiltin("ds_list_add", {Var(system, I::connectionpos).Get(), v});
    CallBuiltin("random_set_seed", {11});
    EXPECT_EQ(GameHarness::RunAs<Grower>(system).AsReal().d, 0);
    const double next = CallBuiltin("irandom", {1000000}).AsReal().d;
    CallBuiltin("random_set_seed", {11});
    EXPECT_EQ(CallBuiltin("irandom", {1000000}).AsReal().d, next) << "the growth drew a number";
    EXPECT_EQ(CountLines("NO CONNECTIONS AVAILABLE; ABORTING GEN"), 1);
    EXPECT_EQ(CountLines("CONNECTION 3,3 DROPPED AFTER 100 REFUSALS"), 0);
    EXPECT_TRUE(List(I::connectionpos).empty());
    EXPECT_EQ(CallBuiltin("ds_grid_get", {Global(G::MAP), 3, 3}).AsReal().d, 0);
}

// The first-portal target is the first marker's cell pair; without a marker
// it is (0, 0).
TEST_F(GenTempleFrameTest, TheFirstPortalTargetIsTheFirstMarkerOrTheOrigin)
{
    for (bool none : {false, true}) {
        SCOPED_TRACE(none);
        g_GenFrameNoMarker = none;
        g_GenFrameSteps.clear();
        Prepare(15);
        GameHarness::RunAs<GenFrameFirstPortalProbe>(system);
        g_GenFrameNoMarker = false;
        const std::string want = none ? "target 0,0"
                                      : "target " + std::to_string(qvx::ToInt(Real(g_GenFrameFirstMarker[0]))) + "," +
                                            std::to_string(qvx::ToInt(Real(g_GenFrameFirstMarker[1])));
        ASSERT_GE(g_GenFrameSteps.size(), 5u);
        EXPECT_EQ(g_GenFrameSteps[4], want);
        if (!none) EXPECT_GT(g_GenFrameFirstMarker[0] + g_GenFrameFirstMarker[1], 0);
    }
}
