// The program's own path.
#pragma once

// The full path of the program's file (at most 1,024 bytes), worked out once
// and kept; an empty text when it cannot be found.
const char* GetExecutablePath();
