#include "Files/Support/Support_DsGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DsTestUtil.h"
#include "Files/Code/Code_Function.h"
#include "Files/Support/Support_DsTable.h"

namespace dsgrid_test {

class DsGridTest : public DsTest {};

// Cells as text, row by row: reals as integers, strings quoted.
std::string Rows(const CDS_Grid& g)
{
    std::string out;
    for (int32_t y = 0; y < g.m_height; ++y) {
        if (y > 0) out += "|";
        for (int32_t x = 0; x < g.m_width; ++x) {
            const ScriptValue* c = g.Cell(x, y);
            if (x > 0) out += ",";
            if (c->kind == KIND_STRING) out += std::string("\"") + c->str + "\"";
            else if (c->kind == KIND_REAL) out += std::to_string(int64_t(c->real));
            else out += "?";
        }
    }
    return out;
}

void SetRow(CDS_Grid& g, int32_t y, std::initializer_list<ScriptValue> values)
{
    int32_t x = 0;
    for (const ScriptValue& v : values) DSGrid_SetCell(&g, x++, y, &v);
}

TEST_F(DsGridTest, CellsAndTheWritingMessage)
{
    const int32_t id = DsGrid_Create(3, 2);
    CDS_Grid* g = DsGrid_Get(id);
    EXPECT_EQ(Rows(*g), "0,0,0|0,0,0");
    ScriptValue five = DsReal(5);
    const std::string log = DsCaptureConsole(false, [&] { g->ApplyCell(id, DS_GRID_OP_SET, 3, 0, &five); });
    EXPECT_EQ(log, "Grid 0, index out of bounds writing [3,0] - size is [3,2]\n");
    EXPECT_EQ(Rows(*g), "0,0,0|0,0,0");
    g->ApplyCell(id, DS_GRID_OP_SET, 2, 1, &five);
    EXPECT_EQ(g->Cell(2, 1)->real, 5.0);
    EXPECT_EQ(g->Cell(3, 0), nullptr);
    EXPECT_EQ(g->Cell(-1, 0), nullptr);
}

TEST_F(DsGridTest, CellOperations)
{
    CDS_Grid g;
    g.Reset(3, 1);
    SetRow(g, 0, {DsText("a"), DsReal(2), DsText("c")});
    ScriptValue b = DsText("b"), three = DsReal(3);
    g.ApplyRegion(DS_GRID_OP_ADD, 0, 0, 1, 0, &b);
    EXPECT_EQ(Rows(g), "\"ab\",\"b\",\"c\"");
    g.ApplyRegion(DS_GRID_OP_MULTIPLY, 0, 0, 2, 0, &three);
    EXPECT_EQ(Rows(g), "\"ab\",\"b\",\"c\"");
    ScriptValue four = DsReal(4);
    g.ApplyCell(0, DS_GRID_OP_SET, 1, 0, &four);
    g.ApplyCell(0, DS_GRID_OP_MULTIPLY, 1, 0, &three);
    g.ApplyCell(0, DS_GRID_OP_ADD, 1, 0, &three);
    EXPECT_EQ(g.Cell(1, 0)->real, 15.0);
    // A joined text keeps its first 1023 bytes.
    const std::string long1(1000, 'x'), long2(100, 'y');
    ScriptValue l1 = DsText(long1.c_str()), l2 = DsText(long2.c_str());
    g.ApplyCell(0, DS_GRID_OP_SET, 2, 0, &l1);
    g.ApplyCell(0, DS_GRID_OP_ADD, 2, 0, &l2);
    EXPECT_EQ(std::string(g.Cell(2, 0)->str), long1 + std::string(23, 'y'));
    // A cell added to itself.
    g.ApplyGridRegion(DS_GRID_OP_ADD, &g, 0, 0, 0, 0, 0, 0);
    EXPECT_STREQ(g.Cell(0, 0)->str, "abab");
    g.ApplyGridRegion(DS_GRID_OP_SET, &g, 0, 0, 0, 0, 0, 0);
    EXPECT_STREQ(g.Cell(0, 0)->str, "abab");
}

TEST_F(DsGridTest, RegionsAreClampedInAnyCornerOrder)
{
    CDS_Grid g;
    g.Reset(3, 2);
    ScriptValue seven = DsReal(7);
    g.ApplyRegion(DS_GRID_OP_SET, 5, 5, -1, -1, &seven);
    EXPECT_EQ(Rows(g), "7,7,7|7,7,7");
    ScriptValue one = DsReal(1);
    g.ApplyRegion(DS_GRID_OP_ADD, 9, 9, 3, 3, &one);   // entirely outside
    EXPECT_EQ(Rows(g), "7,7,7|7,7,7");
}

TEST_F(DsGridTest, DisksIncludeTheirBoundary)
{
    CDS_Grid g;
    g.Reset(3, 3);
    ScriptValue one = DsReal(1);
    g.ApplyDisk(DS_GRID_OP_ADD, 1, 1, 1, &one);
    EXPECT_EQ(Rows(g), "0,1,0|1,1,1|0,1,0");
    g.ApplyDisk(DS_GRID_OP_ADD, 1, 1, 1.5, &one);
    EXPECT_EQ(Rows(g), "1,2,1|2,2,2|1,2,1");
    EXPECT_EQ(g.GetDiskSum(1, 1, 0), 2.0);          // just the centre
    EXPECT_EQ(g.GetDiskSum(0.5, 0.5, 0.5), 0.0);    // no cell inside
    EXPECT_EQ(g.GetDiskSum(1, 1, -2), 0.0);
    EXPECT_EQ(g.GetDiskMax(1, 1, -2), nullptr);
    EXPECT_EQ(g.GetDiskSum(1, 1, std::nan("")), 0.0);
}

TEST_F(DsGridTest, GridRegionCopiesWithoutOverwritingItsSource)
{
    CDS_Grid g;
    g.Reset(4, 1);
    SetRow(g, 0, {DsReal(1), DsReal(2), DsReal(3), DsReal(4)});
    g.ApplyGridRegion(DS_GRID_OP_SET, &g, 0, 0, 2, 0, 1, 0);
    EXPECT_EQ(Rows(g), "1,1,2,3");
    SetRow(g, 0, {DsReal(1), DsReal(2), DsReal(3), DsReal(4)});
    g.ApplyGridRegion(DS_GRID_OP_SET, &g, 1, 0, 3, 0, 0, 0);
    EXPECT_EQ(Rows(g), "2,3,4,4");

    CDS_Grid src;
    src.Reset(3, 1);
    SetRow(src, 0, {DsReal(5), DsReal(6), DsReal(7)});
    CDS_Grid dst;
    dst.Reset(3, 1);
    dst.ApplyGridRegion(DS_GRID_OP_SET, &src, 0, 0, 2, 0, -1, 0);   // from the second column
    EXPECT_EQ(Rows(dst), "6,7,0");
    dst.ApplyGridRegion(DS_GRID_OP_ADD, &src, 0, 0, 2, 0, 2, 0);    // clipped at the right edge
    EXPECT_EQ(Rows(dst), "6,7,5");
    dst.ApplyGridRegion(DS_GRID_OP_SET, &src, 0, 0, 2, 0, 2000000000, 2000000000);
    EXPECT_EQ(Rows(dst), "6,7,5");
}

TEST_F(DsGridTest, ResizeKeepsTheOverlap)
{
    CDS_Grid g;
    g.Reset(3, 2);
    SetRow(g, 0, {DsReal(1), DsReal(2), DsText("s")});
    SetRow(g, 1, {DsReal(4), DsReal(5), DsReal(6)});
    g.Resize(2, 3);
    EXPECT_EQ(Rows(g), "1,2|4,5|0,0");
    g.Resize(0, 3);
    EXPECT_EQ(g.m_cells, nullptr);
    EXPECT_EQ(g.m_height, 3);
    g.Reset(-2, 4);
    EXPECT_EQ(g.m_width, 0);
    EXPECT_EQ(g.m_cells, nullptr);
    CDS_Grid c;
    g.Reset(2, 1);
    SetRow(g, 0, {DsText("a"), DsReal(1)});
    c.CopyFrom(&g);
    c.CopyFrom(&c);
    EXPECT_EQ(Rows(c), "\"a\",1");
    ScriptValue x = DsText("x");
    c.Fill(&x);
    EXPECT_EQ(Rows(c), "\"x\",\"x\"");
    c.Fill(c.Cell(0, 0));   // a cell of the grid itself
    EXPECT_EQ(Rows(c), "\"x\",\"x\"");
}

TEST_F(DsGridTest, CellAddressOfCompiledCode)
{
    const int32_t id = DsGrid_Create(2, 2);
    CDS_Grid* g = DsGrid_Get(id);
    ScriptValue v = DsReal(9);
    DsGrid_SetValue(id, 1, 1, &v);
    EXPECT_EQ(DsGrid_CellAddress(id, 1, 1)->real, 9.0);
    DsGrid_SetValue(id, 0, 0, &v);
    std::string log = DsCaptureConsole(false, [&] { EXPECT_EQ(DsGrid_CellAddress(id, -1, 0), g->Cell(0, 0)); });
    EXPECT_EQ(log, "Grid 0, index out of bounds reading [-1,0] - size is [2,2]\n");
    log = DsCaptureConsole(false, [&] { DsGrid_SetValue(id, 2, 0, &v); });
    EXPECT_EQ(log, "Grid 0, index out of bounds writing [2,0] - size is [2,2]\n");
    // A bad id reports the error and gives a spare cell holding 0, never null.
    ScriptValue* spare = DsGrid_CellAddress(7, 0, 0);
    ASSERT_NE(spare, nullptr);
    EXPECT_EQ(spare->real, 0.0);
    EXPECT_TRUE(TakeBadIdError());
    ScriptValue s = DsText("scribble");
    DsValue_Store(spare, &s);                               // whatever a caller writes there
    EXPECT_EQ(DsGrid_CellAddress(7, 0, 0)->kind, uint32_t(KIND_REAL));   // is gone next time
    CodeError_Reset();
    // A grid without cells.
    const int32_t empty = DsGrid_Create(0, 5);
    EXPECT_EQ(DsGrid_CellAddress(empty, 0, 0)->real, 0.0);
    // With checks off nothing is printed and nothing outside the grid is touched.
    g_DsGridChecks = 0;
    log = DsCaptureConsole(false, [&] {
        EXPECT_EQ(DsGrid_CellAddress(id, 5, 5)->real, 0.0);
        EXPECT_EQ(DsGrid_CellAddress(99, 0, 0)->real, 0.0);
        DsGrid_SetValue(id, 5, 5, &v);
        DsGrid_SetValue(99, 0, 0, &v);
    });
    EXPECT_EQ(log, "");
    EXPECT_FALSE(TakeBadIdError());
}

// The store grid cells use leaves the same bytes as the general store, for
// every pairing of a cell and a value: plain reals, reals with flags or a
// nesting mark, other kinds and owned strings.
TEST_F(DsGridTest, CellStoreLeavesTheBytesOfTheGeneralStore)
{
    auto make = [](int which, bool owned) {
        ScriptValue v;
        v.flags = 0;
        switch (which) {
        case 0: ScriptValue_SetReal(&v, 2.5); break;
        case 1: ScriptValue_SetReal(&v, -1.0); v.flags = 5; break;
        case 2: ScriptValue_SetReal(&v, 3.0); v.kind |= DS_MARK_LIST; break;
        case 3: ScriptValue_SetInt32(&v, -7); break;
        case 4: ScriptValue_SetUndefined(&v); break;
        default:
            if (owned) ScriptValue_TakeString(&v, String_Duplicate("cell"));
            else v = DsText("value");
            break;
        }
        return v;
    };
    for (int cell = 0; cell < 6; ++cell) {
        for (int value = 0; value < 6; ++value) {
            ScriptValue fast = make(cell, true), general = make(cell, true);
            const ScriptValue v = make(value, false);
            DsValue_StoreOverReal(&fast, &v);
            DsValue_Store(&general, &v);
            ASSERT_EQ(fast.kind, general.kind) << cell << " " << value;
            ASSERT_EQ(fast.flags, general.flags) << cell << " " << value;
            if (general.Kind() == KIND_STRING) {
                ASSERT_STREQ(fast.str, general.str);
            } else {
                ASSERT_EQ(fast.i64, general.i64) << cell << " " << value;
            }
            ScriptValue_Free(&fast);
            ScriptValue_Free(&general);
        }
    }
}

TEST_F(DsGridTest, ReleaseModeRebindsGetAndSet)
{
    const int savedCount = g_BuiltinFunctionCount;
    Function_Add("ds_grid_set", DsGrid_SetChecked, 4);
    Function_Add("ds_grid_get", DsGrid_GetChecked, 3);
    int32_t setId = -1, getId = -1;
    ASSERT_TRUE(Function_FindId("ds_grid_set", &setId));
    ASSERT_TRUE(Function_FindId("ds_grid_get", &getId));
    DsGrid_SetReleaseChecks(false);
    EXPECT_EQ(g_DsGridChecks, 0);
    EXPECT_EQ(g_BuiltinFunctions[setId].handler, DsGrid_SetUnchecked);
    EXPECT_EQ(g_BuiltinFunctions[getId].handler, DsGrid_GetUnchecked);
    const int32_t id = DsGrid_Create(2, 1);
    ScriptValue args[4] = {DsReal(id), DsReal(1), DsReal(0), DsText("v")};
    ScriptValue result;
    ScriptValue_SetUndefined(&result);
    g_BuiltinFunctions[setId].handler(&result, nullptr, nullptr, 4, args);
    args[1] = DsReal(4);
    const std::string log = DsCaptureConsole(false, [&] {
        g_BuiltinFunctions[setId].handler(&result, nullptr, nullptr, 4, args);
        g_BuiltinFunctions[getId].handler(&result, nullptr, nullptr, 3, args);
    });
    EXPECT_EQ(log, "");
    EXPECT_EQ(result.real, 0.0);
    args[1] = DsReal(1.5);   // rounded to 2: outside, 0
    g_BuiltinFunctions[getId].handler(&result, nullptr, nullptr, 3, args);
    EXPECT_EQ(result.real, 0.0);
    args[1] = DsReal(0.5);   // rounded to 0
    g_BuiltinFunctions[getId].handler(&result, nullptr, nullptr, 3, args);
    EXPECT_EQ(result.real, 0.0);
    args[1] = DsReal(1);
    g_BuiltinFunctions[getId].handler(&result, nullptr, nullptr, 3, args);
    EXPECT_STREQ(result.str, "v");
    ScriptValue_Free(&result);
    DsGrid_SetReleaseChecks(true);
    EXPECT_EQ(g_DsGridChecks, 1);
    EXPECT_EQ(g_BuiltinFunctions[setId].handler, DsGrid_SetChecked);
    EXPECT_EQ(g_BuiltinFunctions[getId].handler, DsGrid_GetChecked);
    // The checked get: outside the grid 0 without a message.
    args[1] = DsReal(3);
    const std::string log2 =
        DsCaptureConsole(false, [&] { g_BuiltinFunctions[getId].handler(&result, nullptr, nullptr, 3, args); });
    EXPECT_EQ(log2, "");
    EXPECT_EQ(result.real, 0.0);
    g_BuiltinFunctionCount = savedCount;
}

TEST_F(DsGridTest, QueriesVisitColumnByColumn)
{
    CDS_Grid g;
    g.Reset(3, 3);
    ScriptValue five = DsReal(5);
    DSGrid_SetCell(&g, 2, 0, &five);
    DSGrid_SetCell(&g, 0, 2, &five);
    int32_t x = 0, y = 0;
    EXPECT_TRUE(g.FindValue(0, 0, 2, 2, &five, &x, &y));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 2);
    ScriptValue six = DsReal(6);
    EXPECT_FALSE(g.FindValue(0, 0, 2, 2, &six, &x, &y));
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
    EXPECT_TRUE(g.FindValueDisk(2, 0, 0, &five, &x, &y));
    EXPECT_EQ(x, 2);
    ScriptValue near = DsReal(0.30000000001), third = DsReal(0.3);
    DSGrid_SetCell(&g, 1, 1, &near);
    EXPECT_TRUE(g.FindValue(1, 1, 1, 1, &third, &x, &y));

