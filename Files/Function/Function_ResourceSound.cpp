// The sound group of the resource built-ins. A game on the legacy sound
// layer queries and manages its sound list; a game on the new audio system
// answers the existence and name queries from it, and the others answer from
// the legacy list (empty there) or do nothing.
#include "Files/Function/Function_Resource.h"

#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Option/Option_Main.h"
#include "Files/Sound/Audio_Asset.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/CSound.h"

namespace ressound {

#define RESSOUND_BUILTIN(name)                                                                                \
    void name([[maybe_unused]] ScriptValue* result, CObjectInstance*, CObjectInstance*, [[maybe_unused]] int argc, \
              [[maybe_unused]] ScriptValue* args)

int32_t Index(const ScriptValue* args, int n) { return Real_RoundToInt32(Arg_GetReal(args, n)); }
bool AtLeastHalf(const ScriptValue* args, int n) { return Arg_GetReal(args, n) >= 0.5; }
void Report(const char* text) { CodeError_ReportRuntime(text, false); }

RESSOUND_BUILTIN(sound_exists)
{
    const int32_t id = Index(args, 0);
    const bool exists = g_UseNewAudio ? Audio_Exists(id) : Sound_Exists(id);
    ScriptValue_SetReal(result, exists ? 1.0 : 0.0);
}

RESSOUND_BUILTIN(sound_get_name)
{
    const int32_t id = Index(args, 0);
    if (g_UseNewAudio) {
        const char* name = Audio_GetName(id);
        ScriptValue_SetString(result, name != nullptr ? name : "<undefined>");
        return;
    }
    ScriptValue_TakeString(result, Sound_NameOf(id));
}

// The kind and preload flag come from the legacy list in both systems:
// -1 when it does not hold the sound.
RESSOUND_BUILTIN(sound_get_kind)
{
    const CSound* sound = Sound_Data(Index(args, 0));
    ScriptValue_SetReal(result, sound != nullptr ? static_cast<double>(sound->kind) : -1.0);
}

RESSOUND_BUILTIN(sound_get_preload)
{
    const CSound* sound = Sound_Data(Index(args, 0));
    ScriptValue_SetReal(result, sound != nullptr ? static_cast<double>(sound->preload) : -1.0);
}

RESSOUND_BUILTIN(sound_discard)
{
    if (g_UseNewAudio) return;
    CSound* sound = Sound_Data(Index(args, 0));
    if (sound != nullptr) sound->Discard();
}

RESSOUND_BUILTIN(sound_restore)
{
    if (g_UseNewAudio) return;
    CSound* sound = Sound_Data(Index(args, 0));
    if (sound != nullptr) sound->Prepare();
}

RESSOUND_BUILTIN(sound_add)
{
    if (g_UseNewAudio) return;
    const int32_t id = Sound_AddFromFile(Arg_GetString(args, 0), Index(args, 1), AtLeastHalf(args, 2));
    ScriptValue_SetReal(result, static_cast<double>(id));
}

RESSOUND_BUILTIN(sound_replace)
{
    if (g_UseNewAudio) return;
    ScriptValue_SetReal(result, 0.0);
    const int32_t id = Index(args, 0);
    if (!Sound_Exists(id)) return Report("Trying to replace non-existing sound.");
    const bool ok = Sound_Replace(id, Arg_GetString(args, 1), Index(args, 2), AtLeastHalf(args, 3));
    ScriptValue_SetReal(result, ok ? 1.0 : 0.0);
}

RESSOUND_BUILTIN(sound_delete)
{
    if (g_UseNewAudio) return;
    ScriptValue_SetReal(result, 0.0);
    const int32_t id = Index(args, 0);
    if (!Sound_Exists(id)) return Report("Trying to delete non-existing sound.");
    ScriptValue_SetReal(result, Sound_Delete(id) ? 1.0 : 0.0);
}

} // namespace ressound

void ResourceSound_Register()
{
    using namespace ressound;
    Function_Add("sound_exists", sound_exists, 1);
    Function_Add("sound_get_name", sound_get_name, 1);
    Function_Add("sound_name", sound_get_name, 1);
    Function_Add("sound_get_kind", sound_get_kind, 1);
    Function_Add("sound_get_preload", sound_get_preload, 1);
    Function_Add("sound_discard", sound_discard, 1);
    Function_Add("sound_restore", sound_restore, 1);
    Function_Add("sound_add", sound_add, 3);
    Function_Add("sound_replace", sound_replace, 4);
    Function_Add("sound_delete", sound_delete, 1);
}
