// This machine's identifier, for data that only the machine which wrote it
// may read back.
#pragma once

#include <string>

// The systemd machine identifier ("/etc/machine-id", or the D-Bus copy),
// the same on every run on one machine; "NOT SUPPORTED" when neither can be
// read. Never log or show it.
std::string Platform_GetMachineId();
// Tests point the look-up at other files (copied; null restores the system
// ones, a null second with a first one reads no second file).
void Platform_SetMachineIdFiles(const char* first, const char* second);
