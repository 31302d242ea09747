// Services of the physics subsystem that loading and the start sequence call.
#pragma once

// Installs the handler through which the rigid-body library reports a failed
// assertion (debug mode).
void Physics_InstallAssertHandler();
// Registers the physics built-ins.
void RegisterPhysicsFunctions();
