#include "Files/IO/IO_Main.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "Files/Base/IniFile.h"
#include "Files/Base/Value.h"
#include "Files/Buffer/Buffer_Main.h"
#include "Files/Code/Code_Constant.h"
#include "Files/Graphics/Graphics_Frame.h"
#include "Files/Graphics/Graphics_Services.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/IO/Gamepad_Class.h"
#include "Files/Variable/Variable_Main.h"
#include "Platform/MemoryManager.h"
#include "Port/Win32/Window.h"
#include "Win32/CommandLine.h"
#include "Win32/Window_Main.h"

namespace {

// One copy of the keyboard and mouse state. The collection copy uses the
// fields of device 0 only.
struct SIOInputState {
    uint8_t keyDown[IO_KEY_COUNT];
    uint8_t keyPressed[IO_KEY_COUNT];
    uint8_t keyReleased[IO_KEY_COUNT];
    int32_t lastKey;
    int32_t currentKey;
    uint16_t lastChar;
    uint16_t keyboardString[IO_KEYBOARD_STRING_UNITS];
    int32_t lastMouseButton[IO_MOUSE_DEVICES];
    int32_t mouseButton[IO_MOUSE_DEVICES];
    uint8_t buttonDown[IO_MOUSE_DEVICES * IO_MOUSE_BUTTONS];
    uint8_t buttonPressed[IO_MOUSE_DEVICES * IO_MOUSE_BUTTONS];
    uint8_t buttonReleased[IO_MOUSE_DEVICES * IO_MOUSE_BUTTONS];
    uint8_t wheelUp[IO_MOUSE_DEVICES];
    uint8_t wheelDown[IO_MOUSE_DEVICES];
    int32_t cursorX, cursorY;   // screen coordinates
    int32_t mouseX, mouseY;     // window client coordinates
};

enum EIORecordMode { IO_RECORD_NONE, IO_RECORD_WRITE, IO_RECORD_PLAYBACK };

constexpr std::array<int32_t, IO_KEY_COUNT> IOMain_IdentityKeyMap()
{
    std::array<int32_t, IO_KEY_COUNT> map{};
    for (int i = 0; i < IO_KEY_COUNT; ++i) map[static_cast<size_t>(i)] = i;
    return map;
}

SIOInputState g_IOFrame = {};
SIOInputState g_IOCollected = {};
// The key that was current before the latest key-down, for the fall-back
// when the current key is released.
int32_t g_IOHeldKey = 0;
// Units in the keyboard string; one counter for both copies.
int32_t g_IOStringLength = 0;
// The first update copies the frame state into the collection state.
bool g_IOSyncPending = true;
std::array<int32_t, IO_KEY_COUNT> g_IOKeyMap = IOMain_IdentityKeyMap();

SIOPointer g_IOPendingPointers[IO_POINTER_COUNT] = {};
SIOPointer g_IOPointerSnapshot[IO_POINTER_COUNT] = {};

SVirtualKey* g_IOVirtualKeys = nullptr;     // IO_VIRTUAL_KEY_COUNT slots, or none
char* g_IOVirtualKeyTexture = nullptr;
uint32_t g_IOVirtualKeysTouched = 0;        // slots 0..31 touched in the previous frame

EIORecordMode g_IORecordMode = IO_RECORD_NONE;
std::FILE* g_IORecordFile = nullptr;

// IO_GetKeyboardString's result: up to three bytes per unit and a zero.
char g_IOKeyboardStringText[(IO_KEYBOARD_STRING_UNITS - 1) * 3 + 1];

// The saved-game section of the virtual keys.
constexpr int32_t kIOVirtualKeySectionTag = 851;
// Bytes of one saved slot: two 16-bit and ten 32-bit values.
constexpr size_t kIOVirtualKeySavedSize = 2 * 2 + 10 * 4;

inline bool IOMain_ValidKey(int32_t key) { return key >= 0 && key < IO_KEY_COUNT; }
inline bool IOMain_ValidButton(int32_t button) { return button >= 1 && button <= IO_MOUSE_BUTTONS; }
inline bool IOMain_ValidDevice(int32_t device) { return device >= 0 && device < IO_MOUSE_DEVICES; }
inline int IOMain_ButtonIndex(int32_t button, int32_t device) { return device * IO_MOUSE_BUTTONS + button - 1; }

// The key code a key is reported as, or -1 when the mapped code is not a key.
int32_t IOMain_MapKey(int32_t key)
{
    const int32_t mapped = IO_GetKeyMap(key);
    return IOMain_ValidKey(mapped) ? mapped : -1;
}

void IOMain_WritePendingPointer(int32_t state, int32_t x, int32_t y)
{
    SIOPointer& p = g_IOPendingPointers[0];
    p.state = state;
    p.x = x;
    p.y = y;
    p.word4 = 0;
}

void IOMain_ClearDeviceZeroButtons(SIOInputState& s)
{
    s.lastMouseButton[0] = 0;
    s.mouseButton[0] = 0;
    for (int b = 0; b < IO_MOUSE_BUTTONS; ++b) {
        s.buttonDown[b] = 0;
        s.buttonPressed[b] = 0;
        s.buttonReleased[b] = 0;
    }
    s.wheelUp[0] = 0;
    s.wheelDown[0] = 0;
}

// ---- Virtual-key table ---------------------------------------------------------------

void IOMain_EnsureVirtualKeyTable()
{
    if (g_IOVirtualKeys != nullptr) return;
    g_IOVirtualKeys = static_cast<SVirtualKey*>(MEM_ALLOC_CLEAR(sizeof(SVirtualKey) * IO_VIRTUAL_KEY_COUNT));
    for (int i = 0; i < IO_VIRTUAL_KEY_COUNT; ++i) g_IOVirtualKeys[i].index = static_cast<int16_t>(i);
    g_IOVirtualKeysTouched = 0;
}

void IOMain_FreeVirtualKeyTable()
{
    MemoryManager_Free(g_IOVirtualKeys);
    g_IOVirtualKeys = nullptr;
    MemoryManager_Free(g_IOVirtualKeyTexture);
    g_IOVirtualKeyTexture = nullptr;
    g_IOVirtualKeysTouched = 0;
}

// "KEY" of an IO_BUTTON section: a "VK_" constant, a letter or digit, or 0.
int32_t IOMain_IniKeyCode(const char* text)
{
    if (std::strncmp(text, "VK_", 3) == 0) {
        const ScriptValue* value = Constant_Find(text);
        return value != nullptr ? Real_ToInt32(ScriptValue_ToReal(value)) : 0;
    }
    if (std::strncmp(text, "MB_", 3) == 0 || std::isspace(static_cast<unsigned char>(text[0]))) return 0;
    return static_cast<unsigned char>(text[0]);
}

// "BUTTON" of an IO_BUTTON section: an "MB_" constant, or 0.
int32_t IOMain_IniButtonCode(const char* text)
{
    if (std::strncmp(text, "MB_", 3) != 0) return 0;
    const ScriptValue* value = Constant_Find(text);
    return value != nullptr ? Real_ToInt32(ScriptValue_ToReal(value)) : 0;
}

// ---- Record file -------------------------------------------------------------------------

struct SIOFrameWriter {
    uint8_t* p;
    void U8(uint8_t v) { *p++ = v; }
    void U16(uint16_t v)
    {
        U8(static_cast<uint8_t>(v));
        U8(static_cast<uint8_t>(v >> 8));
    }
    void S32(int32_t v)
    {
        const auto u = static_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i) U8(static_cast<uint8_t>(u >> (8 * i)));
    }
    void Bytes(const uint8_t* bytes, size_t n)
    {
        std::memcpy(p, bytes, n);
        p += n;
    }
};

