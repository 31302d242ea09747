// The area's tiles: the tile builder over a whole grid, the join rule, the
// canopy, the single-cell rebuild, the extra-high walls and the tile-set
// facts. Tiles are read back from the running room (background, source
// rectangle, position, depth) without drawing.
#include <gtest/gtest.h>

#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "Files/Background/Background_Main.h"
#include "Files/Graphics/GraphicsTestUtil.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Global.h"
#include "game/AreaGenTestUtil.h"
#include "game/GameHarness.h"
#include "game/support/Support_Seam.h"

using qvx::Value;
namespace G = qvx::G;
namespace I = qvx::I;

// One tile of the room as the tests compare it.
struct AreaTile {
    int background, left, top, width, height;
    double x, y, depth;
    bool operator==(const AreaTile& o) const
    {
        return background == o.background && left == o.left && top == o.top && width == o.width &&
               height == o.height && x == o.x && y == o.y && depth == o.depth;
    }
};

inline void PrintTo(const AreaTile& t, std::ostream* os)
{
    *os << "{bg " << t.background << " src " << t.left << "," << t.top << " " << t.width << "x" << t.height << " at "
        << t.x << "," << t.y << " depth " << t.depth << "}";
}

class AreaTilesTest : public AreaGenHarnessTest {
protected:
    void TearDown() override
    {
        Background_ClearTables();
        AreaGenHarnessTest::TearDown();
    }

    // A running game with the tile-set backgrounds (22 to 37 and the
    // minimaps'), the legends and a w x h DUNGEON of zeros.
    void Begin(int w, int h, double tileset = 24, double location = 1)
    {
        Start();
        if (HasFatalFailure()) return;
        while (Background_Count() < 49) Background_CreateEmpty();
        StartLog();
        CallScript("genIni");
        Global(G::DUNGEON) = CallBuiltin("ds_grid_create", {w, h});
        Global(G::area_tileset) = tileset;
        Global(G::worldlocation) = location;
        // The path grid's cells of a rebuilt tile are recorded, not changed.
        CallScript("pathfinding_setup");
        Record({"mp_grid_add_rectangle", "mp_grid_clear_rectangle"});
    }
    // A new grid of the given rows (row-major, as written).
    void Grid(const std::vector<std::vector<double>>& rows)
    {
        Global(G::DUNGEON) = CallBuiltin("ds_grid_create", {rows[0].size(), rows.size()});
        for (size_t y = 0; y < rows.size(); ++y)
            for (size_t x = 0; x < rows[y].size(); ++x) SetCell(int(x), int(y), rows[y][x]);
    }
    void SetCell(int x, int y, double v) { CallBuiltin("ds_grid_set", {Global(G::DUNGEON), x, y, v}); }
    double Cell(int x, int y) { return CallBuiltin("ds_grid_get", {Global(G::DUNGEON), x, y}).AsReal().d; }
    void SetMap(int x, int y, double v) { CallBuiltin("ds_grid_set", {Global(G::MAP), x, y, v}); }

    static std::vector<AreaTile> Tiles()
    {
        std::vector<AreaTile> out;
        const CGameRoom* room = g_CurrentRoom;
        for (int32_t i = 0; i < room->tileCount; ++i) {
            const SRoomTile& t = room->tiles[i];
            out.push_back({t.background, t.left, t.top, t.width, t.height, t.x, t.y, t.depth});
        }
        return out;
    }
    // The tiles whose source top is `top`.
    static std::vector<AreaTile> TilesFromRow(int top)
    {
        std::vector<AreaTile> out;
        for (const AreaTile& t : Tiles())
            if (t.top == top) out.push_back(t);
        return out;
    }
    static void ClearTiles()
    {
        while (g_CurrentRoom->tileCount > 0) g_CurrentRoom->DeleteTileAt(0);
    }
    std::string LastLog() { return LogMessages().empty() ? "" : LogMessages()[0]; }

    // The next draw after seeding and `draws` draws of irandom(0).
    double DrawAfter(double seed, int draws)
    {
        CallBuiltin("random_set_seed", {seed});
        for (int i = 0; i < draws; ++i) CallBuiltin("irandom", {0});
        return CallBuiltin("irandom", {1000000}).AsReal().d;
    }
    // Runs `script` from `seed` and answers how many numbers it drew
    // (up to 12), by matching the next draw.
    int DrawsOf(double seed, const char* script, qvx::Args args = {})
    {
        CallBuiltin("random_set_seed", {seed});
        CallScript(script, args);
        const double next = CallBuiltin("irandom", {1000000}).AsReal().d;
        for (int n = 0; n <= 12; ++n)
            if (DrawAfter(seed, n) == next) return n;
        return -1;
    }
};

// ---- The frame of the pass

TEST_F(AreaTilesTest, OnlyInnerCellsAreBuiltAndCounted)
{
    Begin(3, 3, 24, 0);
    Grid({{10, 10, 10}, {10, 2, 10}, {10, 10, 10}});
    CallScript("dunBuild");
    EXPECT_EQ(Tiles(), (std::vector<AreaTile>{{24, 4, 44, 32, 32, 32, 32, 1000}}));   // floor 2, nothing joins
    EXPECT_EQ(LastLog(), "TILES COUNT FINAL: 1");

    for (auto rows : {std::vector<std::vector<double>>{{1, 1}, {1, 1}, {1, 1}, {1, 1}},
                      std::vector<std::vector<double>>{{1, 1, 1, 1}, {1, 1, 1, 1}}}) {
        ClearTiles();
        Grid(rows);
        CallScript("dunBuild");
        EXPECT_TRUE(Tiles().empty());
        EXPECT_EQ(LastLog(), "TILES COUNT FINAL: 0");
        const std::vector<std::string> log = LogMessages();
        EXPECT_EQ(log[1], "==== BUILDING TILES ====");
    }
}

