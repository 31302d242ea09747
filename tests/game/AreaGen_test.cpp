// The area-generation core: legends, templates in memory, room placement,
// dead ends, cropping, walls, and the stand-in template maps grown into
// whole areas.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Files/Graphics/GraphicsTestUtil.h"
#include "game/AreaGenTestUtil.h"
#include "game/GameHarness.h"
#include "game_ids.h"
#include "game/support/Support_Seam.h"

using qvx::Value;
namespace G = qvx::G;
namespace I = qvx::I;

namespace {

using namespace AreaGenColour;

struct Template {
    AreaGenLayer cells, markers;
    void Fill(int x0, int y0, int x1, int y1, uint32_t colour)
    {
        for (int x = x0; x <= x1; ++x)
            for (int y = y0; y <= y1; ++y) cells[{x, y}] = colour;
    }
};

} // namespace

class AreaGenTest : public AreaGenHarnessTest {
protected:
    // The generator's state as an area build starts: legends, grids of the
    // given size (MAP an eighth), the thirteen lists on the caller.
    void Begin(int cells = 128)
    {
        Start();
        CallScript("genIni");
        Global(G::DUNGEON) = CallBuiltin("ds_grid_create", {cells, cells});
        Global(G::MAP) = CallBuiltin("ds_grid_create", {cells / 8, cells / 8});
        for (I::InstanceSlot s : kAreaGenLists) Var(caller, s) = CallBuiltin("ds_list_create");
        Global(G::spawnx) = 0;
        Global(G::spawny) = 0;
        Global(G::setspawn) = 0;
        Global(G::worldlocation) = 0;
    }

    // Puts the template into `roomData` at index (cell layer) and index + 1.
    void Load(const Template& t, int index = 1)
    {
        CallBuiltin("ds_list_set", {Global(G::roomData), 0, -1});
        CallBuiltin("ds_list_set", {Global(G::roomData), index, Sampler(t.cells)});
        CallBuiltin("ds_list_set", {Global(G::roomData), index + 1, Sampler(t.markers)});
    }

    double Place(double t, double bx, double by, double side, double overwrite, double room, double parent,
                 double force = 0)
    {
        return CallScript("roomPlace", {0, t, bx, by, side, overwrite, room, parent, force}).AsReal().d;
    }
    double Cell(int x, int y) { return CallBuiltin("ds_grid_get", {Global(G::DUNGEON), x, y}).AsReal().d; }
    double MapAt(int x, int y) { return CallBuiltin("ds_grid_get", {Global(G::MAP), x, y}).AsReal().d; }
    void SetMap(int x, int y, double v) { CallBuiltin("ds_grid_set", {Global(G::MAP), x, y, v}); }
    void SetCell(int x, int y, double v) { CallBuiltin("ds_grid_set", {Global(G::DUNGEON), x, y, v}); }
    std::vector<double> Contents(const Value& list)
    {
        std::vector<double> out;
        const int n = qvx::ToInt(CallBuiltin("ds_list_size", {list}).AsReal());
        for (int i = 0; i < n; ++i) out.push_back(CallBuiltin("ds_list_find_value", {list, i}).AsReal().d);
        return out;
    }
    std::vector<double> List(I::InstanceSlot s) { return Contents(Var(caller, s)); }
    void Append(I::InstanceSlot s, std::initializer_list<double> values)
    {
        for (double v : values) CallBuiltin("ds_list_add", {Var(caller, s), v});
    }
    // The number of cells of DUNGEON holding more than 0.5.
    int UsedCells()
    {
        const int w = qvx::ToInt(CallBuiltin("ds_grid_width", {Global(G::DUNGEON)}).AsReal());
        const int h = qvx::ToInt(CallBuiltin("ds_grid_height", {Global(G::DUNGEON)}).AsReal());
        int n = 0;
        for (int x = 0; x < w; ++x)
            for (int y = 0; y < h; ++y) n += Cell(x, y) > 0.5;
        return n;
    }
    // The next draw of the random source after seeding it and making `draws`
    // draws of irandom(0) (which consume one draw each).
    double DrawAfter(double seed, int draws)
    {
        CallBuiltin("random_set_seed", {seed});
        for (int i = 0; i < draws; ++i) CallBuiltin("irandom", {0});
        return CallBuiltin("irandom", {1000000}).AsReal().d;
    }
};

