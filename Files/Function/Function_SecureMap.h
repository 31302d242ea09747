// The machine tag of secure map files (ds_map_secure_save / _load).
#pragma once

#include <string>

// This machine's 80 lower-case hexadecimal digits, built anew on each call
// and never stored.
std::string DsMap_MachineTag();
// True when all 80 bytes equal this machine's tag.
bool DsMap_MachineTagMatches(const char* bytes80);
