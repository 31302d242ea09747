// The built-ins of services this platform does not offer: advertising,
// social and online services, device sensors, cloud saving, tiles, console
// and notification services. A game made for several platforms calls them;
// here each checks its arguments as its service would, hands them to a
// platform hook that does nothing, and answers a fixed result or writes a
// "not supported" line.
#include <cstring>
#include <string>

#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Vurl_Functions.h"
#include "Files/Function/Vurl_Builtins.h"
#include "Files/Support/LoadSave.h"
#include "Files/Support/Support_Async.h"
#include "Files/Support/Support_DsMap.h"
#include "Platform/MemoryManager.h"

namespace {

// Advertising slots run from 0 to 4.
bool VurlAbsent_SlotOk(double slot)
{
    const int32_t s = Real_ToInt32(slot);
    if (s >= 0 && s <= 4) return true;
    CodeError_ReportRuntime("Illegal advertising slot number", false);
    return false;
}

void VurlAbsent_Real(ScriptValue* result, double value)
{
    ScriptValue_SetReal(result, value);
}

void VurlAbsent_Empty(ScriptValue* result)
{
    ScriptValue_SetString(result, "");
}

// count n and, with `reals`, every argument a real.
bool VurlAbsent_Checked(int argc, const ScriptValue* args, int count, bool reals)
{
    if (!Vurl_CheckCount(argc, count)) return false;
    if (reals && !Vurl_AllReals(argc, args)) {
        Vurl_ReportType();
        return false;
    }
    return true;
}

// The cloud built-ins answer the id the next asynchronous request will get.
void VurlAbsent_CloudResult(ScriptValue* result)
{
    ScriptValue_SetReal(result, g_AsyncRequestNextId);
}

// A Windows Phone tile built-in: the not-supported line when its arguments
// are right, else its usage line.
void VurlAbsent_Winphone(ScriptValue* result, bool right, const char* usage)
{
    ScriptValue_SetReal(result, 0.0);
    DebugConsole.Output("%s", right ? "Windows Phone functionality not supported on this platform\n" : usage);
}

bool VurlAbsent_OneString(int argc, const ScriptValue* args)
{
    return argc == 1 && args[0].IsString();
}

bool VurlAbsent_OneReal(int argc, const ScriptValue* args)
{
    return argc == 1 && args[0].IsReal();
}

} // namespace

// Builds the cloud answer map of one finished cloud request (event 67).
int32_t CloudRequest_Complete(HTTP_REQ_CONTEXT* context, void* /*userData*/, int32_t* asyncMapId)
{
    const int32_t status = context->httpStatus.load();
    const int32_t length = context->buffer != nullptr ? context->bytesReceived.load() : 0;
    std::string data(length > 0 ? reinterpret_cast<const char*>(context->buffer) : "",
                     length > 0 ? static_cast<size_t>(length) : 0);
    data.append(2, '\0');
    const char* first = data.c_str();
    const char* second = first + std::strlen(first) + 1;
    const int32_t map = DsMap_Create();
    DsMap_AddReal(map, "id", context->id);
    if (status < 0) DsMap_AddString(map, "errorString", first);
    if (status > 0) DsMap_AddString(map, "resultString", first);
    if (status == 0) DsMap_AddString(map, "resultString", second);
    DsMap_AddReal(map, "status", status);
    if (status == 0) DsMap_AddString(map, "description", first);
    *asyncMapId = map;
    return 67;
}

