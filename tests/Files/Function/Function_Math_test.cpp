// The math and value-type built-ins, called by name through the registry
// after the family's registration, and the direct entries of compiled code.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include "Files/Base/Common.h"
#include "Files/Base/RefArray.h"
#include "Files/Function/Function_Math.h"
#include "support/BuiltinTestUtil.h"

namespace {

struct MathRealCase {
    const char* name;
    std::vector<double> args;
    double expected;
};

double MathTest_CallWithReals(const char* name, const std::vector<double>& args)
{
    switch (args.size()) {
    case 0: return CallReal(name, {});
    case 1: return CallReal(name, {args[0]});
    case 2: return CallReal(name, {args[0], args[1]});
    case 3: return CallReal(name, {args[0], args[1], args[2]});
    case 4: return CallReal(name, {args[0], args[1], args[2], args[3]});
    case 5: return CallReal(name, {args[0], args[1], args[2], args[3], args[4]});
    default: return CallReal(name, {args[0], args[1], args[2], args[3], args[4], args[5]});
    }
}

std::string MathTest_Describe(const MathRealCase& c)
{
    std::string s = std::string(c.name) + "(";
    for (size_t i = 0; i < c.args.size(); ++i) s += (i ? ", " : "") + std::to_string(c.args[i]);
    return s + ")";
}

// An array value of one row holding 10, 20, 30 and a second row of length 3
// whose last cell ([1, 2]) is 99.
void MathTest_MakeArray(TestValue& a)
{
    TestValue v;
    for (int i = 0; i < 3; ++i) {
        ScriptValue_SetReal(&v.v, 10.0 * (i + 1));
        RefArray_SetElement(&a.v, &v.v, i);
    }
    ScriptValue_SetReal(&v.v, 99.0);
    RefArray_SetElement(&a.v, &v.v, ArrayIndex(1, 2));
}

} // namespace

class MathBuiltinTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedSeed = g_RandomState;
        savedEpsilon = ValueEpsilon;
        RegisterMathFunctions();
    }
    void TearDown() override
    {
        g_RandomState = savedSeed;
        ValueEpsilon = savedEpsilon;
        g_EpsilonChangeCallback = nullptr;
    }

    BuiltinTableScope table;
    SRandomState savedSeed{};
    double savedEpsilon = 0.0;
};

// ---- Registration ----------------------------------------------------------

TEST_F(MathBuiltinTest, RegistersEveryBuiltinInOrderWithItsArgumentCount)
{
    struct Entry {
        const char* name;
        int args;
    };
    const Entry expected[] = {
        {"is_real", 1}, {"is_string", 1}, {"is_array", 1}, {"is_undefined", 1}, {"is_int32", 1},
        {"is_int64", 1}, {"is_ptr", 1}, {"is_vec3", 1}, {"is_vec4", 1}, {"is_matrix", 1},
        {"array_length_1d", 1}, {"array_length_2d", 2}, {"array_height_2d", 1}, {"array_get", 2},
        {"array_set", 3}, {"array_set_pre", 3}, {"array_set_post", 3}, {"array_get_2D", 2},
        {"array_set_2D", 3}, {"array_set_2D_pre", 3}, {"array_set_2D_post", 3}, {"random", 1},
        {"random_range", 2}, {"irandom", 1}, {"irandom_range", 2}, {"random_set_seed", 1},
        {"random_get_seed", 0}, {"randomize", 0}, {"abs", 1}, {"round", 1}, {"floor", 1}, {"ceil", 1},
        {"sign", 1}, {"frac", 1}, {"sqrt", 1}, {"sqr", 1}, {"exp", 1}, {"ln", 1}, {"log2", 1}, {"log10", 1},
        {"sin", 1}, {"cos", 1}, {"tan", 1}, {"arcsin", 1}, {"arccos", 1}, {"arctan", 1}, {"arctan2", 2},
        {"dsin", 1}, {"dcos", 1}, {"dtan", 1}, {"darcsin", 1}, {"darccos", 1}, {"darctan", 1},
        {"darctan2", 2}, {"degtorad", 1}, {"radtodeg", 1}, {"power", 2}, {"logn", 2}, {"min", -1},
        {"max", -1}, {"min3", 3}, {"max3", 3}, {"mean", -1}, {"median", -1}, {"choose", -1}, {"clamp", 3},
        {"lerp", 3}, {"real", 1},
        {"string", 1}, {"int64", 1}, {"ptr", 1}, {"string_format", 3}, {"chr", 1}, {"ansi_char", 1},
        {"ord", 1}, {"string_length", 1}, {"string_byte_length", 1}, {"string_pos", 2}, {"string_copy", 3},
        {"string_char_at", 2}, {"string_ord_at", 2}, {"string_byte_at", 2}, {"string_set_byte_at", 3},
        {"string_delete", 3}, {"string_insert", 3}, {"string_lower", 1}, {"string_upper", 1},
        {"string_repeat", 2}, {"string_letters", 1}, {"string_digits", 1}, {"string_lettersdigits", 1},
        {"string_replace", 3}, {"string_replace_all", 3}, {"string_count", 2},
        {"point_distance", 4}, {"point_direction", 4}, {"lengthdir_x", 2}, {"lengthdir_y", 2},
        {"point_distance_3d", 6}, {"dot_product", 4}, {"dot_product_normalised", 4}, {"dot_product_3d", 6},
        {"dot_product_3d_normalised", 6}, {"math_set_epsilon", 1}, {"math_get_epsilon", 0},
        {"angle_difference", 1},
    };
    ASSERT_EQ(g_BuiltinFunctionCount, static_cast<int>(std::size(expected)));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_STREQ(g_BuiltinFunctions[i].name, expected[i].name) << "entry " << i;
        EXPECT_EQ(g_BuiltinFunctions[i].argCount, expected[i].args) << expected[i].name;
        EXPECT_NE(g_BuiltinFunctions[i].handler, nullptr) << expected[i].name;
    }
    // min3 and max3 are the min and max handlers.
    EXPECT_EQ(g_BuiltinFunctions[60].handler, g_BuiltinFunctions[58].handler);
    EXPECT_EQ(g_BuiltinFunctions[61].handler, g_BuiltinFunctions[59].handler);
}

