#include <gtest/gtest.h>

#include <string>

#include "Files/Base/Value.h"
#include "Files/Buffer/Buffer_Main.h"
#include "Files/Variable/VariableList.h"
#include "Files/Variable/Variable_Main.h"

namespace {

bool VariableMainTest_Getter(CObjectInstance*, int64_t, ScriptValue* out)
{
    ScriptValue_SetReal(out, 1.0);
    return true;
}

bool VariableMainTest_Setter(CObjectInstance*, int64_t, const ScriptValue*)
{
    return true;
}

} // namespace

// Puts the built-in registry back as the test found it.
class VariableRegistryTest : public ::testing::Test {
protected:
    void SetUp() override { savedCount = g_BuiltinVariableCount; }
    void TearDown() override { BuiltinVariable_Truncate(savedCount); }
    int savedCount = 0;
};

TEST_F(VariableRegistryTest, RegisterCopiesNameAndSetsCanSet)
{
    char name[] = "vmt_speed";
    Variable_Register(name, VariableMainTest_Getter, VariableMainTest_Setter);
    Variable_Register("vmt_fps", VariableMainTest_Getter, nullptr);
    name[0] = 'X';   // the registry holds its own copy

    const int speed = BuiltinVariable_Find("vmt_speed");
    const int fps = BuiltinVariable_Find("vmt_fps");
    ASSERT_EQ(speed, savedCount);
    ASSERT_EQ(fps, savedCount + 1);
    EXPECT_EQ(g_BuiltinVariables[speed].canSet, 1);
    EXPECT_EQ(g_BuiltinVariables[fps].canSet, 0);
    EXPECT_EQ(g_BuiltinVariables[fps].setter, nullptr);
    EXPECT_STREQ(BuiltinVariable_GetName(speed), "vmt_speed");
    EXPECT_EQ(BuiltinVariable_Find("VMT_SPEED"), -1);   // case-sensitive
}

TEST_F(VariableRegistryTest, FindIdPrefersBuiltinAndIsStableForCodeNames)
{
    Variable_Register("vmt_x", VariableMainTest_Getter, VariableMainTest_Setter);
    const int32_t x = Variable_FindId("vmt_x");
    EXPECT_EQ(x, BuiltinVariable_Find("vmt_x"));
    EXPECT_LT(x, CODE_VARIABLE_ID_BASE);
    EXPECT_EQ(CodeVariable_Find("vmt_x"), -1);

    const int32_t first = Variable_FindId("vmt_some_local");
    const int before = CodeVariable_Count();
    const int32_t second = Variable_FindId("vmt_some_local");
    EXPECT_EQ(first, second);
    EXPECT_GE(first, CODE_VARIABLE_ID_BASE);
    EXPECT_EQ(CodeVariable_Count(), before);
    EXPECT_EQ(CodeVariable_Find("vmt_some_local"), first);
    EXPECT_STREQ(Variable_GetName(first), "vmt_some_local");
    EXPECT_STREQ(Variable_GetName(x), "vmt_x");
}

TEST_F(VariableRegistryTest, FullRegistryRefusesWithMessageAndAddsNothing)
{
    for (int i = g_BuiltinVariableCount; i < BUILTIN_VARIABLE_MAX; ++i) {
        const std::string name = "vmt_fill_" + std::to_string(i);
        Variable_Register(name.c_str(), VariableMainTest_Getter, nullptr);
    }
    ASSERT_EQ(g_BuiltinVariableCount, BUILTIN_VARIABLE_MAX);

    ::testing::internal::CaptureStderr();
    Variable_Register("vmt_one_too_many", VariableMainTest_Getter, nullptr);
    const std::string shown = ::testing::internal::GetCapturedStderr();

    EXPECT_NE(shown.find("INTERNAL ERROR: Adding too many variables"), std::string::npos);
    EXPECT_EQ(g_BuiltinVariableCount, BUILTIN_VARIABLE_MAX);
    EXPECT_EQ(BuiltinVariable_Find("vmt_one_too_many"), -1);
    // The name resolves as a code variable instead.
    EXPECT_GE(Variable_FindId("vmt_one_too_many"), CODE_VARIABLE_ID_BASE);
}

