// SEAM test aids for Sound_Seam.cpp (removed with it): the asynchronous
// events posted and not yet delivered, and the media-control calls the
// stand-ins received.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct CObjectInstance;
struct ScriptValue;

struct SSoundSeamEvent {
    int32_t mapId;
    int32_t subtype;
};

const std::vector<SSoundSeamEvent>& SoundSeam_Events();
const std::vector<std::string>& SoundSeam_MciCalls();
void SoundSeam_Clear();

// The sound family's built-ins whose engine side is not built yet. They keep
// their place in the registration (so every later function id is right) and
// give the result a game sees when nothing of that kind exists:
//   X(name, argument check (-1: none), -1 preset before the check,
//     has a result, result after a passed check)
#define SOUND_SEAM_BUILTINS(X)                                    \
    /* buffer sounds, play queues and recording */                \
    X(audio_create_buffer_sound, 6, true, true, -1.0)             \
    X(audio_free_buffer_sound, -1, false, true, 0.0)              \
    X(audio_create_play_queue, 3, true, true, -1.0)               \
    X(audio_free_play_queue, 1, false, true, 0.0)                 \
    X(audio_queue_sound, 4, false, true, -1.0)                    \
    X(audio_start_recording, 1, false, true, -1.0)                \
    X(audio_stop_recording, 1, false, true, -1.0)                 \
    X(audio_get_recorder_count, -1, false, true, 0.0)             \
    X(audio_get_recorder_info, 1, false, true, -1.0)              \
    /* sync groups */                                             \
    X(audio_create_sync_group, 1, false, true, -1.0)              \
    X(audio_destroy_sync_group, 1, false, false, 0.0)             \
    X(audio_play_in_sync_group, 2, false, true, -1.0)             \
    X(audio_start_sync_group, 1, false, false, 0.0)               \
    X(audio_pause_sync_group, 1, false, false, 0.0)               \
    X(audio_resume_sync_group, 1, false, false, 0.0)              \
    X(audio_stop_sync_group, 1, false, false, 0.0)                \
    X(audio_sync_group_get_track_pos, 1, false, true, -1.0)       \
    X(audio_sync_group_is_playing, 1, false, true, 0.0)           \
    /* debug overlays */                                          \
    X(audio_sync_group_debug, 1, false, false, 0.0)               \
    X(audio_debug, 1, false, false, 0.0)

#define SOUND_SEAM_DECLARE(name, check, preset, hasResult, fallback) \
    void SoundSeam_##name(ScriptValue* result, CObjectInstance* self, CObjectInstance* other, int argc, ScriptValue* args);
SOUND_SEAM_BUILTINS(SOUND_SEAM_DECLARE)
#undef SOUND_SEAM_DECLARE

// The legacy "sound_" built-ins and the CD and media-control built-ins:
// result 0, nothing happens.
void SoundSeam_LegacyBuiltin(ScriptValue* result, CObjectInstance* self, CObjectInstance* other, int argc,
                             ScriptValue* args);
void SoundSeam_MediaBuiltin(ScriptValue* result, CObjectInstance* self, CObjectInstance* other, int argc,
                            ScriptValue* args);
