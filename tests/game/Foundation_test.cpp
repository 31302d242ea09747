// The foundation scripts run as the game runs them: roman numerals, angle
// differences, range wrapping, the view test and the distance test.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "Files/Code/Code_Runtime.h"
#include "Files/Run/Run_Command.h"
#include "Files/Run/Run_Instance.h"
#include "game/GameHarness.h"
#include "game_ids.h"
#include "support/Requirement.h"

using qvx::Value;

class FoundationTest : public GameHarnessTest {};

namespace {

std::string Foundation_Text(const Value& v)
{
    return v.Text() != nullptr ? v.Text() : "<not a text>";
}

double Foundation_Real(const Value& v)
{
    EXPECT_TRUE(v.IsReal());
    return v.AsReal().d;
}

} // namespace

TEST_F(FoundationTest, RealToRomanWritesHundredsAsRepeatedC)
{
    Start();
    struct Case {
        Value in;
        std::string out;
    };
    const Case cases[] = {
        {0, ""},         {4, "IV"},         {9, "IX"},      {14, "XIV"},   {40, "XL"},
        {49, "XLIX"},    {90, "XC"},        {99, "XCIX"},   {100, "C"},    {400, "CCCC"},
        {500, "CCCCC"},  {1999, std::string(19, 'C') + "XCIX"},
        // The sign is lost; a fraction counts with its two decimals.
        {-7, "VII"},     {2.5, "CCL"},
        // Texts are read by their digits.
        {"Tier 12", "XII"}, {"none", ""},
    };
    for (const Case& c : cases) {
        char* in = ScriptValue_ToNewText(c.in.Raw());
        EXPECT_EQ(Foundation_Text(CallScript("realToRoman", {c.in})), c.out) << in;
        Runtime_Free(in);
    }
}

TEST_F(FoundationTest, RealToRomanLogsTheNumberAndItsNumeral)
{
    Start();
    StartLog();
    CallScript("realToRoman", {2.5});
    EXPECT_EQ(LogMessages(), (std::vector<std::string>{"RESULT: CCL", "CONVERTING 250"}));
}

