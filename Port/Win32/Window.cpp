#include "Port/Win32/Window.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

struct PortWindow {
    SDL_Window* sdl;
    uint32_t id;
    PortWindowProc proc;
};

struct PortCursor {
    SDL_Cursor* sdl;
};

namespace {

// ---- State -------------------------------------------------------------------------

constexpr int kPortQueueCapacity = 4096;

struct SPortWindowState {
    char className[64] = {};
    PortWindowProc classProc = nullptr;
    PortWindow* window = nullptr;
    bool videoStarted = false;           // this layer started SDL's video
    PortMessage queue[kPortQueueCapacity];
    int head = 0;                        // next message to take
    int count = 0;
    bool keyDown[256] = {};              // as of the messages taken
    // The last size reported with WM_SIZE, so that a desktop repeating the
    // same size does not restart the resize countdown.
    uintptr_t lastSizeKind = SIZE_RESTORED;
    int32_t lastWidth = -1;
    int32_t lastHeight = -1;
    // Limits last handed to SDL (client sizes, 0 none).
    int32_t minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
};

SPortWindowState s_PortWindow;

bool PortWindow_VideoReady()
{
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

// Without an X display and without a Wayland session no desktop driver can
// start, and probing for them only prints complaints: unless the user chose
// a driver, the window then goes to the console's display when there is one
// and is drawn off screen otherwise.
void PortWindow_ChooseVideoDriver()
{
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && value[0] != '\0';
    };
    if (set("SDL_VIDEODRIVER") || set("DISPLAY") || set("WAYLAND_DISPLAY") || set("XDG_RUNTIME_DIR")) return;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "kmsdrm,offscreen");
}

bool PortWindow_StartVideo(const char** error)
{
    if (PortWindow_VideoReady()) return true;
    PortWindow_ChooseVideoDriver();
    // The class name becomes the desktop's class of the window (read when
    // the video system starts); a name the user set is kept.
    if (s_PortWindow.className[0] != '\0') {
        setenv("SDL_VIDEO_X11_WMCLASS", s_PortWindow.className, 0);
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", s_PortWindow.className, 0);
    }
    // Closing the window is a message to the window procedure, not a quit.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error != nullptr) *error = SDL_GetError();
        return false;
    }
    s_PortWindow.videoStarted = true;
    return true;
}

void PortWindow_StopVideo()
{
    if (!s_PortWindow.videoStarted) return;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    s_PortWindow.videoStarted = false;
}

bool PortWindow_Push(PortWindowHandle window, uint32_t message, uintptr_t wparam, intptr_t lparam)
{
    if (s_PortWindow.count >= kPortQueueCapacity) return false;
    const int tail = (s_PortWindow.head + s_PortWindow.count) % kPortQueueCapacity;
    s_PortWindow.queue[tail] = {window, message, wparam, lparam};
    ++s_PortWindow.count;
    return true;
}

// Drops the queued messages of a window that was destroyed. A quit message
// posted to it stays, as a message of the thread: closing the window must
// still end the message loop.
void PortWindow_DropMessagesOf(PortWindowHandle window)
{
    int kept = 0;
    for (int i = 0; i < s_PortWindow.count; ++i) {
        PortMessage m = s_PortWindow.queue[(s_PortWindow.head + i) % kPortQueueCapacity];
        if (m.window == window && window != nullptr) {
            if (m.message != WM_QUIT) continue;
            m.window = nullptr;
        }
        s_PortWindow.queue[(s_PortWindow.head + kept) % kPortQueueCapacity] = m;
        ++kept;
    }
    s_PortWindow.count = kept;
}

// ---- Keys ---------------------------------------------------------------------------

// Virtual-key codes by SDL scan code (the key's position), for every key that
// has one; 0 for none.
struct SPortKeyEntry {
    int32_t scancode;
    uint8_t vk;
};

