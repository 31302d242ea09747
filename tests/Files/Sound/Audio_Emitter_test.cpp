// Emitters, the listener, master gain, masks and the distance model.
#include "Files/Sound/Audio_Emitter.h"

#include <gtest/gtest.h>

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>

#include "Files/Sound/Audio_Main.h"
#include "Files/Support/Support_DsMap.h"
#include "support/AudioTestUtil.h"
#include "support/ValueTestUtil.h"

namespace {

std::map<std::string, double> AudioEmitter_MapReals(int32_t id)
{
    std::map<std::string, double> out;
    const CDS_HashMap* map = DsMap_Get(id);
    if (map == nullptr) return out;
    for (SHashNode* n = map->FirstNode(); n != nullptr; n = map->NextNode(n))
        out[TextOf(&n->entry.key)] = (n->entry.value.kind & 0xFFFFFF) == 0 ? n->entry.value.real : -12345.0;
    return out;
}

} // namespace

using AudioEmitterTest = AudioTest;

TEST_F(AudioEmitterTest, TheNinthEmitterGetsId8AndAFreedOneIsReusedWithItsSettings)
{
    StartAudio();
    for (int i = 0; i < 8; ++i) ASSERT_EQ(Audio_CreateEmitter(), i);
    EXPECT_EQ(g_AudioEmitters.GetLength(), 8);
    EXPECT_EQ(Audio_CreateEmitter(), 8);
    EXPECT_EQ(g_AudioEmitters.GetLength(), 16);

    Audio_SetEmitterPosition(3, 10, 20, 30);
    Audio_SetEmitterVelocity(3, 1, 2, 3);
    Audio_SetEmitterGain(3, 0.5f);
    Audio_SetEmitterPitch(3, 2.0f);
    Audio_EmitterFalloff(3, 50, 500, 2);
    Audio_SetEmitterListenerMask(3, 6);
    Audio_FreeEmitter(3);
    EXPECT_FALSE(Audio_EmitterExists(3));
    EXPECT_EQ(Audio_CreateEmitter(), 3);
    const SAudioEmitter* e = Audio_GetEmitter(3);
    EXPECT_EQ(Audio_GetEmitterX(3), 10.0f);
    EXPECT_EQ(Audio_GetEmitterVZ(3), 3.0f);
    EXPECT_EQ(Audio_GetEmitterGain(3), 0.5f);
    EXPECT_EQ(Audio_GetEmitterPitch(3), 2.0f);
    EXPECT_EQ(e->falloffReference, 50.0f);
    EXPECT_EQ(e->falloffMax, 500.0f);
    EXPECT_EQ(e->falloffFactor, 2.0f);
    EXPECT_EQ(Audio_GetEmitterListenerMask(3), 6u);
    EXPECT_EQ(Audio_CreateEmitter(), 9);   // the next free one after the reused slot
}

TEST_F(AudioEmitterTest, InvalidIdsGiveTheDefaults)
{
    StartAudio();
    Audio_CreateEmitter();   // the table now holds 8 entries, only entry 0 made
    for (int32_t id : {-1, 1, 8, 100}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(Audio_EmitterExists(id));
        EXPECT_EQ(Audio_GetEmitterX(id), 0.0f);
        EXPECT_EQ(Audio_GetEmitterGain(id), 0.0f);
        EXPECT_EQ(Audio_GetEmitterPitch(id), 1.0f);
        EXPECT_EQ(Audio_GetEmitterListenerMask(id), 1u);
        Audio_SetEmitterGain(id, 0.3f);
        Audio_FreeEmitter(id);
    }
}

TEST_F(AudioEmitterTest, GainBelowZeroIsIgnoredAndZeroSilencesAtTheNextTick)
{
    StartAudio();
    const int32_t sound = AddWavSound("snd_hit");
    const int32_t e = Audio_CreateEmitter();
    const int32_t id = Audio_PlaySoundOn(e, sound, 1, 1.0f);
    Audio_SetEmitterGain(e, -0.5f);
    EXPECT_EQ(Audio_GetEmitterGain(e), 1.0f);
    Audio_SetEmitterGain(e, 0.0f);
    EXPECT_EQ(fake.SourceCopy(SourceOf(id)).floats[AL_GAIN], 1.0f);
    Tick();
    EXPECT_EQ(fake.SourceCopy(SourceOf(id)).floats[AL_GAIN], 0.0f);
}