struct SIOFrameReader {
    const uint8_t* p;
    uint8_t U8() { return *p++; }
    uint16_t U16()
    {
        const uint16_t lo = U8();
        return static_cast<uint16_t>(lo | (U8() << 8));
    }
    int32_t S32()
    {
        uint32_t u = 0;
        for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(U8()) << (8 * i);
        return static_cast<int32_t>(u);
    }
    void Bytes(uint8_t* bytes, size_t n)
    {
        std::memcpy(bytes, p, n);
        p += n;
    }
};

void IOMain_DecodeFrame(const uint8_t* in)
{
    SIOFrameReader r{in};
    g_IOFrame.lastChar = r.U16();
    for (uint16_t& unit : g_IOFrame.keyboardString) unit = r.U16();
    // A damaged file may fill every unit: the string always ends in the buffer.
    g_IOFrame.keyboardString[IO_KEYBOARD_STRING_UNITS - 1] = 0;
    g_IOFrame.lastKey = r.S32();
    g_IOFrame.currentKey = r.S32();
    r.Bytes(g_IOFrame.keyDown, sizeof g_IOFrame.keyDown);
    r.Bytes(g_IOFrame.keyReleased, sizeof g_IOFrame.keyReleased);
    r.Bytes(g_IOFrame.keyPressed, sizeof g_IOFrame.keyPressed);
    for (int32_t& b : g_IOFrame.lastMouseButton) b = r.S32();
    for (int32_t& b : g_IOFrame.mouseButton) b = r.S32();
    r.Bytes(g_IOFrame.buttonDown, sizeof g_IOFrame.buttonDown);
    r.Bytes(g_IOFrame.buttonReleased, sizeof g_IOFrame.buttonReleased);
    r.Bytes(g_IOFrame.buttonPressed, sizeof g_IOFrame.buttonPressed);
    r.Bytes(g_IOFrame.wheelUp, sizeof g_IOFrame.wheelUp);
    r.Bytes(g_IOFrame.wheelDown, sizeof g_IOFrame.wheelDown);
    g_IOFrame.cursorX = r.S32();
    g_IOFrame.cursorY = r.S32();
    g_IOFrame.mouseX = r.S32();
    g_IOFrame.mouseY = r.S32();
}

void IOMain_OpenRecordFile()
{
    g_IORecordMode = g_InputPlayback ? IO_RECORD_PLAYBACK : g_InputRecord ? IO_RECORD_WRITE : IO_RECORD_NONE;
    if (g_IORecordMode == IO_RECORD_NONE || g_InputRecordFileName == nullptr || g_InputRecordFileName[0] == '\0')
        return;
    g_IORecordFile = std::fopen(g_InputRecordFileName, g_IORecordMode == IO_RECORD_WRITE ? "w+b" : "rb");
    if (g_IORecordFile != nullptr) std::setvbuf(g_IORecordFile, nullptr, _IONBF, 0);
}