constexpr SPortKeyEntry kPortKeyTable[] = {
    {SDL_SCANCODE_RETURN, 13},       {SDL_SCANCODE_ESCAPE, 27},     {SDL_SCANCODE_BACKSPACE, 8},
    {SDL_SCANCODE_TAB, 9},           {SDL_SCANCODE_SPACE, 32},      {SDL_SCANCODE_MINUS, 189},
    {SDL_SCANCODE_EQUALS, 187},      {SDL_SCANCODE_LEFTBRACKET, 219}, {SDL_SCANCODE_RIGHTBRACKET, 221},
    {SDL_SCANCODE_BACKSLASH, 220},   {SDL_SCANCODE_NONUSHASH, 220}, {SDL_SCANCODE_SEMICOLON, 186},
    {SDL_SCANCODE_APOSTROPHE, 222},  {SDL_SCANCODE_GRAVE, 192},     {SDL_SCANCODE_COMMA, 188},
    {SDL_SCANCODE_PERIOD, 190},      {SDL_SCANCODE_SLASH, 191},     {SDL_SCANCODE_CAPSLOCK, 20},
    {SDL_SCANCODE_PRINTSCREEN, 44},  {SDL_SCANCODE_SCROLLLOCK, 145}, {SDL_SCANCODE_PAUSE, 19},
    {SDL_SCANCODE_INSERT, 45},       {SDL_SCANCODE_HOME, 36},       {SDL_SCANCODE_PAGEUP, 33},
    {SDL_SCANCODE_DELETE, 46},       {SDL_SCANCODE_END, 35},        {SDL_SCANCODE_PAGEDOWN, 34},
    {SDL_SCANCODE_RIGHT, 39},        {SDL_SCANCODE_LEFT, 37},       {SDL_SCANCODE_DOWN, 40},
    {SDL_SCANCODE_UP, 38},           {SDL_SCANCODE_NUMLOCKCLEAR, 144}, {SDL_SCANCODE_KP_DIVIDE, 111},
    {SDL_SCANCODE_KP_MULTIPLY, 106}, {SDL_SCANCODE_KP_MINUS, 109},  {SDL_SCANCODE_KP_PLUS, 107},
    {SDL_SCANCODE_KP_ENTER, 13},     {SDL_SCANCODE_KP_0, 96},       {SDL_SCANCODE_KP_PERIOD, 110},
    {SDL_SCANCODE_KP_COMMA, 108},    {SDL_SCANCODE_NONUSBACKSLASH, 226}, {SDL_SCANCODE_APPLICATION, 93},
    {SDL_SCANCODE_MENU, 93},         {SDL_SCANCODE_EXECUTE, 43},    {SDL_SCANCODE_HELP, 47},
    {SDL_SCANCODE_SELECT, 41},       {SDL_SCANCODE_CLEAR, 12},      {SDL_SCANCODE_SLEEP, 95},
    {SDL_SCANCODE_MUTE, 173},        {SDL_SCANCODE_VOLUMEDOWN, 174}, {SDL_SCANCODE_VOLUMEUP, 175},
    {SDL_SCANCODE_AUDIOMUTE, 173},   {SDL_SCANCODE_AUDIONEXT, 176}, {SDL_SCANCODE_AUDIOPREV, 177},
    {SDL_SCANCODE_AUDIOSTOP, 178},   {SDL_SCANCODE_AUDIOPLAY, 179}, {SDL_SCANCODE_MAIL, 180},
    {SDL_SCANCODE_MEDIASELECT, 181}, {SDL_SCANCODE_COMPUTER, 182},  {SDL_SCANCODE_CALCULATOR, 183},
    {SDL_SCANCODE_AC_BACK, 166},     {SDL_SCANCODE_AC_FORWARD, 167}, {SDL_SCANCODE_AC_REFRESH, 168},
    {SDL_SCANCODE_AC_STOP, 169},     {SDL_SCANCODE_AC_SEARCH, 170}, {SDL_SCANCODE_AC_BOOKMARKS, 171},
    {SDL_SCANCODE_AC_HOME, 172},
    {SDL_SCANCODE_LCTRL, 162},       {SDL_SCANCODE_LSHIFT, 160},    {SDL_SCANCODE_LALT, 164},
    {SDL_SCANCODE_LGUI, 91},         {SDL_SCANCODE_RCTRL, 163},     {SDL_SCANCODE_RSHIFT, 161},
    {SDL_SCANCODE_RALT, 165},        {SDL_SCANCODE_RGUI, 92},
};

int PortWindow_VkFromScancode(int32_t sc)
{
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return 'A' + (sc - SDL_SCANCODE_A);
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return '1' + (sc - SDL_SCANCODE_1);
    if (sc == SDL_SCANCODE_0) return '0';
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return 112 + (sc - SDL_SCANCODE_F1);
    if (sc >= SDL_SCANCODE_F13 && sc <= SDL_SCANCODE_F24) return 124 + (sc - SDL_SCANCODE_F13);
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return 97 + (sc - SDL_SCANCODE_KP_1);
    for (const SPortKeyEntry& e : kPortKeyTable)
        if (e.scancode == sc) return e.vk;
    return 0;
}