TEST_F(AreaGenTest, LegendsAndStartingValues)
{
    Begin();
    const Value tileId = Global(G::tileId);
    const Value nodeId = Global(G::nodeId);
    EXPECT_EQ(CallBuiltin("ds_map_size", {tileId}).AsReal().d, 13);
    EXPECT_EQ(CallBuiltin("ds_map_size", {nodeId}).AsReal().d, 15);
    auto cell = [&](double colour) { return CallBuiltin("ds_map_find_value", {tileId, colour}); };
    EXPECT_EQ(cell(0xFFFFFF).AsReal().d, 1);
    EXPECT_EQ(cell(0x202020).AsReal().d, 5);
    EXPECT_EQ(cell(0x404040).AsReal().d, 7);
    EXPECT_EQ(cell(0x000040).AsReal().d, 14);
    EXPECT_EQ(cell(0x000000).AsReal().d, 0);
    EXPECT_EQ(cell(0xFF00FF).AsReal().d, 0);
    EXPECT_TRUE(cell(0xFEFFFF).IsUndefined());
    EXPECT_STREQ(CallBuiltin("ds_map_find_value", {nodeId, 0xFF00FF}).Text(), "stop");
    EXPECT_STREQ(CallBuiltin("ds_map_find_value", {nodeId, 0x5AA5A5}).Text(), "playerspawn");
    EXPECT_TRUE(CallBuiltin("ds_map_find_value", {nodeId, 0x006400}).IsUndefined());
    EXPECT_EQ(Global(G::area_tileset).AsReal().d, 24);
    EXPECT_EQ(Global(G::generationmaxstep).AsReal().d, 7);
    EXPECT_EQ(Global(G::generationstep).AsReal().d, 0);
    EXPECT_EQ(Global(G::generate).AsReal().d, 0);
    EXPECT_STREQ(Global(G::gentext).Get().Text(), "");
    EXPECT_EQ(CallBuiltin("ds_list_size", {Global(G::roomData)}).AsReal().d, 0);
}

// Every frame pair of the town's sprite becomes two samplers; the last
// template's marker layer is frame 0.
TEST_F(AreaGenTest, TemplatesAreReadIntoSamplersFrameByFrame)
{
    if (!HasStandIn()) GTEST_SKIP() << "this build makes no stand-in game data";
    HWND window = nullptr;
    GraphicsTest_OpenPixelDevice(64, 64, &window);   // before the load, which makes the textures
    if (IsSkipped() || HasFatalFailure()) return;
    struct SClose {
        HWND window;
        ~SClose() { GraphicsTest_ClosePixelDevice(window); }
    } close{window};
    ASSERT_TRUE(StartStandIn());
    caller = Create("obj_player", 0, 0);
    ASSERT_NE(caller, nullptr);
    StartLog();
    CallScript("genIni", {}, caller);
    CallScript("roomDataRead", {qvx::ids::sprite::spr_room_town}, caller);
    const Value roomData = Global(G::roomData);
    ASSERT_EQ(CallBuiltin("ds_list_size", {roomData}).AsReal().d, 7);
    EXPECT_EQ(CallBuiltin("ds_list_find_value", {roomData, 0}).AsReal().d, -1);
    auto colour = [&](int entry, int x, int y) {
        const Value s = CallBuiltin("ds_list_find_value", {roomData, entry});
        return CallScript("abgr_get_rgb", {CallScript("sampler_sample", {s, x, y})}).AsReal().d;
    };
    EXPECT_EQ(colour(1, 1, 0), kWall);        // the town's wall
    EXPECT_EQ(colour(1, 2, 1), kFloor);
    EXPECT_EQ(colour(1, 25, 0), kStop);
    EXPECT_EQ(colour(2, 10, 20), kPlayerSpawn);
    EXPECT_EQ(colour(2, 0, 0), 0);            // transparent reads as black
    EXPECT_EQ(colour(2, 10, 9), kTrap);
    EXPECT_EQ(colour(6, 0, 4), kWest);        // frame 0: the last template's marker layer
    const std::vector<std::string> log = LogMessages();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0], "READ OPERATION COMPLETE");
    EXPECT_EQ(log[1], "READING ROOM DATA TO RAM");
    EXPECT_EQ(log[2], "CLEARING ANY PREEXISTING DATA");

    // A second read replaces the first; a clear empties the list.
    CallScript("roomDataRead", {qvx::ids::sprite::spr_room_menu}, caller);
    EXPECT_EQ(CallBuiltin("ds_list_size", {roomData}).AsReal().d, 3);
    CallScript("roomDataClear", {}, caller);
    EXPECT_EQ(CallBuiltin("ds_list_size", {roomData}).AsReal().d, 0);

    // An index that names no sprite leaves only the placeholder.
    CallScript("roomDataRead", {99999}, caller);
    ASSERT_EQ(CallBuiltin("ds_list_size", {roomData}).AsReal().d, 1);
    EXPECT_EQ(CallBuiltin("ds_list_find_value", {roomData, 0}).AsReal().d, -1);
    EXPECT_EQ(LogMessages()[0], "READ OPERATION COMPLETE");
}

