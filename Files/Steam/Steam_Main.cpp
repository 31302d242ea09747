// The platform library binding: loading "steam_api.so" from the program's
// folder, binding its entry points by name, the one-time set-up, the
// per-frame service and the shut-down. Without the library (or with a game
// that names no platform app) every platform built-in answers its
// unavailable value and the game runs unchanged.
#include "Files/Steam/Steam_Main.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Files/Code/Code_Error.h"
#include "Files/IO/IO_Path.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Steam/Steam_Api.h"
#include "Files/Support/LoadSave.h"
#include "Files/Support/Support_Async.h"
#include "Platform/MemoryManager.h"
#include "Port/Win32/Module.h"
#include "Win32/Program_Path.h"

SSteamApi g_SteamApi{};

namespace {

struct SSteamModule {
    bool initialised = false;
    bool setupFailed = false;
    bool enabled = false;
    const char* failureReason = nullptr;
    PortLibrary* library = nullptr;
};
SSteamModule g_Steam;

bool g_HasFolderOverride = false;
std::string g_FolderOverride;

// The folder of the program's own file, without a trailing separator.
std::string ProgramFolder()
{
    if (g_HasFolderOverride) return g_FolderOverride;
    char* folder = Path_GetFolder(GetExecutablePath());
    std::string out = folder != nullptr ? folder : "";
    MemoryManager_Free(folder);
    return out;
}

void WriteAppIdFile(int32_t appId)
{
    char path[2048];
    std::snprintf(path, sizeof path, "%s/steam_appid.txt", ProgramFolder().c_str());
    DebugConsole.Output("steamfile:%s\n", path);
    FILE* file = std::fopen(path, "wb");
    if (file == nullptr) {
        DebugConsole.Output("Failed to open %s\n", path);
        return;
    }
    char digits[32];
    std::snprintf(digits, sizeof digits, "%d", appId);
    std::fputs(digits, file);
    std::fclose(file);
}

// The stand-in library keeps its store in the save folder's "steam/".
void NameStoreFolder()
{
    char* save = LoadSave_SaveFolder();
    if (save != nullptr && save[0] != '\0')
        setenv(STEAM_STANDIN_STORE_VARIABLE, (std::string(save) + "steam/").c_str(), 1);
    else unsetenv(STEAM_STANDIN_STORE_VARIABLE);
    MemoryManager_Free(save);
}

SteamRequestHandler* g_Requests = nullptr;
int g_RequestCount = 0;

}  // namespace

// ---- Set-up ----------------------------------------------------------------------------------
void Steam_Init()
{
    if (g_Steam.initialised || g_Steam.setupFailed) {
        DebugConsole.Output("Steam already initialised\n");
        return;
    }
    const int32_t appId = static_cast<int32_t>(g_PlatformAppId);
    g_Steam.enabled = appId != 0;
    if (appId > 0) WriteAppIdFile(appId);
    if (!g_Steam.enabled) return;

    DebugConsole.Output("Steam_Init\n");
    g_Steam.failureReason = nullptr;
    NameStoreFolder();
    bool ok = SteamApi_Load();
    if (ok && !g_SteamApi.init()) {
        DebugConsole.Output("SteamAPI_Init() failed\n");
        g_Steam.failureReason = "Steam must be running to play this game (SteamAPI_Init() failed)";
        ok = false;
    }
    if (ok) {
        if (ISteamClient* client = g_SteamApi.client()) client->SetWarningMessageHook(Steam_WarningHook);
        SteamUserStats_Init();
        SteamRemoteStorage_InitPublishResult();
        SteamScreenshots_Init();
        SteamOverlay_InitCallback();
        SteamUGC_Init();
        g_Steam.initialised = true;
        return;
    }
    g_Steam.setupFailed = true;
    if (g_Steam.failureReason != nullptr) DebugConsole.Output("SteamInit failed: %s\n", g_Steam.failureReason);
    SteamApi_Unload();
}

bool SteamApi_Load()
{
    const std::string path = ProgramFolder() + "/steam_api.so";
    errno = 0;
    g_Steam.library = Port_LoadLibrary(path.c_str());
    if (g_Steam.library == nullptr) {
        DebugConsole.Output("ERROR: Failed to load steam_api.dll error %d\n", errno);
        g_Steam.failureReason = "Error loading steam_api.dll";
        return false;
    }
    if (!SteamApi_BindEntryPoints()) {
        g_Steam.failureReason = "Failed to find steam api functions";
        return false;
    }
    return true;
}

