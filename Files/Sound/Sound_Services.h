// What the sound modules use of subsystems that are not built yet. Each of
// these is a stand-in in Sound_Seam.cpp until its own module replaces it.
#pragma once

#include <cstdint>

struct SSoundAsset;
struct SSoundVoice;

// ---- Asynchronous events (the asynchronous request list) ------------------------------------
// Delivers the map (which the event then owns) with an event of type 7 and
// the subtype at the next asynchronous stage.
void Async_PostEvent(int32_t mapId, int32_t subtype);

// ---- Sync groups ------------------------------------------------------------------------------
// Plays a sound in a sync group; the slot used or -1.
int32_t OggSync_PlaySound(int32_t syncGroup, SSoundAsset* sound, bool loop, float startPosition);
// Ends every sync group's thread and deletes the groups.
void OggSync_EndAll();

// ---- Buffer sounds, play queues and recording ----------------------------------------------------
// Hands back the regions a play queue's source has played.
void Audio_DrainQueue(SSoundVoice* voice, int32_t queueId, int32_t shutdown);
void Audio_PollRecorders();
void Audio_PollPlayQueues();

// ---- Media-control playback (MP3 music of the legacy sound layer) ----------------------------
void Mci_OpenMP3(const char* fileName, bool loop);
void Mci_StopMP3();
bool Mci_IsMP3Playing();
void Mci_SetMP3Volume(float volume);