// The anchor block of the requested side lands on the block the caller
// gives; without an anchor pixel the template's top-left block does, and
// nothing is drawn from the random source.
TEST_F(AreaGenTest, TheAnchorPutsTheDoorBlockOnTheRequestedBlock)
{
    Begin();
    Template t;
    t.Fill(1, 1, 7, 7, kFloor);
    t.markers[{1, 1}] = kChest;
    t.markers[{20, 44}] = kSouth;
    Load(t);
    EXPECT_EQ(Place(1, 10, 10, 1, 0, 1, 1), 1);
    EXPECT_EQ(List(I::chestpos), (std::vector<double>{8 * 8 + 1, 5 * 8 + 1}));   // origin (8, 5)

    // Side 3 finds no north pixel: the origin is the requested block and
    // the random source is left alone.
    const double expected = DrawAfter(42, 0);
    CallBuiltin("random_set_seed", {42});
    EXPECT_EQ(Place(1, 2, 3, 3, 0, 2, 1), 1);
    EXPECT_EQ(CallBuiltin("irandom", {1000000}).AsReal().d, expected);
    EXPECT_EQ(List(I::chestpos)[2], 2 * 8 + 1);
    EXPECT_EQ(List(I::chestpos)[3], 3 * 8 + 1);
    // With an anchor pixel one number is drawn, even with one candidate.
    const double afterOne = DrawAfter(42, 1);
    CallBuiltin("random_set_seed", {42});
    EXPECT_EQ(Place(1, 10, 12, 1, 0, 3, 1), 1);
    EXPECT_EQ(CallBuiltin("irandom", {1000000}).AsReal().d, afterOne);
}

TEST_F(AreaGenTest, OfThreeAnchorsTheThirdIsNeverChosen)
{
    Begin(256);
    Template t;
    t.markers[{1, 1}] = kChest;
    for (int x : {4, 12, 20}) t.markers[{x, 44}] = kSouth;   // blocks 0, 1 and 2 of row 5
    Load(t);
    std::map<double, int> origins;
    for (int seed = 0; seed < 40; ++seed) {
        CallBuiltin("random_set_seed", {seed});
        ASSERT_EQ(Place(1, 10, 10, 1, 0, 1, 1), 1);
        origins[List(I::chestpos)[size_t(seed) * 2] - 1]++;
    }
    EXPECT_GT(origins[10 * 8], 0);   // the first anchor
    EXPECT_GT(origins[9 * 8], 0);    // the second
    EXPECT_EQ(origins.count(8 * 8), 0u);
}

