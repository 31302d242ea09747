// SEAM: HTTP requests on worker threads (the asynchronous HTTP module of the
// library subsystem) are not built yet; it replaces this file. Until then a
// sprite download is only recorded and never completes, so the sprite stays
// without frames; Sprite_HttpLoaded is the completion the real request calls.
#include "Files/Runner/Runner_SeamLog.h"
#include "Files/Sprite/Sprite_Main.h"

void Sprite_StartDownload(const char* /*url*/, const SSpriteDownload& /*record*/)
{
    SeamLog_Record("Sprite_StartDownload");
}
