// The platform's user-facing services: the user and other users' names, the
// overlay, the screenshot key and the game's languages.
#include <cstdio>

#include "Files/Code/Code_Error.h"
#include "Files/Steam/Steam_Api.h"
#include "Files/Steam/Steam_Services.h"
#include "Files/Support/LoadSave.h"
#include "Files/Support/Support_DsMap.h"

namespace {

class CSteamFriendsCallbacks {
public:
    CSteamFriendsCallbacks() : callback(this, &CSteamFriendsCallbacks::OnGameOverlayActivated) {}
    bool active = false;

private:
    void OnGameOverlayActivated(GameOverlayActivated_t* record)
    {
        active = record->active != 0;
        DebugConsole.Output(active ? "Steam overlay now active\n" : "Steam overlay now inactive\n");
    }
    CCallback<CSteamFriendsCallbacks, GameOverlayActivated_t> callback;
};

class ScreenshotCallbacks {
public:
    ScreenshotCallbacks() : callback(this, &ScreenshotCallbacks::OnScreenshotRequested) {}
    // Requests that arrive while one waits merge into it.
    bool requested = false;

private:
    void OnScreenshotRequested(ScreenshotRequested_t*) { requested = true; }
    CCallback<ScreenshotCallbacks, ScreenshotRequested_t> callback;
};

CSteamFriendsCallbacks* g_Overlay = nullptr;
ScreenshotCallbacks* g_Screenshots = nullptr;

void PostPersonaName(int32_t requestId, uint64_t user, const char* name)
{
    const int32_t map = DsMap_Create();
    DsMap_AddReal(map, "id", requestId);
    DsMap_AddString(map, "event_type", "user_persona_name");
    DsMap_AddString(map, "persona_name", name != nullptr ? name : "");
    DsMap_AddInt64(map, "steamid", static_cast<int64_t>(user));
    Steam_PostEvent(map);
}

// Waits for one user's name to arrive with a state change of that user.
class CPersonaStateChangeListener final : public SteamRequestHandler {
public:
    CPersonaStateChangeListener(int32_t requestId, uint64_t user)
        : requestId(requestId), user(user), callback(this, &CPersonaStateChangeListener::OnPersonaStateChange)
    {
    }

private:
    void OnPersonaStateChange(PersonaStateChange_t* record)
    {
        if (record->steamId != user) return;
        ISteamFriends* friends = Steam_Friends();
        PostPersonaName(requestId, user, friends != nullptr ? friends->GetFriendPersonaName(user) : "");
        delete this;
    }
    int32_t requestId;
    uint64_t user;
    CCallback<CPersonaStateChangeListener, PersonaStateChange_t> callback;
};

const char* const kOverlayPages[] = {"Friends",  "Community",         "Players",
                                     "Settings", "OfficialGameGroup", "Achievements"};

}  // namespace

void SteamScreenshots_Init()
{
    g_Screenshots = new ScreenshotCallbacks();
    if (ISteamScreenshots* screenshots = Steam_Screenshots()) screenshots->HookScreenshots(true);
}

void SteamOverlay_InitCallback() { g_Overlay = new CSteamFriendsCallbacks(); }

void SteamScreenshots_Shutdown()
{
    delete g_Screenshots;
    g_Screenshots = nullptr;
}

void SteamOverlay_Shutdown()
{
    delete g_Overlay;
    g_Overlay = nullptr;
}

double SteamUser_LoggedOn() { return Steam_LoggedOn() ? 1.0 : 0.0; }

int64_t SteamUser_SteamId()
{
    ISteamUser* user = Steam_User();
    return user != nullptr ? static_cast<int64_t>(user->GetSteamID()) : -1;
}

double SteamUser_AccountId()
{
    ISteamUser* user = Steam_User();
    return user != nullptr ? static_cast<double>(static_cast<uint32_t>(user->GetSteamID())) : -1.0;
}

double SteamUser_AppId() { return static_cast<double>(Steam_AppId()); }

const char* SteamUser_PersonaName()
{
    ISteamFriends* friends = Steam_Friends();
    return friends != nullptr ? friends->GetPersonaName() : "Unknown";
}

double SteamUser_RequestPersonaName(uint64_t user)
{
    ISteamFriends* friends = Steam_Friends();
    if (friends == nullptr) return 0.0;
    const int32_t requestId = Steam_TakeRequestId();
    if (friends->RequestUserInformation(user, true)) {
        new CPersonaStateChangeListener(requestId, user);
    } else {
        PostPersonaName(requestId, user, friends->GetFriendPersonaName(user));
    }
    return requestId;
}

double SteamOverlay_Activate(int32_t page)
{
    ISteamFriends* friends = Steam_Friends();
    if (page < 0 || page > 5 || friends == nullptr) return 0.0;
    friends->ActivateGameOverlay(kOverlayPages[page]);
    return 1.0;
}

double SteamOverlay_ActivateBrowser(const char* url)
{
    if (ISteamFriends* friends = Steam_Friends()) friends->ActivateGameOverlayToWebPage(url);
    return 1.0;
}

double SteamOverlay_ActivateUser(const char* dialog, uint64_t user)
{
    if (ISteamFriends* friends = Steam_Friends()) friends->ActivateGameOverlayToUser(dialog, user);
    return 1.0;
}

double SteamOverlay_ActivateStore(uint32_t appId)
{
    if (ISteamFriends* friends = Steam_Friends()) friends->ActivateGameOverlayToStore(appId, 0);
    return 1.0;
}

double SteamOverlay_IsEnabled()
{
    ISteamUtils* utils = Steam_Utils();
    return utils != nullptr && utils->IsOverlayEnabled() ? 1.0 : 0.0;
}

double SteamOverlay_IsActivated() { return g_Overlay != nullptr && g_Overlay->active ? 1.0 : 0.0; }

double SteamScreenshots_TakeRequest()
{
    if (g_Screenshots == nullptr || !g_Screenshots->requested) return 0.0;
    g_Screenshots->requested = false;
    return 1.0;
}

double SteamScreenshots_Send(const char* name, int32_t width, int32_t height)
{
    char path[1024];
    const bool found = (LoadSave_SaveFileExists(name) && LoadSave_SavePath(path, sizeof path, name)) ||
                       (LoadSave_BundleFileExists(name) && LoadSave_BundlePath(path, sizeof path, name));
    if (!found) {
        DebugConsole.Output("steam_send_screenshot: failed to find file %s\n", name);
        return -1.0;
    }
    ISteamScreenshots* screenshots = Steam_Screenshots();
    if (screenshots == nullptr) return -1.0;
    return static_cast<double>(screenshots->AddScreenshotToLibrary(path, nullptr, width, height));
}

const char* SteamApps_CurrentLanguage()
{
    ISteamApps* apps = Steam_Apps();
    return apps != nullptr ? apps->GetCurrentGameLanguage() : "";
}

const char* SteamApps_AvailableLanguages()
{
    ISteamApps* apps = Steam_Apps();
    return apps != nullptr ? apps->GetAvailableGameLanguages() : "";
}
