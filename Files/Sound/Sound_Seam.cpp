// SEAM: what the sound modules call of subsystems that are not built yet.
// Each block is replaced by its own module:
//  - the handlers of the legacy "sound_" built-ins: the legacy sound
//    built-ins of the audio subsystem; those of the CD and media-control
//    built-ins: the media-control built-ins of the audio subsystem (until
//    then each gives 0 and does nothing);
//  - the audio built-ins listed in SOUND_SEAM_BUILTINS: buffer sounds, play queues and recording; sync groups; and the
//    debug overlays of the audio subsystem (until then each checks its
//    arguments where it would and gives the "none exists" result);
//  - sync groups: the sync groups of the audio subsystem (until then no sync
//    group exists: playing in one fails);
//  - buffer sounds, play queues and recording of the audio subsystem (until
//    then there are none, so nothing is drained or polled);
//  - media-control playback (MP3 music) of the audio subsystem (until then
//    each call is recorded and no music plays).
#include "Files/Base/Value.h"
#include "Files/Sound/Sound_Functions.h"
#include "Files/Sound/Sound_Main.h"
#include "Files/Sound/Sound_Seam.h"
#include "Files/Sound/Sound_Services.h"
#include "Files/Support/Support_Async.h"

#include <string>
#include <vector>

namespace {
std::vector<SSoundSeamEvent> g_SoundSeamEvents;
std::vector<std::string> g_SoundSeamMci;
} // namespace

void SoundSeam_LegacyBuiltin(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue*)
{
    ScriptValue_SetReal(result, 0.0);
}

void SoundSeam_MediaBuiltin(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue*)
{
    ScriptValue_SetReal(result, 0.0);
}

namespace {
void SoundSeam_Fallback(ScriptValue* result, int argc, const ScriptValue* args, int check, bool preset,
                        bool hasResult, double fallback)
{
    if (preset) ScriptValue_SetReal(result, -1.0);
    if (check >= 0 && !Sound_ValidateArguments(argc, args, check)) return;
    if (hasResult) ScriptValue_SetReal(result, fallback);
}
} // namespace

#define SOUND_SEAM_DEFINE(name, check, preset, hasResult, fallback)                                     \
    void SoundSeam_##name(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) \
    {                                                                                                   \
        SoundSeam_Fallback(result, argc, args, check, preset, hasResult, fallback);                     \
    }
SOUND_SEAM_BUILTINS(SOUND_SEAM_DEFINE)
#undef SOUND_SEAM_DEFINE

int32_t OggSync_PlaySound(int32_t, SSoundAsset*, bool, float)
{
    return -1;
}

void OggSync_EndAll()
{
}

void Audio_DrainQueue(SSoundVoice*, int32_t, int32_t)
{
}

void Audio_PollRecorders()
{
}

void Audio_PollPlayQueues()
{
}

void Mci_OpenMP3(const char* fileName, bool loop)
{
    g_SoundSeamMci.push_back(std::string("open ") + (fileName != nullptr ? fileName : "") + (loop ? " loop" : ""));
}

void Mci_StopMP3()
{
    g_SoundSeamMci.push_back("stop");
}

bool Mci_IsMP3Playing()
{
    return false;
}

void Mci_SetMP3Volume(float volume)
{
    g_SoundSeamMci.push_back("volume " + std::to_string(volume));
}

// The events posted and not yet delivered, oldest first, read from the
// asynchronous request list.
const std::vector<SSoundSeamEvent>& SoundSeam_Events()
{
    g_SoundSeamEvents.clear();
    for (HTTP_REQ_CONTEXT* c = g_AsyncRequestList; c != nullptr; c = c->next) {
        if (c->process != Async_PostedEventProcess || c->userData == nullptr) continue;
        const auto* record = static_cast<const SAsyncPostedEvent*>(c->userData);
        g_SoundSeamEvents.insert(g_SoundSeamEvents.begin(), {record->mapId, record->subtype});
    }
    return g_SoundSeamEvents;
}

const std::vector<std::string>& SoundSeam_MciCalls()
{
    return g_SoundSeamMci;
}

void SoundSeam_Clear()
{
    // Posted events are dropped undelivered (their maps and buffers freed).
    HTTP_REQ_CONTEXT** link = &g_AsyncRequestList;
    while (*link != nullptr) {
        HTTP_REQ_CONTEXT* c = *link;
        if (c->process != Async_PostedEventProcess) {
            link = &c->next;
            continue;
        }
        *link = c->next;
        Async_PostedEventCleanup(c);
        delete c;
    }
    g_SoundSeamEvents.clear();
    g_SoundSeamMci.clear();
}
