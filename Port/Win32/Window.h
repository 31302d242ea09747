// The window and its message queue, shaped like the Win32 calls the runner
// was written against, over SDL2.
//
// One top-level window per process. Its SDL events are translated into
// Win32-style messages (virtual-key codes 0..255 with the key message bits,
// WM_CHAR, mouse, wheel, size, focus and close messages) that wait in one
// queue together with posted messages; the runner takes them with
// Port_PeekMessage and hands them to the window procedure with
// Port_DispatchMessage, as a Win32 message loop does. Without a window
// (headless runs) no SDL call is made and the queue holds posted messages
// only.
#pragma once

#include <cstdint>

struct PortWindow;
struct PortCursor;
using PortWindowHandle = PortWindow*;
using PortWindowProc = intptr_t (*)(PortWindowHandle window, uint32_t message, uintptr_t wparam, intptr_t lparam);

// ---- Messages (the Win32 numbers) -------------------------------------------------
constexpr uint32_t WM_DESTROY = 0x0002;
constexpr uint32_t WM_SIZE = 0x0005;
constexpr uint32_t WM_ACTIVATE = 0x0006;
constexpr uint32_t WM_SETFOCUS = 0x0007;
constexpr uint32_t WM_KILLFOCUS = 0x0008;
constexpr uint32_t WM_CLOSE = 0x0010;
constexpr uint32_t WM_QUIT = 0x0012;
constexpr uint32_t WM_ACTIVATEAPP = 0x001C;
constexpr uint32_t WM_SETCURSOR = 0x0020;
constexpr uint32_t WM_GETMINMAXINFO = 0x0024;
constexpr uint32_t WM_NCACTIVATE = 0x0086;
constexpr uint32_t WM_NCLBUTTONUP = 0x00A2;
constexpr uint32_t WM_NCRBUTTONUP = 0x00A5;
constexpr uint32_t WM_NCMBUTTONUP = 0x00A8;
constexpr uint32_t WM_KEYDOWN = 0x0100;
constexpr uint32_t WM_KEYUP = 0x0101;
constexpr uint32_t WM_CHAR = 0x0102;
constexpr uint32_t WM_SYSKEYDOWN = 0x0104;
constexpr uint32_t WM_SYSKEYUP = 0x0105;
constexpr uint32_t WM_SYSCHAR = 0x0106;
constexpr uint32_t WM_SYSCOMMAND = 0x0112;
constexpr uint32_t WM_MOUSEMOVE = 0x0200;
constexpr uint32_t WM_LBUTTONDOWN = 0x0201;
constexpr uint32_t WM_LBUTTONUP = 0x0202;
constexpr uint32_t WM_RBUTTONDOWN = 0x0204;
constexpr uint32_t WM_RBUTTONUP = 0x0205;
constexpr uint32_t WM_MBUTTONDOWN = 0x0207;
constexpr uint32_t WM_MBUTTONUP = 0x0208;
constexpr uint32_t WM_MOUSEWHEEL = 0x020A;
constexpr uint32_t WM_SIZING = 0x0214;
constexpr uint32_t WM_DEVICECHANGE = 0x0219;
constexpr uint32_t WM_EXITSIZEMOVE = 0x0232;

// WM_SIZE kinds, WM_ACTIVATE states, hit-test codes, system commands.
constexpr uintptr_t SIZE_RESTORED = 0;
constexpr uintptr_t SIZE_MINIMIZED = 1;
constexpr uintptr_t SIZE_MAXIMIZED = 2;
constexpr uintptr_t WA_INACTIVE = 0;
constexpr uintptr_t WA_ACTIVE = 1;
constexpr intptr_t HTCLIENT = 1;
constexpr uintptr_t SC_CLOSE = 0xF060;
constexpr uintptr_t SC_KEYMENU = 0xF100;
constexpr uintptr_t DBT_DEVNODES_CHANGED = 0x0007;

// Mouse and wheel key flags (wparam of mouse messages).
constexpr uintptr_t MK_LBUTTON = 0x0001;
constexpr uintptr_t MK_RBUTTON = 0x0002;
constexpr uintptr_t MK_SHIFT = 0x0004;
constexpr uintptr_t MK_CONTROL = 0x0008;
constexpr uintptr_t MK_MBUTTON = 0x0010;
constexpr int WHEEL_DELTA = 120;

// Key message data (lparam of key messages): repeat count in bits 0..15, the
// scan code in bits 16..23, the extended-key bit 24, Alt held (bit 29), the
// key was already down (bit 30), the key is being released (bit 31).
constexpr uint32_t KEYDATA_EXTENDED = 1u << 24;
constexpr uint32_t KEYDATA_ALT = 1u << 29;
constexpr uint32_t KEYDATA_REPEAT = 1u << 30;
constexpr uint32_t KEYDATA_RELEASE = 1u << 31;
constexpr uint32_t KEYDATA_SCANCODE_MASK = 0x00FF0000u;
// The scan codes the two Shift keys report (the PC keyboard's codes).
constexpr uint32_t SCANCODE_LSHIFT = 0x2A;
constexpr uint32_t SCANCODE_RSHIFT = 0x36;

