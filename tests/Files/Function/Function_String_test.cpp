// The string built-ins, called by name through the registry after the math
// family's registration (which registers them), and their text routines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Function/Function_Math.h"
#include "Platform/MemoryManager.h"
#include "support/BuiltinTestUtil.h"

namespace {


struct StringTextCase {
    const char* name;
    std::vector<TestArg> args;
    const char* expected;
};

struct StringNumberCase {
    const char* name;
    std::vector<TestArg> args;
    double expected;
};

void StringTest_CallWith(const char* name, TestValue& r, const std::vector<TestArg>& a)
{
    switch (a.size()) {
    case 0: CallBuiltin(name, r, {}); break;
    case 1: CallBuiltin(name, r, {a[0]}); break;
    case 2: CallBuiltin(name, r, {a[0], a[1]}); break;
    case 3: CallBuiltin(name, r, {a[0], a[1], a[2]}); break;
    default: CallBuiltin(name, r, {a[0], a[1], a[2], a[3]}); break;
    }
}

std::string StringTest_Describe(const char* name, const std::vector<TestArg>& args)
{
    std::string s = std::string(name) + "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) s += ", ";
        s += args[i].type == TestArg::Type::Text ? "\"" + args[i].text + "\"" : std::to_string(args[i].real);
    }
    return s + ")";
}

// Runs text cases and checks that none of them reports an error.
void StringTest_ExpectTexts(const std::vector<StringTextCase>& cases)
{
    for (const StringTextCase& c : cases) {
        TestValue r;
        const SeenReport seen = ReportSeenDuring([&] { StringTest_CallWith(c.name, r, c.args); });
        EXPECT_EQ(r->Kind(), KIND_STRING) << StringTest_Describe(c.name, c.args);
        EXPECT_EQ(TextOf(&r.v), c.expected) << StringTest_Describe(c.name, c.args);
        EXPECT_EQ(seen.text, "") << StringTest_Describe(c.name, c.args);
    }
}

void StringTest_ExpectNumbers(const std::vector<StringNumberCase>& cases)
{
    for (const StringNumberCase& c : cases) {
        TestValue r;
        const SeenReport seen = ReportSeenDuring([&] { StringTest_CallWith(c.name, r, c.args); });
        EXPECT_EQ(r->Kind(), KIND_REAL) << StringTest_Describe(c.name, c.args);
        EXPECT_EQ(r->real, c.expected) << StringTest_Describe(c.name, c.args);
        EXPECT_EQ(seen.text, "") << StringTest_Describe(c.name, c.args);
    }
}

} // namespace

class StringBuiltinTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterMathFunctions(); }
    BuiltinTableScope table;
};

TEST_F(StringBuiltinTest, ConversionsToText)
{
    StringTest_ExpectTexts({
        {"string", {2.0}, "2"},
        {"string", {2.5}, "2.50"},
        {"string", {"x"}, "x"},
        {"string", {TestArg::Undefined()}, "undefined"},
        {"string", {TestArg::NullText()}, ""},
        {"string_format", {3.14159, 3, 2}, " 3.14"},
        {"string_format", {-1, 5, 0}, "   -1"},
        {"string_format", {1234.5, 0, 1}, "1234.5"},
        {"string_format", {2, 0, 0}, "2"},
        {"string_format", {"abc", 1, 1}, "abc"},
        {"string_format", {"abc", "not", "read"}, "abc"},
        // A negative precision counts as none (six decimals).
        {"string_format", {1.5, 10, -2}, "1.500000"},
    });
}

TEST_F(StringBuiltinTest, StringFormatReportsArgumentsThatAreNoNumbers)
{
    TestValue r;
    const SeenReport seen = ReportSeenDuring([&] { CallBuiltin("string_format", r, {1.5, "3", 1}); });
    EXPECT_TRUE(seen.Contains("string_format argument 2 incorrect type expecting a Number")) << seen.text;
}

