// SEAM: the audio subsystem is not built yet; its sound assets, audio groups,
// legacy sound layer and sound built-ins replace this file. Until then each
// reader and step only records that it was called (and with which chunk),
// preparing always succeeds, and no sound built-in is registered.
#include "Files/Sound/Sound_Main.h"

#include "Files/Runner/Runner_SeamLog.h"

void Sound_ResetLegacyTable()
{
    SeamLog_Record("Sound_ResetLegacyTable");
}

void Audio_Load(const uint8_t* chunk, uint32_t size, uint8_t* /*block*/)
{
    SeamLog_Record("Audio_Load", chunk, size);
}

void Sound_Init(const uint8_t* chunk, uint32_t size, uint8_t* /*block*/)
{
    SeamLog_Record("Sound_Init", chunk, size);
}

void AudioGroup_Load(const uint8_t* chunk, uint32_t size)
{
    SeamLog_Record("AudioGroup_Load", chunk, size);
}

void Audio_WAVs(const uint8_t* chunk, uint32_t size, uint8_t* /*block*/, int32_t /*group*/)
{
    SeamLog_Record("Audio_WAVs", chunk, size);
}

void Wave_Init(const uint8_t* chunk, uint32_t size)
{
    SeamLog_Record("Wave_Init", chunk, size);
}

void Sound_InitHardware()
{
    SeamLog_Record("Sound_InitHardware");
}

bool Sound_PrepareAll()
{
    SeamLog_Record("Sound_PrepareAll");
    return true;
}

void Audio_PrepareSounds()
{
    SeamLog_Record("Audio_PrepareSounds");
}

void SoundHardware_ApplyOptions(IniFile* /*ini*/)
{
}

void RegisterSoundFunctions()
{
}

void SoundLegacy_InitHook()
{
    SeamLog_Record("SoundLegacy_InitHook");
}

void Sound_Tick()
{
    SeamLog_Record("Sound_Tick");
}

bool Sound_Quit()
{
    SeamLog_Record("Sound_Quit");
    return true;
}

void Sound_FreeAll()
{
    SeamLog_Record("Sound_FreeAll");
}
