// The two shell operations of the input module: opening a file or address
// with its handler, and starting a program. Parameters are split into
// arguments the Windows way and handed over as an argument vector; no shell
// reads them.
#include <cstring>
#include <vector>

#include "Files/IO/IO_Main.h"
#include "Port/Win32/Process.h"
#include "Port/Win32/System.h"
#include "Win32/Loomcraft.h"

namespace {

// Starts the program with the parameters split into arguments; null when it
// cannot be started.
PortProcess* IOShell_Start(const char* program, const char* parameters, const char* folder)
{
    const size_t length = parameters != nullptr ? std::strlen(parameters) : 0;
    // At most one argument per two characters of the text, each with its zero.
    const int maxArguments = static_cast<int>(length / 2 + 1);
    std::vector<char> text(2 * length + 2);
    std::vector<const char*> arguments(static_cast<size_t>(maxArguments) + 2, nullptr);
    arguments[0] = program;
    const int count = Port_SplitCommandLine(parameters, text.data(), arguments.data() + 1, maxArguments);
    arguments[static_cast<size_t>(count) + 1] = nullptr;
    return Port_StartProcess(program, arguments.data(), folder);
}

} // namespace

bool ShellOpen(const char* file, const char* parameters, const char* folder)
{
    if (file == nullptr || file[0] == '\0') return false;
    // A program is started with the parameters; anything else (a document, a
    // folder, an address) goes to the desktop's opener.
    if (Port_IsExecutableFile(file)) {
        PortProcess* process = IOShell_Start(file, parameters, folder);
        if (process == nullptr) return false;
        Port_CloseProcess(process);
        return true;
    }
    return Port_OpenWithDesktop(file, folder);
}

bool RunProcess(const char* program, const char* parameters, const char* folder, bool wait)
{
    if (program == nullptr) return false;
    PortProcess* process = IOShell_Start(program, parameters, folder);
    if (process == nullptr) return false;
    if (wait) {
        while (Port_ProcessRunning(process)) {
            PumpWindowMessages();
            Port_Sleep(50);
        }
    }
    Port_CloseProcess(process);
    return true;
}
