// SEAM: the achievement cache and the in-app purchases of the platform family
// are not built yet; this file stands in for them. The cache's sender and its
// shut-down save are only recorded, and no purchase event is ever queued.
#include "Files/Function/Vurl_Functions.h"

#include "Files/Runner/Runner_SeamLog.h"

void AchievementCache_Update() {}

void AchievementCache_Flush()
{
    SeamLog_Record("AchievementCache_Flush");
}

void IAP_DispatchQueuedEvents() {}
