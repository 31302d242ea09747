#include "Files/Path/Path_Main.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Code/Code_Error.h"
#include "Files/Path/Path_Class.h"
#include "Files/Runner/Runner_Form.h"
#include "support/FormBuilder.h"
#include "support/GameDataTestUtil.h"
#include "support/ValueTestUtil.h"

namespace pathmain_test {

FormPath Square(const std::string& name)
{
    FormPath p;
    p.name = name;
    p.points = {{0, 0, 100}, {100, 0, 100}, {100, 100, 100}, {0, 100, 100}};
    return p;
}

std::vector<uint8_t> BlockWithPaths(const std::vector<FormPath>& paths)
{
    FormBuilder b(14);
    b.SetGeneral(FormGeneral{});
    b.SetOptions(FormOptions{});
    b.AddPathChunk(paths);
    return b.Build();
}

class PathLoadTest : public GameDataTest {
protected:
    void TearDown() override
    {
        MotionPath_FreeAll();
        GameDataTest::TearDown();
    }
};

TEST_F(PathLoadTest, PathChunkGivesPathsWithTheirPointsAndNames)
{
    FormPath smooth;
    smooth.name = "path_curve";
    smooth.kind = 1;
    smooth.closed = 0;
    smooth.precision = 0;
    smooth.points = {{10, 20, 50}, {30, 40, 60}, {50, 20, 70}};
    FormPath empty;
    empty.emptySlot = true;
    ASSERT_TRUE(LoadAndWalk(BlockWithPaths({Square("path_square"), empty, smooth}))) << GameData_DamageText();

    ASSERT_EQ(MotionPath_Count(), 3);
    const CMotionPath* square = MotionPath_ByIndex(0);
    ASSERT_NE(square, nullptr);
    EXPECT_STREQ(MotionPath_NameOf(0), "path_square");
    EXPECT_EQ(square->GetSampleCount(), 5);
    EXPECT_FLOAT_EQ(square->GetLength(), 400.0f);
    const SPathPoint at = square->GetPosition(0.625f);
    EXPECT_FLOAT_EQ(at.x, 50.0f);
    EXPECT_FLOAT_EQ(at.y, 100.0f);

    EXPECT_FALSE(MotionPath_IsValid(1));
    EXPECT_EQ(MotionPath_ByIndex(1), nullptr);
    EXPECT_STREQ(MotionPath_NameOf(1), "<undefined>");

    const CMotionPath* curve = MotionPath_ByIndex(2);
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->GetKind(), PATH_KIND_SMOOTH);
    EXPECT_FALSE(curve->GetClosed());
    EXPECT_EQ(curve->GetPointCount(), 3);
    EXPECT_EQ(curve->GetSampleCount(), 2);   // precision 0: the end points only
    EXPECT_EQ(curve->GetPoint(1).speed, 60.0f);
    EXPECT_EQ(MotionPath_IndexOfName("path_curve"), 2);
    EXPECT_EQ(MotionPath_IndexOfName("PATH_CURVE"), -1);

    // A new load starts from an empty table.
    ASSERT_TRUE(LoadAndWalk(MinimalBlock()));
    EXPECT_EQ(MotionPath_Count(), 0);
}

TEST_F(PathLoadTest, FilePrecisionIsKeptButSubdivisionStaysBounded)
{
    FormPath p = Square("path_wild");
    p.kind = 1;
    p.precision = -1;   // compared unsigned it would never stop by depth
    p.points = {{0, 0, 100}, {1e30f, 0, 100}, {1e30f, 1e30f, 100}};
    ASSERT_TRUE(LoadAndWalk(BlockWithPaths({p}))) << GameData_DamageText();
    const CMotionPath* path = MotionPath_ByIndex(0);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->GetPrecision(), -1);
    EXPECT_LE(path->GetSampleCount(), 3 * 255 + 1);
}

