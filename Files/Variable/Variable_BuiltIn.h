// The built-in variables: what loading calls.
#pragma once

// Works out the working_directory text from the game file's path (only the
// first time it is called).
void BuiltIn_InitWorkingDirectory(const char* gameFilePath);

// Module initialisation: clears the built-in variable registry, then
// registers the instance variables and the global variables.
void BuiltInVariable_Init();
