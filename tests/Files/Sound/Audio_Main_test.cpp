// Voices, sound ids, playing, stopping and the queries of the audio system,
// on the recording OpenAL stand-in.
#include "Files/Sound/Audio_Main.h"

#include <gtest/gtest.h>

#include <AL/al.h>

#include "Files/Option/Option_Main.h"
#include "Files/Sound/Audio_Asset.h"
#include "Files/Sound/Audio_Emitter.h"
#include "Files/Sound/Audio_Group.h"
#include "Files/Sound/Audio_Ogg.h"
#include "Files/Sound/Sound_Main.h"
#include "support/AudioTestUtil.h"

using AudioVoiceTest = AudioTest;

TEST_F(AudioVoiceTest, StartUpMakes128SourcesTheInverseDistanceModelAndTheListener)
{
    StartAudio();
    EXPECT_EQ(g_AudioSourceCount, 128);
    EXPECT_EQ(g_AudioVoiceLimit, 128);
    EXPECT_EQ(fake.CountCalls("GenSources 128"), 1);
    EXPECT_EQ(fake.DistanceModelInUse(), AL_INVERSE_DISTANCE);
    EXPECT_EQ(fake.ListenerVector(AL_ORIENTATION), (std::vector<float>{0, 0, 1, 0, 1, 0}));
    EXPECT_EQ(g_OggAudio.ChannelCount(), 128);
    EXPECT_EQ(Audio_IsEnabled(), 1);
    ASSERT_NE(g_AudioListener, nullptr);
}

TEST_F(AudioVoiceTest, SourcesThatCannotBeMadeAreReportedAndTheGameGoesOn)
{
    fake.failGenSources = true;
    StartAudio();
    EXPECT_NE(LogFind("Error creating audio sources " + std::to_string(AL_OUT_OF_MEMORY) + "\n"), std::string::npos);
    const int32_t sound = AddWavSound("snd_hit");
    EXPECT_GE(Audio_PlaySound(sound, 1.0f, 0), static_cast<int32_t>(AUDIO_FIRST_INSTANCE_ID));
}

TEST_F(AudioVoiceTest, The129thPlayOfEqualPriorityGetsNoVoice)
{
    StartAudio();
    const int32_t sound = AddWavSound("snd_hit");
    for (int i = 0; i < 128; ++i) {
        const int32_t id = Audio_PlaySound(sound, 5.0f, 0);
        ASSERT_EQ(id, static_cast<int32_t>(AUDIO_FIRST_INSTANCE_ID) + i);
    }
    EXPECT_EQ(g_AudioVoices.GetLength(), 128);
    EXPECT_EQ(Audio_PlaySound(sound, 5.0f, 0), -1);
    EXPECT_EQ(Audio_PlaySound(sound, 4.0f, 0), -1);
    EXPECT_EQ(fake.CountCalls("SourceStop"), 0);   // nothing was stolen
    EXPECT_TRUE(Audio_IsPlaying(static_cast<int32_t>(AUDIO_FIRST_INSTANCE_ID)));
}

TEST_F(AudioVoiceTest, StealingTakesTheEarliestVoiceOfTheLowestPriorityBelowTheRequest)
{
    StartAudio();
    const int32_t sound = AddWavSound("snd_hit");
    // Voices 0..127 with priority 10, except 40 and 90 at 2 and 70 at 3.
    std::vector<int32_t> ids;
    for (int i = 0; i < 128; ++i) {
        const float priority = (i == 40 || i == 90) ? 2.0f : (i == 70 ? 3.0f : 10.0f);
        ids.push_back(Audio_PlaySound(sound, priority, 0));
    }
    const uint32_t source40 = SourceOf(ids[40]), source70 = SourceOf(ids[70]), source90 = SourceOf(ids[90]);
    const int32_t stealer = Audio_PlaySound(sound, 4.0f, 0);
    ASSERT_NE(stealer, -1);
    EXPECT_EQ(SourceOf(stealer), source40);
    EXPECT_FALSE(Audio_IsPlaying(ids[40]));
    EXPECT_EQ(fake.SourceCopy(source40).stops, 1);
    // Next the other voice at 2, then the one at 3, then none below 4.
    EXPECT_EQ(SourceOf(Audio_PlaySound(sound, 4.0f, 0)), source90);
    EXPECT_EQ(SourceOf(Audio_PlaySound(sound, 4.0f, 0)), source70);
    EXPECT_EQ(Audio_PlaySound(sound, 4.0f, 0), -1);
}

