// SEAM: the physics subsystem is not built yet; the room physics world and
// the physics built-ins replace this file. Until then there is no library to
// install a handler in (the call is recorded) and no physics built-in.
#include "Files/Physics/Physics_Main.h"

#include "Files/Runner/Runner_SeamLog.h"

void Physics_InstallAssertHandler()
{
    SeamLog_Record("Physics_InstallAssertHandler");
}

void RegisterPhysicsFunctions()
{
}

void CRoomPhysicsWorld::Step(int32_t /*roomSpeed*/, bool /*anyOnPath*/)
{
    SeamLog_Record("CRoomPhysicsWorld::Step");
}