TEST_F(StringBuiltinTest, Int64AndPtrConvertByTheValueRules)
{
    TestValue r;
    CallBuiltin("int64", r, {3.9});
    EXPECT_EQ(r->Kind(), KIND_INT64);
    EXPECT_EQ(r->i64, 3);
    CallBuiltin("int64", r, {"42"});
    EXPECT_EQ(r->i64, 42);
    CallBuiltin("int64", r, {-1e30});
    EXPECT_EQ(r->i64, INT64_MIN);
    CallBuiltin("ptr", r, {"ff"});
    EXPECT_EQ(r->Kind(), KIND_PTR);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(r->ptr), 255u);

    const SeenReport seen = ReportSeenDuring([&] { CallBuiltin("int64", r, {TestArg::Undefined()}); });
    EXPECT_TRUE(seen.Contains("int64 argument incorrect type")) << seen.text;
}

TEST_F(StringBuiltinTest, CharactersAndCodes)
{
    StringTest_ExpectTexts({
        {"chr", {65}, "A"},
        {"chr", {65.9}, "A"},
        {"chr", {0xE9}, "\xC3\xA9"},
        {"chr", {0x20AC}, "\xE2\x82\xAC"},
        {"chr", {0}, ""},
        {"chr", {-1}, "\x7F"},
        {"chr", {0x1F600}, "\xEF\x98\x80"},   // low 16 bits
        {"ansi_char", {65}, "A"},
        {"ansi_char", {65.5}, "B"},            // rounded: halves to even
        {"ansi_char", {321}, "A"},             // low 8 bits
        {"ansi_char", {0}, ""},
        {"ansi_char", {200}, "\xC8"},
    });
    StringTest_ExpectNumbers({
        {"ord", {"\xE2\x82\xAC" "x"}, 8364},
        {"ord", {"A"}, 65},
        {"ord", {""}, 0},
        {"ord", {TestArg::NullText()}, 0},
        {"ord", {5}, 0},
        {"string_length", {"h\xE2\x82\xAC" "llo"}, 5},
        {"string_length", {TestArg::NullText()}, 0},
        {"string_length", {12}, 0},
        {"string_byte_length", {"h\xE2\x82\xAC" "llo"}, 7},
        {"string_byte_length", {TestArg::NullText()}, 0},
    });

    TestValue r;
    CallBuiltin("chr", r, {0});
    EXPECT_EQ(r->Kind(), KIND_STRING);
    EXPECT_EQ(r->str, nullptr);   // the empty result has no text block
}

TEST_F(StringBuiltinTest, SearchAndCount)
{
    StringTest_ExpectNumbers({
        {"string_pos", {"b", "abc"}, 2},
        {"string_pos", {"x", "abc"}, 0},
        {"string_pos", {"", "abc"}, 0},
        {"string_pos", {"a", ""}, 0},
        {"string_pos", {"\xE2\x82\xAC", "a\xE2\x82\xAC" "b"}, 2},
        {"string_pos", {"b", "a\xE2\x82\xAC" "b"}, 3},
        {"string_pos", {"bc", "abcbc"}, 2},
        {"string_pos", {5, "abc"}, 0},
        {"string_count", {"aa", "aaaa"}, 3},
        {"string_count", {"b", "abcb"}, 2},
        {"string_count", {"", "abc"}, 0},
        {"string_count", {"a", ""}, 0},
        {"string_count", {"a", TestArg::NullText()}, 0},
    });
}

TEST_F(StringBuiltinTest, CopyTakesCharactersFromAPosition)
{
    StringTest_ExpectTexts({
        {"string_copy", {"abc", 2, 1}, "b"},
        {"string_copy", {"abc", 4, 2}, ""},   // one past the end: empty, no error
        {"string_copy", {"abc", 0, 2}, "ab"},
        {"string_copy", {"abc", -5, 9}, "abc"},
        {"string_copy", {"abc", 2, -1}, ""},
        {"string_copy", {"abc", 2.5, 1}, "b"},   // 2.5 rounds to 2
        {"string_copy", {"h\xE2\x82\xAC" "llo", 2, 2}, "\xE2\x82\xAC" "l"},
        {"string_copy", {"abc", "2", 1}, ""},
        {"string_copy", {5, 1, 1}, ""},
        {"string_copy", {"abc", 1}, ""},
        {"string_copy", {TestArg::NullText(), 1, 1}, ""},
        {"string_copy", {"abc", 1, 1e12}, ""},   // the count rounds out of range
    });
}

