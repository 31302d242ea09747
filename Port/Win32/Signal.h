// Requests from outside to end the program (SIGINT, SIGTERM) in a run
// without a window; a windowed run gets them through its window (as a close).
#pragma once

// Installs the handlers (once; later calls do nothing).
void Port_InstallEndSignals();
// True once for each request that arrived since the last call.
bool Port_TakeEndSignal();
