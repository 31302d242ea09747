#include "Port/Win32/Module.h"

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
