// Gain, pitch, fades, length and track position of sounds and instances, on
// the recording OpenAL stand-in.
#include "Files/Sound/Audio_Gain.h"

#include <gtest/gtest.h>

#include <AL/al.h>

#include <filesystem>

#include "Files/Base/Value.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Global.h"
#include "Files/Sound/Audio_Asset.h"
#include "Files/Sound/Audio_Emitter.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Audio_Ogg.h"
#include "Files/Sound/Sound_Functions.h"
#include "Files/Sound/Sound_Main.h"
#include "Files/Support/LoadSave.h"
#include "support/AudioTestUtil.h"
#include "support/BuiltinTestUtil.h"

using AudioTestUtil::TestSoundPath;
using AudioTestUtil::WaitFor;

class AudioGainTest : public AudioTest {
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        savedRoom = g_CurrentRoom;
        g_CurrentRoom = nullptr;
    }
    void TearDown() override
    {
        g_CurrentRoom = savedRoom;
        AudioTest::TearDown();
    }
    void UseRoomSpeed(int32_t speed)
    {
        room.speed = speed;
        g_CurrentRoom = &room;
    }
    float SourceFloat(int32_t instance, int32_t param)
    {
        const CAudioFake::Source s = fake.SourceCopy(SourceOf(instance));
        auto it = s.floats.find(param);
        return it != s.floats.end() ? it->second : -1.0f;
    }
    // A data sound holding a WAV made here, with its OpenAL buffer.
    int32_t AddWav(int channels, int rate, int frames)
    {
        const std::vector<uint8_t> wav = AudioTestUtil::MakeWav(channels, rate, frames);
        auto* asset = new SSoundAsset();
        asset->name = String_Duplicate("made.wav");
        asset->alBuffer = static_cast<int32_t>(fake.CreateBufferFromFileImage(wav.data(), static_cast<int32_t>(wav.size())));
        const int id = g_AudioSounds.GetLength();
        g_AudioSounds.SetLength(id + 1);
        g_AudioSoundNames.SetLength(id + 1);
        g_AudioSounds[id] = asset;
        return id;
    }
    // A sound streamed from a test sound copied into the game-file folder.
    int32_t StreamSound(const char* file)
    {
        const std::string folder = TempFolder();
        LoadSave_OverrideFolders(folder.c_str(), folder.c_str(), folder.c_str());
        std::filesystem::copy_file(TestSoundPath(file), folder + file);
        return AddStreamedSound(file, file);
    }

    CGameRoom room;
    CGameRoom* savedRoom = nullptr;
};

TEST_F(AudioGainTest, FadeTimesBecomeFramesAtTheRoomSpeed)
{
    struct Case {
        int32_t speed;   // 0: no room
        int32_t milliseconds;
        int32_t frames;
    };
    const Case cases[] = {
        {0, 500, 15},     // 1000 / 30 = 33 ms per frame
        {0, 1000, 30},
        {60, 1000, 62},   // 16 ms per frame
        {0, 0, 1},        // at least one frame
        {0, 10, 1},
        {2000, 7, 7},     // at least 1 ms per frame
        {-5, 1000, 1},    // a room speed below 1 counts as 1
    };
    for (const Case& c : cases) {
        if (c.speed == 0)
            g_CurrentRoom = nullptr;
        else
            UseRoomSpeed(c.speed);
        EXPECT_EQ(Sound_FadeFrames(c.milliseconds), c.frames) << c.speed << " " << c.milliseconds;
    }
}

TEST_F(AudioGainTest, AnAssetGainSetAtOnceReachesEveryInstanceAndRepeatingItSendsNothing)
{
    StartAudio();
    const int32_t sound = AddWavSound("snd_hit");
    const int32_t a = Audio_PlaySound(sound, 1.0f, 0);
    const int32_t b = Audio_PlaySound(sound, 1.0f, 0);
    Audio_SetGain(b, 0.5f, 0);
    fake.ClearCalls();
    Audio_SetGain(sound, 0.5f, 0);
    EXPECT_EQ(SourceFloat(a, AL_GAIN), 0.5f);
    EXPECT_EQ(SourceFloat(b, AL_GAIN), 0.25f);
    EXPECT_EQ(Audio_GetGain(sound), 0.5f);
    EXPECT_EQ(Audio_GetGain(b), 0.5f);
    EXPECT_EQ(fake.CountCalls("Sourcef"), 2);
    fake.ClearCalls();
    Audio_SetGain(sound, 0.5f, 0);
    Audio_SetGain(b, 0.5f, 0);
    EXPECT_EQ(fake.CountCalls("Sourcef"), 0);
    // A later instance starts at the asset's gain.
    const int32_t c = Audio_PlaySound(sound, 1.0f, 0);
    EXPECT_EQ(SourceFloat(c, AL_GAIN), 0.5f);
}

