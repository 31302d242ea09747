// The legacy "sound_" built-ins, called by name, over the legacy sound list
// and back end on the recording OpenAL stand-in.
#include "Files/Sound/Sound_LegacyFunctions.h"

#include <gtest/gtest.h>

#include <AL/al.h>

#include <cstring>
#include <deque>
#include <memory>

#include "Files/Base/Value.h"
#include "Files/Option/Option_Main.h"
#include "Files/Sound/CSound.h"
#include "Files/Sound/Sound_Hardware.h"
#include "Files/Sound/Sound_Main.h"
#include "Files/Sound/Sound_Media.h"
#include "Files/Support/LoadSave.h"
#include "support/AudioTestUtil.h"
#include "support/BuiltinTestUtil.h"

class SoundLegacyFunctionsTest : public WithSoundBuiltins<AudioTest> {
protected:
    // Appends a legacy sound (not yet prepared) and returns its id.
    int32_t AddLegacySound(const char* fileName, const char* extension, int32_t kind, bool withData)
    {
        const int32_t id = g_LegacySoundCount;
        g_LegacySounds.SetLength(id + 1);
        g_LegacySoundNames.SetLength(id + 1);
        g_LegacySoundCount = id + 1;
        auto* sound = new CSound();
        sound->kind = kind;
        sound->fileName = String_Duplicate(fileName);
        sound->extension = String_Duplicate(extension);
        if (withData) {
            const std::vector<uint8_t> wav = AudioTestUtil::MakeWav(1, 11025, 200);
            entries.emplace_back(4 + wav.size());
            const uint32_t n = static_cast<uint32_t>(wav.size());
            std::memcpy(entries.back().data(), &n, 4);
            std::memcpy(entries.back().data() + 4, wav.data(), n);
            sound->data = entries.back().data();
        }
        g_LegacySounds[id] = sound;
        g_LegacySoundNames[id] = String_Duplicate(fileName);
        return id;
    }
    SHardwareSound* HardwareOf(int32_t id)
    {
        const int32_t handle = g_LegacySounds[id]->handle;
        return handle >= 0 ? g_LegacySoundSlots[handle].sound : nullptr;
    }
    static void Call(const char* name, std::initializer_list<TestArg> args)
    {
        TestValue r;
        CallBuiltin(name, r, args);
    }
    float GainOf(uint32_t source) { return fake.SourceCopy(source).floats[AL_GAIN]; }

    std::deque<std::vector<uint8_t>> entries;
};

TEST_F(SoundLegacyFunctionsTest, WithTheNewerSystemOnlyTheThree3DSettingsReportAMissingSound)
{
    StartAudio(true);
    TestValue r;
    SeenReport seen = ReportSeenDuring([&] {
        CallBuiltin("sound_play", r, {0});
        CallBuiltin("sound_volume", r, {3, 0.5});
        CallBuiltin("sound_3d_set_sound_position", r, {0, 1, 2, 3});
    });
    EXPECT_TRUE(seen.text.empty()) << seen.text;
    EXPECT_EQ(r->Kind(), KIND_UNDEFINED);
    const char* const checked[] = {"sound_3d_set_sound_velocity", "sound_3d_set_sound_distance",
                                   "sound_3d_set_sound_cone"};
    for (const char* name : checked) {
        seen = ReportSeenDuring([&] { CallBuiltin(name, r, {0, 1, 2, 3, 4, 5, 6}); });
        EXPECT_TRUE(seen.Contains("Sound does not exist.")) << name;
        EXPECT_FALSE(seen.fatal);
    }
    EXPECT_EQ(fake.CountCalls("SourcePlay"), 0);
}

TEST_F(SoundLegacyFunctionsTest, FivePlaysOfOneSoundReuseTheFirstSource)
{
    StartAudio(false);
    const int32_t id = AddLegacySound("snd.wav", ".wav", LEGACY_KIND_NORMAL, true);
    for (int i = 0; i < 5; ++i) Call("sound_play", {id});
    const SHardwareSound* sound = HardwareOf(id);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(fake.SourceCopy(sound->sources[0]).plays, 2);
    EXPECT_EQ(fake.SourceCopy(sound->sources[3]).plays, 1);
    EXPECT_EQ(CallReal("sound_isplaying", {id}), 1.0);
    Call("sound_loop", {id});
    EXPECT_TRUE(fake.SourceCopy(sound->sources[1]).looping);
    Call("sound_stop", {id});
    EXPECT_EQ(CallReal("sound_isplaying", {id}), 0.0);
    Call("sound_play", {id});
    Call("sound_stop_all", {});
    EXPECT_EQ(CallReal("sound_isplaying", {id}), 0.0);
}

