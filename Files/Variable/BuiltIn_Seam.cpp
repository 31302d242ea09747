// SEAM: values of the built-in variables whose owners are not built yet. The
// physics body accessors (the physics subsystem) and the measured frame rate
// (the graphics device's frame bookkeeping) replace these functions. Each
// call is recorded in the seam log.
#include "Files/Variable/BuiltIn_Seam.h"

#include "Files/Runner/Runner_SeamLog.h"

bool BuiltInSeam_PhysicsGet(CObjectInstance* /*inst*/, int /*variable*/, int64_t /*arrayIndex*/, double* /*out*/)
{
    SeamLog_Record("BuiltInSeam_PhysicsGet");
    return false;
}

bool BuiltInSeam_PhysicsSet(CObjectInstance* /*inst*/, int /*variable*/, int64_t /*arrayIndex*/, double /*value*/)
{
    SeamLog_Record("BuiltInSeam_PhysicsSet");
    return false;
}

double BuiltInSeam_FpsReal()
{
    SeamLog_Record("BuiltInSeam_FpsReal");
    return 0.0;
}
