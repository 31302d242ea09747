#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cmath>
#include <cstring>

#include "Files/Base/RefArray.h"
#include "Files/Base/Value.h"
#include "Platform/MemoryManager.h"
#include "support/ValueTestUtil.h"

using ::testing::HasSubstr;

TEST(ScriptValueLayout, SixteenBytesWithFullPointer)
{
    static_assert(sizeof(ScriptValue) == 16);
    ScriptValue v;
    void* p = reinterpret_cast<void*>(uintptr_t{0x123456789ABCDEF0});
    ScriptValue_SetPointer(&v, p);
    ScriptValue copy;
    ScriptValue_Copy(&copy, &v);
    EXPECT_EQ(copy.ptr, p);
    EXPECT_EQ(ScriptValue_ToPointer(&copy), p);
}

TEST(ScriptValueText, Forms)
{
    struct Case { double d; const char* text; };
    const Case cases[] = {
        {2.0, "2"}, {2.5, "2.50"}, {-0.0, "0"}, {1.0 / 3.0, "0.33"}, {-7.0, "-7"}, {1e20, "100000000000000000000.00"},
    };
    for (const Case& c : cases) {
        TestValue v(c.d);
        EXPECT_EQ(TextOf(&v), c.text) << c.d;   // beyond the 64-bit range: two decimals
    }
    TestValue nan(std::nan(""));
    EXPECT_EQ(TextOf(&nan), "NaN");
    TestValue undef;
    EXPECT_EQ(TextOf(&undef), "undefined");
    ScriptValue nullText{};
    nullText.kind = KIND_STRING;
    nullText.str = nullptr;
    EXPECT_EQ(TextOf(&nullText), "");
    ScriptValue i32;
    ScriptValue_SetInt32(&i32, -12);
    EXPECT_EQ(TextOf(&i32), "-12");
    ScriptValue i64;
    ScriptValue_SetInt64(&i64, 1234567890123LL);
    EXPECT_EQ(TextOf(&i64), "1234567890123");
}

TEST(ScriptValueText, ArraysPrintAsNestedBraces)
{
    TestValue a;
    for (int i = 0; i < 3; ++i) {
        TestValue n(i + 1.0);
        ScriptValue_Assign(&a, &n, i);
    }
    EXPECT_EQ(TextOf(&a), "{ { 1,2,3 },  }");

    TestValue nested;
    TestValue inner(7.0);
    ScriptValue_Assign(&nested, &a, ArrayIndex(1, 0));
    ScriptValue_Assign(&nested, &inner, ArrayIndex(1, 1));
    EXPECT_EQ(TextOf(&nested), "{ {  }, { { { 1,2,3 },  },7 },  }");

    ScriptValue empty{};
    empty.kind = KIND_ARRAY;
    empty.arr = nullptr;
    EXPECT_EQ(TextOf(&empty), "{  }");
}

TEST(ScriptValueCopy, TextsAreDuplicatedArraysShared)
{
    TestValue s("hello");
    TestValue t;
    ScriptValue_Free(&t);
    ScriptValue_Copy(&t, &s);
    EXPECT_NE(t->str, s->str);
    EXPECT_STREQ(t->str, "hello");

    TestValue a;
    TestValue one(1.0);
    ScriptValue_Assign(&a, &one, 0);
    SRefArray* rec = a->arr;
    ASSERT_EQ(rec->refCount, 1);
    {
        TestValue b;
        ScriptValue_Copy(&b, &a);
        EXPECT_EQ(b->arr, rec);
        EXPECT_EQ(rec->refCount, 2);
        EXPECT_EQ(rec->owner, &a);
    }
    // Releasing a holder that is not the owner keeps the owner.
    EXPECT_EQ(rec->refCount, 1);
    EXPECT_EQ(rec->owner, &a);
}

TEST(ScriptValueCopy, ReleasingOwnerClearsOwnerOnly)
{
    TestValue a;
    TestValue one(1.0);
    ScriptValue_Assign(&a, &one, 0);
    SRefArray* rec = a->arr;
    TestValue b;
    ScriptValue_Copy(&b, &a);
    ScriptValue_Free(&a);
    EXPECT_EQ(a->Kind(), KIND_UNDEFINED);
    EXPECT_EQ(rec->refCount, 1);
    EXPECT_EQ(rec->owner, nullptr);
    EXPECT_EQ(b->arr, rec);
}

TEST(ScriptValueCopy, CopyIntoReusesTextBlockAndCopiesArraysWhole)
{
    TestValue dst("a much longer text than needed");
    char* block = dst->str;
    TestValue src("short");
    ScriptValue_CopyInto(&dst, &src);
    EXPECT_EQ(dst->str, block);
    EXPECT_STREQ(dst->str, "short");

    TestValue a;
    TestValue one(1.0);
    ScriptValue_Assign(&a, &one, 0);
    TestValue deep;
    ScriptValue_CopyInto(&deep, &a);
    EXPECT_NE(deep->arr, a->arr);
    EXPECT_EQ(deep->arr->owner, &deep);
    EXPECT_EQ(a->arr->refCount, 1);
}