// The generic code (16, 17, 18) of a sided modifier key (160..165), else the
// key itself.
int PortWindow_GenericKey(int vk)
{
    if (vk >= VK_LSHIFT && vk <= VK_RMENU) return VK_SHIFT + (vk - VK_LSHIFT) / 2;
    return vk;
}

// The sided code of a generic modifier in a key message.
int PortWindow_SidedKey(uintptr_t vk, intptr_t keyData)
{
    const uint32_t data = static_cast<uint32_t>(keyData);
    switch (vk) {
    case VK_SHIFT: return ((data & KEYDATA_SCANCODE_MASK) >> 16) == SCANCODE_RSHIFT ? VK_RSHIFT : VK_LSHIFT;
    case VK_CONTROL: return (data & KEYDATA_EXTENDED) != 0 ? VK_RCONTROL : VK_LCONTROL;
    case VK_MENU: return (data & KEYDATA_EXTENDED) != 0 ? VK_RMENU : VK_LMENU;
    default: return static_cast<int>(vk);
    }
}

// Key state follows the key messages as they are taken, as GetKeyState does.
void PortWindow_TrackKey(const PortMessage& m)
{
    const bool down = m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN;
    const bool up = m.message == WM_KEYUP || m.message == WM_SYSKEYUP;
    if ((!down && !up) || m.wparam > 255) return;
    const int sided = PortWindow_SidedKey(m.wparam, m.lparam);
    s_PortWindow.keyDown[sided] = down;
    if (sided != static_cast<int>(m.wparam)) {
        const int left = VK_LSHIFT + (static_cast<int>(m.wparam) - VK_SHIFT) * 2;
        s_PortWindow.keyDown[m.wparam] = s_PortWindow.keyDown[left] || s_PortWindow.keyDown[left + 1];
    }
}

uintptr_t PortWindow_MouseKeyFlags(uint32_t buttons)
{
    uintptr_t flags = 0;
    if (buttons & SDL_BUTTON_LMASK) flags |= MK_LBUTTON;
    if (buttons & SDL_BUTTON_RMASK) flags |= MK_RBUTTON;
    if (buttons & SDL_BUTTON_MMASK) flags |= MK_MBUTTON;
    const SDL_Keymod mod = SDL_GetModState();
    if (mod & KMOD_SHIFT) flags |= MK_SHIFT;
    if (mod & KMOD_CTRL) flags |= MK_CONTROL;
    return flags;
}

// ---- Translating SDL events -------------------------------------------------------------

void PortWindow_TranslateKey(const SDL_KeyboardEvent& key)
{
    PortWindow* w = s_PortWindow.window;
    const int vk = Port_VirtualKeyFromSDL(key.keysym.sym, key.keysym.scancode);
    if (vk == 0) return;
    const int generic = PortWindow_GenericKey(vk);
    const bool down = key.type == SDL_KEYDOWN;
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    const bool ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
    // Keys typed with Alt held (Alt itself, and F10) are system keys unless
    // Ctrl is held as well.
    const bool system = !ctrl && (alt || generic == VK_MENU || generic == VK_F10);

    uint32_t data = 1 | Port_KeyDataFromSDL(key.keysym.scancode);
    if (alt) data |= KEYDATA_ALT;
    if (!down || key.repeat) data |= KEYDATA_REPEAT;
    if (!down) data |= KEYDATA_RELEASE;
    const uint32_t message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    PortWindow_Push(w, message, static_cast<uintptr_t>(generic), static_cast<intptr_t>(static_cast<int32_t>(data)));

    // The characters of the keys that type control codes (text input brings
    // the printable ones).
    if (down && !ctrl && (generic == VK_RETURN || generic == VK_BACK || generic == VK_TAB || generic == VK_ESCAPE))
        PortWindow_Push(w, system ? WM_SYSCHAR : WM_CHAR, static_cast<uintptr_t>(generic),
                        static_cast<intptr_t>(static_cast<int32_t>(data)));
}