TEST_F(AudioGainTest, AnInstanceFadeAtRoomSpeed30TakesFifteenFrames)
{
    StartAudio();
    const int32_t sound = AddWavSound("snd_hit");
    const int32_t id = Audio_PlaySound(sound, 1.0f, 0);
    Audio_SetGain(id, 0.0f, 500);
    EXPECT_EQ(VoiceOf(id)->gainFadeFrames, 15);
    EXPECT_EQ(Audio_GetGain(id), 1.0f);   // nothing changes before the next tick
    Tick(14);
    EXPECT_GT(SourceFloat(id, AL_GAIN), 0.0f);
    EXPECT_NEAR(Audio_GetGain(id), 1.0f / 15.0f, 1e-5);
    Tick();
    EXPECT_NEAR(Audio_GetGain(id), 0.0f, 1e-6);   // fifteen float steps
    EXPECT_NEAR(SourceFloat(id, AL_GAIN), 0.0f, 1e-6);
    EXPECT_EQ(VoiceOf(id)->gainFadeFrames, 0);
    const float reached = Audio_GetGain(id);
    Tick(3);
    EXPECT_EQ(Audio_GetGain(id), reached);   // the fade is over
}

TEST_F(AudioGainTest, AnAssetFadeAtRoomSpeed60TakesSixtyTwoFrames)
{
    StartAudio();
    UseRoomSpeed(60);
    const int32_t sound = AddWavSound("snd_hit");
    const int32_t id = Audio_PlaySound(sound, 1.0f, 0);
    Audio_SetGain(sound, 0.0f, 1000);
    Tick(61);
    EXPECT_GT(Audio_GetGain(sound), 0.0f);
    EXPECT_GT(SourceFloat(id, AL_GAIN), 0.0f);
    Tick();
    EXPECT_LE(Audio_GetGain(sound), 1e-5f);
    EXPECT_GE(Audio_GetGain(sound), 0.0f);
    // Setting the gain at once during a fade ends the fade.
    Audio_SetGain(sound, 0.0f, 1000);
    Audio_SetGain(sound, 0.75f, 0);
    Tick(5);
    EXPECT_EQ(Audio_GetGain(sound), 0.75f);
    EXPECT_EQ(SourceFloat(id, AL_GAIN), 0.75f);
}

TEST_F(AudioGainTest, AGainSetAtOnceIsKeptAsGivenButFadesStayWithinZeroAndOne)
{
    StartAudio();
    const int32_t sound = AddWavSound("snd_hit");
    const int32_t loud = Audio_PlaySound(sound, 1.0f, 0);
    Audio_SetGain(loud, 2.0f, 0);
    EXPECT_EQ(Audio_GetGain(loud), 2.0f);
    EXPECT_EQ(SourceFloat(loud, AL_GAIN), 2.0f);
    Tick();
    EXPECT_EQ(SourceFloat(loud, AL_GAIN), 2.0f);

    const int32_t faded = Audio_PlaySound(sound, 1.0f, 0);
    Audio_SetGain(faded, 0.5f, 0);
    Audio_SetGain(faded, 2.0f, 100);   // 3 frames of +0.5
    Tick(3);
    EXPECT_EQ(Audio_GetGain(faded), 1.0f);
    Audio_SetGain(faded, -1.0f, 100);   // 3 frames of -2/3
    Tick(3);
    EXPECT_EQ(Audio_GetGain(faded), 0.0f);
}

TEST_F(AudioGainTest, GainsOfMissingSoundsAndWithoutTheSystem)
{
    StartAudio();
    EXPECT_EQ(Audio_GetGain(12), 0.0f);
    EXPECT_EQ(Audio_GetGain(400500), 0.0f);
    Audio_SetGain(400500, 0.5f, 0);   // nothing to do, nothing breaks
    const int32_t sound = AddWavSound("snd_hit");
    g_UseNewAudio = false;
    Audio_SetGain(sound, 0.25f, 0);
    EXPECT_EQ(Audio_GetGain(sound), 0.0f);
    g_UseNewAudio = true;
    EXPECT_EQ(Audio_GetGain(sound), 1.0f);
}

TEST_F(AudioGainTest, GroupGainFadesEveryDataSoundOfTheGroup)
{
    StartAudio();
    const int32_t a = AddWavSound("snd_a", 0);
    const int32_t b = AddWavSound("snd_b", 0);
    g_AudioSounds[b]->group = 1;
    Audio_SetGroupGain(0, 0.4f, 0);
    EXPECT_EQ(Audio_GetGain(a), 0.4f);
    EXPECT_EQ(Audio_GetGain(b), 1.0f);
}

