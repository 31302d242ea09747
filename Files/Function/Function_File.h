// The file handles of the binary-file and text-file built-ins: what the
// shut-down calls.
#pragma once

// Closes every open file slot (a file opened for writing is written back).
void File_CloseAll();
