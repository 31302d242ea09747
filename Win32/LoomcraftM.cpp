// The process entry: the program's arguments become the command-line text
// that program entry parses (the program's path first, an argument with
// blanks in double quotes), and the restart loop runs.
#include <malloc.h>

#include "Platform/MemoryManager.h"
#include "Win32/CommandLine.h"
#include "Win32/Loomcraft.h"

int main(int argc, char** argv)
{
    // The software rasteriser allocates large buffers every frame: keeping
    // them in the heap instead of fresh mappings, and not giving the heap's
    // top back after every frame, almost doubles what it can draw at 60 fps.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);

    char* commandLine = CommandLine_FromArguments(argc, argv);
    const int result = WinMain(commandLine);
    MemoryManager_Free(commandLine);
    return result;
}
