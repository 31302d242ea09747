// The Ogg player, its stream threads and channels, and the Ogg decoding of
// whole sounds and of sound information (Tremor over libogg).
//
// Sharing between the main thread and a stream thread: the posted fields of
// each channel (command, posted sound, posted position, active flag, buffers
// consumed), the thread's quit flag and its gathered error text are touched
// only while the thread's "OggMutex" lock is held. The decoder, the PCM
// block, the current half, the state and the two buffers belong to the
// worker while the channel plays.
#include "Files/Sound/Audio_Ogg.h"
#include "Files/Sound/Audio_OggChannel.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>

#include <AL/al.h>
#include <tremor/ivorbisfile.h>

#include "Files/Base/Thread.h"
#include "Files/Base/Timing.h"
#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/IO/IO_Path.h"
#include "Files/Sound/Audio_AL.h"
#include "Files/Sound/Audio_Asset.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Support/LoadSave.h"
#include "Platform/MemoryManager.h"

COggAudio g_OggAudio;

namespace {

size_t OggMemory_Read(void* destination, size_t size, size_t count, void* source)
{
    auto* m = static_cast<SOggMemorySource*>(source);
    const SSoundAsset* s = m->sound;
    if (s == nullptr || s->oggData == nullptr || s->oggDataSize <= 0) return 0;
    const uint32_t total = static_cast<uint32_t>(s->oggDataSize);
    if (m->readPosition >= total) return 0;
    const uint64_t wanted = static_cast<uint64_t>(size) * static_cast<uint64_t>(count);
    const uint32_t left = total - m->readPosition;
    const uint32_t n = wanted < left ? static_cast<uint32_t>(wanted) : left;
    std::memcpy(destination, s->oggData + m->readPosition, n);
    m->readPosition += n;
    return n;
}

int OggMemory_Seek(void* source, ogg_int64_t offset, int origin)
{
    auto* m = static_cast<SOggMemorySource*>(source);
    const int64_t size = m->sound != nullptr && m->sound->oggData != nullptr ? m->sound->oggDataSize : 0;
    int64_t position;
    switch (origin) {
    case SEEK_SET: position = offset; break;
    case SEEK_CUR: position = static_cast<int64_t>(m->readPosition) + offset; break;
    case SEEK_END: position = size + offset; break;
    default: return -1;
    }
    if (position < 0) return -1;
    if (position > size) {
        m->readPosition = static_cast<uint32_t>(size);
        return -1;
    }
    m->readPosition = static_cast<uint32_t>(position);
    return 0;
}

int OggMemory_Close(void*)
{
    return 0;
}

long OggMemory_Tell(void* source)
{
    return static_cast<long>(static_cast<SOggMemorySource*>(source)->readPosition);
}

const ov_callbacks kOggMemoryCallbacks = {OggMemory_Read, OggMemory_Seek, OggMemory_Close, OggMemory_Tell};

int OggMemory_Open(SOggMemorySource* source, OggVorbis_File* decoder)
{
    source->readPosition = 0;
    return ov_open_callbacks(source, decoder, nullptr, 0, kOggMemoryCallbacks);
}

// Maps a streamed sound's file name into the game-file folder; true when the
// file is there.
bool OggAudio_MapStreamPath(const SSoundAsset* asset, char* path, size_t size)
{
    path[0] = '\0';
    if (asset->name == nullptr) return false;
    LoadSave_BundlePath(path, size, asset->name);
    return path[0] != '\0' && File_Exists(path);
}

} // namespace

// ---- Channels and threads ---------------------------------------------------------------------------

struct COggStreamThread : SOggWorker {
    SOggChannel* channels = nullptr;
    uint32_t channelCount = 0;
    int32_t threadIndex = 0;
    uint64_t* commandCopies = nullptr;   // first byte of each used

    COggStreamThread() = default;
    ~COggStreamThread() { Destroy(); }
    COggStreamThread(const COggStreamThread&) = delete;
    COggStreamThread& operator=(const COggStreamThread&) = delete;

