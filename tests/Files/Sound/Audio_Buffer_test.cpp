// Buffer sounds, play queues and recording on the recording OpenAL stand-in
// (its capture devices stand in for microphones).
#include "Files/Sound/Audio_Buffer.h"

#include <gtest/gtest.h>

#include <AL/al.h>

#include <map>
#include <memory>

#include "Files/Buffer/Buffer_Main.h"
#include "Files/Function/Function_Buffer.h"
#include "Files/Sound/Audio_Asset.h"
#include "Files/Sound/Audio_Gain.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Sound_Main.h"
#include "Files/Support/Support_DsMap.h"
#include "support/AudioTestUtil.h"
#include "support/BuiltinTestUtil.h"

using AudioTestUtil::PostedEvents;

class AudioBufferTest : public AudioTest {
protected:
    void TearDown() override
    {
        for (int32_t id : buffers) Buffer_Delete(id);
        AudioTest::TearDown();
    }
    // A runner buffer holding `used` bytes counting up from 0.
    int32_t MakeBuffer(int32_t used)
    {
        const int32_t id = Buffer_Create(used > 0 ? used : 1, eBufferKind_Fixed, 1);
        IBuffer* b = Buffer_Get(id);
        for (int32_t i = 0; i < used; ++i) b->Data()[i] = static_cast<uint8_t>(i);
        b->m_usedSize = used;
        buffers.push_back(id);
        return id;
    }
    static const ScriptValue* MapValue(int32_t mapId, const char* key)
    {
        const CDS_HashMap* map = DsMap_Get(mapId);
        if (map == nullptr) return nullptr;
        ScriptValue k{};
        ScriptValue_SetString(&k, key);
        const SDsMapEntry* entry = map->Find(&k);
        ScriptValue_Free(&k);
        return entry != nullptr ? &entry->value : nullptr;
    }
    static double MapReal(int32_t mapId, const char* key)
    {
        const ScriptValue* v = MapValue(mapId, key);
        EXPECT_NE(v, nullptr) << key;
        return v != nullptr && v->Kind() == KIND_REAL ? v->real : -99.0;
    }
    std::vector<int32_t> buffers;
};

TEST_F(AudioBufferTest, ABufferSoundCopiesItsRegionAndKnowsItsLength)
{
    StartAudio();
    const int32_t buffer = MakeBuffer(32000);
    struct Case {
        int32_t sampleType, rate, offset, length, layout;
        int32_t format, frequency;
        size_t bytes;
        float seconds;
    };
    const Case cases[] = {
        {eBuffer_S16, 16000, 0, 0, AUDIO_LAYOUT_MONO, AL_FORMAT_MONO16, 16000, 32000, 1.0f},
        {eBuffer_S16, 16000, 0, 0, AUDIO_LAYOUT_STEREO, AL_FORMAT_STEREO16, 16000, 32000, 0.5f},
        {eBuffer_U8, 16000, 0, 0, AUDIO_LAYOUT_3D, AL_FORMAT_MONO8, 16000, 32000, 2.0f},
        {eBuffer_U8, 500, 100, 1000, AUDIO_LAYOUT_STEREO, AL_FORMAT_STEREO8, 1000, 1000, 0.5f},
        {eBuffer_S16, 96000, -5, 9600, AUDIO_LAYOUT_MONO, AL_FORMAT_MONO16, 48000, 9600, 0.1f},
    };
    for (const Case& c : cases) {
        const int32_t id = Audio_CreateBufferSound(buffer, c.sampleType, c.rate, c.offset, c.length, c.layout);
        ASSERT_GE(id, AUDIO_BUFFER_SOUND_BASE);
        const SSoundAsset* asset = Audio_GetSound(id);
        const CAudioFake::Buffer made = fake.BufferCopy(static_cast<uint32_t>(asset->alBuffer));
        EXPECT_EQ(made.format, c.format) << c.rate;
        EXPECT_EQ(made.frequency, c.frequency) << c.rate;
        ASSERT_EQ(made.data.size(), c.bytes) << c.rate;
        EXPECT_EQ(made.data[0], static_cast<uint8_t>(c.offset > 0 ? c.offset : 0));
        EXPECT_FLOAT_EQ(Audio_GetLength(id), c.seconds) << c.rate;
    }
    EXPECT_EQ(Buffer_Get(buffer)->Users(), 5);
    // Later changes of the runner buffer do not reach the sound.
    Buffer_Get(buffer)->Data()[0] = 77;
    EXPECT_EQ(fake.BufferCopy(static_cast<uint32_t>(Audio_GetSound(AUDIO_BUFFER_SOUND_BASE)->alBuffer)).data[0], 0);
    // It plays like any other sound.
    const int32_t instance = Audio_PlaySound(AUDIO_BUFFER_SOUND_BASE, 1.0f, 0);
    ASSERT_GE(instance, 400001);
    EXPECT_EQ(fake.SourceCopy(SourceOf(instance)).state, AL_PLAYING);
}