void IOMain_CloseRecordFile()
{
    if (g_IORecordFile != nullptr) std::fclose(g_IORecordFile);
    g_IORecordFile = nullptr;
    g_IORecordMode = IO_RECORD_NONE;
}

void IOMain_WriteRecordFrame()
{
    if (g_IORecordFile == nullptr) return;
    uint8_t frame[IO_RECORD_FRAME_SIZE];
    IO_EncodeFrame(frame);
    std::fwrite(frame, 1, sizeof frame, g_IORecordFile);
    std::fflush(g_IORecordFile);
}

// Only whole frames are taken: a file cut short within a frame ends the
// playback there, as its end does.
void IOMain_ReadRecordFrame()
{
    if (g_IORecordFile == nullptr) return;
    uint8_t frame[IO_RECORD_FRAME_SIZE];
    if (std::fread(frame, 1, sizeof frame, g_IORecordFile) != sizeof frame) return;
    IOMain_DecodeFrame(frame);
    // The mouse variables read the window's mouse position: it follows the
    // recorded one, as it followed the live one while recording.
    Window_StoreMousePosition(0, g_IOFrame.mouseX, g_IOFrame.mouseY);
}

} // namespace

// ---- Input collected by the window procedure -----------------------------------------------

void IO_OnKeyDown(int32_t key, bool repeat)
{
    const int32_t k = IOMain_MapKey(key);
    if (k < 0) return;
    // A repeat of the current key leaves the held key alone: holding A, then
    // B until it repeats, and releasing B falls back to A.
    if (g_IOCollected.currentKey != g_IOHeldKey && g_IOCollected.currentKey != k)
        g_IOHeldKey = g_IOCollected.currentKey;
    g_IOCollected.lastKey = k;
    g_IOCollected.currentKey = k;
    if (g_IOCollected.keyDown[k] != 1 && !repeat) g_IOCollected.keyPressed[k] = 1;
    g_IOCollected.keyDown[k] = 1;
}

void IO_OnKeyUp(int32_t key)
{
    const int32_t k = IOMain_MapKey(key);
    if (k < 0) return;
    if (k == g_IOCollected.currentKey)
        g_IOCollected.currentKey = (g_IOCollected.keyDown[g_IOHeldKey] != 0 && g_IOHeldKey != k) ? g_IOHeldKey : 0;
    // A pressed flag of the same interval stays: a key pressed and released
    // between two frames is seen pressed and released in one frame.
    g_IOCollected.keyDown[k] = 0;
    g_IOCollected.keyReleased[k] = 1;
}

void IO_OnChar(uint16_t character)
{
    uint16_t* s = g_IOCollected.keyboardString;
    g_IOCollected.lastChar = character;
    // A full string starts again from empty.
    if (g_IOStringLength >= IO_KEYBOARD_STRING_UNITS - 2) {
        g_IOStringLength = 0;
        s[0] = 0;
    }
    if (character == 8) {
        if (g_IOStringLength > 0) {
            --g_IOStringLength;
            s[g_IOStringLength] = 0;
        }
        return;
    }
    if (character >= 32) s[g_IOStringLength++] = character;
    s[g_IOStringLength] = 0;
}

void IO_OnMouseDown(int32_t button, int32_t x, int32_t y)
{
    if (!IOMain_ValidButton(button)) return;
    g_IOCollected.lastMouseButton[0] = button;
    g_IOCollected.mouseButton[0] = button;
    const int b = IOMain_ButtonIndex(button, 0);
    if (g_IOCollected.buttonDown[b] == 0) g_IOCollected.buttonPressed[b] = 1;
    g_IOCollected.buttonDown[b] = 1;
    if (button == 1) IOMain_WritePendingPointer(IO_POINTER_DOWN, x, y);
}

void IO_OnMouseUp(int32_t button, int32_t x, int32_t y)
{
    if (!IOMain_ValidButton(button)) return;
    g_IOCollected.mouseButton[0] = 0;
    const int b = IOMain_ButtonIndex(button, 0);
    g_IOCollected.buttonDown[b] = 0;
    g_IOCollected.buttonPressed[b] = 0;
    g_IOCollected.buttonReleased[b] = 1;
    if (button == 1) IOMain_WritePendingPointer(0, x, y);
}

bool IO_OnWheelUp(uint32_t /*keyFlags*/, int32_t /*x*/, int32_t /*y*/)
{
    g_IOCollected.wheelUp[0] = 1;
    return true;
}

bool IO_OnWheelDown(uint32_t /*keyFlags*/, int32_t /*x*/, int32_t /*y*/)
{
    g_IOCollected.wheelDown[0] = 1;
    return true;
}

void IO_SetCollectedMousePosition(int32_t x, int32_t y)
{
    g_IOCollected.mouseX = x;
    g_IOCollected.mouseY = y;
}

