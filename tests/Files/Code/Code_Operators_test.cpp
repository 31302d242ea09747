#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cmath>

#include "Files/Code/Code_Operators.h"
#include "support/ValueTestUtil.h"

using ::testing::HasSubstr;

TEST(Operators, Addition)
{
    TestValue two(2.0), three(3.0), ab("ab"), cd("cd"), undef;
    TestValue r1;
    ScriptValue_Add(&r1.v, &two, &three);
    EXPECT_EQ(r1->real, 5.0);
    TestValue r2;
    ScriptValue_Add(&r2.v, &ab, &cd);
    EXPECT_STREQ(r2->str, "abcd");
    TestValue r3;
    EXPECT_THAT(ErrorRaisedBy([&] { ScriptValue_AddInt(&r3.v, &ab, 1); }), HasSubstr("unable to add a number to string"));
    EXPECT_STREQ(r3->str, "ab");
    TestValue r3b;
    EXPECT_THAT(ErrorRaisedBy([&] { ScriptValue_Add(&r3b.v, &ab, &two); }), HasSubstr("unable to add a number to string"));
    TestValue r4;
    EXPECT_EQ(ErrorRaisedBy([&] { ScriptValue_AddReal(&r4.v, &undef, 1.0); }), "");
    EXPECT_TRUE(r4->IsUndefined());
    TestValue r5;
    ScriptValue_IntPlus(&r5.v, 4, &two);
    EXPECT_EQ(r5->real, 6.0);
    TestValue r6;
    ScriptValue_AddFloat(&r6.v, &two, 0.5f);
    EXPECT_EQ(r6->real, 2.5);
}

TEST(Operators, SubtractionNeverErrs)
{
    TestValue ten(10.0), text("x"), r1, r2, r3;
    EXPECT_EQ(ErrorRaisedBy([&] {
                  ScriptValue_Sub(&r1.v, &ten, &text);
                  ScriptValue_RealMinus(&r2.v, 10.0, &text);
                  ScriptValue_SubReal(&r3.v, &text, 1.0);
              }),
              "");
    EXPECT_EQ(r1->real, 10.0);
    EXPECT_EQ(r2->real, 10.0);
    EXPECT_STREQ(r3->str, "x");
    TestValue four(4.0), r4;
    ScriptValue_IntMinus(&r4.v, 10, &four);
    EXPECT_EQ(r4->real, 6.0);
}

TEST(Operators, MultiplicationAndDivision)
{
    TestValue text("x"), two(2.0), zero(0.0), one(1.0);
    TestValue r1;
    EXPECT_THAT(ErrorRaisedBy([&] { ScriptValue_MulByInt(&r1.v, &text, 2); }), HasSubstr("invalid type for *="));
    TestValue r2;
    ScriptValue_RealTimes(&r2.v, 2.0, &two);
    EXPECT_EQ(r2->real, 4.0);
    TestValue r3;
    ScriptValue_Div(&r3.v, &one, &zero);
    EXPECT_TRUE(std::isinf(r3->real) && r3->real > 0);
    TestValue r4;
    ScriptValue_Div(&r4.v, &zero, &zero);
    EXPECT_TRUE(std::isnan(r4->real));
    TestValue r5;
    EXPECT_THAT(ErrorRaisedBy([&] { ScriptValue_DivByReal(&r5.v, &text, 2.0); }), HasSubstr("invalid type for /="));
}

TEST(Operators, RealComparisonsUseEpsilon)
{
    EXPECT_TRUE(Real_Equal(0.1 + 0.2, 0.3));
    EXPECT_FALSE(Real_Equal(1.0, 1.0 + 1e-9));
    const double saved = ValueEpsilon;
    ValueEpsilon = 0.01;
    EXPECT_TRUE(Real_Equal(1.0, 1.005));
    ValueEpsilon = saved;
}