TEST_F(AudioEmitterTest, PlayingOnAnEmitterPlacesTheSoundAndFollowsTheEmitter)
{
    StartAudio();
    const int32_t sound = AddWavSound("snd_hit");
    g_AudioSounds[sound]->gain = 0.5f;
    g_AudioSounds[sound]->pitch = 2.0f;
    const int32_t e = Audio_CreateEmitter();
    Audio_SetEmitterPosition(e, 100, 50, 0);
    Audio_SetEmitterGain(e, 0.5f);
    Audio_SetEmitterPitch(e, 1.5f);
    Audio_EmitterFalloff(e, 20, 300, 1.5f);
    Audio_SetEmitterListenerMask(e, 4);
    const int32_t id = Audio_PlaySoundOn(e, sound, 0, 1.0f);
    ASSERT_GE(id, 400001);
    CAudioFake::Source s = fake.SourceCopy(SourceOf(id));
    EXPECT_FALSE(s.relative);
    EXPECT_EQ(s.floats[AL_GAIN], 0.25f);
    EXPECT_EQ(s.floats[AL_PITCH], 3.0f);
    EXPECT_EQ(s.floats[AL_REFERENCE_DISTANCE], 20.0f);
    EXPECT_EQ(s.floats[AL_MAX_DISTANCE], 300.0f);
    EXPECT_EQ(s.floats[AL_ROLLOFF_FACTOR], 1.5f);
    EXPECT_EQ(s.vectors[AL_POSITION], (std::vector<float>{100, 50, 0}));
    EXPECT_EQ(VoiceOf(id)->listenerMask, 4u);
    EXPECT_EQ(Audio_GetSoundListenerMask(id), 4u);

    // Moving the emitter moves its sounds at the next tick; pitch is at once.
    Audio_SetEmitterPosition(e, -5, 0, 7);
    EXPECT_EQ(fake.SourceCopy(SourceOf(id)).vectors[AL_POSITION], (std::vector<float>{100, 50, 0}));
    Audio_SetEmitterPitch(e, 0.5f);
    EXPECT_EQ(fake.SourceCopy(SourceOf(id)).floats[AL_PITCH], 1.0f);
    Tick();
    EXPECT_EQ(fake.SourceCopy(SourceOf(id)).vectors[AL_POSITION], (std::vector<float>{-5, 0, 7}));
    Audio_EmitterFalloff(e, 1, 2, 3);
    EXPECT_EQ(fake.SourceCopy(SourceOf(id)).floats[AL_ROLLOFF_FACTOR], 3.0f);
}

TEST_F(AudioEmitterTest, AFinishedSoundLeavesItsEmitterAtTheNextTick)
{
    StartAudio();
    const int32_t sound = AddWavSound("snd_hit");
    const int32_t e = Audio_CreateEmitter();
    const int32_t id = Audio_PlaySoundOn(e, sound, 0, 1.0f);
    SSoundVoice* voice = VoiceOf(id);
    ASSERT_EQ(voice->emitter, Audio_GetEmitter(e));
    fake.FinishSource(SourceOf(id));
    Tick();
    EXPECT_FALSE(voice->active);
    EXPECT_EQ(voice->emitter, nullptr);
    EXPECT_EQ(Audio_GetEmitter(e)->voices[0], nullptr);
    // The next sound takes the free slot of the list.
    Audio_PlaySoundOn(e, sound, 0, 1.0f);
    EXPECT_EQ(Audio_GetEmitter(e)->voiceCount, 1);
}