// UTF-8 text becomes one WM_CHAR per UTF-16 unit.
void PortWindow_TranslateText(const char* text)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (*p != 0) {
        uint32_t cp;
        int extra;
        if (*p < 0x80) {
            cp = *p;
            extra = 0;
        } else if ((*p & 0xE0) == 0xC0) {
            cp = *p & 0x1F;
            extra = 1;
        } else if ((*p & 0xF0) == 0xE0) {
            cp = *p & 0x0F;
            extra = 2;
        } else if ((*p & 0xF8) == 0xF0) {
            cp = *p & 0x07;
            extra = 3;
        } else {
            ++p;   // not a lead byte
            continue;
        }
        ++p;
        bool ok = true;
        for (int i = 0; i < extra; ++i, ++p) {
            if ((*p & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (*p & 0x3F);
        }
        if (!ok || cp > 0x10FFFF) continue;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            PortWindow_Push(s_PortWindow.window, WM_CHAR, 0xD800 + (cp >> 10), 1);
            PortWindow_Push(s_PortWindow.window, WM_CHAR, 0xDC00 + (cp & 0x3FF), 1);
        } else {
            PortWindow_Push(s_PortWindow.window, WM_CHAR, cp, 1);
        }
    }
}

void PortWindow_ReportSize(uintptr_t kind, int32_t width, int32_t height)
{
    if (kind == s_PortWindow.lastSizeKind && width == s_PortWindow.lastWidth && height == s_PortWindow.lastHeight)
        return;
    s_PortWindow.lastSizeKind = kind;
    s_PortWindow.lastWidth = width;
    s_PortWindow.lastHeight = height;
    PortWindow_Push(s_PortWindow.window, WM_SIZE, kind, Port_MakeLParam(width, height));
}

// Dialogs of this program open now.
int s_OwnDialogsOpen = 0;

void PortWindow_TranslateWindowEvent(const SDL_WindowEvent& e)
{
    PortWindow* w = s_PortWindow.window;
    switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        const bool maximised = (SDL_GetWindowFlags(w->sdl) & SDL_WINDOW_MAXIMIZED) != 0;
        PortWindow_ReportSize(maximised ? SIZE_MAXIMIZED : SIZE_RESTORED, e.data1, e.data2);
        break;
    }
    case SDL_WINDOWEVENT_MINIMIZED: PortWindow_ReportSize(SIZE_MINIMIZED, 0, 0); break;
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED: {
        int width = 0, height = 0;
        SDL_GetWindowSize(w->sdl, &width, &height);
        PortWindow_ReportSize(e.event == SDL_WINDOWEVENT_MAXIMIZED ? SIZE_MAXIMIZED : SIZE_RESTORED, width, height);
        break;
    }
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        PortWindow_Push(w, WM_ACTIVATEAPP, 1, 0);
        PortWindow_Push(w, WM_NCACTIVATE, 1, 0);
        PortWindow_Push(w, WM_ACTIVATE, WA_ACTIVE, 0);
        PortWindow_Push(w, WM_SETFOCUS, 0, 0);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST: {
        // The deactivation names the window that becomes active when it is
        // one of this program's (a dialog, another SDL window); a window of
        // another program (or none) is not named.
        SDL_Window* focused = SDL_GetKeyboardFocus();
        const bool ownWindow = s_OwnDialogsOpen > 0 || (focused != nullptr && focused != w->sdl);
        const intptr_t activated = ownWindow ? 1 : 0;
        PortWindow_Push(w, WM_NCACTIVATE, 0, 0);
        PortWindow_Push(w, WM_ACTIVATE, WA_INACTIVE, activated);
        PortWindow_Push(w, WM_ACTIVATEAPP, 0, 0);
        PortWindow_Push(w, WM_KILLFOCUS, 0, 0);
        break;
    }
    case SDL_WINDOWEVENT_CLOSE: PortWindow_Push(w, WM_CLOSE, 0, 0); break;
    default: break;
    }
}