// ---- Program entry and the frame loop ---------------------------------------------------------

void IO_Init()
{
    std::memset(g_IOPointerSnapshot, 0, sizeof g_IOPointerSnapshot);
    IO_Clear();
    g_IOKeyMap = IOMain_IdentityKeyMap();
    IOMain_CloseRecordFile();
    IOMain_OpenRecordFile();
    // "options.ini" is read while the game data loads, before this point; its
    // buttons are kept in the table it made.
    IOMain_EnsureVirtualKeyTable();
}

void IO_TakePointerSnapshot()
{
    std::memcpy(g_IOPointerSnapshot, g_IOPendingPointers, sizeof g_IOPointerSnapshot);
}

void IO_ClearPendingPointers()
{
    std::memset(g_IOPendingPointers, 0, sizeof g_IOPendingPointers);
}

void IO_Update()
{
    std::memset(g_IOFrame.keyPressed, 0, sizeof g_IOFrame.keyPressed);
    std::memset(g_IOFrame.keyReleased, 0, sizeof g_IOFrame.keyReleased);
    std::memset(g_IOFrame.buttonPressed, 0, sizeof g_IOFrame.buttonPressed);
    std::memset(g_IOFrame.buttonReleased, 0, sizeof g_IOFrame.buttonReleased);
    std::memset(g_IOFrame.wheelUp, 0, sizeof g_IOFrame.wheelUp);
    std::memset(g_IOFrame.wheelDown, 0, sizeof g_IOFrame.wheelDown);

    if (g_IORecordMode == IO_RECORD_PLAYBACK) {
        IOMain_ReadRecordFrame();
        return;
    }
    IO_PullPendingInput();
    PollGamepads();
    IO_UpdateVirtualKeys();
    if (g_IORecordMode == IO_RECORD_WRITE) IOMain_WriteRecordFrame();
}

void IO_PullPendingInput()
{
    SIOInputState& f = g_IOFrame;
    SIOInputState& c = g_IOCollected;
    if (g_IOSyncPending) {
        std::memcpy(c.keyboardString, f.keyboardString, sizeof c.keyboardString);
        c.lastKey = f.lastKey;
        c.currentKey = f.currentKey;
        c.lastChar = f.lastChar;
        std::memcpy(c.keyDown, f.keyDown, sizeof c.keyDown);
        std::memcpy(c.keyPressed, f.keyPressed, sizeof c.keyPressed);
        std::memcpy(c.keyReleased, f.keyReleased, sizeof c.keyReleased);
        c.mouseButton[0] = f.mouseButton[0];
        c.lastMouseButton[0] = f.lastMouseButton[0];
        for (int b = 0; b < IO_MOUSE_BUTTONS; ++b) {
            c.buttonDown[b] = f.buttonDown[b];
            c.buttonPressed[b] = f.buttonPressed[b];
            c.buttonReleased[b] = f.buttonReleased[b];
        }
        c.wheelUp[0] = f.wheelUp[0];
        c.wheelDown[0] = f.wheelDown[0];
        g_IOSyncPending = false;
    }

    PortPoint cursor{f.cursorX, f.cursorY};
    if (Port_GetCursorPos(&cursor)) {
        f.cursorX = cursor.x;
        f.cursorY = cursor.y;
    }

    f.mouseX = c.mouseX;
    f.mouseY = c.mouseY;
    Window_StoreMousePosition(0, f.mouseX, f.mouseY);
    g_IOPendingPointers[0].x = f.mouseX;
    g_IOPendingPointers[0].y = f.mouseY;
    g_IOPendingPointers[0].word4 = 0;

    f.lastChar = c.lastChar;
    std::memcpy(f.keyboardString, c.keyboardString, sizeof f.keyboardString);
    f.currentKey = c.currentKey;
    f.lastKey = c.lastKey;
    std::memcpy(f.keyDown, c.keyDown, sizeof f.keyDown);
    for (int k = 0; k < IO_KEY_COUNT; ++k) {
        if (c.keyPressed[k] != 0) f.keyPressed[k] = 1;
        if (c.keyReleased[k] != 0) f.keyReleased[k] = 1;
    }

    f.mouseButton[0] = c.mouseButton[0];
    f.lastMouseButton[0] = c.lastMouseButton[0];
    for (int b = 0; b < IO_MOUSE_BUTTONS; ++b) {
        f.buttonDown[b] = c.buttonDown[b];
        if (c.buttonPressed[b] != 0) f.buttonPressed[b] = 1;
        if (c.buttonReleased[b] != 0) f.buttonReleased[b] = 1;
    }
    f.wheelUp[0] = c.wheelUp[0];
    f.wheelDown[0] = c.wheelDown[0];

    std::memset(c.keyPressed, 0, sizeof c.keyPressed);
    std::memset(c.keyReleased, 0, sizeof c.keyReleased);
    c.wheelUp[0] = 0;
    c.wheelDown[0] = 0;
    for (int b = 0; b < IO_MOUSE_BUTTONS; ++b) {
        c.buttonPressed[b] = 0;
        c.buttonReleased[b] = 0;
    }
}