TEST_F(AudioBufferTest, RegionsOutsideTheDataAndBadArgumentsAreRefused)
{
    StartAudio();
    const int32_t buffer = MakeBuffer(100);
    const int32_t empty = MakeBuffer(0);
    struct Case {
        int32_t bufferId, sampleType, offset, length, layout;
        const char* logged;
    };
    const Case cases[] = {
        {buffer, eBuffer_U8, 101, 0, 0, "audio_create_buffer_sound: not enough data in buffer to create sound with offset 101 length 0"},
        {buffer, eBuffer_U8, 50, 51, 0, "audio_create_buffer_sound: not enough data in buffer to create sound with offset 50 length 51"},
        // offset + length wraps in 32 bits
        {buffer, eBuffer_U8, 10, 0x7FFFFFFF, 0, "not enough data in buffer to create sound with offset 10 length 2147483647"},
        {buffer, eBuffer_U8, 0, -20, 0, "not enough data in buffer to create sound with offset 0 length -20"},
        {999, eBuffer_U8, 0, 0, 0, "audio_create_buffer_sound: Invalid buffer id: 999\n"},
        {empty, eBuffer_U8, 0, 0, 0, "audio_create_buffer_sound: not queueing data, buffer "},
    };
    for (const Case& c : cases) {
        ClearLog();
        EXPECT_EQ(Audio_CreateBufferSound(c.bufferId, c.sampleType, 8000, c.offset, c.length, c.layout), -1) << c.logged;
        EXPECT_NE(LogFind(c.logged), std::string::npos) << Log();
    }
    EXPECT_NE(LogFind("buffer " + std::to_string(empty) + " is empty\n"), std::string::npos);
    SeenReport seen = ReportSeenDuring([&] { EXPECT_EQ(Audio_CreateBufferSound(buffer, 2, 8000, 0, 0, 0), -1); });
    EXPECT_TRUE(seen.Contains("audio_create_buffer_sound: unsupported format (use buffer_u8,buffer_s16)")) << seen.text;
    seen = ReportSeenDuring([&] { EXPECT_EQ(Audio_CreateBufferSound(buffer, eBuffer_U8, 8000, 0, 0, 3), -1); });
    EXPECT_TRUE(seen.Contains("audio_create_buffer_sound: channels should be audio_mono, audio_stereo, or audio_3d"));
    EXPECT_EQ(Buffer_Get(buffer)->Users(), 0);
    EXPECT_EQ(g_AudioBufferSounds.GetLength(), 0);
}

TEST_F(AudioBufferTest, FreeingStopsTheSoundAndReleasesTheRunnerBuffer)
{
    StartAudio();
    const int32_t buffer = MakeBuffer(200);
    const int32_t a = Audio_CreateBufferSound(buffer, eBuffer_U8, 8000, 0, 0, 0);
    const int32_t b = Audio_CreateBufferSound(buffer, eBuffer_U8, 8000, 0, 0, 0);
    EXPECT_EQ(g_AudioBufferSounds.GetLength(), 16);   // the table grows by 16
    EXPECT_EQ(b, a + 1);
    const int32_t instance = Audio_PlaySound(a, 1.0f, 1);
    const uint32_t name = static_cast<uint32_t>(Audio_GetSound(a)->alBuffer);
    EXPECT_EQ(Audio_FreeBufferSound(a), 1);
    EXPECT_FALSE(Audio_IsPlaying(instance));
    EXPECT_FALSE(fake.HasBuffer(name));
    EXPECT_EQ(Buffer_Get(buffer)->Users(), 1);
    EXPECT_EQ(Audio_FreeBufferSound(a), 0);
    EXPECT_EQ(Audio_FreeBufferSound(AUDIO_BUFFER_SOUND_BASE + 16), 0);
    EXPECT_EQ(Audio_FreeBufferSound(5), 0);
    EXPECT_EQ(Audio_CreateBufferSound(buffer, eBuffer_U8, 8000, 0, 0, 0), a);   // the empty slot is reused
}