TEST(VariableNames, PlaceholdersOutsideTheTables)
{
    EXPECT_STREQ(BuiltinVariable_GetName(-1), "<unknown built-in variable>");
    EXPECT_STREQ(BuiltinVariable_GetName(g_BuiltinVariableCount), "<unknown built-in variable>");
    EXPECT_STREQ(Variable_GetName(9999), "<unknown built-in variable>");
    EXPECT_STREQ(Variable_GetName(CODE_VARIABLE_ID_BASE + CodeVariable_Count()), "<unknown variable>");
    EXPECT_STREQ(Variable_GetName(INT32_MAX), "<unknown variable>");
    EXPECT_EQ(CodeVariable_Find("vmt_never_added_name"), -1);
    EXPECT_EQ(CodeVariable_Find(nullptr), -1);
}

TEST(GlobalVariables, DeclareGrowsFlagTableInSteps)
{
    Variable_ResetGlobals();
    EXPECT_EQ(Global_DeclaredTableSize(), 10000);
    EXPECT_EQ(Global_Declare(42), nullptr);

    ScriptValue* v = Global_Declare(CODE_VARIABLE_ID_BASE + 10500);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(Global_DeclaredTableSize(), 11000);
    EXPECT_TRUE(v->IsReal());
    EXPECT_EQ(v->real, 0.0);
    EXPECT_TRUE(Global_IsDeclared(CODE_VARIABLE_ID_BASE + 10500));
    EXPECT_FALSE(Global_IsDeclared(CODE_VARIABLE_ID_BASE + 10499));
    EXPECT_FALSE(Global_IsDeclared(CODE_VARIABLE_ID_BASE + 50000));
    EXPECT_FALSE(Global_IsDeclared(42));
    // Declaring again gives the same entry.
    v->real = 7.0;
    EXPECT_EQ(Global_Declare(CODE_VARIABLE_ID_BASE + 10500), v);
    EXPECT_EQ(Global_Variables()->Count(), 1);

    Variable_ResetGlobals();
    EXPECT_FALSE(Global_IsDeclared(CODE_VARIABLE_ID_BASE + 10500));
    EXPECT_EQ(Global_Variables()->Count(), 0);
    Global_Declare(CODE_VARIABLE_ID_BASE + 12500);
    EXPECT_EQ(Global_DeclaredTableSize(), 13000);
    Variable_ResetGlobals();
}

TEST(GlobalVariables, WriteAllThenLoadRestoresValuesAndFlags)
{
    Variable_ResetGlobals();
    const int32_t declared = CodeVariable_FindOrAdd("vmt_global_declared");
    const int32_t plain = CodeVariable_FindOrAdd("vmt_global_plain");
    Global_Declare(declared)->real = 3.5;
    ScriptValue text;
    ScriptValue_SetString(&text, "saved");
    Global_Variables()->Set(plain, ARRAY_INDEX_NONE, &text);
    ScriptValue_Free(&text);

    CGrowBuffer buffer;
    Global_WriteAll(&buffer);
    Variable_ResetGlobals();
    EXPECT_FALSE(Global_IsDeclared(declared));

    buffer.Seek(eBufferSeek_Start, 0);   // read from the start
    Variable_LoadGlobals(&buffer);
    EXPECT_EQ(buffer.BytesLeft(), 0u);
    EXPECT_EQ(Global_DeclaredTableSize(), 10000);
    EXPECT_TRUE(Global_IsDeclared(declared));
    EXPECT_FALSE(Global_IsDeclared(plain));
    ScriptValue out;
    ScriptValue_SetUndefined(&out);
    ASSERT_TRUE(Global_Variables()->Get(declared, ARRAY_INDEX_NONE, &out));
    EXPECT_EQ(out.real, 3.5);
    ScriptValue_Free(&out);
    ASSERT_TRUE(Global_Variables()->Get(plain, ARRAY_INDEX_NONE, &out));
    ASSERT_TRUE(out.IsString());
    EXPECT_STREQ(out.str, "saved");
    ScriptValue_Free(&out);
    Variable_ResetGlobals();
}

