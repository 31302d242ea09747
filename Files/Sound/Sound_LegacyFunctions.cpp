// The legacy "sound_" built-ins over the legacy sound list and back end.
// While the audio system serves the game's sounds, or with "-noaudio", they
// do nothing at all, except the three 3D settings that always look their
// sound up. Effects, panning and 3D placement have no effect here: those
// built-ins only check the sound and prepare it.
#include "Files/Sound/Sound_LegacyFunctions.h"

#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Option/Option_Main.h"
#include "Files/Sound/CSound.h"
#include "Files/Sound/Sound_Hardware.h"
#include "Files/Sound/Sound_Main.h"

namespace SoundLegacyBuiltin {

namespace {

bool LegacyInUse()
{
    return !g_UseNewAudio && !g_AudioDisabled;
}

// The sound named by the first argument (rounded), or null after reporting
// "Sound does not exist.".
CSound* SoundArg(int argc, const ScriptValue* args)
{
    CSound* sound = argc >= 1 ? Sound_Data(Real_RoundToInt32(args[0].real)) : nullptr;
    if (sound == nullptr) CodeError_ReportRuntime("Sound does not exist.", false);
    return sound;
}

// Plays or loops the sound at its stored volume.
void PlayLegacy(int argc, const ScriptValue* args, bool loop)
{
    if (!LegacyInUse()) return;
    CSound* sound = SoundArg(argc, args);
    if (sound == nullptr) return;
    const int32_t handle = sound->Handle();
    SoundLegacy_Play(sound->fileName, handle, loop);
    SoundLegacy_SetVolume(handle, static_cast<float>(sound->volume), 1);
}

// Checks the sound and prepares it; nothing else happens on this platform.
void PrepareOnly(int argc, const ScriptValue* args)
{
    if (CSound* sound = SoundArg(argc, args)) sound->Handle();
}

} // namespace

#define LEGACY_HANDLER(name) \
    void name(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)

LEGACY_HANDLER(sound_play)
{
    (void)result;
    PlayLegacy(argc, args, false);
}

LEGACY_HANDLER(sound_loop)
{
    (void)result;
    PlayLegacy(argc, args, true);
}

LEGACY_HANDLER(sound_stop)
{
    (void)result;
    if (!LegacyInUse()) return;
    if (CSound* sound = SoundArg(argc, args)) SoundLegacy_Stop(sound->fileName, sound->Handle());
}

LEGACY_HANDLER(sound_stop_all)
{
    (void)result;
    (void)argc;
    (void)args;
    if (LegacyInUse()) SoundLegacy_StopAll();
}

LEGACY_HANDLER(sound_isplaying)
{
    if (!LegacyInUse()) return;
    CSound* sound = argc >= 1 ? Sound_Data(Real_RoundToInt32(args[0].real)) : nullptr;
    const bool playing = sound != nullptr && SoundLegacy_IsPlaying(sound->fileName, sound->Handle());
    ScriptValue_SetReal(result, playing ? 1.0 : 0.0);
}

LEGACY_HANDLER(sound_volume)
{
    (void)result;
    if (!LegacyInUse() || argc < 2) return;
    CSound* sound = SoundArg(argc, args);
    if (sound == nullptr) return;
    sound->volume = args[1].real;
    SoundLegacy_SetVolume(sound->Handle(), static_cast<float>(args[1].real), 1);
}

LEGACY_HANDLER(sound_fade)
{
    (void)result;
    if (!LegacyInUse() || argc < 3) return;
    CSound* sound = SoundArg(argc, args);
    if (sound == nullptr) return;
    SoundLegacy_SetVolume(sound->Handle(), static_cast<float>(args[1].real), Real_RoundToInt32(args[2].real));
}

LEGACY_HANDLER(sound_global_volume)
{
    (void)result;
    if (!LegacyInUse() || argc < 1) return;
    SoundLegacy_SetMasterVolume(static_cast<float>(args[0].real));
}

// Accepted and ignored: there is no background tempo or search folder here.
LEGACY_HANDLER(sound_no_effect)
{
    (void)result;
    (void)argc;
    (void)args;
}

// Panning, effects and 3D position: the sound is checked and prepared.
LEGACY_HANDLER(sound_prepare)
{
    (void)result;
    if (LegacyInUse()) PrepareOnly(argc, args);
}

// 3D velocity, distance and cone: checked whichever system is in use.
LEGACY_HANDLER(sound_3d_checked)
{
    (void)result;
    PrepareOnly(argc, args);
}

#undef LEGACY_HANDLER

} // namespace SoundLegacyBuiltin

void SoundLegacy_RegisterFunctions()
{
    using namespace SoundLegacyBuiltin;
    Function_Add("sound_play", sound_play, 1);
    Function_Add("sound_loop", sound_loop, 1);
    Function_Add("sound_stop", sound_stop, 1);
    Function_Add("sound_stop_all", sound_stop_all, 0);
    Function_Add("sound_isplaying", sound_isplaying, 1);
    Function_Add("sound_volume", sound_volume, 2);
    Function_Add("sound_fade", sound_fade, 3);
    Function_Add("sound_pan", sound_prepare, 2);
    Function_Add("sound_background_tempo", sound_no_effect, 1);
    Function_Add("sound_global_volume", sound_global_volume, 1);
    Function_Add("sound_set_search_directory", sound_no_effect, 1);
    Function_Add("sound_effect_set", sound_prepare, 2);
    Function_Add("sound_effect_chorus", sound_prepare, 8);
    Function_Add("sound_effect_compressor", sound_prepare, 7);
    Function_Add("sound_effect_echo", sound_prepare, 6);
    Function_Add("sound_effect_flanger", sound_prepare, 8);
    Function_Add("sound_effect_gargle", sound_prepare, 3);
    Function_Add("sound_effect_equalizer", sound_prepare, 4);
    Function_Add("sound_effect_reverb", sound_prepare, 5);
    Function_Add("sound_3d_set_sound_position", sound_prepare, 4);
    Function_Add("sound_3d_set_sound_velocity", sound_3d_checked, 4);
    Function_Add("sound_3d_set_sound_distance", sound_3d_checked, 3);
    Function_Add("sound_3d_set_sound_cone", sound_3d_checked, 7);
}
