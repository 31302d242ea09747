// The Ogg player and its stream threads: streamed files, compressed sounds
// decoded while playing or whole, commands posted from the main thread, and
// the mix OpenAL Soft writes through its wave-file back end.
#include "Files/Sound/Audio_Ogg.h"

#include <gtest/gtest.h>

#include <AL/al.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "Files/Base/Timing.h"
#include "Files/Base/Value.h"
#include "Files/Option/Option_Main.h"
#include "Files/Sound/Audio_AL.h"
#include "Files/Sound/Audio_Asset.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Sound_Main.h"
#include "Files/Support/LoadSave.h"
#include "support/AudioTestUtil.h"

using AudioTestUtil::DecodeOgg;
using AudioTestUtil::TestSoundPath;
using AudioTestUtil::WaitFor;

namespace {

const char* const kAudioStreamShort = "tone_mono_22050.ogg";      // 0.25 s, 5513 samples
const char* const kAudioStreamStereo = "tone_stereo_44100.ogg";   // 1 s

} // namespace

class AudioStreamTest : public AudioTest {
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        folder = TempFolder();
        LoadSave_OverrideFolders(folder.c_str(), folder.c_str(), folder.c_str());
    }
    // Copies a test sound into the game-file folder and adds a sound streamed from it.
    int32_t StreamSound(const char* file)
    {
        std::filesystem::copy_file(TestSoundPath(file), folder + file, std::filesystem::copy_options::overwrite_existing);
        return AddStreamedSound(std::string("mus_") + file, file);
    }
    std::vector<uint8_t> HeardBytes(uint32_t source) { return fake.SourceCopy(source).heard; }
    static std::vector<uint8_t> BytesOf(const std::vector<int16_t>& samples)
    {
        std::vector<uint8_t> out(samples.size() * 2);
        std::memcpy(out.data(), samples.data(), out.size());
        return out;
    }
    std::string folder;
};

TEST_F(AudioStreamTest, AStreamedFileDecodesIntoTwoQueuedBuffersAndPlaysToItsEnd)
{
    StartAudio();
    fake.SetAutoPlay(true);
    const int32_t sound = StreamSound(kAudioStreamStereo);
    const int32_t id = Audio_PlaySound(sound, 1.0f, 0);
    ASSERT_GE(id, 400001);
    EXPECT_TRUE(Audio_IsPlaying(id));
    EXPECT_STREQ(g_AudioSounds[sound]->fullPath, (folder + kAudioStreamStereo).c_str());
    const uint32_t source = SourceOf(id);
    const std::vector<uint8_t> expected = BytesOf(DecodeOgg(TestSoundPath(kAudioStreamStereo)));
    ASSERT_EQ(expected.size(), 44100u * 2 * 2);
    ASSERT_TRUE(WaitFor([&] { return !g_OggAudio.ChannelActive(0); }, 5000));
    EXPECT_EQ(HeardBytes(source), expected);
    EXPECT_TRUE(Audio_IsPlaying(id));   // until the frame's update sees the idle channel
    Tick();
    EXPECT_FALSE(Audio_IsPlaying(id));
    EXPECT_FALSE(VoiceOf(id)->active);
}

TEST_F(AudioStreamTest, ALoopingStreamWrapsWithoutAGap)
{
    StartAudio();
    fake.SetAutoPlay(true);
    const int32_t sound = StreamSound(kAudioStreamShort);
    const int32_t id = Audio_PlaySound(sound, 1.0f, 1);
    const uint32_t source = SourceOf(id);
    const std::vector<uint8_t> once = BytesOf(DecodeOgg(TestSoundPath(kAudioStreamShort)));
    ASSERT_EQ(once.size(), 5513u * 2);
    ASSERT_TRUE(WaitFor([&] { return fake.HeardBytes(source) > 20 * once.size(); }, 5000));
    const std::vector<uint8_t> heard = HeardBytes(source);
    for (size_t at = 0; at + once.size() <= heard.size(); at += once.size()) {
        ASSERT_EQ(std::vector<uint8_t>(heard.begin() + static_cast<long>(at), heard.begin() + static_cast<long>(at + once.size())),
                  once)
            << "loop " << at / once.size();
    }
    // Each fill is a whole buffer: the wrap happens inside a buffer.
    EXPECT_EQ(fake.BufferCopy(fake.SourceCopy(source).queue.front()).data.size(), 65536u);
    Audio_StopSound(id);
    Tick();
    ASSERT_TRUE(WaitFor([&] { return !g_OggAudio.ChannelActive(0); }, 2000));
    EXPECT_EQ(fake.StateOf(source), AL_STOPPED);
}