    bool Start(int32_t index, int32_t threads, int32_t slots);
    // Sets quit, waits for the worker and frees everything.
    void End();
    void Destroy();
    void RunPasses();
};

namespace {

int32_t OggStreamThread_Run(SThread* thread)
{
    static_cast<COggStreamThread*>(thread->data)->RunPasses();
    return 0;
}

} // namespace

void SOggWorker::Gather(const char* format, ...)
{
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    lock->Lock();
    const size_t used = std::strlen(errorText);
    const size_t n = std::strlen(line);
    if (used + n < sizeof errorText) {
        std::memcpy(errorText + used, line, n + 1);
        hasText = 1;
    }
    lock->Unlock();
}

bool COggStreamThread::Start(int32_t index, int32_t threads, int32_t slots)
{
    channels = new SOggChannel[static_cast<size_t>(slots)];
    channelCount = static_cast<uint32_t>(slots);
    errorText[0] = '\0';
    hasText = 0;
    threadIndex = index;
    for (int32_t i = 0; i < slots; ++i) {
        const int32_t c = index + threads * i;
        channels[i].owner = this;
        channels[i].voiceIndex = c;
        // A channel beyond the sources exists on paper only.
        if (c < g_AudioSourceCount && g_AudioSources != nullptr) channels[i].Init(g_AudioSources[c]);
    }
    commandCopies = static_cast<uint64_t*>(MEM_ALLOC_CLEAR(static_cast<size_t>(slots) * sizeof(uint64_t)));
    if (!StartWorker(OggStreamThread_Run)) {
        Destroy();
        return false;
    }
    return true;
}

void COggStreamThread::End()
{
    EndWorker();
    Destroy();
}

void COggStreamThread::Destroy()
{
    FreeWorker();
    delete[] channels;
    channels = nullptr;
    channelCount = 0;
    MemoryManager_Free(commandCopies);
    commandCopies = nullptr;
}

bool SOggWorker::StartWorker(int32_t (*run)(SThread*))
{
    quit = 0;
    running = 0;
    lock = new CNamedMutex("OggMutex");
    thread = new SThread();
    if (!thread->Start(run, this)) {
        DebugConsole.Output("Error %d creating ogg thread\n", thread->lastError);
        return false;
    }
    running = 1;
    return true;
}

void SOggWorker::EndWorker()
{
    if (!running) return;
    lock->Lock();
    quit = 1;
    lock->Unlock();
    thread->Join();
    running = 0;
}

void SOggWorker::FreeWorker()
{
    delete thread;   // joins a thread still started
    thread = nullptr;
    delete lock;
    lock = nullptr;
    running = 0;
}

void SOggChannel::TakePosted(uint8_t* commandCopy)
{
    *commandCopy = command;
    memory.sound = postedSound;
    startMilliseconds = Real_ToInt32(static_cast<double>(postedPosition) * 1000.0);
    gain = postedGain;
    if ((command & OGG_COMMAND_PLAY) != 0 && postedSound != nullptr) {
        playFromFile = postedSound->streamedFromFile;
        std::snprintf(playPath, sizeof playPath, "%s", postedSound->fullPath != nullptr ? postedSound->fullPath : "");
    }
    command = 0;
}

