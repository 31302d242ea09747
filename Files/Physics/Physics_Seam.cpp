// SEAM: the physics subsystem is not built yet; the room physics world and
// the physics built-ins replace this file. Until then there is no library to
// install a handler in (the call is recorded), no physics built-in, and a
// room's world keeps only its scale, speed and gravity.
#include "Files/Physics/Physics_Main.h"

#include "Files/Runner/Runner_SeamLog.h"

void Physics_InstallAssertHandler()
{
    SeamLog_Record("Physics_InstallAssertHandler");
}

void RegisterPhysicsFunctions()
{
}

// A world keeps only its settings: there is no rigid-body library behind it
// yet, and its creation is recorded.
CRoomPhysicsWorld::CRoomPhysicsWorld(float pixelsToMetres, int32_t speed)
    : pixelToMetre(pixelsToMetres), updateSpeed(speed)
{
    SeamLog_Record("CRoomPhysicsWorld::CRoomPhysicsWorld");
}

CRoomPhysicsWorld* CRoomPhysicsWorld::Clone(const CRoomPhysicsWorld* other)
{
    SeamLog_Record("CRoomPhysicsWorld::Clone");
    auto* world = new CRoomPhysicsWorld();
    if (other != nullptr) *world = *other;
    return world;
}

void CRoomPhysicsWorld::SetGravity(float x, float y)
{
    gravityX = x;
    gravityY = y;
}

void CRoomPhysicsWorld::Step(int32_t /*roomSpeed*/, bool /*anyOnPath*/)
{
    SeamLog_Record("CRoomPhysicsWorld::Step");
}