TEST_F(AudioStreamTest, StopIsAtOnceForTheScriptAndTheStreamStopsAfterTheNextTick)
{
    StartAudio();
    const int32_t sound = StreamSound(kAudioStreamStereo);
    const int32_t id = Audio_PlaySound(sound, 1.0f, 1);
    const uint32_t source = SourceOf(id);
    ASSERT_TRUE(WaitFor([&] { return fake.StateOf(source) == AL_PLAYING; }, 2000));
    Audio_StopSound(id);
    EXPECT_FALSE(Audio_IsPlaying(id));
    EXPECT_EQ(fake.SourceCopy(source).floats[AL_GAIN], 0.0f);
    EXPECT_EQ(fake.StateOf(source), AL_PLAYING);
    Tick();   // the hard stop is posted to the stream thread
    ASSERT_TRUE(WaitFor([&] { return fake.StateOf(source) == AL_STOPPED; }, 2000));
    ASSERT_TRUE(WaitFor([&] { return !g_OggAudio.ChannelActive(0); }, 2000));
    EXPECT_TRUE(VoiceOf(id)->active);   // until the update sees the idle channel
    Tick();
    EXPECT_FALSE(VoiceOf(id)->active);
    EXPECT_EQ(fake.SourceCopy(source).queue.size(), 0u);
}

TEST_F(AudioStreamTest, APlayAndAStopPostedInOneWorkerPassReleaseTheVoice)
{
    StartAudio();
    const int32_t music = StreamSound(kAudioStreamStereo);
    const int32_t wav = AddWavSound("snd_hit");
    // Voice 0 streams and keeps thread 0 busy; voices 1-3 are plain sounds;
    // voice 4 is channel 4, served by thread 0 as well.
    const int32_t busy = Audio_PlaySound(music, 1.0f, 1);
    for (int i = 0; i < 3; ++i) Audio_PlaySound(wav, 1.0f, 0);
    ASSERT_TRUE(WaitFor([&] { return fake.StateOf(SourceOf(busy)) == AL_PLAYING; }, 2000));

    fake.CloseGate(SourceOf(busy));
    ASSERT_TRUE(fake.WaitAtGate(2000));   // thread 0 is held inside a pass
    const int32_t id = Audio_PlaySound(music, 1.0f, 0);
    ASSERT_EQ(VoiceOf(id)->sourceIndex, 4);
    Audio_StopSound(id);
    Tick();   // hard stop: the stop command replaces the play
    fake.OpenGate();

    ASSERT_TRUE(WaitFor([&] { return !g_OggAudio.ChannelActive(4); }, 2000));
    EXPECT_EQ(fake.SourceCopy(SourceOf(id)).plays, 0);   // never started
    Tick();
    EXPECT_FALSE(VoiceOf(id)->active);
    EXPECT_TRUE(Audio_IsPlaying(busy));
}

TEST_F(AudioStreamTest, SeekingAPausedStreamRefillsItAndLeavesItPaused)
{
    StartAudio();
    const int32_t sound = StreamSound(kAudioStreamStereo);
    const int32_t id = Audio_PlaySound(sound, 1.0f, 1);
    const uint32_t source = SourceOf(id);
    ASSERT_TRUE(WaitFor([&] { return fake.StateOf(source) == AL_PLAYING; }, 2000));
    Audio_PauseSound(id);
    EXPECT_EQ(fake.StateOf(source), AL_PAUSED);
    const size_t before = fake.HeardBytes(source);
    g_OggAudio.SeekChannel(VoiceOf(id)->sourceIndex, 0.5f);
    ASSERT_TRUE(WaitFor([&] { return fake.SourceCopy(source).stops == 1; }, 2000));
    ASSERT_TRUE(WaitFor([&] { return fake.StateOf(source) == AL_PAUSED && fake.HeardBytes(source) > before; }, 2000));
    // The first buffer after the seek starts half a second in.
    const std::vector<uint8_t> all = BytesOf(DecodeOgg(TestSoundPath(kAudioStreamStereo)));
    const std::vector<uint8_t> heard = HeardBytes(source);
    const size_t from = 22050 * 4;
    ASSERT_GE(heard.size(), before + 64);
    EXPECT_TRUE(std::equal(heard.begin() + static_cast<long>(before), heard.begin() + static_cast<long>(before) + 64,
                           all.begin() + static_cast<long>(from)));
    Thread_Sleep(50);   // refills leave a paused source alone
    EXPECT_EQ(fake.StateOf(source), AL_PAUSED);
    Audio_ResumeSound(id);
    EXPECT_EQ(fake.StateOf(source), AL_PLAYING);
}

