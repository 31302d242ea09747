// SEAM: matrices and the transform stack are not built yet; the matrix module
// of the graphics subsystem replaces this file. Until then the three matrices
// are kept here and sent to the device as they change, and a view projection
// maps its rectangle straight onto the target (top-left origin, depth 0..32000).
#include <cstring>

#include "Files/Graphics/Graphics_Services.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Port/D3D9/D3D9.h"

bool g_CustomProjection = false;
bool g_HalfPixelOffset = true;

namespace {
float g_matrixSeam[3][16];
bool g_matrixSeamOrtho = true;
float g_matrixSeamNear = 0.0f, g_matrixSeamFar = 32000.0f;

void MatrixSeam_Send(int which)
{
    if (!g_pD3DDevice) return;
    static const D3DTRANSFORMSTATETYPE kState[3] = {D3DTS_VIEW, D3DTS_PROJECTION, D3DTS_WORLD};
    D3DMATRIX m;
    std::memcpy(&m, g_matrixSeam[which], sizeof m);
    g_pD3DDevice->SetTransform(kState[which], &m);
}
} // namespace

void Matrix_Set(int which, const float m[16])
{
    if (which < 0 || which > 2) return;
    Batch_Flush();
    std::memcpy(g_matrixSeam[which], m, sizeof g_matrixSeam[which]);
    MatrixSeam_Send(which);
}

void Matrix_Get(int which, float m[16])
{
    if (which >= 0 && which <= 2) std::memcpy(m, g_matrixSeam[which], sizeof g_matrixSeam[which]);
}

void Matrix_SetIdentity(int which)
{
    const float id[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    Matrix_Set(which, id);
}

bool Projection_IsOrthographic(float* nearZ, float* farZ)
{
    *nearZ = g_matrixSeamNear;
    *farZ = g_matrixSeamFar;
    return g_matrixSeamOrtho;
}

void Projection_SetOrthographic(float width, float height, float nearZ, float farZ)
{
    // Centred orthographic projection: x right, y up for positive height.
    float m[16] = {};
    m[0] = width != 0.0f ? 2.0f / width : 1.0f;
    m[5] = height != 0.0f ? 2.0f / height : 1.0f;
    m[10] = farZ != nearZ ? 1.0f / (farZ - nearZ) : 1.0f;
    m[14] = farZ != nearZ ? nearZ / (nearZ - farZ) : 0.0f;
    m[15] = 1.0f;
    g_matrixSeamOrtho = true;
    g_matrixSeamNear = nearZ;
    g_matrixSeamFar = farZ;
    Matrix_Set(MATRIX_PROJECTION, m);
}

void View_SetProjection(float x, float y, float width, float height, float)
{
    // Room (x, y) at the top-left of the target, (x + width, y + height) at
    // its bottom-right; depth 0..32000 onto 0..1.
    const float id[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    Matrix_Set(MATRIX_VIEW, id);
    float m[16] = {};
    m[0] = width != 0.0f ? 2.0f / width : 1.0f;
    m[5] = height != 0.0f ? -2.0f / height : 1.0f;
    m[10] = 1.0f / 32000.0f;
    m[12] = -1.0f - x * m[0];
    m[13] = 1.0f - y * m[5];
    m[15] = 1.0f;
    g_matrixSeamOrtho = true;
    g_matrixSeamNear = 0.0f;
    g_matrixSeamFar = 32000.0f;
    Matrix_Set(MATRIX_PROJECTION, m);
}
