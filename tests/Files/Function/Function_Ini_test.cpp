// The INI built-ins through the registry: one current file, flushed when it
// is replaced or closed, the texts of the reads, the error texts, and the
// registration of the file family as far as it is built.
#include "Files/Function/Function_Ini.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../Support/LoadSaveTestUtil.h"
#include "Files/Base/IniFile.h"
#include "Files/Function/Function_Families.h"
#include "Files/IO/IO_BufferFile.h"
#include "support/BuiltinTestUtil.h"

namespace inibuiltin_test {

class IniBuiltinTest : public LoadSaveTest {
protected:
    void SetUp() override
    {
        LoadSaveTest::SetUp();
        RegisterFileFunctions();
    }
    void TearDown() override
    {
        Ini_CloseCurrent();
        File_ResetHandleTables();
        CodeError_Reset();
        LoadSaveTest::TearDown();
    }
    BuiltinTableScope scope;
};

SeenReport IniCall(const char* name, TestValue& r, std::initializer_list<TestArg> args)
{
    return ReportSeenDuring([&] { CallBuiltin(name, r, args); });
}

TEST_F(IniBuiltinTest, TheFileFamilyRegistersTheIniBuiltinsTogetherInOrder)
{
    const char* expected[] = {
        "ini_open_from_string", "ini_open",      "ini_close",          "ini_read_string",
        "ini_read_real",        "ini_write_string", "ini_write_real",  "ini_key_exists",
        "ini_section_exists",   "ini_key_delete", "ini_section_delete",
    };
    const int counts[] = {1, 1, 0, 3, 3, 3, 3, 2, 1, 2, 1};
    int32_t first = -1;
    ASSERT_TRUE(Function_FindId("ini_open_from_string", &first));
    ASSERT_LE(first + 11, g_BuiltinFunctionCount);
    for (int i = 0; i < 11; ++i) {
        EXPECT_STREQ(g_BuiltinFunctions[first + i].name, expected[i]);
        EXPECT_EQ(g_BuiltinFunctions[first + i].argCount, counts[i]) << expected[i];
    }
}

TEST_F(IniBuiltinTest, WritingANewFileAndClosing)
{
    TestValue r;
    CallBuiltin("ini_open", r, {"cfg/new.ini"});
    CallBuiltin("ini_write_string", r, {"video", "mode", "full screen"});
    const std::string text = CallText("ini_close", {});
    EXPECT_EQ(text, "[video]\r\nmode=\"full screen\"\r\n");
    EXPECT_EQ(Saved("cfg/new.ini"), text);
    EXPECT_EQ(CallText("ini_close", {}), "");   // no file

    // Opening and closing without a change writes nothing.
    CallBuiltin("ini_open", r, {"untouched.ini"});
    CallBuiltin("ini_close", r, {});
    EXPECT_FALSE(std::filesystem::exists(savePrefix + "untouched.ini"));

    // From a text: the changed text comes back, nothing is written.
    CallBuiltin("ini_open_from_string", r, {"[a]\nk=1\n"});
    CallBuiltin("ini_write_real", r, {"a", "half", 0.5});
    EXPECT_EQ(CallText("ini_close", {}), "[a]\r\nhalf=\"0.500000\"\r\nk=\"1\"\r\n");
}

TEST_F(IniBuiltinTest, OpeningAnotherFileFlushesTheFirst)
{
    TestValue r;
    CallBuiltin("ini_open", r, {"first.ini"});
    CallBuiltin("ini_write_string", r, {"s", "k", "kept"});
    CallBuiltin("ini_open", r, {"first.ini"});   // written before it is read again
    EXPECT_EQ(CallText("ini_read_string", {"s", "k", "lost"}), "kept");
    EXPECT_EQ(CallReal("ini_key_exists", {"s", "k"}), 1.0);
    EXPECT_EQ(CallReal("ini_section_exists", {"S"}), 0.0);
    CallBuiltin("ini_key_delete", r, {"s", "k"});
    CallBuiltin("ini_section_delete", r, {"s"});
    EXPECT_EQ(CallText("ini_close", {}), "");
    EXPECT_EQ(Saved("first.ini"), "");
}

TEST_F(IniBuiltinTest, ReadsAndTheirDefaults)
{
    TestValue r;
    CallBuiltin("ini_open_from_string", r, {"[n]\nnum=12abc\nword=abc\n"});
    EXPECT_EQ(CallText("ini_read_string", {"n", "missing", 3.9}), "3");
    EXPECT_EQ(CallText("ini_read_string", {"n", "missing", -3.9}), "-3");
    EXPECT_EQ(CallText("ini_read_string", {"n", "missing", "dflt"}), "dflt");
    EXPECT_EQ(CallReal("ini_read_real", {"n", "num", 7}), 12.0);
    EXPECT_EQ(CallReal("ini_read_real", {"n", "word", 7}), 0.0);
    EXPECT_EQ(CallReal("ini_read_real", {"n", "missing", 7}), 7.0);
}

TEST_F(IniBuiltinTest, ErrorTexts)
{
    TestValue r;
    EXPECT_TRUE(IniCall("ini_key_exists", r, {"s", "k"}).Contains("Trying to read from undefined INI file"));
    EXPECT_TRUE(IniCall("ini_write_string", r, {"s", "k", "v"}).Contains("Trying to read from undefined INI file"));
    EXPECT_TRUE(IniCall("ini_section_delete", r, {"s"}).Contains("Trying to change undefined INI file"));
    const SeenReport noFile = IniCall("ini_read_real", r, {"s", "k", 4});
    EXPECT_TRUE(noFile.Contains("Trying to read from undefined INI file"));
    EXPECT_EQ(r->real, 4.0);
    const SeenReport invalid = IniCall("ini_open", r, {5});
    EXPECT_TRUE(invalid.Contains("invalid parameter"));
    EXPECT_TRUE(invalid.fatal);

    CallBuiltin("ini_open_from_string", r, {""});
    TestValue s;
    EXPECT_TRUE(IniCall("ini_read_string", s, {"s", 1, "d"}).Contains("ini_read_string wrong type of arguments"));
    EXPECT_EQ(s->Kind(), uint32_t(KIND_STRING));
    TestValue n;
    EXPECT_TRUE(IniCall("ini_read_real", n, {"s", "k", "4"}).Contains("ini_read_real wrong type of arguments"));
    EXPECT_EQ(n->real, 0.0);
    EXPECT_TRUE(IniCall("ini_write_string", r, {"s", "k", 1}).Contains("Wrong argument types for ini_write_string"));
    EXPECT_TRUE(IniCall("ini_write_real", r, {"s", "k", "1"}).Contains("Wrong argument types for ini_write_real"));
    EXPECT_EQ(CallText("ini_close", {}), "");
}

} // namespace inibuiltin_test