// ---- Numbers ---------------------------------------------------------------

TEST_F(MathBuiltinTest, NumericBuiltinsGiveThePartValues)
{
    const double nan = std::nan("");
    const double piSingle = 3.1415927410125732;
    const MathRealCase cases[] = {
        // Rounding: halves to even, outside the 32-bit range -2147483648.
        {"round", {2.5}, 2}, {"round", {3.5}, 4}, {"round", {0.5}, 0}, {"round", {1.5}, 2},
        {"round", {-2.5}, -2}, {"round", {-2.6}, -3}, {"round", {2147483647.4}, 2147483647},
        {"round", {1e10}, -2147483648.0}, {"round", {-1e10}, -2147483648.0}, {"round", {nan}, -2147483648.0},
        {"floor", {-1.5}, -2}, {"ceil", {-1.5}, -1}, {"ceil", {1e300}, 1e300},
        {"sign", {5}, 1}, {"sign", {0}, 0}, {"sign", {-0.0}, 0}, {"sign", {-3}, -1}, {"sign", {nan}, -1},
        {"frac", {-1.25}, -0.25}, {"frac", {3.75}, 0.75},
        // abs works in single precision.
        {"abs", {16777217.0}, 16777216.0}, {"abs", {-3}, 3},
        {"sqrt", {9}, 3}, {"sqr", {-3}, 9}, {"exp", {0}, 1}, {"ln", {1}, 0}, {"log2", {8}, 3},
        {"log10", {1000}, 3}, {"power", {2, 10}, 1024}, {"logn", {2, 8}, 3}, {"ln", {0}, -INFINITY},
        // Trigonometry in single precision, snapped to 0 below 0.00001.
        {"sin", {piSingle}, 0}, {"cos", {piSingle / 2}, 0}, {"sin", {piSingle / 2}, 1}, {"tan", {0}, 0},
        {"dsin", {180}, 0}, {"dcos", {90}, 0}, {"dcos", {0}, 1}, {"dsin", {270}, -1},
        {"arcsin", {1}, static_cast<float>(piSingle / 2)}, {"arccos", {1}, 0},
        {"arctan2", {1, 1}, static_cast<float>(piSingle / 4)}, {"darctan2", {1, 1}, 45},
        {"darctan2", {-1, 0}, -90}, {"darccos", {0}, 90}, {"darcsin", {-1}, -90}, {"darctan", {1}, 45},
        {"degtorad", {180}, piSingle}, {"radtodeg", {piSingle}, 180},
        // min, max, mean, median, clamp, lerp.
        {"min", {3, 1, 2}, 1}, {"max", {3, 1, 2}, 3}, {"min", {}, 0}, {"max", {}, 0}, {"min3", {4, 5, 2}, 2},
        {"max3", {4, 5, 2}, 5}, {"mean", {}, 0}, {"mean", {1, 2, 3, 4}, 2.5}, {"median", {1, 2, 3, 4}, 3},
        {"median", {5}, 5}, {"median", {3, 1, 2}, 2}, {"median", {}, 0}, {"median", {2, nan, 1}, 2},
        {"clamp", {5, 0, 3}, 3}, {"clamp", {-1, 0, 3}, 0}, {"clamp", {1, 3, 0}, 0}, {"clamp", {}, 0},
        {"lerp", {0, 10, 0.25}, 2.5}, {"lerp", {0, 10}, 0},
        // Distances, directions and dot products.
        {"point_distance", {0, 0, 3, 4}, 5}, {"point_distance_3d", {0, 0, 0, 1, 2, 2}, 3},
        {"point_direction", {0, 0, 1, 0}, 0}, {"point_direction", {0, 0, 0, 1}, 270},
        {"point_direction", {0, 0, -1, 0}, 180}, {"point_direction", {0, 0, 0, 0}, 0},
        {"point_direction", {0, 0, 0, -1}, 90}, {"point_direction", {0, 0, 1, -1}, 45},
        {"point_direction", {0, 0, 1, 1}, 315},
        {"lengthdir_x", {10, 90}, 0}, {"lengthdir_y", {10, 90}, -10}, {"lengthdir_x", {10, 180}, -10},
        {"lengthdir_y", {10, 0}, 0}, {"lengthdir_x", {10, 0}, 10}, {"lengthdir_y", {10, 270}, 10},
        {"dot_product", {1, 2, 3, 4}, 11}, {"dot_product_3d", {1, 2, 3, 4, 5, 6}, 32},
        {"dot_product_normalised", {1, 0, 0, 1}, 0}, {"dot_product_normalised", {2, 0, 3, 0}, 1},
        {"dot_product_3d_normalised", {0, 0, 2, 0, 0, -5}, -1},
        {"angle_difference", {10, 350}, 20}, {"angle_difference", {350, 10}, -20},
        {"angle_difference", {0, 180}, -180}, {"angle_difference", {720, 90}, -90},
        {"math_get_epsilon", {}, 1e-10},
    };
    for (const MathRealCase& c : cases) {
        const double got = MathTest_CallWithReals(c.name, c.args);
        if (std::isnan(c.expected)) {
            EXPECT_TRUE(std::isnan(got)) << MathTest_Describe(c);
        } else {
            EXPECT_EQ(got, c.expected) << MathTest_Describe(c);
        }
    }
}