void IO_UpdateVirtualKeys()
{
    if (g_IOVirtualKeys == nullptr) return;
    // Only slots 0..31 have a bit in the touched mask.
    constexpr int kMaskSlots = 32;
    const double m11 = g_GuiWindowToGui[0], m12 = g_GuiWindowToGui[1];
    const double m21 = g_GuiWindowToGui[4], m22 = g_GuiWindowToGui[5];
    const double m41 = g_GuiWindowToGui[12], m42 = g_GuiWindowToGui[13];

    uint32_t touched = 0;
    for (SIOPointer& pointer : g_IOPointerSnapshot) {
        if ((static_cast<uint32_t>(pointer.state) & 0x80000000u) == 0) continue;
        const int32_t gx = Real_ToInt32(pointer.x * m11 + pointer.y * m21 + m41);
        const int32_t gy = Real_ToInt32(pointer.x * m12 + pointer.y * m22 + m42);
        for (int i = 0; i < kMaskSlots; ++i) {
            const SVirtualKey& slot = g_IOVirtualKeys[i];
            if ((slot.flags & VIRTUAL_KEY_IN_USE) == 0) continue;
            if (slot.x <= gx && gx < slot.right && slot.y <= gy && gy < slot.bottom) touched |= 1u << i;
        }
        pointer.state = 0;
    }

    const uint32_t changed = touched ^ g_IOVirtualKeysTouched;
    for (int i = 0; i < kMaskSlots; ++i) {
        const SVirtualKey& slot = g_IOVirtualKeys[i];
        if ((slot.flags & VIRTUAL_KEY_IN_USE) == 0) continue;
        const uint8_t now = (touched >> i) & 1u;
        const uint8_t ch = (changed >> i) & 1u;
        uint8_t *down, *pressed, *released;
        if (slot.key != 0) {
            // Codes outside the key table act as nothing.
            if (!IOMain_ValidKey(slot.key)) continue;
            down = &g_IOFrame.keyDown[slot.key];
            pressed = &g_IOFrame.keyPressed[slot.key];
            released = &g_IOFrame.keyReleased[slot.key];
        } else {
            if (!IOMain_ValidButton(slot.button)) continue;
            const int b = IOMain_ButtonIndex(slot.button, 0);
            down = &g_IOFrame.buttonDown[b];
            pressed = &g_IOFrame.buttonPressed[b];
            released = &g_IOFrame.buttonReleased[b];
        }
        *pressed |= now & ch;
        *down |= now & (ch ^ 1u);
        *released |= (now ^ 1u) & ch;
    }
    g_IOVirtualKeysTouched = touched;
}

void IO_DrawVirtualKeys()
{
    if (g_IOVirtualKeys == nullptr) return;
    int visible = 0;
    for (int i = 0; i < IO_VIRTUAL_KEY_COUNT; ++i)
        if (g_IOVirtualKeys[i].flags & VIRTUAL_KEY_VISIBLE) ++visible;
    if (visible == 0) return;

    DebugOverlay_BeginDraw();
    const double windowW = g_WindowClientWidth, windowH = g_WindowClientHeight;
    const double guiW = g_GuiLayer.width < 0 ? windowW : g_GuiLayer.width;
    const double guiH = g_GuiLayer.height < 0 ? windowH : g_GuiLayer.height;
    int left = 0, top = 0, right = 0, bottom = 0;
    Window_GetAppSurfaceRect(&left, &top, &right, &bottom);
    const double shownW = windowW - 2.0 * left, shownH = windowH - 2.0 * top;

    struct SVertex {
        float x, y, z;
        uint32_t colour;
        float u, v;
    };
    static_assert(sizeof(SVertex) == 24, "24-byte vertices");
    for (int i = 0; i < IO_VIRTUAL_KEY_COUNT; ++i) {
        const SVirtualKey& slot = g_IOVirtualKeys[i];
        if ((slot.flags & VIRTUAL_KEY_VISIBLE) == 0) continue;
        auto* v = static_cast<SVertex*>(Batch_AllocVertices(4, nullptr, sizeof(SVertex), 6));
        if (v == nullptr) break;
        const auto x1 = static_cast<float>(slot.x / guiW * shownW + left);
        const auto y1 = static_cast<float>(slot.y / guiH * shownH + top);
        const auto x2 = static_cast<float>(slot.right / guiW * shownW + left);
        const auto y2 = static_cast<float>(slot.bottom / guiH * shownH + top);
        const float corners[6][2] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y1}, {x2, y2}, {x1, y2}};
        for (int n = 0; n < 6; ++n) v[n] = SVertex{corners[n][0], corners[n][1], 0.5f, 0xFFFFFFFFu, 0.0f, 0.0f};
    }
    DebugOverlay_EndDraw();
}

void IO_End()
{
    Gamepad_End();
    IOMain_CloseRecordFile();
    IOMain_FreeVirtualKeyTable();
}

void IO_Clear()
{
    g_IOStringLength = 0;
    g_IOFrame.keyboardString[0] = 0;
    std::memcpy(g_IOCollected.keyboardString, g_IOFrame.keyboardString, sizeof g_IOCollected.keyboardString);
    IO_ClearKeyboard();
    IOMain_ClearDeviceZeroButtons(g_IOFrame);
    IOMain_ClearDeviceZeroButtons(g_IOCollected);
}

