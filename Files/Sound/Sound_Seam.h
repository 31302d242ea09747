// SEAM: the sound family's built-ins whose engine side is not built yet.
#pragma once

#include <cstdint>

struct CObjectInstance;
struct ScriptValue;

// The sound family's built-ins whose engine side is not built yet. They keep
// their place in the registration (so every later function id is right) and
// give the result a game sees when nothing of that kind exists:
//   X(name, argument check (-1: none), -1 preset before the check,
//     has a result, result after a passed check)
#define SOUND_SEAM_BUILTINS(X)                                    \
    /* debug overlays */                                          \
    X(audio_sync_group_debug, 1, false, false, 0.0)               \
    X(audio_debug, 1, false, false, 0.0)

#define SOUND_SEAM_DECLARE(name, check, preset, hasResult, fallback) \
    void SoundSeam_##name(ScriptValue* result, CObjectInstance* self, CObjectInstance* other, int argc, ScriptValue* args);
SOUND_SEAM_BUILTINS(SOUND_SEAM_DECLARE)
#undef SOUND_SEAM_DECLARE
