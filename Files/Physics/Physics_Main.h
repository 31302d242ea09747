// The physics module's entry points: the library's assertion handler, the
// built-ins' registration and the physics world a room owns.
#pragma once

#include <cstdint>

// Installs the handler through which the rigid-body library reports a failed
// assertion (debug mode).
void Physics_InstallAssertHandler();
// Registers the physics built-ins.
void RegisterPhysicsFunctions();

// The physics world of a room, owned by the room.
class CRoomPhysicsWorld {
public:
    CRoomPhysicsWorld() = default;
    // A new world: the room's pixels-to-metres scale and its speed.
    CRoomPhysicsWorld(float pixelsToMetres, int32_t updateSpeed);
    // A new world with the other's gravity, scale and update speed (a copy
    // of a room).
    static CRoomPhysicsWorld* Clone(const CRoomPhysicsWorld* other);
    void SetGravity(float x, float y);
    // One step of the world at the room's speed (sub-steps, positions copied
    // from and back to the instances).
    void Step(int32_t roomSpeed, bool anyOnPath);

    float pixelToMetre = 0.1f;   // metres per pixel
    float gravityX = 0.0f;
    float gravityY = 0.0f;
    int32_t updateSpeed = 30;
};