// Queues the messages of one SDL event for the window.
void PortWindow_Translate(const SDL_Event& e)
{
    PortWindow* w = s_PortWindow.window;
    if (w == nullptr) return;
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (e.key.windowID == w->id || e.key.windowID == 0) PortWindow_TranslateKey(e.key);
        break;
    case SDL_TEXTINPUT:
        if (e.text.windowID == w->id || e.text.windowID == 0) PortWindow_TranslateText(e.text.text);
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.windowID != w->id) break;
        PortWindow_Push(w, WM_SETCURSOR, 0, Port_MakeLParam(HTCLIENT, WM_MOUSEMOVE));
        PortWindow_Push(w, WM_MOUSEMOVE, PortWindow_MouseKeyFlags(e.motion.state),
                        Port_MakeLParam(e.motion.x, e.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.windowID != w->id) break;
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        uint32_t message;
        switch (e.button.button) {
        case SDL_BUTTON_LEFT: message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP; break;
        case SDL_BUTTON_RIGHT: message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP; break;
        case SDL_BUTTON_MIDDLE: message = down ? WM_MBUTTONDOWN : WM_MBUTTONUP; break;
        default: return;
        }
        PortWindow_Push(w, message, PortWindow_MouseKeyFlags(SDL_GetMouseState(nullptr, nullptr)),
                        Port_MakeLParam(e.button.x, e.button.y));
        break;
    }
    case SDL_MOUSEWHEEL: {
        if (e.wheel.windowID != w->id || e.wheel.y == 0) break;
        int32_t steps = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
        if (steps > 273) steps = 273;     // the delta is a 16-bit word
        if (steps < -273) steps = -273;
        int gx = 0, gy = 0;
        SDL_GetGlobalMouseState(&gx, &gy);
        const uintptr_t flags = PortWindow_MouseKeyFlags(SDL_GetMouseState(nullptr, nullptr));
        const uintptr_t wparam =
            (flags & 0xFFFFu) | (static_cast<uintptr_t>(static_cast<uint16_t>(steps * WHEEL_DELTA)) << 16);
        PortWindow_Push(w, WM_MOUSEWHEEL, wparam, Port_MakeLParam(gx, gy));
        break;
    }
    case SDL_WINDOWEVENT:
        if (e.window.windowID == w->id) PortWindow_TranslateWindowEvent(e.window);
        break;
    case SDL_QUIT:
        // Asked to end from outside (a signal): as if the window were closed.
        PortWindow_Push(w, WM_CLOSE, 0, 0);
        break;
    case SDL_JOYDEVICEADDED:
    case SDL_JOYDEVICEREMOVED:
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
        PortWindow_Push(w, WM_DEVICECHANGE, DBT_DEVNODES_CHANGED, 0);
        break;
    default: break;
    }
}

// Reads the SDL events that wait while the queue has room for their
// messages (each event makes at most a few; text input up to 64).
void PortWindow_PollEvents()
{
    if (s_PortWindow.window == nullptr || !PortWindow_VideoReady()) return;
    SDL_Event e;
    while (s_PortWindow.count < kPortQueueCapacity - 128 && SDL_PollEvent(&e) != 0) PortWindow_Translate(e);
}

// Asks the window procedure for the size limits and hands them to SDL when
// they changed. The procedure answers in outer sizes; SDL limits the client
// area, and outer and client sizes are equal here (Port_AdjustWindowRect).
void PortWindow_ApplyLimits()
{
    PortWindow* w = s_PortWindow.window;
    if (w == nullptr) return;
    PortMinMaxInfo info = {};
    w->proc(w, WM_GETMINMAXINFO, 0, reinterpret_cast<intptr_t>(&info));
    if (s_PortWindow.window != w) return;   // destroyed meanwhile
    const int32_t minW = info.minTrackSize.x > 0 ? info.minTrackSize.x : 0;
    const int32_t minH = info.minTrackSize.y > 0 ? info.minTrackSize.y : 0;
    const int32_t maxW = info.maxTrackSize.x > 0 ? info.maxTrackSize.x : 0;
    const int32_t maxH = info.maxTrackSize.y > 0 ? info.maxTrackSize.y : 0;
    if (minW != s_PortWindow.minWidth || minH != s_PortWindow.minHeight) {
        SDL_SetWindowMinimumSize(w->sdl, minW > 0 ? minW : 1, minH > 0 ? minH : 1);
        s_PortWindow.minWidth = minW;
        s_PortWindow.minHeight = minH;
    }
    if (maxW != s_PortWindow.maxWidth || maxH != s_PortWindow.maxHeight) {
        // SDL has no "no limit": the largest texture size any display takes.
        constexpr int32_t kNoLimit = 16384;
        SDL_SetWindowMaximumSize(w->sdl, maxW > 0 ? maxW : kNoLimit, maxH > 0 ? maxH : kNoLimit);
        s_PortWindow.maxWidth = maxW;
        s_PortWindow.maxHeight = maxH;
    }
}

} // namespace

// ---- Keys ------------------------------------------------------------------------------

