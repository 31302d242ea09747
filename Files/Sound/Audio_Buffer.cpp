// Buffer sounds, play queues and recording.
#include "Files/Sound/Audio_Buffer.h"

#include <cstring>
#include <string>
#include <vector>

#include <AL/al.h>

#include "Files/Base/Value.h"
#include "Files/Buffer/Buffer_Main.h"
#include "Files/Code/Code_Error.h"
#include "Files/Sound/Audio_AL.h"
#include "Files/Sound/Audio_Asset.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Support/Support_Async.h"
#include "Files/Support/Support_DsMap.h"
#include "Platform/MemoryManager.h"

namespace {

constexpr int32_t AUDIO_MIN_RATE = 1000;
constexpr int32_t AUDIO_MAX_RATE = 48000;
constexpr int32_t AUDIO_BUFFER_SOUND_GROWTH = 16;
constexpr float AUDIO_QUEUE_PRIORITY = 10.0f;
constexpr int32_t AUDIO_RECORD_RATE = 16000;
constexpr int32_t AUDIO_RECORD_BUFFER_SAMPLES = 32000;

struct SAudioRecorder {
    int32_t rate = AUDIO_RECORD_RATE;
    uint32_t format = AL_FORMAT_MONO16;
    std::string deviceName;
    uint8_t recording = 0;
    void* device = nullptr;
};

std::vector<std::string> g_AudioCaptureDevices;
std::vector<SAudioRecorder*> g_AudioRecorders;   // a null slot is free

bool Audio_IsSampleType(int32_t type)
{
    return type == eBuffer_U8 || type == eBuffer_S16;
}

bool Audio_IsLayout(int32_t layout)
{
    return layout == AUDIO_LAYOUT_MONO || layout == AUDIO_LAYOUT_STEREO || layout == AUDIO_LAYOUT_3D;
}

int32_t Audio_FormatOf(int32_t sampleType, int32_t layout)
{
    const bool wide = sampleType == eBuffer_S16;
    if (layout == AUDIO_LAYOUT_STEREO) return wide ? AL_FORMAT_STEREO16 : AL_FORMAT_STEREO8;
    return wide ? AL_FORMAT_MONO16 : AL_FORMAT_MONO8;
}

// The first empty slot of the table, else `growth` new ones and the first of them.
int Audio_FreeSlot(cARRAY_CLASS<SSoundAsset>& table, int growth)
{
    for (int i = 0; i < table.GetLength(); ++i) {
        if (table[i] == nullptr) return i;
    }
    const int slot = table.GetLength();
    table.SetLength(slot + growth);
    return slot;
}

SSoundAsset* Audio_Queue(int32_t queueId)
{
    const int64_t slot = static_cast<int64_t>(queueId) - AUDIO_PLAY_QUEUE_BASE;
    return slot >= 0 && slot < g_AudioPlayQueues.GetLength() ? g_AudioPlayQueues[static_cast<int>(slot)] : nullptr;
}

// The voice that plays the queue: its own voice while that still carries the queue's id.
SSoundVoice* Audio_QueueVoiceOf(SSoundAsset* queue, int32_t queueId)
{
    SSoundVoice* voice = queue->queueVoice;
    if (voice != nullptr && voice->soundId != static_cast<uint32_t>(queueId)) queue->queueVoice = voice = nullptr;
    return voice;
}

void Audio_CheckCaptureError(void* device, const char* label)
{
    const int32_t error = AudioAL()->CaptureGetError(device);
    if (error != 0) DebugConsole.Output("OpenAL error: %d (%s)\n", error, label);
}

} // namespace

// ---- Buffer sounds ------------------------------------------------------------------------------------------

