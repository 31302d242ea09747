// The program itself: the loomcraft binary built beside this test program is
// started headless on small games written by the test, and its debug log and
// exit code are checked.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <cstring>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/ByteCodeGame.h"
#include "support/RoomFixture.h"
#include "support/TestPng.h"

extern char** environ;

namespace program_test {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The programs are built next to the test program: "loomcraft" runs the
// game, "loomcraft_demo" the demo game.
std::string ProgramTest_Binary(const char* name = "loomcraft")
{
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return "";
    return (fs::path(self).parent_path() / name).string();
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
        return WriteBlock(Fixture_RoomGame(rooms, codeEntries), name);
    }

    std::string WriteBlock(const std::vector<uint8_t>& block, const char* name)
    {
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

    // Starts the program with the arguments in the test's folder, with the
    // environment changed as given (an empty value removes the variable);
    // standard output and error go to out.txt and err.txt there.
    void StartWithEnvironment(const std::vector<std::string>& args,
                              const std::vector<std::pair<std::string, std::string>>& changes)
    {
        std::vector<std::string> all = {binary};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string entry = *e;
            bool changed = false;
            for (const auto& [name, value] : changes) changed = changed || entry.rfind(name + "=", 0) == 0;
            if (!changed) env.push_back(entry);
        }
        for (const auto& [name, value] : changes)
            if (!value.empty()) env.push_back(name + "=" + value);
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        const std::string out = folder + "/out.txt";
        const std::string err = folder + "/err.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        ASSERT_EQ(posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), envp.data()), 0);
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

// ---- The embedded demo game -----------------------------------------------------------------

// The texts appear in this order from `from` on; the position after the last.
size_t ProgramTest_ExpectInOrder(const std::string& text, const std::vector<std::string>& lines, size_t from = 0)
{
    size_t at = from;
    for (const std::string& line : lines) {
        const size_t found = text.find(line, at);
        EXPECT_NE(found, std::string::npos) << "missing or out of order: " << line;
        if (found == std::string::npos) return std::string::npos;
        at = found + line.size();
    }
    return at;
}

// What the demo logs from its start to its end, in order.
std::vector<std::string> ProgramTest_DemoEventOrder()
{
    const std::string c = "demo: obj_demo_controller(100001): ";
    std::vector<std::string> lines = {
        // create events in placement order, then game start and room start
        c + "create", "demo: obj_demo_walker(100002): create", "demo: obj_demo_walker(100003): create",
        c + "game start", c + "audio_play_sound(snd_demo_chime): ", c + "room start: demoroom, 2 walkers",
        "StartGame() - DONE", "Entering main loop."};
    for (int step = 1; step <= 3; ++step)
        for (const char* event : {"begin step", "step", "end step", "draw"})
            lines.push_back(c + "step " + std::to_string(step) + ": " + event + "\n");
    for (const std::string& line :
         {c + "second 1 (step 29): 2 walkers, 0 sparks", std::string("demo: obj_demo_spark(100004): create"),
          c + "made spark 100004", std::string("demo: obj_demo_spark(100004): destroy"),
          c + "second 2 (step 59)", c + "second 3 (step 89)", c + "the demo is over: game_end",
          std::string("Left the main loop after 89 steps"), c + "room end", c + "game end after 89 steps"})
        lines.push_back(line);
    return lines;
}

TEST_F(ProgramTest, TheEmbeddedDemoRunsHeadlessToItsEndAndLogsItsEvents)
{
    binary = ProgramTest_Binary("loomcraft_demo");
    Start({"-headless", "-debugoutput", log});
    EXPECT_EQ(WaitForExit(), 0);
    const std::string text = ProgramTest_Read(log);
    EXPECT_NE(text.find("RunnerLoadGame: (null)"), std::string::npos) << text;
    EXPECT_NE(ExpectStartLabels(text), std::string::npos) << text;
    EXPECT_NE(ProgramTest_ExpectInOrder(text, ProgramTest_DemoEventOrder()), std::string::npos) << text;
    // The walker placed at x 400 walks 8 a step and leaves the room once.
    EXPECT_NE(text.find("demo: obj_demo_walker(100003): left the room"), std::string::npos) << text;
    EXPECT_EQ(text.find("ERROR"), std::string::npos) << text;
    // The chime plays once through the built-in: the first instance id when an
    // audio device opens, -1 on a machine without one; OpenAL reports nothing.
    std::smatch m;
    ASSERT_TRUE(std::regex_search(text, m, std::regex("audio_play_sound\\(snd_demo_chime\\): (-?\\d+)\n"))) << text;
    EXPECT_TRUE(m[1].str() == "400001" || m[1].str() == "-1") << m[1].str();
    EXPECT_EQ(text.find("audio_play_sound(snd_demo_chime)", m.position(0) + 1), std::string::npos) << text;
    EXPECT_EQ(text.find("OpenAL error"), std::string::npos) << text;
    // The Ogg file the build put beside the program is found and streamed once:
    // a stream id, then a voice (or -1 without an audio device), and the stream
    // is destroyed at game end.
    const std::string c = "demo: obj_demo_controller(100001): ";
    ASSERT_TRUE(std::regex_search(text, m, std::regex("audio_create_stream\\(demo_stream\\.ogg\\): (-?\\d+)\n")))
        << text;
    const std::string stream = m[1].str();
    EXPECT_TRUE(stream == "-1" || std::stol(stream) >= 300000) << stream;
    EXPECT_EQ(text.find("audio_create_stream(demo_stream.ogg)", m.position(0) + 1), std::string::npos) << text;
    if (stream != "-1") {
        ASSERT_TRUE(std::regex_search(text, m, std::regex("audio_play_sound\\(demo_stream\\.ogg\\): (-?\\d+)\n")))
            << text;
        EXPECT_TRUE(m[1].str() == "-1" || std::stol(m[1].str()) >= 400000) << m[1].str();
        EXPECT_EQ(text.find("audio_play_sound(demo_stream.ogg)", m.position(0) + 1), std::string::npos) << text;
        EXPECT_NE(ProgramTest_ExpectInOrder(text, {c + "game start", c + "audio_create_stream(demo_stream.ogg): ",
                                                   c + "audio_play_sound(demo_stream.ogg): ",
                                                   c + "game end after 89 steps",
                                                   c + "audio_destroy_stream(demo_stream.ogg): "}),
                  std::string::npos)
            << text;
    }
    EXPECT_EQ(text.find("could not find audio file"), std::string::npos) << text;
    EXPECT_EQ(text.find("could not file file"), std::string::npos) << text;
    // The font file the build put beside the program becomes the first font.
    EXPECT_NE(ProgramTest_ExpectInOrder(text, {c + "game start", c + "font_add(DejaVuSans.ttf): 0\n"}),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("unable to find font file"), std::string::npos) << text;
}

TEST_F(ProgramTest, WithoutADisplayTheDemoRunsInAWindowDrawnOffScreenAndLogsToStandardOutput)
{
    binary = ProgramTest_Binary("loomcraft_demo");
    // No X display, no Wayland session, no driver chosen.
    StartWithEnvironment({}, {{"SDL_VIDEODRIVER", ""}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""},
                              {"XDG_RUNTIME_DIR", ""}});
    EXPECT_EQ(WaitForExit(), 0);
    const std::string out = ProgramTest_Read(folder + "/out.txt");
    const std::string err = ProgramTest_Read(folder + "/err.txt");
    EXPECT_NE(ProgramTest_ExpectInOrder(out, ProgramTest_DemoEventOrder()), std::string::npos) << out;
    // No complaint of a desktop driver that cannot start.
    EXPECT_EQ(err.find("XDG_RUNTIME_DIR"), std::string::npos) << err;
    EXPECT_EQ(out.find("Failed to create mainwindow"), std::string::npos) << out;
}

TEST_F(ProgramTest, AFrameOfTheDemoShowsItsGroundTitleAndSpriteInTheScreenshotItWasAskedFor)
{
    binary = ProgramTest_Binary("loomcraft_demo");
    // Drawn off screen on the software rasteriser; the save area in the
    // test's folder.
    StartWithEnvironment({}, {{"SDL_VIDEODRIVER", "offscreen"}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""},
                              {"XDG_DATA_HOME", folder}, {"LOOMCRAFT_DEMO_SCREENSHOT", "frame.png"}});
    EXPECT_EQ(WaitForExit(), 0);
    const std::string out = ProgramTest_Read(folder + "/out.txt");
    EXPECT_NE(out.find("screen_save(frame.png)"), std::string::npos) << out;
    const std::string png = ProgramTest_Read(folder + "/LoomcraftDemo/frame.png");
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    ASSERT_TRUE(TestPng_Decode(reinterpret_cast<const uint8_t*>(png.data()), png.size(), &w, &h, &px)) << out;
    ASSERT_EQ(w, 640);
    ASSERT_EQ(h, 480);
    const auto at = [&](int x, int y) { return px[static_cast<size_t>(y) * w + x]; };
    EXPECT_EQ(at(320, 460), 0xFF407030u) << "the ground";
    EXPECT_EQ(at(600, 300), 0xFF183850u) << "the room colour";
    EXPECT_EQ(at(250, 85), 0xFF404040u) << "inside the title's frame";
    EXPECT_EQ(at(16, 50), 0xFFFFFFFFu) << "the title's frame";
    // The spark of the second second, at the room's centre, by its sprite.
    EXPECT_EQ(at(320, 240), 0xFFFFFFFFu) << "the spark's core";
    EXPECT_EQ(at(320, 230), 0xFFFFD030u) << "the spark";
    // The title's text in the font from the font file.
    int lit = 0;
    for (int y = 20; y < 90; ++y)
        for (int x = 24; x < 200; ++x) lit += (at(x, y) & 0xFFu) > 0xC0u;
    EXPECT_GT(lit, 200) << "the title's text";
    // Smoothed glyph edges: grey between the frame's fill and white. The
    // built-in font has one bit per pixel and draws none, so the title is in
    // the font loaded from the file.
    int smoothed = 0;
    for (int y = 20; y < 90; ++y)
        for (int x = 24; x < 200; ++x) smoothed += at(x, y) != 0xFF404040u && at(x, y) != 0xFFFFFFFFu;
    EXPECT_GT(smoothed, 200) << "the title's glyph edges";
}

