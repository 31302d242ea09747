// Names of events (type, subtype): a short name, from which the names of
// compiled event code are built, and a long description for runtime error
// reports. Texts that are formatted live in static buffers (512 bytes for
// event names, 64 for key names) that the next call overwrites.
#pragma once

#include <cstdint>

// "Create", "Alarm 3", "press A-key" ...; "<Unknown Event>" for a type
// outside 0..10.
const char* Event_ShortName(int32_t type, int32_t subtype);
// "Create Event", "Key Press Event for A-key Key" ...; "<Unknown Event>" for
// a type outside 0..10.
const char* Event_LongName(int32_t type, int32_t subtype);

// The subtype tables.
const char* Event_KeyName(int32_t key);
const char* Event_MouseName(int32_t subtype);
const char* Event_OtherName(int32_t subtype);
const char* Event_AsyncName(int32_t subtype);
// 1 "Begin", 2 "End", anything else "".
const char* Event_StepKindName(int32_t subtype);
