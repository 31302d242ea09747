// The platform's answers about the machine and the running program: the
// timer, the operating-system version, language and region, screen DPI,
// network state, video adapters, the one-step pause event of a switch to
// another program, the game-file dialog, and the built-ins with which one
// game starts another in the same runner.
#include <cstdio>
#include <cstring>
#include <string>

#include "Files/Base/Timing.h"
#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_Interaction.h"
#include "Files/Function/Vurl_Builtins.h"
#include "Files/Function/Vurl_Functions.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Support/LoadSave.h"
#include "Files/Support/Support_DsMap.h"
#include "Port/D3D9/D3D9.h"
#include "Port/Win32/SystemQuery.h"
#include "Win32/CommandLine.h"
#include "Win32/Loomcraft.h"

namespace {

// Windows primary language id to language code; the first matching row
// answers.
struct SPlatformLanguage {
    int id;
    const char* code;
};
constexpr SPlatformLanguage kPlatformLanguageTable[] = {
    {54, "af"},   {28, "sq"},   {132, "gsw"}, {94, "am"},   {1, "ar"},    {43, "hy"},   {77, "as"},   {44, "az"},
    {109, "ba"},  {45, "eu"},   {35, "be"},   {69, "bn"},   {126, "br"},  {2, "bg"},    {146, "ku"},  {92, "chr"},
    {3, "ca"},    {4, "zh"},    {131, "co"},  {26, "hr"},   {5, "cs"},    {6, "da"},    {140, "prs"}, {101, "dv"},
    {19, "nl"},   {9, "en"},    {37, "et"},   {56, "fo"},   {100, "fil"}, {11, "fi"},   {12, "fr"},   {98, "fy"},
    {86, "gl"},   {55, "ka"},   {7, "de"},    {8, "el"},    {111, "kl"},  {71, "gu"},   {104, "ha"},  {117, "haw"},
    {13, "he"},   {57, "hi"},   {14, "hu"},   {15, "is"},   {112, "ig"},  {33, "id"},   {93, "iu"},   {60, "ga"},
    {52, "xh"},   {53, "zu"},   {16, "it"},   {17, "ja"},   {75, "kn"},   {63, "kk"},   {83, "kh"},   {134, "qut"},
    {135, "rw"},  {87, "kok"},  {18, "ko"},   {64, "ky"},   {84, "lo"},   {38, "lv"},   {39, "lt"},   {46, "dsb"},
    {110, "lb"},  {47, "mk"},   {62, "ms"},   {76, "ml"},   {58, "mt"},   {129, "mi"},  {122, "arn"}, {78, "mr"},
    {124, "moh"}, {80, "mn"},   {97, "ne"},   {20, "no"},   {130, "oc"},  {72, "or"},   {99, "ps"},   {21, "pl"},
    {22, "pt"},   {103, "ff"},  {70, "pa"},   {107, "quz"}, {24, "ro"},   {23, "rm"},   {25, "ru"},   {133, "sah"},
    {59, "smn"},  {79, "sa"},   {108, "nso"}, {50, "tn"},   {91, "si"},   {27, "sk"},   {36, "sl"},   {10, "es"},
    {65, "sw"},   {29, "sv"},   {90, "syr"},  {40, "tg"},   {95, "tzm"},  {73, "ta"},   {68, "tt"},   {74, "te"},
    {30, "th"},   {81, "bo"},   {115, "ti"},  {31, "tr"},   {66, "tk"},   {34, "uk"},   {32, "ur"},   {128, "ug"},
    {67, "uz"},   {42, "vi"},   {82, "cy"},   {136, "wo"},  {120, "ii"},  {106, "yo"},
};

// Language codes of locale names whose Windows primary id the table lists
// under another code.
constexpr SPlatformLanguage kLocaleLanguageAliases[] = {
    {46, "hsb"}, {20, "nb"}, {20, "nn"}, {83, "km"},
};

// The Windows primary language id of a locale's language code, 0 for none.
int VurlSys_PrimaryLanguageId(const std::string& language)
{
    if (language.empty()) return 0;
    for (const SPlatformLanguage& alias : kLocaleLanguageAliases)
        if (language == alias.code) return alias.id;
    for (const SPlatformLanguage& row : kPlatformLanguageTable)
        if (language == row.code) return row.id;
    return 0;
}

bool g_PauseEventPending = false;
bool g_PausedThisStep = false;
std::string g_LanguageCode;
std::string g_RegionCode;

// The built-ins that read no arguments refuse any: "Illegal argument count"
// and the result 0.
bool VurlSys_NoArguments(ScriptValue* result, int argc)
{
    ScriptValue_SetReal(result, 0.0);
    return Vurl_CheckCount(argc, 0);
}

void VurlSys_SetText(ScriptValue* result, const char* text)
{
    ScriptValue_SetString(result, text != nullptr ? text : "");
}

} // namespace

