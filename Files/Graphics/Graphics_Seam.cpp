// SEAM: the window colour belongs to the window module, not built yet; it
// replaces this file. The application surface's start size is set for the
// frame drawing and also kept in the seam state that tests read.
#include "Files/Graphics/Graphics_Main.h"

#include "Files/Run/Run_Global.h"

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
    AppSurfaceWidth = width;
    AppSurfaceHeight = height;
}
