// The desktop clipboard's text (UTF-8). Without a display every call finds
// no clipboard: no text, and setting fails.
#pragma once

#include <string>

bool Port_ClipboardHasText();
// The clipboard's text; empty when there is none.
std::string Port_ClipboardGetText();
// Empties the clipboard and, unless the text is empty, puts the text there.
bool Port_ClipboardSetText(const char* text);
