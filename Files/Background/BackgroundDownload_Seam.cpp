// SEAM: HTTP requests on worker threads (the asynchronous HTTP module of the
// library subsystem) are not built yet; it replaces this file. Until then a
// background download is only recorded and never completes, so the
// background stays empty; Background_HttpLoaded is the completion the real
// request calls.
#include "Files/Background/Background_Main.h"
#include "Files/Runner/Runner_SeamLog.h"

void Background_StartDownload(const char* /*url*/, const SBackgroundDownload& /*record*/)
{
    SeamLog_Record("Background_StartDownload");
}