// ---- Frame state -----------------------------------------------------------------------

bool IO_KeyDown(int32_t key)
{
    return IOMain_ValidKey(key) && g_IOFrame.keyDown[key] != 0;
}

bool IO_KeyPressed(int32_t key)
{
    return IOMain_ValidKey(key) && g_IOFrame.keyPressed[key] != 0;
}

bool IO_KeyReleased(int32_t key)
{
    return IOMain_ValidKey(key) && g_IOFrame.keyReleased[key] != 0;
}

void IO_ClearKey(int32_t key)
{
    if (!IOMain_ValidKey(key)) return;
    for (SIOInputState* s : {&g_IOFrame, &g_IOCollected}) {
        s->keyDown[key] = 0;
        s->keyPressed[key] = 0;
        s->keyReleased[key] = 0;
    }
}

void IO_ClearKeyboard()
{
    for (SIOInputState* s : {&g_IOFrame, &g_IOCollected}) {
        s->lastKey = 0;
        s->currentKey = 0;
        s->lastChar = 0;
        std::memset(s->keyDown, 0, sizeof s->keyDown);
        std::memset(s->keyPressed, 0, sizeof s->keyPressed);
        std::memset(s->keyReleased, 0, sizeof s->keyReleased);
    }
}

bool IO_MouseButtonDown(int32_t button, int32_t device)
{
    if (!IOMain_ValidButton(button) || !IOMain_ValidDevice(device)) return false;
    return g_IOFrame.buttonDown[IOMain_ButtonIndex(button, device)] != 0;
}

bool IO_MouseButtonPressed(int32_t button, int32_t device)
{
    if (!IOMain_ValidButton(button) || !IOMain_ValidDevice(device)) return false;
    return g_IOFrame.buttonPressed[IOMain_ButtonIndex(button, device)] != 0;
}

bool IO_MouseButtonReleased(int32_t button, int32_t device)
{
    if (!IOMain_ValidButton(button) || !IOMain_ValidDevice(device)) return false;
    return g_IOFrame.buttonReleased[IOMain_ButtonIndex(button, device)] != 0;
}

namespace {
bool IOMain_CheckAnyOrNone(int32_t button, int32_t device, bool (*test)(int32_t, int32_t))
{
    if (button == 0 || button == -1) {
        bool any = false;
        for (int32_t b = 1; b <= IO_MOUSE_BUTTONS && !any; ++b) any = test(b, device);
        return button == 0 ? !any : any;
    }
    return test(button, device);
}
} // namespace

bool IO_CheckMouseButton(int32_t button, int32_t device)
{
    return IOMain_CheckAnyOrNone(button, device, IO_MouseButtonDown);
}

bool IO_CheckMouseButtonPressed(int32_t button, int32_t device)
{
    return IOMain_CheckAnyOrNone(button, device, IO_MouseButtonPressed);
}

bool IO_CheckMouseButtonReleased(int32_t button, int32_t device)
{
    return IOMain_CheckAnyOrNone(button, device, IO_MouseButtonReleased);
}

bool IO_WheelUp(int32_t device)
{
    return IOMain_ValidDevice(device) && g_IOFrame.wheelUp[device] != 0;
}

bool IO_WheelDown(int32_t device)
{
    return IOMain_ValidDevice(device) && g_IOFrame.wheelDown[device] != 0;
}

int32_t IO_GetLastMouseButton(int32_t device)
{
    return IOMain_ValidDevice(device) ? g_IOFrame.lastMouseButton[device] : 0;
}

int32_t IO_GetMouseButton(int32_t device)
{
    return IOMain_ValidDevice(device) ? g_IOFrame.mouseButton[device] : 0;
}

void IO_SetLastMouseButton(int32_t button, int32_t device)
{
    if (IOMain_ValidButton(button) && IOMain_ValidDevice(device)) g_IOFrame.lastMouseButton[device] = button;
}

void IO_SetMouseButton(int32_t button, int32_t device)
{
    if (IOMain_ValidButton(button) && IOMain_ValidDevice(device)) g_IOFrame.mouseButton[device] = button;
}

void IO_ClearMouseButton(int32_t button, int32_t device)
{
    if (!IOMain_ValidButton(button) || !IOMain_ValidDevice(device)) return;
    const int b = IOMain_ButtonIndex(button, device);
    g_IOFrame.buttonDown[b] = 0;
    g_IOFrame.buttonPressed[b] = 0;
    g_IOFrame.buttonReleased[b] = 0;
    if (device == 0) {
        g_IOCollected.buttonDown[b] = 0;
        g_IOCollected.buttonPressed[b] = 0;
        g_IOCollected.buttonReleased[b] = 0;
    }
}

void IO_GetMousePosition(int32_t* x, int32_t* y)
{
    *x = g_IOFrame.mouseX;
    *y = g_IOFrame.mouseY;
}

void IO_GetCursorPosition(int32_t* x, int32_t* y)
{
    *x = g_IOFrame.cursorX;
    *y = g_IOFrame.cursorY;
}

int32_t IO_GetLastKey()
{
    return g_IOFrame.lastKey;
}

