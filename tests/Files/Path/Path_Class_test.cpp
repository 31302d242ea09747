#include "Files/Path/Path_Class.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "Files/Graphics/Graphics_Draw.h"
#include "Files/Graphics/Graphics_Main.h"

namespace pathclass_test {

void AddSquare(CMotionPath& p)
{
    p.AddPoint(0, 0, 100);
    p.AddPoint(100, 0, 100);
    p.AddPoint(100, 100, 100);
    p.AddPoint(0, 100, 100);
}

void ExpectAt(const CMotionPath& p, float f, float x, float y)
{
    const SPathPoint at = p.GetPosition(f);
    EXPECT_FLOAT_EQ(at.x, x) << "fraction " << f;
    EXPECT_FLOAT_EQ(at.y, y) << "fraction " << f;
}

TEST(MotionPath, NewPathIsClosedStraightWithPrecision4AndNoSamples)
{
    CMotionPath p;
    EXPECT_EQ(p.GetKind(), PATH_KIND_STRAIGHT);
    EXPECT_TRUE(p.GetClosed());
    EXPECT_EQ(p.GetPrecision(), 4);
    EXPECT_EQ(p.GetPointCount(), 0);
    EXPECT_EQ(p.GetSampleCount(), 0);
    EXPECT_EQ(p.GetLength(), 0.0f);
}

TEST(MotionPath, ClosedSquareHasFiveSamplesAndLength400)
{
    CMotionPath p;
    AddSquare(p);
    ASSERT_EQ(p.GetSampleCount(), 5);
    EXPECT_FLOAT_EQ(p.GetLength(), 400.0f);
    const float distances[5] = {0, 100, 200, 300, 400};
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(p.GetSamples()[i].distance, distances[i]);
    EXPECT_FLOAT_EQ(p.GetSamples()[4].x, 0.0f);   // back at the first point
    EXPECT_FLOAT_EQ(p.GetSamples()[4].y, 0.0f);

    ExpectAt(p, 0.5f, 100, 100);
    ExpectAt(p, 0.625f, 50, 100);
    ExpectAt(p, 0.125f, 50, 0);
    ExpectAt(p, 0.0f, 0, 0);
    ExpectAt(p, -3.0f, 0, 0);
    ExpectAt(p, 1.0f, 0, 0);
    ExpectAt(p, 7.0f, 0, 0);

    p.SetClosed(false);
    EXPECT_EQ(p.GetSampleCount(), 4);
    EXPECT_FLOAT_EQ(p.GetLength(), 300.0f);
    ExpectAt(p, 1.0f, 0, 100);
}

TEST(MotionPath, SpeedIsInterpolatedAlongTheSegment)
{
    CMotionPath p;
    p.SetClosed(false);
    p.AddPoint(0, 0, 50);
    p.AddPoint(10, 0, 150);
    EXPECT_FLOAT_EQ(p.GetSpeed(0.25f), 75.0f);
    EXPECT_FLOAT_EQ(p.GetX(0.25f), 2.5f);
}

TEST(MotionPath, OnePointAndNoPoints)
{
    CMotionPath one;
    one.SetClosed(false);
    one.AddPoint(7, 8, 30);
    EXPECT_EQ(one.GetSampleCount(), 1);
    for (float f : {-1.0f, 0.0f, 0.5f, 1.0f, 2.0f}) {
        const SPathPoint at = one.GetPosition(f);
        EXPECT_EQ(at.x, 7.0f);
        EXPECT_EQ(at.y, 8.0f);
        EXPECT_EQ(at.speed, 30.0f);
    }

    CMotionPath none;
    for (float f : {0.0f, 0.5f, 1.0f}) {
        const SPathPoint at = none.GetPosition(f);
        EXPECT_EQ(at.x, 0.0f);
        EXPECT_EQ(at.y, 0.0f);
        EXPECT_EQ(at.speed, 100.0f);
    }
}

TEST(MotionPath, RepeatedPointsGiveTheStartOfTheEmptySegment)
{
    CMotionPath p;
    p.SetClosed(false);
    p.AddPoint(0, 0, 100);
    p.AddPoint(10, 0, 100);
    p.AddPoint(10, 0, 100);
    p.AddPoint(20, 0, 100);
    ExpectAt(p, 0.5f, 10, 0);
    ExpectAt(p, 0.75f, 15, 0);
}

TEST(MotionPath, SmoothOpenTwoPointsIsTheStraightSegment)
{
    CMotionPath p;
    p.SetKind(PATH_KIND_SMOOTH);
    p.SetClosed(false);
    p.AddPoint(0, 0, 100);
    p.AddPoint(100, 0, 100);
    EXPECT_EQ(p.GetSampleCount(), 2);
    EXPECT_FLOAT_EQ(p.GetLength(), 100.0f);
}

TEST(MotionPath, SmoothPrecisionZero)
{
    CMotionPath open;
    open.SetKind(PATH_KIND_SMOOTH);
    open.SetClosed(false);
    open.SetPrecision(0);
    AddSquare(open);
    EXPECT_EQ(open.GetSampleCount(), 2);   // the two end points only

    CMotionPath closed;
    closed.SetKind(PATH_KIND_SMOOTH);
    closed.SetPrecision(0);
    AddSquare(closed);
    EXPECT_EQ(closed.GetSampleCount(), 0);
    const SPathPoint at = closed.GetPosition(0.5f);
    EXPECT_EQ(at.x, 0.0f);
    EXPECT_EQ(at.y, 0.0f);
    EXPECT_EQ(at.speed, 100.0f);
}

// A closed smooth square: each corner becomes a curve between the midpoints
// of its sides; every sample lies inside the square and the midpoints are
// approached but never added.
TEST(MotionPath, SmoothClosedSquareSubdividesEachCorner)
{
    CMotionPath p;
    p.SetKind(PATH_KIND_SMOOTH);
    p.SetPrecision(1);
    AddSquare(p);
    // Precision 1: one middle point per corner, plus the first sample again.
    ASSERT_EQ(p.GetSampleCount(), 5);
    const SPathSample* s = p.GetSamples();
    // Corner (100,0): (mid (50,0) + 2*(100,0) + mid (100,50)) / 4.
    EXPECT_FLOAT_EQ(s[0].x, 87.5f);
    EXPECT_FLOAT_EQ(s[0].y, 12.5f);
    EXPECT_FLOAT_EQ(s[4].x, s[0].x);
    EXPECT_FLOAT_EQ(s[4].y, s[0].y);

    p.SetPrecision(12);
    EXPECT_EQ(p.GetPrecision(), 8);
    // Legs of 4 pixels or less stop the subdivision before depth 8.
    EXPECT_LT(p.GetSampleCount(), 4 * 255 + 1);
    EXPECT_GT(p.GetSampleCount(), 4 * 7 + 1);
    for (int i = 0; i < p.GetSampleCount(); ++i) {
        EXPECT_GE(p.GetSamples()[i].x, 0.0f);
        EXPECT_LE(p.GetSamples()[i].x, 100.0f);
        EXPECT_NE(p.GetSamples()[i].x == 50.0f && p.GetSamples()[i].y == 0.0f, true);
    }
    EXPECT_LT(p.GetLength(), 400.0f);
    EXPECT_GT(p.GetLength(), 2 * 3.14159f * 50.0f * 0.9f);
}

TEST(MotionPath, SettersClampKindAndPrecision)
{
    CMotionPath p;
    p.SetPrecision(12);
    EXPECT_EQ(p.GetPrecision(), 8);
    p.SetPrecision(-3);
    EXPECT_EQ(p.GetPrecision(), 0);
    p.SetKind(1);
    EXPECT_EQ(p.GetKind(), 1u);
    p.SetKind(static_cast<uint32_t>(-1));
    EXPECT_EQ(p.GetKind(), 0u);
    p.SetKind(2);
    EXPECT_EQ(p.GetKind(), 0u);
}

TEST(MotionPath, PointEditingKeepsIndexesAndIgnoresBadOnes)
{
    CMotionPath p;
    p.SetClosed(false);
    EXPECT_EQ(p.AddPoint(1, 1, 100), 0);
    EXPECT_EQ(p.AddPoint(3, 3, 100), 1);
    p.InsertPoint(1, 2, 2, 100);
    p.InsertPoint(3, 4, 4, 100);    // at the count: appends
    p.InsertPoint(5, 9, 9, 100);    // past the count: nothing
    p.InsertPoint(-1, 9, 9, 100);
    ASSERT_EQ(p.GetPointCount(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(p.GetPoint(i).x, static_cast<float>(i + 1));

    p.ChangePoint(0, 0, 0, 50);
    p.ChangePoint(4, 9, 9, 9);      // outside: nothing
    p.DeletePoint(2);
    p.DeletePoint(-1);
    p.DeletePoint(3);
    ASSERT_EQ(p.GetPointCount(), 3);
    EXPECT_EQ(p.GetPoint(0).speed, 50.0f);
    EXPECT_EQ(p.GetPoint(2).x, 4.0f);
    const SPathPoint outside = p.GetPoint(3);
    EXPECT_EQ(outside.x, 0.0f);
    EXPECT_EQ(outside.y, 0.0f);
    EXPECT_EQ(outside.speed, 0.0f);
    EXPECT_FLOAT_EQ(p.GetLength(), std::sqrt(2.0f) * 4.0f);

    for (int i = 0; i < 100; ++i) p.AddPoint(static_cast<float>(i), 0, 100);
    EXPECT_EQ(p.GetPointCount(), 103);
    p.ClearPoints();
    EXPECT_EQ(p.GetPointCount(), 0);
    EXPECT_EQ(p.GetSampleCount(), 0);
    EXPECT_EQ(p.GetLength(), 0.0f);
}

// True when two paths have the same samples and length, bit for bit.
::testing::AssertionResult PathClass_SameSamples(const CMotionPath& a, const CMotionPath& b)
{
    if (a.GetSampleCount() != b.GetSampleCount())
        return ::testing::AssertionFailure() << "sample counts " << a.GetSampleCount() << " and " << b.GetSampleCount();
    for (int32_t i = 0; i < a.GetSampleCount(); ++i)
        if (std::memcmp(&a.GetSamples()[i], &b.GetSamples()[i], sizeof(SPathSample)) != 0)
            return ::testing::AssertionFailure() << "sample " << i << " differs";
    if (std::bit_cast<uint32_t>(a.GetLength()) != std::bit_cast<uint32_t>(b.GetLength()))
        return ::testing::AssertionFailure() << "lengths " << a.GetLength() << " and " << b.GetLength();
    return ::testing::AssertionSuccess();
}

// Adding points at the end extends the samples instead of resampling the
// whole path; after every point the samples, their running distances and the
// length must equal those of the same points resampled from scratch (as a
// copy made by Assign is), for every kind, closed flag and precision. The
// points have fractional and large coordinates so that any change in the
// order of the sums would show in the last bits, and repeat now and then.
TEST(MotionPath, AddingPointsGivesTheSamplesOfAFullResampling)
{
    struct Case {
        uint32_t kind;
        bool closed;
        int32_t precision;
    };
    const Case cases[] = {
        {PATH_KIND_STRAIGHT, false, 4}, {PATH_KIND_STRAIGHT, true, 4}, {PATH_KIND_SMOOTH, false, 0},
        {PATH_KIND_SMOOTH, false, 1},   {PATH_KIND_SMOOTH, false, 4},  {PATH_KIND_SMOOTH, false, 8},
        {PATH_KIND_SMOOTH, true, 0},    {PATH_KIND_SMOOTH, true, 3},   {PATH_KIND_SMOOTH, true, 8},
    };
    std::mt19937 random(2024);
    std::uniform_real_distribution<float> coordinate(-700.0f, 700.0f);
    std::uniform_real_distribution<float> speed(0.0f, 200.0f);
    for (const Case& c : cases) {
        const std::string label = "kind " + std::to_string(c.kind) + (c.closed ? " closed" : " open") +
                                  " precision " + std::to_string(c.precision);
        CMotionPath built;
        built.SetKind(c.kind);
        built.SetClosed(c.closed);
        built.SetPrecision(c.precision);
        CMotionPath fresh;
        for (int k = 0; k < 80; ++k) {
            float x = coordinate(random) + 1.0e5f * static_cast<float>(k % 3);
            float y = coordinate(random) / 3.0f;
            if (k % 7 == 6) {   // the same point again: a leg of length 0
                x = built.GetPoint(k - 1).x;
                y = built.GetPoint(k - 1).y;
            }
            EXPECT_EQ(built.AddPoint(x, y, speed(random)), k) << label;
            fresh.Assign(&built);
            ASSERT_TRUE(PathClass_SameSamples(built, fresh)) << label << ", after point " << k;
        }
        // Inserting at the count is adding at the end.
        built.InsertPoint(built.GetPointCount(), 3.25f, -9.5f, 100.0f);
        fresh.Assign(&built);
        EXPECT_TRUE(PathClass_SameSamples(built, fresh)) << label << ", inserted at the end";
        // Settings changed between additions: the next points extend the
        // samples of the new settings.
        built.SetKind(c.kind == PATH_KIND_SMOOTH ? PATH_KIND_STRAIGHT : PATH_KIND_SMOOTH);
        built.SetClosed(!c.closed);
        for (int k = 0; k < 5; ++k) {
            built.AddPoint(coordinate(random), coordinate(random), 100.0f);
            fresh.Assign(&built);
            EXPECT_TRUE(PathClass_SameSamples(built, fresh)) << label << ", switched, point " << k;
        }
        // Starting again from no points.
        built.ClearPoints();
        for (int k = 0; k < 3; ++k) {
            built.AddPoint(coordinate(random), coordinate(random), 100.0f);
            fresh.Assign(&built);
            EXPECT_TRUE(PathClass_SameSamples(built, fresh)) << label << ", cleared, point " << k;
        }
    }
}

// A long path built point by point holds all its points and samples (the
// arrays grow past their first sizes many times).
TEST(MotionPath, LongStraightPathBuiltPointByPoint)
{
    CMotionPath p;
    p.SetClosed(false);
    constexpr int kPoints = 20000;
    for (int k = 0; k < kPoints; ++k) p.AddPoint(static_cast<float>(k), 0.0f, 100.0f);
    ASSERT_EQ(p.GetPointCount(), kPoints);
    ASSERT_EQ(p.GetSampleCount(), kPoints);
    EXPECT_EQ(p.GetPoint(kPoints - 1).x, static_cast<float>(kPoints - 1));
    EXPECT_EQ(p.GetSamples()[kPoints - 1].x, static_cast<float>(kPoints - 1));
    EXPECT_EQ(p.GetLength(), static_cast<float>(kPoints - 1));   // unit steps sum exactly
    CMotionPath fresh;
    fresh.Assign(&p);
    EXPECT_TRUE(PathClass_SameSamples(p, fresh));
}

TEST(MotionPath, TransformsWorkAboutTheCentre)
{
    CMotionPath p;
    p.SetClosed(false);
    p.AddPoint(0, 0, 100);
    p.AddPoint(10, 0, 100);
    float cx, cy;
    p.GetCentre(&cx, &cy);
    EXPECT_EQ(cx, 5.0f);
    EXPECT_EQ(cy, 0.0f);

    p.Rotate(90);
    EXPECT_NEAR(p.GetPoint(0).x, 5.0f, 1e-5);
    EXPECT_NEAR(p.GetPoint(0).y, 5.0f, 1e-5);
    EXPECT_NEAR(p.GetPoint(1).x, 5.0f, 1e-5);
    EXPECT_NEAR(p.GetPoint(1).y, -5.0f, 1e-5);

    CMotionPath q;
    q.SetClosed(false);
    q.AddPoint(0, 0, 100);
    q.AddPoint(10, 20, 100);
    q.Shift(1, 2);
    EXPECT_EQ(q.GetPoint(1).x, 11.0f);
    EXPECT_EQ(q.GetPoint(1).y, 22.0f);
    q.Rescale(2, 0.5f);   // centre (6, 12)
    EXPECT_EQ(q.GetPoint(0).x, -4.0f);
    EXPECT_EQ(q.GetPoint(0).y, 7.0f);
    q.Mirror();           // x about 6
    EXPECT_EQ(q.GetPoint(0).x, 16.0f);
    q.Flip();             // y about 12
    EXPECT_EQ(q.GetPoint(0).y, 17.0f);
    EXPECT_FLOAT_EQ(q.GetLength(), std::sqrt(20.0f * 20.0f + 10.0f * 10.0f));

    CMotionPath empty;
    empty.GetCentre(&cx, &cy);
    EXPECT_EQ(cx, 0.0f);
    EXPECT_EQ(cy, 0.0f);
}

TEST(MotionPath, ReverseAndAppend)
{
    CMotionPath p;
    for (int i = 0; i < 5; ++i) p.AddPoint(static_cast<float>(i), 0, 100);
    p.Reverse();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(p.GetPoint(i).x, static_cast<float>(4 - i));
    p.DeletePoint(0);   // 3 2 1 0
    p.Reverse();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(p.GetPoint(i).x, static_cast<float>(i));

    p.Append(&p);       // doubles its points
    ASSERT_EQ(p.GetPointCount(), 8);
    EXPECT_EQ(p.GetPoint(7).x, 3.0f);

    CMotionPath empty;
    p.Append(&empty);
    p.Append(nullptr);
    EXPECT_EQ(p.GetPointCount(), 8);

    CMotionPath copy;
    copy.SetClosed(false);
    copy.SetKind(1);
    copy.AddPoint(50, 50, 10);
    copy.Assign(&p);
    EXPECT_TRUE(copy.GetClosed());
    EXPECT_EQ(copy.GetKind(), 0u);
    EXPECT_EQ(copy.GetPointCount(), 8);
    EXPECT_EQ(copy.GetLength(), p.GetLength());
}

TEST(MotionPath, DrawRoundsTheSegmentCountToEven)
{
    CMotionPath p;
    p.SetClosed(false);
    p.AddPoint(0, 0, 100);
    p.AddPoint(2, 0, 100);   // length 2: 0.5 segments round to 0
    // Nothing drawn leaves the user primitive as it was.
    g_UserPrimitive.type = 0;
    g_UserPrimitive.count = 0;
    p.Draw(0, 0, true);
    EXPECT_EQ(g_UserPrimitive.type, 0);

    p.ChangePoint(1, 6, 0, 100);   // length 6: 1.5 rounds to 2
    p.Draw(10, 20, false);         // drawn so that it starts at (10, 20)
    EXPECT_EQ(g_UserPrimitive.type, PRIMITIVE_LINE_STRIP);
    ASSERT_EQ(g_UserPrimitive.count, 3);
    EXPECT_FLOAT_EQ(g_UserPrimitive.vertices[0].x, 10.0f);
    EXPECT_FLOAT_EQ(g_UserPrimitive.vertices[1].x, 13.0f);
    EXPECT_FLOAT_EQ(g_UserPrimitive.vertices[2].x, 16.0f);
    EXPECT_FLOAT_EQ(g_UserPrimitive.vertices[2].y, 20.0f);

    p.ChangePoint(1, 10, 0, 100);  // length 10: 2.5 rounds to 2
    p.Draw(1, 1, true);
    ASSERT_EQ(g_UserPrimitive.count, 3);
    EXPECT_FLOAT_EQ(g_UserPrimitive.vertices[1].x, 6.0f);
}

} // namespace pathclass_test