int32_t Audio_CreateBufferSound(int32_t bufferId, int32_t sampleType, int32_t rate, int32_t offset, int32_t length,
                                int32_t layout)
{
    if (!Audio_IsSampleType(sampleType)) {
        CodeError_Show("audio_create_buffer_sound: unsupported format (use buffer_u8,buffer_s16)", false);
        return -1;
    }
    IBuffer* buffer = Buffer_Get(bufferId);
    if (buffer == nullptr) {
        DebugConsole.Output("audio_create_buffer_sound: Invalid buffer id: %d\n", bufferId);
        return -1;
    }
    if (buffer->UsedSize() == 0) {
        DebugConsole.Output("audio_create_buffer_sound: not queueing data, buffer %d is empty\n", bufferId);
        return -1;
    }
    if (rate < AUDIO_MIN_RATE) rate = AUDIO_MIN_RATE;
    if (rate > AUDIO_MAX_RATE) rate = AUDIO_MAX_RATE;
    if (!Audio_IsLayout(layout)) {
        CodeError_Show("audio_create_buffer_sound: channels should be audio_mono, audio_stereo, or audio_3d", false);
        return -1;
    }
    if (offset < 0) offset = 0;
    // Computed wide: offset + length must not wrap past the check.
    const int64_t used = buffer->UsedSize();
    if (length < 0 || used < static_cast<int64_t>(offset) + length) {
        DebugConsole.Output("audio_create_buffer_sound: not enough data in buffer to create sound with offset %d length %d",
                            offset, length);
        return -1;
    }
    if (length == 0) length = static_cast<int32_t>(used - offset);

    const int slot = Audio_FreeSlot(g_AudioBufferSounds, AUDIO_BUFFER_SOUND_GROWTH);
    IAudioAL* al = AudioAL();
    uint32_t name = 0;
    al->GenBuffers(1, &name);
    Audio_CheckError("Audio_CreateBufferSound(1)");
    al->BufferData(name, Audio_FormatOf(sampleType, layout), buffer->Data() + offset, length, rate);
    Audio_CheckError("Audio_CreateBufferSound(2)");

    auto* asset = new SSoundAsset();
    const int32_t channels = layout == AUDIO_LAYOUT_STEREO ? 2 : 1;
    const int32_t bytesPerSample = sampleType == eBuffer_S16 ? 2 : 1;
    asset->alBuffer = static_cast<int32_t>(name);
    asset->channels = channels;
    asset->sampleRate = rate;
    asset->bufferId = static_cast<uint32_t>(bufferId);
    asset->length = static_cast<float>(static_cast<double>(length) / (static_cast<double>(rate) * bytesPerSample * channels));
    g_AudioBufferSounds[slot] = asset;
    buffer->AddUser();
    return AUDIO_BUFFER_SOUND_BASE + slot;
}

int32_t Audio_FreeBufferSound(int32_t id)
{
    const int64_t slot = static_cast<int64_t>(id) - AUDIO_BUFFER_SOUND_BASE;
    if (slot < 0 || slot >= g_AudioBufferSounds.GetLength()) return 0;
    SSoundAsset* asset = g_AudioBufferSounds[static_cast<int>(slot)];
    if (asset == nullptr) return 0;
    for (int i = 0; i < g_AudioVoices.GetLength(); ++i) {
        SSoundVoice* v = g_AudioVoices[i];
        if (v->soundId == static_cast<uint32_t>(id)) Audio_StopVoice(v, true);
    }
    if (IBuffer* buffer = Buffer_Get(static_cast<int32_t>(asset->bufferId))) buffer->RemoveUser();
    delete asset;
    g_AudioBufferSounds[static_cast<int>(slot)] = nullptr;
    return 1;
}

// ---- Play queues ---------------------------------------------------------------------------------------------

int32_t Audio_CreatePlayQueue(int32_t sampleType, int32_t rate, int32_t layout)
{
    if (!Audio_IsLayout(layout)) {
        CodeError_Show("audio_create_play_queue: channels should be audio_mono, audio_stereo, or audio_3d", false);
        return -1;
    }
    if (rate < AUDIO_MIN_RATE) rate = AUDIO_MIN_RATE;
    if (!Audio_IsSampleType(sampleType)) {
        CodeError_Show("audio_create_play_queue: unsupported format (use buffer_u8,buffer_s16)", false);
        return -1;
    }
    const int slot = Audio_FreeSlot(g_AudioPlayQueues, 1);
    auto* queue = new SSoundAsset();
    queue->alBuffer = 0;
    queue->channels = 1;
    queue->length = 0.0f;
    queue->sampleRate = rate < AUDIO_MAX_RATE ? rate : AUDIO_MAX_RATE;
    queue->queueSampleType = static_cast<uint32_t>(sampleType);
    queue->queueChannelKind = static_cast<uint32_t>(layout);
    queue->isPlayQueue = 1;
    g_AudioPlayQueues[slot] = queue;
    const int32_t id = AUDIO_PLAY_QUEUE_BASE + slot;
    DebugConsole.Output("create queue %d\n", id);
    return id;
}

