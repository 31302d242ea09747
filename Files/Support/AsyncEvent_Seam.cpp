// SEAM: event dispatch is not built yet; the event code of the instances,
// events and main loop subsystem (raising the event (7, subtype) in every
// instance whose object handles it) replaces this file. Until then the call
// is recorded and no event runs.
#include "Files/Runner/Runner_SeamLog.h"
#include "Files/Support/Support_Async.h"

void PerformAsyncEvent(int /*subtype*/) { SeamLog_Record("PerformAsyncEvent"); }
