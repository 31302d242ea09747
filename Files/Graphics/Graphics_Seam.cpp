// SEAM: the shader module is not built yet; the shader code of the graphics
// subsystem replaces this file.
#include "Files/Graphics/Graphics_Main.h"

// No shader is being compiled until the shader module exists.
const char* g_ShaderCompileName = nullptr;
bool g_ShaderCompileFragment = false;
