// Motion-planning grids: cell marking, the route search and its path, and
// the grid table.
#include "Files/Motion/Motion_Grid.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <initializer_list>
#include <vector>

#include "Files/Code/Code_Function.h"
#include "Files/Graphics/Graphics_Frame.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Path/Path_Class.h"
#include "Files/Path/Path_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Command.h"
#include "Files/Run/Run_Frame.h"
#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Runner/Runner_SeamLog.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Port/D3D9/D3D9_Recording.h"
#include "Win32/Window_Main.h"
#include "Files/Support/Support_DsGrid.h"
#include "support/BuiltinTestUtil.h"
#include "support/PlainRoomTest.h"
#include "support/ResourceTestUtil.h"

namespace grid_test {

class MotionGridTest : public PlainRoomTest {
protected:
    void SetUp() override
    {
        PlainRoomTest::SetUp();
        path = MotionPath_Add();
    }
    void TearDown() override
    {
        PlainRoomTest::TearDown();
        MPGrid_FreeAll();
    }

    // Every cell of the grid is 0 or -1.
    static bool OnlyFreeOrForbidden(int32_t id)
    {
        const CGrid* g = MPGrid_Get(id);
        for (int32_t n = 0; n < g->cellCount; ++n)
            if (g->cells[n] != 0 && g->cells[n] != -1) return false;
        return true;
    }