TEST_F(AudioVoiceTest, AFinishedOneShotIsReusedWithoutStealing)
{
    StartAudio();
    const int32_t sound = AddWavSound("snd_hit");
    std::vector<int32_t> ids;
    for (int i = 0; i < 128; ++i) ids.push_back(Audio_PlaySound(sound, 1.0f, 0));
    fake.FinishSource(SourceOf(ids[7]));
    EXPECT_FALSE(Audio_IsPlaying(ids[7]));   // the source stopped on its own
    const int32_t next = Audio_PlaySound(sound, 1.0f, 0);
    ASSERT_NE(next, -1);
    EXPECT_EQ(SourceOf(next), g_AudioSources[7]);
    EXPECT_EQ(fake.CountCalls("SourceStop"), 0);
    EXPECT_EQ(fake.StateOf(g_AudioSources[7]), AL_PLAYING);
}

TEST_F(AudioVoiceTest, StopIsSilentAtOnceAndStopsTheSourceOnTheNextTick)
{
    StartAudio();
    const int32_t sound = AddWavSound("snd_hit");
    const int32_t id = Audio_PlaySound(sound, 1.0f, 1);
    const uint32_t source = SourceOf(id);
    ASSERT_TRUE(Audio_IsPlaying(id));
    EXPECT_TRUE(fake.SourceCopy(source).looping);

    Audio_StopSound(id);
    EXPECT_FALSE(Audio_IsPlaying(id));
    EXPECT_TRUE(Audio_IsPlaying(sound));   // the asset still has its stopping voice
    EXPECT_EQ(fake.SourceCopy(source).floats[AL_GAIN], 0.0f);
    EXPECT_EQ(fake.StateOf(source), AL_PLAYING);

    Tick();
    EXPECT_EQ(fake.StateOf(source), AL_STOPPED);
    EXPECT_EQ(fake.SourceCopy(source).stops, 1);
    EXPECT_EQ(fake.SourceCopy(source).buffer, 0u);   // released
    EXPECT_FALSE(VoiceOf(id)->active);
    EXPECT_FALSE(Audio_IsPlaying(sound));
    Tick(3);
    EXPECT_EQ(fake.SourceCopy(source).stops, 1);
}

TEST_F(AudioVoiceTest, StoppingAnAssetStopsEveryInstanceOfIt)
{
    StartAudio();
    const int32_t a = AddWavSound("snd_a");
    const int32_t b = AddWavSound("snd_b");
    const int32_t a1 = Audio_PlaySound(a, 1.0f, 0), a2 = Audio_PlaySound(a, 1.0f, 0), b1 = Audio_PlaySound(b, 1.0f, 0);
    Audio_StopSound(a);
    EXPECT_FALSE(Audio_IsPlaying(a1));
    EXPECT_FALSE(Audio_IsPlaying(a2));
    EXPECT_TRUE(Audio_IsPlaying(b1));
    Tick();
    EXPECT_FALSE(Audio_IsPlaying(a));
    EXPECT_TRUE(Audio_IsPlaying(b));
}

