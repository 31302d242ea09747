#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "Files/Base/RefArray.h"
#include "support/ValueTestUtil.h"

using ::testing::HasSubstr;

TEST(RefArray, WriteToUndefinedMakesOneRow)
{
    TestValue a;
    TestValue x(9.0);
    ScriptValue_Assign(&a, &x, 5);
    ASSERT_TRUE(a->IsArray());
    ASSERT_EQ(a->arr->rowCount, 1);
    ASSERT_EQ(a->arr->rows[0].length, 6);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(a->arr->rows[0].items[i].Kind(), KIND_REAL);
        EXPECT_EQ(a->arr->rows[0].items[i].real, 0.0);
    }
    EXPECT_EQ(a->arr->rows[0].items[5].real, 9.0);
}

TEST(RefArray, TwoDimensionalGrowth)
{
    TestValue a;
    TestValue x(1.0);
    ScriptValue_Assign(&a, &x, ArrayIndex(2, 3));
    ASSERT_EQ(a->arr->rowCount, 3);
    EXPECT_EQ(a->arr->rows[0].length, 0);
    EXPECT_EQ(a->arr->rows[0].items, nullptr);
    EXPECT_EQ(a->arr->rows[1].length, 0);
    EXPECT_EQ(a->arr->rows[2].length, 4);
}

TEST(RefArray, CopyOnWrite)
{
    TestValue a;
    TestValue zero(0.0), one(1.0), two(2.0);
    ScriptValue_Assign(&a, &zero, 0);
    TestValue b;
    ScriptValue_Assign(&b, &a, ARRAY_INDEX_NONE);   // b = a
    EXPECT_EQ(a->arr, b->arr);
    SRefArray* shared = a->arr;
    ScriptValue_Assign(&b, &one, 0);                 // b[0] = 1
    EXPECT_NE(b->arr, shared);
    EXPECT_EQ(a->arr, shared);
    EXPECT_EQ(shared->refCount, 1);
    EXPECT_EQ(a->arr->rows[0].items[0].real, 0.0);
    EXPECT_EQ(b->arr->rows[0].items[0].real, 1.0);
    ScriptValue_Assign(&a, &two, 0);                 // a[0] = 2 writes in place
    EXPECT_EQ(a->arr, shared);
    EXPECT_EQ(a->arr->rows[0].items[0].real, 2.0);
}

TEST(RefArray, FlatIndexSplit)
{
    EXPECT_EQ(ArrayIndex_Row(64001), 2);
    EXPECT_EQ(ArrayIndex_Column(64001), 1);
    EXPECT_EQ(ArrayIndex_Row(-1), 0);
    EXPECT_EQ(ArrayIndex_Column(-1), -1);
    // 64-bit arithmetic: no wrap-around for large rows.
    EXPECT_EQ(ArrayIndex(70000, 5), 70000LL * 32000 + 5);
    EXPECT_EQ(ArrayIndex_Row(ArrayIndex(70000, 5)), 70000);
}

TEST(RefArray, ReadElementFillsIndexError)
{
    TestValue a;
    TestValue x(3.0);
    ScriptValue_Assign(&a, &x, 2);   // one row of length 3
    struct Case { int64_t flat; int64_t row, col; int32_t rows, len; };
    const Case cases[] = {{7, 0, 7, 1, 3}, {ArrayIndex(4, 0), 4, 0, 1, -1}};
    for (const Case& c : cases) {
        ArrayIndexError = {};
        TestValue out("previous");
        EXPECT_FALSE(ScriptValue_ReadElement(&out, &a, c.flat));
        EXPECT_EQ(out->Kind(), KIND_REAL);
        EXPECT_EQ(out->real, 0.0);
        EXPECT_EQ(ArrayIndexError.flag, 1);
        EXPECT_EQ(ArrayIndexError.row, c.row);
        EXPECT_EQ(ArrayIndexError.column, c.col);
        EXPECT_EQ(ArrayIndexError.rowCount, c.rows);
        EXPECT_EQ(ArrayIndexError.rowLength, c.len);
    }
    TestValue out;
    EXPECT_TRUE(ScriptValue_ReadElement(&out, &a, 2));
    EXPECT_EQ(out->real, 3.0);
    TestValue whole;
    EXPECT_TRUE(ScriptValue_ReadElement(&whole, &a, ARRAY_INDEX_NONE));
    EXPECT_EQ(whole->arr, a->arr);
    EXPECT_EQ(a->arr->refCount, 2);
}

TEST(RefArray, CompiledReadErrors)
{
    TestValue a;
    TestValue x(1.0);
    ScriptValue_Assign(&a, &x, 2);
    ScriptValue* cell = &a;
    EXPECT_THAT(ErrorRaisedBy([&] { cell = ScriptValue_ArrayElement(&a, 3); }),
                HasSubstr("second index out of bounds request 0,3 maximum size is 3"));
    EXPECT_EQ(cell, nullptr);
    EXPECT_THAT(ErrorRaisedBy([&] { ScriptValue_ArrayElement(&a, ArrayIndex(5, 0)); }),
                HasSubstr("first index out of bounds request 5 maximum size is 1"));
    TestValue notArray(1.0);
    EXPECT_THAT(ErrorRaisedBy([&] { cell = ScriptValue_ArrayElement(&notArray, 0); }),
                HasSubstr("trying to index variable that is not an array"));
    EXPECT_EQ(cell, &notArray);
    EXPECT_EQ(ScriptValue_ArrayElement(&a, 2)->real, 1.0);
}

TEST(RefArray, BadWritesAreRefused)
{
    TestValue a;
    TestValue x(1.0);
    EXPECT_THAT(ErrorRaisedBy([&] { ScriptValue_Assign(&a, &x, -1); }), HasSubstr("Array index must be +'ve"));
    EXPECT_FALSE(a->IsArray());
    // An index beyond the largest array is refused instead of allocating gigabytes.
    EXPECT_THAT(ErrorRaisedBy([&] { ScriptValue_Assign(&a, &x, ArrayIndex(1000000000LL, 0)); }),
                HasSubstr("beyond the largest array size"));
    EXPECT_FALSE(a->IsArray());
    ArrayIndexError = {};
    RefArray_SetElement(&a, &x, ArrayIndex(0, -1));
    EXPECT_EQ(ArrayIndexError.flag, 1);
}

TEST(RefArray, SelfReferencingAssignmentsAreSafe)
{
    TestValue a;
    TestValue s("text");
    ScriptValue_Assign(&a, &s, 0);
    // a[100] = a[0]: the source cell moves when the row grows.
    ScriptValue_Assign(&a, &a->arr->rows[0].items[0], 100);
    EXPECT_STREQ(a->arr->rows[0].items[100].str, "text");
    // a = a
    ScriptValue_Assign(&a, &a, ARRAY_INDEX_NONE);
    EXPECT_EQ(a->arr->refCount, 1);
    // a[1] = a: the array holds itself through a shared copy, then is copied on write.
    TestValue b;
    ScriptValue_Assign(&b, &a, ARRAY_INDEX_NONE);
    ScriptValue_Assign(&b, &b, 1);
    EXPECT_TRUE(b->arr->rows[0].items[1].IsArray());
}