TEST_F(AudioBufferTest, ARunnerBufferWithASoundCannotBeDeletedByScript)
{
    StartAudio();
    BuiltinTableScope table;
    RegisterBufferFunctions();
    const int32_t buffer = MakeBuffer(64);
    const int32_t sound = Audio_CreateBufferSound(buffer, eBuffer_U8, 8000, 0, 0, 0);
    TestValue r;
    SeenReport seen = ReportSeenDuring([&] { CallBuiltin("buffer_delete", r, {buffer}); });
    EXPECT_TRUE(seen.Contains("Cannot delete buffer, it's in use")) << seen.text;
    EXPECT_NE(Buffer_Get(buffer), nullptr);
    Audio_FreeBufferSound(sound);
    CallBuiltin("buffer_delete", r, {buffer});
    EXPECT_EQ(Buffer_Get(buffer), nullptr);
}

TEST_F(AudioBufferTest, PlayedRegionsOfAQueueComeBackInOrder)
{
    StartAudio();
    const int32_t first = MakeBuffer(400);
    const int32_t second = MakeBuffer(400);
    const int32_t queue = Audio_CreatePlayQueue(eBuffer_S16, 8000, AUDIO_LAYOUT_MONO);
    EXPECT_EQ(queue, AUDIO_PLAY_QUEUE_BASE);
    EXPECT_NE(LogFind("create queue 200000\n"), std::string::npos);
    const int32_t instance = Audio_QueueSound(queue, first, 0, 0);
    ASSERT_GE(instance, 400001);
    EXPECT_EQ(Audio_QueueSound(queue, second, 0, 200), instance);   // the same voice
    const uint32_t source = SourceOf(instance);
    EXPECT_EQ(fake.SourceCopy(source).queue.size(), 2u);
    EXPECT_EQ(fake.SourceCopy(source).state, AL_INITIAL);   // queuing does not play
    Tick();
    EXPECT_TRUE(PostedEvents().empty());

    // Playing the queue plays its voice (as a new instance).
    const int32_t played = Audio_PlaySound(queue, 1.0f, 0);
    EXPECT_EQ(SourceOf(played), source);
    EXPECT_EQ(fake.SourceCopy(source).state, AL_PLAYING);
    EXPECT_EQ(Audio_PlaySound(queue, 1.0f, 0), -1);   // already playing
    fake.PlayBuffers(source, 1);
    Tick();
    fake.PlayBuffers(source, 1);
    Tick();
    const std::vector<AudioTestUtil::SPostedEvent> events = PostedEvents();
    ASSERT_EQ(events.size(), 2u);
    const int32_t regions[] = {first, second};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(events[i].subtype, AUDIO_QUEUE_EVENT);
        EXPECT_EQ(MapReal(events[i].mapId, "queue_id"), queue);
        EXPECT_EQ(MapReal(events[i].mapId, "buffer_id"), regions[i]);
        EXPECT_EQ(MapReal(events[i].mapId, "queue_shutdown"), 0.0);
    }
    // Handing a region back frees its buffer sound and the runner buffer.
    EXPECT_EQ(Buffer_Get(first)->Users(), 0);
    EXPECT_EQ(Buffer_Get(second)->Users(), 0);
    // A drained queue takes more and plays again.
    EXPECT_EQ(fake.SourceCopy(source).state, AL_STOPPED);
    EXPECT_EQ(Audio_QueueSound(queue, first, 0, 0), played);
    EXPECT_EQ(SourceOf(Audio_PlaySound(queue, 1.0f, 0)), source);
    EXPECT_EQ(fake.SourceCopy(source).state, AL_PLAYING);
}

TEST_F(AudioBufferTest, FreeingAQueueHandsBackEveryWaitingRegion)
{
    StartAudio();
    const int32_t region = MakeBuffer(100);
    const int32_t queue = Audio_CreatePlayQueue(eBuffer_U8, 500, AUDIO_LAYOUT_STEREO);
    EXPECT_EQ(g_AudioPlayQueues[0]->sampleRate, 1000);
    const int32_t instance = Audio_QueueSound(queue, region, 0, 40);
    Audio_QueueSound(queue, region, 40, 40);
    Audio_QueueSound(queue, region, 80, 20);
    EXPECT_EQ(Buffer_Get(region)->Users(), 3);
    EXPECT_EQ(Audio_FreePlayQueue(queue), 1);
    const std::vector<AudioTestUtil::SPostedEvent> events = PostedEvents();
    ASSERT_EQ(events.size(), 3u);
    for (const auto& e : events) {
        EXPECT_EQ(MapReal(e.mapId, "queue_shutdown"), 1.0);
        EXPECT_EQ(MapReal(e.mapId, "buffer_id"), region);
        EXPECT_EQ(MapReal(e.mapId, "queue_id"), queue);
    }
    EXPECT_EQ(Buffer_Get(region)->Users(), 0);
    EXPECT_FALSE(Audio_IsPlaying(instance));
    EXPECT_EQ(Audio_FreePlayQueue(queue), 0);
    Tick();
    EXPECT_EQ(PostedEvents().size(), 3u);
    // The slot is reused.
    EXPECT_EQ(Audio_CreatePlayQueue(eBuffer_U8, 8000, AUDIO_LAYOUT_MONO), queue);
}

