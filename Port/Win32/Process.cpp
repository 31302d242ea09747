#include "Port/Win32/Process.h"

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

struct PortProcess {
    pid_t pid;
    bool ended;
};

int Port_SplitCommandLine(const char* text, char* out, const char** starts, int maxArguments)
{
    int count = 0;
    if (text == nullptr) return 0;
    const char* p = text;
    while (count < maxArguments) {
        while (*p == ' ' || *p == '\t') ++p;
        if (*p == '\0') break;
        starts[count++] = out;
        bool quoted = false;
        while (*p != '\0' && (quoted || (*p != ' ' && *p != '\t'))) {
            if (p[0] == '\\' && p[1] == '"') {
                *out++ = '"';
                p += 2;
            } else if (*p == '"') {
                quoted = !quoted;
                ++p;
            } else {
                *out++ = *p++;
            }
        }
        *out++ = '\0';
    }
    return count;
}

PortProcess* Port_StartProcess(const char* program, const char* const* arguments, const char* folder)
{
    if (program == nullptr || program[0] == '\0') return nullptr;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (folder != nullptr && folder[0] != '\0') posix_spawn_file_actions_addchdir_np(&actions, folder);
    pid_t pid = 0;
    // posix_spawn takes the vectors as non-const for historical reasons only.
    char* const* argv = const_cast<char* const*>(arguments);
    const int error = std::strchr(program, '/') != nullptr
                          ? posix_spawn(&pid, program, &actions, nullptr, argv, environ)
                          : posix_spawnp(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return nullptr;
    // A child that could not change to the folder or run the program ends at
    // once with 127 (glibc reports most such failures as the error above).
    return new PortProcess{pid, false};
}

bool Port_ProcessRunning(PortProcess* process)
{
    if (process == nullptr || process->ended) return false;
    int status = 0;
    const pid_t result = waitpid(process->pid, &status, WNOHANG);
    if (result == 0) return true;
    if (result == -1 && errno == EINTR) return true;
    process->ended = true;
    return false;
}

void Port_CloseProcess(PortProcess* process)
{
    if (process == nullptr) return;
    if (Port_ProcessRunning(process)) {
        const pid_t pid = process->pid;
        std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    }
    delete process;
}

bool Port_IsExecutableFile(const char* path)
{
    struct stat info;
    if (path == nullptr || stat(path, &info) != 0 || !S_ISREG(info.st_mode)) return false;
    return access(path, X_OK) == 0;
}

namespace {
bool (*g_DesktopOpenerFake)(const char*, const char*) = nullptr;
} // namespace

void Port_SetDesktopOpenerFake(bool (*fake)(const char* target, const char* folder))
{
    g_DesktopOpenerFake = fake;
}

bool Port_OpenWithDesktop(const char* target, const char* folder)
{
    if (target == nullptr || target[0] == '\0') return false;
    if (g_DesktopOpenerFake != nullptr) return g_DesktopOpenerFake(target, folder);
    const char* const arguments[] = {"xdg-open", target, nullptr};
    PortProcess* process = Port_StartProcess("xdg-open", arguments, folder);
    if (process == nullptr) return false;
    Port_CloseProcess(process);
    return true;
}
