// The program itself: the loomcraft binary built beside this test program is
// started headless on small games written by the test, and its debug log and
// exit code are checked.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/RoomFixture.h"

extern char** environ;

namespace program_test {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The program is built next to the test program.
std::string ProgramTest_Binary()
{
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return "";
    return (fs::path(self).parent_path() / "loomcraft").string();
}

std::string ProgramTest_Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        binary = ProgramTest_Binary();
        ASSERT_TRUE(fs::exists(binary)) << "the program is not built beside the tests: " << binary;
        folder = ::testing::TempDir() + "program_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(folder);
        fs::create_directories(folder);
        log = folder + "/debug log.txt";
    }

    void TearDown() override
    {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        fs::remove_all(folder);
    }

    std::string WriteGame(const std::vector<FixtureRoom>& rooms, int codeEntries, const char* name)
    {
        const std::vector<uint8_t> block = Fixture_RoomGame(rooms, codeEntries);
        const std::string path = folder + "/" + name;
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(block.size()));
        return path;
    }

    // Starts the program with the arguments (standard output and error go
    // nowhere), in the test's folder.
    void Start(const std::vector<std::string>& args)
    {
        std::vector<std::string> all = {binary};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        ASSERT_EQ(posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
    }

    // Waits until the log holds the text `count` times.
    bool WaitForLog(const std::string& text, int count = 1, int seconds = 60)
    {
        const auto end = Clock::now() + std::chrono::seconds(seconds);
        while (Clock::now() < end) {
            const std::string t = ProgramTest_Read(log);
            int n = 0;
            for (size_t at = t.find(text); at != std::string::npos; at = t.find(text, at + 1)) ++n;
            if (n >= count) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    // The exit code, or -1 when the program did not end in time (or not by
    // itself).
    int WaitForExit(int seconds = 60)
    {
        const auto end = Clock::now() + std::chrono::seconds(seconds);
        while (Clock::now() < end) {
            int status = 0;
            const pid_t r = waitpid(pid, &status, WNOHANG);
            if (r == pid) {
                pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return -1;
    }

    // The start labels appear in order from `from` on; the position of the last.
    static size_t ExpectStartLabels(const std::string& text, size_t from = 0)
    {
        const char* const labels[] = {"Get Resolution\n", "Create Window\n", "Init Graphics\n", "IO Init\n",
                                      "Process Messages\n", "Splash!\n", "Start Frame\n", "Part Create Textures\n",
                                      "Debug Init Remote Interface\n", "VM Init\n", "Create Score Form\n",
                                      "Create Load Form\n", "Create Error Form\n", "Do The Work\n"};
        size_t at = from;
        for (const char* label : labels) {
            const size_t found = text.find(label, at);
            EXPECT_NE(found, std::string::npos) << "missing or out of order: " << label;
            if (found == std::string::npos) return std::string::npos;
            at = found;
        }
        return at;
    }

    std::string binary;
    std::string folder;
    std::string log;
    pid_t pid = -1;
};

TEST_F(ProgramTest, AHeadlessRunStartsRunsFramesAtTheRoomSpeedAndEndsWhenAsked)
{
    const std::string game = WriteGame({FixtureRoom{"empty", 320, 240, 20, -1}}, 0, "empty room.win");
    Start({"-headless", "-game", game, "-debugoutput", log});
    ASSERT_TRUE(WaitForLog("Entering main loop.\n")) << ProgramTest_Read(log);
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    EXPECT_EQ(WaitForExit(), 0);

    const std::string text = ProgramTest_Read(log);
    EXPECT_NE(text.find("RunnerLoadGame: " + game), std::string::npos) << text;
    EXPECT_NE(ExpectStartLabels(text), std::string::npos) << text;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(text, m, std::regex("Left the main loop after (\\d+) steps \\((\\d+) fps\\)")))
        << text;
    const int steps = std::stoi(m[1].str());
    const int fps = std::stoi(m[2].str());
    // 20 frames a second: about 50 in 2.5 seconds, and 20 in the last whole
    // second (a loaded machine may lose one or two).
    EXPECT_GE(fps, 17);
    EXPECT_LE(fps, 21);
    EXPECT_GE(steps, 30);
    EXPECT_LE(steps, 60);
}

TEST_F(ProgramTest, AGameThatEndsItselfEndsTheHeadlessRun)
{
    // The first room has creation code: a headless run ends after it ran.
    const std::string game = WriteGame({FixtureRoom{"start", 320, 240, 30, 0}}, 1, "ends.win");
    Start({"-headless", "-game", game, "-debugoutput", log});
    EXPECT_EQ(WaitForExit(), 0);
    const std::string text = ProgramTest_Read(log);
    EXPECT_NE(ExpectStartLabels(text), std::string::npos) << text;
    EXPECT_NE(text.find("StartGame()\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("Entering main loop."), std::string::npos) << text;
}

TEST_F(ProgramTest, AnExitGameRunsTheWholeStartAgainInTheSameProcess)
{
    const std::string first = WriteGame({FixtureRoom{"empty", 320, 240, 30, -1}}, 0, "first.win");
    const std::string second = WriteGame({FixtureRoom{"start", 320, 240, 30, 0}}, 1, "second.win");
    Start({"-headless", "-game", first, "-exit", second, "-debugoutput", log});
    ASSERT_TRUE(WaitForLog("Entering main loop.\n")) << ProgramTest_Read(log);
    // Ending the first game starts the second, whose creation code ends the run.
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    EXPECT_EQ(WaitForExit(), 0);

    const std::string text = ProgramTest_Read(log);
    const size_t firstLoad = text.find("RunnerLoadGame: " + first);
    const size_t secondLoad = text.find("RunnerLoadGame: " + second);
    ASSERT_NE(firstLoad, std::string::npos) << text;
    ASSERT_NE(secondLoad, std::string::npos) << text;
    EXPECT_LT(firstLoad, secondLoad);
    const size_t firstStart = ExpectStartLabels(text, firstLoad);
    EXPECT_LT(firstStart, secondLoad);
    EXPECT_NE(ExpectStartLabels(text, secondLoad), std::string::npos) << text;
    EXPECT_EQ(text.find("Entering main loop.", secondLoad), std::string::npos);
}

} // namespace program_test
