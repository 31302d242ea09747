// Per-sound controls of the audio system: gain (at once or faded over a
// time), pitch, the length of a sound and its play position. Each takes an
// asset id (the asset, so every instance of it and later ones) or an
// instance id (one playing voice).
#pragma once

#include <cstdint>

struct SSoundVoice;

// The running room's speed in steps per second; 30 when there is no room,
// and at least 1.
int32_t Sound_RoomSpeed();
// A fade time in milliseconds as frames at the room's speed: whole
// milliseconds per frame (at least 1), then whole frames (at least 1).
int32_t Sound_FadeFrames(int32_t milliseconds);

// audio_sound_gain: a time of 0 sets the gain at once, any other fades
// towards it frame by frame (fades stay within 0..1).
void Audio_SetGain(int32_t id, float gain, int32_t milliseconds);
void Audio_SetVoiceGain(SSoundVoice* voice, float gain, int32_t milliseconds);
// AL_GAIN of every live voice of the asset, or of one voice:
// voice gain x asset gain x emitter gain.
void Audio_ApplyAssetGain(int32_t assetId);
void Audio_ApplyVoiceGain(SSoundVoice* voice);
float Audio_GetGain(int32_t id);
// audio_group_set_gain: Audio_SetGain on every data sound of the group.
void Audio_SetGroupGain(int32_t group, float gain, int32_t milliseconds);

// audio_sound_pitch: limited to 0.0039..256.
void Audio_SetPitch(int32_t id, float pitch);
float Audio_GetPitch(int32_t id);

// audio_sound_length in seconds, -1 when unknown.
float Audio_GetLength(int32_t id);
void Audio_SetTrackPosition(int32_t id, float seconds);
float Audio_GetTrackPos(int32_t id);