// Virtual-key codes the window layer itself needs.
constexpr int VK_BACK = 8;
constexpr int VK_TAB = 9;
constexpr int VK_RETURN = 13;
constexpr int VK_SHIFT = 16;
constexpr int VK_CONTROL = 17;
constexpr int VK_MENU = 18;
constexpr int VK_ESCAPE = 27;
constexpr int VK_F4 = 115;
constexpr int VK_F10 = 121;
constexpr int VK_NUMLOCK = 144;
constexpr int VK_LSHIFT = 160;
constexpr int VK_RSHIFT = 161;
constexpr int VK_LCONTROL = 162;
constexpr int VK_RCONTROL = 163;
constexpr int VK_LMENU = 164;
constexpr int VK_RMENU = 165;

// Word packing of message parameters.
constexpr intptr_t Port_MakeLParam(int32_t low, int32_t high)
{
    return static_cast<intptr_t>(static_cast<int32_t>((static_cast<uint32_t>(low) & 0xFFFFu) |
                                                      (static_cast<uint32_t>(high) << 16)));
}
constexpr int32_t Port_LowWordSigned(intptr_t v) { return static_cast<int16_t>(static_cast<uint32_t>(v) & 0xFFFFu); }
constexpr int32_t Port_HighWordSigned(intptr_t v)
{
    return static_cast<int16_t>((static_cast<uint32_t>(v) >> 16) & 0xFFFFu);
}
constexpr uint32_t Port_LowWord(uintptr_t v) { return static_cast<uint32_t>(v) & 0xFFFFu; }
constexpr uint32_t Port_HighWord(uintptr_t v) { return (static_cast<uint32_t>(v) >> 16) & 0xFFFFu; }

struct PortPoint {
    int32_t x;
    int32_t y;
};
// WM_GETMINMAXINFO's record (lparam points to it): outer window sizes; 0 in
// a track size means no limit.
struct PortMinMaxInfo {
    PortPoint reserved;
    PortPoint maxSize;
    PortPoint maxPosition;
    PortPoint minTrackSize;
    PortPoint maxTrackSize;
};

struct PortRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

struct PortMessage {
    PortWindowHandle window;   // null for a message of the thread
    uint32_t message;
    uintptr_t wparam;
    intptr_t lparam;
};

// ---- Window styles (the Win32 bits the runner chooses from) -----------------------
constexpr uint32_t WS_POPUP = 0x80000000u;
constexpr uint32_t WS_CAPTION = 0x00C00000u;
constexpr uint32_t WS_SYSMENU = 0x00080000u;
constexpr uint32_t WS_THICKFRAME = 0x00040000u;
constexpr uint32_t WS_MINIMIZEBOX = 0x00020000u;
constexpr uint32_t WS_MAXIMIZEBOX = 0x00010000u;
constexpr uint32_t WS_OVERLAPPEDWINDOW =
    WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

// ---- Screen and frame metrics ----------------------------------------------------
// The size of the first display; false (and 0 x 0) when no display can be
// reached.
bool Port_GetScreenSize(int32_t* width, int32_t* height);
// The caption height and the sizing-frame height of decorated windows. The
// desktop draws the decorations here and does not tell their size before a
// window exists, so both are 0: sizes and positions are those of the client
// area.
int32_t Port_GetCaptionHeight();
int32_t Port_GetSizingFrameHeight();
// The outer rectangle of a window of that style whose client area is `rect`
// (unchanged here: see above). Always true.
bool Port_AdjustWindowRect(PortRect* rect, uint32_t style);

// ---- Class and window ---------------------------------------------------------------
// Registers the one window class: its name (which becomes the window's class
// name on the desktop) and its window procedure. False for an empty name or
// procedure.
bool Port_RegisterClass(const char* className, PortWindowProc proc);
// Creates the window of the registered class, hidden, with its client area
// at (x, y) and (width x height) pixels (outer sizes equal client sizes, see
// Port_AdjustWindowRect); the style chooses borderless (WS_POPUP), resizable
// (WS_THICKFRAME) or a fixed frame. Null (with the reason in *error when
// given) when the class is not registered, a window exists already or the
// desktop refuses it. After creation the window procedure receives the
// first WM_SIZE (restored), as a new Win32 window does when it is shown.
PortWindowHandle Port_CreateWindow(const char* className, const char* title, uint32_t style, int32_t x, int32_t y,
                                   int32_t width, int32_t height, const char** error = nullptr);
