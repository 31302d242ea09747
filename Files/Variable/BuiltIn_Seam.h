// Values the built-in variables read from subsystems that are not built yet
// (see BuiltIn_Seam.cpp).
#pragma once

#include <cstdint>

struct CObjectInstance;

// The physics variables of an instance with a physics body.
enum BuiltInPhysicsVariable {
    PHY_ROTATION, PHY_POSITION_X, PHY_POSITION_Y, PHY_ANGULAR_VELOCITY, PHY_LINEAR_VELOCITY_X,
    PHY_LINEAR_VELOCITY_Y, PHY_SPEED_X, PHY_SPEED_Y, PHY_ANGULAR_DAMPING, PHY_LINEAR_DAMPING, PHY_BULLET,
    PHY_FIXED_ROTATION, PHY_ACTIVE, PHY_MASS, PHY_INERTIA, PHY_COM_X, PHY_COM_Y, PHY_SPEED, PHY_DYNAMIC,
    PHY_KINEMATIC, PHY_SLEEPING, PHY_POSITION_XPREVIOUS, PHY_POSITION_YPREVIOUS, PHY_COLLISION_POINTS,
    PHY_COLLISION_X, PHY_COLLISION_Y, PHY_COL_NORMAL_X, PHY_COL_NORMAL_Y,
};
// Reads (writes) a physics variable of an instance that has a body; false
// when the access fails.
bool BuiltInSeam_PhysicsGet(CObjectInstance* inst, int variable, int64_t arrayIndex, double* out);
bool BuiltInSeam_PhysicsSet(CObjectInstance* inst, int variable, int64_t arrayIndex, double value);
// The frame rate measured for the last frame.
double BuiltInSeam_FpsReal();
