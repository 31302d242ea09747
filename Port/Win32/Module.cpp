#include "Port/Win32/Module.h"

#include <dlfcn.h>
#include <cerrno>
#include <unistd.h>

bool Port_GetModuleFileName(char* out, size_t size)
{
    if (out == nullptr || size == 0) return false;
    out[0] = '\0';
    const ssize_t n = readlink("/proc/self/exe", out, size - 1);
    if (n <= 0 || static_cast<size_t>(n) >= size - 1) {
        out[0] = '\0';
        return false;
    }
    out[n] = '\0';
    return true;
}

PortLibrary* Port_LoadLibrary(const char* path)
{
    // A name without "/" would make the loader search its own folders.
    if (path == nullptr || path[0] != '/') {
        errno = EINVAL;
        return nullptr;
    }
    void* library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    // errno tells why: the file's own access error, else not a loadable library.
    if (library == nullptr && access(path, R_OK) == 0) errno = ENOEXEC;
    return static_cast<PortLibrary*>(library);
}

void* Port_GetProcAddress(PortLibrary* library, const char* name)
{
    if (library == nullptr || name == nullptr) return nullptr;
    return dlsym(library, name);
}

void Port_FreeLibrary(PortLibrary* library)
{
    if (library != nullptr) dlclose(library);
}