TEST_F(MathBuiltinTest, MedianAndMeanOfManyArguments)
{
    // 41 values 0..40 in a scrambled order: more than the median keeps on
    // its stack.
    std::deque<TestValue> values(41);
    std::vector<ScriptValue*> args;
    for (int i = 0; i < 41; ++i) {
        ScriptValue_SetReal(&values[i].v, (i * 17) % 41);
        args.push_back(&values[i].v);
    }
    int32_t median = -1, mean = -1;
    ASSERT_TRUE(Function_FindId("median", &median));
    ASSERT_TRUE(Function_FindId("mean", &mean));
    TestValue r;
    Script_CallBuiltin(nullptr, nullptr, &r.v, 41, median, args.data());
    EXPECT_EQ(r->real, 20.0);
    Script_CallBuiltin(nullptr, nullptr, &r.v, 41, mean, args.data());
    EXPECT_EQ(r->real, 20.0);
}

TEST_F(MathBuiltinTest, ResultsThatSnapToZeroArePositiveZero)
{
    for (const char* name : {"lengthdir_x", "lengthdir_y"}) {
        for (double dir : {90.0, 0.0, 270.0, 180.0}) {
            const double got = CallReal(name, {10, dir});
            if (got == 0.0) {
                EXPECT_FALSE(std::signbit(got)) << name << "(10, " << dir << ")";
            }
        }
    }
    EXPECT_FALSE(std::signbit(CallReal("point_direction", {0, 0, 5, 0})));
}

TEST_F(MathBuiltinTest, LengthdirKeepsResultsThatAreNotNearlyWhole)
{
    // 3.00004 becomes 3 and -3.00004 becomes -3; 2.99996 stays.
    EXPECT_EQ(Math_LengthdirX(3.00004f, 0.0f), 3.0f);
    EXPECT_EQ(Math_LengthdirX(-3.00004f, 0.0f), -3.0f);
    EXPECT_EQ(Math_LengthdirX(2.99996f, 0.0f), 2.99996f);
    EXPECT_EQ(Math_LengthdirY(3.00004f, 270.0f), 3.0f);
}