void IO_SetLastKey(int32_t key)
{
    g_IOFrame.lastKey = key;
    g_IOCollected.lastKey = key;
    g_IOCollected.currentKey = 0;
}

int32_t IO_GetCollectedLastKey()
{
    return g_IOCollected.lastKey;
}

int32_t IO_GetCollectedLastMouseButton()
{
    return g_IOCollected.lastMouseButton[0];
}

void IO_ClearLastMouseButton()
{
    g_IOFrame.lastMouseButton[0] = 0;
    g_IOCollected.lastMouseButton[0] = 0;
}

int32_t IO_GetCurrentKey()
{
    return g_IOFrame.currentKey;
}

void IO_SetCurrentKey(int32_t key)
{
    if (IOMain_ValidKey(key)) g_IOFrame.currentKey = key;
}

uint16_t IO_GetLastChar()
{
    return g_IOFrame.lastChar;
}

void IO_SetLastChar(const char* text)
{
    uint16_t unit = 0;
    if (text != nullptr && text[0] != '\0') {
        const char* cursor = text;
        unit = static_cast<uint16_t>(Utf8_Decode(cursor));
    }
    g_IOFrame.lastChar = unit;
    g_IOCollected.lastChar = unit;
}

const char* IO_GetKeyboardString()
{
    char* out = g_IOKeyboardStringText;
    for (int i = 0; i < IO_KEYBOARD_STRING_UNITS - 1 && g_IOFrame.keyboardString[i] != 0; ++i)
        Utf8_Encode(out, g_IOFrame.keyboardString[i]);
    *out = '\0';
    return g_IOKeyboardStringText;
}

void IO_SetKeyboardString(const char* text)
{
    int32_t n = 0;
    if (text != nullptr) {
        const char* cursor = text;
        while (*cursor != '\0' && n < IO_KEYBOARD_STRING_UNITS - 1)
            g_IOFrame.keyboardString[n++] = static_cast<uint16_t>(Utf8_Decode(cursor));
    }
    g_IOFrame.keyboardString[n] = 0;
    g_IOStringLength = n;
    std::memcpy(g_IOCollected.keyboardString, g_IOFrame.keyboardString, sizeof g_IOCollected.keyboardString);
}

int32_t IO_GetKeyMap(int32_t key)
{
    return IOMain_ValidKey(key) ? g_IOKeyMap[static_cast<size_t>(key)] : key;
}

void IO_SetKeyMap(int32_t key, int32_t code)
{
    if (IOMain_ValidKey(key)) g_IOKeyMap[static_cast<size_t>(key)] = code;
}

// ---- Pointer records ------------------------------------------------------------------------

const SIOPointer* IO_GetPendingPointer(int index)
{
    return index >= 0 && index < IO_POINTER_COUNT ? &g_IOPendingPointers[index] : nullptr;
}

const SIOPointer* IO_GetPointerSnapshot(int index)
{
    return index >= 0 && index < IO_POINTER_COUNT ? &g_IOPointerSnapshot[index] : nullptr;
}

// ---- Virtual keys ---------------------------------------------------------------------------

SVirtualKey* IO_AllocVirtualKey()
{
    if (g_IOVirtualKeys == nullptr) return nullptr;
    for (int i = 0; i < IO_VIRTUAL_KEY_COUNT; ++i) {
        if (g_IOVirtualKeys[i].flags == 0) {
            g_IOVirtualKeys[i].index = static_cast<int16_t>(i);
            return &g_IOVirtualKeys[i];
        }
    }
    return nullptr;
}

SVirtualKey* IO_GetVirtualKey(int index)
{
    if (g_IOVirtualKeys == nullptr || index < 0 || index >= IO_VIRTUAL_KEY_COUNT) return nullptr;
    return &g_IOVirtualKeys[index];
}

void IO_DeleteVirtualKey(int index)
{
    if (SVirtualKey* slot = IO_GetVirtualKey(index)) slot->flags = 0;
}

void IO_DeleteAllVirtualKeys()
{
    if (g_IOVirtualKeys == nullptr) return;
    for (int i = 0; i < IO_VIRTUAL_KEY_COUNT; ++i) g_IOVirtualKeys[i].flags = 0;
}

const char* IO_GetVirtualKeyTexture()
{
    return g_IOVirtualKeyTexture;
}

void IO_LoadVirtualKeysFromIni(IniFile* ini)
{
    if (ini == nullptr) return;
    // The table is made here, before IO_Init, so that the buttons of
    // "options.ini" take effect.
    IOMain_EnsureVirtualKeyTable();
    const int32_t count = ini->ReadInt("IO_VIRTUAL_BUTTONS", "NUM_BUTTONS", 0);
    if (const char* texture = ini->ReadString("IO_VIRTUAL_BUTTONS", "TEXTURE", nullptr)) {
        MemoryManager_Free(g_IOVirtualKeyTexture);
        g_IOVirtualKeyTexture = String_Duplicate(texture);
    }
    for (int32_t n = 0; n < count; ++n) {
        SVirtualKey* slot = IO_AllocVirtualKey();
        // No slot comes free while the sections are read: the rest are skipped.
        if (slot == nullptr) break;
        char section[32];
        std::snprintf(section, sizeof section, "IO_BUTTON_%d", static_cast<int>(n));
        slot->x = ini->ReadInt(section, "X", 0);
        slot->y = ini->ReadInt(section, "Y", 0);
        slot->w = ini->ReadInt(section, "W", 0);
        slot->h = ini->ReadInt(section, "H", 0);
        slot->u = ini->ReadInt(section, "U", 0);
        slot->v = ini->ReadInt(section, "V", 0);
        slot->right = slot->x + slot->w;
        slot->bottom = slot->y + slot->h;
        slot->key = static_cast<uint8_t>(IOMain_IniKeyCode(ini->ReadString(section, "KEY", "")));
        slot->button = IOMain_IniButtonCode(ini->ReadString(section, "BUTTON", ""));
        slot->flags = VIRTUAL_KEY_IN_USE;
    }
}

