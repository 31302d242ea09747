// Names of events (type, subtype).
#pragma once

#include <cstdint>

// The long description of an event, used in runtime error reports. The text
// lives in a static buffer that the next call overwrites.
const char* Event_LongName(int32_t type, int32_t number);