bool SteamApi_BindEntryPoints()
{
    struct Entry {
        const char* name;
        void** slot;
    };
    SSteamApi bound{};
    const Entry entries[] = {
        {"SteamAPI_Init", reinterpret_cast<void**>(&bound.init)},
        {"SteamAPI_RunCallbacks", reinterpret_cast<void**>(&bound.runCallbacks)},
        {"SteamAPI_Shutdown", reinterpret_cast<void**>(&bound.shutdown)},
        {"SteamApps", reinterpret_cast<void**>(&bound.apps)},
        {"SteamClient", reinterpret_cast<void**>(&bound.client)},
        {"SteamFriends", reinterpret_cast<void**>(&bound.friends)},
        {"SteamRemoteStorage", reinterpret_cast<void**>(&bound.remoteStorage)},
        {"SteamScreenshots", reinterpret_cast<void**>(&bound.screenshots)},
        {"SteamUser", reinterpret_cast<void**>(&bound.user)},
        {"SteamUserStats", reinterpret_cast<void**>(&bound.userStats)},
        {"SteamUtils", reinterpret_cast<void**>(&bound.utils)},
        {"SteamUGC", reinterpret_cast<void**>(&bound.ugc)},
        {"SteamAPI_RegisterCallback", reinterpret_cast<void**>(&bound.registerCallback)},
        {"SteamAPI_UnregisterCallback", reinterpret_cast<void**>(&bound.unregisterCallback)},
        {"SteamAPI_RegisterCallResult", reinterpret_cast<void**>(&bound.registerCallResult)},
        {"SteamAPI_UnregisterCallResult", reinterpret_cast<void**>(&bound.unregisterCallResult)},
    };
    bool all = true;
    for (const Entry& e : entries) {
        errno = 0;
        *e.slot = Port_GetProcAddress(g_Steam.library, e.name);
        if (*e.slot == nullptr) {
            DebugConsole.Output("ERROR: Failed to find function %s error %d\n", e.name, errno);
            all = false;
        }
    }
    if (all) g_SteamApi = bound;
    return all;
}

void SteamApi_Unload()
{
    g_SteamApi = SSteamApi{};
    if (g_Steam.library == nullptr) return;
    Port_FreeLibrary(g_Steam.library);
    g_Steam.library = nullptr;
}

void Steam_WarningHook(int /*severity*/, const char* text)
{
    DebugConsole.Output("%s", text != nullptr ? text : "");
}

bool Steam_IsInitialised() { return g_Steam.initialised; }

// ---- Per frame and shut-down -----------------------------------------------------------------
void Steam_Update()
{
    if (!g_Steam.initialised) return;
    g_SteamApi.runCallbacks();
    SteamUserStats_Update();
}

void Steam_Shutdown()
{
    if (!g_Steam.initialised) return;
    DebugConsole.Output("Steam_Shutdown\n");
    SteamUserStats_Shutdown();
    SteamRemoteStorage_Shutdown();
    SteamScreenshots_Shutdown();
    SteamOverlay_Shutdown();
    SteamUGC_Shutdown();
    // Requests still in flight: unbound and freed, not left behind.
    SteamRequests_FreeAll();
    g_SteamApi.shutdown();
    g_Steam.initialised = false;
    SteamApi_Unload();
}

void Steam_SetProgramFolder(const char* folder)
{
    g_HasFolderOverride = folder != nullptr;
    g_FolderOverride = folder != nullptr ? folder : "";
    while (!g_FolderOverride.empty() && g_FolderOverride.back() == '/') g_FolderOverride.pop_back();
}

void Steam_ResetState()
{
    Steam_Shutdown();
    SteamApi_Unload();
    g_Steam = SSteamModule{};
}

// ---- Shared helpers --------------------------------------------------------------------------
uint32_t Steam_AppId()
{
    ISteamUtils* utils = Steam_Utils();
    return utils != nullptr ? utils->GetAppID() : 0;
}

bool Steam_LoggedOn()
{
    ISteamUser* user = Steam_User();
    return user != nullptr && user->BLoggedOn();
}

int32_t Steam_TakeRequestId() { return g_AsyncRequestNextId++; }

void Steam_PostEvent(int32_t mapId) { Async_PostEvent(mapId, STEAM_EVENT_SUBTYPE); }

SteamRequestHandler::SteamRequestHandler()
{
    next = g_Requests;
    if (next != nullptr) next->prev = this;
    g_Requests = this;
    ++g_RequestCount;
}

SteamRequestHandler::~SteamRequestHandler()
{
    if (prev != nullptr) prev->next = next;
    else g_Requests = next;
    if (next != nullptr) next->prev = prev;
    --g_RequestCount;
}

void SteamRequests_FreeAll()
{
    while (g_Requests != nullptr) delete g_Requests;
}

int SteamRequests_Count() { return g_RequestCount; }