// A room grown east from its parent: its east door opens a connection and
// marks its block with the room id, the door toward the parent opens
// nothing, every other occupied block is 999.
TEST_F(AreaGenTest, DoorsOpenConnectionsAndTheFootprintIsTaken)
{
    Begin();
    Template t;
    t.Fill(0, 0, 47, 47, kFloor);
    t.markers[{0, 20}] = kWest;    // the anchor, block (0, 2)
    t.markers[{47, 20}] = kEast;   // block (5, 2)
    t.markers[{2, 3}] = kPlayerSpawn;
    Load(t);
    SetMap(7, 4, 3);   // the parent's door block
    Append(I::connectionpos, {1, 2, 3});
    EXPECT_EQ(Place(1, 8, 4, 0, 0, 5, 3), 1);
    EXPECT_EQ(List(I::connectionpos), (std::vector<double>{1, 2, 3, 14, 4, 5}));
    EXPECT_EQ(MapAt(13, 4), 5);
    EXPECT_EQ(MapAt(8, 4), 999);   // the anchor's block: its exit is the parent's door
    EXPECT_EQ(MapAt(7, 4), 3);
    for (int bx = 8; bx <= 13; ++bx)
        for (int by = 2; by <= 7; ++by)
            EXPECT_EQ(MapAt(bx, by), bx == 13 && by == 4 ? 5 : 999) << bx << ", " << by;
    EXPECT_EQ(MapAt(14, 4), 0);
    EXPECT_EQ(Cell(64, 16), 1);   // pixel (0, 0) at origin (8, 2)
    EXPECT_EQ(Cell(63, 16), 0);
    EXPECT_EQ(Global(G::spawnx).AsReal().d, 66);
    EXPECT_EQ(Global(G::spawny).AsReal().d, 19);
    EXPECT_EQ(Global(G::setspawn).AsReal().d, 1);
}

// A refused room writes nothing and puts the connection in use back at the
// head of the list; a forced one keeps the values of taken blocks.
TEST_F(AreaGenTest, ARefusedRoomPutsItsConnectionBack)
{
    Begin();
    Template t;
    t.Fill(1, 1, 15, 7, kFloor);   // blocks (0, 0) and (1, 0)
    t.markers[{12, 0}] = kNorth;   // the anchor, block (1, 0)
    t.markers[{2, 2}] = kChest;
    Load(t);
    Append(I::connectionpos, {7, 7, 7});
    SetMap(9, 4, 6);
    EXPECT_EQ(Place(1, 10, 4, 3, 0, 4, 3), 0);
    EXPECT_EQ(List(I::connectionpos), (std::vector<double>{10, 4, 3, 7, 7, 7}));
    EXPECT_EQ(UsedCells(), 0);
    EXPECT_TRUE(List(I::chestpos).empty());
    EXPECT_EQ(MapAt(10, 4), 0);

    SetCell(73, 33, 12);
    EXPECT_EQ(Place(1, 10, 4, 3, 0, 4, 3, 1), 1);
    EXPECT_EQ(MapAt(9, 4), 6);     // taken blocks keep their value
    EXPECT_EQ(MapAt(10, 4), 4);    // the north door's block
    EXPECT_EQ(Cell(73, 33), 12);   // taken cells keep their value
    EXPECT_EQ(Cell(74, 33), 1);
    EXPECT_EQ(List(I::connectionpos), (std::vector<double>{10, 4, 3, 7, 7, 7, 10, 3, 4}));

    // With overwrite, the template's non-zero cells replace what is there.
    EXPECT_EQ(Place(1, 10, 4, 3, 1, 4, 3, 1), 1);
    EXPECT_EQ(Cell(73, 33), 1);
}

// Blocks off the grid on any side refuse a room, and a door facing off the
// grid opens nothing; a colour the cell legend lacks counts as empty.
TEST_F(AreaGenTest, GridEdgesOnEverySideAndUnknownColours)
{
    Begin();
    Template t;
    t.Fill(1, 1, 7, 7, kFloor);
    t.markers[{0, 4}] = kWest;
    t.markers[{4, 0}] = kNorth;
    Load(t);
    SetMap(0, 0, 999);
    EXPECT_EQ(Place(1, -1, 3, -1, 0, 1, 1), 0);
    EXPECT_EQ(Place(1, 3, -1, -1, 0, 1, 1), 0);
    EXPECT_EQ(Place(1, 16, 3, -1, 0, 1, 1), 0);
    EXPECT_EQ(Place(1, 3, 16, -1, 0, 1, 1), 0);
    EXPECT_EQ(UsedCells(), 0);
    CallBuiltin("ds_list_clear", {Var(caller, I::connectionpos)});
    EXPECT_EQ(Place(1, 0, 0, -1, 0, 1, 1, 1), 1);   // forced onto the taken corner block
    EXPECT_TRUE(List(I::connectionpos).empty());
    EXPECT_EQ(MapAt(0, 0), 999);

    Template odd;
    odd.Fill(1, 1, 7, 7, 0x00FFFF);   // no key of the cell legend
    Load(odd, 3);
    EXPECT_EQ(Place(3, 5, 5, -1, 0, 2, 1), 1);
    EXPECT_EQ(MapAt(5, 5), 0);
    EXPECT_EQ(Cell(41, 41), 0);
}

