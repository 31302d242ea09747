// Media-control playback: the MP3 music of the legacy sound layer, the CD
// player behind the "cd_" built-ins and MCI_command, all by command strings
// sent to the media control layer.
#pragma once

#include <cstdint>

// The number n of the alias "MediaFile<n>" of the current MP3; 0 for none.
extern int32_t g_MediaAliasNumber;

// The media control entry commands go through (the platform's unless a test
// put another in place; null puts the platform's back).
using MciSendFunction = int32_t (*)(const char* command, char* returnText, uint32_t returnLength, void* window);
void Mci_SetSender(MciSendFunction send);

// ---- MP3 music ------------------------------------------------------------------------------
void Mci_OpenMP3(const char* fileName, bool loop);
void Mci_StopMP3();
void Mci_SetMP3Volume(float volume);
bool Mci_IsMP3Playing();
bool Mci_IsMP3Active();

// ---- CD audio ---------------------------------------------------------------------------------
void CD_Init();
bool CD_IsPresent();
int32_t CD_GetTrackCount();
bool CD_IsPlaying();
bool CD_IsPaused();
int32_t CD_GetTrack();
int32_t CD_GetLength();
int32_t CD_GetTrackLength(int32_t track);
int32_t CD_GetPosition();
int32_t CD_GetTrackPosition();
void CD_Play(int32_t first, int32_t last);
void CD_Stop();
void CD_Pause();
void CD_Resume();
void CD_SetPosition(int32_t milliseconds);
void CD_SetTrackPosition(int32_t milliseconds);
void CD_OpenDoor();
void CD_CloseDoor();