namespace VurlBuiltin {

// ---- Advertising and shop --------------------------------------------------------------------

VURL_BUILTIN(no_effect)
{
    VurlAbsent_Real(result, 0.0);
}

VURL_BUILTIN(ads_enable_old)
{
    VurlAbsent_Real(result, 0.0);
    VurlAbsent_Checked(argc, args, 5, true);
}

VURL_BUILTIN(ads_enable)
{
    VurlAbsent_Real(result, 0.0);
    VurlAbsent_Checked(argc, args, 3, true);
}

VURL_BUILTIN(ads_disable)
{
    VurlAbsent_Real(result, 0.0);
    if (VurlAbsent_Checked(argc, args, 1, true)) VurlAbsent_SlotOk(args[0].real);
}

VURL_BUILTIN(ads_move)
{
    VurlAbsent_Real(result, 0.0);
    if (VurlAbsent_Checked(argc, args, 3, true)) VurlAbsent_SlotOk(args[2].real);
}

VURL_BUILTIN(ads_get_display_size)
{
    VurlAbsent_Real(result, 0.0);
    if (VurlAbsent_Checked(argc, args, 1, true)) VurlAbsent_SlotOk(args[0].real);
}

VURL_BUILTIN(count_1)
{
    VurlAbsent_Real(result, 0.0);
    Vurl_CheckCount(argc, 1);
}

VURL_BUILTIN(count_0)
{
    VurlAbsent_Real(result, 0.0);
    Vurl_CheckCount(argc, 0);
}

VURL_BUILTIN(count_2)
{
    VurlAbsent_Real(result, 0.0);
    Vurl_CheckCount(argc, 2);
}

VURL_BUILTIN(count_3)
{
    VurlAbsent_Real(result, 0.0);
    Vurl_CheckCount(argc, 3);
}

VURL_BUILTIN(count_4)
{
    VurlAbsent_Real(result, 0.0);
    Vurl_CheckCount(argc, 4);
}

VURL_BUILTIN(count_5)
{
    VurlAbsent_Real(result, 0.0);
    Vurl_CheckCount(argc, 5);
}

VURL_BUILTIN(count_7)
{
    VurlAbsent_Real(result, 0.0);
    Vurl_CheckCount(argc, 7);
}

VURL_BUILTIN(shop_leave_rating)
{
    VurlAbsent_Real(result, 0.0);
    if (Vurl_CheckCount(argc, 4) && !Vurl_AllStrings(argc, args)) Vurl_ReportType();
}

// ---- Social and online services ---------------------------------------------------------------

VURL_BUILTIN(achievement_map_leaderboard)
{
    VurlAbsent_Real(result, 0.0);
    if (argc != 2 && argc != 3) CodeError_ReportRuntime("Illegal argument count", false);
}

VURL_BUILTIN(count_0_empty_text)
{
    VurlAbsent_Empty(result);
    Vurl_CheckCount(argc, 0);
}

VURL_BUILTIN(facebook_request_permissions)
{
    VurlAbsent_Real(result, -1.0);
    Vurl_CheckCount(argc, 1);
}

VURL_BUILTIN(facebook_status)
{
    ScriptValue_SetString(result, "IDLE");
}

VURL_BUILTIN(empty_text)
{
    VurlAbsent_Empty(result);
}

VURL_BUILTIN(analytics_event_ext)
{
    VurlAbsent_Empty(result);
    if (argc < 1 || !args[0].IsString()) return;
    const int pairs = (argc - 1) / 2;
    for (int i = 0; i < pairs; ++i) {
        if (!args[1 + 2 * i].IsString() || !args[2 + 2 * i].IsReal()) {
            CodeError_Show("malformed analytics parameter must be string, number pair", false);
            return;
        }
    }
}

// ---- Device placeholders ----------------------------------------------------------------------

VURL_BUILTIN(count_0_minus_one)
{
    VurlAbsent_Real(result, -1.0);
    Vurl_CheckCount(argc, 0);
}

VURL_BUILTIN(immersion_play_effect)
{
    VurlAbsent_Real(result, 0.0);
    if (argc < 1) CodeError_Show("Too few arguments to immersion_play()", false);
}

VURL_BUILTIN(os_lock_orientation)
{
    VurlAbsent_Real(result, 0.0);
    if (argc >= 1) Arg_GetInt32(args, 0);
}

// ---- Cloud saving -----------------------------------------------------------------------------

VURL_BUILTIN(cloud_file_save)
{
    VurlAbsent_Real(result, 0.0);
    if (!Vurl_CheckCount(argc, 2)) return;
    if (!args[0].IsString()) return Vurl_ReportType();
    const char* name = args[0].str != nullptr ? args[0].str : "";
    char path[1024] = {};
    if (!Vurl_SavedOrIncludedPath(name, path, sizeof path)) {
        DebugConsole.Output("ERROR!!! :: Failed to open file: %s\n", name);
        return;
    }
    uint32_t length = 0;
    uint8_t* bytes = LoadSave_ReadWholeFile(path, &length);
    if (bytes == nullptr) {
        DebugConsole.Output("ERROR!!! :: Failed to open file: %s\n", path);
        return;
    }
    // The text would go to the cloud service with the description; there is
    // none here.
    VurlAbsent_CloudResult(result);
    MemoryManager_Free(bytes);
}

VURL_BUILTIN(cloud_string_save)
{
    VurlAbsent_Real(result, 0.0);
    if (!Vurl_CheckCount(argc, 2)) return;
    if (!args[0].IsString() && !args[1].IsString()) return Vurl_ReportType();
    VurlAbsent_CloudResult(result);
}

VURL_BUILTIN(cloud_synchronise)
{
    VurlAbsent_CloudResult(result);
}

// ---- Tiles, console and notification services -------------------------------------------------

VURL_BUILTIN(win8_not_supported)
{
    VurlAbsent_Real(result, 0.0);
    DebugConsole.Output("Windows8 functionality not supported\n");
}

VURL_BUILTIN(push_local_notification)
{
    VurlAbsent_Real(result, 0.0);
    DebugConsole.Output("Push notification functionality not supported on this platform\n");
}

VURL_BUILTIN(minus_one)
{
    VurlAbsent_Real(result, -1.0);
}

#define VURL_WINPHONE_STRING(name, usage)                                                     \
    VURL_BUILTIN(name) { VurlAbsent_Winphone(result, VurlAbsent_OneString(argc, args), usage); }
#define VURL_WINPHONE_REAL(name, usage)                                                       \
    VURL_BUILTIN(name) { VurlAbsent_Winphone(result, VurlAbsent_OneReal(argc, args), usage); }

VURL_WINPHONE_STRING(winphone_tile_title, "incorrect arguments to winphone_tile_title( title )\n")
VURL_WINPHONE_REAL(winphone_tile_count, "incorrect arguments to winphone_tile_count( count )\n")
VURL_WINPHONE_STRING(winphone_tile_back_title, "incorrect arguments to winphone_tile_back_title( title )\n")
VURL_WINPHONE_STRING(winphone_tile_back_content, "incorrect arguments to winphone_tile_back_content( content )\n")
VURL_WINPHONE_STRING(winphone_tile_back_content_wide,
                     "incorrect arguments to winphone_tile_back_content_wide( content )\n")
VURL_WINPHONE_STRING(winphone_tile_front_image, "incorrect arguments to winphone_tile_front_image( filename )\n")
VURL_WINPHONE_STRING(winphone_tile_front_image_small,
                     "incorrect arguments to winphone_tile_front_image_small( filename )\n")
VURL_WINPHONE_STRING(winphone_tile_front_image_wide,
                     "incorrect arguments to winphone_tile_front_image_wide( filename )\n")
VURL_WINPHONE_STRING(winphone_tile_back_image, "incorrect arguments to winphone_tile_back_image( filename )\n")
VURL_WINPHONE_STRING(winphone_tile_back_image_wide,
                     "incorrect arguments to winphone_tile_back_image_wide( filename )\n")
VURL_WINPHONE_REAL(winphone_tile_background_color,
                   "incorrect arguments to winphone_tile_background_color( color )\n")
VURL_WINPHONE_STRING(winphone_tile_icon_image, "incorrect arguments to winphone_tile_icon_image( filename )\n")
VURL_WINPHONE_STRING(winphone_tile_small_icon_image,
                     "incorrect arguments to winphone_tile_small_icon_image( filename )\n")
VURL_WINPHONE_STRING(winphone_tile_small_background_image,
                     "incorrect arguments to winphone_tile_small_background_image( filename )\n")

#undef VURL_WINPHONE_STRING
#undef VURL_WINPHONE_REAL

VURL_BUILTIN(winphone_tile_wide_content)
{
    const bool right = argc == 2 && (args[0].IsString() || args[1].IsReal());
    VurlAbsent_Winphone(result, right, "incorrect arguments to winphone_tile_wide_content( content, index )\n");
    if (!right) CodeError_ReportRuntime(argc == 2 ? "Illegal argument type" : "Illegal argument count", false);
}

VURL_BUILTIN(winphone_tile_cycle_images)
{
    const bool right = argc >= 1 && argc <= 9 && args[0].IsString();
    VurlAbsent_Winphone(result, right,
                        "incorrect arguments to winphone_tile_cycle_images( filename1, filename2, ... up to "
                        "filename9 )\n");
    if (!right) CodeError_ReportRuntime("Illegal argument count", false);
}

} // namespace VurlBuiltin
