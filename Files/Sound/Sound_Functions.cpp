// The audio built-ins (names beginning with "audio_") and the registration of
// the whole sound family: the legacy "sound_" built-ins, the CD and
// media-control built-ins, then the audio built-ins, in the order their
// function ids are handed out. Each audio handler converts its arguments and
// calls one operation of the audio system.
#include "Files/Sound/Sound_Functions.h"

#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Sound/Audio_Asset.h"
#include "Files/Sound/Audio_Buffer.h"
#include "Files/Sound/Audio_Emitter.h"
#include "Files/Sound/Audio_Gain.h"
#include "Files/Sound/Audio_Group.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Audio_Sync.h"
#include "Files/Sound/Sound_LegacyFunctions.h"
#include "Files/Sound/Sound_Main.h"

bool Sound_ValidateArguments(int argc, const ScriptValue* args, int expected, bool texts)
{
    if (argc != expected) {
        CodeError_ReportRuntime("Illegal argument count", false);
        return false;
    }
    const uint32_t want = texts ? KIND_STRING : KIND_REAL;
    for (int i = 0; i < argc; ++i) {
        if (args[i].Kind() != want) {
            CodeError_ReportRuntime("Illegal argument type", false);
            return false;
        }
    }
    return true;
}

namespace SoundBuiltin {

// Ids, flags, counts and times: the nearest integer, halves to even.
inline int32_t Int(const ScriptValue* args, int i) { return Real_RoundToInt32(args[i].real); }
inline float Float(const ScriptValue* args, int i) { return static_cast<float>(args[i].real); }
inline void SetTruth(ScriptValue* result, bool b) { ScriptValue_SetReal(result, b ? 1.0 : 0.0); }

// Fewer values than the handler reads (only possible from a caller that
// skips the registered count): nothing is read or done.
inline bool Short(int argc, int needed) { return argc < needed; }

#define SOUND_HANDLER(name) \
    void name(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)

SOUND_HANDLER(audio_debug)
{
    (void)result;
    if (!Sound_ValidateArguments(argc, args, 1)) return;
    Audio_SetDebug(args[0].real >= 0.5);
}

SOUND_HANDLER(audio_sync_group_debug)
{
    (void)result;
    if (!Sound_ValidateArguments(argc, args, 1)) return;
    Audio_SetSyncGroupDebug(Int(args, 0));
}

SOUND_HANDLER(audio_listener_position)
{
    (void)result;
    if (Short(argc, 3)) return;
    Audio_ListenerPosition(0, Float(args, 0), Float(args, 1), Float(args, 2));
}

SOUND_HANDLER(audio_listener_velocity)
{
    (void)result;
    if (Short(argc, 3)) return;
    Audio_ListenerVelocity(0, Float(args, 0), Float(args, 1), Float(args, 2));
}

SOUND_HANDLER(audio_listener_orientation)
{
    (void)result;
    if (Short(argc, 6)) return;
    Audio_ListenerOrientation(0, Float(args, 0), Float(args, 1), Float(args, 2), Float(args, 3), Float(args, 4),
                              Float(args, 5));
}

SOUND_HANDLER(audio_emitter_position)
{
    (void)result;
    if (Short(argc, 4)) return;
    Audio_SetEmitterPosition(Int(args, 0), Float(args, 1), Float(args, 2), Float(args, 3));
}

SOUND_HANDLER(audio_emitter_velocity)
{
    (void)result;
    if (Short(argc, 4)) return;
    Audio_SetEmitterVelocity(Int(args, 0), Float(args, 1), Float(args, 2), Float(args, 3));
}

SOUND_HANDLER(audio_system)
{
    (void)argc;
    (void)args;
    ScriptValue_SetReal(result, Audio_IsEnabled());
}

SOUND_HANDLER(audio_emitter_create)
{
    (void)argc;
    (void)args;
    ScriptValue_SetReal(result, Audio_CreateEmitter());
}

SOUND_HANDLER(audio_emitter_free)
{
    (void)result;
    if (Short(argc, 1)) return;
    Audio_FreeEmitter(Int(args, 0));
}

SOUND_HANDLER(audio_play_sound)
{
    ScriptValue_SetReal(result, -1.0);
    if (!Sound_ValidateArguments(argc, args, 3)) return;
    ScriptValue_SetReal(result, Audio_PlaySound(Int(args, 0), Float(args, 1), Int(args, 2)));
}

SOUND_HANDLER(audio_play_sound_on)
{
    if (Short(argc, 4)) return;
    ScriptValue_SetReal(result, Audio_PlaySoundOn(Int(args, 0), Int(args, 1), Int(args, 2), Float(args, 3)));
}

SOUND_HANDLER(audio_play_sound_at)
{
    if (Short(argc, 9)) return;
    ScriptValue_SetReal(result, Audio_PlaySoundAt(Int(args, 0), Float(args, 1), Float(args, 2), Float(args, 3),
                                                  Float(args, 4), Float(args, 5), Float(args, 6), Int(args, 7),
                                                  Float(args, 8)));
}

SOUND_HANDLER(audio_falloff_set_model)
{
    (void)result;
    if (Short(argc, 1)) return;
    Audio_SetFalloffModel(Int(args, 0));
}

SOUND_HANDLER(audio_stop_sound)
{
    (void)result;
    if (Short(argc, 1)) return;
    Audio_StopSound(Int(args, 0));
}

SOUND_HANDLER(audio_pause_sound)
{
    (void)result;
    if (Short(argc, 1)) return;
    Audio_PauseSound(Int(args, 0));
}

SOUND_HANDLER(audio_resume_sound)
{
    (void)result;
    if (Short(argc, 1)) return;
    Audio_ResumeSound(Int(args, 0));
}

SOUND_HANDLER(audio_pause_all)
{
    (void)result;
    (void)argc;
    (void)args;
    Audio_PauseAll();
}

SOUND_HANDLER(audio_resume_all)
{
    (void)result;
    (void)argc;
    (void)args;
    Audio_ResumeAll();
}

SOUND_HANDLER(audio_stop_all)
{
    (void)result;
    (void)argc;
    (void)args;
    Audio_StopAllVoices(false);
}

SOUND_HANDLER(audio_is_playing)
{
    if (Short(argc, 1)) return;
    SetTruth(result, Audio_IsPlaying(Int(args, 0)));
}

SOUND_HANDLER(audio_is_paused)
{
    if (Short(argc, 1)) return;
    SetTruth(result, Audio_IsPaused(Int(args, 0)));
}

SOUND_HANDLER(audio_exists)
{
    if (Short(argc, 1)) return;
    SetTruth(result, Audio_Exists(Int(args, 0)));
}

SOUND_HANDLER(audio_master_gain)
{
    (void)result;
    if (Short(argc, 1)) return;
    Audio_SetMasterGain(0, Float(args, 0));
}

SOUND_HANDLER(audio_emitter_exists)
{
    if (Short(argc, 1)) return;
    SetTruth(result, Audio_EmitterExists(Int(args, 0)));
}

SOUND_HANDLER(audio_get_type)
{
    if (Short(argc, 1)) return;
    ScriptValue_SetReal(result, Audio_GetType(Int(args, 0)));
}

SOUND_HANDLER(audio_emitter_gain)
{
    (void)result;
    if (Short(argc, 2)) return;
    Audio_SetEmitterGain(Int(args, 0), Float(args, 1));
}

SOUND_HANDLER(audio_emitter_pitch)
{
    (void)result;
    if (Short(argc, 2)) return;
    Audio_SetEmitterPitch(Int(args, 0), Float(args, 1));
}

SOUND_HANDLER(audio_emitter_falloff)
{
    (void)result;
    if (Short(argc, 4)) return;
    Audio_EmitterFalloff(Int(args, 0), Float(args, 1), Float(args, 2), Float(args, 3));
}

SOUND_HANDLER(audio_channel_num)
{
    (void)result;
    if (Short(argc, 1)) return;
    Audio_SetChannelCount(Int(args, 0));
}

// The six music built-ins of the old audio interface only log.
#define SOUND_DEPRECATED(name)                                   \
    SOUND_HANDLER(name)                                          \
    {                                                            \
        (void)result;                                            \
        (void)argc;                                              \
        (void)args;                                              \
        DebugConsole.Output(#name " :: deprecated function\n");  \
    }

SOUND_DEPRECATED(audio_play_music)
SOUND_DEPRECATED(audio_stop_music)
SOUND_DEPRECATED(audio_pause_music)
SOUND_DEPRECATED(audio_resume_music)
SOUND_DEPRECATED(audio_music_gain)

SOUND_HANDLER(audio_music_is_playing)
{
    (void)argc;
    (void)args;
    DebugConsole.Output("audio_music_is_playing :: deprecated function\n");
    ScriptValue_SetReal(result, 0.0);
}

#define SOUND_ID_GETTER(name, getter)                               \
    SOUND_HANDLER(name)                                             \
    {                                                               \
        if (Short(argc, 1)) return;                                 \
        ScriptValue_SetReal(result, getter(Int(args, 0)));          \
    }

SOUND_ID_GETTER(audio_emitter_get_gain, Audio_GetEmitterGain)
SOUND_ID_GETTER(audio_emitter_get_pitch, Audio_GetEmitterPitch)
SOUND_ID_GETTER(audio_emitter_get_x, Audio_GetEmitterX)
SOUND_ID_GETTER(audio_emitter_get_y, Audio_GetEmitterY)
SOUND_ID_GETTER(audio_emitter_get_z, Audio_GetEmitterZ)
SOUND_ID_GETTER(audio_emitter_get_vx, Audio_GetEmitterVX)
SOUND_ID_GETTER(audio_emitter_get_vy, Audio_GetEmitterVY)
SOUND_ID_GETTER(audio_emitter_get_vz, Audio_GetEmitterVZ)

SOUND_HANDLER(audio_listener_set_position)
{
    (void)result;
    if (Short(argc, 4)) return;
    Audio_ListenerPosition(Int(args, 0), Float(args, 1), Float(args, 2), Float(args, 3));
}

SOUND_HANDLER(audio_listener_set_velocity)
{
    (void)result;
    if (Short(argc, 4)) return;
    Audio_ListenerVelocity(Int(args, 0), Float(args, 1), Float(args, 2), Float(args, 3));
}

SOUND_HANDLER(audio_listener_set_orientation)
{
    (void)result;
    if (Short(argc, 7)) return;
    Audio_ListenerOrientation(Int(args, 0), Float(args, 1), Float(args, 2), Float(args, 3), Float(args, 4),
                              Float(args, 5), Float(args, 6));
}

SOUND_HANDLER(audio_listener_get_data)
{
    if (Short(argc, 1)) return;
    ScriptValue_SetReal(result, Audio_ListenerGetData(Int(args, 0)));
}

SOUND_HANDLER(audio_set_master_gain)
{
    (void)result;
    if (Short(argc, 2)) return;
    Audio_SetMasterGain(Int(args, 0), Float(args, 1));
}

SOUND_HANDLER(audio_get_master_gain)
{
    if (Short(argc, 1)) return;
    ScriptValue_SetReal(result, Audio_GetMasterGain(Int(args, 0)));
}

SOUND_HANDLER(audio_get_name)
{
    if (Short(argc, 1)) return;
    const char* name = Audio_GetName(Int(args, 0));
    ScriptValue_SetString(result, name != nullptr ? name : "");
}

SOUND_HANDLER(audio_group_load)
{
    if (Short(argc, 1)) return;
    SetTruth(result, g_AudioGroups.LoadFile(Int(args, 0)));
}

SOUND_HANDLER(audio_group_unload)
{
    if (Short(argc, 1)) return;
    SetTruth(result, g_AudioGroups.Unload(Int(args, 0)));
}

SOUND_HANDLER(audio_group_is_loaded)
{
    if (Short(argc, 1)) return;
    SetTruth(result, g_AudioGroups.IsLoaded(Int(args, 0)));
}

SOUND_HANDLER(audio_group_load_progress)
{
    if (Short(argc, 1)) return;
    ScriptValue_SetReal(result, g_AudioGroups.Progress(Int(args, 0)));
}

SOUND_HANDLER(audio_group_name)
{
    if (Short(argc, 1)) return;
    const char* name = g_AudioGroups.Name(Int(args, 0));
    ScriptValue_SetString(result, name != nullptr ? name : "");
}

SOUND_HANDLER(audio_group_stop_all)
{
    (void)result;
    if (Short(argc, 1)) return;
    Audio_StopGroup(Int(args, 0));
}

// Listener masks and the listener index here are truncated, not rounded.
SOUND_HANDLER(audio_sound_get_listener_mask)
{
    if (Short(argc, 1)) return;
    ScriptValue_SetReal(result, Audio_GetSoundListenerMask(Arg_GetInt32(args, 0)));
}

SOUND_HANDLER(audio_sound_set_listener_mask)
{
    (void)result;
    if (Short(argc, 2)) return;
    Audio_SetSoundListenerMask(Arg_GetInt32(args, 0), static_cast<uint32_t>(Arg_GetInt32(args, 1)));
}

SOUND_HANDLER(audio_emitter_get_listener_mask)
{
    if (Short(argc, 1)) return;
    ScriptValue_SetReal(result, Audio_GetEmitterListenerMask(Arg_GetInt32(args, 0)));
}

SOUND_HANDLER(audio_emitter_set_listener_mask)
{
    (void)result;
    if (Short(argc, 2)) return;
    Audio_SetEmitterListenerMask(Arg_GetInt32(args, 0), static_cast<uint32_t>(Arg_GetInt32(args, 1)));
}

SOUND_HANDLER(audio_get_listener_mask)
{
    (void)argc;
    (void)args;
    ScriptValue_SetReal(result, Audio_GetListenerMask());
}

SOUND_HANDLER(audio_set_listener_mask)
{
    (void)result;
    if (Short(argc, 1)) return;
    Audio_SetListenerMask(static_cast<uint32_t>(Arg_GetInt32(args, 0)));
}

// Registered with no arguments, but reads the listener index.
SOUND_HANDLER(audio_get_listener_info)
{
    if (Short(argc, 1)) return;
    ScriptValue_SetReal(result, Audio_GetListenerInfo(Arg_GetInt32(args, 0)));
}

SOUND_HANDLER(audio_get_listener_count)
{
    (void)argc;
    (void)args;
    ScriptValue_SetReal(result, Audio_GetListenerCount());
}

SOUND_HANDLER(audio_sound_gain)
{
    (void)result;
    if (Short(argc, 3)) return;
    Audio_SetGain(Int(args, 0), Float(args, 1), Int(args, 2));
}

SOUND_HANDLER(audio_group_set_gain)
{
    (void)result;
    if (!Sound_ValidateArguments(argc, args, 3)) return;
    Audio_SetGroupGain(Int(args, 0), Float(args, 1), Int(args, 2));
}

SOUND_HANDLER(audio_sound_pitch)
{
    (void)result;
    if (Short(argc, 2)) return;
    Audio_SetPitch(Int(args, 0), Float(args, 1));
}

SOUND_HANDLER(audio_sound_set_track_position)
{
    (void)result;
    if (Short(argc, 2)) return;
    Audio_SetTrackPosition(Int(args, 0), Float(args, 1));
}

SOUND_ID_GETTER(audio_sound_get_gain, Audio_GetGain)
SOUND_ID_GETTER(audio_sound_get_pitch, Audio_GetPitch)
SOUND_ID_GETTER(audio_sound_length, Audio_GetLength)
SOUND_ID_GETTER(audio_sound_get_track_position, Audio_GetTrackPos)

SOUND_HANDLER(audio_create_buffer_sound)
{
    ScriptValue_SetReal(result, -1.0);
    if (!Sound_ValidateArguments(argc, args, 6)) return;
    ScriptValue_SetReal(result, Audio_CreateBufferSound(Int(args, 0), Int(args, 1), Int(args, 2), Int(args, 3),
                                                        Int(args, 4), Int(args, 5)));
}

SOUND_HANDLER(audio_free_buffer_sound)
{
    if (Short(argc, 1)) return;
    ScriptValue_SetReal(result, Audio_FreeBufferSound(Int(args, 0)));
}

SOUND_HANDLER(audio_create_play_queue)
{
    ScriptValue_SetReal(result, -1.0);
    if (!Sound_ValidateArguments(argc, args, 3)) return;
    ScriptValue_SetReal(result, Audio_CreatePlayQueue(Int(args, 0), Int(args, 1), Int(args, 2)));
}

// Registered with no arguments, but requires the queue id.
SOUND_HANDLER(audio_free_play_queue)
{
    if (!Sound_ValidateArguments(argc, args, 1)) return;
    ScriptValue_SetReal(result, Audio_FreePlayQueue(Int(args, 0)));
}

SOUND_HANDLER(audio_queue_sound)
{
    if (!Sound_ValidateArguments(argc, args, 4)) return;
    ScriptValue_SetReal(result, Audio_QueueSound(Int(args, 0), Int(args, 1), Int(args, 2), Int(args, 3)));
}

SOUND_HANDLER(audio_start_recording)
{
    if (!Sound_ValidateArguments(argc, args, 1)) return;
    ScriptValue_SetReal(result, Audio_StartRecording(Int(args, 0)));
}

SOUND_HANDLER(audio_stop_recording)
{
    if (!Sound_ValidateArguments(argc, args, 1)) return;
    ScriptValue_SetReal(result, Audio_StopRecording(Int(args, 0)));
}

SOUND_HANDLER(audio_get_recorder_count)
{
    (void)argc;
    (void)args;
    ScriptValue_SetReal(result, Audio_GetRecorderCount());
}

SOUND_HANDLER(audio_get_recorder_info)
{
    if (!Sound_ValidateArguments(argc, args, 1)) return;
    ScriptValue_SetReal(result, Audio_GetRecorderInfo(Int(args, 0)));
}

SOUND_HANDLER(audio_create_sync_group)
{
    if (!Sound_ValidateArguments(argc, args, 1)) return;
    ScriptValue_SetReal(result, Audio_CreateSyncGroup(Int(args, 0) != 0));
}

// Registered with 4 arguments, but requires the group and the sound.
SOUND_HANDLER(audio_play_in_sync_group)
{
    if (!Sound_ValidateArguments(argc, args, 2)) return;
    ScriptValue_SetReal(result, Audio_PlayInSyncGroup(Int(args, 0), Int(args, 1)));
}

#define SOUND_SYNC_ACTION(name, operation)                   \
    SOUND_HANDLER(name)                                      \
    {                                                        \
        (void)result;                                        \
        if (!Sound_ValidateArguments(argc, args, 1)) return; \
        operation(Int(args, 0));                             \
    }

SOUND_SYNC_ACTION(audio_destroy_sync_group, Audio_DestroySyncGroup)
SOUND_SYNC_ACTION(audio_start_sync_group, Audio_StartSyncGroup)
SOUND_SYNC_ACTION(audio_stop_sync_group, Audio_StopSyncGroup)
SOUND_SYNC_ACTION(audio_pause_sync_group, Audio_PauseSyncGroup)
SOUND_SYNC_ACTION(audio_resume_sync_group, Audio_ResumeSyncGroup)

SOUND_HANDLER(audio_sync_group_get_track_pos)
{
    if (!Sound_ValidateArguments(argc, args, 1)) return;
    ScriptValue_SetReal(result, Audio_GetSyncGroupTrackPos(Int(args, 0)));
}

SOUND_HANDLER(audio_sync_group_is_playing)
{
    if (!Sound_ValidateArguments(argc, args, 1)) return;
    SetTruth(result, Audio_IsSyncGroupPlaying(Int(args, 0)));
}

SOUND_HANDLER(audio_create_stream)
{
    if (!Sound_ValidateArguments(argc, args, 1, true)) return;
    ScriptValue_SetReal(result, Audio_CreateStream(args[0].str != nullptr ? args[0].str : ""));
}

SOUND_HANDLER(audio_destroy_stream)
{
    if (!Sound_ValidateArguments(argc, args, 1)) return;
    ScriptValue_SetReal(result, Audio_DestroyStream(Int(args, 0)));
}

#undef SOUND_ID_GETTER
#undef SOUND_SYNC_ACTION
#undef SOUND_DEPRECATED
#undef SOUND_HANDLER

} // namespace SoundBuiltin

void RegisterSoundFunctions()
{
    using namespace SoundBuiltin;
    // The legacy sound built-ins, their effects and 3D placement; then CD
    // and media control.
    SoundLegacy_RegisterFunctions();
    Mci_RegisterFunctions();

    // The audio system: listener, emitters, playing.
    Function_Add("audio_listener_position", audio_listener_position, 3);
    Function_Add("audio_listener_velocity", audio_listener_velocity, 3);
    Function_Add("audio_listener_orientation", audio_listener_orientation, 6);
    Function_Add("audio_emitter_position", audio_emitter_position, 4);
    Function_Add("audio_emitter_velocity", audio_emitter_velocity, 4);
    Function_Add("audio_system", audio_system, 0);
    Function_Add("audio_emitter_create", audio_emitter_create, 0);
    Function_Add("audio_emitter_free", audio_emitter_free, 1);
    Function_Add("audio_play_sound", audio_play_sound, 3);
    Function_Add("audio_play_sound_on", audio_play_sound_on, 4);
    Function_Add("audio_play_sound_at", audio_play_sound_at, 9);
    Function_Add("audio_falloff_set_model", audio_falloff_set_model, 1);
    Function_Add("audio_stop_sound", audio_stop_sound, 1);
    Function_Add("audio_pause_sound", audio_pause_sound, 1);
    Function_Add("audio_resume_sound", audio_resume_sound, 1);
    Function_Add("audio_pause_all", audio_pause_all, 0);
    Function_Add("audio_resume_all", audio_resume_all, 0);
    Function_Add("audio_is_playing", audio_is_playing, 1);
    Function_Add("audio_is_paused", audio_is_paused, 1);
    Function_Add("audio_exists", audio_exists, 1);
    Function_Add("audio_master_gain", audio_master_gain, 1);
    Function_Add("audio_emitter_exists", audio_emitter_exists, 1);
    Function_Add("audio_get_type", audio_get_type, 1);
    Function_Add("audio_emitter_gain", audio_emitter_gain, 2);
    Function_Add("audio_emitter_pitch", audio_emitter_pitch, 2);
    Function_Add("audio_emitter_falloff", audio_emitter_falloff, 4);
    Function_Add("audio_channel_num", audio_channel_num, 1);

    // The old music interface.
    Function_Add("audio_play_music", audio_play_music, 2);
    Function_Add("audio_stop_music", audio_stop_music, 0);
    Function_Add("audio_pause_music", audio_pause_music, 0);
    Function_Add("audio_resume_music", audio_resume_music, 0);
    Function_Add("audio_music_is_playing", audio_music_is_playing, 0);
    Function_Add("audio_music_gain", audio_music_gain, 2);

    // Gains, pitches, lengths, emitter and listener values.
    Function_Add("audio_sound_gain", audio_sound_gain, 3);
    Function_Add("audio_sound_pitch", audio_sound_pitch, 2);
    Function_Add("audio_stop_all", audio_stop_all, 0);
    Function_Add("audio_sound_length", audio_sound_length, 1);
    Function_Add("audio_emitter_get_gain", audio_emitter_get_gain, 1);
    Function_Add("audio_emitter_get_pitch", audio_emitter_get_pitch, 1);
    Function_Add("audio_emitter_get_x", audio_emitter_get_x, 1);
    Function_Add("audio_emitter_get_y", audio_emitter_get_y, 1);
    Function_Add("audio_emitter_get_z", audio_emitter_get_z, 1);
    Function_Add("audio_emitter_get_vx", audio_emitter_get_vx, 1);
    Function_Add("audio_emitter_get_vy", audio_emitter_get_vy, 1);
    Function_Add("audio_emitter_get_vz", audio_emitter_get_vz, 1);
    Function_Add("audio_listener_set_position", audio_listener_set_position, 4);
    Function_Add("audio_listener_set_velocity", audio_listener_set_velocity, 4);
    Function_Add("audio_listener_set_orientation", audio_listener_set_orientation, 7);
    Function_Add("audio_listener_get_data", audio_listener_get_data, 1);
    Function_Add("audio_set_master_gain", audio_set_master_gain, 2);
    Function_Add("audio_get_master_gain", audio_get_master_gain, 1);
    Function_Add("audio_sound_get_gain", audio_sound_get_gain, 1);
    Function_Add("audio_sound_get_pitch", audio_sound_get_pitch, 1);
    Function_Add("audio_get_name", audio_get_name, 1);
    Function_Add("audio_sound_set_track_position", audio_sound_set_track_position, 2);
    Function_Add("audio_sound_get_track_position", audio_sound_get_track_position, 1);

    // Audio groups, buffer sounds, play queues and recording.
    Function_Add("audio_group_load", audio_group_load, 1);
    Function_Add("audio_group_unload", audio_group_unload, 1);
    Function_Add("audio_group_is_loaded", audio_group_is_loaded, 1);
    Function_Add("audio_group_load_progress", audio_group_load_progress, 1);
    Function_Add("audio_group_name", audio_group_name, 1);
    Function_Add("audio_group_stop_all", audio_group_stop_all, 1);
    Function_Add("audio_group_set_gain", audio_group_set_gain, 3);
    Function_Add("audio_create_buffer_sound", audio_create_buffer_sound, 6);
    Function_Add("audio_free_buffer_sound", audio_free_buffer_sound, 1);
    Function_Add("audio_create_play_queue", audio_create_play_queue, 3);
    Function_Add("audio_free_play_queue", audio_free_play_queue, 0);
    Function_Add("audio_queue_sound", audio_queue_sound, 4);
    Function_Add("audio_start_recording", audio_start_recording, 1);
    Function_Add("audio_stop_recording", audio_stop_recording, 1);
    Function_Add("audio_get_recorder_count", audio_get_recorder_count, 0);
    Function_Add("audio_get_recorder_info", audio_get_recorder_info, 1);

    // Listener masks.
    Function_Add("audio_sound_get_listener_mask", audio_sound_get_listener_mask, 1);
    Function_Add("audio_sound_set_listener_mask", audio_sound_set_listener_mask, 2);
    Function_Add("audio_emitter_get_listener_mask", audio_emitter_get_listener_mask, 1);
    Function_Add("audio_emitter_set_listener_mask", audio_emitter_set_listener_mask, 2);
    Function_Add("audio_get_listener_mask", audio_get_listener_mask, 0);
    Function_Add("audio_set_listener_mask", audio_set_listener_mask, 1);
    Function_Add("audio_get_listener_info", audio_get_listener_info, 0);
    Function_Add("audio_get_listener_count", audio_get_listener_count, 0);

    // Sync groups, streams and the debug overlay.
    Function_Add("audio_create_sync_group", audio_create_sync_group, 1);
    Function_Add("audio_destroy_sync_group", audio_destroy_sync_group, 1);
    Function_Add("audio_play_in_sync_group", audio_play_in_sync_group, 4);
    Function_Add("audio_start_sync_group", audio_start_sync_group, 1);
    Function_Add("audio_pause_sync_group", audio_pause_sync_group, 1);
    Function_Add("audio_resume_sync_group", audio_resume_sync_group, 1);
    Function_Add("audio_stop_sync_group", audio_stop_sync_group, 1);
    Function_Add("audio_sync_group_get_track_pos", audio_sync_group_get_track_pos, 1);
    Function_Add("audio_sync_group_debug", audio_sync_group_debug, 1);
    Function_Add("audio_sync_group_is_playing", audio_sync_group_is_playing, 1);
    Function_Add("audio_create_stream", audio_create_stream, 1);
    Function_Add("audio_destroy_stream", audio_destroy_stream, 1);
    Function_Add("audio_debug", audio_debug, 1);
}
