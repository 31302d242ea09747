// Object resources: the table of object definitions.
#pragma once

#include <cstdint>

// The name of object `index`, or "<undefined>" when there is none.
const char* Object_NameOf(int32_t index);