void COggStreamThread::RunPasses()
{
    for (;;) {
        const int64_t passStart = Timing_GetMicroseconds();
        lock->Lock();
        const bool leave = quit != 0;
        for (uint32_t i = 0; i < channelCount; ++i) channels[i].TakePosted(reinterpret_cast<uint8_t*>(&commandCopies[i]));
        lock->Unlock();
        if (leave) break;

        for (uint32_t i = 0; i < channelCount; ++i) {
            SOggChannel& ch = channels[i];
            if (!ch.buffersMade) continue;
            const uint8_t c = reinterpret_cast<const uint8_t*>(&commandCopies[i])[0];
            if (c == 0 && ch.state == OGG_STATE_IDLE) continue;
            // A stop posted after a set-position still stops.
            const bool stop = (c & OGG_COMMAND_STOP) != 0;
            if ((c & OGG_COMMAND_PLAY) != 0 || stop) {
                if (ch.state != OGG_STATE_IDLE) ch.Stop();
                if (stop) ch.ClearActive();
            }
            if (stop) {
            } else if ((c & OGG_COMMAND_PLAY) != 0) {
                ch.Start((c & OGG_COMMAND_LOOP) != 0, (c & OGG_COMMAND_SEEK) != 0 ? ch.startMilliseconds : 0);
            } else if ((c & OGG_COMMAND_SEEK) != 0) {
                ch.Seek(ch.startMilliseconds);
            }
            if (ch.state != OGG_STATE_IDLE) ch.Refill(ch.state == OGG_STATE_LOOP);
        }

        const int64_t spent = (Timing_GetMicroseconds() - passStart) / 1000;
        if (spent < OGG_PASS_MILLISECONDS) Thread_Sleep(static_cast<uint32_t>(OGG_PASS_MILLISECONDS - spent));
    }
    for (uint32_t i = 0; i < channelCount; ++i) {
        SOggChannel& ch = channels[i];
        if (ch.state != OGG_STATE_IDLE) {
            ch.Stop();
            ch.ClearActive();
        }
    }
}

// ---- Channel operations (worker) ---------------------------------------------------------------------

SOggChannel::~SOggChannel()
{
    if (state != OGG_STATE_IDLE) ov_clear(&decoder);
    if (buffersMade) AudioAL()->DeleteBuffers(2, buffers);
    MemoryManager_Free(pcm);
}

void SOggChannel::Init(uint32_t sourceName)
{
    source = sourceName;
    Audio_CheckError("SOggChannel before alGenBuffers");
    AudioAL()->GenBuffers(2, buffers);
    Audio_CheckError("SOggChannel alGenBuffers");
    buffersMade = 1;
    pcm = static_cast<uint8_t*>(MEM_ALLOC_CLEAR(2 * OGG_BUFFER_BYTES));
    half[0] = pcm;
    half[1] = pcm + OGG_BUFFER_BYTES;
}

void SOggChannel::ClearActive()
{
    owner->lock->Lock();
    active = 0;
    owner->lock->Unlock();
}

void SOggChannel::AddConsumed(int32_t n, bool reset)
{
    owner->lock->Lock();
    buffersConsumed = reset ? 0 : buffersConsumed + n;
    owner->lock->Unlock();
}

bool SOggChannel::OpenFile(const char* path)
{
    FILE* file = path != nullptr ? std::fopen(path, "rb") : nullptr;
    if (file == nullptr) {
        owner->Gather("Could not open Ogg file %s\n", path != nullptr ? path : "");
        return false;
    }
    const int result = ov_open(file, &decoder, nullptr, 0);
    if (result < 0) {
        std::fclose(file);
        owner->Gather("ov_open error %d\n", result);
        return false;
    }
    return true;
}

bool SOggChannel::OpenMemory()
{
    const int result = OggMemory_Open(&memory, &decoder);
    if (result < 0) {
        owner->Gather("ov_open_callbacks error %d\n", result);
        return false;
    }
    return true;
}

void SOggChannel::Start(bool loop, int32_t startMs)
{
    const bool opened = memory.sound != nullptr && (playFromFile ? OpenFile(playPath) : OpenMemory());
    if (!opened) {
        ClearActive();
        return;
    }
    state = loop ? OGG_STATE_LOOP : OGG_STATE_ONCE;
    info = ov_info(&decoder, -1);
    AddConsumed(0, true);
    IAudioAL* al = AudioAL();
    al->Sourcei(source, AL_BUFFER, 0);
    if (const int32_t e = al->GetError(); e != AL_NO_ERROR) owner->Gather("AL Error %x detaching buffer", e);
    al->Sourcei(source, AL_LOOPING, 0);
    if (const int32_t e = al->GetError(); e != AL_NO_ERROR) owner->Gather("AL Error %x set looping to false", e);
    if (startMs > 0) ov_time_seek(&decoder, startMs);
    currentHalf = 0;
    if (FillBuffer(buffers[0], loop) == 0) {
        Stop();
        ClearActive();
        return;
    }
    QueueAndPlay(FillBuffer(buffers[1], loop));
}

