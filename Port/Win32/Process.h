// Starting programs and opening files and addresses with the desktop's
// handler (what the runner did with CreateProcessW and ShellExecuteW), over
// posix_spawn with an argument vector: no shell ever reads the texts.
#pragma once

struct PortProcess;

// Splits a command-line text into arguments the Windows way: blanks separate
// them, double quotes group blanks into one (the quotes are dropped) and \"
// is a literal quote. Returns the count; the arguments are written one after
// another, each with its terminating zero, into `out` (at least as long as
// the text plus one byte per argument), and their starts into `starts`.
int Port_SplitCommandLine(const char* text, char* out, const char** starts, int maxArguments);

// Starts a program (looked up in PATH when it has no "/") with its arguments
// (arguments[0] is the program's name; the list ends with null) in `folder`
// (null or empty: the current folder). Null when it cannot be started.
PortProcess* Port_StartProcess(const char* program, const char* const* arguments, const char* folder);
// True while the process runs; false once it has ended.
bool Port_ProcessRunning(PortProcess* process);
// Forgets the process without ending it (an ended process is collected
// then or whenever it ends).
void Port_CloseProcess(PortProcess* process);

// True when `path` names an executable file (not a folder).
bool Port_IsExecutableFile(const char* path);
// Hands a file, folder or address to the desktop's opener ("xdg-open");
// true when the opener was started.
bool Port_OpenWithDesktop(const char* target, const char* folder);
// Test aid: a routine that answers in place of the desktop's opener (null
// restores the opener).
void Port_SetDesktopOpenerFake(bool (*fake)(const char* target, const char* folder));