TEST_F(AudioStreamTest, ShutDownEndsTheThreadsAndDeletesTheSources)
{
    StartAudio();
    const int32_t sound = StreamSound(kAudioStreamStereo);
    ASSERT_NE(Audio_PlaySound(sound, 1.0f, 1), -1);
    ASSERT_TRUE(g_OggAudio.ThreadRunning(0));
    EXPECT_TRUE(Sound_Quit());
    EXPECT_EQ(g_OggAudio.ThreadCount(), 0);
    EXPECT_EQ(fake.CountCalls("DeleteSources 128"), 1);
    EXPECT_EQ(g_AudioVoices.GetLength(), 0);
    EXPECT_EQ(g_AudioSounds.GetLength(), 0);
    EXPECT_EQ(fake.CountCalls("alutExit"), 1);
    EXPECT_EQ(fake.LiveBufferCount(), 0);   // the channels' buffers went with them
}

TEST_F(AudioStreamTest, AMissingStreamedFileIsLoggedAndStartsNothing)
{
    StartAudio();
    const int32_t sound = AddStreamedSound("mu_gone", "gone.ogg");
    const int32_t id = Audio_PlaySound(sound, 1.0f, 0);
    EXPECT_GE(id, 400001);   // the id is given even though nothing started
    EXPECT_NE(LogFind("COggAudio::PlaySound- could not find audio file for sound gone.ogg\n"), std::string::npos);
    EXPECT_FALSE(Audio_IsPlaying(id));
    EXPECT_FALSE(g_OggAudio.ThreadRunning(0));
}

TEST_F(AudioStreamTest, ACompressedSoundDecodesFromMemoryWhilePlaying)
{
    StartAudio();
    fake.SetAutoPlay(true);
    const std::vector<uint8_t> ogg = AudioTestUtil::ReadFile(TestSoundPath(kAudioStreamShort));
    const int32_t sound = AddOggSound("snd_ogg", ogg, false);
    EXPECT_EQ(g_AudioSounds[sound]->oggDataSize, static_cast<int32_t>(ogg.size()));
    EXPECT_EQ(g_AudioSounds[sound]->alBuffer, 0);
    const int32_t id = Audio_PlaySound(sound, 1.0f, 0);
    ASSERT_TRUE(WaitFor([&] { return !g_OggAudio.ChannelActive(0); }, 5000));
    EXPECT_EQ(HeardBytes(SourceOf(id)), BytesOf(DecodeOgg(TestSoundPath(kAudioStreamShort))));
}

TEST_F(AudioStreamTest, ASoundDecodedWholeGetsOneBufferOfEverySample)
{
    StartAudio();
    const std::vector<uint8_t> ogg = AudioTestUtil::ReadFile(TestSoundPath(kAudioStreamStereo));
    const int32_t sound = AddOggSound("snd_whole", ogg, true);
    const int32_t buffer = g_AudioSounds[sound]->alBuffer;
    ASSERT_GT(buffer, 0);
    const CAudioFake::Buffer b = fake.BufferCopy(static_cast<uint32_t>(buffer));
    EXPECT_EQ(b.format, AL_FORMAT_STEREO16);
    EXPECT_EQ(b.frequency, 44100);
    EXPECT_EQ(b.data, BytesOf(DecodeOgg(TestSoundPath(kAudioStreamStereo))));
    EXPECT_NE(LogFind("Decoding ogg snd_whole.ogg ...\n"), std::string::npos);
    // It plays as a plain sound.
    const int32_t id = Audio_PlaySound(sound, 1.0f, 0);
    EXPECT_EQ(fake.SourceCopy(SourceOf(id)).buffer, static_cast<uint32_t>(buffer));
    EXPECT_FALSE(g_OggAudio.ThreadRunning(0));
}