TEST_F(MathBuiltinTest, ZeroVectorsGiveNaNWithoutAReport)
{
    const SeenReport seen = ReportSeenDuring([] {
        EXPECT_TRUE(std::isnan(CallReal("dot_product_normalised", {0, 0, 1, 1})));
        EXPECT_TRUE(std::isnan(CallReal("dot_product_3d_normalised", {0, 0, 0, 1, 1, 1})));
    });
    EXPECT_EQ(seen.text, "");
}

TEST_F(MathBuiltinTest, OutOfRangeArgumentsReportNonFatallyAndGiveZero)
{
    struct Case {
        const char* name;
        double arg;
        const char* message;
    };
    const Case cases[] = {
        {"sqrt", -1, "Cannot apply sqrt to negative number."},
        {"arcsin", 1.5, "Error in function arcsin()."},
        {"arccos", -2, "Error in function arccos()."},
        {"darcsin", 2, "Error in function arcsin()."},
        {"darccos", std::nan(""), "Error in function arccos()."},
    };
    for (const Case& c : cases) {
        double got = -1;
        const SeenReport seen = ReportSeenDuring([&] { got = CallReal(c.name, {c.arg}); });
        EXPECT_EQ(got, 0.0) << c.name;
        EXPECT_TRUE(seen.Contains(c.message)) << c.name << ": " << seen.text;
        EXPECT_FALSE(seen.fatal) << c.name;
    }
}

TEST_F(MathBuiltinTest, MinAndMaxRejectAnythingButRealsWithTheirOwnText)
{
    double got = -1;
    SeenReport seen = ReportSeenDuring([&] { got = CallReal("min", {2, "a"}); });
    EXPECT_EQ(got, 0.0);
    EXPECT_TRUE(seen.Contains("Error min(): illegal argument; strings not permitted")) << seen.text;
    EXPECT_FALSE(seen.fatal);

    seen = ReportSeenDuring([&] { got = CallReal("max3", {"x", 1, 5}); });
    EXPECT_EQ(got, 0.0);
    EXPECT_TRUE(seen.Contains("Error max(): illegal argument; strings not permitted")) << seen.text;
}

TEST_F(MathBuiltinTest, EpsilonIsSetWithinZeroToOneAndAnythingElseIsFatal)
{
    std::vector<double> heard;
    static std::vector<double>* sink = nullptr;
    sink = &heard;
    g_EpsilonChangeCallback = [](int what, double value) {
        EXPECT_EQ(what, 1);
        sink->push_back(value);
    };

    SeenReport seen = ReportSeenDuring([] { CallReal("math_set_epsilon", {0}); });
    EXPECT_EQ(seen.text, "");
    EXPECT_EQ(ValueEpsilon, 0.0);
    EXPECT_EQ(CallReal("math_get_epsilon", {}), 0.0);
    CallReal("math_set_epsilon", {0.25});
    EXPECT_EQ(ValueEpsilon, 0.25);
    EXPECT_EQ(heard, (std::vector<double>{0.0, 0.25}));

    for (double bad : {1.0, -0.001, 5.0, std::nan("")}) {
        int32_t newRoom = 0;
        seen = ReportSeenDuring([&] {
            TestValue r;
            CallBuiltin("math_set_epsilon", r, {bad});
            newRoom = g_NewRoom;
        });
        EXPECT_TRUE(seen.fatal) << bad;
        EXPECT_EQ(newRoom, ROOM_END_AFTER_ERROR) << bad;
        EXPECT_TRUE(seen.Contains("math_set_epsilon :: value should be greater than or equal to 0 and less than 1"))
            << seen.text;
        EXPECT_EQ(ValueEpsilon, 0.25) << bad;
    }
    EXPECT_EQ(heard.size(), 2u);

    // Anything but exactly one real does nothing.
    TestValue r;
    seen = ReportSeenDuring([&] {
        CallBuiltin("math_set_epsilon", r, {"0.5"});
        CallBuiltin("math_set_epsilon", r, {0.5, 0.5});
    });
    EXPECT_EQ(seen.text, "");
    EXPECT_EQ(ValueEpsilon, 0.25);
}

