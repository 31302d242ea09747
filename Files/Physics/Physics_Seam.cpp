// SEAM: the physics built-ins (world, fixtures, bodies, joints, particles and
// debug drawing) are not built yet; the physics built-in family replaces
// this file. Until then no physics_ built-in is registered and scripts
// reach bodies only through the phy_ variables.
#include "Files/Physics/Physics_Main.h"

#include "Files/Runner/Runner_SeamLog.h"

void RegisterPhysicsFunctions()
{
    SeamLog_Record("RegisterPhysicsFunctions");
}
