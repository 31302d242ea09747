// Ending the process after a fatal error with a chosen exit code (the
// interpreter's errors end it with -1); Runner_FatalExit in Run_Global.h is
// this with exit code 1.
#pragma once

// Runs the shut-down hook (once) and ends the process with the exit code.
[[noreturn]] void Runner_FatalExitWithCode(int exitCode);