TEST_F(AreaTilesTest, NinetyNineIsTiledAsOneAndStaysNinetyNine)
{
    Begin(5, 5, 24, 1);
    auto build = [&](double centre) {
        ClearTiles();
        Grid({{0, 0, 0, 0, 0}, {0, 1, 1, 1, 0}, {0, 1, centre, 1, 0}, {0, 1, 1, 1, 0}, {0, 0, 0, 0, 0}});
        CallBuiltin("random_set_seed", {9});
        CallScript("dunBuild");
        return Tiles();
    };
    const std::vector<AreaTile> withOne = build(1);
    const std::vector<AreaTile> withNinetyNine = build(99);
    EXPECT_EQ(withNinetyNine, withOne);
    EXPECT_EQ(Cell(2, 2), 99);
    EXPECT_EQ(LastLog(), "TILES COUNT FINAL: 9");
}

TEST_F(AreaTilesTest, TheCountIsTheInnerCellsOfOneToFourteenOrNinetyNine)
{
    Begin(8, 7, 26, 0);
    const double values[] = {0, 1, 2, 9, 10, 12, 14, 14.5, 15, 16, 99, 100, 1e-11};
    int expected = 0;
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 7; ++y) {
            const double v = values[(x * 7 + y * 3) % 13];
            SetCell(x, y, v);
            const bool inner = x >= 1 && x <= 6 && y >= 1 && y <= 5;
            if (inner && ((v > 0.5 && v <= 14) || v == 99)) ++expected;
        }
    CallScript("dunBuild");
    EXPECT_EQ(LastLog(), "TILES COUNT FINAL: " + std::to_string(expected));
}

TEST_F(AreaTilesTest, CellsAreBuiltColumnByColumn)
{
    Begin(4, 4, 26, 0);
    SetCell(2, 1, 3);
    SetCell(1, 2, 4);
    CallScript("dunBuild");
    const std::vector<AreaTile> floors = Tiles();
    ASSERT_EQ(floors.size(), 2u);
    EXPECT_EQ(floors[0].top, 124);   // (1, 2), floor 4
    EXPECT_EQ(floors[1].top, 84);    // (2, 1), floor 3
}

// ---- Joins, walls and floors

TEST_F(AreaTilesTest, TheJoinMaskIsTheSheetColumn)
{
    Begin(5, 5, 24, 0);
    Grid({{0, 0, 0, 0, 0}, {0, 0, 2, 0, 0}, {0, 2, 2, 2, 0}, {0, 0, 2, 0, 0}, {0, 0, 0, 0, 0}});
    CallScript("dunBuild");
    const std::vector<AreaTile> floors = TilesFromRow(44);
    ASSERT_EQ(floors.size(), 5u);
    EXPECT_EQ(floors[2], (AreaTile{24, 604, 44, 32, 32, 64, 64, 1000}));   // all four join
    EXPECT_EQ(floors[0], (AreaTile{24, 4 + 40 * 8, 44, 32, 32, 32, 64, 1000}));   // (1, 2): right only

    // A lone floor joins nothing.
    ClearTiles();
    Grid({{0, 0, 0}, {0, 2, 0}, {0, 0, 0}});
    CallScript("dunBuild");
    EXPECT_EQ(TilesFromRow(44), (std::vector<AreaTile>{{24, 4, 44, 32, 32, 32, 32, 1000}}));
}

TEST_F(AreaTilesTest, AWallJoinsHigherWallsInTilesetOne)
{
    Begin(5, 6, 24, 0);
    Grid({{0, 0, 0, 0, 0}, {0, 0, 12, 0, 0}, {0, 10, 10, 10, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0},
          {0, 0, 0, 0, 0}});
    CallScript("dunBuild");
    // Wall 10 at (2, 2): 12 above, 10 left and right, void below: 1 + 4 + 8.
    std::vector<AreaTile> faces;
    for (const AreaTile& t : TilesFromRow(364))
        if (t.x == 64) faces.push_back(t);
    EXPECT_EQ(faces, (std::vector<AreaTile>{{24, 524, 364, 32, 32, 64, 64, -96}}));
    // Its top on the cell above, its edge over the void below.
    bool top = false, edge = false;
    for (const AreaTile& t : Tiles()) {
        top |= t == AreaTile{24, 524, 324, 32, 32, 64, 32, -96};
        edge |= t == AreaTile{24, 4, 284, 32, 32, 64, 96, 1000};
    }
    EXPECT_TRUE(top);
    EXPECT_TRUE(edge);
    // The caller keeps the joins of the last solid cell, (3, 2): void above,
    // below and right, 10 left (empty cells of a set that does not float
    // read no neighbours).
    EXPECT_EQ(Var(caller, I::d).AsReal().d, 0);
    EXPECT_EQ(Var(caller, I::l).AsReal().d, 1);
    EXPECT_EQ(Var(caller, I::r).AsReal().d, 0);
}

