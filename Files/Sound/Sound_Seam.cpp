// SEAM: what the sound modules call of subsystems that are not built yet.
// Each block is replaced by its own module:
//  - the sound built-ins' registration: the audio built-ins and the sound
//    family registration of the audio subsystem;
//  - Async_PostEvent: the asynchronous request list of the built-in library
//    (until then each posted event is kept here for tests and its map freed
//    by the test);
//  - sync groups: the sync groups of the audio subsystem (until then no sync
//    group exists: playing in one fails);
//  - buffer sounds, play queues and recording of the audio subsystem (until
//    then there are none, so nothing is drained or polled);
//  - media-control playback (MP3 music) of the audio subsystem (until then
//    each call is recorded and no music plays);
//  - Sound_RoomSpeed: the rooms of the resource subsystem (until then there
//    is no room: 30).
#include "Files/Sound/Sound_Main.h"
#include "Files/Sound/Sound_Seam.h"
#include "Files/Sound/Sound_Services.h"

#include <string>
#include <vector>

namespace {
std::vector<SSoundSeamEvent> g_SoundSeamEvents;
std::vector<std::string> g_SoundSeamMci;
} // namespace

void RegisterSoundFunctions()
{
}

void Async_PostEvent(int32_t mapId, int32_t subtype)
{
    g_SoundSeamEvents.push_back({mapId, subtype});
}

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

int32_t Sound_RoomSpeed()
{
    return 30;
}

const std::vector<SSoundSeamEvent>& SoundSeam_Events()
{
    return g_SoundSeamEvents;
}

const std::vector<std::string>& SoundSeam_MciCalls()
{
    return g_SoundSeamMci;
}

void SoundSeam_Clear()
{
    g_SoundSeamEvents.clear();
    g_SoundSeamMci.clear();
}
