// SEAM: sockets (platform services) are not built yet; the networking module
// replaces this file. Until then there is no socket to poll or destroy; each
// call is only recorded.
#include "Files/Networking/Network_Main.h"

#include "Files/Runner/Runner_SeamLog.h"

void Network_Update()
{
    SeamLog_Record("Network_Update");
}

void Network_DestroyAllSockets()
{
    SeamLog_Record("Network_DestroyAllSockets");
}
