// SEAM: what the sound modules call of subsystems that are not built yet.
// Each block is replaced by its own module:
//  - the audio built-ins listed in SOUND_SEAM_BUILTINS: the audio debug
//    overlays, built with the debug overlay, frame profiler, vertex buffers
//    and 3D models (until then each checks its argument and does nothing).
#include "Files/Base/Value.h"
#include "Files/Sound/Sound_Functions.h"
#include "Files/Sound/Sound_Main.h"
#include "Files/Sound/Sound_Seam.h"

namespace {
void SoundSeam_Fallback(ScriptValue* result, int argc, const ScriptValue* args, int check, bool preset,
                        bool hasResult, double fallback)
{
    if (preset) ScriptValue_SetReal(result, -1.0);
    if (check >= 0 && !Sound_ValidateArguments(argc, args, check)) return;
    if (hasResult) ScriptValue_SetReal(result, fallback);
}
} // namespace

#define SOUND_SEAM_DEFINE(name, check, preset, hasResult, fallback)                                     \
    void SoundSeam_##name(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) \
    {                                                                                                   \
        SoundSeam_Fallback(result, argc, args, check, preset, hasResult, fallback);                     \
    }
SOUND_SEAM_BUILTINS(SOUND_SEAM_DEFINE)
#undef SOUND_SEAM_DEFINE
