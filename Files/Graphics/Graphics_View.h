// Views and room drawing: the per-frame update of the room's eight views
// (following, mouse mapping, port scale), the view projection of a rectangle
// of room space, the visible area used for culling, and the depth-ordered
// drawing of backgrounds, instances, tiles, particle systems and foregrounds
// with the draw-begin and draw-end passes. Main thread only.
//
// The frame drawing reaches this module through the view section of
// Graphics_Services.h (View_SetProjection, View_UpdateViews, View_DrawRoom,
// View_RunDrawPass, View_RaiseVisibleAreaFlag).
#pragma once

#include <cstdint>

struct CObjectInstance;
struct SMatrix;

// Depths above this are drawn at it (in front of the backgrounds at 12000).
constexpr float VIEW_MAX_DRAW_DEPTH = 11000.0f;
// The particle depth that means "no particle system left".
constexpr float VIEW_NO_PARTICLE_DEPTH = -1e9f;

// Raised whenever the projection, view or world matrix changes; lowered by
// View_UpdateVisibleBounds.
extern bool g_VisibleAreaFlag;
// The visible area seen through the inverse world matrix (sprite culling).
extern int g_ObjectVisibleLeft, g_ObjectVisibleTop, g_ObjectVisibleRight, g_ObjectVisibleBottom;
// The instance whose default sprite is being drawn, or null.
extern CObjectInstance* g_DrawingInstance;

// The visible area of a rectangle of room space turned by `angle` degrees
// about its centre: written to left, top, right, bottom.
void View_ComputeVisibleArea(float x, float y, float w, float h, float angle, int* left, int* top, int* right,
                             int* bottom);
// Recomputes the object-space visible area when the flag is raised.
void View_UpdateVisibleBounds();
// Inverts a 4 x 4 matrix in place (cofactors over the determinant); a
// singular matrix is left as it is and false returned.
bool Matrix_Invert(SMatrix* matrix);
