// The test program's entry: tests run headless (no dialogs, no echo of the
// consoles to standard output).
//
// Every test process gets a private temporary folder of its own (made with
// mkdtemp) and points TMPDIR at it, so files the tests name after the process
// id, or by a fixed name, can never meet those of another process: ctest runs
// tests in parallel, process ids are reused, and a death test's files stay
// behind. The re-run child of a death test inherits the folder through the
// environment, so parent and child still find each other's files. The folder
// is removed when the process that made it finishes its tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

#include "Files/Code/Code_Error.h"

namespace testmain {

const char* const kOwnFolderVariable = "LOOMCRAFT_TEST_OWN_TMPDIR";

// Makes the private folder and gives its path, or "" when this process
// inherited one (a death test's child) or none could be made.
std::string TestMain_MakePrivateTempFolder()
{
    const char* inherited = std::getenv(kOwnFolderVariable);
    if (inherited != nullptr && inherited[0] != 0) return "";
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && base[0] != 0 ? base : "/tmp") + "/loomcraft_tests_XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) return "";
    setenv(kOwnFolderVariable, pattern.c_str(), 1);
    setenv("TMPDIR", pattern.c_str(), 1);
    unsetenv("TEST_TMPDIR");   // ::testing::TempDir() would prefer it over TMPDIR
    return pattern;
}

} // namespace testmain

int main(int argc, char** argv)
{
    const std::string privateFolder = testmain::TestMain_MakePrivateTempFolder();
    ::testing::InitGoogleTest(&argc, argv);
    g_Headless = true;
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const int result = RUN_ALL_TESTS();
    if (!privateFolder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(privateFolder, ignored);
    }
    return result;
}
