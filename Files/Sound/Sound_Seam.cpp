// SEAM: what the sound modules call of subsystems that are not built yet.
// Each block is replaced by its own module:
//  - the audio built-ins listed in SOUND_SEAM_BUILTINS: sync groups and the
//    debug overlays of the audio subsystem (until then each checks its
//    arguments where it would and gives the "none exists" result);
//  - sync groups: the sync groups of the audio subsystem (until then no sync
//    group exists: playing in one fails).
#include "Files/Base/Value.h"
#include "Files/Sound/Sound_Functions.h"
#include "Files/Sound/Sound_Main.h"
#include "Files/Sound/Sound_Seam.h"
#include "Files/Sound/Sound_Services.h"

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

int32_t OggSync_PlaySound(int32_t, SSoundAsset*, bool, float)
{
    return -1;
}

void OggSync_EndAll()
{
}
