// SEAM: values of the built-in variables whose owners are not built yet. The
// measured frame rate (the graphics device's frame bookkeeping) replaces this
// function. Each call is recorded in the seam log.
#include "Files/Variable/BuiltIn_Seam.h"

#include "Files/Runner/Runner_SeamLog.h"

double BuiltInSeam_FpsReal()
{
    SeamLog_Record("BuiltInSeam_FpsReal");
    return 0.0;
}