void SOggChannel::QueueAndPlay(int32_t second)
{
    IAudioAL* al = AudioAL();
    al->SourceQueueBuffers(source, second > 0 ? 2 : 1, buffers);
    al->SourcePlay(source);
}

int32_t SOggChannel::DecodeHalf(bool loop, uint8_t** out)
{
    uint8_t* target = half[currentHalf];
    *out = target;
    int32_t got = 0;
    bool wrapped = false;
    int32_t sinceWrap = 0;
    while (got < OGG_BUFFER_BYTES) {
        int bitstream = 0;
        const long n = ov_read(&decoder, reinterpret_cast<char*>(target + got), OGG_BUFFER_BYTES - got, &bitstream);
        if (n > 0) {
            got += static_cast<int32_t>(n);
            sinceWrap += static_cast<int32_t>(n);
        } else if (n < 0) {
            owner->Gather("ov_read error: %d\n", static_cast<int>(n));
            currentHalf ^= 1;
            return 0;
        } else {
            // A stream that yields nothing between two wraps has nothing to loop.
            if (!loop || (wrapped && sinceWrap == 0)) break;
            const int result = ov_raw_seek(&decoder, 0);
            if (result != 0) {
                owner->Gather("ov_raw_seek error %d\n", result);
                break;
            }
            wrapped = true;
            sinceWrap = 0;
        }
    }
    currentHalf ^= 1;
    return got;
}

int32_t SOggChannel::FillBuffer(uint32_t buffer, bool loop)
{
    uint8_t* target = nullptr;
    const int32_t got = DecodeHalf(loop, &target);
    if (got > 0) {
        const int32_t channels = info != nullptr ? info->channels : 1;
        const int32_t rate = info != nullptr ? static_cast<int32_t>(info->rate) : 0;
        AudioAL()->BufferData(buffer, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, target, got, rate);
    }
    return got;
}

void SOggChannel::Refill(bool loop)
{
    IAudioAL* al = AudioAL();
    int32_t processed = 0;
    al->GetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0) {
        uint32_t buffer = 0;
        al->SourceUnqueueBuffers(source, 1, &buffer);
        AddConsumed(1, false);
        if (FillBuffer(buffer, loop) == 0)
            state = OGG_STATE_DRAINING;
        else
            al->SourceQueueBuffers(source, 1, &buffer);
    }
    int32_t sourceState = 0;
    al->GetSourcei(source, AL_SOURCE_STATE, &sourceState);
    if (sourceState == AL_STOPPED) {
        if (state == OGG_STATE_DRAINING) {
            Stop();
            ClearActive();
        } else {
            al->SourcePlay(source);
        }
    }
}

void Ogg_UnqueueAll(uint32_t source)
{
    IAudioAL* al = AudioAL();
    int32_t queued = 0;
    al->GetSourcei(source, AL_BUFFERS_QUEUED, &queued);
    while (queued-- > 0) {
        uint32_t buffer = 0;
        al->SourceUnqueueBuffers(source, 1, &buffer);
    }
}

void SOggChannel::UnqueueAll()
{
    Ogg_UnqueueAll(source);
}