TEST_F(MathBuiltinTest, AngleDifferenceNeedsTwoRealsOrIsFatal)
{
    const SeenReport wrongKind = ReportSeenDuring([] {
        TestValue r;
        CallBuiltin("angle_difference", r, {"10", 5});
    });
    EXPECT_TRUE(wrongKind.fatal);
    EXPECT_TRUE(wrongKind.Contains("angle_difference: illegal argument or argument count")) << wrongKind.text;

    // Registered with one argument, it still needs two.
    const SeenReport oneArg = ReportSeenDuring([] {
        TestValue r;
        CallBuiltin("angle_difference", r, {10});
    });
    EXPECT_TRUE(oneArg.fatal);
}

TEST_F(MathBuiltinTest, RealConvertsValuesAndReportsTheOnesItCannot)
{
    EXPECT_EQ(CallReal("real", {"2.5"}), 2.5);
    EXPECT_EQ(CallReal("real", {7}), 7.0);
    TestValue i32;
    ScriptValue_SetInt32(&i32.v, -9);
    EXPECT_EQ(CallReal("real", {TestArg::Of(&i32.v)}), -9.0);

    const SeenReport seen = ReportSeenDuring([] {
        TestValue r;
        CallBuiltin("real", r, {TestArg::Undefined()});
    });
    EXPECT_TRUE(seen.Contains("real argument incorrect type")) << seen.text;
}

// ---- Kinds and arrays --------------------------------------------------------

TEST_F(MathBuiltinTest, KindTestsLookAtTheKindWordOnly)
{
    TestValue i32, i64, ptr, vec, matrix, arr;
    ScriptValue_SetInt32(&i32.v, 1);
    ScriptValue_SetInt64(&i64.v, 1);
    ScriptValue_SetPointer(&ptr.v, &i32);
    vec.v.kind = KIND_VEC;
    matrix.v.kind = KIND_MATRIX;
    MathTest_MakeArray(arr);

    struct Case {
        TestArg arg;
        const char* trueFor;
    };
    const Case cases[] = {
        {1.5, "is_real"},
        {"text", "is_string"},
        {TestArg::NullText(), "is_string"},
        {TestArg::Of(&arr.v), "is_array"},
        {TestArg::Undefined(), "is_undefined"},
        {TestArg::Of(&i32.v), "is_int32"},
        {TestArg::Of(&i64.v), "is_int64"},
        {TestArg::Of(&ptr.v), "is_ptr"},
        {TestArg::Of(&matrix.v), "is_matrix"},
    };
    const char* tests[] = {"is_real", "is_string", "is_array", "is_undefined", "is_int32",
                           "is_int64", "is_ptr", "is_vec3", "is_vec4", "is_matrix"};
    for (const Case& c : cases) {
        for (const char* t : tests) {
            EXPECT_EQ(CallReal(t, {c.arg}), std::strcmp(t, c.trueFor) == 0 ? 1.0 : 0.0)
                << t << " of a value that is " << c.trueFor;
        }
    }
    // Vectors have kind 7 whether they have three components or four.
    EXPECT_EQ(CallReal("is_vec3", {TestArg::Of(&vec.v)}), 1.0);
    EXPECT_EQ(CallReal("is_vec4", {TestArg::Of(&vec.v)}), 1.0);
    EXPECT_EQ(CallReal("is_matrix", {TestArg::Of(&vec.v)}), 0.0);
}

TEST_F(MathBuiltinTest, ArrayLengthsAndHeight)
{
    TestValue arr;
    MathTest_MakeArray(arr);
    const TestArg a = TestArg::Of(&arr.v);
    EXPECT_EQ(CallReal("array_length_1d", {a}), 3.0);
    EXPECT_EQ(CallReal("array_height_2d", {a}), 2.0);
    EXPECT_EQ(CallReal("array_length_2d", {a, 1}), 3.0);
    EXPECT_EQ(CallReal("array_length_2d", {a, 1.9}), 3.0);   // the row is truncated
    EXPECT_EQ(CallReal("array_length_2d", {a, 2}), 0.0);
    EXPECT_EQ(CallReal("array_length_2d", {a, -1}), 0.0);
    EXPECT_EQ(CallReal("array_length_2d", {a, "1"}), 0.0);
    EXPECT_EQ(CallReal("array_length_2d", {a}), 0.0);
    EXPECT_EQ(CallReal("array_length_1d", {5}), 0.0);
    EXPECT_EQ(CallReal("array_height_2d", {"abc"}), 0.0);
    EXPECT_EQ(CallReal("array_height_2d", {a, 1}), 0.0);
}

