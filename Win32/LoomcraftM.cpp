// The process entry: the program's arguments become the command-line text
// that program entry parses (the program's path first, an argument with
// blanks in double quotes), and the restart loop runs. The compiled game
// linked into the program is the game itself with its stand-in data
// embedded; built with LOOMCRAFT_DEMO it is the small demo game instead.
#include <malloc.h>

#include "Files/Code/Code_Main.h"
#include "Platform/MemoryManager.h"
#include "Win32/CommandLine.h"
#include "Win32/Loomcraft.h"
#ifdef LOOMCRAFT_DEMO
#include "demo/Demo_Game.h"
#else
#include <cstdint>

#include "Files/Runner/Runner_Form.h"
#include "game/support/Support_Code.h"

// The game's data block, generated at build time (tools/Embed_File.cpp).
extern const uint8_t g_GameData[];
extern const uint32_t g_GameDataSize;

namespace {

// The game's compiled record with the embedded data. Leaves the record
// cleared when the command line named a game file (or one was found beside
// the program): that game runs instead.
void Game_FillCompiledGame(SCompiledGameInfo* info)
{
    if (g_GameFilePath != nullptr && g_GameFilePath[0] != '\0') return;
    qvx::FillCompiledGame(info, g_GameData, g_GameDataSize);
}

} // namespace
#endif

int main(int argc, char** argv)
{
    // The software rasteriser allocates large buffers every frame: keeping
    // them in the heap instead of fresh mappings, and not giving the heap's
    // top back after every frame, almost doubles what it can draw at 60 fps.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);

#ifdef LOOMCRAFT_DEMO
    // The embedded demo game runs unless another game file is named.
    Code_SetCompiledGameFill(Demo_FillCompiledGame);
#else
    Code_SetCompiledGameFill(Game_FillCompiledGame);
#endif

    char* commandLine = CommandLine_FromArguments(argc, argv);
    const int result = WinMain(commandLine);
    MemoryManager_Free(commandLine);
    return result;
}