TEST_F(StringBuiltinTest, CopyBeyondTheEndReportsNonFatally)
{
    std::string got = "unset";
    const SeenReport seen = ReportSeenDuring([&] { got = CallText("string_copy", {"abc", 5, 1}); });
    EXPECT_EQ(got, "");
    EXPECT_TRUE(seen.Contains("string_copy(abc, 5, 1): Index is out of bounds")) << seen.text;
    EXPECT_FALSE(seen.fatal);
}

TEST_F(StringBuiltinTest, CharacterAndByteAccess)
{
    StringTest_ExpectTexts({
        {"string_char_at", {"abc", 0}, "a"},
        {"string_char_at", {"abc", 3}, "c"},
        {"string_char_at", {"abc", 4}, ""},
        {"string_char_at", {"a\xE2\x82\xAC" "b", 2}, "\xE2\x82\xAC"},
        {"string_char_at", {"abc", "1"}, ""},
        {"string_char_at", {"abc"}, ""},
    });
    StringTest_ExpectNumbers({
        {"string_ord_at", {"abc", 9}, -1},
        {"string_ord_at", {"abc", 2}, 98},
        {"string_ord_at", {"a\xE2\x82\xAC", 2}, 8364},
        {"string_ord_at", {"abc", -4}, 97},
        {"string_ord_at", {3, 1}, -1},
        {"string_byte_at", {"abc", 10}, 99},
        {"string_byte_at", {"abc", -3}, 97},
        {"string_byte_at", {"abc", 2}, 98},
        {"string_byte_at", {"\xC8" "a", 1}, -56},
        {"string_byte_at", {"a\xE2\x82\xAC", 2}, -30},
        {"string_byte_at", {"", 1}, 0},
        {"string_byte_at", {"abc", "1"}, 0},
    });
}

TEST_F(StringBuiltinTest, SetByteAtChangesACopyOrReportsAPositionOutside)
{
    StringTest_ExpectTexts({
        {"string_set_byte_at", {"abc", 2, 66}, "aBc"},
        {"string_set_byte_at", {"abc", 1, 256 + 65}, "Abc"},
        {"string_set_byte_at", {"abc", 1, 65.9}, "Abc"},
        {"string_set_byte_at", {"abc", 1, "x"}, "abc"},   // arguments that do not fit: the copy
    });
    for (double position : {0.0, 4.0, -2.0}) {
        std::string got;
        const SeenReport seen = ReportSeenDuring([&] { got = CallText("string_set_byte_at", {"abc", position, 66}); });
        EXPECT_EQ(got, "abc") << position;
        EXPECT_TRUE(seen.Contains("string_set_byte_at : index beyond end of string")) << seen.text;
        EXPECT_FALSE(seen.fatal);
    }
}

TEST_F(StringBuiltinTest, DeleteAndInsert)
{
    StringTest_ExpectTexts({
        {"string_delete", {"abcdef", 3, 0}, "abcdef"},
        {"string_delete", {"abcdef", 3, 10}, "ab"},
        {"string_delete", {"abcdef", 3, 2}, "abef"},
        {"string_delete", {"abcdef", 0, 2}, "abcdef"},
        {"string_delete", {"abcdef", 7, 1}, "abcdef"},
        {"string_delete", {"a\xE2\x82\xAC" "bc", 2, 1}, "abc"},
        {"string_delete", {"abc", 1, 1e12}, "abc"},   // the count rounds out of range: nothing
        {"string_delete", {7, 1, 1}, ""},
        {"string_insert", {"XY", "abc", 0}, "XYabc"},
        {"string_insert", {"XY", "abc", 9}, "abcXY"},
        {"string_insert", {"XY", "abc", 2}, "aXYbc"},
        {"string_insert", {"XY", "a\xE2\x82\xAC" "c", 3}, "a\xE2\x82\xAC" "XYc"},
        {"string_insert", {"", "abc", 2}, "abc"},
        {"string_insert", {"XY", "", 1}, "XY"},
        {"string_insert", {"XY", TestArg::NullText(), 1}, ""},
        {"string_insert", {3, "abc", 1}, ""},
    });
}

