// Services of the physics subsystem that loading and the start sequence call.
#pragma once

#include <cstdint>

// Installs the handler through which the rigid-body library reports a failed
// assertion (debug mode).
void Physics_InstallAssertHandler();
// Registers the physics built-ins.
void RegisterPhysicsFunctions();

// The physics world of a room.
class CRoomPhysicsWorld {
public:
    // One step of the world at the room's speed (sub-steps, positions copied
    // from and back to the instances).
    void Step(int32_t roomSpeed, bool anyOnPath);
};