TEST_F(AudioVoiceTest, InstanceIdsGrowByOneFrom400001AlsoAcrossChannelCountChanges)
{
    StartAudio();
    const int32_t sound = AddWavSound("snd_hit");
    EXPECT_EQ(Audio_PlaySound(sound, 1.0f, 0), 400001);
    EXPECT_EQ(Audio_PlaySound(sound, 1.0f, 0), 400002);
    Audio_SetChannelCount(4);
    EXPECT_EQ(g_AudioSourceCount, 4);
    EXPECT_EQ(g_AudioVoices.GetLength(), 0);
    EXPECT_EQ(Audio_PlaySound(sound, 1.0f, 0), 400003);
    EXPECT_EQ(Audio_PlaySound(99, 1.0f, 0), 0);   // no sound: no id used
    EXPECT_EQ(Audio_PlaySound(sound, 1.0f, 0), 400004);
}

TEST_F(AudioVoiceTest, ChannelCountIsAtLeastTwoAndTheCurrentCountChangesNothing)
{
    StartAudio();
    Audio_SetChannelCount(128);
    EXPECT_EQ(LogFind("Audio setting channel count"), std::string::npos);
    EXPECT_EQ(fake.CountCalls("GenSources"), 1);
    Audio_SetChannelCount(1);
    EXPECT_NE(LogFind("Audio setting channel count to 2\n"), std::string::npos);
    EXPECT_EQ(g_AudioSourceCount, 2);
    EXPECT_EQ(g_AudioVoiceLimit, 2);
    EXPECT_EQ(fake.CountCalls("DeleteSources 128"), 1);
    ClearLog();
    Audio_SetChannelCount(0);
    EXPECT_EQ(LogFind("Audio setting channel count"), std::string::npos);
}

TEST_F(AudioVoiceTest, AChannelCountChangeLeavesNoVoiceOnAnEmitter)
{
    StartAudio();
    const int32_t sound = AddWavSound("snd_hit");
    const int32_t e = Audio_CreateEmitter();
    ASSERT_GT(Audio_PlaySoundOn(e, sound, 0, 1.0f), 0);
    Audio_SetChannelCount(8);
    SAudioEmitter* emitter = Audio_GetEmitter(e);
    for (int32_t i = 0; i < emitter->voiceCount; ++i) EXPECT_EQ(emitter->voices[i], nullptr);
    Tick();   // the emitter step walks its list
    EXPECT_GT(Audio_PlaySoundOn(e, sound, 0, 1.0f), 0);
}

TEST_F(AudioVoiceTest, WithNoAudioNothingPlaysAndTheSystemReportsOff)
{
    g_AudioDisabled = true;
    StartAudio();
    EXPECT_FALSE(g_UseNewAudio);
    EXPECT_EQ(fake.CountCalls("alutInit"), 0);
    EXPECT_EQ(fake.CountCalls("GenSources"), 0);
    EXPECT_EQ(Audio_PlaySound(0, 1.0f, 0), -1);
    EXPECT_EQ(Audio_IsEnabled(), 0);
    EXPECT_FALSE(Audio_IsPlaying(400001));
    EXPECT_EQ(Audio_GetType(0), -1);
    EXPECT_EQ(Audio_CreateEmitter(), -1);
    Tick();
}

TEST_F(AudioVoiceTest, MissingSoundsAndUnloadedGroupsAreReported)
{
    StartAudio();
    EXPECT_EQ(Audio_PlaySound(7, 1.0f, 0), 0);
    EXPECT_NE(LogFind("Error: no sound exists for soundid 7\n"), std::string::npos);
    g_AudioGroups.Create(2);
    const int32_t sound = AddWavSound("snd_far", 1);
    EXPECT_EQ(Audio_PlaySound(sound, 1.0f, 0), -1);
    EXPECT_NE(LogFind("snd_far: Audio Group 1 is not loaded\n"), std::string::npos);
    EXPECT_EQ(g_AudioVoices.GetLength(), 0);
}