TEST_F(AudioStreamTest, DamagedOggDataIsReportedAndLeavesNoBuffer)
{
    StartAudio();
    std::vector<uint8_t> junk(300, 0x5A);
    const int32_t whole = AddOggSound("snd_bad", junk, true);
    EXPECT_EQ(g_AudioSounds[whole]->alBuffer, 0);
    EXPECT_NE(LogFind("opening ogg stream for snd_bad.ogg\n"), std::string::npos);

    // Played from memory, the stream thread gathers the error; the update logs it.
    const int32_t streamed = AddOggSound("snd_bad2", junk, false);
    const int32_t id = Audio_PlaySound(streamed, 1.0f, 0);
    ASSERT_TRUE(WaitFor([&] { return !g_OggAudio.ChannelActive(0); }, 2000));
    Tick();
    EXPECT_NE(LogFind("(0): ov_open_callbacks error "), std::string::npos);
    EXPECT_FALSE(VoiceOf(id)->active);
}

TEST_F(AudioStreamTest, ALoopingStreamWithNoSamplesEnds)
{
    StartAudio();
    // A valid Ogg file cut after its header pages: it opens but yields no sample.
    std::vector<uint8_t> ogg = AudioTestUtil::ReadFile(TestSoundPath(kAudioStreamShort));
    size_t at = 0;
    while (at + 27 <= ogg.size() && std::memcmp(ogg.data() + at, "OggS", 4) == 0) {
        int64_t granule;
        std::memcpy(&granule, ogg.data() + at + 6, 8);
        if (granule != 0) break;
        size_t body = 0;
        for (int i = 0; i < ogg[at + 26]; ++i) body += ogg[at + 27 + static_cast<size_t>(i)];
        at += 27 + ogg[at + 26] + body;
    }
    ASSERT_LT(at, ogg.size());
    ogg.resize(at);
    const int32_t sound = AddOggSound("snd_empty", ogg, false);
    const int32_t id = Audio_PlaySound(sound, 1.0f, 1);
    ASSERT_TRUE(WaitFor([&] { return !g_OggAudio.ChannelActive(0); }, 2000));
    Tick();
    EXPECT_FALSE(VoiceOf(id)->active);
    EXPECT_EQ(fake.SourceCopy(SourceOf(id)).plays, 0);
}

TEST_F(AudioStreamTest, SoundInformationIsReadFromTheFile)
{
    StartAudio();
    const int32_t sound = StreamSound(kAudioStreamStereo);
    COggAudio::GetSoundInfo(g_AudioSounds[sound]);
    const SSoundAsset* a = g_AudioSounds[sound];
    EXPECT_EQ(a->sampleRate, 44100);
    EXPECT_EQ(a->channels, 2);
    EXPECT_EQ(a->sampleCount, 44100);
    EXPECT_FLOAT_EQ(a->length, 1.0f);

    const int32_t missing = AddStreamedSound("mu_gone", "gone.ogg");
    COggAudio::GetSoundInfo(g_AudioSounds[missing]);
    EXPECT_NE(LogFind("can't find file for gone.ogg at " + folder + "gone.ogg\n"), std::string::npos);
    EXPECT_EQ(g_AudioSounds[missing]->length, -1.0f);
}

TEST_F(AudioStreamTest, SixChannelsLeaveTwoChannelsUnbound)
{
    StartAudio();
    Audio_SetChannelCount(6);
    EXPECT_EQ(g_OggAudio.ChannelCount(), 8);
    const int32_t sound = StreamSound(kAudioStreamStereo);
    fake.ClearCalls();
    for (int i = 0; i < 6; ++i) ASSERT_NE(Audio_PlaySound(sound, 1.0f, 1), -1);
    for (int t = 0; t < 4; ++t) EXPECT_TRUE(g_OggAudio.ThreadRunning(t));
    // Channels 0-5 each made their two buffers; 6 and 7 made none.
    EXPECT_EQ(fake.CountCalls("GenBuffers 2"), 6);
    EXPECT_EQ(Audio_PlaySound(sound, 1.0f, 1), -1);   // six voices only
}

