// SEAM: the highscore table (instances, events and main loop) is not built
// yet; the highscore module (Run_Score) replaces this file. Until then there
// is no table to clear or save; each call is only recorded.
#include "Files/Run/Run_Score.h"

#include "Files/Runner/Runner_SeamLog.h"

void Highscore_Init()
{
    SeamLog_Record("Highscore_Init");
}

void Highscore_Save()
{
    SeamLog_Record("Highscore_Save");
}
