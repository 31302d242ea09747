// SEAM: views and room drawing are not built yet; the view module of the
// graphics subsystem replaces this file. Until then views do nothing and the
// room draws nothing of its own (no backgrounds, tiles or sprites): drawing
// the room only performs the draw events (8, 0) of its drawable instances,
// deepest first, and a draw pass performs its draw event for each drawable
// instance in list order, so that a game's draw events run every frame. The
// window is not fitted to a room (the call is recorded). The projection of a
// view rectangle (which surfaces and the frame need) is set up here as the
// view module does it.
#include <cmath>

#include "Files/Graphics/Graphics_D3DState.h"
#include "Files/Graphics/Graphics_Frame.h"
#include "Files/Graphics/Graphics_Main.h"
#include "Files/Graphics/Graphics_Matrix.h"
#include "Files/Graphics/Graphics_Services.h"
#include "Files/Graphics_API/Graphics_StateCache.h"
#include "Files/Object/Object_Class.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Runner/Runner_SeamLog.h"

namespace {

// Not marked for deletion, not deactivated, visible, and its object (or an
// ancestor) has the draw event.
bool ViewSeam_Draws(const CObjectInstance* inst, int32_t subtype)
{
    return inst->marked == 0 && inst->deactivated == 0 && inst->visible != 0 && inst->object != nullptr &&
           inst->object->HasEvent(EVENT_DRAW, subtype);
}

} // namespace

float g_ViewRectX = -1.0f, g_ViewRectY = -1.0f, g_ViewRectW = -1.0f, g_ViewRectH = -1.0f, g_ViewAngle = -1.0f;

float View_GetYDirection() { return 1.0f; }
void View_UpdateViews() {}
void View_RaiseVisibleAreaFlag() {}

void View_DrawRoom()
{
    CInstanceList* active = Room_ActiveInstances();
    if (active == nullptr) return;
    // The active list holds the smallest depth first; the deepest is drawn first.
    for (CObjectInstance* inst = active->last; inst != nullptr;) {
        CObjectInstance* previous = inst->previous;
        if (ViewSeam_Draws(inst, 0)) PerformEvent(inst, inst, inst->object_index, EVENT_DRAW, 0);
        inst = previous;
    }
}

int View_RunDrawPass(int subtype, void (*beforeFirst)())
{
    CInstanceList* active = Room_ActiveInstances();
    if (active == nullptr) return 0;
    int run = 0;
    for (CObjectInstance* inst = active->first; inst != nullptr;) {
        CObjectInstance* next = inst->next;
        if (ViewSeam_Draws(inst, subtype)) {
            if (run == 0 && beforeFirst != nullptr) beforeFirst();
            ++run;
            PerformEvent(inst, inst, inst->object_index, EVENT_DRAW, subtype);
        }
        inst = next;
    }
    return run;
}

void Room_FitWindowToViews()
{
    SeamLog_Record("Room_FitWindowToViews");
}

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