// The program without arguments runs the game: its controller starts in the
// boot room and the intro asks the settings file for its first-start flags,
// which are then written back as "0".
TEST_F(ProgramTest, WithoutArgumentsTheGameStartsAndWritesItsFirstStartFlags)
{
    StartWithEnvironment({"-headless", "-debugoutput", log}, {{"XDG_DATA_HOME", folder + "/xdg"}});
    // The settings file is written more than once (first with its defaults,
    // then with the flags the intro turns off), and a read can land mid-write:
    // poll until the flags are there or time runs out.
    const auto flagsWritten = [](const std::string& o) {
        for (const char* key : {"brightnesscheck", "globalconversion", "OScheck"})
            if (o.find(std::string(key) + "=\"0\"") == std::string::npos) return false;
        return true;
    };
    std::string options;
    const auto end = Clock::now() + std::chrono::seconds(60);
    while (!flagsWritten(options) && Clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (!fs::exists(folder + "/xdg")) continue;
        for (const auto& e : fs::recursive_directory_iterator(folder + "/xdg"))
            if (e.path().filename() == "options.cfg") options = ProgramTest_Read(e.path().string());
    }
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    EXPECT_EQ(WaitForExit(), 0);
    const std::string text = ProgramTest_Read(log);
    EXPECT_NE(text.find("RunnerLoadGame: (null)"), std::string::npos) << text;
    EXPECT_EQ(text.find("demo:"), std::string::npos) << text;
    EXPECT_NE(options.find("[STARTUP]"), std::string::npos) << options;
    for (const char* key : {"brightnesscheck", "globalconversion", "OScheck"})
        EXPECT_NE(options.find(std::string(key) + "=\"0\""), std::string::npos) << key << "\n" << options;
}

