#include "Win32/Window_Main.h"

#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Debug/InputQuery.h"
#include "Files/Function/Function_Interaction.h"
#include "Files/Function/Vurl_Functions.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/IO/Gamepad_Class.h"
#include "Files/IO/IO_Main.h"
#include "Files/Option/Option_Main.h"
#include "Files/Run/Run_Global.h"
#include "Files/Runner/Runner_Form.h"
#include "Port/Win32/Window.h"
#include "Win32/Loomcraft.h"

PortWindow* g_MainWindow = nullptr;
bool g_MainWindowDestroyed = false;
int32_t g_WindowClientWidth = 640;
int32_t g_WindowClientHeight = 480;
int32_t g_WindowedWidth = 640;
int32_t g_WindowedHeight = 480;
int32_t g_WindowOuterWidth = 0;
int32_t g_WindowOuterHeight = 0;
uint32_t g_WindowStyle = 0;
uint8_t g_WindowFocus = 0;
uint8_t g_WindowSizing = 0;
uint8_t g_WindowSkipFirstSize = 1;
uint8_t g_WindowSizeChangedByUser = 0;
int32_t g_PendingWindowWidth = -1;
int32_t g_PendingWindowHeight = -1;
int32_t g_PendingDisplayCountdown = 0;
int32_t g_WindowMinWidth = 0;
int32_t g_WindowMaxWidth = 0;
int32_t g_WindowMinHeight = 0;
int32_t g_WindowMaxHeight = 0;
int32_t g_MouseCaptureCount = 0;
int32_t g_RightShiftScanCode = 0;
PortCursor* g_ClientCursor = nullptr;
PortCursor* g_WindowCursors[WINDOW_CURSOR_COUNT] = {};
int32_t cursor = 0;

