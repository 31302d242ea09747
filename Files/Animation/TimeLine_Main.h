// Time-line resources.
#pragma once

#include <cstdint>

// The name of time line `index`, or "<undefined>" when there is none.
const char* TimeLine_NameOf(int32_t index);