// Stop pixels cut the stamping short: one in column 0 sets the height, one
// in a later column ends the scan after that column.
TEST_F(AreaGenTest, StopPixelsBoundTheStamping)
{
    Begin();
    Template t;
    t.Fill(0, 0, 47, 47, kFloor);
    t.markers[{0, 20}] = kStop;
    t.markers[{30, 0}] = kStop;
    t.markers[{30, 25}] = kChest;   // below the cut height: never visited
    t.markers[{29, 19}] = kTrap;
    Load(t);
    EXPECT_EQ(Place(1, 0, 0, -1, 0, 1, 1), 1);
    EXPECT_EQ(Cell(0, 19), 1);
    EXPECT_EQ(Cell(0, 20), 0);   // the stop cell
    EXPECT_EQ(Cell(0, 21), 0);
    EXPECT_EQ(Cell(29, 19), 1);
    EXPECT_EQ(Cell(29, 20), 0);
    EXPECT_EQ(Cell(30, 0), 0);
    EXPECT_EQ(Cell(30, 19), 1);
    EXPECT_EQ(Cell(31, 0), 0);
    EXPECT_EQ(UsedCells(), 20 + 29 * 20 + 19);
    EXPECT_TRUE(List(I::chestpos).empty());
    EXPECT_EQ(List(I::trappos), (std::vector<double>{29, 19}));
}

TEST_F(AreaGenTest, ResizeCropsToTheUsedCellsWithAMargin)
{
    Begin();
    CallBuiltin("ds_grid_set_region", {Global(G::DUNGEON), 40, 40, 87, 87, 1});
    SetMap(5, 5, 999);
    SetMap(13, 13, 4);
    Append(I::portalpos, {50, 60});
    Append(I::altareapos, {41, 42});
    Append(I::chestpos, {50, 60});
    Global(G::spawnx) = 45;
    Global(G::spawny) = "text";
    StartLog();
    Record({"surface_create", "surface_set_target", "draw_clear_alpha", "draw_set_colour", "draw_point",
            "draw_circle", "surface_reset_target", "surface_save", "surface_free"});
    CallScript("dunResize");
    EXPECT_EQ(CallBuiltin("ds_grid_width", {Global(G::DUNGEON)}).AsReal().d, 81);
    EXPECT_EQ(CallBuiltin("ds_grid_height", {Global(G::DUNGEON)}).AsReal().d, 81);
    EXPECT_EQ(CallBuiltin("ds_grid_width", {Global(G::MAP)}).AsReal().d, 11);
    EXPECT_EQ(Cell(16, 16), 1);
    EXPECT_EQ(Cell(63, 63), 1);
    EXPECT_EQ(Cell(64, 63), 0);
    EXPECT_EQ(Cell(15, 16), 0);
    EXPECT_EQ(MapAt(2, 2), 999);
    EXPECT_EQ(MapAt(10, 10), 4);
    EXPECT_EQ(Global(G::wxoffset).AsReal().d, 24);
    EXPECT_EQ(Global(G::wyoffset).AsReal().d, 24);
    EXPECT_EQ(List(I::portalpos), (std::vector<double>{26, 36}));
    EXPECT_EQ(List(I::altareapos), (std::vector<double>{17, 18}));
    EXPECT_EQ(List(I::chestpos), (std::vector<double>{50, 60}));   // other lists keep uncropped cells
    EXPECT_EQ(Global(G::spawnx).AsReal().d, 21);
    EXPECT_STREQ(Global(G::spawny).Get().Text(), "text");
    const std::vector<std::string> log = LogMessages();
    ASSERT_GE(log.size(), 5u);
    // The debug pictures before and after the crop.
    EXPECT_EQ(log[0], "==== MAP GRID RESIZED TO 11x11 ====");
    EXPECT_EQ(log[1], "==== DUNGEON GRID RESIZED TO 81x81 ====");
    EXPECT_EQ(log[2], "Printing debug image \"_resize2\"");
    std::vector<std::string> saved;
    for (const std::string& call : Recorded())
        if (call.rfind("surface_save", 0) == 0) saved.push_back(call);
    EXPECT_EQ(saved, (std::vector<std::string>{"surface_save(0, _resize.png)", "surface_save(0, _resize2.png)"}));
}

