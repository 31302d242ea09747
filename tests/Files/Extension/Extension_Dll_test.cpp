// External library functions: the call in the platform's convention for
// every mix of texts and reals, libraries loaded only from the game's install
// folder, and the external-call built-ins with their error texts.
#include "Files/Extension/Extension_Dll.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <string>
#include <vector>

#include "../Support/LoadSaveTestUtil.h"
#include "Files/Function/Function_Misc.h"
#include "Files/Runner/Runner_Form.h"
#include "support/BuiltinTestUtil.h"

namespace extdll_test {

// Functions with the signatures scripts bind.
double ExtTest_Mixed(double a, const char* b, double c) { return a * 100 + static_cast<double>(std::strlen(b)) * 10 + c; }
double ExtTest_Sixteen(double a1, double a2, double a3, double a4, double a5, double a6, double a7, double a8,
                       double a9, double a10, double a11, double a12, double a13, double a14, double a15, double a16)
{
    // Each argument weighted by its place: a swapped pair shows.
    return a1 * 1 + a2 * 2 + a3 * 3 + a4 * 4 + a5 * 5 + a6 * 6 + a7 * 7 + a8 * 8 + a9 * 9 + a10 * 10 + a11 * 11 +
           a12 * 12 + a13 * 13 + a14 * 14 + a15 * 15 + a16 * 16;
}
const char* ExtTest_Second(const char*, const char* b) { return b; }
double ExtTest_None() { return 7; }

TEST(ExternalInvoke, EveryMixOfTextsAndRealsReachesTheFunctionInOrder)
{
    SExternalArg mixed[3] = {{2, nullptr}, {0, "abcd"}, {5, nullptr}};
    EXPECT_EQ(ExternalDll_Invoke(reinterpret_cast<void*>(&ExtTest_Mixed), 3, mixed, 0b010, false, nullptr), 245.0);

    SExternalArg sixteen[16];
    double expected = 0;
    for (int i = 0; i < 16; ++i) {
        sixteen[i] = {double(i + 1), nullptr};
        expected += double(i + 1) * (i + 1);
    }
    EXPECT_EQ(ExternalDll_Invoke(reinterpret_cast<void*>(&ExtTest_Sixteen), 16, sixteen, 0, false, nullptr),
              expected);

    SExternalArg texts[2] = {{0, "first"}, {0, "second"}};
    const char* text = nullptr;
    ExternalDll_Invoke(reinterpret_cast<void*>(&ExtTest_Second), 2, texts, 0b11, true, &text);
    EXPECT_STREQ(text, "second");
    EXPECT_EQ(ExternalDll_Invoke(reinterpret_cast<void*>(&ExtTest_None), 0, nullptr, 0, false, nullptr), 7.0);
    // More than 16 arguments call nothing.
    EXPECT_EQ(ExternalDll_Invoke(reinterpret_cast<void*>(&ExtTest_None), 17, sixteen, 0, false, nullptr), 0.0);
}

// The math library's file, copied into the test's folders as a game's library.
std::string MathLibraryFile()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(static_cast<double (*)(double, double)>(&std::pow)), &info) == 0 ||
        info.dli_fname == nullptr) {
        return "";
    }
    return info.dli_fname;
}

class ExternalBuiltinTest : public LoadSaveTest {
protected:
    void SetUp() override
    {
        LoadSaveTest::SetUp();
        saved = g_NoExternalCalls;
        g_NoExternalCalls = false;
        RegisterMiscFunctions();
        library = MathLibraryFile();
        ASSERT_FALSE(library.empty());
    }
    void TearDown() override
    {
        ExternalDll_FreeAll();
        g_NoExternalCalls = saved;
        LoadSaveTest::TearDown();
    }
    void Install(const std::string& path)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::filesystem::copy_file(library, path, std::filesystem::copy_options::overwrite_existing);
    }
    SeenReport Define(TestValue& r, std::initializer_list<TestArg> args)
    {
        return ReportSeenDuring([&] { CallBuiltin("external_define", r, args); });
    }
    BuiltinTableScope scope;
    bool saved = false;
    std::string library;
};

