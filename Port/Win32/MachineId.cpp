#include "Port/Win32/MachineId.h"

#include <cstdio>
#include <cstring>

namespace {
const char* g_MachineIdFirst = "/etc/machine-id";
const char* g_MachineIdSecond = "/var/lib/dbus/machine-id";

bool MachineIdRead(const char* path, std::string* out)
{
    if (path == nullptr) return false;
    FILE* f = std::fopen(path, "rb");
    if (f == nullptr) return false;
    char line[1025] = {};
    const size_t n = std::fread(line, 1, sizeof line - 1, f);
    std::fclose(f);
    line[n] = '\0';
    size_t end = std::strcspn(line, "\r\n");
    while (end > 0 && (line[end - 1] == ' ' || line[end - 1] == '\t')) --end;
    if (end == 0) return false;
    out->assign(line, end);
    return true;
}
} // namespace

std::string Platform_GetMachineId()
{
    std::string id;
    if (MachineIdRead(g_MachineIdFirst, &id) || MachineIdRead(g_MachineIdSecond, &id)) return id;
    return "NOT SUPPORTED";
}

void Platform_SetMachineIdFiles(const char* first, const char* second)
{
    g_MachineIdFirst = first != nullptr ? first : "/etc/machine-id";
    g_MachineIdSecond = second != nullptr ? second : "/var/lib/dbus/machine-id";
    if (first != nullptr && second == nullptr) g_MachineIdSecond = nullptr;
}
