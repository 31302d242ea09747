// The display built-ins and the drawing switches kept beside them.
#pragma once

// Vector-sprite anti-aliasing: on or off (start off) and its level 0..1
// (start 1), read by vector sprite drawing.
extern bool g_SwfAntialias;
extern float g_SwfAntialiasLevel;

// Flags the graphics device for a reset, carried out at the start of the
// next frame (the frame loop's device restore); a display change already
// counting down ends in that restore anyway.
void Display_RequestDeviceReset();