// ---- Platform answers ---------------------------------------------------------------------

double Platform_GetVersion()
{
    // The game knows only the values of the platform it was made for:
    // Windows 10 (major 10, minor 0).
    constexpr int kMajor = 10, kMinor = 0;
    return kMajor * 65536.0 + kMinor;
}

double Platform_GetDeviceKind()
{
    return -1.0;
}

double Platform_GetOsType()
{
    return 0.0;
}

const char* Platform_GetPlayerName()
{
    return "player";
}

const char* Platform_LanguageCodeOfId(int primaryId)
{
    for (const SPlatformLanguage& row : kPlatformLanguageTable)
        if (row.id == primaryId) return row.code;
    return nullptr;
}

const char* Platform_LanguageCode()
{
    const char* code = Platform_LanguageCodeOfId(VurlSys_PrimaryLanguageId(Port_LocaleLanguage(Port_GetUserLocale())));
    g_LanguageCode = code != nullptr ? code : "--";
    return g_LanguageCode.c_str();
}

const char* Platform_RegionCode()
{
    g_RegionCode = Port_LocaleTerritory(Port_GetUserLocale());
    return g_RegionCode.c_str();
}

char* Platform_ChooseGameFile()
{
    return Dialog_ChooseExistingFile();
}

void Platform_PrepareGameData(uint8_t* /*block*/, uint32_t /*length*/)
{
}

// ---- Pause event ----------------------------------------------------------------------------

void Platform_SignalPauseEvent()
{
    g_PauseEventPending = true;
}

void Platform_ReportPauseEvent()
{
    if (g_PauseEventPending) {
        DebugConsole.Output("Pause event has been registered for this frame\n");
        g_PausedThisStep = true;
        g_PauseEventPending = false;
    } else if (g_PausedThisStep) {
        DebugConsole.Output("Pause event has been unregistered\n");
        g_PausedThisStep = false;
    }
}

bool Platform_IsPausedThisStep()
{
    return g_PausedThisStep;
}

void PlatformSystem_ResetForTest()
{
    g_PauseEventPending = false;
    g_PausedThisStep = false;
}

// ---- Built-ins ------------------------------------------------------------------------------