TEST_F(AreaTilesTest, RandomDrawsFollowTheCellsAndTheLocation)
{
    Begin(3, 3, 24, 0);
    Grid({{0, 0, 0}, {0, 5, 0}, {0, 0, 0}});
    EXPECT_EQ(DrawsOf(3, "dunBuild"), 4);   // four joins of a floor 5
    Global(G::area_tileset) = 22;
    EXPECT_EQ(DrawsOf(3, "dunBuild"), 0);   // the town joins 5 to 5 only

    // A value-10 wall over a floor 1 in the forest: the floor does not join
    // the wall (only 10 and empty cells do), so the decoration is tried, and
    // the floor may take a variant; neither draws in locations 0 and 997.
    Global(G::area_tileset) = 26;
    Grid({{0, 0, 0, 0}, {0, 10, 0, 0}, {0, 1, 0, 0}, {0, 0, 0, 0}});
    for (double location : {0.0, 997.0}) {
        Global(G::worldlocation) = location;
        ClearTiles();
        EXPECT_EQ(DrawsOf(5, "dunBuild"), 0);
        EXPECT_TRUE(TilesFromRow(284).empty());
    }
    Global(G::worldlocation) = 3;
    const int draws = DrawsOf(5, "dunBuild");
    EXPECT_GE(draws, 2);   // the decoration's irandom(3) and the floor's irandom(24), at least
}

TEST_F(AreaTilesTest, AFloorVariantTakesADrawnSheetColumn)
{
    Begin(7, 8, 24, 1);
    // A seed whose first draws give irandom(24) = 0, then irandom(15) = 6.
    double seed = -1;
    for (int s = 0; s < 20000 && seed < 0; ++s) {
        CallBuiltin("random_set_seed", {s});
        if (CallBuiltin("irandom", {24}).AsReal().d == 0 && CallBuiltin("irandom", {15}).AsReal().d == 6) seed = s;
    }
    ASSERT_GE(seed, 0);
    SetCell(3, 5, 1);
    CallBuiltin("random_set_seed", {seed});
    CallScript("dunBuild");
    EXPECT_EQ(TilesFromRow(4), (std::vector<AreaTile>{{24, 244, 4, 32, 32, 96, 160, 1000}}));

    // A draw of 1 to 24 keeps the join mask (0: floor 1 joins nothing).
    ClearTiles();
    double other = -1;
    for (int s = 0; s < 1000 && other < 0; ++s) {
        CallBuiltin("random_set_seed", {s});
        if (CallBuiltin("irandom", {24}).AsReal().d == 7) other = s;
    }
    CallBuiltin("random_set_seed", {other});
    CallScript("dunBuild");
    EXPECT_EQ(TilesFromRow(4), (std::vector<AreaTile>{{24, 4, 4, 32, 32, 96, 160, 1000}}));
}

TEST_F(AreaTilesTest, AGroundColumnHangsBelowACellOfNine)
{
    // Location 48: ground height 6 from the rows of wall 12; tile set 33.
    Begin(3, 4, 33, 48);
    Grid({{0, 0, 0}, {0, 9, 0}, {0, 9, 0}, {0, 0, 0}});
    CallScript("dunBuild");
    std::vector<AreaTile> column;
    for (const AreaTile& t : Tiles())
        if ((t.top == 444 || t.top == 404) && t.y >= 32 && t.y < 64 + 200 && t.x == 32) column.push_back(t);
    // (1, 1): the cell below joins (mask 2), so no decoration; seven tiles.
    const std::vector<AreaTile> expected = {
        {33, 84, 444, 32, 24, 32, 56, 1000},  {33, 84, 444, 32, 24, 32, 80, 1000},
        {33, 84, 444, 32, 24, 32, 104, 1000}, {33, 84, 444, 32, 24, 32, 128, 1000},
        {33, 84, 444, 32, 24, 32, 152, 1000}, {33, 84, 444, 32, 32, 32, 176, 1000},
        {33, 84, 404, 32, 32, 32, 32, 1000},
    };
    ASSERT_GE(column.size(), 7u);
    EXPECT_EQ(std::vector<AreaTile>(column.begin(), column.begin() + 7), expected);
}

TEST_F(AreaTilesTest, EdgesOverTheVoidBelowTakeTheirColumnByValue)
{
    Begin(6, 5, 24, 1);
    Grid({{0, 0, 0, 0, 0, 0}, {0, 2, 12, 14, 0, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0},
          {0, 0, 0, 0, 0, 0}});
    CallScript("dunBuild");
    EXPECT_EQ(TilesFromRow(284), (std::vector<AreaTile>{{24, 4, 284, 32, 32, 32, 64, 1000},
                                                        {24, 44, 284, 32, 32, 64, 64, 1000},
                                                        {24, 84, 284, 32, 32, 96, 64, 1000}}));
    // The row above the last visited one gets none; nor does a set without void.
    ClearTiles();
    Grid({{0, 0, 0}, {0, 0, 0}, {0, 2, 0}, {0, 0, 0}});
    CallScript("dunBuild");
    EXPECT_TRUE(TilesFromRow(284).empty());
    ClearTiles();
    Global(G::area_tileset) = 26;
    Grid({{0, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}});
    CallScript("dunBuild");
    EXPECT_TRUE(TilesFromRow(284).empty());
}