TEST_F(AreaGenTest, ResizeDropsRepeatedPortalsAndLeavesAnEmptyGridAlone)
{
    Begin(64);
    SetCell(16, 16, 1);
    Append(I::portalpos, {10, 20, 30, 40, 10, 20});
    StartLog();
    Record({"surface_create", "surface_set_target", "draw_clear_alpha", "draw_set_colour", "draw_point",
            "draw_circle", "surface_reset_target", "surface_save", "surface_free"});
    CallScript("dunResize");
    EXPECT_EQ(Global(G::wxoffset).AsReal().d, 0);
    EXPECT_EQ(List(I::portalpos), (std::vector<double>{10, 20, 30, 40}));
    const std::vector<std::string> log = LogMessages();
    ASSERT_GE(log.size(), 5u);
    EXPECT_EQ(log[3], "4");
    EXPECT_EQ(log[4], "6");

    Global(G::DUNGEON) = CallBuiltin("ds_grid_create", {20, 20});
    Global(G::wxoffset) = 5;
    CallScript("dunResize");
    EXPECT_EQ(CallBuiltin("ds_grid_width", {Global(G::DUNGEON)}).AsReal().d, 20);
    EXPECT_EQ(Global(G::wxoffset).AsReal().d, 5);
}

TEST_F(AreaGenTest, ClosingWallsTurnsTheFloorsEdgeIntoWalls)
{
    Begin(9);
    CallBuiltin("ds_grid_set_region", {Global(G::DUNGEON), 2, 2, 6, 6, 1});
    CallScript("dunCloseWalls");
    int walls = 0, floors = 0;
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) {
            walls += Cell(x, y) == 10;
            floors += Cell(x, y) == 1;
        }
    EXPECT_EQ(walls, 16);
    EXPECT_EQ(floors, 9);
    EXPECT_EQ(Cell(3, 3), 1);

    // Area 48 writes 14; floor 9, walls and the outer ring stay.
    CallBuiltin("ds_grid_clear", {Global(G::DUNGEON), 0});
    CallBuiltin("ds_grid_set_region", {Global(G::DUNGEON), 2, 2, 6, 6, 1});
    SetCell(2, 4, 9);
    SetCell(0, 0, 3);
    SetCell(6, 4, 12);
    Global(G::worldlocation) = 48;
    CallScript("dunCloseWalls");
    EXPECT_EQ(Cell(2, 2), 14);
    EXPECT_EQ(Cell(2, 4), 9);
    EXPECT_EQ(Cell(0, 0), 3);
    EXPECT_EQ(Cell(6, 4), 12);

    CallBuiltin("ds_grid_set_region", {Global(G::DUNGEON), 0, 0, 1, 8, 12});
    CallScript("dunReplaceAllWith", {12, 1});
    EXPECT_EQ(Cell(0, 5), 1);
    EXPECT_EQ(Cell(6, 4), 1);
    EXPECT_EQ(Cell(2, 2), 14);
    EXPECT_EQ(Cell(2, 4), 9);
    CallScript("dunReplaceAllWith", {1, 1});   // equal values: returns at once
    EXPECT_EQ(Cell(0, 5), 1);
}

