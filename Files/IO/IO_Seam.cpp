// SEAM: the input module is not built yet; the input state of the input
// subsystem (keyboard, mouse, virtual keys, record and playback) replaces it.
#include "Files/IO/IO_Main.h"

namespace {
int g_IOSeamClearCount = 0;
} // namespace

// There is no input state to clear yet; the call is counted so that callers
// can be checked.
void IO_Clear()
{
    ++g_IOSeamClearCount;
}

int IO_ClearCallCount()
{
    return g_IOSeamClearCount;
}