TEST_F(AreaTilesTest, TallWallsRiseInFacePiecesUnderTheirCap)
{
    // Location 40: wall 12 has four face pieces; tile set 30 (no void).
    Begin(7, 8, 30, 40);
    SetCell(3, 5, 12);
    SetCell(3, 6, 1);
    SetCell(4, 5, 12);   // right joins (12 joins 12 in set 30): mask 8
    CallScript("dunBuild");
    std::vector<AreaTile> wall;
    for (const AreaTile& t : Tiles())
        if (t.x == 96 && t.depth < 0) wall.push_back(t);
    const std::vector<AreaTile> expected = {
        {30, 324, 444, 32, 32, 96, 160, -192}, {30, 324, 444, 32, 24, 96, 136, -192},
        {30, 324, 444, 32, 24, 96, 112, -224}, {30, 324, 444, 32, 24, 96, 88, -256},
        {30, 324, 444, 32, 24, 96, 64, -288},  {30, 324, 404, 32, 32, 96, 32, -320},
    };
    EXPECT_EQ(wall, expected);
    // Ground under the wall, on the floor layer.
    bool ground = false;
    for (const AreaTile& t : Tiles()) ground |= t == AreaTile{30, 4, 4, 32, 32, 96, 160, 1000};
    EXPECT_TRUE(ground);
}

TEST_F(AreaTilesTest, CanopyWallsGetTheirCanopyInsteadOfTheCap)
{
    // Wall 10 in the forest with floors on all sides: nothing joins.
    Begin(6, 6, 26, 0);
    Grid({{0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0}, {0, 1, 10, 1, 0, 0}, {0, 0, 1, 0, 0, 0},
          {0, 0, 0, 0, 0, 0}});
    CallScript("dunBuild");
    std::vector<AreaTile> canopy;
    for (const AreaTile& t : Tiles())
        if (t.depth == -129) canopy.push_back(t);
    ASSERT_EQ(canopy.size(), 5u);
    EXPECT_EQ(canopy[0], (AreaTile{26, 4, 324, 32, 32, 64, 64, -129}));
    EXPECT_EQ(TilesFromRow(324).size(), 5u);   // no plain cap
}

// ---- Void edges of floating tile sets

TEST_F(AreaTilesTest, FloatingSetsEdgeEmptyCellsByTheirLandNeighbours)
{
    struct Case {
        std::vector<std::vector<double>> rows;
        int left;   // of the edge at (2, 2); 0: none
    };
    const Case cases[] = {
        {{{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 1, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}}, 324},
        {{{0, 0, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}}, 44},
        {{{0, 0, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 0, 0}}, 124},
        {{{0, 0, 0, 0, 0}, {0, 0, 1, 0, 0}, {0, 1, 16, 99, 0}, {0, 0, 1, 0, 0}, {0, 0, 0, 0, 0}}, 604},
        {{{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}}, 0},
    };
    Begin(5, 5, 23, 1);
    for (const Case& c : cases) {
        ClearTiles();
        Grid(c.rows);
        CallScript("dunBuild");
        std::vector<AreaTile> edge;
        for (const AreaTile& t : TilesFromRow(564))
            if (t.x == 64 && t.y == 64) edge.push_back(t);
        if (c.left == 0) {
            EXPECT_TRUE(edge.empty());
        } else {
            EXPECT_EQ(edge, (std::vector<AreaTile>{{23, c.left, 564, 32, 32, 64, 64, 1000}}));
        }
    }
    // A lone land cell in the middle: itself and its four empty neighbours.
    ClearTiles();
    Grid(cases[0].rows);
    SetCell(3, 2, 0);
    SetCell(2, 2, 1);
    CallScript("dunBuild");
    EXPECT_EQ(LastLog(), "TILES COUNT FINAL: 5");
    // A set that does not float adds no void edge.
    ClearTiles();
    Global(G::area_tileset) = 24;
    CallScript("dunBuild");
    EXPECT_TRUE(TilesFromRow(564).empty());
    EXPECT_EQ(LastLog(), "TILES COUNT FINAL: 1");
}

// ---- The join rule

