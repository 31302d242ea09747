// SEAM: the graphics module is not built yet; the display and shader code of
// the graphics subsystem replaces this file.
#include "Files/Graphics/Graphics_Main.h"

// There is no display yet, so there is no full screen to leave.
void Graphics_LeaveFullscreenForDialog()
{
}

// No shader is being compiled until the shader module exists.
const char* g_ShaderCompileName = nullptr;
bool g_ShaderCompileFragment = false;
