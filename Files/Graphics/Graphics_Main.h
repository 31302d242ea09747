// Services of the graphics module used by the runtime core.
#pragma once

// Before a message box or dialog: shows the main window if it is still hidden
// and leaves exclusive full screen so that the dialog can be seen.
void Graphics_LeaveFullscreenForDialog();

// Shader compile state, kept while a shader is compiled (the running event
// type is then -1) and read by the runtime error report: the shader's name
// and whether the failing stage is the fragment (else the vertex) shader.
extern const char* g_ShaderCompileName;
extern bool g_ShaderCompileFragment;