TEST_F(ProgramTest, AGameFileNamedOnTheCommandLineRunsInsteadOfTheDemo)
{
    // Its room's creation code ends the headless run.
    FixtureRoom room;
    room.creationCode = 0;
    const std::string game = WriteGame({room}, 1, "fixture.win");
    Start({"-headless", "-game", game, "-debugoutput", log});
    EXPECT_EQ(WaitForExit(), 0);
    const std::string text = ProgramTest_Read(log);
    EXPECT_NE(text.find("Loaded File " + game), std::string::npos) << text;
    EXPECT_NE(text.find("StartGame()\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("demo:"), std::string::npos) << text;
}

TEST_F(ProgramTest, AByteCodeGameRunsItsEventsAndScriptsThroughTheInterpreter)
{
    // The create event calls a script and prints; the room's creation code
    // prints what the event stored and a script_execute result, and ends
    // the headless run. What the game prints goes to the "-output" file.
    const std::string game = WriteBlock(Fixture_ByteCodeGame(), "byte code.win");
    const std::string output = folder + "/output.txt";
    Start({"-headless", "-game", game, "-debugoutput", log, "-output", output});
    EXPECT_EQ(WaitForExit(), 0);
    const std::string text = ProgramTest_Read(log);
    EXPECT_NE(text.find("Byte code game\n"), std::string::npos) << text;
    EXPECT_NE(text.find("StartGame()\n"), std::string::npos) << text;
    EXPECT_EQ(ProgramTest_Read(output), "create event ran\n42\n8\n");
}

TEST_F(ProgramTest, DamagedByteCodeIsAFatalErrorThatEndsTheProcess)
{
    const std::string game = WriteBlock(Fixture_ByteCodeGame(true), "damaged.win");
    const std::string output = folder + "/output.txt";
    Start({"-headless", "-game", game, "-debugoutput", log, "-output", output});
    EXPECT_EQ(WaitForExit(), 255);   // exit code -1
    const std::string text = ProgramTest_Read(output);
    EXPECT_NE(text.find("Damaged byte code in gml_Object_obj_counter_Create_0 at offset 0x00000028: branch target"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("create event ran"), std::string::npos) << text;
}

// ---- Bad input ------------------------------------------------------------------------------

// A run on a file that is not a sound game: what it shows and how it ends.
struct BadGameCase {
    std::string label;
    std::vector<std::string> args;   // after -headless; "@" stands for the path
    std::string path;                // the game path (inside the test's folder unless absolute)
    std::string expected;            // the text the message starts with, "@" for the path
};

class ProgramBadInputTest : public ProgramTest {
protected:
    // A valid game whose first room's creation code ends the headless run.
    static std::vector<uint8_t> EndingGame()
    {
        FixtureRoom room;
        room.creationCode = 0;
        return Fixture_RoomGame({room}, 1);
    }

    static void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
    {
        fs::create_directories(fs::path(path).parent_path());
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // Runs the program headless with the arguments, the private temporary
    // folder and the save area inside the test's folder; the exit code.
    int Run(const std::vector<std::string>& args)
    {
        fs::create_directories(folder + "/tmp");
        std::vector<std::string> all = {"-headless"};
        all.insert(all.end(), args.begin(), args.end());
        StartWithEnvironment(all, {{"TMPDIR", folder + "/tmp"}, {"XDG_DATA_HOME", folder + "/xdg"}});
        return WaitForExit();
    }

    // Nothing is left in the temporary folder.
    void ExpectNothingLeftBehind(const std::string& label)
    {
        for (const auto& e : fs::directory_iterator(folder + "/tmp")) ADD_FAILURE() << label << ": left " << e.path();
    }
};

TEST_F(ProgramBadInputTest, EveryBadGameFileGivesItsMessageAndAFailingExitWithNothingLeftBehind)
{
    const std::vector<uint8_t> valid = EndingGame();
    std::mt19937 random(57);
    auto noise = [&](size_t n) {
        std::vector<uint8_t> b(n);
        for (uint8_t& v : b) v = static_cast<uint8_t>(random());
        return b;
    };
    std::vector<BadGameCase> cases;
    auto damaged = [&](const std::string& label, const std::vector<uint8_t>& bytes) {
        const std::string path = folder + "/" + label + ".win";
        WriteBytes(path, bytes);
        cases.push_back({label, {"-game", "@"}, path, "The game data is damaged: "});
    };
    damaged("empty", {});
    damaged("noise", noise(5000));
    std::vector<uint8_t> form = noise(3000);
    std::memcpy(form.data(), "FORM", 4);
    damaged("form-and-noise", form);
    for (size_t cut : {size_t(1), size_t(4), size_t(8), size_t(9), size_t(12), size_t(16), size_t(40),
                       valid.size() / 4, valid.size() / 2, valid.size() * 3 / 4, valid.size() - 4, valid.size() - 1})
        damaged("cut-" + std::to_string(cut), std::vector<uint8_t>(valid.begin(), valid.begin() + valid.size() - cut));
    // The first chunk's size word says 0x7FFFFFFF.
    std::vector<uint8_t> huge = valid;
    const uint32_t big = 0x7FFFFFFFu;
    std::memcpy(huge.data() + 12, &big, 4);
    damaged("chunk-size", huge);

    const std::string folderPath = folder + "/a folder.win";
    fs::create_directories(folderPath);
    cases.push_back({"folder", {"-game", "@"}, folderPath, "Unable to find game!!: @ (it is a folder)"});
    cases.push_back({"missing", {"-game", "@"}, folder + "/missing.win", "Unable to find game!!: @ (not found)"});
    for (const uint64_t size : {uint64_t(0x7FFFFFF0u), uint64_t(0x80000000u)}) {
        const std::string path = folder + "/sparse-" + std::to_string(size) + ".win";
        WriteBytes(path, valid);
        fs::resize_file(path, size);
        cases.push_back({"sparse " + std::to_string(size), {"-game", "@"}, path,
                         "Unable to find game!!: @ (it is too large: " + std::to_string(size) + " bytes"});
    }
    if (geteuid() != 0) {   // the superuser reads every file
        const std::string path = folder + "/unreadable.win";
        WriteBytes(path, valid);
        fs::permissions(path, fs::perms::none);
        cases.push_back({"unreadable", {"-game", "@"}, path, "Unable to find game!!: @ (permission denied)"});
    }
    cases.push_back({"-game without a file", {"-game"}, "", "-game needs the path of a game file after it"});
    cases.push_back({"-game with an empty file", {"-game", ""}, "", "-game needs the path of a game file after it"});

    for (const BadGameCase& c : cases) {
        std::vector<std::string> args = c.args;
        for (std::string& a : args)
            if (a == "@") a = c.path;
        std::string expected = c.expected;
        if (const size_t at = expected.find('@'); at != std::string::npos) expected.replace(at, 1, c.path);
        EXPECT_EQ(Run(args), 1) << c.label;
        const std::string err = ProgramTest_Read(folder + "/err.txt");
        EXPECT_NE(err.find("] " + expected), std::string::npos) << c.label << ":\n" << err;
        EXPECT_EQ(err.find("Direct3D"), std::string::npos) << c.label << ":\n" << err;
        ExpectNothingLeftBehind(c.label);
    }
}

TEST_F(ProgramBadInputTest, AValidGameAtAnOddPathRunsAndAMissingOneIsNamedExactly)
{
    const std::vector<uint8_t> valid = EndingGame();
    // Over 1,024 bytes: nested folders of 200-byte names.
    std::string deep = folder;
    for (int i = 0; i < 6; ++i) deep += "/" + std::string(200, static_cast<char>('a' + i));
    const std::vector<std::string> paths = {
        folder + "/with spaces/my game.win",
        folder + "/say \"hi\"/\"quoted\" game.win",
        folder + "/back\\slash\\/game\\.win",
        folder + "/trailing backslash\\",
        folder + "/\xC3\xA9t\xC3\xA9 \xE6\xB8\xB8\xE6\x88\xAF/j\xC3\xBC" "ego.win",
        deep + "/game.win",
    };
    ASSERT_GT(paths.back().size(), 1024u);
    for (const std::string& path : paths) {
        WriteBytes(path, valid);
        EXPECT_EQ(Run({"-game", path, "-debugoutput", log}), 0) << path;
        const std::string text = ProgramTest_Read(log);
        EXPECT_NE(text.find("Loaded File " + path), std::string::npos) << path << ":\n" << text;
        ExpectNothingLeftBehind(path);
        fs::remove(path);
        // Gone: the message names the same path.
        EXPECT_EQ(Run({"-game", path}), 1) << path;
        const std::string err = ProgramTest_Read(folder + "/err.txt");
        EXPECT_NE(err.find("] Unable to find game!!: " + path + " (not found)"), std::string::npos) << err;
        ExpectNothingLeftBehind(path);
    }
    // A relative path from the working folder.
    WriteBytes(folder + "/rel dir/g.win", valid);
    EXPECT_EQ(Run({"-game", "rel dir/g.win", "-debugoutput", log}), 0);
    EXPECT_NE(ProgramTest_Read(log).find("Loaded File " + folder + "/rel dir/g.win"), std::string::npos);
}

} // namespace program_test