TEST_F(AudioStreamTest, StreamsMadeByNameAreFoundAndDestroyed)
{
    StartAudio();
    std::filesystem::copy_file(TestSoundPath(kAudioStreamShort), folder + "extra.ogg");
    EXPECT_EQ(Audio_CreateStream("missing.ogg"), -1);
    EXPECT_NE(LogFind("audio_create_stream : could not file file 'missing.ogg'\n"), std::string::npos);
    const int32_t stream = Audio_CreateStream("extra.ogg");
    EXPECT_EQ(stream, 300000);
    EXPECT_NE(LogFind("create stream 300000\n"), std::string::npos);
    EXPECT_EQ(Audio_GetSound(stream), g_AudioStreams[0]);
    EXPECT_EQ(Audio_GetType(stream), 1);
    const int32_t id = Audio_PlaySound(stream, 1.0f, 1);
    ASSERT_GE(id, 400001);
    EXPECT_EQ(Audio_DestroyStream(299999), -1);
    EXPECT_EQ(Audio_DestroyStream(400000), -1);
    EXPECT_NE(LogFind("audio_destroy_stream : Invalid stream id: 400000\n"), std::string::npos);
    EXPECT_EQ(Audio_DestroyStream(300001), -1);
    EXPECT_EQ(Audio_DestroyStream(stream), 1);
    EXPECT_EQ(Audio_GetSound(stream), nullptr);
    ASSERT_TRUE(WaitFor([&] { return !g_OggAudio.ChannelActive(0); }, 2000));
    Tick();
    EXPECT_FALSE(VoiceOf(id)->active);
    EXPECT_EQ(Audio_CreateStream("extra.ogg"), 300000);   // the free slot is reused
}

// ---- The mix, through OpenAL Soft's wave-file back end ---------------------------------------------------------

TEST(AudioWaveMixTest, ALoopingStreamIsMixedWithoutAGap)
{
    // The child that makes the mix runs this body again: it takes the
    // parent's folder from the environment.
    const char* given = std::getenv("LOOMCRAFT_TEST_WAVE_DIR");
    const std::string dir =
        given != nullptr ? std::string(given) : ::testing::TempDir() + "audio_wave_" + std::to_string(::getpid()) + "/";
    setenv("LOOMCRAFT_TEST_WAVE_DIR", dir.c_str(), 1);
    std::filesystem::create_directories(dir);
    const std::string wave = dir + "mix.wav";
    const std::string conf = dir + "alsoft.conf";
    std::ofstream(conf) << "drivers = wave\nsample-type = int16\n[wave]\nfile = " << wave << "\n";
    std::filesystem::copy_file(TestSoundPath(kAudioStreamShort), dir + kAudioStreamShort,
                               std::filesystem::copy_options::overwrite_existing);

    // OpenAL Soft reads its settings once per process: the mix is made in a
    // fresh copy of this program.
    EXPECT_EXIT(
        {
            setenv("ALSOFT_CONF", conf.c_str(), 1);
            setenv("ALSOFT_DRIVERS", "wave", 1);
            AudioTestState state;
            state.Begin(false);
            LoadSave_OverrideFolders(dir.c_str(), dir.c_str(), dir.c_str());
            g_UseNewAudio = true;
            Sound_InitHardware();
            auto* asset = new SSoundAsset();
            asset->name = String_Duplicate(kAudioStreamShort);
            asset->alBuffer = 0;
            asset->streamedFromFile = 1;
            asset->compressed = 1;
            g_AudioSounds.SetLength(1);
            g_AudioSounds[0] = asset;
            const int32_t id = Audio_PlaySound(0, 1.0f, 1);
            for (int frame = 0; frame < 75; ++frame) {   // about 1.2 s: the 0.25 s tone loops four times
                Sound_Tick();
                usleep(16000);
            }
            const bool playing = Audio_IsPlaying(id);
            Audio_StopSound(id);
            Sound_Tick();
            Sound_Tick();
            state.End();   // closes the device, which finishes the file
            std::_Exit(id >= 400001 && playing ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");

    const AudioTestUtil::SWaveMix mix = AudioTestUtil::ReadWaveMix(wave);
    unsetenv("LOOMCRAFT_TEST_WAVE_DIR");
    ASSERT_EQ(mix.rate, 44100);
    // From the first sound to the last: no stretch of silence longer than 2 ms.
    const int16_t quiet = 600;
    size_t first = 0, last = mix.left.size();
    while (first < mix.left.size() && std::abs(mix.left[first]) < quiet) ++first;
    while (last > first && std::abs(mix.left[last - 1]) < quiet) --last;
    ASSERT_GT(last - first, static_cast<size_t>(mix.rate));   // more than a second of tone: it looped
    size_t run = 0, longest = 0;
    for (size_t i = first; i < last; ++i) {
        run = std::abs(mix.left[i]) < quiet ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    EXPECT_LT(longest, static_cast<size_t>(mix.rate / 500)) << "a gap of " << longest << " samples";
    unsetenv("LOOMCRAFT_TEST_WAVE_DIR");
    std::filesystem::remove_all(dir);
}