TEST_F(AudioEmitterTest, FreeingAnEmitterStopsItsSoundsAndPlayingOnItIsRefused)
{
    StartAudio();
    const int32_t sound = AddWavSound("snd_hit");
    const int32_t e = Audio_CreateEmitter();
    const int32_t a = Audio_PlaySoundOn(e, sound, 1, 1.0f);
    const int32_t b = Audio_PlaySoundOn(e, sound, 1, 1.0f);
    Audio_FreeEmitter(e);
    EXPECT_FALSE(Audio_IsPlaying(a));
    EXPECT_FALSE(Audio_IsPlaying(b));
    EXPECT_EQ(Audio_PlaySoundOn(e, sound, 0, 1.0f), -1);
    EXPECT_NE(LogFind("Audio_PlaySound Attempting to play sound on inactive emitter 0\n"), std::string::npos);
    EXPECT_EQ(Audio_PlaySoundOn(12, sound, 0, 1.0f), -1);
    EXPECT_EQ(Audio_PlaySoundOn(e + 1, 99, 0, 1.0f), -1);   // an empty table entry
    const int32_t live = Audio_CreateEmitter();
    EXPECT_EQ(Audio_PlaySoundOn(live, 99, 0, 1.0f), 0);
    EXPECT_NE(LogFind("Error: no sound exists for soundid 99\n"), std::string::npos);
}