TEST_F(FoundationTest, AngleDifferenceLiesInMinus180To180)
{
    Start();
    const double cases[][3] = {
        {10, 350, 20}, {350, 10, -20}, {180, 0, -180}, {0, 180, -180}, {720, 0, 0}, {-190, 0, 170}, {45, 45, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Foundation_Real(CallScript("angleDifference", {c[0], c[1]})), c[2]) << c[0] << " - " << c[1];
}

TEST_F(FoundationTest, LoopValWrapsIntoTheInclusiveRange)
{
    Start();
    const double cases[][4] = {
        {5, 0, 4, 0}, {-1, 0, 4, 4}, {12, 0, 4, 2}, {3, 0, 4, 3},
        // The upper loop takes 4.5 to -0.5, the lower one back to 4.5.
        {4.5, 0, 4, 4.5},
        {-13, 1, 3, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Foundation_Real(CallScript("loop_val", {c[0], c[1], c[2]})), c[3])
            << "loop_val(" << c[0] << ", " << c[1] << ", " << c[2] << ")";
}

TEST_F(FoundationTest, LoopValFracUsesTheStepAsThePeriodsExtra)
{
    Start();
    const double cases[][5] = {
        {1.25, 0, 1, 0.25, 0}, {-0.25, 0, 1, 0.25, 1}, {0.5, 0, 1, 0.25, 0.5}, {3.5, 0, 1, 0.5, 0.5},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Foundation_Real(CallScript("loop_val_frac", {c[0], c[1], c[2], c[3]})), c[4])
            << "loop_val_frac(" << c[0] << ", " << c[1] << ", " << c[2] << ", " << c[3] << ")";
}

// A period of 0 or less would never bring a value into the range, and an
// infinite value never moves: the wrap gives the value back instead of
// running for ever.
TEST_F(FoundationTest, WrapsWithoutAPositivePeriodEndAtOnce)
{
    Start();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(Foundation_Real(CallScript("loop_val", {5, 3, 2})), 5);      // period 0
    EXPECT_EQ(Foundation_Real(CallScript("loop_val", {5, 4, 2})), 5);      // period -1
    EXPECT_EQ(Foundation_Real(CallScript("loop_val", {-5, 4, 2})), -5);
    EXPECT_EQ(Foundation_Real(CallScript("loop_val_frac", {2, 0, 1, -1})), 2);
    EXPECT_EQ(Foundation_Real(CallScript("loop_val", {inf, 0, 4})), inf);
    EXPECT_EQ(Foundation_Real(CallScript("loop_val", {-inf, 0, 4})), -inf);
    // A value far beyond the range still wraps when steps move it.
    EXPECT_EQ(Foundation_Real(CallScript("loop_val", {100003, 0, 4})), 3);
}

TEST_F(FoundationTest, PoleIsOneFromMinusEpsilonUp)
{
    Start();
    const double cases[][2] = {{0, 1}, {-0.5, -1}, {3, 1}, {-1e-11, 1}, {-1e-9, -1}};
    for (const auto& c : cases) EXPECT_EQ(Foundation_Real(CallScript("pole", {c[0]})), c[1]) << c[0];
}

TEST_F(FoundationTest, InsideViewCountsTheEdgesAsInside)
{
    GameHarness::World world;
    world.viewX = 100;
    world.viewY = 50;
    world.viewWidth = 640;
    world.viewHeight = 480;
    Start(world);
    const float cases[][3] = {
        {740, 300, 1}, {741, 300, 0}, {100, 300, 1}, {99, 300, 0}, {400, 50, 1}, {400, 49, 0}, {400, 530, 1},
        {400, 531, 0},
    };
    for (const auto& c : cases) {
        CObjectInstance* inst = Create(GameHarness::CALLER_OBJECT, c[0], c[1]);
        EXPECT_EQ(Foundation_Real(CallScript("insideView", {}, inst)), c[2]) << c[0] << ", " << c[1];
    }
}

TEST_F(FoundationTest, InstanceTooCloseIgnoresTheCallerAndTestsStrictly)
{

    GameHarness::World world;
    world.objects = {{"obj_near", "", {}, 0}, {"obj_empty", "", {}, 0}};
    Start(world);
    CObjectInstance* a = Create("obj_near", 10, 10);
    CObjectInstance* b = Create("obj_near", 13, 14);   // 5 from (10, 10)
    const int32_t near = ObjectIndex("obj_near");

    // The caller stands on the point but does not count.
    EXPECT_EQ(Foundation_Real(CallScript("instance_too_close", {near, 10, 10, 5}, a)), 0);
    EXPECT_EQ(Foundation_Real(CallScript("instance_too_close", {near, 10, 10, 5.01}, a)), 1);
    // From another caller both count; by instance id only that one.
    EXPECT_EQ(Foundation_Real(CallScript("instance_too_close", {near, 10, 10, 1})), 1);
    EXPECT_EQ(Foundation_Real(CallScript("instance_too_close", {b->id, 10, 10, 1})), 0);
    EXPECT_EQ(Foundation_Real(CallScript("instance_too_close", {ObjectIndex("obj_empty"), 10, 10, 1000})), 0);
    // The with block gave self and other back.
    EXPECT_EQ(Foundation_Real(CallScript("angleDifference", {10, 350})), 20);
}

// The same scripts on the game data the build makes from the resource
// manifest: its scripts, objects and rooms.
TEST_F(FoundationTest, ScriptsRunOnTheStandInGameData)
{
    if (!HasStandIn()) REQUIREMENT_MISSING("this build makes no stand-in game data");
    ASSERT_TRUE(StartStandIn());
    EXPECT_EQ(Foundation_Real(CallScript("angleDifference", {180, 0})), -180);
    // Two instances of the game's first object, 5 apart.
    CObjectInstance* a = Command_CreateInstance(0, 10, 10);
    CObjectInstance* b = Command_CreateInstance(0, 13, 14);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // realToRoman logs, which reads its caller.
    EXPECT_EQ(Foundation_Text(CallScript("realToRoman", {-7}, a)), "VII");
    EXPECT_EQ(Foundation_Real(CallScript("instance_too_close", {0, 10, 10, 5}, a)), 0);
    EXPECT_EQ(Foundation_Real(CallScript("instance_too_close", {0, 10, 10, 5.01}, a)), 1);
    // Instances of the manifest's objects by name, at their manifest index.
    CObjectInstance* button = Create("obj_button_single", 40, 50);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->object_index, qvx::ids::object::obj_button_single);
}