TEST_F(AudioBufferTest, QueueErrors)
{
    StartAudio();
    const int32_t region = MakeBuffer(10);
    ClearLog();
    EXPECT_EQ(Audio_QueueSound(AUDIO_PLAY_QUEUE_BASE + 3, region, 0, 0), -1);
    EXPECT_NE(LogFind("audio_queue_buffer_sound : Invalid queue id: 200003\n"), std::string::npos);
    const int32_t queue = Audio_CreatePlayQueue(eBuffer_S16, 8000, AUDIO_LAYOUT_MONO);
    EXPECT_EQ(Audio_QueueSound(queue, region, 20, 0), -1);
    EXPECT_NE(LogFind("audio_queue_buffer_sound : Invalid buffer sound id: -1\n"), std::string::npos);
    SeenReport seen = ReportSeenDuring([&] { EXPECT_EQ(Audio_CreatePlayQueue(eBuffer_S16, 8000, 7), -1); });
    EXPECT_TRUE(seen.Contains("audio_create_play_queue: channels should be audio_mono, audio_stereo, or audio_3d"));
    seen = ReportSeenDuring([&] { EXPECT_EQ(Audio_CreatePlayQueue(3, 8000, 0), -1); });
    EXPECT_TRUE(seen.Contains("audio_create_play_queue: unsupported format (use buffer_u8,buffer_s16)"));
    g_UseNewAudio = false;
    EXPECT_EQ(Audio_QueueSound(queue, region, 0, 0), -1);
}

TEST_F(AudioBufferTest, RecorderDevicesAreUnknownUntilCounted)
{
    StartAudio();
    fake.AddCaptureDevice("Microphone");
    ClearLog();
    EXPECT_EQ(Audio_GetRecorderInfo(0), -1);
    EXPECT_EQ(Audio_StartRecording(0), -1);
    EXPECT_EQ(Log(), "audio_get_recorder_info: device 0 no longer attached\n"
                     "audio_start_recording: device 0 not available\n");
    ClearLog();
    EXPECT_EQ(Audio_GetRecorderInfo(-1), -1);
    EXPECT_EQ(Audio_StartRecording(2), -1);
    EXPECT_EQ(Log(), "audio_get_recorder_info: device -1 not available\n"
                     "audio_start_recording: device 2 out of range\n");

    fake.AddCaptureDevice("Headset");
    EXPECT_EQ(Audio_GetRecorderCount(), 2);
    const int32_t map = Audio_GetRecorderInfo(1);
    ASSERT_GE(map, 0);
    const ScriptValue* name = MapValue(map, "name");
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name->str, "Microphone");
    EXPECT_EQ(MapReal(map, "index"), 1.0);
    EXPECT_EQ(MapReal(map, "data_format"), 4.0);
    EXPECT_EQ(MapReal(map, "sample_rate"), 16000.0);
    EXPECT_EQ(MapReal(map, "channels"), 0.0);
    DsMap_DestroyId(map);
}