TEST_F(AudioEmitterTest, PlayingAtAPointSetsTheFalloffOnTheSource)
{
    StartAudio();
    const int32_t sound = AddWavSound("snd_hit");
    const int32_t id = Audio_PlaySoundAt(sound, 1, 2, 3, 10, 200, 0.5f, 0, 1.0f);
    ASSERT_GE(id, 400001);
    CAudioFake::Source s = fake.SourceCopy(SourceOf(id));
    EXPECT_FALSE(s.relative);
    EXPECT_EQ(s.vectors[AL_POSITION], (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(s.vectors[AL_VELOCITY], (std::vector<float>{0, 0, 0}));
    EXPECT_EQ(s.floats[AL_REFERENCE_DISTANCE], 10.0f);
    EXPECT_EQ(s.floats[AL_MAX_DISTANCE], 200.0f);
    EXPECT_EQ(s.floats[AL_ROLLOFF_FACTOR], 0.5f);
    EXPECT_EQ(VoiceOf(id)->emitter, nullptr);
    EXPECT_EQ(Audio_PlaySoundAt(42, 0, 0, 0, 1, 1, 1, 0, 1.0f), 0);
}

TEST_F(AudioEmitterTest, AnUnknownFalloffModelIsRefusedAndTheModelKept)
{
    StartAudio();
    Audio_SetFalloffModel(6);
    const int32_t inUse = fake.DistanceModelInUse();
    for (const int32_t model : {7, -1}) {
        ClearLog();
        Audio_SetFalloffModel(model);
        EXPECT_NE(LogFind("Attempting to set audio falloff to unknown model\n"), std::string::npos) << model;
        EXPECT_EQ(fake.DistanceModelInUse(), inUse) << model;
        EXPECT_EQ(g_AudioFalloffModel, 6) << model;
    }
}

// ---- The gain heard at a distance, through OpenAL Soft's wave-file back end --------------------------------------

namespace {

struct SFalloffCase {
    int32_t model;   // audio_falloff_* value
    float distance;
    float factor;
    double heard;   // the tone's level against the same tone with no falloff
};

// Reference distance 100 and maximum distance 300 throughout: the clamped
// models are heard beyond the maximum as at the maximum, the others go on
// falling; the linear model ends in silence.
const SFalloffCase kFalloffCases[] = {
    {0, 400, 1, 1.0},           // none: the tone as it is
    {1, 200, 2, 1.0 / 3},       // inverse: 100 / (100 + 2 x 100)
    {1, 400, 1, 0.25},          // inverse, beyond the maximum
    {2, 400, 1, 1.0 / 3},       // inverse clamped: as at 300
    {3, 400, 0.5f, 0.25},       // linear: 1 - 0.5 x 300 / 200
    {4, 400, 0.5f, 0.5},        // linear clamped: as at 300
    {3, 400, 1, 0.0},           // linear, past the point of silence
    {5, 200, 2, 0.25},          // exponent: (200 / 100)^-2
    {6, 400, 2, 1.0 / 9},       // exponent clamped: as at 300
};
constexpr float kFalloffReference = 100.0f;
constexpr float kFalloffMaximum = 300.0f;

// Waits until the device has mixed the given time, ticking the sound system
// meanwhile; false when the device clock does not move.
bool AudioFalloff_MixFor(int64_t milliseconds)
{
    ALCdevice* device = alcGetContextsDevice(alcGetCurrentContext());
    auto* clock = reinterpret_cast<LPALCGETINTEGER64VSOFT>(alcGetProcAddress(device, "alcGetInteger64vSOFT"));
    if (clock == nullptr) return false;
    ALCint64SOFT start = 0, now = 0;
    clock(device, ALC_DEVICE_CLOCK_SOFT, 1, &start);
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (now - start < milliseconds * 1000000) {
        if (std::chrono::steady_clock::now() > limit) return false;
        Sound_Tick();
        usleep(4000);
        clock(device, ALC_DEVICE_CLOCK_SOFT, 1, &now);
    }
    return true;
}

} // namespace

TEST_F(AudioEmitterTest, EachFalloffModelGivesTheGainHeardAtADistance)
{
    // The child that makes the mix runs this body again: it takes the
    // parent's folder from the environment.
    const char* given = std::getenv("LOOMCRAFT_TEST_WAVE_DIR");
    const std::string dir = given != nullptr ? std::string(given) : TempFolder();
    setenv("LOOMCRAFT_TEST_WAVE_DIR", dir.c_str(), 1);
    const std::string wave = dir + "falloff.wav";
    const std::string conf = dir + "alsoft.conf";
    std::ofstream(conf) << "drivers = wave\nchannels = mono\nfrequency = 44100\nsample-type = int16\n[wave]\nfile = "
                        << wave << "\n";

    // OpenAL Soft reads its settings once per process: the mix is made in a
    // fresh copy of this program. Each case is a tone at a point straight
    // ahead of the listener, then a pause.
    EXPECT_EXIT(
        {
            audio.End();
            setenv("ALSOFT_CONF", conf.c_str(), 1);
            setenv("ALSOFT_DRIVERS", "wave", 1);
            audio.Begin(false);
            StartAudio();
            const int32_t tone = AddWavSound("tone");
            bool mixed = AudioFalloff_MixFor(60);
            for (const SFalloffCase& c : kFalloffCases) {
                Audio_SetFalloffModel(c.model);
                const int32_t id = Audio_PlaySoundAt(tone, 0.0f, 0.0f, -c.distance, kFalloffReference, kFalloffMaximum,
                                                     c.factor, 1.0, 0.0f);
                mixed = mixed && id >= 0 && AudioFalloff_MixFor(120);
                Audio_StopSound(id);
                mixed = mixed && AudioFalloff_MixFor(80);
            }
            audio.End();   // closes the device, which finishes the file
            std::_Exit(mixed ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    unsetenv("LOOMCRAFT_TEST_WAVE_DIR");

    const AudioTestUtil::SWaveMix mix = AudioTestUtil::ReadWaveMix(wave);
    ASSERT_EQ(mix.rate, 44100);
    // The tones: stretches of sound parted by at least 10 ms of silence.
    const int quiet = 60;
    const size_t pause = static_cast<size_t>(mix.rate / 100);
    std::vector<std::pair<size_t, size_t>> tones;
    bool inTone = false;
    size_t begin = 0, lastLoud = 0;
    for (size_t i = 0; i < mix.left.size(); ++i) {
        if (std::abs(mix.left[i]) >= quiet) {
            if (!inTone) begin = i;
            inTone = true;
            lastLoud = i;
        } else if (inTone && i - lastLoud >= pause) {
            tones.emplace_back(begin, lastLoud + 1);
            inTone = false;
        }
    }
    if (inTone) tones.emplace_back(begin, lastLoud + 1);

    // The level of each: the root mean square of its middle half.
    std::vector<double> levels;
    for (const auto& [from, to] : tones) {
        const size_t quarter = (to - from) / 4;
        double sum = 0;
        for (size_t i = from + quarter; i < to - quarter; ++i) sum += double(mix.left[i]) * mix.left[i];
        levels.push_back(std::sqrt(sum / static_cast<double>(to - from - 2 * quarter)));
    }
    std::vector<const SFalloffCase*> heard;
    for (const SFalloffCase& c : kFalloffCases)
        if (c.heard > 0) heard.push_back(&c);
    ASSERT_EQ(levels.size(), heard.size()) << "the silent case was heard, or a tone was lost";
    for (size_t i = 0; i < heard.size(); ++i)
        EXPECT_NEAR(levels[i] / levels[0], heard[i]->heard, 0.01)
            << "model " << heard[i]->model << " at " << heard[i]->distance << ", factor " << heard[i]->factor;
}

TEST_F(AudioEmitterTest, TheListenerReachesOpenALAtTheNextTick)
{
    StartAudio();
    Audio_ListenerPosition(0, 5, 6, 7);
    Audio_ListenerVelocity(0, 1, 0, 0);
    Audio_ListenerOrientation(0, 0, 0, -1, 0, -1, 0);
    Audio_ListenerPosition(1, 99, 99, 99);   // only listener 0 exists
    EXPECT_EQ(fake.ListenerVector(AL_POSITION), (std::vector<float>{0, 0, 0}));
    Tick();
    EXPECT_EQ(fake.ListenerVector(AL_POSITION), (std::vector<float>{5, 6, 7}));
    EXPECT_EQ(fake.ListenerVector(AL_VELOCITY), (std::vector<float>{1, 0, 0}));
    EXPECT_EQ(fake.ListenerVector(AL_ORIENTATION), (std::vector<float>{0, 0, -1, 0, -1, 0}));

    EXPECT_EQ(Audio_ListenerGetData(1), -1);
    const int32_t map = Audio_ListenerGetData(0);
    const auto reals = AudioEmitter_MapReals(map);
    EXPECT_EQ(reals.size(), 12u);
    EXPECT_EQ(reals.at("x"), 5.0);
    EXPECT_EQ(reals.at("vx"), 1.0);
    EXPECT_EQ(reals.at("lookat_z"), -1.0);
    EXPECT_EQ(reals.at("up_y"), -1.0);
    DsMap_DestroyId(map);
}

TEST_F(AudioEmitterTest, MasterGainIsTheListenerGainSetAtOnce)
{
    StartAudio();
    Audio_SetMasterGain(0, 0.4f);
    EXPECT_EQ(fake.ListenerFloat(AL_GAIN), 0.4f);
    EXPECT_EQ(Audio_GetMasterGain(0), 0.4f);
    Audio_SetMasterGain(0, -2.0f);
    EXPECT_EQ(Audio_GetMasterGain(0), 0.0f);
    Audio_SetMasterGain(1, 0.9f);
    EXPECT_EQ(Audio_GetMasterGain(0), 0.0f);
    EXPECT_EQ(Audio_GetMasterGain(1), 0.0f);
}

TEST_F(AudioEmitterTest, ListenerMasksAreStoredAndReported)
{
    StartAudio();
    const int32_t sound = AddWavSound("snd_hit");
    EXPECT_EQ(Audio_GetListenerCount(), 1);
    EXPECT_EQ(Audio_GetListenerInfo(1), -1);
    const int32_t info = Audio_GetListenerInfo(0);
    EXPECT_EQ(AudioEmitter_MapReals(info).at("mask"), 1.0);
    DsMap_DestroyId(info);
    Audio_SetListenerMask(3);
    const int32_t id = Audio_PlaySound(sound, 1.0f, 0);
    EXPECT_EQ(Audio_GetSoundListenerMask(id), 3u);
    Audio_SetSoundListenerMask(id, 8);
    EXPECT_EQ(Audio_GetSoundListenerMask(id), 8u);
    EXPECT_EQ(Audio_GetSoundListenerMask(sound), 1u);
    EXPECT_EQ(Audio_GetEmitterListenerMask(Audio_CreateEmitter()), 3u);
}