TEST_F(AudioGainTest, PitchIsLimitedAndAnInstancePitchIsExactlyItsOwn)
{
    StartAudio();
    const int32_t sound = AddWavSound("snd_hit");
    const int32_t emitter = Audio_CreateEmitter();
    Audio_SetEmitterPitch(emitter, 2.0f);
    const int32_t plain = Audio_PlaySound(sound, 1.0f, 0);
    const int32_t onEmitter = Audio_PlaySoundOn(emitter, sound, 0, 1.0f);
    EXPECT_EQ(Audio_GetPitch(plain), 1.0f);

    Audio_SetPitch(sound, 1.5f);
    EXPECT_EQ(Audio_GetPitch(sound), 1.5f);
    EXPECT_EQ(SourceFloat(plain, AL_PITCH), 1.5f);
    EXPECT_EQ(SourceFloat(onEmitter, AL_PITCH), 3.0f);

    struct Case {
        float asked;
        float plays;
    };
    const Case cases[] = {{0.0f, 0.0039f}, {1000.0f, 256.0f}, {-3.0f, 0.0039f}, {0.8f, 0.8f}};
    for (const Case& c : cases) {
        Audio_SetPitch(onEmitter, c.asked);
        EXPECT_EQ(SourceFloat(onEmitter, AL_PITCH), c.plays) << c.asked;
        EXPECT_EQ(Audio_GetPitch(onEmitter), c.plays) << c.asked;
    }
    EXPECT_EQ(Audio_GetPitch(sound), 1.5f);
    // A new instance reports the pitch it plays at.
    EXPECT_EQ(Audio_GetPitch(Audio_PlaySound(sound, 1.0f, 0)), 1.5f);
    EXPECT_EQ(Audio_GetPitch(-1), 1.0f);
    EXPECT_EQ(Audio_GetPitch(499999), 1.0f);
}

TEST_F(AudioGainTest, LengthsOfWavAndOggSounds)
{
    StartAudio();
    const int32_t wav = AddWav(2, 44100, 88200);
    EXPECT_EQ(Audio_GetLength(wav), 2.0f);
    const int32_t id = Audio_PlaySound(wav, 1.0f, 0);
    EXPECT_EQ(Audio_GetLength(id), 2.0f);

    const int32_t ogg = StreamSound("tone_stereo_44100.ogg");
    const float length = Audio_GetLength(ogg);
    EXPECT_EQ(length, static_cast<float>(static_cast<double>(g_AudioSounds[ogg]->sampleCount) / 44100.0));
    EXPECT_EQ(g_AudioSounds[ogg]->sampleCount, 44100);

    EXPECT_EQ(Audio_GetLength(77), -1.0f);
    EXPECT_EQ(Audio_GetLength(499999), -1.0f);
}

TEST_F(AudioGainTest, ABufferReportingNoRateHasNoLength)
{
    StartAudio();
    const int32_t sound = AddWav(1, 22050, 100);
    uint32_t buffer = 0;
    fake.GenBuffers(1, &buffer);
    const uint8_t bytes[8] = {};
    fake.BufferData(buffer, AL_FORMAT_MONO16, bytes, 8, 0);
    g_AudioSounds[sound]->alBuffer = static_cast<int32_t>(buffer);
    EXPECT_EQ(Audio_GetLength(sound), -1.0f);
    g_AudioSounds[sound]->alBuffer = 99999;   // no such buffer: an OpenAL error
    EXPECT_EQ(Audio_GetLength(sound), -1.0f);
}

TEST_F(AudioGainTest, AnAssetStartPositionWithinItsLengthStartsLaterInstancesThere)
{
    StartAudio();
    const int32_t sound = AddWav(1, 8000, 24000);   // 3 s
    Audio_SetTrackPosition(sound, 5.0f);
    EXPECT_EQ(Audio_GetTrackPos(sound), 0.0f);
    Audio_SetTrackPosition(sound, 2.0f);
    EXPECT_EQ(Audio_GetTrackPos(sound), 2.0f);
    fake.ClearCalls();
    const int32_t id = Audio_PlaySound(sound, 1.0f, 0);
    EXPECT_EQ(fake.CountCalls("Sourcef " + std::to_string(SourceOf(id)) + " " + std::to_string(AL_SEC_OFFSET) + " 2"), 1);

    // An instance moves its own source.
    Audio_SetTrackPosition(id, 1.25f);
    EXPECT_EQ(SourceFloat(id, AL_SEC_OFFSET), 1.25f);
    EXPECT_EQ(Audio_GetTrackPos(id), 1.25f);
    Audio_SetTrackPosition(id, -4.0f);
    EXPECT_EQ(SourceFloat(id, AL_SEC_OFFSET), 0.0f);
}