TEST_F(SoundLegacyFunctionsTest, AFadeToSilenceOverASecondAtRoomSpeed30TakesThirtyFrames)
{
    StartAudio(false);
    const int32_t id = AddLegacySound("snd.wav", ".wav", LEGACY_KIND_NORMAL, true);
    Call("sound_loop", {id});
    Tick();
    const uint32_t source = HardwareOf(id)->sources[0];
    Call("sound_fade", {id, 0, 999.5});   // 1000 ms
    Tick(29);
    EXPECT_GT(GainOf(source), 0.01f);
    Tick();
    EXPECT_NEAR(GainOf(source), 0.0f, 1e-6);
    EXPECT_EQ(g_LegacySounds[id]->volume, 1.0);   // the stored volume stays
}

TEST_F(SoundLegacyFunctionsTest, ANewVolumeReachesThePlayingSourcesOneFrameAfterThePlay)
{
    StartAudio(false);
    const int32_t id = AddLegacySound("snd.wav", ".wav", LEGACY_KIND_NORMAL, true);
    Call("sound_volume", {id, 0.25});
    EXPECT_EQ(g_LegacySounds[id]->volume, 0.25);
    Call("sound_play", {id});
    const uint32_t source = HardwareOf(id)->sources[0];
    EXPECT_EQ(GainOf(source), 1.0f);
    Tick();
    EXPECT_EQ(GainOf(source), 0.25f);
    // The master volume scales what the next change or play sends.
    Call("sound_global_volume", {0.5});
    Call("sound_play", {id});
    EXPECT_EQ(GainOf(HardwareOf(id)->sources[1]), 0.125f);
}

TEST_F(SoundLegacyFunctionsTest, AnMp3SoundPlaysAsMusicAndStopsAsMusic)
{
    StartAudio(false);
    const std::string folder = TempFolder();
    LoadSave_OverrideFolders(folder.c_str(), folder.c_str(), folder.c_str());
    AudioTestUtil::WriteFile(folder + "theme.mp3", AudioTestUtil::MakeSilentMp3(3, 2));
    const int32_t id = AddLegacySound("theme.mp3", ".mp3", LEGACY_KIND_MUSIC, false);
    AudioTestUtil::RecordMciCommands();
    Call("sound_play", {id});
    EXPECT_EQ(g_MediaAliasNumber, 1);
    EXPECT_EQ(CallReal("sound_isplaying", {id}), 1.0);
    Call("sound_stop", {id});
    EXPECT_EQ(g_MediaAliasNumber, 0);
    EXPECT_EQ(AudioTestUtil::MciCommands().back(), "close MediaFile1");
    EXPECT_EQ(CallReal("sound_isplaying", {id}), 0.0);
}

TEST_F(SoundLegacyFunctionsTest, MissingSoundsAndTheBuiltinsWithoutEffect)
{
    StartAudio(false);
    const int32_t id = AddLegacySound("snd.wav", ".wav", LEGACY_KIND_NORMAL, true);
    SeenReport seen = ReportSeenDuring([&] { EXPECT_EQ(CallReal("sound_isplaying", {id + 1}), 0.0); });
    EXPECT_TRUE(seen.text.empty()) << seen.text;
    for (const char* name : {"sound_play", "sound_stop", "sound_pan", "sound_effect_set", "sound_3d_set_sound_cone"}) {
        seen = ReportSeenDuring([&] { Call(name, {id + 1, 0, 0, 0, 0, 0, 0}); });
        EXPECT_TRUE(seen.Contains("Sound does not exist.")) << name;
    }
    // Settings without effect here still prepare the sound.
    EXPECT_EQ(g_LegacySounds[id]->handle, -1);
    Call("sound_effect_echo", {id, 1, 2, 3, 4, 5});
    EXPECT_GE(g_LegacySounds[id]->handle, 0);
    seen = ReportSeenDuring([&] {
        Call("sound_background_tempo", {2});
        Call("sound_set_search_directory", {"music"});
    });
    EXPECT_TRUE(seen.text.empty()) << seen.text;
    // With "-noaudio" even a missing sound is not reported.
    g_AudioDisabled = true;
    seen = ReportSeenDuring([&] { Call("sound_play", {id + 1}); });
    EXPECT_TRUE(seen.text.empty()) << seen.text;
}
