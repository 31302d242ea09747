// The graphics module's entry points for the rest of the runner: dialogs over
// full screen, shader compile state, primitives, loading, the frame and the
// room start.
#pragma once

#include <cstdint>

// Before a message box or dialog: shows the main window if it is still hidden
// and leaves exclusive full screen so that the dialog can be seen.
void Graphics_LeaveFullscreenForDialog();

// Shader compile state, kept while a shader is compiled (the running event
// type is then -1) and read by the runtime error report: the shader's name
// and whether the failing stage is the fragment (else the vertex) shader.
extern const char* g_ShaderCompileName;
extern bool g_ShaderCompileFragment;

// ---- Primitives ---------------------------------------------------------------
constexpr int32_t PRIMITIVE_LINE_STRIP = 3;
// Starts a primitive of a kind (3 line strip) with a texture or -1 for none;
// vertices take the current draw colour and alpha; at most 1000 per
// primitive; Primitive_End draws it.
void Primitive_Begin(int32_t kind, int32_t texture);
void Primitive_AddVertex(float x, float y);
void Primitive_End();

// ---- Loading and the graphics start ----------------------------------------------
// Reads the "SHDR" chunk; the block is the loaded game file.
void Shader_LoadChunk(const uint8_t* chunk, uint32_t size, uint8_t* block);
// Deletes every texture and empties the texture table (start of the full walk).
void TexturePage_ClearTable();
// Makes an engine texture page from an image file in memory (the PNG pages of
// the "TXTR" chunk); `length` bounds the image data. Returns the page's id.
int32_t TexPage_CreateFromImageFile(const uint8_t* data, uint32_t length, int32_t unused, uint32_t flag);
// Initialises the graphics device for the main window; false stops the start.
bool GR_D3D_Init(void* window, int32_t width, int32_t height, uint32_t infoFlags);
// Changes the desktop display mode; a value of -1 keeps the current one.
bool Display_SetMode(int32_t width, int32_t height, int32_t frequency, int32_t bitsPerPixel);
// The window colour (0xRRGGBB; alpha is always 255).
void Window_SetColour(uint32_t colour);
// The initial size of the application surface (the game's window size).
void Graphics_SetInitialAppSurfaceSize(int32_t width, int32_t height);

// ---- Program entry and the frame loop --------------------------------------------
// The graphics frame around a step and the drawing of the frame, as declared
// in Graphics_Frame.h (which the run globals' header cannot be used with).
bool Graphics_StartFrame();
bool Graphics_EndFrame(bool present);
void Graphics_DrawFrame();
// colour 0xAABBGGRR; flags bit 0 colour, bit 1 depth, bit 2 stencil.
void Graphics_ClearTarget(uint32_t colour, float z, uint32_t stencil, uint32_t flags);
// Module initialisation: the drawing defaults.
void Draw_InitDefaults();
// The debug overlay's timing bars of the frame's profile (at most 1024 a
// frame, nested): a bar opens with its colour (0xAARRGGBB) and label.
void DebugOverlay_BeginTiming(uint32_t colour, const char* label);
void DebugOverlay_EndTiming();
// Binds the vertex-building built-ins to their checked (release off) or
// unchecked handlers.
void VertexBuffer_SetReleaseMode(bool release);
// Shut-down steps: the vertex formats, the textures, the text drawing state
// (the default font and the built-in font image).
void VertexFormat_FreeAll();
void Texture_Finalise();
void Text_Finalise();

// ---- Room start and game end ------------------------------------------------------
// Asks for the client size the running room needs (its views' ports, or the
// room size), limited to the screen.
void Room_FitWindowToViews();
// Game end: the current font and alignments, the draw colour and alpha; the
// vertex formats are forgotten.
void Text_ResetDrawState();
void VertexFormat_Reset();
