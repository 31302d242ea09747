// Media-control playback: MP3 music through the media control layer (on the
// recording OpenAL stand-in, and once on OpenAL Soft's null back end), the
// CD built-ins without a CD device, and MCI_command.
#include "Files/Sound/Sound_Media.h"

#include <gtest/gtest.h>

#include <AL/al.h>

#include <cstdio>
#include <fstream>
#include <memory>

#include <unistd.h>

#include "Files/Option/Option_Main.h"
#include "Files/Sound/Audio_AL.h"
#include "Files/Sound/Sound_Hardware.h"
#include "Files/Sound/Sound_Main.h"
#include "Files/Support/LoadSave.h"
#include "Port/WinMM/WinMM_Mci.h"
#include "support/AudioTestUtil.h"
#include "support/BuiltinTestUtil.h"

using AudioTestUtil::MakeSilentMp3;
using AudioTestUtil::MciCommands;

class SoundMediaTest : public AudioTest {
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        folder = TempFolder();
        LoadSave_OverrideFolders(folder.c_str(), folder.c_str(), folder.c_str());
        StartAudio(false);
        AudioTestUtil::RecordMciCommands();
    }
    void WriteMp3(const std::string& name, int frames, int channels)
    {
        AudioTestUtil::WriteFile(folder + name, MakeSilentMp3(frames, channels));
    }
    // The commands sent that begin with the word.
    std::vector<std::string> CommandsOf(const std::string& word)
    {
        std::vector<std::string> out;
        for (const std::string& c : MciCommands()) {
            if (c.rfind(word + " ", 0) == 0) out.push_back(c);
        }
        return out;
    }
    // The source the last "play" started (sources are named by the fake from 1).
    uint32_t PlayedSource()
    {
        uint32_t source = 0;
        for (const std::string& c : fake.Calls()) {
            if (c.rfind("SourcePlay ", 0) == 0) source = static_cast<uint32_t>(std::stoul(c.substr(11)));
        }
        return source;
    }
    std::string folder;
};

TEST_F(SoundMediaTest, OpensTakeTheNextAliasAndAStopOfAPlayingFileStartsAgainAtOne)
{
    WriteMp3("a.mp3", 3, 2);
    WriteMp3("b.mp3", 3, 2);
    Mci_OpenMP3("a.mp3", false);
    Mci_OpenMP3("b.mp3", true);
    EXPECT_EQ(CommandsOf("open"), (std::vector<std::string>{
                                      "open \"" + folder + "a.mp3\" type mpegvideo alias MediaFile1",
                                      "open \"" + folder + "b.mp3\" type mpegvideo alias MediaFile2",
                                  }));
    EXPECT_EQ(CommandsOf("play"), (std::vector<std::string>{"play MediaFile1", "play MediaFile2 repeat"}));
    EXPECT_EQ(CommandsOf("set"), (std::vector<std::string>{
                                     "set MediaFile1 time format milliseconds", "set MediaFile1 seek exactly on",
                                     "set MediaFile2 time format milliseconds", "set MediaFile2 seek exactly on",
                                 }));
    EXPECT_TRUE(Mci_IsMP3Playing());
    EXPECT_EQ(LogFind("error"), std::string::npos) << Log();

    AudioTestUtil::RecordMciCommands();
    Mci_StopMP3();
    EXPECT_EQ(MciCommands(), (std::vector<std::string>{"status MediaFile2 mode", "seek MediaFile2 to start",
                                                        "stop MediaFile2", "close MediaFile2"}));
    EXPECT_EQ(g_MediaAliasNumber, 0);
    Mci_StopMP3();   // nothing open: nothing sent
    EXPECT_EQ(MciCommands().size(), 4u);
    Mci_CloseAllDevices();
    Mci_OpenMP3("b.mp3", false);
    EXPECT_EQ(CommandsOf("open").back(), "open \"" + folder + "b.mp3\" type mpegvideo alias MediaFile1");
}

TEST_F(SoundMediaTest, TheVolumeIsAThousandthsNumberAndTheSourceGain)
{
    WriteMp3("a.mp3", 3, 1);
    g_MusicVolume = 0.25f;
    Mci_OpenMP3("a.mp3", false);
    EXPECT_EQ(MciCommands().back(), "setaudio MediaFile1 volume to 250");
    Mci_SetMP3Volume(0.5f);
    EXPECT_EQ(MciCommands().back(), "setaudio MediaFile1 volume to 500");
    EXPECT_EQ(fake.SourceCopy(PlayedSource()).floats[AL_GAIN], 0.5f);
}

