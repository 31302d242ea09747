// SEAM: the platform layer (platform services) is not built yet; the Steam
// module replaces this file. Until then it never starts, so there are no
// callbacks to run; each call is only recorded.
#include "Files/Steam/Steam_Main.h"

#include "Files/Runner/Runner_SeamLog.h"

void Steam_Update()
{
    SeamLog_Record("Steam_Update");
}

void Steam_Shutdown()
{
    SeamLog_Record("Steam_Shutdown");
}
