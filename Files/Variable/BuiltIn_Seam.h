// Values the built-in variables read from subsystems that are not built yet
// (see BuiltIn_Seam.cpp).
#pragma once

#include <cstdint>

// The frame rate measured for the last frame.
double BuiltInSeam_FpsReal();