TEST_F(PathLoadTest, DamagedPathRecordsFailTheLoad)
{
    struct DamageCase {
        const char* name;
        uint32_t at;       // byte of the first record to overwrite
        uint32_t value;
    };
    const DamageCase cases[] = {
        {"point count past the data", 16, 1000000},
        {"point count that overflows", 16, 0x40000000},
        {"name outside the data", 0, 0xFFFFFF00},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        FormBuilder b(14);
        b.SetGeneral(FormGeneral{});
        b.SetOptions(FormOptions{});
        b.AddPathChunk({Square("path_a")});
        std::vector<uint8_t> block = b.Build();
        uint32_t chunk = 0;
        for (const auto& place : b.Places())
            if (place.tag == "PATH") chunk = place.header + 8;
        ASSERT_NE(chunk, 0u);
        const uint32_t record = FormRead32(block, chunk + 4);
        FormWrite32(block, record + c.at, c.value);
        EXPECT_FALSE(LoadAndWalk(block));
        EXPECT_TRUE(GameData_IsDamaged());
        GameData_Free();
    }

    // A record offset outside the block.
    FormBuilder b(14);
    b.SetGeneral(FormGeneral{});
    b.SetOptions(FormOptions{});
    b.AddPathChunk({Square("path_a")});
    std::vector<uint8_t> block = b.Build();
    for (const auto& place : b.Places())
        if (place.tag == "PATH") FormWrite32(block, place.header + 8 + 4, static_cast<uint32_t>(block.size()) - 8);
    EXPECT_FALSE(LoadAndWalk(block));
    EXPECT_TRUE(GameData_IsDamaged());
}

// ---- The table at run time ---------------------------------------------------------

class PathTableTest : public ::testing::Test {
protected:
    void SetUp() override { MotionPath_ResetTables(); }
    void TearDown() override { MotionPath_FreeAll(); }
};

TEST_F(PathTableTest, AddedPathsAreNamedByIndexAndSlotsAreNeverReused)
{
    EXPECT_EQ(MotionPath_Add(), 0);
    EXPECT_EQ(MotionPath_Add(), 1);
    EXPECT_STREQ(MotionPath_NameOf(1), "__newpath1");
    EXPECT_TRUE(MotionPath_ByIndex(0)->GetClosed());

    EXPECT_TRUE(MotionPath_Delete(0));
    EXPECT_FALSE(MotionPath_Delete(0));
    EXPECT_FALSE(MotionPath_Delete(5));
    EXPECT_FALSE(MotionPath_Delete(-1));
    EXPECT_FALSE(MotionPath_IsValid(0));
    EXPECT_STREQ(MotionPath_NameOf(0), "<undefined>");
    EXPECT_EQ(MotionPath_Add(), 2);
    EXPECT_EQ(MotionPath_IndexOfName("__newpath2"), 2);
    EXPECT_EQ(MotionPath_IndexOfName("__newpath0"), -1);
    EXPECT_EQ(MotionPath_IndexOfName(nullptr), -1);
    EXPECT_STREQ(MotionPath_NameOf(99), "<undefined>");
}

TEST_F(PathTableTest, DuplicateAndAssignCopyThePoints)
{
    const int32_t a = MotionPath_Add();
    CMotionPath* source = MotionPath_ByIndex(a);
    source->SetClosed(false);
    source->AddPoint(0, 0, 100);
    source->AddPoint(30, 40, 100);

    const int32_t copy = MotionPath_Duplicate(a);
    ASSERT_EQ(copy, 1);
    EXPECT_STREQ(MotionPath_NameOf(copy), "__newpath1");
    EXPECT_FLOAT_EQ(MotionPath_ByIndex(copy)->GetLength(), 50.0f);
    EXPECT_EQ(MotionPath_Duplicate(7), -1);

    // Assigning into an empty slot makes a new path there.
    const int32_t gone = MotionPath_Add();
    MotionPath_Delete(gone);
    EXPECT_TRUE(MotionPath_Assign(gone, a));
    ASSERT_TRUE(MotionPath_IsValid(gone));
    EXPECT_EQ(MotionPath_ByIndex(gone)->GetPointCount(), 2);

    EXPECT_FALSE(MotionPath_Assign(a, 42));     // no source
    EXPECT_FALSE(MotionPath_Assign(42, a));     // destination outside the table
    EXPECT_FALSE(MotionPath_Assign(-1, a));
}

TEST_F(PathTableTest, AssigningAPathToItselfIsAnError)
{
    const int32_t a = MotionPath_Add();
    MotionPath_ByIndex(a)->AddPoint(1, 2, 100);
    bool result = true;
    const std::string error = ErrorRaisedBy([&] { result = MotionPath_Assign(a, a); });
    EXPECT_FALSE(result);
    EXPECT_NE(error.find("ERROR: Can not assign a path to itself!"), std::string::npos);
    EXPECT_EQ(MotionPath_ByIndex(a)->GetPointCount(), 1);   // untouched
}

} // namespace pathmain_test