int32_t Audio_QueueSound(int32_t queueId, int32_t bufferId, int32_t offset, int32_t length)
{
    if (!Audio_InUse()) return -1;
    SSoundAsset* queue = Audio_Queue(queueId);
    if (queue == nullptr) {
        DebugConsole.Output("audio_queue_buffer_sound : Invalid queue id: %d\n", queueId);
        return -1;
    }
    const int32_t sound = Audio_CreateBufferSound(bufferId, static_cast<int32_t>(queue->queueSampleType), queue->sampleRate,
                                                  offset, length, static_cast<int32_t>(queue->queueChannelKind));
    if (sound < 0) {
        DebugConsole.Output("audio_queue_buffer_sound : Invalid buffer sound id: %d\n", sound);
        return -1;
    }
    IAudioAL* al = AudioAL();
    SSoundVoice* voice = Audio_QueueVoiceOf(queue, queueId);
    if (voice == nullptr) {
        voice = Audio_AllocVoice(queueId, AUDIO_QUEUE_PRIORITY);
        if (voice == nullptr) return -1;
        Audio_BeginInstance(voice, queueId, 0.0, AUDIO_QUEUE_PRIORITY);
        voice->listenerMask = g_AudioDefaultListenerMask;
        Audio_SetPlainSource(Audio_VoiceSource(voice), queue);
        queue->queueVoice = voice;
    }
    const uint32_t source = Audio_VoiceSource(voice);
    const uint32_t name = static_cast<uint32_t>(Audio_GetSound(sound)->alBuffer);
    al->GetError();
    al->SourceQueueBuffers(source, 1, &name);
    if (al->GetError() != AL_NO_ERROR) DebugConsole.Output("audio_queue_buffer_sound : OpenAL Error queueing buffer\n");
    al->Sourcei(source, AL_LOOPING, AL_FALSE);
    if (al->GetError() != AL_NO_ERROR) DebugConsole.Output("audio_queue_buffer_sound : OpenAL Error playing queued sound\n");
    return static_cast<int32_t>(voice->instanceId);
}

void Audio_DrainQueue(SSoundVoice* voice, int32_t queueId, int32_t shutdown)
{
    if (voice == nullptr) return;
    IAudioAL* al = AudioAL();
    const uint32_t source = Audio_VoiceSource(voice);
    int32_t processed = 0;
    al->GetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
        uint32_t name = 0;
        al->SourceUnqueueBuffers(source, 1, &name);
        int32_t bufferId = -1;
        for (int i = 0; i < g_AudioBufferSounds.GetLength(); ++i) {
            const SSoundAsset* sound = g_AudioBufferSounds[i];
            if (sound == nullptr || sound->alBuffer != static_cast<int32_t>(name)) continue;
            bufferId = static_cast<int32_t>(sound->bufferId);
            Audio_FreeBufferSound(AUDIO_BUFFER_SOUND_BASE + i);
            break;
        }
        if (Audio_IsQueueId(voice->soundId)) {
            const int32_t map = DsMap_CreateFrom(3, "queue_id", static_cast<double>(queueId), nullptr, "buffer_id",
                                                 static_cast<double>(bufferId), nullptr, "queue_shutdown",
                                                 static_cast<double>(shutdown), nullptr);
            Async_PostEvent(map, AUDIO_QUEUE_EVENT);
        }
    }
}

void Audio_PollPlayQueues()
{
    for (int i = 0; i < g_AudioPlayQueues.GetLength(); ++i) {
        if (g_AudioPlayQueues[i] == nullptr) continue;
        const int32_t id = AUDIO_PLAY_QUEUE_BASE + i;
        Audio_DrainQueue(Audio_FindQueueVoice(id), id, 0);
    }
}

int32_t Audio_FreePlayQueue(int32_t queueId)
{
    SSoundAsset* queue = Audio_Queue(queueId);
    if (queue == nullptr) return 0;
    if (SSoundVoice* voice = Audio_QueueVoiceOf(queue, queueId)) {
        // Playing and stopping at once marks every queued region as played.
        const uint32_t source = Audio_VoiceSource(voice);
        AudioAL()->SourcePlay(source);
        AudioAL()->SourceStop(source);
        Audio_DrainQueue(voice, queueId, 1);
        Audio_StopVoice(voice, true);
    }
    delete queue;
    g_AudioPlayQueues[queueId - AUDIO_PLAY_QUEUE_BASE] = nullptr;
    return 1;
}

// ---- Recording ----------------------------------------------------------------------------------------------

int32_t Audio_GetRecorderCount()
{
    g_AudioCaptureDevices.clear();
    const char* names = AudioAL()->CaptureDeviceNames();
    for (const char* p = names; p != nullptr && *p != '\0'; p += std::strlen(p) + 1) g_AudioCaptureDevices.emplace_back(p);
    return static_cast<int32_t>(g_AudioCaptureDevices.size());
}

namespace {

// The listed device of the index, or null after logging the text for an
// index outside the list (beyond its end) or for one that names no device.
const std::string* Audio_ListedDevice(int32_t index, const char* outsideText, const char* missingText)
{
    const int32_t count = static_cast<int32_t>(g_AudioCaptureDevices.size());
    if (index < 0 || index > count) {
        DebugConsole.Output(outsideText, index);
        return nullptr;
    }
    if (index == count || g_AudioCaptureDevices[static_cast<size_t>(index)].empty()) {
        DebugConsole.Output(missingText, index);
        return nullptr;
    }
    return &g_AudioCaptureDevices[static_cast<size_t>(index)];
}

} // namespace

