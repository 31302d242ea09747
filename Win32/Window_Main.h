// The game window and its message procedure: one top-level window whose
// messages become input for the input layer, schedule resizes (applied by
// the frame loop ten frames after the last size message), track the focus,
// keep the window within its minimum and maximum size and switch full screen
// on Alt+Enter.
#pragma once

#include <cstdint>

struct PortWindow;
struct PortCursor;

// ---- Window state -------------------------------------------------------------------
extern PortWindow* g_MainWindow;          // null until created and after it is destroyed
extern bool g_MainWindowDestroyed;        // set at shut-down
// The client size kept at creation (initially 640 x 480) and the windowed
// size (the client size asked for while not in full screen).
extern int32_t g_WindowClientWidth;
extern int32_t g_WindowClientHeight;
extern int32_t g_WindowedWidth;
extern int32_t g_WindowedHeight;
extern int32_t g_WindowOuterWidth;        // the outer size of the created window
extern int32_t g_WindowOuterHeight;
extern uint32_t g_WindowStyle;            // the windowed style (Win32 WS_ bits)
extern uint8_t g_WindowFocus;             // the window has the keyboard focus
extern uint8_t g_WindowSizing;            // the user is dragging the window frame
extern uint8_t g_WindowSkipFirstSize;     // 1: the first size message is ignored
// A resize asked for by the user or a built-in: the pending client size (-1
// none; the window is placed at it while the countdown runs and the device
// reset takes it as the back-buffer size) and the countdown in frames (10:
// applied ten frames later; 1: the device is restored at the next frame).
extern uint8_t g_WindowSizeChangedByUser;
extern int32_t g_PendingWindowWidth;
extern int32_t g_PendingWindowHeight;
extern int32_t g_PendingDisplayCountdown;
// Client size limits (0 = none), set by the window built-ins.
extern int32_t g_WindowMinWidth;
extern int32_t g_WindowMaxWidth;
extern int32_t g_WindowMinHeight;
extern int32_t g_WindowMaxHeight;
extern int32_t g_MouseCaptureCount;       // buttons held inside the window
extern int32_t g_RightShiftScanCode;      // scan-code bits of the last right Shift press
// The cursor shown in the client area (null: none) and the system cursors
// the cursor constants select: 0 arrow, 1 none, 2 cross, 3 I-beam, 4 size
// NE-SW, 5 size N-S, 6 size NW-SE, 7 size W-E, 8 up arrow, 9 hourglass,
// 10 hand, 11 no, 12 app starting, 13 help, 14 size all.
constexpr int WINDOW_CURSOR_COUNT = 15;
extern PortCursor* g_ClientCursor;
extern PortCursor* g_WindowCursors[WINDOW_CURSOR_COUNT];
// The cursor constant last set (0 arrow, -1 none).
extern int32_t cursor;

// The general-information flags that shape the window.
constexpr uint32_t INFO_FLAG_START_FULLSCREEN = 0x1;
constexpr uint32_t INFO_FLAG_SHOW_CURSOR = 0x20;
constexpr uint32_t INFO_FLAG_RESIZABLE = 0x40;
constexpr uint32_t INFO_FLAG_BORDERLESS = 0x4000;

// ---- Creating and destroying -----------------------------------------------------------
// Creates the window of the class "QJLoomcraftQJ" centred on the screen, with
// a client area of at most (width x height) that fits the screen, its style
// from the general information's flags, the game's display name as caption
// and the cursor the game asked for. Headless runs create no window (the
// client size is kept as asked). A window that cannot be created is logged;
// the start goes on without one.
void CreateMainWindow(int32_t width, int32_t height);
// Destroys the window (shut-down): the handle is cleared and the
// window-destroyed flag set; the cursors are freed.
void DestroyMainWindow();

// ---- The message procedure --------------------------------------------------------------
intptr_t MainWindowProc(PortWindow* window, uint32_t message, uintptr_t wparam, intptr_t lparam);

// Input handed to the input layer.
void Window_OnKeyDown(int32_t key, bool repeat);
void Window_OnKeyUp(int32_t key);
void Window_OnMouseDown(uint32_t message, intptr_t lparam);
void Window_OnMouseUp(uint32_t message, intptr_t lparam);
// 1 when the input layer did not take the message, else 0.
intptr_t Window_OnMouseWheel(uint32_t keyFlags, int32_t delta, intptr_t lparam);

// Shows the window and brings it to the top and to the foreground.
void Window_BringToFront();

// Test aid: puts the message procedure's state back as at program start
// (flags, limits, pending resize, capture and focus).
void Window_ResetState();