namespace VurlBuiltin {

VURL_BUILTIN(get_timer)
{
    if (VurlSys_NoArguments(result, argc)) ScriptValue_SetReal(result, static_cast<double>(Timing_GetMicroseconds()));
}

VURL_BUILTIN(get_platform)
{
    VurlSys_NoArguments(result, argc);
}

VURL_BUILTIN(get_device)
{
    if (VurlSys_NoArguments(result, argc)) ScriptValue_SetReal(result, Platform_GetDeviceKind());
}

VURL_BUILTIN(get_cpu_details)
{
    VurlSys_NoArguments(result, argc);
}

VURL_BUILTIN(os_get_config)
{
    if (VurlSys_NoArguments(result, argc)) VurlSys_SetText(result, g_pGameConfigName);
}

VURL_BUILTIN(os_get_info)
{
    const int32_t map = DsMap_Create();
    for (int i = 0; i < g_AdapterCount && g_Adapters != nullptr; ++i) {
        char key[256];
        std::snprintf(key, sizeof key, "video_adapter_%d_name", i);
        DsMap_AddString(map, key, g_Adapters[i].description);
        std::snprintf(key, sizeof key, "video_adapter_%d_device_name", i);
        DsMap_AddString(map, key, g_Adapters[i].deviceName);
        D3DADAPTER_IDENTIFIER9 id{};
        if (g_pD3D == nullptr || FAILED(g_pD3D->GetAdapterIdentifier(static_cast<uint32_t>(i), 0, &id)))
            id = D3DADAPTER_IDENTIFIER9{};
        std::snprintf(key, sizeof key, "video_adapter_%d_driver_version_high", i);
        DsMap_AddReal(map, key, static_cast<int32_t>(static_cast<uint64_t>(id.DriverVersion) >> 32));
        std::snprintf(key, sizeof key, "video_adapter_%d_driver_version_low", i);
        DsMap_AddReal(map, key, static_cast<uint32_t>(static_cast<uint64_t>(id.DriverVersion) & 0xFFFFFFFFu));
        const auto& g = id.DeviceIdentifier;
        char guid[64];
        std::snprintf(guid, sizeof guid, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.data1, g.data2,
                      g.data3, g.data4[0], g.data4[1], g.data4[2], g.data4[3], g.data4[4], g.data4[5], g.data4[6],
                      g.data4[7]);
        std::snprintf(key, sizeof key, "video_adapter_%d_device_identifier", i);
        DsMap_AddString(map, key, guid);
    }
    ScriptValue_SetReal(result, map);
}

VURL_BUILTIN(os_get_language)
{
    VurlSys_SetText(result, Platform_LanguageCode());
}

VURL_BUILTIN(os_get_region)
{
    VurlSys_SetText(result, Platform_RegionCode());
}

VURL_BUILTIN(code_is_compiled)
{
    if (VurlSys_NoArguments(result, argc)) ScriptValue_SetReal(result, 1.0);
}

VURL_BUILTIN(display_get_dpi_x)
{
    ScriptValue_SetReal(result, Port_GetDisplayDpiX());
}

VURL_BUILTIN(display_get_dpi_y)
{
    ScriptValue_SetReal(result, Port_GetDisplayDpiY());
}

VURL_BUILTIN(os_is_network_connected)
{
    ScriptValue_SetReal(result, Port_IsNetworkConnected() ? 1.0 : 0.0);
}

VURL_BUILTIN(os_is_paused)
{
    if (VurlSys_NoArguments(result, argc)) ScriptValue_SetReal(result, g_PausedThisStep ? 1.0 : 0.0);
}

VURL_BUILTIN(qjg_player_launch_args)
{
    VurlSys_SetText(result, g_LaunchArgs);
}

VURL_BUILTIN(qjg_player_restarted)
{
    ScriptValue_SetReal(result, g_FirstPass != 0 ? 0.0 : 1.0);
}

// Asks the runner to end this game and run the given one: the game file
// (a saved file, else an included one, else where it would be saved) and
// the folder for its files. The two further arguments are not used.
VURL_BUILTIN(qjg_player_run)
{
    if (argc != 4) CodeError_Show("Incorrect arguments to player_run()", false);
    // Both the file and the folder must be given to make a request.
    if (argc < 2) return;
    if (!args[0].IsString() || !args[1].IsString()) return Vurl_ReportType();
    const char* file = args[0].str != nullptr ? args[0].str : "";
    const char* folder = args[1].str != nullptr ? args[1].str : "";
    char gamePath[1024] = {};
    char folderPath[1024] = {};
    if (!Vurl_SavedOrIncludedPath(file, gamePath, sizeof gamePath)) LoadSave_SavePath(gamePath, sizeof gamePath, file);
    LoadSave_SavePath(folderPath, sizeof folderPath, folder);
    Runner_RequestPlayerRun(gamePath, g_GameFilePath, folderPath);
}

} // namespace VurlBuiltin
