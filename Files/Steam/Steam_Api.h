// Inside the platform layer: the bound entry points, the callback and
// call-result objects through which results arrive, the per-request handler
// list, and the set-up and shut-down steps of each service.
#pragma once

#include <cstdint>

#include "Port/Steam/SteamApi.h"

// The 16 entry points, in lookup order.
struct SSteamApi {
    SteamAPI_Init_Fn init;
    SteamAPI_RunCallbacks_Fn runCallbacks;
    SteamAPI_Shutdown_Fn shutdown;
    SteamApps_Fn apps;
    SteamClient_Fn client;
    SteamFriends_Fn friends;
    SteamRemoteStorage_Fn remoteStorage;
    SteamScreenshots_Fn screenshots;
    SteamUser_Fn user;
    SteamUserStats_Fn userStats;
    SteamUtils_Fn utils;
    SteamUGC_Fn ugc;
    SteamAPI_RegisterCallback_Fn registerCallback;
    SteamAPI_UnregisterCallback_Fn unregisterCallback;
    SteamAPI_RegisterCallResult_Fn registerCallResult;
    SteamAPI_UnregisterCallResult_Fn unregisterCallResult;
};
extern SSteamApi g_SteamApi;   // all null while no library is loaded

// The interfaces, asked afresh at every use; null without the library.
inline ISteamApps* Steam_Apps() { return g_SteamApi.apps ? g_SteamApi.apps() : nullptr; }
inline ISteamFriends* Steam_Friends() { return g_SteamApi.friends ? g_SteamApi.friends() : nullptr; }
inline ISteamRemoteStorage* Steam_RemoteStorage()
{
    return g_SteamApi.remoteStorage ? g_SteamApi.remoteStorage() : nullptr;
}
inline ISteamScreenshots* Steam_Screenshots() { return g_SteamApi.screenshots ? g_SteamApi.screenshots() : nullptr; }
inline ISteamUser* Steam_User() { return g_SteamApi.user ? g_SteamApi.user() : nullptr; }
inline ISteamUserStats* Steam_UserStats() { return g_SteamApi.userStats ? g_SteamApi.userStats() : nullptr; }
inline ISteamUtils* Steam_Utils() { return g_SteamApi.utils ? g_SteamApi.utils() : nullptr; }
inline ISteamUGC* Steam_UGC() { return g_SteamApi.ugc ? g_SteamApi.ugc() : nullptr; }

// The app id (0 without the utilities interface), and whether a record's
// 64-bit game id is this game's.
uint32_t Steam_AppId();
inline bool Steam_IsThisGame(uint64_t gameId) { return gameId == static_cast<uint64_t>(Steam_AppId()); }
// True when the user interface says the user is logged on.
bool Steam_LoggedOn();

// ---- Callback objects ----------------------------------------------------------------------
// Receives every record of R's kind while registered; registered at creation.
template <class H, class R>
class CCallback final : public SteamCallbackObject {
public:
    using Method = void (H::*)(R*);
    CCallback(H* handler, Method method) : handler(handler), method(method) { Register(); }
    ~CCallback() { Unregister(); }
    CCallback(const CCallback&) = delete;
    CCallback& operator=(const CCallback&) = delete;

    void Register()
    {
        if (callbackFlags & STEAM_CALLBACK_REGISTERED) Unregister();
        callbackId = R::kCallbackId;
        if (g_SteamApi.registerCallback == nullptr) return;
        callbackFlags |= STEAM_CALLBACK_REGISTERED;
        g_SteamApi.registerCallback(this, callbackId);
    }
    void Unregister()
    {
        if ((callbackFlags & STEAM_CALLBACK_REGISTERED) == 0) return;
        callbackFlags &= static_cast<uint8_t>(~STEAM_CALLBACK_REGISTERED);
        if (g_SteamApi.unregisterCallback != nullptr) g_SteamApi.unregisterCallback(this);
    }
    void Run(void* record, bool, uint64_t) override { (handler->*method)(static_cast<R*>(record)); }
    void Run(void* record) override { (handler->*method)(static_cast<R*>(record)); }
    int GetCallbackSizeBytes() override { return static_cast<int>(sizeof(R)); }

private:
    H* handler;
    Method method;
};

// Receives the record of one asynchronous call, bound by its handle.
template <class H, class R>
class CCallResult final : public SteamCallbackObject {
public:
    using Method = void (H::*)(R*, bool ioFailure);
    CCallResult() { callbackId = R::kCallbackId; }
    ~CCallResult() { Cancel(); }
    CCallResult(const CCallResult&) = delete;
    CCallResult& operator=(const CCallResult&) = delete;

    // Binds to a call's handle (unbinding an earlier one); 0 binds nothing.
    void Set(SteamAPICall_t call, H* h, Method m)
    {
        Cancel();
        handler = h;
        method = m;
        if (call == 0 || g_SteamApi.registerCallResult == nullptr) return;
        pending = call;
        g_SteamApi.registerCallResult(this, call);
    }
    void Cancel()
    {
        if (pending == 0) return;
        if (g_SteamApi.unregisterCallResult != nullptr) g_SteamApi.unregisterCallResult(this, pending);
        pending = 0;
    }
    bool IsActive() const { return pending != 0; }
    // The handler may delete this object: nothing is touched after it runs.
    void Run(void* record, bool ioFailure, uint64_t call) override
    {
        if (call != pending) return;
        pending = 0;
        (handler->*method)(static_cast<R*>(record), ioFailure);
    }
    void Run(void* record) override
    {
        pending = 0;
        (handler->*method)(static_cast<R*>(record), false);
    }
    int GetCallbackSizeBytes() override { return static_cast<int>(sizeof(R)); }

private:
    SteamAPICall_t pending = 0;
    H* handler = nullptr;
    Method method = nullptr;
};

// ---- Handlers of single requests -----------------------------------------------------------
// A handler made for one request deletes itself after its result has run;
// those still waiting at shut-down are unbound and freed there.
class SteamRequestHandler {
public:
    SteamRequestHandler();
    virtual ~SteamRequestHandler();
    SteamRequestHandler(const SteamRequestHandler&) = delete;
    SteamRequestHandler& operator=(const SteamRequestHandler&) = delete;

private:
    SteamRequestHandler* prev = nullptr;
    SteamRequestHandler* next = nullptr;
    friend void SteamRequests_FreeAll();
};
void SteamRequests_FreeAll();
int SteamRequests_Count();

// Takes a request id from the shared asynchronous counter.
int32_t Steam_TakeRequestId();
// Posts a map as a platform-service event (subtype 69).
void Steam_PostEvent(int32_t mapId);
constexpr int32_t STEAM_EVENT_SUBTYPE = 69;

// ---- Set-up and shut-down steps of the services -------------------------------------------
void SteamUserStats_Init();
void SteamUserStats_Update();
void SteamUserStats_Shutdown();
void SteamLeaderboards_Init();
void SteamLeaderboards_Shutdown();
void SteamRemoteStorage_InitPublishResult();
void SteamRemoteStorage_Shutdown();
void SteamScreenshots_Init();
void SteamScreenshots_Shutdown();
void SteamOverlay_InitCallback();
void SteamOverlay_Shutdown();
void SteamUGC_Init();
void SteamUGC_Shutdown();