TEST(ScriptValueEquality, Rules)
{
    TestValue a(1.0), b(1.0 + 1e-11), c(1.0 + 1e-9);
    EXPECT_TRUE(ScriptValue_Equal(&a, &b));
    EXPECT_FALSE(ScriptValue_Equal(&a, &c));
    TestValue s1("x"), s2("x"), s3("y");
    EXPECT_TRUE(ScriptValue_Equal(&s1, &s2));
    EXPECT_FALSE(ScriptValue_Equal(&s1, &s3));
    ScriptValue nullText{};
    nullText.kind = KIND_STRING;
    EXPECT_FALSE(ScriptValue_Equal(&nullText, &s1));
    EXPECT_TRUE(ScriptValue_Equal(&nullText, &nullText));
    TestValue arr;
    ScriptValue_Assign(&arr, &a, 0);
    EXPECT_FALSE(ScriptValue_Equal(&arr, &arr));
    TestValue u1, u2;
    EXPECT_TRUE(ScriptValue_Equal(&u1, &u2));
    EXPECT_FALSE(ScriptValue_Equal(&a, &s1));   // kinds differ
    EXPECT_TRUE(ScriptValue_IsTrue(0.51));
    EXPECT_FALSE(ScriptValue_IsTrue(0.5));
}

TEST(ScriptValueConversion, TextsAndFetchers)
{
    TestValue ff("ff");
    EXPECT_EQ(ScriptValue_ToPointer(&ff), reinterpret_cast<void*>(255));
    EXPECT_EQ(ScriptValue_ToInt64(&ff), 0);
    TestValue num("12.5");
    EXPECT_DOUBLE_EQ(ScriptValue_ToReal(&num), 12.5);

    ScriptValue args[3];
    ScriptValue_SetReal(&args[0], 2.9);
    ScriptValue_SetReal(&args[1], -2.9);
    ScriptValue_SetPointer(&args[2], reinterpret_cast<void*>(77));
    EXPECT_EQ(Arg_GetInt32(args, 0), 2);
    EXPECT_EQ(Arg_GetInt32(args, 1), -2);
    EXPECT_EQ(Arg_GetIntOrPointer(args, 2), 77);
    EXPECT_EQ(Arg_GetInt64(args, 1), -2);

    CurrentBuiltinName = "test_builtin";
    int32_t got = 1;
    std::string err = ErrorRaisedBy([&] { got = Arg_GetInt32(args, 2); });
    EXPECT_THAT(err, HasSubstr("test_builtin argument 3 incorrect type expecting a Number"));
    EXPECT_EQ(got, 0);
    const char* text = "x";
    err = ErrorRaisedBy([&] { text = Arg_GetString(args, 0); });
    EXPECT_THAT(err, HasSubstr("test_builtin argument 1 incorrect type expecting a String"));
    EXPECT_EQ(text, nullptr);
    TestValue undef;
    err = ErrorRaisedBy([&] { ScriptValue_ToReal(&undef); });
    EXPECT_THAT(err, HasSubstr("test_builtin argument incorrect type"));
    CurrentBuiltinName = "";
}

TEST(ScriptValueConversion, GuardedRealToInteger)
{
    EXPECT_EQ(Real_ToInt32(1e12), INT32_MAX);
    EXPECT_EQ(Real_ToInt32(-1e12), INT32_MIN);
    EXPECT_EQ(Real_ToInt32(std::nan("")), 0);
    EXPECT_EQ(Real_ToInt64(1e30), INT64_MAX);
    EXPECT_EQ(Real_ToInt64(-3.7), -3);
}

TEST(StringBuilder, GrowthRule)
{
    struct Case { uint32_t capacity, length, expected; };
    const Case cases[] = {{0, 0, 15}, {16, 10, 24}, {4, 2, 18}};
    for (const Case& c : cases) {
        SStringBuilder b;
        if (c.capacity > 0) {
            b.text = static_cast<char*>(Runtime_Alloc(c.capacity));
            std::memset(b.text, 'x', c.length);
            b.text[c.length] = 0;
            b.capacity = c.capacity;
            b.length = c.length;
        }
        StringBuilder_AppendText(&b, "123456789");
        EXPECT_EQ(b.capacity, c.expected) << c.capacity << "/" << c.length;
        EXPECT_EQ(b.length, c.length + 9);
        EXPECT_EQ(std::strlen(b.text), c.length + 9);
        Runtime_Free(b.text);
    }
    SStringBuilder b;
    TestValue half(2.5);
    StringBuilder_AppendText(&b, "v=");
    StringBuilder_AppendValue(&b, &half);
    StringBuilder_AppendText(&b, nullptr);
    EXPECT_STREQ(b.text, "v=2.50");
    Runtime_Free(b.text);
}

TEST(Texts, DuplicateConcatAndBoundedLength)
{
    EXPECT_EQ(String_Duplicate(nullptr), nullptr);
    EXPECT_EQ(String_Concat(nullptr, nullptr), nullptr);
    char* ab = String_Concat("a", "b");
    EXPECT_STREQ(ab, "ab");
    char* a = String_Concat("a", nullptr);
    EXPECT_STREQ(a, "a");
    EXPECT_EQ(String_BoundedLength("hello", 3), 3u);
    EXPECT_EQ(String_BoundedLength("hi", 10), 2u);
    Runtime_Free(ab);
    Runtime_Free(a);
}

TEST(Texts, NoLeaksThroughValueLifecycle)
{
    const int64_t before = MemoryManager_Total();
    {
        TestValue s("some text");
        TestValue a;
        ScriptValue_Assign(&a, &s, ArrayIndex(2, 3));
        TestValue b;
        ScriptValue_Copy(&b, &a);
        ScriptValue_Assign(&b, &s, 0);   // copy on write
        char* t = ScriptValue_ToNewText(&b);
        Runtime_Free(t);
    }
    EXPECT_EQ(MemoryManager_Total(), before);
}
