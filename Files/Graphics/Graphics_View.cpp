// Views and room drawing.
#include "Files/Graphics/Graphics_View.h"

#include <algorithm>
#include <cmath>

#include "Files/Code/Code_Runtime.h"
#include "Files/Graphics/Graphics_D3DState.h"
#include "Files/Graphics/Graphics_Frame.h"
#include "Files/Graphics/Graphics_Main.h"
#include "Files/Graphics/Graphics_Matrix.h"
#include "Files/Graphics/Graphics_Services.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_StateCache.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Object/Object_Class.h"
#include "Files/Particle/Particle_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Port/D3D9/D3D9.h"
#include "Win32/Window_Main.h"

float g_ViewRectX = -1.0f, g_ViewRectY = -1.0f, g_ViewRectW = -1.0f, g_ViewRectH = -1.0f, g_ViewAngle = -1.0f;
bool g_VisibleAreaFlag = true;
int g_ObjectVisibleLeft = 0, g_ObjectVisibleTop = 0, g_ObjectVisibleRight = 0, g_ObjectVisibleBottom = 0;
CObjectInstance* g_DrawingInstance = nullptr;

namespace {

constexpr double kViewDegToRad = 0.01745329238474369;
constexpr int32_t kViewFirstInstanceId = 100000;
constexpr int32_t kViewEventDrawBegin = 72;
constexpr int32_t kViewEventDrawEnd = 73;

// Not pending deletion, not deactivated, visible.
bool View_Drawable(const CObjectInstance* inst)
{
    return inst->marked == 0 && inst->deactivated == 0 && inst->visible != 0;
}

float View_CapDepth(float depth)
{
    return depth > VIEW_MAX_DRAW_DEPTH ? VIEW_MAX_DRAW_DEPTH : depth;
}

// The instance a view follows: for an object index the first live instance
// of that object or a descendant, for an id the live instance of that id.
CObjectInstance* View_FollowTarget(int32_t target)
{
    if (target >= kViewFirstInstanceId) {
        CObjectInstance* inst = Instance_Find(target);
        return inst != nullptr && inst->IsActive() ? inst : nullptr;
    }
    CObjectDef* object = Object_Find(target);
    if (object == nullptr) return nullptr;
    for (SLinkedListNode* node = object->familyInstances.first; node != nullptr; node = node->next)
        if (node->instance != nullptr && node->instance->IsActive()) return node->instance;
    return nullptr;
}

// One axis of following: the new view position for an instance at `pos`
// with the border, view size, current position, room size and speed.
float View_FollowAxis(float view, float size, int32_t border, int32_t speed, float pos, int32_t roomSize)
{
    float next = view;
    if (2.0f * static_cast<float>(border) >= size)
        next = pos - size / 2.0f;
    else if (pos - static_cast<float>(border) < view)
        next = pos - static_cast<float>(border);
    else if (pos + static_cast<float>(border) > view + size)
        next = pos + static_cast<float>(border) - size;
    if (next < 0.0f) next = 0.0f;
    if (next + size > static_cast<float>(roomSize)) next = static_cast<float>(roomSize) - size;
    if (speed >= 0) {
        const float limit = static_cast<float>(speed);
        if (next < view - limit) next = view - limit;
        if (next > view + limit) next = view + limit;
    }
    return next;
}

// Draws one instance: its draw event, or else its sprite.
void View_DrawInstance(CObjectInstance* inst, bool roundDownSimple)
{
    if (inst->object != nullptr && inst->object->HasEvent(EVENT_DRAW, 0)) {
        PerformInstanceEvent(inst, inst, EVENT_DRAW, 0);
        return;
    }
    if (!Sprite_IsValid(inst->sprite_index)) return;
    g_DrawingInstance = inst;
    if (inst->image_xscale == 1.0f && inst->image_yscale == 1.0f && inst->image_angle == 0.0f &&
        (inst->image_blend & 0xFFFFFF) == 0xFFFFFF && inst->image_alpha == 1.0f) {
        const double index = roundDownSimple ? std::floor(inst->image_index) : std::trunc(inst->image_index);
        Sprite_DrawSimple(inst->sprite_index, Real_ToInt32(index), inst->x, inst->y);
    } else {
        Sprite_DrawTransformed(inst->sprite_index, Real_ToInt32(inst->image_index), inst->x, inst->y,
                               inst->image_xscale, inst->image_yscale, inst->image_angle, inst->image_blend,
                               inst->image_alpha);
    }
    g_DrawingInstance = nullptr;
}

// Draws a tile when its scaled rectangle meets the visible area.
void View_DrawTile(const SRoomTile& tile)
{
    const float x2 = tile.x + static_cast<float>(tile.width) * tile.xscale;
    const float y2 = tile.y + static_cast<float>(tile.height) * tile.yscale;
    const float minX = std::min(tile.x, x2), maxX = std::max(tile.x, x2);
    const float minY = std::min(tile.y, y2), maxY = std::max(tile.y, y2);
    if (maxX < static_cast<float>(g_VisibleLeft) || minX > static_cast<float>(g_VisibleRight) ||
        maxY < static_cast<float>(g_VisibleTop) || minY > static_cast<float>(g_VisibleBottom))
        return;
    if (!Background_Exists(tile.background)) return;
    Graphics_SetDepth(View_CapDepth(tile.depth));
    Background_DrawPart(tile.background, static_cast<float>(tile.left), static_cast<float>(tile.top),
                        static_cast<float>(tile.width), static_cast<float>(tile.height), tile.x, tile.y, tile.xscale,
                        tile.yscale, static_cast<uint32_t>(tile.blend), tile.alpha);
}

// The background layers of one kind (backgrounds or foregrounds).
void View_DrawLayers(const CGameRoom* room, bool foreground)
{
    for (const SRoomBackground* layer : room->backgrounds) {
        if (layer == nullptr || !layer->visible || layer->foreground != foreground) continue;
        if (!Background_Exists(layer->index)) continue;
        Background_DrawTiled(layer->index, layer->x, layer->y, layer->xscale, layer->yscale, layer->tileX,
                             layer->tileY, static_cast<float>(g_VisibleLeft), static_cast<float>(g_VisibleTop),
                             static_cast<float>(g_VisibleRight - g_VisibleLeft),
                             static_cast<float>(g_VisibleBottom - g_VisibleTop), static_cast<uint32_t>(layer->blend),
                             layer->alpha);
    }
}

// Draws the automatically drawn particle systems at depth t and gives the
// next lower particle depth.
float View_DrawParticlesAt(float t)
{
    Graphics_SetDepth(View_CapDepth(t));
    Particles_DrawAtDepth(t);
    return Particles_GetNextDepthBelow(t);
}

// Tiles, instances and particle systems merged by depth, greatest first;
// at equal depths instances go before particle systems before tiles.
void View_FullMerge(CGameRoom* room, CInstanceList* active, float t)
{
    int32_t i = 0;
    CObjectInstance* q = active != nullptr ? active->last : nullptr;
    for (;;) {
        // Read afresh each time: a draw event may add or delete tiles.
        const SRoomTile* tiles = room->tiles;
        const int32_t tileCount = room->tileCount;
        while (q != nullptr && !View_Drawable(q)) q = q->previous;
        while (i < tileCount && !tiles[i].visible) ++i;
        const bool haveTile = i < tileCount;
        if (q == nullptr && !haveTile && t <= -1e8f) break;
        if ((q == nullptr || t > q->depth) && (!haveTile || t >= tiles[i].depth) && t > -1e8f) {
            t = View_DrawParticlesAt(t);
        } else if (q == nullptr || (haveTile && tiles[i].depth > q->depth)) {
            const SRoomTile tile = tiles[i];
            ++i;
            View_DrawTile(tile);
        } else {
            CObjectInstance* next = q->previous;
            Graphics_SetDepth(View_CapDepth(q->depth));
            View_DrawInstance(q, true);
            q = next;
        }
    }
    Batch_Flush();
}

// The instances in list order, with the drawing depth set per instance only
// in 3D mode.
void View_InstancePass(CObjectInstance* q, bool roundDownSimple)
{
    const bool depthPerInstance = Graphics_Get3DMode();
    while (q != nullptr) {
        CObjectInstance* next = q->previous;
        if (View_Drawable(q)) {
            if (depthPerInstance) Graphics_SetDepth(View_CapDepth(q->depth));
            View_DrawInstance(q, roundDownSimple);
        }
        q = next;
    }
}

// Instances and particle systems merged by depth, then the rest of the
// instances once no particle depth remains.
void View_InstanceParticleMerge(CInstanceList* active, float t)
{
    CObjectInstance* q = active->last;
    while (t > -1e8f) {
        while (q != nullptr && !View_Drawable(q)) q = q->previous;
        if (q == nullptr || t > q->depth) {
            t = View_DrawParticlesAt(t);
            continue;
        }
        CObjectInstance* next = q->previous;
        Graphics_SetDepth(View_CapDepth(q->depth));
        View_DrawInstance(q, true);
        q = next;
    }
    View_InstancePass(q, true);
}

} // namespace