int Port_VirtualKeyFromSDL(int32_t sdlKeycode, int32_t sdlScancode)
{
    if (sdlKeycode >= 'a' && sdlKeycode <= 'z') return 'A' + (sdlKeycode - 'a');
    if (sdlKeycode >= '0' && sdlKeycode <= '9') return sdlKeycode;
    return PortWindow_VkFromScancode(sdlScancode);
}

uint32_t Port_KeyDataFromSDL(int32_t sdlScancode)
{
    uint32_t scan;
    switch (sdlScancode) {
    case SDL_SCANCODE_LSHIFT: scan = SCANCODE_LSHIFT; break;
    case SDL_SCANCODE_RSHIFT: scan = SCANCODE_RSHIFT; break;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL: scan = 0x1D; break;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT: scan = 0x38; break;
    default: scan = static_cast<uint32_t>(sdlScancode) & 0xFFu; break;
    }
    uint32_t data = scan << 16;
    switch (sdlScancode) {
    case SDL_SCANCODE_RCTRL:
    case SDL_SCANCODE_RALT:
    case SDL_SCANCODE_INSERT:
    case SDL_SCANCODE_DELETE:
    case SDL_SCANCODE_HOME:
    case SDL_SCANCODE_END:
    case SDL_SCANCODE_PAGEUP:
    case SDL_SCANCODE_PAGEDOWN:
    case SDL_SCANCODE_LEFT:
    case SDL_SCANCODE_RIGHT:
    case SDL_SCANCODE_UP:
    case SDL_SCANCODE_DOWN:
    case SDL_SCANCODE_NUMLOCKCLEAR:
    case SDL_SCANCODE_KP_DIVIDE:
    case SDL_SCANCODE_KP_ENTER:
    case SDL_SCANCODE_PRINTSCREEN:
    case SDL_SCANCODE_LGUI:
    case SDL_SCANCODE_RGUI:
    case SDL_SCANCODE_APPLICATION: data |= KEYDATA_EXTENDED; break;
    default: break;
    }
    return data;
}

// ---- Screen and frame metrics --------------------------------------------------------------