TEST(GlobalVariables, LoadWithDamagedFlagCountKeepsWhatTheDataHolds)
{
    Variable_ResetGlobals();
    CGrowBuffer buffer;
    buffer.Write(eBuffer_S32, 0);            // empty list
    buffer.Write(eBuffer_S32, 2000000000);   // flag count far beyond the data
    buffer.Write(eBuffer_S32, 1);
    buffer.Write(eBuffer_S32, 0);
    buffer.Seek(eBufferSeek_Start, 0);   // read from the start
    Variable_LoadGlobals(&buffer);
    EXPECT_EQ(Global_DeclaredTableSize(), 2);
    EXPECT_TRUE(Global_IsDeclared(CODE_VARIABLE_ID_BASE));
    EXPECT_FALSE(Global_IsDeclared(CODE_VARIABLE_ID_BASE + 1));
    // Declaring beyond the loaded table grows it again.
    Global_Declare(CODE_VARIABLE_ID_BASE + 5);
    EXPECT_EQ(Global_DeclaredTableSize(), 1002);
    Variable_ResetGlobals();
}

TEST(Utf8, LengthDecodeEncode)
{
    // One two-byte character (U+00E9) and one three-byte character (U+20AC).
    const char* text = "\xC3\xA9\xE2\x82\xAC";
    EXPECT_EQ(Utf8_Length(text), 2);
    EXPECT_EQ(Utf8_Length(""), 0);
    EXPECT_EQ(Utf8_Length("abc"), 3);

    const char* cursor = text;
    EXPECT_EQ(Utf8_Decode(cursor), 0xE9u);
    EXPECT_EQ(cursor, text + 2);
    EXPECT_EQ(Utf8_Decode(cursor), 0x20ACu);
    EXPECT_EQ(cursor, text + 5);

    const uint32_t codePoints[] = {0x41, 0x7F, 0x80, 0xE9, 0x7FF, 0x800, 0x20AC, 0xFFFF};
    const int sizes[] = {1, 1, 2, 2, 2, 3, 3, 3};
    for (size_t i = 0; i < std::size(codePoints); ++i) {
        char bytes[4] = {};
        char* w = bytes;
        Utf8_Encode(w, codePoints[i]);
        EXPECT_EQ(w - bytes, sizes[i]) << std::hex << codePoints[i];
        const char* r = bytes;
        EXPECT_EQ(Utf8_Decode(r), codePoints[i]);
        EXPECT_EQ(r, w);
    }
}

TEST(Utf8, CutSequenceStopsAtTheEndOfTheText)
{
    const char cut[] = "a\xE2\x82";   // a three-byte lead with one continuation
    EXPECT_EQ(Utf8_Length(cut), 2);
    const char* cursor = cut + 1;
    Utf8_Decode(cursor);
    EXPECT_EQ(cursor, cut + 3);   // at the terminator, not beyond it
    EXPECT_EQ(*cursor, '\0');
}

TEST(Utf8, CompareN)
{
    struct Case { const char* a; const char* b; int n; int expected; };
    const Case cases[] = {
        {"abc", "abd", 2, 0},
        {"abc", "abd", 3, 'c' - 'd'},
        {"ab", "ab", 5, 0},
        {"ab", "abc", 5, -'c'},
        {"\xE2\x82\xAC", "\xC3\xA9", 1, 0x20AC - 0xE9},
        {"x", "y", 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8_CompareN(c.a, c.b, c.n), c.expected) << c.a << " / " << c.b << " n=" << c.n;
    }
}

TEST(FloatFloor, LargestIntegralNotAbove)
{
    EXPECT_EQ(Float_Floor(2.0f), 2.0f);
    EXPECT_EQ(Float_Floor(2.7f), 2.0f);
    EXPECT_EQ(Float_Floor(-1.5f), -2.0f);
}