    int32_t path = -1;
};

TEST_F(MotionGridTest, ACellSizeOfZeroIsRefusedAndIdsAreReused)
{
    for (const std::vector<double>& bad : {std::vector<double>{0, 0, 10, 10, 0, 16},
                                           std::vector<double>{0, 0, 10, 10, 16, -1},
                                           std::vector<double>{0, 0, 0, 10, 16, 16}}) {
        TestValue result;
        SeenReport seen = ReportSeenDuring([&] {
            CallBuiltin("mp_grid_create", result, {bad[0], bad[1], bad[2], bad[3], bad[4], bad[5]});
        });
        EXPECT_EQ(result->real, -1);
        EXPECT_FALSE(seen.text.empty());
        EXPECT_FALSE(seen.fatal);
    }
    EXPECT_EQ(CallReal("mp_grid_create", {0, 0, 4, 4, 16, 16}), 0);
    EXPECT_EQ(CallReal("mp_grid_create", {0, 0, 4, 4, 16, 16}), 1);
    CallBuiltin("mp_grid_destroy", *std::make_unique<TestValue>(), {0});
    EXPECT_EQ(MPGrid_Get(0), nullptr);
    EXPECT_EQ(CallReal("mp_grid_get_cell", {0, 1, 1}), -1);   // empty slot
    EXPECT_EQ(CallReal("mp_grid_create", {0, 0, 4, 4, 16, 16}), 0);
    EXPECT_EQ(CallReal("mp_grid_get_cell", {7, 1, 1}), -1);
    EXPECT_EQ(CallReal("mp_grid_path", {7, path, 0, 0, 10, 10, 0}), 0);
}

TEST_F(MotionGridTest, CellsAndRectanglesAreMarkedAndRead)
{
    const int32_t id = MPGrid_Create(100, 50, 10, 8, 16, 16);
    CGrid* g = MPGrid_Get(id);
    g->AddCell(2, 3);
    EXPECT_EQ(g->GetCell(2, 3), -1);
    EXPECT_EQ(g->cells[3 + 2 * 8], -1);   // column by column
    g->AddCell(10, 0);                     // outside: nothing
    EXPECT_EQ(g->GetCell(10, 0), -1);
    g->ClearCell(2, 3);
    EXPECT_EQ(g->GetCell(2, 3), 0);

    // Swapped corners mark the same block.
    const int32_t other = MPGrid_Create(100, 50, 10, 8, 16, 16);
    g->AddRectangle(120, 60, 150, 90);
    MPGrid_Get(other)->AddRectangle(150, 90, 120, 60);
    for (int32_t n = 0; n < g->cellCount; ++n) EXPECT_EQ(g->cells[n], MPGrid_Get(other)->cells[n]) << n;
    EXPECT_EQ(g->GetCell(1, 0), -1);
    EXPECT_EQ(g->GetCell(3, 2), -1);
    EXPECT_EQ(g->GetCell(4, 2), 0);
    // Ending less than a cell left of the grid still reaches column 0.
    g->ClearAll();
    g->AddRectangle(0, 50, 90, 50);
    EXPECT_EQ(g->GetCell(0, 0), -1);
    EXPECT_EQ(g->GetCell(1, 0), 0);
    g->ClearRectangle(0, 0, 1000, 1000);
    EXPECT_EQ(g->GetCell(0, 0), 0);
}

TEST_F(MotionGridTest, RoutesRunThroughCellCentresAndLeaveOnlyFreeAndForbiddenCells)
{
    // A 5x5 grid of 10-pixel cells with a wall in column 2, open at row 4.
    const int32_t id = MPGrid_Create(0, 0, 5, 5, 10, 10);
    CGrid* g = MPGrid_Get(id);
    for (int32_t j = 0; j < 4; ++j) g->AddCell(2, j);
    EXPECT_EQ(CallReal("mp_grid_path", {id, path, 3, 4, 47, 2, 0}), 1);
    EXPECT_TRUE(OnlyFreeOrForbidden(id));
    CMotionPath* p = MotionPath_ByIndex(path);
    const int32_t count = p->GetPointCount();
    ASSERT_GE(count, 3);
    EXPECT_EQ(p->GetPoint(0).x, 3.0f);
    EXPECT_EQ(p->GetPoint(0).y, 4.0f);
    EXPECT_EQ(p->GetPoint(count - 1).x, 47.0f);
    EXPECT_EQ(p->GetPoint(count - 1).y, 2.0f);
    EXPECT_EQ(count, 13);   // start, 11 cells between, goal: 12 moves around the wall
    for (int32_t k = 1; k + 1 < count; ++k) {
        const SPathPoint a = p->GetPoint(k);
        EXPECT_EQ(static_cast<int>(a.x) % 10, 5);
        EXPECT_EQ(static_cast<int>(a.y) % 10, 5);
        EXPECT_EQ(a.speed, 100.0f);
        if (k > 1) {
            const SPathPoint b = p->GetPoint(k - 1);
            EXPECT_EQ(std::abs(a.x - b.x) + std::abs(a.y - b.y), 10.0f) << k;   // side neighbours only
        }
    }
    // With diagonals the route is shorter but never cuts the wall's corner.
    EXPECT_EQ(CallReal("mp_grid_path", {id, path, 3, 4, 47, 2, 1}), 1);
    EXPECT_TRUE(OnlyFreeOrForbidden(id));
    EXPECT_LT(p->GetPointCount(), count);
    for (int32_t k = 1; k < p->GetPointCount(); ++k) {
        const SPathPoint a = p->GetPoint(k);
        const int32_t column = static_cast<int32_t>(a.x) / 10;
        const int32_t row = static_cast<int32_t>(a.y) / 10;
        EXPECT_EQ(g->GetCell(column, row), 0) << k;
    }
}

TEST_F(MotionGridTest, FailedSearchesLeaveThePathAndTheCellsAlone)
{
    const int32_t id = MPGrid_Create(0, 0, 5, 5, 10, 10);
    CGrid* g = MPGrid_Get(id);
    for (int32_t j = 0; j < 5; ++j) g->AddCell(2, j);   // a closed wall
    MotionPath_ByIndex(path)->AddPoint(1, 2, 100);
    struct Case {
        double sx, sy, gx, gy;
    };
    for (const Case& k : {Case{5, 5, 45, 5}, Case{-1, 5, 5, 5}, Case{5, 5, 50, 5}, Case{25, 5, 5, 5},
                          Case{5, 5, 5, 25 + 30}}) {
        EXPECT_EQ(CallReal("mp_grid_path", {id, path, k.sx, k.sy, k.gx, k.gy, 1}), 0) << k.sx << "," << k.gx;
        EXPECT_EQ(MotionPath_ByIndex(path)->GetPointCount(), 1);
        EXPECT_TRUE(OnlyFreeOrForbidden(id));
    }
    // Start and goal in the same cell: the two points.
    EXPECT_EQ(CallReal("mp_grid_path", {id, path, 1, 1, 8, 8, 0}), 1);
    ASSERT_EQ(MotionPath_ByIndex(path)->GetPointCount(), 2);
    EXPECT_EQ(MotionPath_ByIndex(path)->GetPoint(0).x, 1.0f);
    EXPECT_EQ(MotionPath_ByIndex(path)->GetPoint(1).x, 8.0f);

    // A missing path is reported and leaves the result alone.
    TestValue result;
    SeenReport seen = ReportSeenDuring([&] { CallBuiltin("mp_grid_path", result, {id, 55, 1, 1, 8, 8, 0}); });
    EXPECT_TRUE(seen.Contains("Trying to assign to a non-existing path."));
    EXPECT_NE(result->Kind(), KIND_REAL);   // no result set
}

TEST_F(MotionGridTest, InstancesMarkTheCellsUnderTheirBoxes)
{
    Object_CreateSimple(0, -1);
    const int32_t sprite = Sprite_CreateEmpty();
    CSprite* s = Sprite_ByIndex(sprite);
    s->width = s->height = 10;
    s->bboxRight = s->bboxBottom = 9;
    s->frameCount = 1;
    s->precise = false;
    CObjectInstance* inst = room.CreateInstanceAt(15, 15, 0);
    inst->SetSpriteIndex(sprite);
    const int32_t id = MPGrid_Create(0, 0, 5, 5, 10, 10);
    CallBuiltin("mp_grid_add_instances", *std::make_unique<TestValue>(), {id, 0, 0});
    CGrid* g = MPGrid_Get(id);
    int forbidden = 0;
    for (int32_t n = 0; n < g->cellCount; ++n) forbidden += g->cells[n] == -1 ? 1 : 0;
    EXPECT_EQ(forbidden, 4);   // box 15..24 covers columns and rows 1 and 2
    EXPECT_EQ(g->GetCell(1, 1), -1);
    EXPECT_EQ(g->GetCell(2, 2), -1);
}

TEST_F(MotionGridTest, CopyingIntoADsGridChecksItsSize)
{
    const int32_t id = MPGrid_Create(0, 0, 3, 2, 10, 10);
    MPGrid_Get(id)->AddCell(2, 1);
    const int32_t wrong = DsGrid_Create(2, 2);
    SeenReport seen = ReportSeenDuring([&] { MPGrid_ToDsGrid(id, wrong); });
    EXPECT_TRUE(seen.Contains("Error, grid sizes do not match (mp_grid_to_ds_grid) ")) << seen.text;
    seen = ReportSeenDuring([&] { MPGrid_ToDsGrid(id, 9999); });
    EXPECT_TRUE(seen.Contains("Invalid source or destination grid"));
    const int32_t right = DsGrid_Create(3, 2);
    seen = ReportSeenDuring([&] { MPGrid_ToDsGrid(id, right); });
    EXPECT_TRUE(seen.text.empty()) << seen.text;
    EXPECT_EQ(DsGrid_Get(right)->m_cells[2 + 1 * 3].real, -1);
    EXPECT_EQ(DsGrid_Get(right)->m_cells[0].real, 0);
    DsGrid_DestroyId(wrong);
    DsGrid_DestroyId(right);
}

TEST_F(MotionGridTest, DrawingFillsOneRectanglePerCell)
{
    const int32_t id = MPGrid_Create(0, 0, 3, 2, 10, 10);
    // On the recording device each filled cell is one triangle fan.
    Port_D3D9_SetBackend(PORT_D3D9_RECORDING);
    ASSERT_TRUE(GR_D3D_Init(nullptr, 640, 480, 8));
    ASSERT_TRUE(Graphics_StartFrame());
    Batch_Flush();
    D3D9Rec_Log().clear();
    CallBuiltin("mp_grid_draw", *std::make_unique<TestValue>(), {id});
    Batch_Flush();
    int fans = 0;
    for (const SD3D9Call& c : D3D9Rec_Log()) fans += c.kind == D3D9CALL_DRAWPRIMITIVE && c.a == D3DPT_TRIANGLEFAN;
    EXPECT_EQ(fans, 6);
    Graphics_EndFrame(false);
    Graphics_Shutdown();
    Port_D3D9_SetBackend(PORT_D3D9_OPENGL);
    // A frame without a window reads a client size of 0.
    g_WindowClientWidth = 640;
    g_WindowClientHeight = 480;
}

} // namespace grid_test
