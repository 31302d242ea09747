// Test helpers of the device port: a hidden window that can carry an OpenGL
// context (the program's own window comes from the window layer).
#pragma once

#include "Port/D3D9/D3D9.h"

HWND Port_D3D9_CreateTestWindow(int width, int height);
void Port_D3D9_DestroyTestWindow(HWND window);
