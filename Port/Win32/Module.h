// The running program's own file.
#pragma once

#include <cstddef>

// Writes the full path of the program's executable (UTF-8) into `out`;
// false (and an empty text) when it cannot be found or does not fit.
bool Port_GetModuleFileName(char* out, size_t size);

// ---- Libraries loaded at run time ------------------------------------------------
struct PortLibrary;
// Loads the shared library at exactly this path (never searched for); null
// when it cannot be loaded, with errno saying why (ENOENT, EACCES, ENOEXEC).
PortLibrary* Port_LoadLibrary(const char* path);
// The address of an exported symbol, or null.
void* Port_GetProcAddress(PortLibrary* library, const char* name);
void Port_FreeLibrary(PortLibrary* library);
