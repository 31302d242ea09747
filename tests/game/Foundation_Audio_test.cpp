// The game's sound: its start-up state, the sound queue, routing and pitch,
// and looping sounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Code/Code_Function.h"
#include "Files/Code/Code_Runtime.h"
#include "game/GameHarness.h"
#include "game_ids.h"

using qvx::Value;

namespace {

// Emitters of a fake audio system (the harness runs without a sound device):
// ids from 10 up, each with its gain.
std::vector<double> g_FakeEmitterGains;

void Fake_audio_emitter_create(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue*)
{
    g_FakeEmitterGains.push_back(1.0);
    ScriptValue_SetReal(result, 9.0 + static_cast<double>(g_FakeEmitterGains.size()));
}

double* Fake_Emitter(int argc, ScriptValue* args)
{
    if (argc < 1) return nullptr;
    const double index = ScriptValue_ToReal(&args[0]) - 10.0;
    if (index < 0 || index >= static_cast<double>(g_FakeEmitterGains.size())) return nullptr;
    return &g_FakeEmitterGains[static_cast<size_t>(index)];
}

void Fake_audio_emitter_gain(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    if (double* gain = Fake_Emitter(argc, args); gain != nullptr && argc >= 2) *gain = ScriptValue_ToReal(&args[1]);
    ScriptValue_SetReal(result, 0.0);
}

void Fake_audio_emitter_get_gain(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
{
    const double* gain = Fake_Emitter(argc, args);
    ScriptValue_SetReal(result, gain != nullptr ? *gain : 0.0);
}

} // namespace

class FoundationAudioTest : public GameHarnessTest {
protected:
    // The game after the settings map has its start-up defaults and the
    // audio set-up has run.
    void SetUp() override
    {
        GameHarnessTest::SetUp();
        g_FakeEmitterGains.clear();
    }
    void TearDown() override
    {
        g_FakeEmitterGains.clear();
        GameHarnessTest::TearDown();
    }

    void StartAudio()
    {
        Start();
        Function_Replace("audio_emitter_create", Fake_audio_emitter_create);
        Function_Replace("audio_emitter_gain", Fake_audio_emitter_gain);
        Function_Replace("audio_emitter_get_gain", Fake_audio_emitter_get_gain);
        const Value options = CallBuiltin("ds_map_create");
        const std::pair<const char*, double> defaults[] = {{"musicvolume", 0.7},   {"soundvolume", 0.8},
                                                           {"lootvolume", 1},      {"ambiencevolume", 0.8},
                                                           {"speechvolume", 0.9},  {"enablesound", 1}};
        for (const auto& d : defaults) CallBuiltin("ds_map_set", {options, d.first, d.second});
        Global(qvx::G::optionmap) = options;
        CallScript("audioIni");
    }