// Sends WM_DESTROY to the window procedure, then destroys the window and drops
// the queued messages addressed to it (a quit message stays, for the thread).
void Port_DestroyWindow(PortWindowHandle window);
// True while `window` is the live window.
bool Port_IsWindow(PortWindowHandle window);
void Port_ShowWindow(PortWindowHandle window, bool show);
void Port_SetWindowTitle(PortWindowHandle window, const char* utf8);
bool Port_GetClientSize(PortWindowHandle window, int32_t* width, int32_t* height);
// Gives the window the keyboard focus (and raises it).
void Port_SetFocus(PortWindowHandle window);
// A dialog of this program opens (true) or closes (false). While one is
// open, the window's losing the focus names another window of the program,
// so it is not taken as a switch to another program.
void Port_NoteOwnDialog(bool open);

// The SDL id of the window (0 for none): events pushed with it reach the
// window (tests feed synthetic events this way).
uint32_t Port_GetSDLWindowId(PortWindowHandle window);
// The platform window behind a window, as the graphics device presents to it
// (null for no window).
void* Port_NativeWindow(PortWindowHandle window);

// ---- Messages --------------------------------------------------------------------------
// Queues a message (a null window makes it a message of the thread). False when
// the queue is full or the window is not the live one.
bool Port_PostMessage(PortWindowHandle window, uint32_t message, uintptr_t wparam, intptr_t lparam);
// Takes the next message: posted and translated messages first, then the SDL
// events that arrived since, translated. False when none is waiting. Key-down
// messages of Enter, Backspace, Tab and Escape are followed by their WM_CHAR
// (WM_SYSCHAR while Alt is held), as TranslateMessage makes them.
bool Port_PeekMessage(PortMessage* out);
// Calls the window procedure of the message's window; messages of the thread
// and of a window that no longer exists go nowhere (0).
intptr_t Port_DispatchMessage(const PortMessage* message);
// Calls the window procedure at once.
intptr_t Port_SendMessage(PortWindowHandle window, uint32_t message, uintptr_t wparam, intptr_t lparam);
// The default processing of a message: WM_SYSCHAR becomes WM_SYSCOMMAND
// (SC_KEYMENU with the character), WM_SYSCOMMAND SC_CLOSE becomes WM_CLOSE,
// WM_CLOSE destroys the window; everything else gives 0.
intptr_t Port_DefWindowProc(PortWindowHandle window, uint32_t message, uintptr_t wparam, intptr_t lparam);
// Whether a virtual key is down, as of the messages taken so far (the state
// GetKeyState reports). Keys outside 0..255 are up.
bool Port_GetKeyState(int virtualKey);
// The Num Lock toggle (on or off, whether or not the key is held), and
// switching it as a press and release of the key would.
bool Port_GetNumLock();
void Port_SetNumLock(bool on);
// Forgets every queued message and the key state (tests; a new run).
void Port_DiscardMessages();

// ---- Mouse -------------------------------------------------------------------------------
// Keeps mouse events coming to the window while a button is held outside it.
void Port_SetCapture(PortWindowHandle window);
void Port_ReleaseCapture();
// The cursor position in screen coordinates (GetCursorPos); false, leaving
// the point as it was, while the video system is not running (headless runs).
bool Port_GetCursorPos(PortPoint* point);

// ---- Cursors -----------------------------------------------------------------------------
enum EPortSystemCursor {
    PORT_CURSOR_ARROW,
    PORT_CURSOR_CROSS,
    PORT_CURSOR_IBEAM,
    PORT_CURSOR_SIZENESW,
    PORT_CURSOR_SIZENS,
    PORT_CURSOR_SIZENWSE,
    PORT_CURSOR_SIZEWE,
    PORT_CURSOR_UPARROW,
    PORT_CURSOR_WAIT,
    PORT_CURSOR_HAND,
    PORT_CURSOR_NO,
    PORT_CURSOR_APPSTARTING,
    PORT_CURSOR_HELP,
    PORT_CURSOR_SIZEALL,
};
// A system cursor, or null while there is no display. A shape the desktop
// cannot make gives a cursor shown as the desktop's default one.
PortCursor* Port_LoadSystemCursor(EPortSystemCursor shape);
void Port_FreeCursor(PortCursor* cursor);
// Shows the cursor in the window (null hides it).
void Port_SetCursor(PortCursor* cursor);

// ---- Keys ----------------------------------------------------------------------------------
// The Windows virtual-key code (1..255) of an SDL key (SDL_Keycode and
// SDL_Scancode values), or 0 for a key that has none. Letters and digits
// follow the keyboard layout (the key that types "a" is 65) and fall back to
// their position on a US keyboard when the layout types something else.
int Port_VirtualKeyFromSDL(int32_t sdlKeycode, int32_t sdlScancode);
// The key message data bits of an SDL key: its scan code (bits 16..23) and the
// extended-key bit.
uint32_t Port_KeyDataFromSDL(int32_t sdlScancode);