TEST_F(AudioVoiceTest, APausedSoundCountsAsPlayingUntilResumed)
{
    StartAudio();
    const int32_t sound = AddWavSound("snd_hit");
    const int32_t id = Audio_PlaySound(sound, 1.0f, 0);
    Audio_PauseSound(id);
    EXPECT_EQ(fake.StateOf(SourceOf(id)), AL_PAUSED);
    EXPECT_TRUE(Audio_IsPlaying(id));
    EXPECT_TRUE(Audio_IsPaused(id));
    EXPECT_TRUE(Audio_IsPaused(sound));
    Audio_ResumeAll();
    EXPECT_EQ(fake.StateOf(SourceOf(id)), AL_PLAYING);
    EXPECT_FALSE(Audio_IsPaused(id));
    Audio_PauseAll();
    Audio_ResumeSound(sound);
    EXPECT_EQ(fake.StateOf(SourceOf(id)), AL_PLAYING);
}

TEST_F(AudioVoiceTest, ExistenceAndTypeByIdRange)
{
    StartAudio();
    const int32_t wav = AddWavSound("snd_hit");
    const int32_t music = AddStreamedSound("mu_theme", "theme.ogg");
    const int32_t id = Audio_PlaySound(wav, 1.0f, 0);
    EXPECT_TRUE(Audio_Exists(wav));
    EXPECT_TRUE(Audio_Exists(id));
    EXPECT_FALSE(Audio_Exists(2));
    EXPECT_FALSE(Audio_Exists(-1));
    EXPECT_EQ(Audio_GetType(wav), 0);
    EXPECT_EQ(Audio_GetType(music), 1);
    EXPECT_EQ(Audio_GetType(id), -1);
    EXPECT_STREQ(Audio_GetName(id), "snd_hit");
    EXPECT_STREQ(Audio_GetName(5), "<undefined>");
    Audio_StopSound(id);
    EXPECT_FALSE(Audio_Exists(id));
}

TEST_F(AudioVoiceTest, PlayingSetsTheSourceForAPlainSound)
{
    StartAudio();
    const int32_t sound = AddWavSound("snd_hit");
    g_AudioSounds[sound]->gain = 0.25f;
    g_AudioSounds[sound]->pitch = 1.5f;
    const int32_t id = Audio_PlaySound(sound, 1.0f, 0);
    CAudioFake::Source s = fake.SourceCopy(SourceOf(id));
    EXPECT_EQ(s.floats[AL_GAIN], 0.25f);
    EXPECT_EQ(s.floats[AL_PITCH], 1.5f);
    EXPECT_EQ(s.floats[AL_MAX_DISTANCE], 100000.0f);
    EXPECT_TRUE(s.relative);
    EXPECT_EQ(s.vectors[AL_POSITION], (std::vector<float>{0, 0, 0}));
    EXPECT_EQ(s.buffer, static_cast<uint32_t>(g_AudioSounds[sound]->alBuffer));
    EXPECT_FALSE(s.looping);
    EXPECT_EQ(s.state, AL_PLAYING);
}

TEST_F(AudioVoiceTest, TheTickHeardGainIsVoiceTimesAssetTimesEmitter)
{
    StartAudio();
    const int32_t sound = AddWavSound("snd_hit");
    g_AudioSounds[sound]->gain = 0.5f;
    const int32_t e = Audio_CreateEmitter();
    const int32_t id = Audio_PlaySoundOn(e, sound, 0, 1.0f);
    Audio_SetEmitterGain(e, 0.5f);
    EXPECT_EQ(fake.SourceCopy(SourceOf(id)).floats[AL_GAIN], 0.5f);   // not before the tick
    Tick();
    EXPECT_EQ(fake.SourceCopy(SourceOf(id)).floats[AL_GAIN], 0.25f);
    Audio_SetEmitterGain(e, 0.0f);
    Tick();
    EXPECT_EQ(fake.SourceCopy(SourceOf(id)).floats[AL_GAIN], 0.0f);
}
