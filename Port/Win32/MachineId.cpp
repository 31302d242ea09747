#include "Port/Win32/MachineId.h"

#include <cstdio>
#include <cstring>

namespace {
constexpr const char* kMachineIdFirst = "/etc/machine-id";
constexpr const char* kMachineIdSecond = "/var/lib/dbus/machine-id";
// Copies of the files to read (empty: none).
std::string g_MachineIdFirst = kMachineIdFirst;
std::string g_MachineIdSecond = kMachineIdSecond;

bool MachineIdRead(const std::string& path, std::string* out)
{
    if (path.empty()) return false;
    FILE* f = std::fopen(path.c_str(), "rb");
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
    g_MachineIdFirst = first != nullptr ? first : kMachineIdFirst;
    g_MachineIdSecond = second != nullptr ? second : kMachineIdSecond;
    if (first != nullptr && second == nullptr) g_MachineIdSecond.clear();
}