TEST_F(AudioBufferTest, ASecondOfRecordingArrivesInPiecesOfMoreThanATenthOfASecond)
{
    StartAudio();
    fake.AddCaptureDevice("Microphone");
    ASSERT_EQ(Audio_GetRecorderCount(), 1);
    const int32_t recorder = Audio_StartRecording(0);
    ASSERT_EQ(recorder, 0);
    EXPECT_EQ(fake.CountCalls("CaptureOpenDevice Microphone 16000 " + std::to_string(AL_FORMAT_MONO16) + " 32000"), 1);
    EXPECT_EQ(fake.CaptureState("Microphone"), 2);
    ClearLog();
    EXPECT_EQ(Audio_StartRecording(0), -1);
    EXPECT_EQ(Log(), "audio_start_recording: device 0 already recording\n");

    // 60 frames at 16000 samples a second: about 267 more samples wait each frame.
    std::vector<int32_t> expected;
    int32_t waiting = 0;
    for (int frame = 0; frame < 60; ++frame) {
        fake.AddCapturedSamples("Microphone", 267);
        waiting += 267;
        if (waiting > 1600) {
            expected.push_back(waiting * 2);
            waiting = 0;
        }
        Tick();
    }
    const std::vector<AudioTestUtil::SPostedEvent> events = PostedEvents();
    ASSERT_EQ(events.size(), expected.size());
    ASSERT_EQ(events.size(), 10u);   // every sixth frame: 6 x 267 = 1602
    int16_t next = 0;
    std::vector<int32_t> seenBuffers;
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].subtype, AUDIO_RECORDED_EVENT);
        EXPECT_EQ(MapReal(events[i].mapId, "data_len"), expected[i]);
        EXPECT_EQ(MapReal(events[i].mapId, "channel_index"), 0.0);
        const int32_t id = static_cast<int32_t>(MapReal(events[i].mapId, "buffer_id"));
        EXPECT_EQ(id, events[i].bufferId);
        const IBuffer* b = Buffer_Get(id);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->Kind(), eBufferKind_Fast);
        ASSERT_EQ(b->UsedSize(), expected[i]);
        const auto* samples = reinterpret_cast<const int16_t*>(b->Data());
        for (int32_t s = 0; s < expected[i] / 2; ++s) ASSERT_EQ(samples[s], next++);
        for (int32_t earlier : seenBuffers) EXPECT_NE(earlier, id);   // a fresh buffer each time
        seenBuffers.push_back(id);
    }
    EXPECT_EQ(Audio_StopRecording(recorder), 0);
    EXPECT_EQ(fake.CaptureState("Microphone"), 0);
    ClearLog();
    EXPECT_EQ(Audio_StopRecording(recorder), -1);
    EXPECT_EQ(Log(), "audio_stop_recording : recorder 0 is not currently recording\n");
}

TEST_F(AudioBufferTest, ADeviceThatWillNotOpenLeavesNoRecorder)
{
    StartAudio();
    fake.AddCaptureDevice("Broken", false);
    fake.AddCaptureDevice("Microphone");
    ASSERT_EQ(Audio_GetRecorderCount(), 2);   // listed by name: "Broken", "Microphone"
    ClearLog();
    EXPECT_EQ(Audio_StartRecording(0), -1);
    EXPECT_EQ(Log(), "audio_start_recording : Unable to open recording device 'Broken'\n");
    EXPECT_EQ(Audio_StartRecording(1), 0);   // slot 0 was not kept
    EXPECT_EQ(Audio_StopRecording(0), 0);
}

using AudioBufferFunctionsTest = WithSoundBuiltins<AudioBufferTest>;

TEST_F(AudioBufferFunctionsTest, TheBuiltinsCheckTheirArgumentsAndReachTheOperations)
{
    StartAudio();
    const int32_t region = MakeBuffer(32000);
    EXPECT_EQ(CallReal("audio_create_buffer_sound", {region, 4, 16000, 0, 0, 0}), AUDIO_BUFFER_SOUND_BASE);
    EXPECT_EQ(CallReal("audio_sound_length", {AUDIO_BUFFER_SOUND_BASE}), 1.0);
    EXPECT_EQ(CallReal("audio_free_buffer_sound", {AUDIO_BUFFER_SOUND_BASE}), 1.0);
    const double queue = CallReal("audio_create_play_queue", {1, 8000, 0});
    EXPECT_EQ(queue, AUDIO_PLAY_QUEUE_BASE);
    EXPECT_GE(CallReal("audio_queue_sound", {queue, region, 0, 100}), 400001.0);
    TestValue r;
    SeenReport seen = ReportSeenDuring([&] { CallBuiltin("audio_free_play_queue", r, {}); });
    EXPECT_TRUE(seen.Contains("Illegal argument count")) << seen.text;
    EXPECT_EQ(CallReal("audio_free_play_queue", {queue}), 1.0);
    EXPECT_EQ(CallReal("audio_get_recorder_count", {}), 0.0);
    EXPECT_EQ(CallReal("audio_get_recorder_info", {0}), -1.0);
    EXPECT_EQ(CallReal("audio_start_recording", {0}), -1.0);
    EXPECT_EQ(CallReal("audio_stop_recording", {0}), -1.0);
    seen = ReportSeenDuring([&] { CallBuiltin("audio_create_play_queue", r, {1, 8000}); });
    EXPECT_TRUE(seen.Contains("Illegal argument count")) << seen.text;
    EXPECT_EQ(r->real, -1.0);
}