TEST_F(ExternalBuiltinTest, ALibraryOfTheInstallFolderIsBoundAndCalled)
{
    Install(gameFolder + "MathLib.so");
    TestValue r;
    // ".dll" stands for ".so"; the letter case of the file need not match.
    EXPECT_EQ(Define(r, {"mathlib.dll", "pow", 0, 0, 2, 0, 0}).text, "");
    ASSERT_EQ(r->Kind(), KIND_REAL);
    const double pow = r->real;
    EXPECT_GE(pow, 0.0);
    EXPECT_EQ(CallReal("external_call", {pow, 2, 10}), 1024.0);
    EXPECT_EQ(CallReal("external_call2", {pow, 3, 2}), 9.0);
    // A wrong number of arguments calls nothing.
    EXPECT_EQ(CallReal("external_call", {pow, 2}), 0.0);
    EXPECT_EQ(CallReal("external_call3", {pow, 2, 10, 1}), 0.0);

    // A text argument with a real result; the fixed form's last argument is
    // the result kind.
    const double nan = CallReal("external_define1", {"mathlib.dll", "nan", 1, 0});
    EXPECT_TRUE(std::isnan(CallReal("external_call1", {nan, ""})));
    const double fma = CallReal("external_define3", {"mathlib.dll", "fma", 0, 0, 0, 0});
    EXPECT_EQ(CallReal("external_call", {fma, 2, 3, 4}), 10.0);

    // After the library is freed its functions return real 0.
    CallBuiltin("external_free", r, {"mathlib.dll"});
    EXPECT_EQ(CallReal("external_call", {pow, 2, 10}), 0.0);
    EXPECT_EQ(CallReal("external_call", {fma, 2, 3, 4}), 0.0);
    // Defined again, it is loaded again.
    const double again = CallReal("external_define2", {"mathlib.dll", "pow", 0, 0, 0});
    EXPECT_EQ(CallReal("external_call", {again, 2, 3}), 8.0);
}

TEST_F(ExternalBuiltinTest, LibrariesOutsideTheInstallFolderAreNeverLoaded)
{
    Install(savePrefix + "saved.so");          // the game can write here: refused
    Install(root + "/elsewhere/other.so");     // outside every folder: refused
    std::filesystem::create_symlink(root + "/elsewhere/other.so", gameFolder + "linked.so");
    TestValue r;
    for (const std::string& name : std::vector<std::string>{"saved.dll", root + "/elsewhere/other.so", "linked.dll",
                                                           "missing.dll", "../elsewhere/other.so"}) {
        const SeenReport seen = Define(r, {name.c_str(), "pow", 0, 0, 2, 0, 0});
        EXPECT_EQ(r->real, -1.0) << name;
        EXPECT_TRUE(seen.Contains("Error defining an external function.")) << name << ": " << seen.text;
        EXPECT_FALSE(seen.fatal);
    }
    // A missing export is refused as well.
    Install(gameFolder + "mathlib.so");
    EXPECT_TRUE(Define(r, {"mathlib.dll", "no_such_export", 0, 0, 0}).Contains("Error defining an external function."));
}

TEST_F(ExternalBuiltinTest, ArgumentErrorsOfTheGeneralDefine)
{
    TestValue r;
    const struct {
        std::initializer_list<TestArg> args;
        const char* text;
    } cases[] = {
        {{"a.dll", "f", 0, 0, 2, 0}, "Wrong number of arguments to external_define()"},
        {{"a.dll", "f", 0, 0}, "Wrong number of arguments to external_define()"},
        {{"a.dll", "f", 0, 0, 17, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         "DLL functions can have at most 16 arguments"},
        {{"a.dll", "f", 0, 0, 5, 0, 0, 1, 0, 0}, "DLL functions with more than 4 arguments cannot have string arguments"},
    };
    for (const auto& c : cases) {
        ScriptValue_Free(&r.v);
        const SeenReport seen = Define(r, c.args);
        EXPECT_TRUE(seen.Contains(c.text)) << seen.text;
        EXPECT_FALSE(seen.fatal);
        EXPECT_EQ(r->Kind(), KIND_UNDEFINED) << c.text;
    }
    // Calls of an id that names nothing, or with more than 16 arguments.
    EXPECT_EQ(CallReal("external_call", {42}), 0.0);
    EXPECT_EQ(CallReal("external_call", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}), 0.0);
}

} // namespace extdll_test
