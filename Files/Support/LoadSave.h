// Mapping of file names into the game-file folder ("bundle") and the save
// location, and whole-file reads from either.
#pragma once

#include <cstddef>
#include <cstdint>

class IniFile;

// The name's path in the game-file folder / the save location (empty when
// refused), written into `out` (at most `size` bytes with the zero).
void LoadSave_BundlePath(char* out, size_t size, const char* name);
void LoadSave_SavePath(char* out, size_t size, const char* name);
// Whether the mapped file opens for reading.
bool LoadSave_BundleFileExists(const char* name);
bool LoadSave_SaveFileExists(const char* name);
// The whole mapped file as a new memory-manager block (at least 1 byte,
// cleared), its length in *length; null when it cannot be read.
uint8_t* LoadSave_ReadBundleFile(const char* name, uint32_t* length);
uint8_t* LoadSave_ReadSaveFile(const char* name, uint32_t* length);
// Hook after "options.ini" is read (nothing in this runner).
void LoadSave_ApplyOptions(IniFile* ini);