TEST_F(SoundMediaTest, TheSilentFixtureQueuesItsFramesTimes1152SamplesPerChannel)
{
    struct Case {
        int frames;
        int channels;
    };
    for (const Case c : {Case{5, 1}, Case{7, 2}}) {
        const std::string name = "silence" + std::to_string(c.channels) + ".mp3";
        WriteMp3(name, c.frames, c.channels);
        Mci_OpenMP3(name.c_str(), false);
        const CAudioFake::Source source = fake.SourceCopy(PlayedSource());
        const CAudioFake::Buffer buffer = fake.BufferCopy(source.buffer);
        EXPECT_EQ(buffer.data.size(), static_cast<size_t>(c.frames * 1152 * c.channels * 2)) << name;
        EXPECT_EQ(buffer.format, c.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16);
        EXPECT_EQ(buffer.frequency, 44100);
        EXPECT_EQ(source.state, AL_PLAYING);
        Mci_StopMP3();
    }
}

TEST_F(SoundMediaTest, AFileThatEndedByItselfIsClosedAtTheNextOpen)
{
    WriteMp3("a.mp3", 3, 1);
    Mci_OpenMP3("a.mp3", false);
    fake.FinishSource(PlayedSource());
    EXPECT_FALSE(Mci_IsMP3Playing());
    Mci_StopMP3();   // an ended file is not stopped
    EXPECT_TRUE(CommandsOf("close").empty());
    Mci_OpenMP3("a.mp3", false);
    EXPECT_EQ(CommandsOf("close"), (std::vector<std::string>{"close MediaFile1"}));
    EXPECT_EQ(CommandsOf("open").back(), "open \"" + folder + "a.mp3\" type mpegvideo alias MediaFile2");
    EXPECT_EQ(fake.CountCalls("DeleteSources"), 1);
    EXPECT_TRUE(Mci_IsMP3Playing());
}

TEST_F(SoundMediaTest, NamesOpenFromTheGameFolderAndBadOnesAreReported)
{
    // A missing file: the open fails and the sequence goes on.
    Mci_OpenMP3("missing.mp3", false);
    const std::string path = folder + "missing.mp3";
    EXPECT_NE(LogFind("error opening mp3 file " + path + " - The file could not be opened as MP3 audio.\n"),
              std::string::npos)
        << Log();
    EXPECT_NE(LogFind("error playing file for " + path + " - No media file is open under that name.\n"),
              std::string::npos);
    // An absolute name is taken as it is.
    WriteMp3("abs.mp3", 2, 1);
    AudioTestUtil::RecordMciCommands();
    Mci_OpenMP3((folder + "abs.mp3").c_str(), false);
    EXPECT_EQ(CommandsOf("open").back(), "open \"" + folder + "abs.mp3\" type mpegvideo alias MediaFile2");
    // A double quote would break the command: refused with the open error.
    ClearLog();
    AudioTestUtil::RecordMciCommands();
    Mci_OpenMP3("a\" type waveaudio alias x", false);
    EXPECT_TRUE(CommandsOf("open").empty());
    EXPECT_NE(LogFind("error opening mp3 file " + folder + "a\" type waveaudio alias x - "), std::string::npos) << Log();
}

TEST_F(SoundMediaTest, TheLayerAnswersOnlyTheCommandsItKnows)
{
    WriteMp3("a.mp3", 2, 2);
    char answer[64];
    const std::string open = "open \"" + folder + "a.mp3\" type mpegvideo alias Tune";
    const std::string openAgain = "open \"" + folder + "a.mp3\" type mpegvideo alias TUNE";
    ASSERT_EQ(mciSendString(open.c_str(), answer, sizeof answer, nullptr), 0);
    struct Case {
        const char* command;
        int32_t error;
        const char* answer;
    };
    const Case cases[] = {
        {"status tune mode", MCI_ERROR_NONE, "stopped"},
        {"play Tune", MCI_ERROR_NONE, ""},
        {"status Tune mode", MCI_ERROR_NONE, "playing"},
        {"setaudio Tune volume to 1001", MCI_ERROR_BAD_ARGUMENT, ""},
        {"setaudio Tune volume to loud", MCI_ERROR_BAD_ARGUMENT, ""},
        {"play Tune backwards", MCI_ERROR_BAD_ARGUMENT, ""},
        {"eject Tune", MCI_ERROR_UNRECOGNIZED_COMMAND, ""},
        {"status Other mode", MCI_ERROR_NOT_OPEN, ""},
        {"open \"x.wav\" type waveaudio alias w", MCI_ERROR_NO_DEVICE, ""},
        {"open cdaudio", MCI_ERROR_NO_DEVICE, ""},
        {"status cdaudio media present", MCI_ERROR_NO_DEVICE, ""},
        {"open \"unclosed type mpegvideo alias u", MCI_ERROR_BAD_ARGUMENT, ""},
        {openAgain.c_str(), MCI_ERROR_ALIAS_IN_USE, ""},
        {"close Tune", MCI_ERROR_NONE, ""},
        {"status Tune mode", MCI_ERROR_NOT_OPEN, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mciSendString(c.command, answer, sizeof answer, nullptr), c.error) << c.command;
        EXPECT_STREQ(answer, c.answer) << c.command;
    }
    char text[128];
    EXPECT_TRUE(mciGetErrorString(MCI_ERROR_NO_DEVICE, text, sizeof text));
    EXPECT_STREQ(text, "There is no such media device on this system.");
    EXPECT_FALSE(mciGetErrorString(99, text, sizeof text));
}