TEST_F(StringBuiltinTest, RepeatAndCharacterFilters)
{
    StringTest_ExpectTexts({
        {"string_repeat", {"ab", 3}, "ababab"},
        {"string_repeat", {"ab", 2.5}, "abab"},
        {"string_repeat", {"ab", 0}, ""},
        {"string_repeat", {"ab", -2}, ""},
        {"string_repeat", {"", 3}, ""},
        {"string_letters", {"a1-B2\xE2\x82\xAC" "z"}, "aBz"},
        {"string_digits", {"a1-B2\xE2\x82\xAC" "9"}, "129"},
        {"string_lettersdigits", {"a1-B2\xE2\x82\xAC"}, "a1B2"},
        {"string_digits", {"abc"}, ""},
        {"string_letters", {""}, ""},
    });
}

TEST_F(StringBuiltinTest, CaseMappingCoversLettersBeyondAscii)
{
    StringTest_ExpectTexts({
        {"string_upper", {"abc xyz 1"}, "ABC XYZ 1"},
        {"string_lower", {"ABC Xyz"}, "abc xyz"},
        {"string_upper", {"\xC3\xA9t\xC3\xA9"}, "\xC3\x89T\xC3\x89"},             // été
        {"string_lower", {"\xC3\x80" "BC"}, "\xC3\xA0" "bc"},                     // Àbc
        {"string_lower", {"\xC8\xBA"}, "\xE2\xB1\xA5"},                           // a 2-byte letter with a 3-byte lower case
        {"string_upper", {"\xE2\x82\xAC"}, "\xE2\x82\xAC"},
        {"string_upper", {5}, ""},
    });
}

TEST_F(StringBuiltinTest, Replace)
{
    StringTest_ExpectTexts({
        {"string_replace_all", {"aaaa", "aa", "b"}, "bb"},
        {"string_replace", {"aaaa", "aa", "b"}, "baa"},
        {"string_replace_all", {"abcabc", "b", "XYZ"}, "aXYZcaXYZc"},
        {"string_replace_all", {"abc", "", "x"}, "abc"},
        {"string_replace_all", {"abc", "d", "x"}, "abc"},
        {"string_replace_all", {"abc", "b", ""}, "ac"},
        {"string_replace_all", {"abc", "b", 5}, "ac"},   // no new text: the matches are removed
        {"string_replace_all", {"a\xE2\x82\xAC" "a\xE2\x82\xAC", "\xE2\x82\xAC", "e"}, "aeae"},
        {"string_replace_all", {"aa", "aa", ""}, ""},
        {"string_replace", {"abc", "abc", ""}, ""},
        {"string_replace_all", {"", "a", "b"}, ""},
        {"string_replace_all", {5, "a", "b"}, ""},
    });
}

TEST_F(StringBuiltinTest, TextRoutines)
{
    EXPECT_EQ(String_Find("c", "a\xE2\x82\xAC" "c"), 2);
    EXPECT_EQ(String_Find("", "abc"), -1);
    EXPECT_EQ(String_Find("a", nullptr), -1);
    EXPECT_EQ(String_Find("abcd", "abc"), -1);

    char* sub = String_SubText("a\xE2\x82\xAC" "cd", 1, 2);
    EXPECT_STREQ(sub, "\xE2\x82\xAC" "c");
    MemoryManager_Free(sub);
    sub = String_SubText("abc", 2, 10);
    EXPECT_STREQ(sub, "c");
    MemoryManager_Free(sub);

    TestValue v("abcdef");
    String_DeleteInPlace(&v.v, 2, 3);
    EXPECT_STREQ(v->str, "aef");
    String_DeleteInPlace(&v.v, INT32_MIN, 3);   // no overflow, nothing removed
    EXPECT_STREQ(v->str, "aef");

    EXPECT_EQ(String_Replace(nullptr, "a", "b", true), nullptr);
}

TEST_F(StringBuiltinTest, TruncatedUtf8IsReadUpToTheTerminator)
{
    // A three-byte lead with only one byte after it, and a two-byte lead at
    // the very end: counting and copying stop at the zero.
    StringTest_ExpectNumbers({
        {"string_length", {"a\xE2\x82"}, 2},
        {"string_length", {"ab\xC3"}, 3},
    });
    StringTest_ExpectTexts({
        {"string_copy", {"a\xE2\x82", 2, 5}, "\xE2\x82"},
        {"string_char_at", {"ab\xC3", 3}, "\xC3"},
    });
}
