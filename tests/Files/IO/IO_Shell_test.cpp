#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "Files/IO/IO_Main.h"

namespace io_shell_test {

namespace fs = std::filesystem;

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::path(::testing::TempDir()) /
                 (std::string("io_shell_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string Read(const char* name) const
    {
        std::ifstream f(folder / name);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }

    // Waits up to five seconds for a file that a started program writes.
    bool WaitFor(const char* name) const
    {
        for (int i = 0; i < 500; ++i) {
            if (fs::exists(folder / name) && !Read(name).empty()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    fs::path folder;
};

TEST_F(ShellTest, AProgramRunsInTheFolderWithItsParametersAndIsWaitedFor)
{
    const char* parameters = "-c \"pwd > where.txt; echo \\\"$0\\\" > args.txt\" two\\\"words";
    ASSERT_TRUE(RunProcess("sh", parameters, folder.c_str(), true));
    // Waited for: the files are complete when the call returns.
    EXPECT_EQ(Read("where.txt"), fs::canonical(folder).string() + "\n");
    EXPECT_EQ(Read("args.txt"), "two\"words\n");
}

TEST_F(ShellTest, AMissingProgramGivesFalse)
{
    EXPECT_FALSE(RunProcess(nullptr, "x", nullptr, true));
    EXPECT_FALSE(RunProcess("/no/such/program", nullptr, nullptr, true));
    EXPECT_FALSE(RunProcess("no-such-program-of-loomcraft", nullptr, nullptr, false));
    EXPECT_FALSE(ShellOpen(nullptr, nullptr, nullptr));
    EXPECT_FALSE(ShellOpen("", nullptr, nullptr));
}

TEST_F(ShellTest, OpeningAProgramStartsItWithTheParameters)
{
    const fs::path script = folder / "tool.sh";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s|%s' \"$1\" \"$2\" > out.txt\n";
    fs::permissions(script, fs::perms::owner_all);
    ASSERT_TRUE(ShellOpen(script.c_str(), "\"a b\" c", folder.c_str()));
    ASSERT_TRUE(WaitFor("out.txt"));
    EXPECT_EQ(Read("out.txt"), "a b|c");
}

} // namespace io_shell_test
