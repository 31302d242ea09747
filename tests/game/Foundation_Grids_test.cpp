// Grid regions, cross searches, strided list search and the group shuffle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Code/Code_Runtime.h"
#include "game/GameHarness.h"

using qvx::Value;

class FoundationGridsTest : public GameHarnessTest {
protected:
    double Cell(const Value& grid, int x, int y) { return CallBuiltin("ds_grid_get", {grid, x, y}).AsReal().d; }
    Value List(std::initializer_list<double> values)
    {
        const Value list = CallBuiltin("ds_list_create");
        for (double v : values) CallBuiltin("ds_list_add", {list, v});
        return list;
    }
    std::vector<double> Contents(const Value& list)
    {
        std::vector<double> out;
        const int n = qvx::ToInt(CallBuiltin("ds_list_size", {list}).AsReal());
        for (int i = 0; i < n; ++i) out.push_back(CallBuiltin("ds_list_find_value", {list, i}).AsReal().d);
        return out;
    }
};

TEST_F(FoundationGridsTest, RegionsFillInclusiveRectangles)
{
    Start();
    const Value grid = CallBuiltin("ds_grid_create", {5, 5});
    CallScript("grid_set_region", {grid, 3, 0, 2, 4, 7, 1});   // x1 > x2: nothing
    CallScript("grid_set_region", {grid, 1, 1, 1, 1, 9, 1});
    EXPECT_EQ(Cell(grid, 1, 1), 9);
    EXPECT_EQ(Cell(grid, 0, 0), 0);
    CallScript("grid_set_region", {grid, 0.5, 0, 2, 0, 4, 1});
    EXPECT_EQ(Cell(grid, 0, 0), 4);
    EXPECT_EQ(Cell(grid, 1, 0), 4);
    EXPECT_EQ(Cell(grid, 2, 0), 0);
    CallScript("grid_set_region", {grid, 0, 0, 4, 4, 2, 0});   // only empty cells
    EXPECT_EQ(Cell(grid, 1, 1), 9);
    EXPECT_EQ(Cell(grid, 0, 0), 4);
    EXPECT_EQ(Cell(grid, 4, 4), 2);
}

TEST_F(FoundationGridsTest, CrossSearchesLookAlongBothArms)
{
    Start();
    const Value grid = CallBuiltin("ds_grid_create", {10, 10});
    CallBuiltin("ds_grid_set", {grid, 8, 5, 3});
    auto exists = [&](double rx, double ry) {
        return CallScript("grid_value_exists_cross", {grid, 5, 5, rx, ry, 3}).AsReal().d;
    };
    EXPECT_EQ(exists(3, 0), 1);
    EXPECT_EQ(exists(4, 0), 0);   // the fourth step leaves the inner cells
    EXPECT_EQ(exists(3, 5), 0);   // so does the vertical arm
    EXPECT_EQ(exists(0, 0), 0);
    CallBuiltin("ds_grid_set", {grid, 9, 5, 6});
    EXPECT_EQ(CallScript("grid_value_exists_cross", {grid, 5, 5, 3, 0, 6}).AsReal().d, 0);

    auto least = [&](double x, double y, double rx, double ry) {
        return CallScript("grid_value_min_cross", {grid, x, y, rx, ry}).AsReal().d;
    };
    EXPECT_EQ(least(5, 5, 0, 0), 1e16);
    EXPECT_EQ(least(5, 5, 4, 0), 0);
    CallBuiltin("ds_grid_clear", {grid, 20});
    CallBuiltin("ds_grid_set", {grid, 5, 3, 2});
    CallBuiltin("ds_grid_set", {grid, 5, 5, -1});   // the centre is not looked at
    EXPECT_EQ(least(5, 5, 1, 2), 2);
    CallBuiltin("ds_grid_set", {grid, 5, 2, "text"});
    EXPECT_EQ(least(5, 5, 0, 3), 2);
}

TEST_F(FoundationGridsTest, StridedSearchAndGroupShuffle)
{
    Start();
    const Value list = List({1, 2, 1, 3});
    EXPECT_EQ(CallScript("list_find_index_ext", {list, 3, 2}).AsReal().d, 0);
    EXPECT_EQ(CallScript("list_find_index_ext", {list, 3, 1}).AsReal().d, 3);
    EXPECT_EQ(CallScript("list_find_index_ext", {list, 9, 1}).AsReal().d, 0);
    EXPECT_EQ(CallScript("list_find_index_ext", {list, 3, 0}).AsReal().d, 0);    // ends at once
    EXPECT_EQ(CallScript("list_find_index_ext", {list, 3, -1}).AsReal().d, 0);

    const Value pair = List({1, 2});
    CallScript("list_shuffle_ext", {pair, 2});
    EXPECT_EQ(Contents(pair), (std::vector<double>{1, 2}));
    const Value three = List({1, 2, 3});
    CallScript("list_shuffle_ext", {three, 2});
    EXPECT_EQ(Contents(three), (std::vector<double>{3, 1, 2}));
    for (double k : {0.0, -2.0, 5.0}) {
        const Value same = List({1, 2, 3});
        CallScript("list_shuffle_ext", {same, k});
        EXPECT_EQ(Contents(same), (std::vector<double>{1, 2, 3})) << k;
    }
    // The same seed gives the same order; pairs stay together.
    std::vector<double> orders[2];
    for (auto& order : orders) {
        CallBuiltin("random_set_seed", {42});
        const Value twenty = CallBuiltin("ds_list_create");
        for (int v = 0; v < 20; ++v) CallBuiltin("ds_list_add", {twenty, v});
        CallScript("list_shuffle_ext", {twenty, 2});
        order = Contents(twenty);
    }
    EXPECT_EQ(orders[0], orders[1]);
    for (size_t i = 0; i < 20; i += 2) EXPECT_EQ(orders[0][i] + 1, orders[0][i + 1]);
}
