// Extension packages read from an "EXTN" chunk: the empty chunk of this game,
// the reserved package, name lookups, library functions through the test
// library (a real and a text function), missing libraries and functions,
// init functions, and the checks on ids, offsets and library names.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Extension/Extension_Dll.h"
#include "Files/Extension/Extension_Main.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Support/LoadSave.h"
#include "Win32/CommandLine.h"
#include "support/GameDataTestUtil.h"

namespace extension_test {

struct TestFunction {
    std::string name;
    int32_t id;
    std::string external;
    std::vector<int32_t> argKinds;
    int32_t resultKind = 2;
};
struct TestFile {
    std::string fileName;
    int32_t kind = 1;
    std::vector<TestFunction> functions;
    std::string init;
};
struct TestPackage {
    std::string identifier;
    std::vector<TestFile> files;
};

class ExtensionTest : public GameDataTest {
protected:
    void SetUp() override
    {
        GameDataTest::SetUp();
        gameFolder = TempFolder() + "/";
        LoadSave_OverrideFolders((gameFolder + "save/").c_str(), gameFolder.c_str(), nullptr);
        savedCallsOff = g_ExternalCallsDisabled;
        g_ExternalCallsDisabled = false;
        CodeError_Reset();
    }
    void TearDown() override
    {
        Extension_FreeAll();
        ExternalDll_FreeAll();
        LoadSave_OverrideFolders(nullptr, nullptr, nullptr);
        g_ExternalCallsDisabled = savedCallsOff;
        CodeError_Reset();
        GameDataTest::TearDown();
    }
    void InstallLibrary(const std::string& name)
    {
        std::filesystem::copy_file(LOOMCRAFT_TEST_EXTENSION_LIBRARY, gameFolder + name,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // Loads a game whose "EXTN" chunk holds the packages, then prepares them.
    bool Load(const std::vector<TestPackage>& packages)
    {
        FormBuilder b(14);
        b.SetGeneral(FormGeneral{});
        b.SetOptions(FormOptions{});
        FormChunk& chunk = b.AddListChunk("EXTN");
        for (const TestPackage& p : packages) {
            FormRecord& record = chunk.AddSlot();
            record.Str(p.identifier).Str("package " + p.identifier).Str("").U32(uint32_t(p.files.size()));
            for (const TestFile& f : p.files) {
                FormRecord& file = chunk.Add();
                file.Str(f.fileName).Str("").Str(f.init).I32(f.kind).U32(uint32_t(f.functions.size()));
                for (const TestFunction& fn : f.functions) {
                    FormRecord& function = chunk.Add();
                    function.Str(fn.name).I32(fn.id).I32(0).I32(fn.resultKind).Str(fn.external);
                    function.U32(uint32_t(fn.argKinds.size()));
                    for (int32_t k : fn.argKinds) function.I32(k);
                    file.Ref(function.Self());
                }
                record.Ref(file.Self());
            }
        }
        if (!LoadAndWalk(b.Build())) return false;
        return Extension_Prepare();
    }
    static TestFile Library(const std::string& fileName)
    {
        TestFile f;
        f.fileName = fileName;
        f.functions = {{"ext_add", 0, "ext_add", {2, 2}}, {"ext_greet", 1, "ext_greet", {1}, 1},
                       {"ext_init", 2, "ext_init", {}}, {"ext_init_calls", 3, "ext_init_calls", {}}};
        return f;
    }
    static double CallReal(int32_t index, std::vector<double> reals)
    {
        ScriptValue args[16];
        for (size_t i = 0; i < reals.size(); ++i) ScriptValue_SetReal(&args[i], reals[i]);
        ScriptValue result;
        ScriptValue_SetReal(&result, -1);
        EXPECT_TRUE(Extension_CallByIndex(index, int(reals.size()), args, &result));
        return result.Kind() == KIND_REAL ? result.real : -2;
    }

    std::string gameFolder;
    bool savedCallsOff = false;
};

TEST_F(ExtensionTest, ACountOfZeroPreparesOneEntryTablesAndCallsNothing)
{
    ASSERT_TRUE(Load({}));
    EXPECT_TRUE(Extension_Packages().empty());
    EXPECT_EQ(Extension_TableSize(), 1);
    EXPECT_TRUE(Extension_RunInitFunctions());
    EXPECT_TRUE(Extension_RunFinalFunctions());
    EXPECT_EQ(Extension_FindFunction("anything"), -1);
}

TEST_F(ExtensionTest, TheTestLibraryAnswersThroughItsFunctionIds)
{
    InstallLibrary("ExtensionTest.so");
    ASSERT_TRUE(Load({{"pkg", {Library("ExtensionTest.dll")}}}));
    int32_t id = -1;
    ASSERT_TRUE(Function_FindId("ext_add", &id));
    EXPECT_EQ(id, FUNCTION_ID_EXTENSION_BASE + 0);
    EXPECT_EQ(Function_GetArgCount(id), 2);
    EXPECT_EQ(CallReal(0, {2, 3}), 5.0);
    // The tree interpreter's call reaches the same function.
    ScriptValue args[2];
    ScriptValue_SetReal(&args[0], 4);
    ScriptValue_SetReal(&args[1], 5);
    ScriptValue result;
    ScriptValue_SetReal(&result, 0);
    EXPECT_TRUE(Extension_CallFunction(0, nullptr, nullptr, 2, args, &result));
    EXPECT_EQ(result.real, 9.0);
    ScriptValue text;
    ScriptValue_SetString(&text, "runner");
    EXPECT_TRUE(Extension_CallByIndex(1, 1, &text, &result));
    ASSERT_EQ(result.Kind(), KIND_STRING);
    EXPECT_STREQ(result.str, "hello runner");
    ScriptValue_Free(&result);
    ScriptValue_Free(&text);
    EXPECT_EQ(Extension_GetFunctionName(1), "ext_greet");
}

TEST_F(ExtensionTest, AnInitFunctionOfThePackageRunsAndAMissingOneIsFatal)
{
    InstallLibrary("ExtensionTest.so");
    TestFile file = Library("ExtensionTest.dll");
    file.init = "ext_init";
    ASSERT_TRUE(Load({{"pkg", {file}}}));
    const double before = CallReal(3, {});
    EXPECT_TRUE(Extension_RunInitFunctions());
    EXPECT_EQ(CallReal(3, {}), before + 1);

    file.init = "no_such_init";
    ASSERT_TRUE(Load({{"pkg", {file}}}));
    EXPECT_FALSE(Extension_RunInitFunctions());
    ASSERT_NE(error_last, nullptr);
    EXPECT_STREQ(error_last, "Could not locate initialization function no_such_init");
}

TEST_F(ExtensionTest, AMissingLibraryPreparesAndItsCallsAnswerZero)
{
    ASSERT_TRUE(Load({{"pkg", {Library("Absent.dll")}}}));
    EXPECT_EQ(CallReal(0, {2, 3}), 0.0);
}

TEST_F(ExtensionTest, AnIdAboveTheTablesAnswersFalseAndLeavesTheResult)
{
    ASSERT_TRUE(Load({{"pkg", {Library("Absent.dll")}}}));
    ScriptValue result;
    ScriptValue_SetReal(&result, 12);
    EXPECT_FALSE(Extension_CallByIndex(4, 0, nullptr, &result));
    EXPECT_FALSE(Extension_CallByIndex(-1, 0, nullptr, &result));
    EXPECT_FALSE(Extension_CallFunction(4, nullptr, nullptr, 0, nullptr, &result));
    EXPECT_EQ(result.real, 12);
}

TEST_F(ExtensionTest, TheReservedPackageAddsNothingAndTheEarlierPackageWinsANameClash)
{
    TestFile reserved{"Absent.dll", 4, {{"reserved_fn", 50, "", {}}}, "never_run"};
    TestFile first{"Absent.dll", 4, {{"shared", 1, "", {}}}, ""};
    TestFile second{"Absent.dll", 4, {{"shared", 0, "", {}}, {"own", 2, "", {}}}, ""};
    ASSERT_TRUE(Load({{"VurlGames", {reserved}}, {"first", {first}}, {"second", {second}}}));
    EXPECT_EQ(Extension_Packages()[0], nullptr);
    EXPECT_EQ(Extension_TableSize(), 3);   // the reserved id 50 does not count
    EXPECT_EQ(Extension_FindFunction("reserved_fn"), -1);
    EXPECT_EQ(Extension_FindFunction("shared"), 1);
    EXPECT_EQ(Extension_FindFunction("own"), 2);
    // Its init function is never looked for.
    EXPECT_TRUE(Extension_RunInitFunctions());
}

TEST_F(ExtensionTest, LibraryNamesThatLeaveTheGameFolderAreRefused)
{
    InstallLibrary("ExtensionTest.so");
    std::filesystem::create_directories(gameFolder + "sub");
    InstallLibrary("sub/ExtensionTest.so");
    for (const char* name : {"sub/ExtensionTest.dll", "sub\\ExtensionTest.dll", "../ExtensionTest.dll"}) {
        SCOPED_TRACE(name);
        ClearLog();
        ASSERT_TRUE(Load({{"pkg", {Library(name)}}}));
        EXPECT_EQ(CallReal(0, {2, 3}), 0.0);
        EXPECT_NE(LogFind("refused"), std::string::npos);
    }
}

TEST_F(ExtensionTest, HugeIdsAreDroppedAndOffsetsOutsideTheDataAreDamage)
{
    ASSERT_TRUE(Load({{"pkg", {TestFile{"Absent.dll", 4, {{"big", 1 << 30, "", {}}, {"small", 3, "", {}}}, ""}}}}));
    EXPECT_EQ(Extension_TableSize(), 4);
    EXPECT_EQ(Extension_FindFunction("big"), -1);
    EXPECT_NE(LogFind("Extension function big has id 1073741824 outside"), std::string::npos);

    FormBuilder b(14);
    b.SetGeneral(FormGeneral{});
    b.SetOptions(FormOptions{});
    b.AddRawChunk("EXTN", {1, 0, 0, 0, 0xF0, 0xFF, 0xFF, 0x7F});   // one package far outside
    EXPECT_FALSE(LoadAndWalk(b.Build()));
    EXPECT_TRUE(GameData_IsDamaged());
}

} // namespace extension_test
