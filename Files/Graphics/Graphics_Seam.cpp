// SEAM: the window colour and the application surface's start size belong
// to graphics modules not built yet (frame drawing and the window); they
// replace this file.
#include "Files/Graphics/Graphics_Main.h"

// What the display and window calls were given is kept for tests.
namespace {
SGraphicsSeamState g_GraphicsSeam = {-1, -1, -1, -1, 0, 0, 0, 0xFFFFFFFFu, -1, -1, 0, 0, false};
} // namespace

SGraphicsSeamState* GraphicsSeam_State()
{
    return &g_GraphicsSeam;
}

void Graphics_SetInitialAppSurfaceSize(int32_t width, int32_t height)
{
    g_GraphicsSeam.appSurfaceWidth = width;
    g_GraphicsSeam.appSurfaceHeight = height;
}
