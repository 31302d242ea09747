// Dialog windows of the platform layer: button boxes (the desktop's own
// message box) and a small input window of our own for text, login and file
// name entry. Without a display nothing opens: the callers answer with their
// defaults.
#pragma once

#include <cstdint>
#include <string>

enum : unsigned {
    PORT_MB_OK = 0,
    PORT_MB_TOPMOST = 1,
};

// A message box with an OK button; returns when it has been dismissed.
// Without a display the text goes to standard error, where a person running
// the program can read it.
void Port_MessageBox(const char* title, const char* text, unsigned flags);

// True when a dialog can be shown: the video system runs on a desktop driver
// (not the off-screen or dummy one).
bool Port_DialogDisplayAvailable();

// A modal, top-most box with the title, the text and the buttons (left to
// right); Return presses the default button, Escape the escape button (-1:
// none). The index of the pressed button, or -1 when no box could be shown.
int Port_ButtonBox(const char* title, const char* text, const char* const* buttons, int buttonCount,
                   int defaultButton, int escapeButton);

// The glyphs the input window draws with: a one-bit image (rows of
// imageWidth bits, highest bit first) and {x, y, width, height} per character
// from `first` to `last`.
struct PortDialogFont {
    const unsigned char* bits = nullptr;
    const unsigned char* rects = nullptr;
    int first = 32;
    int last = 127;
    int imageWidth = 0;
    int imageHeight = 0;
};

// What the input window shows: a prompt (lines split at CR or LF) and one or
// two edit fields, each with a label and a starting text; the second field
// may hide what is typed. With noCancel set only OK ends it.
struct PortInputSpec {
    std::string title;
    std::string prompt;
    int fieldCount = 1;   // 0, 1 or 2
    std::string label[2];
    std::string text[2];
    bool hidden[2] = {false, false};
    bool noCancel = false;
    std::string okLabel = "OK";
    std::string cancelLabel = "Cancel";
    const PortDialogFont* font = nullptr;
};

struct PortInputWindow;

enum EPortInputState { PORT_INPUT_OPEN = 0, PORT_INPUT_OK = 1, PORT_INPUT_CANCEL = 2 };

// Opens the window (null without a display). It takes its own events
// whenever the application's events are read (from any loop).
PortInputWindow* Port_InputWindowOpen(const PortInputSpec& spec);
// Reads waiting events, redraws, and tells whether the window was answered.
EPortInputState Port_InputWindowService(PortInputWindow* window);
// The text of an edit field (UTF-8).
std::string Port_InputWindowText(const PortInputWindow* window, int field);
// Closes the window and wipes its texts.
void Port_InputWindowClose(PortInputWindow* window);

// Tests: the input window also opens on the off-screen driver; its window id
// (to address events to it).
void Port_InputWindowAllowOffscreenForTest(bool allow);
uint32_t Port_InputWindowId(const PortInputWindow* window);