// ---- Projection and visible area -----------------------------------------------------------

float View_GetYDirection()
{
    return 1.0f;
}

void View_RaiseVisibleAreaFlag()
{
    g_VisibleAreaFlag = true;
}

void View_ComputeVisibleArea(float x, float y, float w, float h, float angle, int* left, int* top, int* right,
                             int* bottom)
{
    if (std::fabs(angle) < 0.001f) {
        *left = Real_ToInt32(x - 0.999f);
        *top = Real_ToInt32(y - 0.999f);
        *right = Real_ToInt32(x + w + 0.999f);
        *bottom = Real_ToInt32(y + h + 0.999f);
        return;
    }
    const double a = angle * kViewDegToRad;
    const double c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
    const double W = c * w + s * h, H = s * w + c * h;
    *left = Real_ToInt32((w - W) / 2 + x);
    *top = Real_ToInt32((h - H) / 2 + y);
    *bottom = Real_ToInt32((H + h) / 2 + y);
    *right = Real_ToInt32((W + w) / 2 + x);
}

void View_SetProjection(float x, float y, float w, float h, float angle)
{
    g_ViewRectX = x;
    g_ViewRectY = y;
    g_ViewRectW = w;
    g_ViewRectH = h;
    g_ViewAngle = angle;
    View_ComputeVisibleArea(x, y, w, h, angle, &g_VisibleLeft, &g_VisibleTop, &g_VisibleRight, &g_VisibleBottom);
    const double a = angle * kViewDegToRad;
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
    g_VisibleAreaFlag = true;
}