int32_t Audio_GetRecorderInfo(int32_t index)
{
    if (Audio_ListedDevice(index, "audio_get_recorder_info: device %d not available\n",
                           "audio_get_recorder_info: device %d no longer attached\n") == nullptr)
        return -1;
    return DsMap_CreateFrom(5, "name", 0.0, g_AudioCaptureDevices[static_cast<size_t>(index)].c_str(), "index",
                            static_cast<double>(index), nullptr, "data_format", static_cast<double>(eBuffer_S16), nullptr,
                            "sample_rate", static_cast<double>(AUDIO_RECORD_RATE), nullptr, "channels", 0.0, nullptr);
}

int32_t Audio_StartRecording(int32_t deviceIndex)
{
    const std::string* listed = Audio_ListedDevice(deviceIndex, "audio_start_recording: device %d out of range\n",
                                                   "audio_start_recording: device %d not available\n");
    if (listed == nullptr) return -1;
    const std::string& name = *listed;
    IAudioAL* al = AudioAL();
    SAudioRecorder* recorder = nullptr;
    for (SAudioRecorder* r : g_AudioRecorders) {
        if (r != nullptr && r->deviceName == name) recorder = r;
    }
    if (recorder != nullptr && recorder->recording) {
        DebugConsole.Output("audio_start_recording: device %d already recording\n", deviceIndex);
        return -1;
    }
    if (recorder == nullptr) {
        void* device = al->CaptureOpenDevice(name.c_str(), AUDIO_RECORD_RATE, AL_FORMAT_MONO16, AUDIO_RECORD_BUFFER_SAMPLES);
        Audio_CheckCaptureError(device, "alcCaptureOpenDevice");
        if (device == nullptr) {
            DebugConsole.Output("audio_start_recording : Unable to open recording device '%s'\n", name.c_str());
            return -1;
        }
        recorder = new SAudioRecorder();
        recorder->deviceName = name;
        recorder->device = device;
        size_t slot = 0;
        while (slot < g_AudioRecorders.size() && g_AudioRecorders[slot] != nullptr) ++slot;
        if (slot == g_AudioRecorders.size()) g_AudioRecorders.push_back(nullptr);
        g_AudioRecorders[slot] = recorder;
    }
    al->CaptureStart(recorder->device);
    Audio_CheckCaptureError(recorder->device, "alcCaptureStart");
    recorder->recording = 1;
    for (size_t i = 0; i < g_AudioRecorders.size(); ++i) {
        if (g_AudioRecorders[i] == recorder) return static_cast<int32_t>(i);
    }
    DebugConsole.Output("audio_start_recording: error finding recording device\n");
    return -1;
}

int32_t Audio_StopRecording(int32_t index)
{
    SAudioRecorder* recorder =
        index >= 0 && static_cast<size_t>(index) < g_AudioRecorders.size() ? g_AudioRecorders[static_cast<size_t>(index)] : nullptr;
    if (recorder == nullptr || !recorder->recording) {
        DebugConsole.Output("audio_stop_recording : recorder %d is not currently recording\n", index);
        return -1;
    }
    AudioAL()->CaptureStop(recorder->device);
    AudioAL()->CaptureCloseDevice(recorder->device);
    delete recorder;
    g_AudioRecorders[static_cast<size_t>(index)] = nullptr;
    return 0;
}

void Audio_PollRecorders()
{
    IAudioAL* al = AudioAL();
    for (size_t i = 0; i < g_AudioRecorders.size(); ++i) {
        SAudioRecorder* recorder = g_AudioRecorders[i];
        if (recorder == nullptr || !recorder->recording) continue;
        const int32_t samples = al->CaptureSamplesWaiting(recorder->device);
        if (static_cast<double>(samples) / recorder->rate <= 0.1) continue;
        const int32_t bytes = samples * 2;
        const int32_t bufferId = Buffer_Create(bytes, eBufferKind_Fast, 0);
        IBuffer* buffer = Buffer_Get(bufferId);
        if (buffer == nullptr) continue;
        al->CaptureSamples(recorder->device, buffer->Data(), samples);
        buffer->m_usedSize = bytes < buffer->Size() ? bytes : buffer->Size();
        const int32_t map = DsMap_CreateFrom(3, "buffer_id", static_cast<double>(bufferId), nullptr, "channel_index",
                                             static_cast<double>(i), nullptr, "data_len", static_cast<double>(bytes), nullptr);
        Async_PostEventWithBuffer(map, bufferId, AUDIO_RECORDED_EVENT);
    }
}

void Audio_FreeRecorders()
{
    for (SAudioRecorder*& recorder : g_AudioRecorders) {
        if (recorder == nullptr) continue;
        if (recorder->recording) AudioAL()->CaptureStop(recorder->device);
        AudioAL()->CaptureCloseDevice(recorder->device);
        delete recorder;
        recorder = nullptr;
    }
    g_AudioRecorders.clear();
    g_AudioCaptureDevices.clear();
}