    double Emitter(qvx::G::GlobalSlot slot) { return Global(slot).AsReal().d; }
    double Gain(qvx::G::GlobalSlot slot) { return CallBuiltin("audio_emitter_get_gain", {Global(slot).Get()}).AsReal().d; }
    Value QueueList(int i) { return Global(qvx::G::soundqueue).At(i); }
    double QueueSize(int i) { return CallBuiltin("ds_list_size", {QueueList(i)}).AsReal().d; }
};

TEST_F(FoundationAudioTest, SetUpMakesTheQueueEmittersAndMusicState)
{
    StartAudio();
    EXPECT_NEAR(Gain(qvx::G::emittermusic), 0.7, 1e-6);
    EXPECT_NEAR(Gain(qvx::G::emittersound), 0.8, 1e-6);
    EXPECT_NEAR(Gain(qvx::G::emitterloot), 1, 1e-6);
    EXPECT_NEAR(Gain(qvx::G::emitterambience), 0.8, 1e-6);
    EXPECT_NEAR(Gain(qvx::G::emitterspeech), 0.9, 1e-6);
    EXPECT_EQ(Global(qvx::G::currentmusic).AsReal().d, -4);
    EXPECT_EQ(Global(qvx::G::sndQlen).AsReal().d, 3);
    EXPECT_NE(QueueList(0), QueueList(1));
    EXPECT_NE(QueueList(1), QueueList(2));
    const Value intervals = Global(qvx::G::musicinterval).Get();
    EXPECT_EQ(CallBuiltin("ds_map_size", {intervals}).AsReal().d, 3);
    EXPECT_EQ(CallBuiltin("ds_map_find_value", {intervals, "Seldom"}).AsReal().d, 5400);
    EXPECT_EQ(CallBuiltin("ds_map_find_value", {intervals, "Often"}).AsReal().d, 1800);
    EXPECT_EQ(CallBuiltin("ds_map_find_value", {intervals, "Loop"}).AsReal().d, 1);
    // No frequency among the settings: the music loops.
    EXPECT_EQ(Global(qvx::G::musictimer).AsReal().d, 1);
    CallBuiltin("ds_map_set", {Global(qvx::G::optionmap).Get(), "musicfreq", "Often"});
    CallScript("audioIni");
    EXPECT_EQ(Global(qvx::G::musictimer).AsReal().d, 1800);
}

TEST_F(FoundationAudioTest, QueueTakesASoundOncePerListAndPlaysTheCurrentList)
{
    StartAudio();
    Record({"audio_play_sound_on", "audio_sound_pitch"});
    const double sound = qvx::ids::sound::snd_shout_6;
    for (double expected : {1, 1, 1, 0}) EXPECT_EQ(CallScript("audioQueueSound", {sound, 50}).AsReal().d, expected);
    EXPECT_EQ(CallScript("audioQueueSound", {0, 100}).AsReal().d, 0);
    EXPECT_EQ(CallScript("audioQueueSound", {-4, 100}).AsReal().d, 0);
    // A priority equal to a sound index does not count as that sound.
    EXPECT_EQ(CallScript("audioQueueSound", {50, 60}).AsReal().d, 1);
    EXPECT_EQ(QueueSize(0), 4);

    CallScript("audioSoundPlay");
    const std::string emitter = std::to_string(static_cast<int>(Emitter(qvx::G::emittersound)));
    ASSERT_EQ(Recorded().size(), 4u);
    EXPECT_EQ(Recorded()[0], "audio_play_sound_on(" + emitter + ", 139, 0, 50)");
    EXPECT_EQ(Recorded()[1].rfind("audio_sound_pitch(0, ", 0), 0u);   // snd_shout_6 varies
    EXPECT_EQ(Recorded()[2], "audio_play_sound_on(" + emitter + ", 50, 0, 60)");
    EXPECT_EQ(QueueSize(0), 0);
    EXPECT_DOUBLE_EQ(Global(qvx::G::sndCq).AsReal().d, 0.2);

    // At 2.8 a duplicate wraps to list 0; the play empties list 2 and the
    // cursor wraps to 0.
    Global(qvx::G::sndCq) = 2.8;
    EXPECT_EQ(CallScript("audioQueueSound", {sound, 50}).AsReal().d, 1);
    EXPECT_EQ(QueueSize(0), 2);
    CallScript("audioSoundPlay");
    EXPECT_EQ(Recorded().size(), 6u);   // list 2's entry, with its pitch
    EXPECT_EQ(QueueSize(2), 0);
    EXPECT_EQ(QueueSize(1), 2);
    EXPECT_EQ(Global(qvx::G::sndCq).AsReal().d, 0);

    // A full list sends the next request on.
    const Value first = QueueList(0);
    CallBuiltin("ds_list_clear", {first});
    for (int k = 0; k < 24; ++k) CallBuiltin("ds_list_add", {first, 1000 + k, 1});
    EXPECT_EQ(CallScript("audioQueueSound", {7, 1}).AsReal().d, 1);
    EXPECT_EQ(QueueSize(0), 50);
    EXPECT_EQ(CallScript("audioQueueSound", {8, 1}).AsReal().d, 1);
    EXPECT_EQ(QueueSize(0), 50);
}

TEST_F(FoundationAudioTest, SilentSettingsDropEntriesWithoutPlaying)
{
    StartAudio();
    Record({"audio_play_sound_on", "audio_sound_pitch"});
    const Value options = Global(qvx::G::optionmap).Get();
    CallBuiltin("audio_emitter_gain", {Global(qvx::G::emitterloot).Get(), 0});
    CallScript("audioQueueSound", {qvx::ids::sound::snd_raredrop, 50});
    CallScript("audioQueueSound", {qvx::ids::sound::snd_item_sword, 50});
    CallScript("audioSoundPlay");
    ASSERT_EQ(Recorded().size(), 1u);   // the sword, at its own pitch
    EXPECT_NE(Recorded()[0].find(", " + std::to_string(qvx::ids::sound::snd_item_sword) + ", 0, 50)"),
              std::string::npos);

    CallBuiltin("ds_map_set", {options, "enablesound", 0});
    Global(qvx::G::sndCq) = 0;
    CallScript("audioQueueSound", {100, 50});
    CallScript("audioSoundPlay");
    EXPECT_EQ(Recorded().size(), 1u);
    EXPECT_EQ(QueueSize(0), 0);

    // Loops start only with sound on and a sound volume above 0.
    EXPECT_TRUE(CallScript("audioSoundLoop", {100, 50}).IsUndefined());
    CallBuiltin("ds_map_set", {options, "enablesound", 1});
    CallBuiltin("ds_map_set", {options, "soundvolume", 0});
    EXPECT_TRUE(CallScript("audioSoundLoop", {100, 50}).IsUndefined());
    CallBuiltin("ds_map_set", {options, "soundvolume", 0.8});
    EXPECT_TRUE(CallScript("audioSoundLoop", {qvx::ids::sound::snd_raredrop, 50}).IsReal());
    EXPECT_EQ(Recorded().back(), "audio_play_sound_on(" +
                                     std::to_string(static_cast<int>(Emitter(qvx::G::emittersound))) + ", " +
                                     std::to_string(qvx::ids::sound::snd_raredrop) + ", 1, 50)");
}

TEST_F(FoundationAudioTest, RoutingAndPitchFollowTheSoundIndex)
{
    StartAudio();
    const double loot = Emitter(qvx::G::emitterloot), speech = Emitter(qvx::G::emitterspeech),
                 sound = Emitter(qvx::G::emittersound);
    const double routes[][2] = {{347, loot},    {346, sound},   {348, sound},   {188.9, speech}, {-1, sound},
                                {272, sound},   {273, sound},   {270, speech},  {271, speech},   {274, speech},
                                {0, sound},     {383, sound}};
    for (const auto& r : routes) EXPECT_EQ(CallScript("audioGetEmitter", {r[0]}).AsReal().d, r[1]) << r[0];
    const double pitches[][2] = {{138, 0}, {139, 1}, {133, 1}, {381, 1}, {0, 1}, {134, 0}, {351, 1},
                                 {366, 1}, {372, 1}, {380, 0}, {345.7, 0}, {1e12, 1}};
    for (const auto& p : pitches) EXPECT_EQ(CallScript("soundShiftPitch", {p[0]}).AsReal().d, p[1]) << p[0];
}