TEST_F(AudioGainTest, APlayQueueHasNoTrackPositionToSet)
{
    StartAudio();
    g_AudioPlayQueues.SetLength(1);
    g_AudioPlayQueues[0] = new SSoundAsset();
    g_AudioPlayQueues[0]->isPlayQueue = 1;
    ClearLog();
    Audio_SetTrackPosition(AUDIO_PLAY_QUEUE_BASE, 1.0f);
    EXPECT_EQ(Log(), "Error: audio_sound_set_track_position not supported on sound queues.\n");
    EXPECT_EQ(g_AudioPlayQueues[0]->startPosition, 0.0f);
}

TEST_F(AudioGainTest, ALoopingStreamTenSecondsIntoAFourSecondTrackIsTwoSecondsIn)
{
    StartAudio();
    const int32_t sound = StreamSound("tone_mono_11025_4s.ogg");
    const int32_t loops = Audio_PlaySound(sound, 1.0f, 1);
    const uint32_t source = SourceOf(loops);
    ASSERT_TRUE(WaitFor([&] { return fake.SourceCopy(source).queue.size() == 2 && fake.StateOf(source) == AL_PLAYING; }, 5000));
    // One whole buffer played (32768 mono samples), then the source is
    // 77482 samples into the next: 110250 samples, 10 s at 11025 Hz.
    fake.PlayBuffers(source, 1);
    int32_t consumed = 0;
    float start = 0.0f;
    ASSERT_TRUE(WaitFor([&] { return g_OggAudio.ChannelPosition(VoiceOf(loops)->sourceIndex, &consumed, &start) && consumed == 1; }, 5000));
    fake.Sourcei(source, AL_SAMPLE_OFFSET, 77482);
    EXPECT_NEAR(Audio_GetTrackPos(loops), 2.0f, 1e-4);
    VoiceOf(loops)->loop = 0;
    EXPECT_EQ(Audio_GetTrackPos(loops), 4.0f);
    // A set position goes to the stream channel.
    Audio_SetTrackPosition(loops, 1.5f);
    ASSERT_TRUE(g_OggAudio.ChannelPosition(VoiceOf(loops)->sourceIndex, &consumed, &start));
    EXPECT_EQ(start, 1.5f);
}

using AudioGainFunctionsTest = WithSoundBuiltins<AudioGainTest>;

TEST_F(AudioGainFunctionsTest, TheBuiltinsReachGainsPitchesLengthsAndPositions)
{
    StartAudio();
    UseRoomSpeed(1000);   // 1 ms per frame: fade frames equal milliseconds
    const int32_t sound = AddWav(2, 44100, 88200);
    const double id = CallReal("audio_play_sound", {sound, 1, 0});
    TestValue r;
    CallBuiltin("audio_sound_gain", r, {id, 0.5, 250.5});
    EXPECT_EQ(r->Kind(), KIND_UNDEFINED);
    EXPECT_EQ(VoiceOf(static_cast<int32_t>(id))->gainFadeFrames, 250);
    CallBuiltin("audio_sound_gain", r, {id, 0.5, 251.5});
    EXPECT_EQ(VoiceOf(static_cast<int32_t>(id))->gainFadeFrames, 252);
    CallBuiltin("audio_sound_pitch", r, {id, 0});
    EXPECT_EQ(CallReal("audio_sound_get_pitch", {id}), static_cast<double>(0.0039f));
    EXPECT_EQ(CallReal("audio_sound_get_pitch", {123456}), 1.0);
    EXPECT_EQ(CallReal("audio_sound_length", {sound}), 2.0);
    EXPECT_EQ(CallReal("audio_sound_get_gain", {sound}), 1.0);
    CallBuiltin("audio_sound_set_track_position", r, {sound, 1.5});
    EXPECT_EQ(CallReal("audio_sound_get_track_position", {sound}), 1.5);
    CallBuiltin("audio_group_set_gain", r, {0, 0.25, 0});
    EXPECT_EQ(CallReal("audio_sound_get_gain", {sound}), 0.25);
    const SeenReport seen = ReportSeenDuring([&] { CallBuiltin("audio_group_set_gain", r, {0, 0.5}); });
    EXPECT_TRUE(seen.Contains("Illegal argument count")) << seen.text;
    EXPECT_EQ(CallReal("audio_sound_get_gain", {sound}), 0.25);
}