    CDS_Grid col;
    col.Reset(1, 3);
    SetRow(col, 0, {DsReal(1)});
    SetRow(col, 1, {DsText("a")});
    SetRow(col, 2, {DsReal(2)});
    EXPECT_EQ(col.GetSum(0, 0, 0, 2), 3.0);
    EXPECT_EQ(col.GetMean(0, 0, 0, 2), 1.5);
    EXPECT_EQ(col.GetMean(5, 5, 6, 6), 0.0);
    EXPECT_EQ(col.GetMax(5, 5, 6, 6), nullptr);
    SetRow(col, 0, {DsText("b")});
    SetRow(col, 1, {DsReal(7)});
    SetRow(col, 2, {DsText("c")});
    EXPECT_STREQ(col.GetMax(0, 0, 0, 2)->str, "c");
    EXPECT_STREQ(col.GetMin(0, 0, 0, 2)->str, "b");
    SetRow(col, 0, {DsReal(7)});
    SetRow(col, 1, {DsText("z")});
    SetRow(col, 2, {DsReal(9)});
    EXPECT_EQ(col.GetMax(0, 0, 0, 2)->real, 9.0);
    EXPECT_EQ(col.GetMin(0, 2, 0, 0)->real, 7.0);
}

TEST_F(DsGridTest, SortMovesWholeRows)
{
    CDS_Grid g;
    g.Reset(2, 3);
    SetRow(g, 0, {DsReal(3), DsText("r0")});
    SetRow(g, 1, {DsText("x"), DsText("r1")});
    SetRow(g, 2, {DsReal(1), DsText("r2")});
    g.Sort(0, true);
    EXPECT_EQ(Rows(g), "\"x\",\"r1\"|1,\"r2\"|3,\"r0\"");
    g.Sort(0, false);
    EXPECT_EQ(Rows(g), "3,\"r0\"|1,\"r2\"|\"x\",\"r1\"");
    g.Sort(2, true);   // no such column
    EXPECT_EQ(Rows(g), "3,\"r0\"|1,\"r2\"|\"x\",\"r1\"");
}

TEST_F(DsGridTest, ShuffleDrawsFourNumbersPerRound)
{
    CDS_Grid g;
    g.Reset(2, 2);
    SetRow(g, 0, {DsReal(1), DsReal(2)});
    SetRow(g, 1, {DsReal(3), DsReal(4)});
    const uint64_t before = g_DsRandomDraws;
    g.Shuffle();
    EXPECT_EQ(g_DsRandomDraws - before, 128u);
    EXPECT_EQ(g.GetSum(0, 0, 1, 1), 10.0);
    CDS_Grid none;
    none.Reset(0, 3);
    none.Shuffle();
    EXPECT_EQ(g_DsRandomDraws - before, 128u);
}

} // namespace dsgrid_test