namespace {

constexpr const char* kWindowClassName = "QJLoomcraftQJ";
constexpr int32_t kWindowResizeCountdown = 10;

// The system cursor of each cursor-table slot; slot 1 is "none".
constexpr int kWindowNoCursorSlot = 1;
constexpr EPortSystemCursor kWindowCursorShapes[WINDOW_CURSOR_COUNT] = {
    PORT_CURSOR_ARROW,    PORT_CURSOR_ARROW,  PORT_CURSOR_CROSS,       PORT_CURSOR_IBEAM,   PORT_CURSOR_SIZENESW,
    PORT_CURSOR_SIZENS,   PORT_CURSOR_SIZENWSE, PORT_CURSOR_SIZEWE,    PORT_CURSOR_UPARROW, PORT_CURSOR_WAIT,
    PORT_CURSOR_HAND,     PORT_CURSOR_NO,     PORT_CURSOR_APPSTARTING, PORT_CURSOR_HELP,    PORT_CURSOR_SIZEALL,
};

void WindowMain_FreeCursors()
{
    for (PortCursor*& c : g_WindowCursors) {
        Port_FreeCursor(c);
        c = nullptr;
    }
    g_ClientCursor = nullptr;
}

// Schedules a resize to the client size, applied by the frame loop: the
// device reset takes the pending size as its back-buffer size and leaves the
// window where the user put it.
void WindowMain_ScheduleResize(int32_t width, int32_t height)
{
    g_WindowSizeChangedByUser = 1;
    g_KeepPosition = true;
    g_PendingWindowWidth = width;
    g_PendingWindowHeight = height;
    g_PendingDisplayCountdown = kWindowResizeCountdown;
}

intptr_t WindowMain_OnSize(PortWindow* window, uint32_t message, uintptr_t wparam, intptr_t lparam)
{
    if (!g_WindowSizing && !Window_GetFullscreen() && (wparam == SIZE_RESTORED || wparam == SIZE_MAXIMIZED)) {
        if (g_WindowSkipFirstSize) {
            g_WindowSkipFirstSize = 0;
        } else {
            const int32_t width = static_cast<int32_t>(Port_LowWord(static_cast<uintptr_t>(lparam)));
            const int32_t height = static_cast<int32_t>(Port_HighWord(static_cast<uintptr_t>(lparam)));
            if (width == 0)
                WindowMain_ScheduleResize(-1, -1);
            else
                WindowMain_ScheduleResize(width, height);
        }
    }
    return Port_DefWindowProc(window, message, wparam, lparam);
}

intptr_t WindowMain_OnMinMaxInfo(PortWindow* window, uint32_t message, uintptr_t wparam, intptr_t lparam)
{
    PortMinMaxInfo* info = reinterpret_cast<PortMinMaxInfo*>(lparam);
    if (info != nullptr && g_WindowClientWidth > 0) {
        const int32_t frameWidth = g_WindowOuterWidth - g_WindowClientWidth;
        const int32_t frameHeight = g_WindowOuterHeight - g_WindowClientHeight;
        if (g_WindowMinWidth > 0) info->minTrackSize.x = g_WindowMinWidth + frameWidth;
        if (g_WindowMinHeight > 0) info->minTrackSize.y = g_WindowMinHeight + frameHeight;
        if (g_WindowMaxWidth > 0) info->maxTrackSize.x = g_WindowMaxWidth + frameWidth;
        if (g_WindowMaxHeight > 0) info->maxTrackSize.y = g_WindowMaxHeight + frameHeight;
    }
    return Port_DefWindowProc(window, message, wparam, lparam);
}

// Key down of WM_KEYDOWN and WM_SYSKEYDOWN: the modifier keys report their
// generic code, then the code of the side.
void WindowMain_OnKeyDown(uint32_t message, uintptr_t wparam, intptr_t lparam)
{
    const uint32_t data = static_cast<uint32_t>(lparam);
    const bool repeat = (data & KEYDATA_REPEAT) != 0;
    const bool extended = (data & KEYDATA_EXTENDED) != 0;
    const int32_t key = static_cast<int32_t>(wparam);
    switch (key) {
    case VK_MENU:
        Window_OnKeyDown(VK_MENU, repeat);
        Window_OnKeyDown(extended ? VK_RMENU : VK_LMENU, repeat);
        break;
    case VK_CONTROL:
        Window_OnKeyDown(VK_CONTROL, repeat);
        Window_OnKeyDown(extended ? VK_RCONTROL : VK_LCONTROL, repeat);
        break;
    case VK_SHIFT: {
        Window_OnKeyDown(VK_SHIFT, repeat);
        // The side comes from the key's own scan code: the right Shift key
        // reports its code, which its release is matched against.
        const int32_t scan = static_cast<int32_t>(data & KEYDATA_SCANCODE_MASK);
        if (scan == static_cast<int32_t>(SCANCODE_RSHIFT << 16)) {
            g_RightShiftScanCode = scan;
            Window_OnKeyDown(VK_RSHIFT, repeat);
        } else {
            Window_OnKeyDown(VK_LSHIFT, repeat);
        }
        break;
    }
    default:
        if (key == VK_F4 && message == WM_SYSKEYDOWN && g_RunnerChildGame) RequestGameEnd();
        Window_OnKeyDown(key, repeat);
        break;
    }
}

void WindowMain_OnKeyUp(uintptr_t wparam, intptr_t lparam)
{
    const uint32_t data = static_cast<uint32_t>(lparam);
    const bool extended = (data & KEYDATA_EXTENDED) != 0;
    const int32_t key = static_cast<int32_t>(wparam);
    switch (key) {
    case VK_MENU:
        Window_OnKeyUp(VK_MENU);
        Window_OnKeyUp(extended ? VK_RMENU : VK_LMENU);
        break;
    case VK_CONTROL:
        Window_OnKeyUp(VK_CONTROL);
        Window_OnKeyUp(extended ? VK_RCONTROL : VK_LCONTROL);
        break;
    case VK_SHIFT:
        Window_OnKeyUp(VK_SHIFT);
        Window_OnKeyUp(static_cast<int32_t>(data & KEYDATA_SCANCODE_MASK) == g_RightShiftScanCode ? VK_RSHIFT
                                                                                                   : VK_LSHIFT);
        break;
    default: Window_OnKeyUp(key); break;
    }
}

// The client area's position of a mouse message (both words signed: a
// captured mouse can be left of or above the window).
void WindowMain_MousePosition(intptr_t lparam, int32_t* x, int32_t* y)
{
    *x = Port_LowWordSigned(lparam);
    *y = Port_HighWordSigned(lparam);
}

} // namespace

// ---- Creating and destroying -------------------------------------------------------------

