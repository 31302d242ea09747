// Window operations behind the window built-ins: the size (applied later by
// the frame loop), the size limits and the window colour.
#pragma once

#include <cstdint>

struct ScriptValue;
struct CObjectInstance;

// Nothing unless both are above 0. The pending size becomes (w, h); when it
// differs from the client size and the window is not full screen, the
// display countdown becomes 10 (applied ten frames later) unless it is
// already above 10 or exactly 1 (a device restore is due).
void Window_SetSize(int32_t width, int32_t height);
// The client area's top-left corner on the screen (0 without a window).
int32_t Window_GetX();
int32_t Window_GetY();
// Moves the window so that its client area starts at (x, y).
void Window_SetPosition(int32_t x, int32_t y);
// Centres the window on the first display.
void Window_Center();
// Window_SetPosition, Window_SetSize, and the size-changed flag is set.
void Window_SetRectangle(int32_t x, int32_t y, int32_t width, int32_t height);
// The client size.
int32_t Window_GetWidth();
int32_t Window_GetHeight();
// The limits used while the window is sized (0 = none).
void Window_SetMinWidth(int32_t n);
void Window_SetMaxWidth(int32_t n);
void Window_SetMinHeight(int32_t n);
void Window_SetMaxHeight(int32_t n);
// The colour (0xBBGGRR) kept with alpha 255; read back without alpha.
void Window_SetColour(uint32_t colour);

// window_has_focus (0 arguments), registered with the platform services'
// family: 1 while the main window has the keyboard focus, else 0.
void Window_HasFocusBuiltin(ScriptValue* result, CObjectInstance* self, CObjectInstance* other, int argc,
                            ScriptValue* args);

// Offers the window built-ins built here to the graphics family.
void Window_OfferBuiltins();
// Registers set_program_priority, set_application_title, the clipboard,
// window_handle and window_device (with the miscellaneous family).
void Process_RegisterBuiltins();
// Offers the same built-ins to the miscellaneous family's ordered registration.
void Process_OfferBuiltins();
// The priority level last applied by set_program_priority (0 at start).
int32_t Process_GetPriorityLevel();
