// Platform statistics and achievements. The user's values are asked for once
// at set-up; every read and write is refused until they have arrived, and a
// successful change is stored with the platform by the next frame's service
// (several changes in one frame make one store).
#include "Files/Steam/Steam_Services.h"

#include "Files/Code/Code_Error.h"
#include "Files/Steam/Steam_Api.h"

namespace {

class UserStatCallbacks {
public:
    UserStatCallbacks()
        : stored(this, &UserStatCallbacks::OnUserStatsStored),
          achievementStored(this, &UserStatCallbacks::OnUserAchievementStored),
          received(this, &UserStatCallbacks::OnUserStatsReceived)
    {
    }

private:
    void OnUserStatsReceived(UserStatsReceived_t* record);
    void OnUserStatsStored(UserStatsStored_t* record);
    void OnUserAchievementStored(UserAchievementStored_t* record);

    // Registered in this order, unregistered in the opposite one (members
    // are destroyed last first).
    CCallback<UserStatCallbacks, UserStatsStored_t> stored;
    CCallback<UserStatCallbacks, UserAchievementStored_t> achievementStored;
    CCallback<UserStatCallbacks, UserStatsReceived_t> received;
};

bool g_StatsReady = false;
bool g_StorePending = false;
UserStatCallbacks* g_UserStatCallbacks = nullptr;

void UserStatCallbacks::OnUserStatsReceived(UserStatsReceived_t* record)
{
    if (!Steam_IsThisGame(record->gameId)) return;
    if (record->result != STEAM_RESULT_OK) {
        DebugConsole.Output("RequestStats - failed: %d\n", record->result);
        return;
    }
    DebugConsole.Output("Received stats and achievements from Steam\n");
    g_StatsReady = true;
}

void UserStatCallbacks::OnUserStatsStored(UserStatsStored_t* record)
{
    if (!Steam_IsThisGame(record->gameId)) return;
    if (record->result == STEAM_RESULT_OK) DebugConsole.Output("StoreStats - success\n");
    else if (record->result == STEAM_RESULT_VALIDATION_FAILED)
        DebugConsole.Output("StoreStats - some failed to validate\n");
    else DebugConsole.Output("Error storing stats\n");
}

void UserStatCallbacks::OnUserAchievementStored(UserAchievementStored_t* record)
{
    if (!Steam_IsThisGame(record->gameId)) return;
    DebugConsole.Output("achievement store SUCCESS\n");
}

// The interface once the values have arrived, else null.
ISteamUserStats* ReadyStats() { return g_StatsReady ? Steam_UserStats() : nullptr; }

double Changed(bool accepted)
{
    if (!accepted) return 0.0;
    g_StorePending = true;
    return 1.0;
}

}  // namespace

void SteamUserStats_Init()
{
    g_UserStatCallbacks = new UserStatCallbacks();
    SteamLeaderboards_Init();
    g_StatsReady = false;
    g_StorePending = false;
    if (ISteamUserStats* stats = Steam_UserStats()) stats->RequestCurrentStats();
}

void SteamUserStats_Update()
{
    if (!g_StatsReady || !g_StorePending) return;
    ISteamUserStats* stats = Steam_UserStats();
    if (stats == nullptr) return;
    DebugConsole.Output("StoreStats called\n");
    // A refused store stays pending and is tried again next frame.
    if (stats->StoreStats()) g_StorePending = false;
}

void SteamUserStats_Shutdown()
{
    delete g_UserStatCallbacks;
    g_UserStatCallbacks = nullptr;
    SteamLeaderboards_Shutdown();
    g_StatsReady = false;
    g_StorePending = false;
}

double SteamUserStats_StatsReady() { return g_StatsReady ? 1.0 : 0.0; }

double SteamUserStats_SetAchievement(const char* name)
{
    ISteamUserStats* stats = ReadyStats();
    return stats != nullptr ? Changed(stats->SetAchievement(name)) : 0.0;
}

double SteamUserStats_GetAchievement(const char* name)
{
    ISteamUserStats* stats = ReadyStats();
    bool achieved = false;
    return stats != nullptr && stats->GetAchievement(name, &achieved) && achieved ? 1.0 : 0.0;
}

double SteamUserStats_ClearAchievement(const char* name)
{
    ISteamUserStats* stats = ReadyStats();
    return stats != nullptr ? Changed(stats->ClearAchievement(name)) : 0.0;
}

double SteamUserStats_SetStatInt(const char* name, int32_t value)
{
    ISteamUserStats* stats = ReadyStats();
    return stats != nullptr ? Changed(stats->SetStat(name, value)) : 0.0;
}

double SteamUserStats_SetStatFloat(const char* name, double value)
{
    ISteamUserStats* stats = ReadyStats();
    return stats != nullptr ? Changed(stats->SetStat(name, static_cast<float>(value))) : 0.0;
}

double SteamUserStats_UpdateAvgRate(const char* name, double count, double seconds)
{
    ISteamUserStats* stats = ReadyStats();
    return stats != nullptr ? Changed(stats->UpdateAvgRateStat(name, static_cast<float>(count), seconds)) : 0.0;
}

double SteamUserStats_GetStatInt(const char* name)
{
    ISteamUserStats* stats = ReadyStats();
    int32_t value = 0;
    return stats != nullptr && stats->GetStat(name, &value) ? value : 0.0;
}

double SteamUserStats_GetStatFloat(const char* name)
{
    ISteamUserStats* stats = ReadyStats();
    float value = 0.0f;
    return stats != nullptr && stats->GetStat(name, &value) ? value : 0.0;
}

double SteamUserStats_ResetAll(bool achievementsToo)
{
    if (!g_StatsReady) return 0.0;
    ISteamUserStats* stats = Steam_UserStats();
    if (stats == nullptr) return 0.0;
    stats->ResetAllStats(achievementsToo);
    g_StorePending = true;
    return 1.0;
}