bool Matrix_Invert(SMatrix* matrix)
{
    const float* m = &matrix->m[0][0];
    float inv[16];
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
             m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
             m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
             m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
              m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
             m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
             m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
             m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
              m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
             m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
              m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
              m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
             m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    const float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    // A singular matrix has no inverse; leaving it unchanged keeps callers
    // away from infinities.
    if (det == 0.0f) return false;
    const float scale = 1.0f / det;
    float* out = &matrix->m[0][0];
    for (int k = 0; k < 16; ++k) out[k] = inv[k] * scale;
    return true;
}

void View_UpdateVisibleBounds()
{
    if (!g_VisibleAreaFlag) return;
    SMatrix inverse;
    Matrix_Get(MATRIX_WORLD, &inverse);
    Matrix_Invert(&inverse);
    const float corners[4][2] = {{static_cast<float>(g_VisibleLeft), static_cast<float>(g_VisibleTop)},
                                 {static_cast<float>(g_VisibleRight), static_cast<float>(g_VisibleTop)},
                                 {static_cast<float>(g_VisibleRight), static_cast<float>(g_VisibleBottom)},
                                 {static_cast<float>(g_VisibleLeft), static_cast<float>(g_VisibleBottom)}};
    int left = 2147483647, top = 2147483647, right = -2147483647 - 1, bottom = -2147483647 - 1;
    for (const auto& c : corners) {
        const float tx = c[0] * inverse.m[0][0] + c[1] * inverse.m[1][0] + inverse.m[3][0];
        const float ty = c[0] * inverse.m[0][1] + c[1] * inverse.m[1][1] + inverse.m[3][1];
        const int ix = Real_ToInt32(tx), iy = Real_ToInt32(ty);
        left = std::min(left, ix);
        right = std::max(right, ix);
        top = std::min(top, iy);
        bottom = std::max(bottom, iy);
    }
    g_ObjectVisibleLeft = left;
    g_ObjectVisibleTop = top;
    g_ObjectVisibleRight = right;
    g_ObjectVisibleBottom = bottom;
    g_VisibleAreaFlag = false;
}

// ---- The per-frame view update ---------------------------------------------------------------

