// Sync groups: the group record and its worker, the Ogg player's group list
// and the built-in operations.
//
// Shared between the main thread and a group's worker, only under the
// group's lock: the flags (quit, start, stop, pause, resume, playing), the
// member slots' posted fields (command, posted sound, position, gain,
// active, buffers consumed), the played position and the gathered text.
// The mix block, the decoders, the worker's positions and the group's
// source belong to the worker.
#include "Files/Sound/Audio_Sync.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include <AL/al.h>

#include "Files/Base/Thread.h"
#include "Files/Base/Timing.h"
#include "Files/Code/Code_Error.h"
#include "Files/Sound/Audio_AL.h"
#include "Files/Sound/Audio_Asset.h"
#include "Files/Sound/Audio_Group.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Audio_OggChannel.h"
#include "Files/Support/LoadSave.h"
#include "Files/IO/IO_Path.h"
#include "Platform/MemoryManager.h"

namespace {

constexpr float SYNC_SILENT_GAIN = 0.01f;
constexpr int32_t SYNC_NO_RATE = 44100;

int32_t OggSyncThread_Run(SThread* thread)
{
    static_cast<COggSyncGroup*>(thread->data)->RunPasses();
    return 0;
}

int32_t Sync_SourceState(uint32_t source)
{
    int32_t state = AL_INITIAL;
    AudioAL()->GetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

} // namespace

// ---- The group ------------------------------------------------------------------------------------------

bool COggSyncGroup::Start(int32_t index, int32_t slots)
{
    groupIndex = index;
    capacity = static_cast<uint32_t>(slots > 0 ? slots : 0);
    channels = new SOggChannel[capacity > 0 ? capacity : 1];
    stop = start = pause = resume = playing = 0;
    finished = 0;
    mixBlock = static_cast<uint8_t*>(MEM_ALLOC_CLEAR(2 * OGG_BUFFER_BYTES));
    half[0] = mixBlock;
    half[1] = mixBlock + OGG_BUFFER_BYTES;
    IAudioAL* al = AudioAL();
    al->GenSources(1, &source);
    al->Sourcef(source, AL_GAIN, 0.0f);
    al->Sourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    al->GenBuffers(2, buffers);
    currentHalf = 0;
    for (uint32_t i = 0; i < capacity; ++i) {
        channels[i].owner = this;
        channels[i].Init(0);
    }
    commandCopies = static_cast<uint64_t*>(MEM_ALLOC_CLEAR((capacity > 0 ? capacity : 1) * sizeof(uint64_t)));
    if (!StartWorker(OggSyncThread_Run)) {
        Destroy();
        return false;
    }
    return true;
}

void COggSyncGroup::Destroy()
{
    if (running) {
        EndWorker();
        if (hasText) DebugConsole.Output("%s", errorText);
        errorText[0] = '\0';
        hasText = 0;
    }
    FreeWorker();
    delete[] channels;
    channels = nullptr;
    MemoryManager_Free(commandCopies);
    commandCopies = nullptr;
    MemoryManager_Free(mixBlock);
    mixBlock = nullptr;
    half[0] = half[1] = nullptr;
    // The group's own source and buffers go with it.
    if (source != 0) {
        AudioAL()->Sourcei(source, AL_BUFFER, 0);
        AudioAL()->DeleteSources(1, &source);
        AudioAL()->DeleteBuffers(2, buffers);
        source = 0;
    }
}

void COggSyncGroup::CloseMember(SOggChannel& member)
{
    member.state = OGG_STATE_DRAINING;
    member.Close();
    member.ClearActive();
}

bool COggSyncGroup::MixPiece(SOggChannel& member, uint8_t* into)
{
    uint8_t* piece = nullptr;
    const int32_t got = member.DecodeHalf(loop != 0, &piece);
    if (got <= 0) return false;
    const auto* samples = reinterpret_cast<const int16_t*>(piece);
    auto* mix = reinterpret_cast<int16_t*>(into);
    const int32_t n = got / 2;
    const float from = member.mixGain;
    const float to = member.gain;
    for (int32_t i = 0; i < n; ++i) {
        const float gain = from + (static_cast<float>(i) / static_cast<float>(n)) * (to - from);
        int32_t v = mix[i] + static_cast<int32_t>(std::lrintf(samples[i] * gain));
        if (v > 32767) v = 32767;
        if (v < -32767) v = -32767;
        mix[i] = static_cast<int16_t>(v);
    }
    member.mixGain = to;
    return true;
}

void COggSyncGroup::MixMember(SOggChannel& member, uint8_t* into)
{
    if (member.state == OGG_STATE_IDLE || member.gain < SYNC_SILENT_GAIN) return;
    member.AddConsumed(1, false);
    // A looping group repeats shorter members; in a group that does not
    // loop a member ends at its length.
    if (!loop && mixedPosition >= member.syncLength) {
        CloseMember(member);
        return;
    }
    const int64_t aligned = loop && member.syncLength > 0 ? mixedPosition % member.syncLength : mixedPosition;
    if (ov_pcm_tell(&member.decoder) != aligned) ov_pcm_seek(&member.decoder, aligned);
    if (!MixPiece(member, into)) CloseMember(member);
}

void COggSyncGroup::StopPlaying()
{
    IAudioAL* al = AudioAL();
    al->SourceStop(source);
    Ogg_UnqueueAll(source);
}

void COggSyncGroup::StartPlaying()
{
    StopPlaying();
    std::memset(mixBlock, 0, 2 * OGG_BUFFER_BYTES);
    mixedPosition = 0;
    int32_t last = -1;
    for (uint32_t i = 0; i < capacity; ++i) {
        if (channels[i].memory.sound != nullptr) last = static_cast<int32_t>(i);
    }
    playMembers = last + 1;
    const SOggChannel* first = nullptr;
    for (int32_t i = 0; i < playMembers; ++i) {
        SOggChannel& member = channels[i];
        member.Close();
        if (member.memory.sound == nullptr) continue;
        const bool opened = member.playFromFile ? member.OpenFile(member.playPath) : member.OpenMemory();
        if (!opened) {
            member.ClearActive();
            continue;
        }
        member.state = OGG_STATE_LOOP;
        member.info = ov_info(&member.decoder, -1);
        member.AddConsumed(0, true);
        const ogg_int64_t total = ov_pcm_total(&member.decoder, -1);
        member.syncLength = total > 0 ? total : 0;
        member.mixGain = 0.0f;
        member.currentHalf = 0;
        if (first == nullptr) first = &member;
    }
    if (first == nullptr || first->info == nullptr) {
        playMembers = 0;
        lock->Lock();
        playing = 0;
        lock->Unlock();
        return;
    }
    const int32_t channelCount = first->info->channels == 1 ? 1 : 2;
    format = channelCount == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    rate = static_cast<int32_t>(first->info->rate);
    samplesPerBuffer = OGG_BUFFER_BYTES / (channelCount * 2);
    lock->Lock();
    playedPosition = 0;
    lock->Unlock();

    // The first piece fades every heard member in from silence.
    for (int32_t i = 0; i < playMembers; ++i) {
        SOggChannel& member = channels[i];
        if (member.state == OGG_STATE_IDLE || member.gain < SYNC_SILENT_GAIN) continue;
        if (!MixPiece(member, half[0])) CloseMember(member);
    }
    IAudioAL* al = AudioAL();
    al->BufferData(buffers[0], format, half[0], OGG_BUFFER_BYTES, rate);
    mixedPosition += samplesPerBuffer;
    queuedPosition = mixedPosition;
    currentHalf = 1;
    for (int32_t i = 0; i < playMembers; ++i) MixMember(channels[i], half[1]);
    al->BufferData(buffers[1], format, half[1], OGG_BUFFER_BYTES, rate);
    mixedPosition += samplesPerBuffer;
    al->SourceQueueBuffers(source, 2, buffers);
    queuedPosition = mixedPosition;
    al->SourcePlay(source);
    al->Sourcef(source, AL_GAIN, 1.0f);
    currentHalf = 0;
}

void COggSyncGroup::Refill(int32_t sourceState)
{
    IAudioAL* al = AudioAL();
    bool anyOpen = false;
    for (int32_t i = 0; i < playMembers; ++i) anyOpen = anyOpen || channels[i].state != OGG_STATE_IDLE;
    int32_t processed = 0;
    al->GetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    if (processed > 0) {
        // The gains the main thread posted up to now go into these pieces.
        lock->Lock();
        for (int32_t i = 0; i < playMembers; ++i) channels[i].gain = channels[i].postedGain;
        lock->Unlock();
    }
    for (; processed > 0; --processed) {
        uint32_t buffer = 0;
        al->SourceUnqueueBuffers(source, 1, &buffer);
        lock->Lock();
        playedPosition += samplesPerBuffer;
        lock->Unlock();
        // With every member ended nothing more is queued: the source plays out.
        if (!anyOpen) continue;
        queuedPosition = mixedPosition + samplesPerBuffer;
        uint8_t* into = half[currentHalf];
        std::memset(into, 0, OGG_BUFFER_BYTES);
        for (int32_t i = 0; i < playMembers; ++i) MixMember(channels[i], into);
        al->BufferData(buffer, format, into, OGG_BUFFER_BYTES, rate);
        currentHalf ^= 1;
        mixedPosition = queuedPosition;
        al->SourceQueueBuffers(source, 1, &buffer);
    }
    if (sourceState != AL_STOPPED) return;
    if (!anyOpen) {
        // Every member ended and the source played out: the group has finished.
        Ogg_UnqueueAll(source);
        playMembers = 0;
        lock->Lock();
        playing = 0;
        lock->Unlock();
        return;
    }
    // The source ran dry before the worker refilled it.
    al->SourcePlay(source);
    lock->Lock();
    ++fails;
    lock->Unlock();
}

void COggSyncGroup::RunPasses()
{
    for (;;) {
        const int64_t passStart = Timing_GetMicroseconds();
        lock->Lock();
        const bool leave = quit != 0;
        const bool doStop = stop != 0, doStart = start != 0, doPause = pause != 0, doResume = resume != 0;
        quit = stop = start = pause = resume = 0;
        for (uint32_t i = 0; i < capacity; ++i) channels[i].TakePosted(reinterpret_cast<uint8_t*>(&commandCopies[i]));
        lock->Unlock();
        if (leave) break;

        if (doStart) StartPlaying();
        if (doStop) {
            StopPlaying();
            playMembers = 0;
        }
        const int32_t state = Sync_SourceState(source);
        if (state == AL_PLAYING || (playMembers > 0 && state == AL_STOPPED)) Refill(state);
        if (doPause && state == AL_PLAYING) AudioAL()->SourcePause(source);
        if (doResume && state == AL_PAUSED) AudioAL()->SourcePlay(source);

        const int64_t spent = (Timing_GetMicroseconds() - passStart) / 1000;
        if (spent < OGG_PASS_MILLISECONDS) Thread_Sleep(static_cast<uint32_t>(OGG_PASS_MILLISECONDS - spent));
    }
    AudioAL()->SourceStop(source);
    for (uint32_t i = 0; i < capacity; ++i) {
        if (channels[i].state == OGG_STATE_IDLE) continue;
        channels[i].Close();
        channels[i].ClearActive();
    }
    lock->Lock();
    finished = 1;
    lock->Unlock();
}

// ---- The Ogg player's group list ------------------------------------------------------------------------

int32_t COggAudio::CreateSyncGroup(bool loopMembers)
{
    int32_t index = 0;
    while (index < syncGroupCount && syncGroups[index] != nullptr) ++index;
    if (index == syncGroupCount) {
        MemoryManager_ReAllocInPlace(syncGroups, static_cast<size_t>(index + 1) * sizeof(COggSyncGroup*), __FILE__,
                                     __LINE__);
        ++syncGroupCount;
    }
    auto* group = new COggSyncGroup();
    group->inUse = 1;
    group->loop = loopMembers ? 1 : 0;
    syncGroups[index] = group;
    group->Start(index, threadCount > 0 ? channelCount / threadCount : 0);
    return index;
}

COggSyncGroup* COggAudio::SyncGroup(int32_t group) const
{
    return group >= 0 && group < syncGroupCount ? syncGroups[group] : nullptr;
}

void COggAudio::DestroySyncGroup(int32_t group)
{
    COggSyncGroup* g = SyncGroup(group);
    if (g == nullptr) return;
    delete g;
    syncGroups[group] = nullptr;
    if (debugSyncGroup == group) debugSyncGroup = -1;
}

void COggAudio::DestroySyncGroups()
{
    for (int32_t i = 0; i < syncGroupCount; ++i) delete syncGroups[i];
    MemoryManager_Free(syncGroups);
    syncGroups = nullptr;
    syncGroupCount = 0;
}

int32_t COggAudio::PlayInSyncGroup(int32_t group, SSoundAsset* sound)
{
    COggSyncGroup* g = SyncGroup(group);
    if (g == nullptr || !g->running) return -1;
    if (static_cast<uint32_t>(g->members) + 1 > g->capacity) {
        DebugConsole.Output("Too many sounds added to sync group, not adding this one.\n");
        return -1;
    }
    const int32_t slot = g->members;
    SOggChannel& member = g->channels[slot];
    g->lock->Lock();
    member.command = OGG_COMMAND_PLAY;
    member.postedSound = sound;
    member.postedPosition = 0.0f;
    member.postedGain = sound->gain;
    member.active = 1;
    member.buffersConsumed = 0;
    ++g->members;
    g->lock->Unlock();
    return slot;
}

void COggAudio::PostSyncGains()
{
    for (int32_t i = 0; i < syncGroupCount; ++i) {
        COggSyncGroup* g = syncGroups[i];
        if (g == nullptr || !g->running) continue;
        g->lock->Lock();
        for (int32_t m = 0; m < g->members; ++m) {
            SOggChannel& member = g->channels[m];
            if (member.postedSound != nullptr) member.postedGain = member.postedSound->gain;
        }
        g->lock->Unlock();
    }
}

// ---- Built-in operations ------------------------------------------------------------------------------------

int32_t Audio_CreateSyncGroup(bool loop)
{
    const int32_t id = g_OggAudio.CreateSyncGroup(loop);
    Audio_CheckError("Audio_CreateSyncGroup");
    return id;
}

void Audio_DestroySyncGroup(int32_t group)
{
    g_OggAudio.DestroySyncGroup(group);
}

int32_t Audio_PlayInSyncGroup(int32_t group, int32_t soundId)
{
    if (!Audio_InUse()) return -1;
    SSoundAsset* asset = Audio_GetSound(soundId);
    if (asset == nullptr) {
        DebugConsole.Output("Error: no sound exists for soundid %d\n", soundId);
        return -1;
    }
    if (!Sound_HasStreamFlag(asset)) {
        DebugConsole.Output("Error: cannot play uncompressed sounds in a sync group\n");
        return -1;
    }
    if (!g_AudioGroups.IsLoaded(asset->group)) {
        DebugConsole.Output("%s: Audio Group %d is not loaded\n", Audio_DisplayName(soundId, asset), asset->group);
        return -1;
    }
    if (asset->streamedFromFile && (asset->fullPath == nullptr || asset->fullPath[0] == '\0') && asset->name != nullptr) {
        char path[1024];
        if (LoadSave_BundlePath(path, sizeof path, asset->name) && File_Exists(path)) {
            MemoryManager_Free(asset->fullPath);
            asset->fullPath = String_Duplicate(path);
        }
    }
    return g_OggAudio.PlaySound(-1, asset, false, 0.0f, group);
}

namespace {

// Sets a flag of an existing group under its lock.
template <typename F>
void Sync_Post(int32_t group, F&& change)
{
    COggSyncGroup* g = g_OggAudio.SyncGroup(group);
    if (g == nullptr || g->lock == nullptr) return;
    g->lock->Lock();
    change(*g);
    g->lock->Unlock();
}

} // namespace

void Audio_StartSyncGroup(int32_t group)
{
    Sync_Post(group, [](COggSyncGroup& g) {
        if (g.members <= 0) return;
        g.start = 1;
        g.playing = 1;
    });
}

void Audio_StopSyncGroup(int32_t group)
{
    Sync_Post(group, [](COggSyncGroup& g) {
        g.stop = 1;
        g.playing = 0;
    });
}

void Audio_PauseSyncGroup(int32_t group)
{
    Sync_Post(group, [](COggSyncGroup& g) { g.pause = 1; });
}

void Audio_ResumeSyncGroup(int32_t group)
{
    Sync_Post(group, [](COggSyncGroup& g) { g.resume = 1; });
}

bool Audio_IsSyncGroupPlaying(int32_t group)
{
    if (!Audio_InUse()) return false;
    bool playing = false;
    Sync_Post(group, [&](COggSyncGroup& g) { playing = g.playing != 0; });
    return playing;
}

float Audio_GetSyncGroupTrackPos(int32_t group)
{
    COggSyncGroup* g = g_OggAudio.SyncGroup(group);
    if (g == nullptr) return -1.0f;
    int32_t rate = SYNC_NO_RATE;
    SSoundAsset* first = g->lock != nullptr && g->capacity > 0 ? g->channels[0].postedSound : nullptr;
    if (first != nullptr) {
        if (first->sampleRate <= 0) COggAudio::GetSoundInfo(first);
        if (first->sampleRate > 0) rate = first->sampleRate;
    }
    int32_t offset = 0;
    AudioAL()->GetSourcei(g->source, AL_SAMPLE_OFFSET, &offset);
    int64_t played = 0;
    Sync_Post(group, [&](COggSyncGroup& s) { played = s.playedPosition; });
    // The position the source has reached: the buffers it gave back and its
    // offset into the ones still queued.
    return static_cast<float>(static_cast<double>(played + offset) / rate);
}