using SoundMediaFunctionsTest = WithSoundBuiltins<SoundMediaTest>;

TEST_F(SoundMediaFunctionsTest, WithoutACdDeviceEveryCdCallSendsNoPlayStopOrSeekAndGivesZero)
{
    struct Case {
        const char* name;
        std::initializer_list<TestArg> args;
    };
    const Case cases[] = {
        {"cd_init", {}},          {"cd_present", {}},        {"cd_number", {}},          {"cd_playing", {}},
        {"cd_paused", {}},        {"cd_track", {}},          {"cd_length", {}},          {"cd_track_length", {1}},
        {"cd_position", {}},      {"cd_track_position", {}}, {"cd_play", {2, 3}},        {"cd_stop", {}},
        {"cd_pause", {}},         {"cd_resume", {}},         {"cd_set_position", {5000}}, {"cd_set_track_position", {90000}},
        {"cd_open_door", {}},     {"cd_close_door", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(CallReal(c.name, c.args), 0.0) << c.name;
    for (const std::string& c : MciCommands()) {
        EXPECT_NE(c.rfind("play", 0), 0u) << c;
        EXPECT_NE(c.rfind("stop", 0), 0u) << c;
        EXPECT_NE(c.rfind("seek", 0), 0u) << c;
        EXPECT_NE(c.rfind("pause", 0), 0u) << c;
    }
    EXPECT_FALSE(MciCommands().empty());
}

TEST_F(SoundMediaFunctionsTest, MciCommandSendsItsTextAndReturnsTheAnswer)
{
    WriteMp3("a.mp3", 2, 1);
    TestValue r;
    CallBuiltin("MCI_command", r, {("open \"" + folder + "a.mp3\" type mpegvideo alias m").c_str()});
    ASSERT_EQ(r->Kind(), KIND_STRING);
    EXPECT_STREQ(r->str, "");
    CallBuiltin("MCI_command", r, {"status m mode"});
    ASSERT_EQ(r->Kind(), KIND_STRING);
    EXPECT_STREQ(r->str, "stopped");
    CallBuiltin("MCI_command", r, {"status cdaudio mode"});   // errors are not reported
    EXPECT_STREQ(r->str, "");
    EXPECT_EQ(MciCommands().back(), "status cdaudio mode");
}

// OpenAL Soft's null back end: a silent MP3 plays through the media layer
// to its end without an OpenAL error.
TEST(SoundMediaNullDeviceTest, ASilentMp3PlaysToItsEndOnTheNullBackEnd)
{
    AudioNullDeviceRun run("media_null");
    const std::string file = ::testing::TempDir() + "media_null_" + std::to_string(::getpid()) + ".mp3";
    AudioTestUtil::WriteFile(file, MakeSilentMp3(4, 2));   // 0.1 s
    g_UseNewAudio = false;
    Sound_InitHardware();
    ASSERT_TRUE(AudioAL()->HasContext());
    Mci_OpenMP3(file.c_str(), false);
    EXPECT_TRUE(Mci_IsMP3Playing());
    for (int i = 0; i < 50 && Mci_IsMP3Playing(); ++i) usleep(10000);
    EXPECT_FALSE(Mci_IsMP3Playing());
    const std::string text = run.Finish();
    EXPECT_EQ(text.find("rror"), std::string::npos) << text;
    std::remove(file.c_str());
}