void SOggChannel::Seek(int32_t ms)
{
    if (state == OGG_STATE_IDLE) return;
    IAudioAL* al = AudioAL();
    int32_t sourceState = 0;
    al->GetSourcei(source, AL_SOURCE_STATE, &sourceState);
    const bool paused = sourceState == AL_PAUSED;
    al->SourceStop(source);
    UnqueueAll();
    AddConsumed(0, true);
    ov_time_seek(&decoder, ms);
    currentHalf = 0;
    const bool loop = state == OGG_STATE_LOOP;
    if (FillBuffer(buffers[0], loop) == 0) {
        Stop();
        ClearActive();
        return;
    }
    QueueAndPlay(FillBuffer(buffers[1], loop));
    al->Sourcei(source, AL_SAMPLE_OFFSET, 0);
    if (paused) al->SourcePause(source);
}

void SOggChannel::Stop()
{
    if (state == OGG_STATE_IDLE) return;
    AudioAL()->SourceStop(source);
    UnqueueAll();
    Close();
}

void SOggChannel::Close()
{
    if (state == OGG_STATE_IDLE) return;
    ov_clear(&decoder);
    std::memset(&decoder, 0, sizeof decoder);
    state = OGG_STATE_IDLE;
    AddConsumed(0, true);
}

// ---- The player (main thread) ----------------------------------------------------------------------------

COggAudio::~COggAudio()
{
    StopAll();
}

void COggAudio::Setup(int32_t count, int32_t sourceCount)
{
    StopAll();
    threadCount = count > 0 ? count : OGG_THREAD_COUNT;
    const int32_t sources = sourceCount > 0 ? sourceCount : 0;
    channelCount = (sources + threadCount - 1) / threadCount * threadCount;
    threads = new COggStreamThread[static_cast<size_t>(threadCount)];
}

COggStreamThread* COggAudio::ThreadOf(int32_t channel)
{
    if (threads == nullptr || channel < 0 || channel >= channelCount) return nullptr;
    return &threads[channel % threadCount];
}

bool COggAudio::EnsureStarted(COggStreamThread* thread)
{
    if (thread->running) return true;
    return thread->Start(static_cast<int32_t>(thread - threads), threadCount, channelCount / threadCount);
}

int32_t COggAudio::PlaySound(int32_t channel, SSoundAsset* sound, bool loop, float startPosition, int32_t syncGroup)
{
    if (sound == nullptr) return -1;
    if (sound->streamedFromFile && (sound->fullPath == nullptr || sound->fullPath[0] == '\0')) {
        DebugConsole.Output("COggAudio::PlaySound- could not find audio file for sound %s\n",
                            sound->name != nullptr ? sound->name : "");
        return -1;
    }
    if (syncGroup != -1) return PlayInSyncGroup(syncGroup, sound);
    COggStreamThread* thread = ThreadOf(channel);
    if (thread == nullptr || !EnsureStarted(thread)) return -1;
    const int32_t slot = channel / threadCount;
    SOggChannel& ch = thread->channels[slot];
    thread->lock->Lock();
    uint8_t command = loop ? (OGG_COMMAND_PLAY | OGG_COMMAND_LOOP) : OGG_COMMAND_PLAY;
    if (startPosition > 0.0f) {
        command |= OGG_COMMAND_SEEK;
        ch.postedPosition = startPosition;
    } else {
        ch.postedPosition = 0.0f;
    }
    ch.command = command;
    ch.postedSound = sound;
    ch.active = 1;
    ch.buffersConsumed = 0;
    thread->lock->Unlock();
    return slot;
}

void COggAudio::StopChannel(int32_t channel)
{
    COggStreamThread* thread = ThreadOf(channel);
    if (thread == nullptr || !EnsureStarted(thread)) return;
    thread->lock->Lock();
    thread->channels[channel / threadCount].command = OGG_COMMAND_STOP;
    thread->lock->Unlock();
}

void COggAudio::SeekChannel(int32_t channel, float seconds)
{
    COggStreamThread* thread = ThreadOf(channel);
    if (thread == nullptr || !EnsureStarted(thread)) return;
    thread->lock->Lock();
    SOggChannel& ch = thread->channels[channel / threadCount];
    ch.command |= OGG_COMMAND_SEEK;
    ch.postedPosition = seconds;
    thread->lock->Unlock();
}

