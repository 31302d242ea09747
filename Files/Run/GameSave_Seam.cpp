// SEAM: game save and load (instances, events and main loop) are not built
// yet; the game save module replaces this file. Until then nothing can be
// queued, so there is never a load to carry out; the call is recorded.
#include "Files/Run/Run_GameSave.h"

#include "Files/Runner/Runner_SeamLog.h"

void PerformPendingGameLoad()
{
    SeamLog_Record("PerformPendingGameLoad");
}