TEST_F(AreaTilesTest, TheJoinRuleFollowsTheTileSetsColumns)
{
    Begin(3, 3);
    struct Case {
        double set, cell, neighbour, joins;
    };
    const Case cases[] = {
        {24, 10, 12, 1},  {24, 12, 10, 0},  {24, 14, 14, 1},  {24, 10, 0, 0},   {24, 10, 99, 1},
        {24, 10, 1, 0},   {24.7, 10, 12, 1}, {26, 12, 0, 1},  {26, 12, 12, 1},  {26, 12, 14, 0},
        {30, 10, 10, 1},  {30, 10, 0, 1},   {30, 10, 12, 0},  {30, 12, 14, 1},  {30, 12, 15, 0},
        {30, 14, 14, 1},  {30, 14, 0, 0},   {32, 9, 9, 0},    {32, 10, 0, 1},   {32, 10, 15, 1},
        {32, 15, 0, 1},   {32, 15, 1, 0},   {22, 5, 5, 1},    {22, 5, 6, 0},    {22, 1, 1, 0},
        {22, 0, 0, 1},    {22, 12, 10, 1},  {22, 12, 14, 0},  {22, 14, 0, 1},   {22, 14, 14, 1},
        {23, 15, 1, 1},   {23, 15, 0, 0},   {27, 15, 99, 1},  {24, 9, -1, 1},   {24, 15, -1, 0},
        {24, 2, 2, 1},    {24, 2, 3, 0},    {24, 7, 7, 0},    {24, 8, 8, 0},
        // Outside the tile sets: nothing joins.
        {21, 10, 10, 0},  {38, 2, 2, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CallScript("tileRule", {c.set, c.cell, c.neighbour}).AsReal().d, c.joins)
            << c.set << " " << c.cell << " " << c.neighbour;
    // Floors 5 and 6 outside the town: one irandom(1), whatever the neighbour.
    EXPECT_EQ(DrawsOf(11, "tileRule", {24, 5, 0}), 1);
    EXPECT_EQ(DrawsOf(11, "tileRule", {32, 6, 6}), 1);
    EXPECT_EQ(DrawsOf(11, "tileRule", {22, 5, 5}), 0);
    EXPECT_EQ(DrawsOf(11, "tileRule", {24, 10, 10}), 0);
}

// ---- Tile-set facts

TEST_F(AreaTilesTest, TileSetAndLocationFacts)
{
    Begin(3, 3);
    auto ask = [&](const char* script, qvx::Args args) { return CallScript(script, args).AsReal().d; };
    EXPECT_EQ(ask("areaCanopy", {22, 14}), 1);
    EXPECT_EQ(ask("areaCanopy", {36, 10}), 1);
    EXPECT_EQ(ask("areaCanopy", {26, 12}), 0);
    EXPECT_EQ(ask("areaCanopy", {26.9, 10}), 1);
    EXPECT_EQ(ask("areaCanopy", {24, 10}), 0);
    EXPECT_EQ(ask("areaHasGroundUnderWall", {25}), -4);
    EXPECT_EQ(ask("areaHasGroundUnderWall", {26}), 1);
    EXPECT_EQ(ask("areaHasGroundUnderWall", {33}), 7);
    EXPECT_EQ(ask("areaHasGroundUnderWall", {40}), -4);
    EXPECT_EQ(ask("areaHasVoid", {22}), 0);
    EXPECT_EQ(ask("areaHasVoid", {33}), 0);
    EXPECT_EQ(ask("areaHasVoid", {24}), 1);
    EXPECT_EQ(ask("areaHasVoid", {99}), 1);
    EXPECT_EQ(ask("areaIsFloat", {23}), 1);
    EXPECT_EQ(ask("areaIsFloat", {27}), 1);
    EXPECT_EQ(ask("areaIsFloat", {24}), 0);
    EXPECT_EQ(ask("areaTallWall", {40, 12}), 4);
    EXPECT_EQ(ask("areaTallWall", {48, 10}), 12);
    EXPECT_EQ(ask("areaTallWall", {48, 12}), 0);
    EXPECT_EQ(ask("areaGetGroundHeight", {48}), 6);
    EXPECT_EQ(ask("areaGetGroundHeight", {40}), 0);
    EXPECT_EQ(ask("areaGetDeepwall", {48}), 12);
    EXPECT_EQ(ask("areaGetDeepwall", {1}), 10);

    const double sets[] = {22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 12};
    const double minimaps[] = {38, 47, 47, 48, 43, 44, 45, 46, 42, 40, 39, 41, 38, 38, 38, 38, 38};
    for (size_t i = 0; i < std::size(sets); ++i) {
        Global(G::area_tileset) = sets[i];
        Global(G::minimap_tilset) = -1;
        CallScript("areaSetMinimapTilset");
        EXPECT_EQ(Global(G::minimap_tilset).AsReal().d, minimaps[i]) << sets[i];
    }
}

// ---- Canopy

TEST_F(AreaTilesTest, ACanopyCoversTheCellAboveAndItsOpenSides)
{
    Begin(3, 3, 26);
    CallScript("tile_add_canopy", {10, 0, 3, 5});
    EXPECT_EQ(Tiles(), (std::vector<AreaTile>{{26, 4, 324, 32, 32, 96, 128, -193},
                                              {26, 44, 324, 32, 32, 96, 160, -193},
                                              {26, 84, 324, 32, 32, 96, 96, -193},
                                              {26, 164, 324, 32, 32, 128, 128, -193},
                                              {26, 324, 324, 32, 32, 64, 128, -193}}));
    for (double mask : {15.0, 16.0, -1.0}) {
        ClearTiles();
        CallScript("tile_add_canopy", {12, mask, 3, 5});
        EXPECT_EQ(Tiles(), (std::vector<AreaTile>{{26, 4, 404, 32, 32, 96, 128, -193}})) << mask;
    }
    ClearTiles();
    CallScript("tile_add_canopy", {14, 3.9, 0, 2.5});   // mask 3: right and left
    EXPECT_EQ(Tiles(), (std::vector<AreaTile>{{26, 4, 484, 32, 32, 0, 48, -113},
                                              {26, 164, 484, 32, 32, 32, 48, -113},
                                              {26, 324, 484, 32, 32, -32, 48, -113}}));
}

// ---- The single-cell rebuild

TEST_F(AreaTilesTest, OneCellIsRebuiltFromItsNeighbours)
{
    Begin(5, 5, 24, 0);
    SetCell(2, 2, 3);
    SetCell(2, 1, 3);
    SetCell(3, 2, 3);
    SetCell(2, 3, 4);
    CallScript("dunBuildATile", {2, 2});
    EXPECT_EQ(Tiles(), (std::vector<AreaTile>{{24, 4 + 40 * 9, 84, 32, 32, 64, 64, 1000}}));
    EXPECT_EQ(Recorded(), (std::vector<std::string>{"mp_grid_clear_rectangle(-4, 64, 64, 95, 95)"}));

    // An empty cell: no join asked, no tile, no draw; the path-finding
    // update still runs.
    ClearTiles();
    SetCell(1, 1, 5);   // a floor 5 would draw if its joins were asked
    EXPECT_EQ(DrawsOf(4, "dunBuildATile", {1, 2}), 0);
    EXPECT_TRUE(Tiles().empty());
    EXPECT_EQ(Recorded().back(), "mp_grid_add_rectangle(-4, 32, 64, 63, 95)");
}

TEST_F(AreaTilesTest, ARebuiltWallTakesItsTopFaceAndEdge)
{
    Begin(8, 10, 24, 0);
    // Wall 12 at (5, 7), 12 below (joins), 0 around: mask 2.
    SetCell(5, 7, 12);
    SetCell(5, 8, 12);
    CallScript("dunBuildATile", {5, 7});
    EXPECT_EQ(Tiles(), (std::vector<AreaTile>{{24, 84, 404, 32, 32, 160, 192, -256},
                                              {24, 84, 444, 32, 32, 160, 224, -256}}));
    // A floor over the void gets its edge below; not in the row above the last.
    ClearTiles();
    SetCell(2, 3, 5);
    Global(G::area_tileset) = 22;   // no draws for floor 5; no void either
    CallScript("dunBuildATile", {2, 3});
    EXPECT_EQ(Tiles(), (std::vector<AreaTile>{{22, 4, 164, 32, 32, 64, 96, 1000}}));
    ClearTiles();
    Global(G::area_tileset) = 24;
    SetCell(2, 8, 2);
    CallScript("dunBuildATile", {2, 8});   // lastRow 9: (2, 9) is the last row
    EXPECT_EQ(TilesFromRow(284).size(), 0u);
    SetCell(2, 3, 2);
    ClearTiles();
    CallScript("dunBuildATile", {2, 3});
    EXPECT_EQ(TilesFromRow(284), (std::vector<AreaTile>{{24, 4, 284, 32, 32, 64, 128, 1000}}));

    // A canopy wall in the forest hands its face to the canopy; a wall of
    // 15 or more has no canopy entry and gets a plain face.
    ClearTiles();
    Global(G::area_tileset) = 26;
    SetCell(4, 4, 10);   // joins its empty neighbours: mask 15, the canopy's centre alone
    CallScript("dunBuildATile", {4, 4});
    EXPECT_EQ(Tiles(), (std::vector<AreaTile>{{26, 604, 324, 32, 32, 128, 96, -160},
                                              {26, 4, 324, 32, 32, 128, 96, -161}}));
    ClearTiles();
    SetCell(4, 4, 15);
    CallScript("dunBuildATile", {4, 4});
    EXPECT_EQ(Tiles(), (std::vector<AreaTile>{{26, 4, 524, 32, 32, 128, 96, -160},
                                              {26, 4, 564, 32, 32, 128, 128, -160}}));
}

// ---- Extra-high walls

TEST_F(AreaTilesTest, ExtraHighWallsStackFourTilesAboveTheirCell)
{
    Begin(8, 12, 24);
    SetCell(5, 10, 10);
    SetCell(5, 9, 12);   // above: 10 joins 12
    SetCell(4, 10, 14);  // left: 10 joins 14
    CallScript("dunBuildHighWalls", {10});
    EXPECT_EQ(Tiles(), (std::vector<AreaTile>{{24, 204, 364, 32, 32, 160, 288, -10001},
                                              {24, 204, 364, 32, 32, 160, 256, -10001},
                                              {24, 204, 364, 32, 32, 160, 224, -10001},
                                              {24, 204, 324, 32, 32, 160, 192, -10001}}));
    EXPECT_EQ(LastLog(), "EXTRA HIGH TILES COUNT FINAL: 1");
    EXPECT_EQ(LogMessages()[1], "==== BUILDING EXTRA HIGH TILES ====");
    EXPECT_EQ(Var(caller, I::t).AsReal().d, 1);
    EXPECT_EQ(Var(caller, I::r).AsReal().d, 0);

    // `all` (-3) takes every wall kind; a row-0 wall reads no row above.
    ClearTiles();
    SetCell(0, 0, 12);
    CallScript("dunBuildHighWalls", {-3});
    EXPECT_EQ(Tiles().size(), 16u);
    EXPECT_EQ(LastLog(), "EXTRA HIGH TILES COUNT FINAL: 4");
    EXPECT_EQ(Tiles()[3], (AreaTile{24, 4, 404, 32, 32, 0, -128, -10001}));

    ClearTiles();
    Var(caller, I::t) = 7;
    CallScript("dunBuildHighWalls", {11});
    EXPECT_TRUE(Tiles().empty());
    EXPECT_EQ(LastLog(), "EXTRA HIGH TILES COUNT FINAL: 0");
    EXPECT_EQ(Var(caller, I::t).AsReal().d, 7);
}

// ---- Secret rooms

using namespace AreaGenColour;

// Secret rooms draw their template from its sprite, so these tests open a
// drawing device; the template sprites are made from surfaces.
class AreaSecretTest : public AreaTilesTest {
protected:
    void TearDown() override
    {
        if (window != nullptr) GraphicsTest_ClosePixelDevice(window);
        AreaTilesTest::TearDown();
    }

    // A running game as a secret switch finds it: a built 96 x 96 DUNGEON
    // (all empty), MAP, an explored minimap grid, no transition showing and
    // the switch's thirteen lists.
    void BeginSecret()
    {
        GraphicsTest_OpenPixelDevice(64, 64, &window);
        if (IsSkipped() || HasFatalFailure()) return;
        Begin(96, 96, 24, 0);
        if (HasFatalFailure()) return;
        Global(G::MAP) = CallBuiltin("ds_grid_create", {12, 12});
        Global(G::mapexplore) = CallBuiltin("ds_grid_create", {96, 96});
        CallBuiltin("ds_grid_clear", {Global(G::mapexplore), 1});
        Global(G::transition) = 0;
        for (I::InstanceSlot s : kAreaGenLists) Var(caller, s) = CallBuiltin("ds_list_create");
    }

    // A two-frame sprite: the cell layer, then the marker layer.
    Value TemplateSprite(const AreaGenLayer& cells, const AreaGenLayer& markers)
    {
        auto surfaceOf = [&](const AreaGenLayer& layer) {
            const Value surface = CallBuiltin("surface_create", {48, 48});
            const Value buffer = CallBuiltin("buffer_create", {48 * 48 * 4, 0, 4});
            for (const auto& [at, c] : layer) {
                const double word = 0xFF000000u | (c & 0xFFu) << 16 | (c & 0xFF00u) | (c >> 16 & 0xFFu);
                CallBuiltin("buffer_poke", {buffer, (at.second * 48 + at.first) * 4, 5, word});
            }
            CallBuiltin("buffer_set_surface", {buffer, surface, 0, 0, 0});
            CallBuiltin("buffer_delete", {buffer});
            return surface;
        };
        const Value cellSurface = surfaceOf(cells);
        const Value markerSurface = surfaceOf(markers);
        const Value sprite = CallBuiltin("sprite_create_from_surface", {cellSurface, 0, 0, 48, 48, 0, 0, 0, 0});
        CallBuiltin("sprite_add_from_surface", {sprite, markerSurface, 0, 0, 48, 48, 0, 0});
        CallBuiltin("surface_free", {cellSurface});
        CallBuiltin("surface_free", {markerSurface});
        return sprite;
    }
    static AreaGenLayer Rect(int x0, int y0, int x1, int y1, uint32_t colour)
    {
        AreaGenLayer layer;
        for (int x = x0; x <= x1; ++x)
            for (int y = y0; y <= y1; ++y) layer[{x, y}] = colour;
        return layer;
    }

    double Place(const Value& sprite, double bx, double by, double side, double overwrite = 1)
    {
        return CallScript("roomPlaceSecret", {sprite, 0, bx, by, side, overwrite}).AsReal().d;
    }
    std::vector<double> List(I::InstanceSlot s)
    {
        std::vector<double> out;
        const Value list = Var(caller, s).Get();
        const int n = qvx::ToInt(CallBuiltin("ds_list_size", {list}).AsReal());
        for (int i = 0; i < n; ++i) out.push_back(CallBuiltin("ds_list_find_value", {list, i}).AsReal().d);
        return out;
    }
    double MapAt(int x, int y) { return CallBuiltin("ds_grid_get", {Global(G::MAP), x, y}).AsReal().d; }
    double Explored(int x, int y) { return CallBuiltin("ds_grid_get", {Global(G::mapexplore), x, y}).AsReal().d; }
    // The used cells of DUNGEON.
    int UsedCells()
    {
        int n = 0;
        for (int x = 0; x < 96; ++x)
            for (int y = 0; y < 96; ++y) n += Cell(x, y) > 0.5;
        return n;
    }

    HWND window = nullptr;
};

TEST_F(AreaSecretTest, TheRoomIsStampedWhereItsEntranceMeetsTheSwitchsBlock)
{
    BeginSecret();
    if (IsSkipped() || HasFatalFailure()) return;
    AreaGenLayer markers;
    markers[{20, 44}] = kSouth;   // block (2, 5)
    markers[{10, 10}] = kChest;
    markers[{5, 7}] = kSecret;
    markers[{12, 12}] = kWaypoint;
    markers[{13, 13}] = kPlayerSpawn;
    markers[{11, 11}] = kNorth;
    const Value sprite = TemplateSprite(Rect(9, 9, 14, 17, kFloor), markers);
    SetCell(20, 90, 1);   // far away, and empty under the room: both kept as they are
    // Old tiles on a cell of the room (floor, face, top) and on a cell beside it.
    CallBuiltin("tile_add", {24, 600, 0, 32, 32, 41 * 32, 41 * 32, 1000});
    CallBuiltin("tile_add", {24, 600, 0, 32, 32, 41 * 32, 41 * 32, -42 * 32});
    CallBuiltin("tile_add", {24, 600, 0, 32, 32, 41 * 32, 40 * 32, -42 * 32});
    CallBuiltin("tile_add", {24, 600, 0, 32, 32, 60 * 32, 60 * 32, 1000});
    SetMap(5, 6, 7);   // a taken block of the room keeps its value

    EXPECT_EQ(Place(sprite, 6, 9, 1), 1);
    EXPECT_EQ(LogMessages()[0], "Placing secret room at coords: 6x9");
    // Origin block (6 - 2, 9 - 5) = (4, 4): DUNGEON cells from (32, 32).
    EXPECT_EQ(List(I::chestpos), (std::vector<double>{42, 42}));
    EXPECT_EQ(List(I::secretpos), (std::vector<double>{37, 39}));
    EXPECT_TRUE(List(I::waypointpos).empty());
    EXPECT_TRUE(List(I::connectionpos).empty());
    EXPECT_EQ(UsedCells(), 6 * 9 + 1);
    EXPECT_EQ(Cell(41, 41), 1);
    EXPECT_EQ(Cell(46, 46), 1);
    EXPECT_EQ(Cell(47, 46), 0);
    EXPECT_EQ(Explored(41, 41), 0);
    EXPECT_EQ(Explored(47, 46), 1);
    EXPECT_EQ(MapAt(5, 5), 999);
    EXPECT_EQ(MapAt(4, 4), 0);   // the block's first row and column hold no cell
    EXPECT_EQ(MapAt(5, 6), 7);

    // The room's tiles: 54 floors, the edge over the void under its last
    // row; the old tiles of its cells are gone, the one beside it stays.
    EXPECT_EQ(TilesFromRow(4).size(), 54u);
    EXPECT_EQ(TilesFromRow(284).size(), 6u);
    std::vector<AreaTile> old = TilesFromRow(0);
    EXPECT_EQ(old, (std::vector<AreaTile>{{24, 600, 0, 32, 32, 60 * 32, 60 * 32, 1000}}));
    ASSERT_EQ(Recorded().size(), 54u);
    EXPECT_EQ(Recorded()[0], "mp_grid_clear_rectangle(-4, 1312, 1312, 1343, 1343)");
}

TEST_F(AreaSecretTest, WithoutAnEntranceTheTemplatesCornerTakesTheBlock)
{
    BeginSecret();
    if (IsSkipped() || HasFatalFailure()) return;
    AreaGenLayer markers;
    markers[{5, 7}] = kSecret;
    const Value sprite = TemplateSprite(Rect(9, 9, 10, 10, kFloor), markers);
    CallBuiltin("random_set_seed", {8});
    EXPECT_EQ(Place(sprite, 10, 20, 2), 1);   // no east entrance in the template
    const double next = CallBuiltin("irandom", {1000000}).AsReal().d;
    EXPECT_EQ(next, DrawAfter(8, 0));
    EXPECT_EQ(List(I::secretpos), (std::vector<double>{85, 167}));   // appended, though off the grid
    EXPECT_EQ(UsedCells(), 0);

    Global(G::wxoffset) = 3;
    Global(G::wyoffset) = 4;
    Place(sprite, 12.5, 7, 0);
    EXPECT_EQ(LogMessages()[0], "Placing secret room at coords: 12.50x7");
    EXPECT_EQ(Global(G::wxoffset).AsReal().d, 0);
    EXPECT_EQ(Global(G::wyoffset).AsReal().d, 0);
}

TEST_F(AreaSecretTest, CellsAndBlocksOffTheGridsAreSkippedOnEverySide)
{
    BeginSecret();
    if (IsSkipped() || HasFatalFailure()) return;
    AreaGenLayer cells = Rect(9, 9, 14, 14, kFloor);
    cells[{20, 44}] = kFloor;
    cells[{21, 44}] = 0x123456;   // not in the legend: stamps nothing
    AreaGenLayer markers;
    markers[{20, 44}] = kSouth;
    const Value sprite = TemplateSprite(cells, markers);
    // Origin (-2, -5): only the pixel (20, 44) lands on the grid, at (4, 4).
    EXPECT_EQ(Place(sprite, 0, 0, 1), 1);
    EXPECT_EQ(UsedCells(), 1);
    EXPECT_EQ(Cell(4, 4), 1);
    EXPECT_EQ(Cell(5, 4), 0);
    EXPECT_EQ(Explored(5, 4), 1);
    EXPECT_EQ(MapAt(0, 0), 999);
    EXPECT_EQ(TilesFromRow(4).size(), 1u);

    // Without overwrite a used cell keeps its value; while a transition
    // shows, the minimap keeps its cells.
    SetCell(4, 4, 10);
    CallBuiltin("ds_grid_set", {Global(G::mapexplore), 4, 4, 1});
    Global(G::transition) = 30;
    Place(sprite, 0, 0, 1, 0.7);
    EXPECT_EQ(Cell(4, 4), 10);
    EXPECT_EQ(Explored(4, 4), 1);
}

TEST_F(AreaSecretTest, BuildingASecretRoomLendsTheSwitchFreshLists)
{
    BeginSecret();
    if (IsSkipped() || HasFatalFailure()) return;
    AreaGenLayer markers;
    markers[{10, 10}] = kSpawn;
    const Value sprite = TemplateSprite(Rect(9, 9, 14, 14, kFloor), markers);
    const Value oldSpawns = Var(caller, I::monsterspawnpos).Get();
    // The area tables' lists and the switch's spawn table (every kind off).
    Global(G::monsterlist) = CallBuiltin("ds_list_create");
    Global(G::rarespawns) = CallBuiltin("ds_list_create");
    for (int k = 0; k < 8; ++k) Var(caller, I::spawnObject).SetAt(k, Value(-4.0));
    auto build = [&](double flag) {
        return CallScript("roomBuildSecret", {sprite, 0, 4, 4, 1, 1, 90, 3, 1, 0, 100, 50, flag}).AsReal().d;
    };
    auto populated = [&] {
        for (const std::string& line : LogMessages())
            if (line == "==== SPAWNING ENEMIES ====") return true;
        return false;
    };
    EXPECT_EQ(build(0), 1);
    EXPECT_EQ(Cell(41, 41), 1);
    EXPECT_FALSE(populated());
    for (I::InstanceSlot s : kAreaGenLists) EXPECT_EQ(CallBuiltin("ds_exists", {Var(caller, s).Get(), 2}).AsReal().d, 0);
    EXPECT_EQ(CallBuiltin("ds_exists", {oldSpawns, 2}).AsReal().d, 1);   // dropped, not destroyed

    // With the flag the room is populated as it stands (offsets 0).
    EXPECT_EQ(build(1), 1);
    EXPECT_TRUE(populated());
}