bool Port_GetScreenSize(int32_t* width, int32_t* height)
{
    *width = 0;
    *height = 0;
    // Asked before the window exists: the video system is started for the
    // question only, so that it starts again with the window's class name.
    const bool wasReady = PortWindow_VideoReady();
    if (!wasReady) PortWindow_ChooseVideoDriver();
    if (!wasReady && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    SDL_DisplayMode mode;
    const bool ok = SDL_GetCurrentDisplayMode(0, &mode) == 0;
    if (ok) {
        *width = mode.w;
        *height = mode.h;
    }
    if (!wasReady) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return ok;
}

int32_t Port_GetCaptionHeight()
{
    return 0;
}

int32_t Port_GetSizingFrameHeight()
{
    return 0;
}

bool Port_AdjustWindowRect(PortRect* /*rect*/, uint32_t /*style*/)
{
    return true;
}

// ---- Class and window ----------------------------------------------------------------------

bool Port_RegisterClass(const char* className, PortWindowProc proc)
{
    if (className == nullptr || className[0] == '\0' || proc == nullptr) return false;
    if (std::strlen(className) >= sizeof s_PortWindow.className) return false;
    std::strcpy(s_PortWindow.className, className);
    s_PortWindow.classProc = proc;
    return true;
}

PortWindowHandle Port_CreateWindow(const char* className, const char* title, uint32_t style, int32_t x, int32_t y,
                                   int32_t width, int32_t height, const char** error)
{
    if (error != nullptr) *error = "";
    if (className == nullptr || s_PortWindow.classProc == nullptr ||
        std::strcmp(className, s_PortWindow.className) != 0) {
        if (error != nullptr) *error = "window class not registered";
        return nullptr;
    }
    if (s_PortWindow.window != nullptr) {
        if (error != nullptr) *error = "a window exists already";
        return nullptr;
    }
    if (!PortWindow_StartVideo(error)) return nullptr;

    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (style & WS_POPUP)
        flags |= SDL_WINDOW_BORDERLESS;
    else if (style & WS_THICKFRAME)
        flags |= SDL_WINDOW_RESIZABLE;
    // The graphics device draws with OpenGL into this window; a desktop
    // without OpenGL still gets a window.
    SDL_Window* sdl = SDL_CreateWindow(title != nullptr ? title : "", x, y, width, height, flags | SDL_WINDOW_OPENGL);
    if (sdl == nullptr) sdl = SDL_CreateWindow(title != nullptr ? title : "", x, y, width, height, flags);
    if (sdl == nullptr) {
        if (error != nullptr) *error = SDL_GetError();
        PortWindow_StopVideo();
        return nullptr;
    }
    PortWindow* w = new PortWindow{sdl, SDL_GetWindowID(sdl), s_PortWindow.classProc};
    s_PortWindow.window = w;
    s_PortWindow.minWidth = s_PortWindow.minHeight = s_PortWindow.maxWidth = s_PortWindow.maxHeight = 0;
    s_PortWindow.lastSizeKind = SIZE_RESTORED;
    s_PortWindow.lastWidth = width;
    s_PortWindow.lastHeight = height;
    // Drop what SDL reported about the window before the procedure knew it.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_WINDOWEVENT, SDL_WINDOWEVENT);
    w->proc(w, WM_SIZE, SIZE_RESTORED, Port_MakeLParam(width, height));
    return w;
}

void Port_DestroyWindow(PortWindowHandle window)
{
    if (window == nullptr || window != s_PortWindow.window) return;
    window->proc(window, WM_DESTROY, 0, 0);
    SDL_DestroyWindow(window->sdl);
    s_PortWindow.window = nullptr;
    PortWindow_DropMessagesOf(window);
    delete window;
    PortWindow_StopVideo();
}

bool Port_IsWindow(PortWindowHandle window)
{
    return window != nullptr && window == s_PortWindow.window;
}

void Port_ShowWindow(PortWindowHandle window, bool show)
{
    if (!Port_IsWindow(window)) return;
    if (show)
        SDL_ShowWindow(window->sdl);
    else
        SDL_HideWindow(window->sdl);
}

void Port_SetWindowTitle(PortWindowHandle window, const char* utf8)
{
    if (!Port_IsWindow(window)) return;
    SDL_SetWindowTitle(window->sdl, utf8 != nullptr ? utf8 : "");
}

bool Port_GetClientSize(PortWindowHandle window, int32_t* width, int32_t* height)
{
    if (!Port_IsWindow(window)) {
        *width = 0;
        *height = 0;
        return false;
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(window->sdl, &w, &h);
    *width = w;
    *height = h;
    return true;
}

void Port_SetFocus(PortWindowHandle window)
{
    if (!Port_IsWindow(window)) return;
    SDL_RaiseWindow(window->sdl);
    SDL_SetWindowInputFocus(window->sdl);
}

uint32_t Port_GetSDLWindowId(PortWindowHandle window)
{
    return Port_IsWindow(window) ? window->id : 0;
}

void* Port_NativeWindow(PortWindowHandle window)
{
    return Port_IsWindow(window) ? window->sdl : nullptr;
}

// ---- Messages ------------------------------------------------------------------------------

bool Port_PostMessage(PortWindowHandle window, uint32_t message, uintptr_t wparam, intptr_t lparam)
{
    if (window != nullptr && window != s_PortWindow.window) return false;
    return PortWindow_Push(window, message, wparam, lparam);
}

bool Port_PeekMessage(PortMessage* out)
{
    if (s_PortWindow.count == 0) {
        PortWindow_ApplyLimits();
        PortWindow_PollEvents();
        if (s_PortWindow.count == 0) return false;
    }
    *out = s_PortWindow.queue[s_PortWindow.head];
    s_PortWindow.head = (s_PortWindow.head + 1) % kPortQueueCapacity;
    --s_PortWindow.count;
    PortWindow_TrackKey(*out);
    return true;
}

intptr_t Port_DispatchMessage(const PortMessage* message)
{
    if (message == nullptr || !Port_IsWindow(message->window)) return 0;
    return message->window->proc(message->window, message->message, message->wparam, message->lparam);
}

intptr_t Port_SendMessage(PortWindowHandle window, uint32_t message, uintptr_t wparam, intptr_t lparam)
{
    if (!Port_IsWindow(window)) return 0;
    return window->proc(window, message, wparam, lparam);
}

intptr_t Port_DefWindowProc(PortWindowHandle window, uint32_t message, uintptr_t wparam, intptr_t lparam)
{
    switch (message) {
    case WM_SYSCHAR: return Port_SendMessage(window, WM_SYSCOMMAND, SC_KEYMENU, static_cast<intptr_t>(wparam));
    case WM_SYSCOMMAND:
        if ((wparam & 0xFFF0u) == SC_CLOSE) return Port_SendMessage(window, WM_CLOSE, 0, 0);
        return 0;
    case WM_CLOSE: Port_DestroyWindow(window); return 0;
    default: (void)lparam; return 0;
    }
}

bool Port_GetKeyState(int virtualKey)
{
    return virtualKey >= 0 && virtualKey <= 255 && s_PortWindow.keyDown[virtualKey];
}

bool Port_GetNumLock()
{
    return (SDL_GetModState() & KMOD_NUM) != 0;
}

void Port_SetNumLock(bool on)
{
    const SDL_Keymod mod = SDL_GetModState();
    SDL_SetModState(static_cast<SDL_Keymod>(on ? (mod | KMOD_NUM) : (mod & ~KMOD_NUM)));
}

void Port_DiscardMessages()
{
    s_PortWindow.head = 0;
    s_PortWindow.count = 0;
    std::memset(s_PortWindow.keyDown, 0, sizeof s_PortWindow.keyDown);
    if (s_PortWindow.window != nullptr && PortWindow_VideoReady()) {
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
}

// ---- Mouse --------------------------------------------------------------------------------

void Port_SetCapture(PortWindowHandle window)
{
    if (Port_IsWindow(window)) SDL_CaptureMouse(SDL_TRUE);
}

void Port_ReleaseCapture()
{
    if (s_PortWindow.window != nullptr && PortWindow_VideoReady()) SDL_CaptureMouse(SDL_FALSE);
}

bool Port_GetCursorPos(PortPoint* point)
{
    if (!PortWindow_VideoReady()) return false;
    int x = 0, y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    point->x = x;
    point->y = y;
    return true;
}

// ---- Cursors ------------------------------------------------------------------------------

PortCursor* Port_LoadSystemCursor(EPortSystemCursor shape)
{
    if (!PortWindow_VideoReady()) return nullptr;
    SDL_SystemCursor id;
    switch (shape) {
    case PORT_CURSOR_ARROW: id = SDL_SYSTEM_CURSOR_ARROW; break;
    case PORT_CURSOR_CROSS: id = SDL_SYSTEM_CURSOR_CROSSHAIR; break;
    case PORT_CURSOR_IBEAM: id = SDL_SYSTEM_CURSOR_IBEAM; break;
    case PORT_CURSOR_SIZENESW: id = SDL_SYSTEM_CURSOR_SIZENESW; break;
    case PORT_CURSOR_SIZENS: id = SDL_SYSTEM_CURSOR_SIZENS; break;
    case PORT_CURSOR_SIZENWSE: id = SDL_SYSTEM_CURSOR_SIZENWSE; break;
    case PORT_CURSOR_SIZEWE: id = SDL_SYSTEM_CURSOR_SIZEWE; break;
    case PORT_CURSOR_WAIT: id = SDL_SYSTEM_CURSOR_WAIT; break;
    case PORT_CURSOR_HAND: id = SDL_SYSTEM_CURSOR_HAND; break;
    case PORT_CURSOR_NO: id = SDL_SYSTEM_CURSOR_NO; break;
    case PORT_CURSOR_APPSTARTING: id = SDL_SYSTEM_CURSOR_WAITARROW; break;
    case PORT_CURSOR_SIZEALL: id = SDL_SYSTEM_CURSOR_SIZEALL; break;
    // The desktop has no up-arrow or help shape: the arrow stands in.
    case PORT_CURSOR_UPARROW:
    case PORT_CURSOR_HELP:
    default: id = SDL_SYSTEM_CURSOR_ARROW; break;
    }
    // A shape the desktop cannot make is shown as its default cursor: a
    // visible cursor must not vanish because of its shape.
    return new PortCursor{SDL_CreateSystemCursor(id)};
}

void Port_FreeCursor(PortCursor* cursor)
{
    if (cursor == nullptr) return;
    if (PortWindow_VideoReady() && cursor->sdl != nullptr) SDL_FreeCursor(cursor->sdl);
    delete cursor;
}

void Port_SetCursor(PortCursor* cursor)
{
    if (!PortWindow_VideoReady()) return;
    if (cursor == nullptr) {
        SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    SDL_Cursor* shape = cursor->sdl != nullptr ? cursor->sdl : SDL_GetDefaultCursor();
    if (shape != nullptr) SDL_SetCursor(shape);
    SDL_ShowCursor(SDL_ENABLE);
}

void Port_NoteOwnDialog(bool open)
{
    s_OwnDialogsOpen += open ? 1 : -1;
    if (s_OwnDialogsOpen < 0) s_OwnDialogsOpen = 0;
}
