// The sound family's registration and the audio built-ins, called by name
// through the built-in registry on the recording OpenAL stand-in.
#include "Files/Sound/Sound_Functions.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Sound_Main.h"
#include "support/AudioTestUtil.h"
#include "support/BuiltinTestUtil.h"

class SoundFunctionsTest : public WithSoundBuiltins<AudioTest> {
protected:

    static int32_t IdOf(const char* name)
    {
        int32_t id = -1;
        Function_FindId(name, &id);
        return id;
    }
};

// Calls a built-in that gives no result (the result stays undefined).
static void SoundFunctionsTest_CallNoResult(const char* name, std::initializer_list<TestArg> args)
{
    TestValue r;
    CallBuiltin(name, r, args);
    EXPECT_EQ(r->Kind(), KIND_UNDEFINED) << name;
}

TEST_F(SoundFunctionsTest, TheFamilyIsRegisteredInOrderWithItsArgumentCounts)
{
    ASSERT_EQ(g_BuiltinFunctionCount, 135);
    int audio = 0;
    for (int i = 0; i < g_BuiltinFunctionCount; ++i) {
        if (std::string(g_BuiltinFunctions[i].name).rfind("audio_", 0) == 0) ++audio;
    }
    EXPECT_EQ(audio, 93);

    struct Entry {
        const char* name;
        int32_t id;
        int32_t argCount;
    };
    const Entry entries[] = {
        {"sound_play", 0, 1},
        {"sound_set_search_directory", 10, 1},
        {"sound_3d_set_sound_cone", 22, 7},
        {"cd_init", 23, 0},
        {"MCI_command", 41, 1},
        {"audio_listener_position", 42, 3},
        {"audio_play_sound", 50, 3},
        {"audio_play_sound_at", 52, 9},
        {"audio_channel_num", 68, 1},
        {"audio_play_music", 69, 2},
        {"audio_sound_gain", 75, 3},
        {"audio_sound_get_track_position", 97, 1},
        {"audio_group_load", 98, 1},
        {"audio_free_play_queue", 108, 0},     // its handler reads the queue id
        {"audio_get_recorder_info", 113, 1},
        {"audio_get_listener_info", 120, 0},   // its handler reads the listener index
        {"audio_create_sync_group", 122, 1},
        {"audio_play_in_sync_group", 124, 4},  // its handler checks for 2
        {"audio_debug", 134, 1},
    };
    for (const Entry& e : entries) {
        EXPECT_EQ(IdOf(e.name), e.id) << e.name;
        EXPECT_EQ(Function_GetArgCount(e.id), e.argCount) << e.name;
    }
}

TEST_F(SoundFunctionsTest, PlayingQueryingAndStoppingByName)
{
    StartAudio();
    const int32_t sound = AddWavSound("snd_hit");
    EXPECT_EQ(CallReal("audio_system", {}), 1.0);
    EXPECT_EQ(CallReal("audio_play_sound", {sound, 1, 0}), 400001.0);
    EXPECT_EQ(CallReal("audio_play_sound", {sound, 1, 1}), 400002.0);
    EXPECT_EQ(fake.CountCalls("SourcePlay"), 2);

    EXPECT_EQ(CallReal("audio_is_playing", {400001}), 1.0);
    EXPECT_EQ(CallReal("audio_is_playing", {sound}), 1.0);
    EXPECT_EQ(CallReal("audio_exists", {400002}), 1.0);
    EXPECT_EQ(CallReal("audio_get_type", {sound}), 0.0);
    EXPECT_EQ(CallText("audio_get_name", {400001}), "snd_hit");

    SoundFunctionsTest_CallNoResult("audio_pause_sound", {400002});
    EXPECT_EQ(CallReal("audio_is_paused", {400002}), 1.0);
    SoundFunctionsTest_CallNoResult("audio_resume_sound", {400002});
    EXPECT_EQ(CallReal("audio_is_paused", {400002}), 0.0);

    TestValue r;
    CallBuiltin("audio_stop_sound", r, {400001.4});   // ids are rounded
    EXPECT_EQ(r->Kind(), KIND_UNDEFINED);
    Tick();
    EXPECT_EQ(CallReal("audio_is_playing", {400001}), 0.0);
    EXPECT_EQ(CallReal("audio_is_playing", {400002}), 1.0);
    CallBuiltin("audio_stop_all", r, {});
    Tick();
    EXPECT_EQ(CallReal("audio_is_playing", {sound}), 0.0);
    // An unknown sound is reported and gives 0.
    EXPECT_EQ(CallReal("audio_play_sound", {7, 1, 0}), 0.0);
}

