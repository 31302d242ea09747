// SEAM: leaderboards, cloud files with workshop publishing, and workshop
// items are not built yet; their set-up and shut-down steps do nothing and
// their built-ins are not registered. The services that build them replace
// these routines.
#include "Files/Steam/Steam_Api.h"

void SteamLeaderboards_Init() {}
void SteamLeaderboards_Shutdown() {}
void SteamRemoteStorage_InitPublishResult() {}
void SteamRemoteStorage_Shutdown() {}
void SteamUGC_Init() {}
void SteamUGC_Shutdown() {}
