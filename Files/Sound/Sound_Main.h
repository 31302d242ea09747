// The sound modules' entry points: the chunk readers of sounds, audio groups
// and sound files, the sound hardware start, the preparing of sounds, the
// per-frame update, the shut-down and the sound built-ins' registration.
#pragma once

#include <cstdint>

class IniFile;

// "-noaudio": set by the command line before the game data is read
// (Win32/CommandLine).
extern bool g_AudioDisabled;

// Empties the legacy sound table and its names (start of the full walk).
void Sound_ResetLegacyTable();
// "SOND" into the new audio system's sounds.
void Audio_Load(const uint8_t* chunk, uint32_t size, uint8_t* block);
// "SOND" into the legacy sound layer.
void Sound_Init(const uint8_t* chunk, uint32_t size, uint8_t* block);
// "AGRP" (new audio system only).
void AudioGroup_Load(const uint8_t* chunk, uint32_t size);
// Binds the sounds of a group to their "AUDO" entries.
void Audio_WAVs(const uint8_t* chunk, uint32_t size, uint8_t* block, int32_t group);
// "AUDO" for the legacy sound layer.
void Wave_Init(const uint8_t* chunk, uint32_t size);
// Creates the sound hardware object and starts the audio system.
void Sound_InitHardware();
// Prepares every legacy sound; false stops the start.
bool Sound_PrepareAll();
// Prepares the sounds of the default audio group.
void Audio_PrepareSounds();
// Hook after "options.ini" is read (nothing on this platform).
void SoundHardware_ApplyOptions(IniFile* ini);
// Registers the sound, audio and CD built-ins.
void RegisterSoundFunctions();
// The first legacy sound with that name, or -1.
int32_t Sound_Find(const char* name);
// The data-file sound of the audio system with exactly that name, or -1.
int32_t Audio_FindByName(const char* name);

// ---- Program entry and the frame loop -------------------------------------------
// Module initialisation: the legacy sound layer's hook (nothing).
void SoundLegacy_InitHook();
// Once per frame: the legacy sound tick, then the audio engine's tick;
// nothing while audio is off ("-noaudio").
void Sound_Tick();
// Shut-down after the main loop: both sound systems and the device; true.
bool Sound_Quit();
// Shut-down: destroys every legacy sound.
void Sound_FreeAll();