void View_UpdateViews()
{
    CGameRoom* room = g_CurrentRoom;
    if (room == nullptr || !room->viewsEnabled) {
        for (int v = 0; v < ROOM_LAYER_COUNT; ++v) ClearViewMouseMapping(v);
        return;
    }
    for (SRoomView* view : room->views) {
        if (view == nullptr || !view->visible || view->object < 0) continue;
        CObjectInstance* inst = View_FollowTarget(view->object);
        if (inst == nullptr) continue;
        if (inst->bboxDirty) inst->Compute_BoundingBox();
        const float ix = std::floor(inst->x), iy = std::floor(inst->y);
        view->viewX = View_FollowAxis(view->viewX, view->viewWidth, view->hborder, view->hspeed, ix, room->width);
        view->viewY = View_FollowAxis(view->viewY, view->viewHeight, view->vborder, view->vspeed, iy, room->height);
    }
    int minX = 999999, minY = 999999, maxX = -999999, maxY = -999999;
    for (int v = 0; v < ROOM_LAYER_COUNT; ++v) {
        ClearViewMouseMapping(v);
        const SRoomView* view = room->views[v];
        if (view == nullptr || !view->visible) continue;
        SetViewMouseMapping(v, view->portX, view->portY, view->portWidth, view->portHeight, view->viewX, view->viewY,
                            view->viewWidth, view->viewHeight, view->angle, view->surfaceId);
        minX = std::min(minX, view->portX);
        minY = std::min(minY, view->portY);
        maxX = std::max(maxX, view->portX + view->portWidth);
        maxY = std::max(maxY, view->portY + view->portHeight);
    }
    // Without a visible view nothing is drawn through ports: the scale stays.
    if (maxX <= minX || maxY <= minY) return;
    g_PortScaleX = static_cast<float>(AppSurfaceWidth) / static_cast<float>(maxX - minX);
    g_PortScaleY = static_cast<float>(AppSurfaceHeight) / static_cast<float>(maxY - minY);
}

// ---- Drawing the room ----------------------------------------------------------------------------

void View_DrawRoom()
{
    Profiler_Begin(6, 13);
    g_VisibleAreaFlag = true;
    CGameRoom* room = g_CurrentRoom;
    if (room == nullptr) {
        Profiler_End();
        return;
    }
    uint32_t flags = 0, colour = 0;
    if (room->showColour) {
        flags = 1;
        colour = 0xFF000000u | (room->colour & 0xFFFFFFu);
    }
    if (flags != 0 || Graphics_Get3DMode()) flags |= 2 | 4;
    if (flags != 0) Graphics_ClearTarget(colour, 1.0f, 0, flags);

    View_RunDrawPass(kViewEventDrawBegin, nullptr);

    Graphics_SetDepth(12000.0f);
    View_DrawLayers(room, false);

    CInstanceList* active = &room->activeInstances;
    const float t = Particles_GetTopDepth();
    if (room->tileCount > 0 || active->first == nullptr)
        View_FullMerge(room, active, t);
    else if (t > -1e9f)
        View_InstanceParticleMerge(active, t);
    else
        View_InstancePass(active->last, false);

    Graphics_SetDepth(-12000.0f);
    View_DrawLayers(room, true);

    Graphics_SetDepth(-13000.0f);
    View_RunDrawPass(kViewEventDrawEnd, nullptr);
    Profiler_End();
}

int View_RunDrawPass(int subtype, void (*beforeFirst)())
{
    g_VisibleAreaFlag = true;
    CInstanceList* active = Room_ActiveInstances();
    if (active == nullptr) return 0;
    int run = 0;
    for (CObjectInstance* inst = active->last; inst != nullptr;) {
        CObjectInstance* previous = inst->previous;
        if (View_Drawable(inst) && inst->object != nullptr && inst->object->HasEvent(EVENT_DRAW, subtype)) {
            if (run == 0 && beforeFirst != nullptr) beforeFirst();
            ++run;
            PerformInstanceEvent(inst, inst, EVENT_DRAW, subtype);
        }
        inst = previous;
    }
    return run;
}

void Room_FitWindowToViews()
{
    const CGameRoom* room = g_CurrentRoom;
    if (room == nullptr) return;
    int w = room->width, h = room->height;
    if (room->viewsEnabled) {
        w = 8;
        h = 8;
        for (const SRoomView* view : room->views) {
            if (view == nullptr || !view->visible) continue;
            w = std::max(w, view->portX + view->portWidth);
            h = std::max(h, view->portY + view->portHeight);
        }
    }
    int32_t sw = 0, sh = 0;
    Port_Display_GetPrimarySize(&sw, &sh);
    if (sw > 0 && w > sw) w = sw;
    if (sh > 0 && h > sh) h = sh;
    if (w == g_WindowedWidth && h == g_WindowedHeight) return;
    Graphics_SetScreenSize(w, h);
}
