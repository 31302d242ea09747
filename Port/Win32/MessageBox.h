// Message boxes of the platform layer. Without a display (or in headless runs)
// the text goes to standard error and the default answer is returned.
#pragma once

enum : unsigned {
    PORT_MB_OK = 0,
    PORT_MB_TOPMOST = 1,
};

// Shows a message box; returns when it has been dismissed.
void Port_MessageBox(const char* title, const char* text, unsigned flags);
