#include "Port/Win32/MessageBox.h"

#include <cstdio>

void Port_MessageBox(const char* title, const char* text, unsigned /*flags*/)
{
    // The windowed dialog comes with the window layer; until then every box
    // is written where a person running the program can read it.
    std::fprintf(stderr, "[%s] %s\n", title ? title : "", text ? text : "");
    std::fflush(stderr);
}
