// Program entry. The start sequence (game data, window, frame loop) is built
// on top of the runtime core; until it is, the program says so and stops.
#include <cstdio>
#include <string_view>

#include "Files/Code/Code_Error.h"

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "-headless") g_Headless = true;
    DebugConsole.Output("Loomcraft runner\n");
    DebugConsole.Output("The runtime core is in place; loading and running a game is not available yet.\n");
    return 0;
}
