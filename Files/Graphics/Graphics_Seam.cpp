// SEAM: the 2D primitives and the window colour belong to graphics modules
// not built yet (draw colour and 2D primitives, the window); they replace
// this file. The application surface's start size is set for the frame
// drawing and also kept in the seam state that tests read.
#include "Files/Graphics/Graphics_Main.h"

#include <vector>

#include "Files/Run/Run_Global.h"

// ---- Primitives: nothing is drawn; the last primitive is recorded ------------

namespace {
int g_GraphicsSeamPrimitives = 0;
int32_t g_GraphicsSeamKind = -1;
std::vector<SGraphicsSeamVertex> g_GraphicsSeamBuilding;
std::vector<SGraphicsSeamVertex> g_GraphicsSeamLast;
} // namespace

void Primitive_Begin(int32_t kind, int32_t /*texture*/)
{
    g_GraphicsSeamKind = kind;
    g_GraphicsSeamBuilding.clear();
}

void Primitive_AddVertex(float x, float y)
{
    g_GraphicsSeamBuilding.push_back({x, y});
}

void Primitive_End()
{
    ++g_GraphicsSeamPrimitives;
    g_GraphicsSeamLast.swap(g_GraphicsSeamBuilding);
    g_GraphicsSeamBuilding.clear();
}

int GraphicsSeam_PrimitiveCount()
{
    return g_GraphicsSeamPrimitives;
}

int32_t GraphicsSeam_LastPrimitiveKind()
{
    return g_GraphicsSeamKind;
}

int GraphicsSeam_LastVertexCount()
{
    return static_cast<int>(g_GraphicsSeamLast.size());
}

SGraphicsSeamVertex GraphicsSeam_LastVertex(int index)
{
    if (index < 0 || index >= static_cast<int>(g_GraphicsSeamLast.size())) return {0.0f, 0.0f};
    return g_GraphicsSeamLast[index];
}

void GraphicsSeam_ClearPrimitives()
{
    g_GraphicsSeamPrimitives = 0;
    g_GraphicsSeamKind = -1;
    g_GraphicsSeamLast.clear();
}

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
