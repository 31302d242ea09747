// SEAM: the physics world of a room is not built yet; the physics module
// (bodies, fixtures and their binding to instances) replaces this file.
// Until then a bound fixture is only recorded and no body is made, so
// instances of physics objects do not move with the world.
#include "Files/Physics/PhysicsInstance_Seam.h"

#include "Files/Runner/Runner_SeamLog.h"

void PhysicsWorld_BindFixture(CRoomPhysicsWorld* /*world*/, CObjectInstance* /*inst*/, const SInstanceFixture& fixture)
{
    SeamLog_Record("PhysicsWorld_BindFixture", reinterpret_cast<const uint8_t*>(fixture.points),
                   static_cast<uint32_t>(fixture.pointCount > 0 ? fixture.pointCount : 0) * 2u * sizeof(float));
}

void PhysicsWorld_DestroyBody(CRoomPhysicsWorld* /*world*/, CObjectInstance* /*inst*/)
{
    SeamLog_Record("PhysicsWorld_DestroyBody");
}
