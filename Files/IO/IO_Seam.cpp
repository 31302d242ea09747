// SEAM: the input module is not built yet; the input state of the input
// subsystem (keyboard, mouse, virtual keys, record and playback) replaces it.
#include "Files/IO/IO_Main.h"
#include "Files/Runner/Runner_SeamLog.h"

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

// No virtual keys yet: the reading is recorded only.
void IO_LoadVirtualKeysFromIni(IniFile* /*ini*/)
{
    SeamLog_Record("IO_LoadVirtualKeysFromIni");
}

// ---- Input from the window procedure: recorded only --------------------------------
namespace {
constexpr int kIOSeamCapacity = 1024;
SIOSeamCall g_IOSeamCalls[kIOSeamCapacity];
int g_IOSeamCallCount = 0;

void IOSeam_Record(EIOSeamCall kind, int32_t a, int32_t b = 0, int32_t c = 0)
{
    if (g_IOSeamCallCount < kIOSeamCapacity) g_IOSeamCalls[g_IOSeamCallCount++] = {kind, a, b, c};
}
} // namespace

void IO_OnKeyDown(int32_t key, bool repeat)
{
    IOSeam_Record(IOSEAM_KEY_DOWN, key, repeat ? 1 : 0);
}

void IO_OnKeyUp(int32_t key)
{
    IOSeam_Record(IOSEAM_KEY_UP, key);
}

void IO_OnChar(uint16_t character)
{
    IOSeam_Record(IOSEAM_CHAR, character);
}

void IO_OnMouseDown(int32_t button, int32_t x, int32_t y)
{
    IOSeam_Record(IOSEAM_MOUSE_DOWN, button, x, y);
}

void IO_OnMouseUp(int32_t button, int32_t x, int32_t y)
{
    IOSeam_Record(IOSEAM_MOUSE_UP, button, x, y);
}

bool IO_OnWheelUp(uint32_t keyFlags, int32_t x, int32_t y)
{
    IOSeam_Record(IOSEAM_WHEEL_UP, static_cast<int32_t>(keyFlags), x, y);
    return true;
}

bool IO_OnWheelDown(uint32_t keyFlags, int32_t x, int32_t y)
{
    IOSeam_Record(IOSEAM_WHEEL_DOWN, static_cast<int32_t>(keyFlags), x, y);
    return true;
}

void IO_SetCollectedMousePosition(int32_t x, int32_t y)
{
    IOSeam_Record(IOSEAM_MOUSE_MOVE, 0, x, y);
}

int IOSeam_CallCount()
{
    return g_IOSeamCallCount;
}

const SIOSeamCall* IOSeam_Call(int index)
{
    return index >= 0 && index < g_IOSeamCallCount ? &g_IOSeamCalls[index] : nullptr;
}

void IOSeam_ClearCalls()
{
    g_IOSeamCallCount = 0;
}

// ---- Program entry and the frame loop: recorded only ---------------------------------
void IO_Init()
{
    SeamLog_Record("IO_Init");
}

void IO_TakePointerSnapshot()
{
    SeamLog_Record("IO_TakePointerSnapshot");
}

void IO_Update()
{
    SeamLog_Record("IO_Update");
}

void IO_DrawVirtualKeys()
{
    SeamLog_Record("IO_DrawVirtualKeys");
}

void IO_End()
{
    SeamLog_Record("IO_End");
}

void IO_ClearPendingPointers()
{
    SeamLog_Record("IO_ClearPendingPointers");
}