// A dead end stamped on an open connection: anchored like a room, but with
// no test and no connection opened.
TEST_F(AreaGenTest, UnmarkedRoomsAreStampedWithoutOpeningConnections)
{
    Begin(256);
    Template t;
    t.Fill(16, 40, 23, 47, kFloor);
    t.markers[{16, 47}] = kSouth;   // block (2, 5)
    t.markers[{0, 0}] = kChest;
    t.markers[{10, 3}] = kSpawn;
    Load(t);
    Append(I::connectionpos, {1, 2, 3});
    EXPECT_EQ(CallScript("roomPlaceUnmarked", {1, 10, 20, 1, 0, 9, 4}).AsReal().d, 1);
    EXPECT_EQ(List(I::chestpos), (std::vector<double>{64, 120}));   // top-left block (8, 15)
    EXPECT_EQ(List(I::connectionpos), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(MapAt(10, 20), 9);   // its door faces a free block
    EXPECT_EQ(MapAt(8, 15), 0);    // no footprint
    EXPECT_EQ(Cell(80, 160), 1);

    // No anchor of the side: placed by its pixel (0, 0).
    CallScript("roomPlaceUnmarked", {1, 2, 5, 3, 0, 6, 4});
    EXPECT_EQ(List(I::monsterspawnpos), (std::vector<double>{74, 123, 26, 43}));

    Template spawn;
    spawn.markers[{0, 5}] = kPlayerSpawn;
    Load(spawn, 3);
    StartLog();
    CallScript("roomPlaceUnmarked", {3, 5, 4, 0, 0, 6, 4});
    EXPECT_EQ(Global(G::spawnx).AsReal().d, 40);
    EXPECT_EQ(Global(G::spawny).AsReal().d, 37);
    EXPECT_EQ(LogMessages()[0], "found playerspawn at 40x37000");
}

class AreaGenEndingsTest : public AreaGenTest {
protected:
    void SetUp() override
    {
        AreaGenTest::SetUp();
        Begin();
        // Template 1: a dead end opening east and north; 3: one opening
        // south; 5: one opening west.
        Template east;
        east.Fill(1, 1, 7, 7, kFloor);
        east.markers[{7, 4}] = kEast;
        east.markers[{4, 0}] = kNorth;
        east.markers[{2, 2}] = kChest;
        Load(east, 1);
        Template south;
        south.Fill(1, 1, 7, 7, kFloor);
        south.markers[{4, 7}] = kSouth;
        south.markers[{3, 3}] = kTrap;
        Load(south, 3);
        Template west;
        west.markers[{0, 4}] = kWest;
        west.markers[{3, 3}] = kSpawn;
        Load(west, 5);
        for (Value* l : {&north, &southList, &westList, &eastList}) *l = CallBuiltin("ds_list_create");
        CallBuiltin("ds_list_add", {eastList, 1});
        CallBuiltin("ds_list_add", {southList, 3});
        CallBuiltin("ds_list_add", {westList, 5});
    }
    void Endings(double room) { CallScript("dunForceEndings", {north, southList, westList, eastList, room}); }

    Value north, southList, westList, eastList;
};

TEST_F(AreaGenEndingsTest, NoConnectionsOnlyLogs)
{
    StartLog();
    Endings(1);
    EXPECT_EQ(LogMessages(), (std::vector<std::string>{"==== ADDING ENDINGS ===="}));
    EXPECT_EQ(UsedCells(), 0);
}

// The owner lies right of the point: one dead end, drawn from the east
// list, anchored on its east door.
TEST_F(AreaGenEndingsTest, ADeadEndFacesTheOwner)
{
    Append(I::connectionpos, {5, 5, 3});
    SetMap(6, 5, 3);
    SetMap(5, 6, 7);   // below: another room
    SetMap(5, 4, 999);
    Endings(9);
    EXPECT_EQ(List(I::chestpos), (std::vector<double>{42, 42}));
    EXPECT_TRUE(List(I::trappos).empty());
    EXPECT_EQ(Cell(41, 41), 1);
    EXPECT_EQ(MapAt(5, 5), 0);   // both its doors face taken blocks
    EXPECT_EQ(List(I::connectionpos), (std::vector<double>{5, 5, 3}));
}

// After a dead end whose free door marked the point with the drawn
// template's number, a later side still counts the point as free.
TEST_F(AreaGenEndingsTest, APointHoldingTheDrawnTemplateCountsAsFree)
{
    Append(I::connectionpos, {5, 5, 3});
    SetMap(6, 5, 3);
    SetMap(5, 6, 3);
    Endings(1);   // the dead ends write 1, the template drawn first
    EXPECT_EQ(MapAt(5, 5), 1);
    EXPECT_EQ(List(I::chestpos).size(), 2u);
    EXPECT_EQ(List(I::trappos).size(), 2u);

    // An empty list for a side draws nothing and stamps nothing.
    CallBuiltin("ds_list_clear", {Var(caller, I::chestpos)});
    CallBuiltin("ds_list_clear", {eastList});
    SetMap(5, 5, 0);
    SetMap(5, 6, 0);
    const double expected = DrawAfter(3, 0);
    CallBuiltin("random_set_seed", {3});
    Endings(1);
    EXPECT_EQ(CallBuiltin("irandom", {1000000}).AsReal().d, expected);
    EXPECT_TRUE(List(I::chestpos).empty());
}