void COggAudio::PauseChannel(int32_t channel)
{
    if (channel < 0 || channel >= g_AudioSourceCount || g_AudioSources == nullptr) return;
    int32_t state = 0;
    AudioAL()->GetSourcei(g_AudioSources[channel], AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) AudioAL()->SourcePause(g_AudioSources[channel]);
}

void COggAudio::ResumeChannel(int32_t channel)
{
    if (channel < 0 || channel >= g_AudioSourceCount || g_AudioSources == nullptr) return;
    int32_t state = 0;
    AudioAL()->GetSourcei(g_AudioSources[channel], AL_SOURCE_STATE, &state);
    if (state == AL_PAUSED) AudioAL()->SourcePlay(g_AudioSources[channel]);
}

void COggAudio::Update(cARRAY_STRUCTURE<SSoundVoice>& voices)
{
    PostSyncGains();
    for (int32_t t = 0; t < threadCount; ++t) {
        COggStreamThread& thread = threads[t];
        if (!thread.running) continue;
        char text[sizeof thread.errorText];
        text[0] = '\0';
        thread.lock->Lock();
        if (thread.hasText) {
            std::memcpy(text, thread.errorText, sizeof text);
            thread.errorText[0] = '\0';
            thread.hasText = 0;
        }
        thread.lock->Unlock();
        if (text[0] != '\0') {
            DebugConsole.Output("(%d): ", t);
            DebugConsole.Output("%s", text);
        }
        for (uint32_t i = 0; i < thread.channelCount; ++i) {
            SOggChannel& ch = thread.channels[i];
            if (ch.voiceIndex < 0 || ch.voiceIndex >= voices.GetLength()) break;
            SSoundVoice* voice = voices[ch.voiceIndex];
            if (voice == nullptr || !voice->active || !voice->streamed) continue;
            thread.lock->Lock();
            const bool active = ch.active != 0;
            thread.lock->Unlock();
            if (!active) Audio_ReleaseVoice(voice);
        }
    }
}

void COggAudio::StopAll()
{
    if (threads != nullptr) {
        for (int32_t t = 0; t < threadCount; ++t) threads[t].End();
        delete[] threads;
        threads = nullptr;
    }
    threadCount = 0;
    channelCount = 0;
    DestroySyncGroups();
}

bool COggAudio::ChannelActive(int32_t channel)
{
    COggStreamThread* thread = ThreadOf(channel);
    if (thread == nullptr || !thread->running) return false;
    thread->lock->Lock();
    const bool active = thread->channels[channel / threadCount].active != 0;
    thread->lock->Unlock();
    return active;
}

bool COggAudio::ChannelPosition(int32_t channel, int32_t* buffersConsumed, float* startPosition)
{
    COggStreamThread* thread = ThreadOf(channel);
    if (thread == nullptr || !thread->running) return false;
    thread->lock->Lock();
    const SOggChannel& ch = thread->channels[channel / threadCount];
    *buffersConsumed = ch.buffersConsumed;
    *startPosition = ch.postedPosition;
    thread->lock->Unlock();
    return true;
}

bool COggAudio::ThreadRunning(int32_t thread) const
{
    return threads != nullptr && thread >= 0 && thread < threadCount && threads[thread].running != 0;
}

// ---- Sound information and whole decoding ------------------------------------------------------------------

void COggAudio::GetSoundInfo(SSoundAsset* asset)
{
    if (asset == nullptr) return;
    if (asset->streamedFromFile && asset->fullPath == nullptr) {
        char path[1024];
        if (OggAudio_MapStreamPath(asset, path, sizeof path)) asset->fullPath = String_Duplicate(path);
    }
    ReadSoundInfo(asset);
}