TEST_F(MathBuiltinTest, ArrayGetReadsElementsAndGivesUndefinedForCallsThatDoNotFit)
{
    TestValue arr;
    MathTest_MakeArray(arr);
    const TestArg a = TestArg::Of(&arr.v);
    EXPECT_EQ(CallReal("array_get", {a, 1}), 20.0);
    EXPECT_EQ(CallReal("array_get", {a, 7}), 0.0);   // outside: real 0
    EXPECT_EQ(CallReal("array_get_2D", {a, 1, 2}), 99.0);
    EXPECT_EQ(CallReal("array_get_2D", {a, 0, 0}), 10.0);

    TestValue r;
    CallBuiltin("array_get", r, {5, 1});
    EXPECT_TRUE(r->IsUndefined());
    CallBuiltin("array_get", r, {a});
    EXPECT_TRUE(r->IsUndefined());
    // Registered with two arguments, array_get_2D needs three.
    CallBuiltin("array_get_2D", r, {a, 1});
    EXPECT_TRUE(r->IsUndefined());
}

TEST_F(MathBuiltinTest, ArraySetStoresIntoTheArrayTheArgumentHolds)
{
    TestValue arr;
    MathTest_MakeArray(arr);
    const TestArg a = TestArg::Of(&arr.v);
    TestValue r;

    CallBuiltin("array_set", r, {a, 1, "x"});
    EXPECT_TRUE(r->IsUndefined());
    EXPECT_STREQ(arr->arr->rows[0].items[1].str, "x");

    CallBuiltin("array_set_pre", r, {a, 5, 42});
    EXPECT_EQ(r->real, 42.0);
    EXPECT_EQ(CallReal("array_length_1d", {a}), 6.0);
    EXPECT_EQ(arr->arr->rows[0].items[5].real, 42.0);
    EXPECT_EQ(arr->arr->rows[0].items[4].real, 0.0);   // new cells are real 0

    CallBuiltin("array_set_post", r, {a, 0, 7});
    EXPECT_EQ(r->real, 10.0);
    EXPECT_EQ(arr->arr->rows[0].items[0].real, 7.0);

    CallBuiltin("array_set_2D", r, {a, 2, 1, 5});
    EXPECT_EQ(CallReal("array_get_2D", {a, 2, 1}), 5.0);
    CallBuiltin("array_set_2D_pre", r, {a, 2, 0, "p"});
    EXPECT_EQ(TextOf(&r.v), "p");
    CallBuiltin("array_set_2D_post", r, {a, 1, 2, 100});
    EXPECT_EQ(r->real, 99.0);
    EXPECT_EQ(CallReal("array_get_2D", {a, 1, 2}), 100.0);

    // Calls that do not fit store nothing.
    CallBuiltin("array_set", r, {a, 0});
    CallBuiltin("array_set_2D", r, {a, 0, 0});
    CallBuiltin("array_set", r, {3, 0, 1});
    EXPECT_EQ(arr->arr->rows[0].items[0].real, 7.0);
}

TEST_F(MathBuiltinTest, ArraySetPostOnAnythingButAnArrayReportsAndLeavesTheArgumentAlone)
{
    TestValue text("keep me"), index(0.0), value(1.0);
    TestValue r;
    const SeenReport seen = ReportSeenDuring([&] { CallBuiltinOn("array_set_post", r, {&text.v, &index.v, &value.v}); });
    EXPECT_TRUE(seen.Contains("trying to index a variable which is not an array")) << seen.text;
    EXPECT_STREQ(text->str, "keep me");
}

TEST_F(MathBuiltinTest, ReadingAnArrayWithoutOwnerDoesNotMakeTheBorrowedArgumentItsOwner)
{
    TestValue first;
    MathTest_MakeArray(first);
    TestValue second;
    ScriptValue_Copy(&second.v, &first.v);   // shares the record; `first` owns it
    SRefArray* record = second->arr;
    ScriptValue_Free(&first.v);               // now nobody owns it
    ASSERT_EQ(record->owner, nullptr);

    TestValue index(2.0), zero(0.0), one(1.0), r;
    CallBuiltinOn("array_get", r, {&second.v, &index.v});
    EXPECT_EQ(r->real, 30.0);
    EXPECT_EQ(record->owner, nullptr);
    CallBuiltinOn("array_set_post", r, {&second.v, &zero.v, &one.v});
    EXPECT_EQ(r->real, 10.0);
    EXPECT_EQ(record->owner, nullptr);
    EXPECT_EQ(record->rows[0].items[0].real, 1.0);
}

// ---- Random numbers ----------------------------------------------------------

