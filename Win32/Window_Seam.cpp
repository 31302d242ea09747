// SEAM: the main window and its message pump are not built yet; the start
// sequence and game window of the main-loop subsystem replace this file.
#include "Win32/Loomcraft.h"

namespace {
bool g_WindowSeamQuitPosted = false;
} // namespace

// There is no window to post to yet: the request is only recorded.
void Window_PostQuit()
{
    g_WindowSeamQuitPosted = true;
}

bool WindowSeam_QuitPosted()
{
    return g_WindowSeamQuitPosted;
}

void WindowSeam_ClearQuit()
{
    g_WindowSeamQuitPosted = false;
}
