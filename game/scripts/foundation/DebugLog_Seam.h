// What the stand-in of the debug log was given (see DebugLog_Seam.cpp).
#pragma once

#include <string>
#include <vector>

// The messages debug_log_add was called with, oldest first, and their reset.
const std::vector<std::string>& DebugLogSeam_Messages();
void DebugLogSeam_Clear();