TEST_F(MathBuiltinTest, SeedsAreKeptAsGivenAndReadBackUnsigned)
{
    EXPECT_EQ(CallReal("random_set_seed", {5}), 0.0);
    EXPECT_EQ(CallReal("random_get_seed", {}), 5.0);
    CallReal("random_set_seed", {-1});
    EXPECT_EQ(CallReal("random_get_seed", {}), 4294967295.0);
    CallReal("random_set_seed", {4294967296.0 + 7.9});   // low 32 bits of the truncated value
    EXPECT_EQ(CallReal("random_get_seed", {}), 7.0);
    CallReal("random_set_seed", {1e300});                 // no undefined conversion
    CallReal("random_set_seed", {std::nan("")});
    EXPECT_EQ(CallReal("random_get_seed", {}), 0.0);

    const double seed = CallReal("randomize", {});
    EXPECT_EQ(static_cast<uint32_t>(static_cast<int32_t>(seed)), static_cast<uint32_t>(CallReal("random_get_seed", {})));
    EXPECT_EQ(seed, static_cast<double>(static_cast<int32_t>(seed)));
}

TEST_F(MathBuiltinTest, RandomDrawsFollowTheGenerator)
{
    Random_SetSeed(1234);
    const uint32_t a = Random_Next32();
    const uint32_t b = Random_Next32();
    const uint32_t c = Random_Next32();
    const uint32_t d = Random_Next32();

    CallReal("random_set_seed", {1234});
    EXPECT_EQ(CallReal("random", {10}), a / 4294967296.0 * 10);
    EXPECT_EQ(CallReal("random_range", {5, 1}), b / 4294967296.0 * 4 + 1);
    // irandom: two values make a 63-bit number (first low, second high).
    const uint64_t r = (static_cast<uint64_t>(d & 0x7FFFFFFF) << 32) | c;
    EXPECT_EQ(CallReal("irandom", {3}), static_cast<double>(r % 4));

    CallReal("random_set_seed", {1234});
    EXPECT_EQ(CallReal("irandom", {-3}), -static_cast<double>(((static_cast<uint64_t>(b & 0x7FFFFFFF) << 32) | a) % 4));
}

TEST_F(MathBuiltinTest, IntegerRandomsCoverTheirRanges)
{
    struct Case {
        const char* name;
        std::vector<double> args;
        int lo, hi;
    };
    const Case cases[] = {
        {"irandom", {3}, 0, 3},          {"irandom", {-3}, -3, 0},         {"irandom", {2.7}, 0, 2},
        {"irandom", {0}, 0, 0},          {"irandom_range", {1, 6}, 1, 6},  {"irandom_range", {6, 1}, 1, 6},
        {"irandom_range", {-2.5, 2.5}, -2, 3},
    };
    CallReal("random_set_seed", {99});
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int k = 0; k < 400; ++k) {
            const double v = MathTest_CallWithReals(c.name, c.args);
            ASSERT_EQ(v, std::trunc(v)) << c.name;
            seen.insert(static_cast<int>(v));
        }
        EXPECT_EQ(*seen.begin(), c.lo) << c.name << " " << c.args[0];
        EXPECT_EQ(*seen.rbegin(), c.hi) << c.name << " " << c.args[0];
        EXPECT_EQ(static_cast<int>(seen.size()), c.hi - c.lo + 1) << c.name << " " << c.args[0];
    }
    for (int k = 0; k < 200; ++k) {
        const double v = CallReal("random", {2});
        ASSERT_TRUE(v >= 0 && v < 2) << v;
        const double w = CallReal("random_range", {-1, -3});
        ASSERT_TRUE(w >= -3 && w < -1) << w;
    }
}

TEST_F(MathBuiltinTest, IntegerRandomsOfNaNOrHugeArgumentsStayDefined)
{
    EXPECT_EQ(CallReal("irandom", {std::nan("")}), 0.0);
    EXPECT_EQ(CallReal("irandom_range", {std::nan(""), std::nan("")}), 0.0);
    EXPECT_EQ(CallReal("irandom_range", {INFINITY, INFINITY}), static_cast<double>(INT64_MAX));
    const double big = CallReal("irandom", {-1e300});
    EXPECT_LE(big, 0.0);
    EXPECT_GE(CallReal("irandom", {1e300}), 0.0);
}

TEST_F(MathBuiltinTest, ChooseCopiesOneArgumentPickedByTheGenerator)
{
    EXPECT_EQ(CallReal("choose", {}), 0.0);
    Random_SetSeed(77);
    const uint32_t pick = Random_Next32() % 3;
    Random_SetSeed(77);
    const char* names[] = {"a", "b", "c"};
    EXPECT_EQ(CallText("choose", {"a", "b", "c"}), names[pick]);
}

