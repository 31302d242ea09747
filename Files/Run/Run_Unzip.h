// Extracting a zip archive into a folder of the save location.
#pragma once

#include <cstdint>

// Extracts every entry of the archive to "<folder>/<entry name>" in the save
// location; the first nameCount paths are also written into `names` at
// i * nameStride (at most nameStride - 1 characters each). Entries whose
// names climb out of the folder ("..") or are absolute are not extracted.
// Returns the archive's entry count, 0 when it cannot be opened.
int32_t Command_Unzip(const char* zipPath, const char* folder, int32_t nameCount, int32_t nameStride, char* names);
