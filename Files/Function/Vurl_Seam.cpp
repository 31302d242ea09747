// SEAM: the platform queries and the open-file dialog are not built yet; the
// Windows system queries and player launch of the platform services replace
// this file. Until then the dialog is answered as cancelled (or with the path
// a test set).
#include "Files/Function/Vurl_Functions.h"

#include "Files/Base/Value.h"
#include "Files/Runner/Runner_SeamLog.h"
#include "Platform/MemoryManager.h"

namespace {
char* g_VurlSeamChosen = nullptr;
} // namespace

char* Platform_ChooseGameFile()
{
    SeamLog_Record("Platform_ChooseGameFile");
    return String_Duplicate(g_VurlSeamChosen);
}

void Platform_PrepareGameData(uint8_t* /*block*/, uint32_t /*length*/)
{
}

void PlatformSeam_SetChosenGameFile(const char* path)
{
    MemoryManager_Free(g_VurlSeamChosen);
    g_VurlSeamChosen = String_Duplicate(path);
}

// The pause event is only counted until the platform services exist.
namespace {
int g_VurlSeamPauseEvents = 0;
} // namespace

void Platform_SignalPauseEvent()
{
    ++g_VurlSeamPauseEvents;
}

int PlatformSeam_PauseEventCount()
{
    return g_VurlSeamPauseEvents;
}

void Platform_UpdateFrame()
{
    SeamLog_Record("Platform_UpdateFrame");
}

void AchievementCache_Flush()
{
    SeamLog_Record("AchievementCache_Flush");
}

// No in-app purchases, notifications or script callbacks are ever queued
// (the in-app purchases, notifications and script callbacks of the platform
// services replace these).
void IAP_DispatchQueuedEvents() {}
void PushNotifications_Update() {}
void RunQueuedScriptCallbacks() {}