// ---- Direct entries of compiled code -----------------------------------------

// One direction rule serves point_direction, compiled code and motion
// planning: counter-clockwise from +x with y pointing down, in [0, 360), and
// never negative zero.
TEST(PointDirectionTest, AxesZerosAndDiagonals)
{
    struct Case {
        float x1, y1, x2, y2;
        float expected;
    };
    const Case cases[] = {
        {0, 0, 5, 0, 0.0f},        // right
        {0, 0, 0, -5, 90.0f},      // up
        {0, 0, -5, 0, 180.0f},     // left
        {0, 0, 0, 5, 270.0f},      // down
        {3, 4, 3, 4, 0.0f},        // the same point
        {0, 0, -0.0f, -0.0f, 0.0f},
        {-0.0f, 0, 0, -0.0f, 0.0f},
        {0, 0, 5, -0.0f, 0.0f},    // dy is -0: still +0
        {0, 0, -5, -0.0f, 180.0f},
        {0, 0, -0.0f, 5, 270.0f},  // dx is -0: the vertical axis
        {0, 0, 1, -1, 45.0f},
        {0, 0, -1, -1, 135.0f},
        {0, 0, -1, 1, 225.0f},
        {0, 0, 1, 1, 315.0f},
        {10, 10, 12, 8, 45.0f},    // only the difference counts
    };
    for (const Case& c : cases) {
        const float d = Math_PointDirection(c.x1, c.y1, c.x2, c.y2);
        EXPECT_FLOAT_EQ(d, c.expected) << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
        EXPECT_FALSE(std::signbit(d)) << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
    }
}

TEST_F(MathBuiltinTest, FastPathsOfCompiledCode)
{
    EXPECT_EQ(Math_Abs(-16777217.0), 16777217.0);   // double precision, unlike abs
    EXPECT_EQ(Math_Sign(-0.5), -1.0);
    EXPECT_EQ(Math_CosSnapped(3.1415927410125732 / 2), 0.0);
    EXPECT_EQ(Math_CosSnapped(0.0), 1.0);
    EXPECT_EQ(Math_LengthdirX(10, 90), 0.0f);

    Random_SetSeed(3);
    for (int k = 0; k < 200; ++k) {
        const int32_t v = Random_IntInclusive(99);
        ASSERT_TRUE(v >= 0 && v <= 99) << v;
        const int32_t w = Random_IntInclusive(-4);
        ASSERT_TRUE(w >= -4 && w <= 0) << w;
        const double x = Random_Real(3);
        ASSERT_TRUE(x >= 0 && x < 3);
        const double y = Random_Range(4, 2);
        ASSERT_TRUE(y >= 2 && y < 4);
    }
    // The extremes of a 32-bit count do not overflow.
    const int32_t top = Random_IntInclusive(INT32_MAX);
    EXPECT_GE(top, 0);
    const int32_t bottom = Random_IntInclusive(INT32_MIN);
    EXPECT_LE(bottom, 0);
}

TEST_F(MathBuiltinTest, CompiledMinMaxKeepTheWinningArgumentsKind)
{
    TestValue three(3.0), one32, oneReal(1.0), text("t");
    ScriptValue_SetInt32(&one32.v, 1);
    ScriptValue* args[] = {&three.v, &one32.v, &oneReal.v};

    TestValue r;
    Math_Min(&r.v, 3, args);
    EXPECT_EQ(r->Kind(), KIND_INT32);   // the first of the equal smallest
    EXPECT_EQ(r->i32, 1);
    ScriptValue_Free(&r.v);
    Math_Max(&r.v, 3, args);
    EXPECT_EQ(r->Kind(), KIND_REAL);
    EXPECT_EQ(r->real, 3.0);
    ScriptValue_Free(&r.v);
    Math_Min(&r.v, 0, args);
    EXPECT_EQ(r->real, 0.0);

    ScriptValue* withText[] = {&three.v, &text.v};
    const SeenReport seen = ReportSeenDuring([&] {
        TestValue out;
        Math_Max(&out.v, 2, withText);
    });
    EXPECT_TRUE(seen.Contains("max argument 2 incorrect type expecting a Number")) << seen.text;

    TestValue chosen;
    ScriptValue* texts[] = {&text.v};
    Math_Choose(&chosen.v, 1, texts);
    EXPECT_EQ(TextOf(&chosen.v), "t");
    ScriptValue_Free(&chosen.v);
    Math_Choose(&chosen.v, 0, texts);
    EXPECT_EQ(chosen->real, 0.0);
}
