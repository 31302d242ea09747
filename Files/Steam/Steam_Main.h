// The platform layer (statistics, achievements, leaderboards): what the
// frame loop and the shut-down call.
#pragma once

// Once per step: runs the platform callbacks when the layer started and
// stores pending statistics.
void Steam_Update();
// Shut-down.
void Steam_Shutdown();
