// SEAM: what instances need of a room's physics world (binding a fixture to
// an instance's body, removing the body), not built yet
// (see PhysicsInstance_Seam.cpp).
#pragma once

#include <cstdint>

class CRoomPhysicsWorld;
struct CObjectInstance;

// The fixture an instance's object asks for, in world units: a circle
// (shape 0, radius and centre offset in pixels) or a box or polygon (shape 1
// or 2, pointCount points as x, y pairs). Density, restitution, group,
// damping, friction, sensor, awake and kinematic come from the instance's
// object.
struct SInstanceFixture {
    int32_t shape;
    float radius;
    float offsetX;
    float offsetY;
    int32_t pointCount;
    const float* points;
};

// Binds the fixture to the instance, creating its body at the instance's
// position and angle when it has none.
void PhysicsWorld_BindFixture(CRoomPhysicsWorld* world, CObjectInstance* inst, const SInstanceFixture& fixture);
// Removes the instance's body (with its joints) from the world.
void PhysicsWorld_DestroyBody(CRoomPhysicsWorld* world, CObjectInstance* inst);
