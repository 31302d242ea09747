// The running program's own file.
#pragma once

#include <cstddef>

// Writes the full path of the program's executable (UTF-8) into `out`;
// false (and an empty text) when it cannot be found or does not fit.
bool Port_GetModuleFileName(char* out, size_t size);
