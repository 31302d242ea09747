// SEAM: views and room drawing are not built yet; the view module of the
// graphics subsystem replaces this file. Until then views do nothing, no
// instance has draw events and the room draws nothing; the projection of a
// view rectangle (which surfaces and the frame need) is set up here as that
// module does it.
#include <cmath>

#include "Files/Graphics/Graphics_D3DState.h"
#include "Files/Graphics/Graphics_Frame.h"
#include "Files/Graphics/Graphics_Matrix.h"
#include "Files/Graphics/Graphics_Services.h"
#include "Files/Graphics_API/Graphics_StateCache.h"

float g_ViewRectX = -1.0f, g_ViewRectY = -1.0f, g_ViewRectW = -1.0f, g_ViewRectH = -1.0f, g_ViewAngle = -1.0f;

float View_GetYDirection() { return 1.0f; }
void View_UpdateViews() {}
void View_DrawRoom() {}
void View_RaiseVisibleAreaFlag() {}
int View_RunDrawPass(int, void (*)()) { return 0; }

void View_SetProjection(float x, float y, float w, float h, float angle)
{
    g_ViewRectX = x;
    g_ViewRectY = y;
    g_ViewRectW = w;
    g_ViewRectH = h;
    g_ViewAngle = angle;
    const double a = angle * 0.01745329238474369;
    if (std::fabs(angle) < 0.001f) {
        g_VisibleLeft = static_cast<int>(x - 0.999f);
        g_VisibleTop = static_cast<int>(y - 0.999f);
        g_VisibleRight = static_cast<int>(x + w + 0.999f);
        g_VisibleBottom = static_cast<int>(y + h + 0.999f);
    } else {
        const double c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
        const double W = c * w + s * h, H = s * w + c * h;
        g_VisibleLeft = static_cast<int>((w - W) / 2 + x);
        g_VisibleTop = static_cast<int>((h - H) / 2 + y);
        g_VisibleBottom = static_cast<int>((H + h) / 2 + y);
        g_VisibleRight = static_cast<int>((W + w) / 2 + x);
    }
    const float cx = x + w / 2.0f, cy = y + h / 2.0f;
    const Vec3 up{static_cast<float>(std::sin(-a)), static_cast<float>(std::cos(-a)), 0.0f};
    const float yDirection = View_GetYDirection();
    SMatrix view, projection;
    if (Graphics_Get3DMode() && g_PerspectiveFlag) {
        Matrix_BuildLookAt(&view, Vec3{cx, cy, -w}, Vec3{cx, cy, 0.0f}, up);
        g_ClipNear = 1.0f;
        g_ClipFar = 32000.0f;
        g_ProjectionIsOrtho = 0;
        Matrix_BuildPerspective(&projection, 1.0f, h / w * yDirection, 1.0f, 32000.0f);
    } else {
        Matrix_BuildLookAt(&view, Vec3{cx, cy, -16000.0f}, Vec3{cx, cy, 0.0f}, up);
        g_ClipNear = 1.0f;
        g_ClipFar = 32000.0f;
        g_ProjectionIsOrtho = 1;
        Matrix_BuildOrtho(&projection, w, Graphics_Get3DMode() ? yDirection * h : -(yDirection * h), 1.0f, 32000.0f);
    }
    Matrix_Set(MATRIX_VIEW, view);
    Matrix_Set(MATRIX_PROJECTION, projection);
}