TEST_F(SoundFunctionsTest, WithNoAudioPlayingGivesMinusOne)
{
    g_AudioDisabled = true;
    StartAudio();
    EXPECT_EQ(CallReal("audio_play_sound", {0, 1, 0}), -1.0);
    EXPECT_EQ(CallReal("audio_system", {}), 0.0);
    EXPECT_EQ(CallReal("audio_is_playing", {400001}), 0.0);
    EXPECT_EQ(fake.CountCalls("SourcePlay"), 0);
}

TEST_F(SoundFunctionsTest, CheckedBuiltinsReportBadArgumentsAndDoNothing)
{
    StartAudio();
    const int32_t sound = AddWavSound("snd_hit");
    double played = 0.0;
    SeenReport seen = ReportSeenDuring([&] { played = CallReal("audio_play_sound", {sound, 1}); });
    EXPECT_TRUE(seen.Contains("Illegal argument count")) << seen.text;
    EXPECT_FALSE(seen.fatal);
    EXPECT_EQ(played, -1.0);
    seen = ReportSeenDuring([&] { played = CallReal("audio_play_sound", {sound, "1", 0}); });
    EXPECT_TRUE(seen.Contains("Illegal argument type")) << seen.text;
    EXPECT_EQ(played, -1.0);
    EXPECT_EQ(fake.CountCalls("SourcePlay"), 0);

    TestValue r;
    seen = ReportSeenDuring([&] { CallBuiltin("audio_create_stream", r, {42}); });
    EXPECT_TRUE(seen.Contains("Illegal argument type")) << seen.text;
    EXPECT_EQ(r->Kind(), KIND_UNDEFINED);
    seen = ReportSeenDuring([&] { CallBuiltin("audio_create_buffer_sound", r, {1, 2, 3}); });
    EXPECT_TRUE(seen.Contains("Illegal argument count")) << seen.text;
    EXPECT_EQ(r->Kind(), KIND_REAL);
    EXPECT_EQ(r->real, -1.0);
}

TEST_F(SoundFunctionsTest, TheOldMusicBuiltinsOnlyLog)
{
    StartAudio();
    ClearLog();
    TestValue r;
    CallBuiltin("audio_stop_music", r, {});
    EXPECT_EQ(r->Kind(), KIND_UNDEFINED);
    EXPECT_EQ(CallReal("audio_music_is_playing", {}), 0.0);
    EXPECT_EQ(Log(), "audio_stop_music :: deprecated function\n"
                     "audio_music_is_playing :: deprecated function\n");
    EXPECT_EQ(fake.CountCalls("SourceStop"), 0);
}

TEST_F(SoundFunctionsTest, EmittersListenersAndMasksByName)
{
    StartAudio();
    const double e = CallReal("audio_emitter_create", {});
    ASSERT_GE(e, 0.0);
    EXPECT_EQ(CallReal("audio_emitter_exists", {e}), 1.0);
    SoundFunctionsTest_CallNoResult("audio_emitter_position", {e, 1.5, 2.0, -3.0});
    SoundFunctionsTest_CallNoResult("audio_emitter_velocity", {e, 4.0, 5.0, 6.0});
    SoundFunctionsTest_CallNoResult("audio_emitter_gain", {e, 0.25});
    EXPECT_EQ(CallReal("audio_emitter_get_x", {e}), 1.5);
    EXPECT_EQ(CallReal("audio_emitter_get_z", {e}), -3.0);
    EXPECT_EQ(CallReal("audio_emitter_get_vy", {e}), 5.0);
    EXPECT_EQ(CallReal("audio_emitter_get_gain", {e}), 0.25);
    // Masks are truncated.
    SoundFunctionsTest_CallNoResult("audio_emitter_set_listener_mask", {e, 6.9});
    EXPECT_EQ(CallReal("audio_emitter_get_listener_mask", {e}), 6.0);
    SoundFunctionsTest_CallNoResult("audio_set_master_gain", {0, 0.5});
    EXPECT_EQ(CallReal("audio_get_master_gain", {0}), 0.5);
    EXPECT_EQ(CallReal("audio_get_listener_count", {}), 1.0);
    SoundFunctionsTest_CallNoResult("audio_emitter_free", {e});
    EXPECT_EQ(CallReal("audio_emitter_exists", {e}), 0.0);
}

TEST_F(SoundFunctionsTest, BuiltinsOfPartsNotYetThereGiveTheirNoneResults)
{
    StartAudio();
    struct Case {
        const char* name;
        std::initializer_list<TestArg> args;
        double result;
    };
    const Case cases[] = {
    };
    for (const Case& c : cases) EXPECT_EQ(CallReal(c.name, c.args), c.result) << c.name;
    EXPECT_EQ(fake.CountCalls("SourcePlay"), 0);
}