void COggAudio::ReadSoundInfo(SSoundAsset* asset)
{
    if (asset == nullptr) return;
    OggVorbis_File decoder;
    std::memset(&decoder, 0, sizeof decoder);
    SOggMemorySource memory;
    if (asset->streamedFromFile) {
        if (asset->fullPath == nullptr) {
            char path[1024];
            if (!OggAudio_MapStreamPath(asset, path, sizeof path)) {
                DebugConsole.Output("can't find file for %s at %s\n", asset->name != nullptr ? asset->name : "", path);
                return;
            }
            asset->fullPath = String_Duplicate(path);
        }
        FILE* file = std::fopen(asset->fullPath, "rb");
        if (file == nullptr) return;
        if (ov_open(file, &decoder, nullptr, 0) < 0) {
            std::fclose(file);
            return;
        }
    } else {
        memory.sound = asset;
        if (OggMemory_Open(&memory, &decoder) < 0) return;
    }
    const vorbis_info* info = ov_info(&decoder, 0);
    const ogg_int64_t total = ov_pcm_total(&decoder, -1);
    if (info != nullptr) {
        asset->sampleRate = static_cast<int32_t>(info->rate);
        asset->channels = info->channels;
    }
    asset->sampleCount = total > 0 ? total : 0;
    asset->length = total >= 0 && asset->sampleRate > 0
                        ? static_cast<float>(static_cast<double>(total) / static_cast<double>(asset->sampleRate))
                        : 0.0f;
    ov_clear(&decoder);
}

int32_t DecompressOgg(SSoundAsset* asset)
{
    if (asset == nullptr || asset->oggData == nullptr || asset->oggDataSize <= 0) return 0;
    const char* name = asset->name != nullptr ? asset->name : "";
    DebugConsole.Output("Decoding ogg %s ...\n", name);
    OggVorbis_File decoder;
    std::memset(&decoder, 0, sizeof decoder);
    SOggMemorySource memory;
    memory.sound = asset;
    const int opened = OggMemory_Open(&memory, &decoder);
    if (opened < 0) {
        DebugConsole.Output("Error %d opening ogg stream for %s\n", opened, name);
        return 0;
    }
    const vorbis_info* info = ov_info(&decoder, -1);
    const bool mono = info != nullptr && info->channels == 1;
    const int32_t format = mono ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    const int64_t frameBytes = mono ? 2 : 4;
    const int32_t rate = info != nullptr ? static_cast<int32_t>(info->rate) : 0;
    const ogg_int64_t total = ov_pcm_total(&decoder, -1);
    const int64_t expected = total > 0 ? total * frameBytes : 0;
    // An OpenAL buffer holds at most a 32-bit size; anything larger (or a
    // damaged total) cannot be loaded.
    if (expected <= 0 || expected > std::numeric_limits<int32_t>::max()) {
        DebugConsole.Output("ERROR: failed to allocate buffer of %d bytes for sound %s\n", static_cast<int>(expected), name);
        ov_clear(&decoder);
        return 0;
    }
    uint8_t* bytes = static_cast<uint8_t*>(MEM_ALLOC(static_cast<size_t>(expected)));
    int64_t decoded = 0;
    while (decoded < expected) {
        int bitstream = 0;
        const int64_t room = expected - decoded;
        const long n = ov_read(&decoder, reinterpret_cast<char*>(bytes + decoded),
                               static_cast<int>(room < 65536 ? room : 65536), &bitstream);
        if (n == 0) break;
        if (n < 0) {
            DebugConsole.Output("ov_read error: %d\n", static_cast<int>(n));
            break;
        }
        decoded += n;
    }
    if (decoded != expected)
        DebugConsole.Output("Ogg unexpected decompressed size: %d (expected: %d)\n", static_cast<int>(decoded),
                            static_cast<int>(expected));
    ov_clear(&decoder);
    uint32_t buffer = 0;
    AudioAL()->GenBuffers(1, &buffer);
    AudioAL()->BufferData(buffer, format, bytes, static_cast<int32_t>(decoded), rate);
    Audio_CheckError("DecompressOgg: alBufferData");
    MemoryManager_Free(bytes);
    return static_cast<int32_t>(buffer);
}