void CreateMainWindow(int32_t width, int32_t height)
{
    const uint32_t flags = g_GameInfoFlags;
    if (g_Headless) {
        g_WindowClientWidth = g_WindowedWidth = width;
        g_WindowClientHeight = g_WindowedHeight = height;
        g_WindowOuterWidth = width;
        g_WindowOuterHeight = height;
        return;
    }

    int32_t screenWidth = 0, screenHeight = 0;
    const bool haveScreen = Port_GetScreenSize(&screenWidth, &screenHeight);
    const int32_t frameHeight =
        (flags & INFO_FLAG_BORDERLESS) ? 0 : Port_GetCaptionHeight() + 2 * Port_GetSizingFrameHeight();
    int32_t clientWidth = width;
    int32_t clientHeight = height;
    if (haveScreen) {
        if (clientWidth > screenWidth) clientWidth = screenWidth;
        if (clientHeight > screenHeight - frameHeight) clientHeight = screenHeight - frameHeight;
    }
    g_WindowClientWidth = g_WindowedWidth = clientWidth;
    g_WindowClientHeight = g_WindowedHeight = clientHeight;

    if (flags & INFO_FLAG_BORDERLESS)
        g_WindowStyle = WS_POPUP;
    else if (flags & INFO_FLAG_RESIZABLE)
        g_WindowStyle = WS_OVERLAPPEDWINDOW;
    else
        g_WindowStyle = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    const uint32_t createStyle = (flags & INFO_FLAG_START_FULLSCREEN) ? WS_POPUP : g_WindowStyle;

    PortRect rect;
    rect.left = (screenWidth - clientWidth) / 2;
    rect.top = (screenHeight - clientHeight) / 2;
    rect.right = rect.left + clientWidth;
    rect.bottom = rect.top + clientHeight;
    DebugConsole.Output("AdjustWindowRectEx\n");
    Port_AdjustWindowRect(&rect, createStyle);
    g_WindowOuterWidth = rect.right - rect.left;
    g_WindowOuterHeight = rect.bottom - rect.top;

    DebugConsole.Output("RegisterClassEx\n");
    if (!Port_RegisterClass(kWindowClassName, MainWindowProc)) DebugConsole.Output("RegisterClassEx failed\n");

    DebugConsole.Output("CreateWindowEx\n");
    PortWindow* window = Port_CreateWindow(kWindowClassName, "", createStyle, rect.left, rect.top, g_WindowOuterWidth,
                                           g_WindowOuterHeight);
    if (window == nullptr) {
        ErrorConsole.Output("Failed to create mainwindow\n");
        return;
    }
    g_MainWindow = window;
    g_MainWindowDestroyed = false;
    Window_SetCaption(g_pGameDisplayName);

    for (int i = 0; i < WINDOW_CURSOR_COUNT; ++i)
        g_WindowCursors[i] = i == kWindowNoCursorSlot ? nullptr : Port_LoadSystemCursor(kWindowCursorShapes[i]);
    if ((flags & INFO_FLAG_SHOW_CURSOR) && g_ShowCursor) {
        g_ClientCursor = g_WindowCursors[0];
        Port_SetCursor(g_ClientCursor);
        cursor = 0;
    } else {
        g_ClientCursor = nullptr;
        Port_SetCursor(nullptr);
        cursor = -1;
    }
}

void DestroyMainWindow()
{
    WindowMain_FreeCursors();
    if (g_MainWindow != nullptr) Port_DestroyWindow(g_MainWindow);
    g_MainWindow = nullptr;
    g_MainWindowDestroyed = true;
}

// ---- Input -----------------------------------------------------------------------------------

void Window_OnKeyDown(int32_t key, bool repeat)
{
    IO_OnKeyDown(key, repeat);
}

void Window_OnKeyUp(int32_t key)
{
    IO_OnKeyUp(key);
}

void Window_OnMouseDown(uint32_t message, intptr_t lparam)
{
    const int32_t button = message == WM_RBUTTONDOWN ? 2 : message == WM_MBUTTONDOWN ? 3 : 1;
    if (++g_MouseCaptureCount == 1) Port_SetCapture(g_MainWindow);
    int32_t x, y;
    WindowMain_MousePosition(lparam, &x, &y);
    IO_OnMouseDown(button, x, y);
}

void Window_OnMouseUp(uint32_t message, intptr_t lparam)
{
    const int32_t button = (message == WM_RBUTTONUP || message == WM_NCRBUTTONUP)   ? 2
                           : (message == WM_MBUTTONUP || message == WM_NCMBUTTONUP) ? 3
                                                                                    : 1;
    if (--g_MouseCaptureCount <= 0) {
        g_MouseCaptureCount = 0;
        Port_ReleaseCapture();
    }
    int32_t x, y;
    WindowMain_MousePosition(lparam, &x, &y);
    IO_OnMouseUp(button, x, y);
}

intptr_t Window_OnMouseWheel(uint32_t keyFlags, int32_t delta, intptr_t lparam)
{
    int32_t x, y;
    WindowMain_MousePosition(lparam, &x, &y);
    bool taken = false;
    if (delta > 0)
        taken = IO_OnWheelUp(keyFlags, x, y);
    else if (delta < 0)
        taken = IO_OnWheelDown(keyFlags, x, y);
    return taken ? 0 : 1;
}

