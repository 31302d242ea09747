// Fixtures for the audio tests: the audio layer replaced by the recording
// fake (or left on OpenAL Soft's null back end), the sound globals put back
// afterwards, the debug console captured, and helpers that make sounds: WAV
// files written in code, the Ogg files the build makes, data sounds added
// straight to the sound table.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Files/Sound/Sound_Main.h"
#include "support/AudioFake.h"
#include "support/BuiltinTestUtil.h"
#include "support/GameDataTestUtil.h"

struct SSoundAsset;
struct SSoundVoice;

// The sound state every audio test saves and restores.
class AudioTestState {
public:
    // useFake: the recording fake; otherwise OpenAL itself.
    void Begin(bool useFake);
    void End();

    CAudioFake fake;

private:
    bool savedNewAudio = false;
    bool savedDisabled = false;
};

// Helpers shared by the fixtures.
namespace AudioTestUtil {
// A RIFF WAVE file of 16-bit samples: a square wave of the amplitude.
std::vector<uint8_t> MakeWav(int channels, int rate, int frames, int16_t amplitude = 8000);
// An MP3 file of silent MPEG-1 Layer III frames at 44100 Hz, 128 kbit/s
// (a header and zero side information each): frames x 1152 samples per
// channel.
std::vector<uint8_t> MakeSilentMp3(int frames, int channels);
// A file the build made in the test sound folder.
std::string TestSoundPath(const char* file);
std::vector<uint8_t> ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
// Every 16-bit sample of an Ogg file, decoded whole.
std::vector<int16_t> DecodeOgg(const std::string& path);
// The first channel of a 16-bit mix OpenAL Soft wrote through its wave-file
// back end, and the mix's rate.
struct SWaveMix {
    std::vector<int16_t> left;
    int rate = 0;
};
SWaveMix ReadWaveMix(const std::string& path);
// The asynchronous events posted and not yet delivered, oldest first.
struct SPostedEvent {
    int32_t mapId;
    int32_t subtype;
    int32_t bufferId;   // -1 when none
};
std::vector<SPostedEvent> PostedEvents();
// Drops the posted events undelivered (their maps and buffers freed).
void DropPostedEvents();
// Media-control commands: from Record on, every command sent is kept (and
// carried out by the platform layer) until the test state ends.
void RecordMciCommands();
const std::vector<std::string>& MciCommands();
void ClearMciCommands();
// Polls until the condition holds or the time is up.
bool WaitFor(const std::function<bool()>& condition, int milliseconds);
} // namespace AudioTestUtil

// A run on OpenAL Soft's null back end: the sound state saved and the debug
// console captured from construction; Finish ends the sound system and gives
// what the console received.
class AudioNullDeviceRun {
public:
    explicit AudioNullDeviceRun(const char* name);
    ~AudioNullDeviceRun();
    AudioNullDeviceRun(const AudioNullDeviceRun&) = delete;
    AudioNullDeviceRun& operator=(const AudioNullDeviceRun&) = delete;
    std::string Finish();

private:
    AudioTestState state;
    std::string logPath;
    char* savedOutput = nullptr;
    bool finished = false;
};

// A fixture with the sound family registered in a private built-in table.
template <class Base>
class WithSoundBuiltins : public Base {
protected:
    void SetUp() override
    {
        Base::SetUp();
        table = std::make_unique<BuiltinTableScope>();
        RegisterSoundFunctions();
    }
    void TearDown() override
    {
        table.reset();
        Base::TearDown();
    }
    std::unique_ptr<BuiltinTableScope> table;
};

// Audio tests without game data: the audio system started on the fake.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The start sequence's sound step: the back end, then the audio system
    // (newAudio chooses which system serves the sounds).
    void StartAudio(bool newAudio = true);
    // Adds a data sound to the sound table (as the sound reader would) and
    // returns its id. WAV data gets an OpenAL buffer of the fake; Ogg data is
    // bound as its sound file; a streamed sound names its file.
    int32_t AddWavSound(const std::string& name, int32_t group = 0);
    int32_t AddStreamedSound(const std::string& name, const std::string& fileName);
    int32_t AddOggSound(const std::string& name, const std::vector<uint8_t>& ogg, bool decodeWhole);
    // The frame's sound update.
    void Tick(int frames = 1);
    // The OpenAL source the instance's voice plays on (0 when none).
    uint32_t SourceOf(int32_t instanceId);
    SSoundVoice* VoiceOf(int32_t instanceId);

    std::string Log() const;
    void ClearLog();
    size_t LogFind(const std::string& text) const { return Log().find(text); }
    std::string TempFolder();

    AudioTestState audio;
    CAudioFake& fake = audio.fake;

private:
    std::string logPath;
    char* savedDebugOutput = nullptr;
    std::deque<std::vector<uint8_t>> entries;   // sound files bound to sounds
    std::vector<std::string> folders;
};

// Audio tests that load game data through the loader.
class AudioDataTest : public GameDataTest {
protected:
    void SetUp() override;
    void TearDown() override;

    AudioTestState audio;
    CAudioFake& fake = audio.fake;
};