void IO_SaveVirtualKeys(IBuffer* buffer)
{
    buffer->Write(eBuffer_S32, kIOVirtualKeySectionTag);
    const int32_t count = g_IOVirtualKeys != nullptr ? IO_VIRTUAL_KEY_COUNT : 0;
    buffer->Write(eBuffer_S32, count);
    for (int32_t i = 0; i < count; ++i) {
        const SVirtualKey& s = g_IOVirtualKeys[i];
        buffer->Write(eBuffer_S16, s.flags);
        buffer->Write(eBuffer_S16, s.index);
        for (int32_t value : {s.x, s.y, s.right, s.bottom, s.w, s.h, s.u, s.v, s.key, s.button})
            buffer->Write(eBuffer_S32, value);
    }
}

bool IO_LoadVirtualKeys(IBuffer* buffer)
{
    if (Real_ToInt32(buffer->Read(eBuffer_S32)) != kIOVirtualKeySectionTag) return false;
    const int32_t count = Real_ToInt32(buffer->Read(eBuffer_S32));
    // The count must fit the data that follows; slots beyond the table's
    // are read and dropped.
    if (count < 0 || static_cast<size_t>(count) > buffer->BytesLeft() / kIOVirtualKeySavedSize) return false;
    IOMain_EnsureVirtualKeyTable();
    for (int32_t i = 0; i < count; ++i) {
        SVirtualKey s;
        s.flags = static_cast<int16_t>(Real_ToInt32(buffer->Read(eBuffer_S16)));
        s.index = static_cast<int16_t>(Real_ToInt32(buffer->Read(eBuffer_S16)));
        int32_t* fields[] = {&s.x, &s.y, &s.right, &s.bottom, &s.w, &s.h, &s.u, &s.v, &s.key, &s.button};
        for (int32_t* field : fields) *field = Real_ToInt32(buffer->Read(eBuffer_S32));
        if (i >= IO_VIRTUAL_KEY_COUNT) continue;
        s.index = static_cast<int16_t>(i);
        g_IOVirtualKeys[i] = s;
    }
    return true;
}

// ---- Record file ----------------------------------------------------------------------------

void IO_EncodeFrame(uint8_t* out)
{
    SIOFrameWriter w{out};
    w.U16(g_IOFrame.lastChar);
    for (uint16_t unit : g_IOFrame.keyboardString) w.U16(unit);
    w.S32(g_IOFrame.lastKey);
    w.S32(g_IOFrame.currentKey);
    w.Bytes(g_IOFrame.keyDown, sizeof g_IOFrame.keyDown);
    w.Bytes(g_IOFrame.keyReleased, sizeof g_IOFrame.keyReleased);
    w.Bytes(g_IOFrame.keyPressed, sizeof g_IOFrame.keyPressed);
    for (int32_t b : g_IOFrame.lastMouseButton) w.S32(b);
    for (int32_t b : g_IOFrame.mouseButton) w.S32(b);
    w.Bytes(g_IOFrame.buttonDown, sizeof g_IOFrame.buttonDown);
    w.Bytes(g_IOFrame.buttonReleased, sizeof g_IOFrame.buttonReleased);
    w.Bytes(g_IOFrame.buttonPressed, sizeof g_IOFrame.buttonPressed);
    w.Bytes(g_IOFrame.wheelUp, sizeof g_IOFrame.wheelUp);
    w.Bytes(g_IOFrame.wheelDown, sizeof g_IOFrame.wheelDown);
    w.S32(g_IOFrame.cursorX);
    w.S32(g_IOFrame.cursorY);
    w.S32(g_IOFrame.mouseX);
    w.S32(g_IOFrame.mouseY);
}

// ---- Test aid -------------------------------------------------------------------------------

void IO_Reset()
{
    g_IOFrame = SIOInputState{};
    g_IOCollected = SIOInputState{};
    g_IOHeldKey = 0;
    g_IOStringLength = 0;
    g_IOSyncPending = true;
    g_IOKeyMap = IOMain_IdentityKeyMap();
    std::memset(g_IOPendingPointers, 0, sizeof g_IOPendingPointers);
    std::memset(g_IOPointerSnapshot, 0, sizeof g_IOPointerSnapshot);
    IOMain_CloseRecordFile();
    IOMain_FreeVirtualKeyTable();
}