void Window_BringToFront()
{
    if (g_MainWindow == nullptr) return;
    Port_ShowWindow(g_MainWindow, true);
    Port_SetFocus(g_MainWindow);
}

// ---- The message procedure ----------------------------------------------------------------

intptr_t MainWindowProc(PortWindow* window, uint32_t message, uintptr_t wparam, intptr_t lparam)
{
    switch (message) {
    case WM_DESTROY:
        Port_PostMessage(window, WM_QUIT, 0, 0);
        if (window == g_MainWindow) g_MainWindow = nullptr;
        break;
    case WM_SIZE: return WindowMain_OnSize(window, message, wparam, lparam);
    case WM_ACTIVATE:
        if (Port_LowWord(wparam) == WA_INACTIVE && lparam == 0) Platform_SignalPauseEvent();
        break;
    case WM_SETFOCUS: g_WindowFocus = 1; return 0;
    case WM_KILLFOCUS: g_WindowFocus = 0; return 0;
    case WM_CLOSE: Port_DestroyWindow(window); return 0;
    case WM_ACTIVATEAPP: g_WindowFocus = wparam != 0 ? 1 : 0; break;
    case WM_SETCURSOR:
        if (Port_LowWord(static_cast<uintptr_t>(lparam)) == HTCLIENT) {
            Port_SetCursor(g_ShowCursor ? g_ClientCursor : nullptr);
            return 1;
        }
        break;
    case WM_GETMINMAXINFO: return WindowMain_OnMinMaxInfo(window, message, wparam, lparam);
    case WM_NCACTIVATE:
        if (g_WindowFocus == 0 && wparam == 1) {
            g_WindowFocus = 1;
            Port_SetFocus(window);
        }
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // No default processing: Alt+F4 does not close the window by itself.
        WindowMain_OnKeyDown(message, wparam, lparam);
        return 0;
    case WM_KEYUP:
    case WM_SYSKEYUP: WindowMain_OnKeyUp(wparam, lparam); return 0;
    case WM_CHAR: IO_OnChar(static_cast<uint16_t>(wparam)); return 0;
    case WM_SYSCOMMAND:
        if ((wparam & 0xFFF0u) == SC_KEYMENU && lparam == VK_RETURN && g_AltEnterFullScreen)
            Window_SetFullscreen(!Window_GetFullscreen());
        break;
    case WM_MOUSEMOVE: {
        int32_t x, y;
        WindowMain_MousePosition(lparam, &x, &y);
        IO_SetCollectedMousePosition(x, y);
        break;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: Window_OnMouseDown(message, lparam); break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONUP: Window_OnMouseUp(message, lparam); break;
    case WM_MOUSEWHEEL:
        return Window_OnMouseWheel(Port_LowWord(wparam), static_cast<int16_t>(Port_HighWord(wparam)), lparam);
    case WM_SIZING: g_WindowSizing = 1; return 0;
    case WM_DEVICECHANGE:
        DetectJoysticks();
        DetectGamepads();
        break;
    case WM_EXITSIZEMOVE:
        if (g_WindowSizing) {
            g_WindowSizing = 0;
            int32_t width = 0, height = 0;
            Port_GetClientSize(window, &width, &height);
            WindowMain_ScheduleResize(width < 1 ? 1 : width, height < 1 ? 1 : height);
        }
        return 0;
    default: break;
    }
    return Port_DefWindowProc(window, message, wparam, lparam);
}

void Window_ResetState()
{
    g_WindowFocus = 0;
    g_WindowSizing = 0;
    g_WindowSkipFirstSize = 1;
    g_WindowSizeChangedByUser = 0;
    g_PendingWindowWidth = -1;
    g_PendingWindowHeight = -1;
    g_PendingDisplayCountdown = 0;
    g_WindowMinWidth = g_WindowMaxWidth = g_WindowMinHeight = g_WindowMaxHeight = 0;
    g_MouseCaptureCount = 0;
    g_RightShiftScanCode = 0;
}

// ---- The message loop (program entry) ------------------------------------------------------

void Window_PostQuit()
{
    Port_PostMessage(g_MainWindow, WM_QUIT, 0, 0);
}

void PumpWindowMessages()
{
    InputQuery_ServiceDialogs();
    PortMessage m;
    while (Port_PeekMessage(&m)) {
        if (InputQuery_TakeWindowMessage(&m)) continue;
        if (m.message == WM_QUIT) {
            g_GameRunning = 0;
            return;
        }
        Port_DispatchMessage(&m);
    }
}
