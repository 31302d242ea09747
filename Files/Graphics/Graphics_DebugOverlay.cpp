// The debug overlay: frame timing records, the frame-rate statistics, the
// profile bar, the panel and its click sequences, and the debug font.
#include "Files/Graphics/Graphics_DebugOverlay.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "Files/Base/Timing.h"
#include "Files/Code/Code_Error.h"
#include "Files/Graphics/Graphics_DebugFontGlyphs.h"
#include "Files/Graphics/Graphics_Matrix.h"
#include "Files/Graphics/Graphics_Services.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_StateCache.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Graphics_API/Win32/TexturesM.h"
#include "Files/Graphics/Graphics_Frame.h"
#include "Files/IO/IO_Main.h"
#include "Files/Option/Option_Main.h"
#include "Files/Particle/Particle_Main.h"
#include "Files/Run/Run_Global.h"
#include "Files/Runner/Runner_Form.h"
#include "Port/D3D9/D3D9.h"

namespace {

struct SOverlayVertex {
    float x, y, z;
    uint32_t colour;
    float u, v;
};
static_assert(sizeof(SOverlayVertex) == 24, "24-byte vertices");

constexpr int kDebugFontImage = 15;
constexpr size_t kOverlayTextBytes = 2048;

struct SOverlayState {
    SProfileTiming timings[OVERLAY_MAX_TIMINGS];
    int timingCount = 0;
    int stack[OVERLAY_MAX_NESTING];
    int depth = 0;
    int dropped = 0;            // begins not recorded whose ends are still to come
    bool started = false;
    int64_t frameStart = 0;
    float barScale = OVERLAY_BAR_SCALE;
    float frameRate = 0.0f;
    int minimum = 2147483647;
    int maximum = -2147483647 - 1;
    int average = 30;
    int frames = 0;
    int gestureStep = 0;
    int lineHeight = 15;
    // Render states and matrices noted by BeginDraw.
    uint32_t savedZEnable = 0, savedCull = 0, savedFog = 0, savedLighting = 0;
    SMatrix savedView{}, savedProjection{};
};

SOverlayState g_overlay;
SD3DTexture* g_DebugFontTexture = nullptr;
int64_t (*g_overlayClock)() = nullptr;

int64_t Now() { return g_overlayClock ? g_overlayClock() : Timing_GetMicroseconds(); }

uint32_t SwapRedBlue(uint32_t c) { return (c & 0xFF00FF00u) | ((c & 0xFFu) << 16) | ((c >> 16) & 0xFFu); }

const SDebugGlyph* Glyph(unsigned char c)
{
    if (c < DEBUG_FONT_FIRST || c > DEBUG_FONT_LAST) return nullptr;
    return &kDebugFontGlyphs[c - DEBUG_FONT_FIRST];
}

// The click sequences on a 10 x 10 grid over the window: each step a cell
// (x, y) and a tolerance in cells, packed as bytes 0, 1 and 2.
constexpr uint32_t Step(uint32_t x, uint32_t y, uint32_t tolerance) { return x | (y << 8) | (tolerance << 16); }
// Opening: the four corners clockwise from the top left, then the centre, then
// the top corners again.
constexpr uint32_t kOpenSequence[7] = {Step(0, 0, 1), Step(9, 0, 1), Step(9, 9, 1), Step(0, 9, 1),
                                       Step(5, 5, 1), Step(0, 0, 1), Step(9, 0, 1)};
// Menu (panel shown): down the left edge and back up the right one.
constexpr uint32_t kMenuSequence[8] = {Step(0, 2, 1), Step(0, 5, 1), Step(0, 8, 1), Step(5, 8, 1),
                                       Step(9, 8, 1), Step(9, 5, 1), Step(9, 2, 1), Step(5, 5, 1)};

bool MatchGesture(const uint32_t* steps, int count, int mx, int my, float windowWidth, float windowHeight)
{
    if (windowWidth <= 0.0f || windowHeight <= 0.0f) return false;
    const float fx = std::trunc(static_cast<float>(mx) / windowWidth * 10.0f);
    const float fy = std::trunc(static_cast<float>(my) / windowHeight * 10.0f);
    if (!(fx >= 0.0f && fx <= 9.0f && fy >= 0.0f && fy <= 9.0f)) return false;
    const int cx = static_cast<int>(fx), cy = static_cast<int>(fy);
    const uint32_t s = steps[g_overlay.gestureStep];
    const int tx = static_cast<int>(s & 0xFF), ty = static_cast<int>((s >> 8) & 0xFF);
    const int tolerance = static_cast<int>((s >> 16) & 0xFF);
    if (std::abs(cx - tx) <= tolerance && std::abs(cy - ty) <= tolerance) {
        if (++g_overlay.gestureStep >= count) {
            g_overlay.gestureStep = 0;
            return true;
        }
        return false;
    }
    g_overlay.gestureStep = 0;
    return false;
}

bool MouseInBox(int mx, int my, int x, int y, int width, int height)
{
    return mx > x && mx < x + width && my > y && my < y + height;
}

// The size the overlay maps the cursor into: view 0's port when the room
// uses views and it is visible, else the room, else the back buffer.
void OverlayMouseArea(int* width, int* height)
{
    *width = g_BackBufferWidth;
    *height = g_BackBufferHeight;
    SFrameRoomInfo room{};
    if (!Room_GetFrameInfo(&room)) return;
    SFrameViewInfo view{};
    if ((room.flags & ROOM_FLAG_VIEWS) && Room_GetView(0, &view) && view.visible) {
        *width = view.portWidth;
        *height = view.portHeight;
        return;
    }
    *width = room.width;
    *height = room.height;
}

void HandleInput()
{
    if (!IO_MouseButtonReleased(1, 0)) return;
    if (g_BackBufferWidth <= 0 || g_BackBufferHeight <= 0) return;
    int areaW = 0, areaH = 0;
    OverlayMouseArea(&areaW, &areaH);
    const int mx = Window_MouseGetX() * areaW / g_BackBufferWidth;
    const int my = Window_MouseGetY() * areaH / g_BackBufferHeight;
    const float wn = static_cast<float>(Window_GetWindowedWidth());
    const float hn = static_cast<float>(Window_GetWindowedHeight());
    uint32_t& flags = g_DebugOverlayFlags;
    if (flags & OVERLAY_PANEL) {
        if (mx > wn - 80.0f && mx < wn - 16.0f && my >= 81 && my <= 95) flags &= ~(OVERLAY_PANEL | OVERLAY_MENU);
        if (flags & OVERLAY_MENU) {
            if (mx >= 11 && mx <= 73 && my >= 11 && my <= 25)
                flags ^= OVERLAY_FPS;
            else if (MouseInBox(mx, my, 10, 30, 64, 16))
                flags ^= OVERLAY_AUDIO;
            return;
        }
        if (!(flags & OVERLAY_PANEL)) return;
        if (MatchGesture(kMenuSequence, 8, mx, my, wn, hn)) flags |= OVERLAY_MENU;
        return;
    }
    if (MatchGesture(kOpenSequence, 7, mx, my, wn, hn)) flags |= OVERLAY_PANEL;
}

SOverlayVertex* AllocVertices(int type, SD3DTexture* texture, int n)
{
    return static_cast<SOverlayVertex*>(Batch_AllocVertices(type, texture, sizeof(SOverlayVertex), n));
}

void DrawBar()
{
    if (g_WaitingForDebugger) return;
    const float wn = static_cast<float>(Window_GetWindowedWidth());
    const float scale = g_overlay.barScale;
    for (int i = 0; i < g_overlay.timingCount; ++i) {
        const SProfileTiming& t = g_overlay.timings[i];
        const float x0 = static_cast<float>(t.start - g_overlay.frameStart) / scale * wn;
        const float x1 = static_cast<float>(t.end - g_overlay.frameStart) / scale * wn;
        const uint32_t c = SwapRedBlue(t.colour);
        SOverlayVertex* v = AllocVertices(D3DPT_TRIANGLELIST, nullptr, 6);
        const float corners[6][2] = {{x0, 10}, {x1, 10}, {x1, 20}, {x1, 20}, {x0, 20}, {x0, 10}};
        for (int k = 0; k < 6; ++k) v[k] = SOverlayVertex{corners[k][0], corners[k][1], 0.5f, c, 0, 0};
    }
    SOverlayVertex* v = AllocVertices(D3DPT_LINELIST, nullptr, 10);
    const int quarter = Window_GetWindowedWidth() / 4;
    for (int k = 0; k <= 4; ++k) {
        const float x = static_cast<float>(k * quarter);
        v[2 * k] = SOverlayVertex{x, 8, 0.4f, 0xFFFFFFFFu, 0, 0};
        v[2 * k + 1] = SOverlayVertex{x, 20, 0.4f, 0xFFFFFFFFu, 0, 0};
    }
}

void DrawPanel()
{
    const float wn = static_cast<float>(Window_GetWindowedWidth());
    SOverlayVertex* v = AllocVertices(D3DPT_TRIANGLESTRIP, nullptr, 4);
    const float corners[4][2] = {{0, 100}, {0, 0}, {wn, 100}, {wn, 0}};
    for (int k = 0; k < 4; ++k) v[k] = SOverlayVertex{corners[k][0], corners[k][1], 0.0f, 0xC0000000u, 0, 0};
    // The loader keeps no object-chunk mark, so the version line ends in a space.
    DebugOverlay_TextCentred(40, wn, 0xFFFFFFFFu, "Vurl Games Runner v%d.%d(%d)[%s]%c", 99999, 99998, 99997, "r99996",
                             ' ');
    if (g_pGEN8)
        DebugOverlay_TextCentred(54, wn, 0xFFFFFFFFu, "Game : %s v%d.%d", g_pGameDisplayName ? g_pGameDisplayName : "",
                                 g_GameVersionMajor, g_GameVersionMinor);
    DebugOverlay_Text(wn - 80.0f, 80, 0xFFFFFFFFu, "CLOSE");
    if (g_DebugOverlayFlags & OVERLAY_MENU) {
        DebugOverlay_Text(10, 10, 0xFFFFFFFFu, "FPS : %s", (g_DebugOverlayFlags & OVERLAY_FPS) ? "ON" : "OFF");
        DebugOverlay_Text(10, 30, 0xFFFFFFFFu, "AUDIO : %s", (g_DebugOverlayFlags & OVERLAY_AUDIO) ? "ON" : "OFF");
    }
}

// A formatted overlay text: longer output is cut.
struct SOverlayText {
    char text[kOverlayTextBytes];
    static constexpr int kMax = static_cast<int>(kOverlayTextBytes);
};

} // namespace

// ---- Start, frame profile, timing records ------------------------------------------------

void DebugOverlay_SetClock(int64_t (*clock)()) { g_overlayClock = clock; }

void DebugOverlay_Init()
{
    g_overlay.barScale = OVERLAY_BAR_SCALE;
    g_overlay.depth = 0;
    g_overlay.dropped = 0;
    g_overlay.started = false;
    if (!g_DebugFontTexture && g_pD3DDevice) {
        const uint8_t* block = g_ParticleImageBlock;
        uint32_t count = 0, size = 0, offset = 0;
        std::memcpy(&count, block, 4);
        if (count > kDebugFontImage) {
            std::memcpy(&size, block + 4 + 8 * kDebugFontImage, 4);
            std::memcpy(&offset, block + 8 + 8 * kDebugFontImage, 4);
            g_DebugFontTexture = Texture_CreateFromImageData(block + offset, size, nullptr, TEXFMT_FROM_FILE);
        }
    }
    g_overlay.lineHeight = Glyph('@')->height + 2;
}

void DebugOverlay_Shutdown()
{
    if (g_DebugFontTexture) Texture_Free(g_DebugFontTexture);
    g_DebugFontTexture = nullptr;
}

void DebugOverlay_ResetState()
{
    const float scale = g_overlay.barScale;
    g_overlay = SOverlayState{};
    g_overlay.barScale = scale;
}

void DebugOverlay_BeginFrameProfile()
{
    g_overlay.depth = 0;
    g_overlay.dropped = 0;
    g_overlay.started = true;
    g_overlay.frameStart = Now();
    g_overlay.timingCount = 0;
    g_TextureChanges = 0;
    g_BatchDrawCalls = 0;
    DebugOverlay_BeginTiming(0xFF000080u, "Total");
}

void DebugOverlay_BeginTiming(uint32_t colour, const char* label)
{
    if (!g_overlay.started) DebugOverlay_BeginFrameProfile();
    // A begin that is not recorded is counted, so that its end closes
    // nothing rather than the record around it.
    if (g_overlay.timingCount >= OVERLAY_MAX_TIMINGS || g_overlay.depth >= OVERLAY_MAX_NESTING) {
        ++g_overlay.dropped;
        return;
    }
    const int i = g_overlay.timingCount++;
    const int64_t now = Now();
    g_overlay.timings[i] = SProfileTiming{now, now, colour, label};
    g_overlay.stack[g_overlay.depth++] = i;
}

void DebugOverlay_EndTiming()
{
    if (g_overlay.dropped > 0) {
        --g_overlay.dropped;
        return;
    }
    if (g_overlay.depth <= 0) return;
    g_overlay.timings[g_overlay.stack[--g_overlay.depth]].end = Now();
}

const SProfileTiming* DebugOverlay_Timings(int* count)
{
    *count = g_overlay.timingCount;
    return g_overlay.timings;
}

// ---- The per-frame overlay ------------------------------------------------------------

void DebugOverlay_Draw()
{
    if (!g_overlay.started) DebugOverlay_BeginFrameProfile();
    if (g_overlay.depth > 0) g_overlay.timings[g_overlay.stack[--g_overlay.depth]].end = Now();
    const SProfileTiming& total = g_overlay.timings[0];
    int64_t frameTime = total.end - total.start + g_PresentDuration;
    // A frame measured as taking no time counts as one microsecond.
    if (frameTime < 1) frameTime = 1;
    const float rate = 1000000.0f / static_cast<float>(frameTime);
    const int n = static_cast<int>(rate);
    if (g_overlay.frames > 100) {
        if (n < g_overlay.minimum) g_overlay.minimum = n;
        if (n > g_overlay.maximum) g_overlay.maximum = n;
        g_overlay.average = static_cast<int>((static_cast<int64_t>(n) + g_overlay.average) / 2);
    }
    ++g_overlay.frames;
    HandleInput();
    DebugOverlay_BeginDraw();
    g_overlay.frameRate = rate;
    const uint32_t flags = g_DebugOverlayFlags;
    if (flags & OVERLAY_FPS) {
        DrawBar();
        DebugOverlay_Printf(0, 0, 0xFF000000u, 0xFFFFFFFFu, "%dfps\t\t(%d)(%d)", n, g_TextureChanges,
                            g_BatchDrawCalls);
    }
    if (flags & OVERLAY_PANEL) DrawPanel();
    if (flags & OVERLAY_AUDIO) Audio_DrawDebug();
    if (flags & OVERLAY_AUDIO_SYNC) Audio_DrawSyncDebug();
    DebugOverlay_EndDraw();
    g_overlay.started = false;
}

float DebugOverlay_GetFrameRate() { return g_overlay.frameRate; }

void DebugOverlay_GetStats(int* minimum, int* maximum, int* average, int* frames)
{
    *minimum = g_overlay.minimum;
    *maximum = g_overlay.maximum;
    *average = g_overlay.average;
    *frames = g_overlay.frames;
}

void DebugOverlay_LogFrameStats()
{
    DebugConsole.Output("---------------------------------------------------------------\n");
    DebugConsole.Output("minFPS, maxFPS, avgFPS\n");
    DebugConsole.Output("%d, %d, %d\n", g_overlay.minimum, g_overlay.maximum, g_overlay.average);
    DebugConsole.Output("---------------------------------------------------------------\n");
}

// ---- Drawing -----------------------------------------------------------------------------

void DebugOverlay_BeginDraw()
{
    SOverlayState& o = g_overlay;
    o.savedZEnable = g_StateCache.GetState(RS_ZENABLE);
    o.savedCull = g_StateCache.GetState(RS_CULLMODE);
    o.savedFog = g_StateCache.GetState(RS_FOGENABLE);
    o.savedLighting = g_StateCache.GetState(RS_LIGHTING);
    Matrix_Get(MATRIX_VIEW, &o.savedView);
    Matrix_Get(MATRIX_PROJECTION, &o.savedProjection);
    const int w = g_BackBufferWidth, h = g_BackBufferHeight;
    const float fw = w > 0 ? static_cast<float>(w) : 1.0f, fh = h > 0 ? static_cast<float>(h) : 1.0f;
    SMatrix view = Matrix_Identity();
    view.m[3][0] = -static_cast<float>(w / 2) - 1.0f / fw;
    view.m[3][1] = -static_cast<float>(h / 2) + 1.0f / fh;
    view.m[3][2] = 16000.0f;
    SMatrix projection;
    Matrix_BuildOrtho(&projection, fw, -fh, 1.0f, 32000.0f);
    Matrix_Set(MATRIX_VIEW, view);
    Matrix_Set(MATRIX_PROJECTION, projection);
    Matrix_SetIdentity(MATRIX_WORLD);
    g_StateCache.SetState(RS_CULLMODE, 0);
    g_StateCache.SetState(RS_ZENABLE, 0);
    g_StateCache.SetState(RS_LIGHTING, 0);
    g_StateCache.SetState(RS_FOGENABLE, 0);
    g_StateCache.SetState(RS_ALPHABLENDENABLE, 1);
    Texture_Bind(0, g_DebugFontTexture);
}

void DebugOverlay_EndDraw()
{
    const SOverlayState& o = g_overlay;
    Batch_Flush();
    Texture_Bind(0, nullptr);
    g_StateCache.SetState(RS_ZENABLE, o.savedZEnable);
    g_StateCache.SetState(RS_CULLMODE, o.savedCull);
    g_StateCache.SetState(RS_FOGENABLE, o.savedFog);
    g_StateCache.SetState(RS_LIGHTING, o.savedLighting);
    g_StateCache.SetState(RS_ALPHABLENDENABLE, 1);
    Matrix_Set(MATRIX_PROJECTION, o.savedProjection);
    Matrix_Set(MATRIX_VIEW, o.savedView);
}

void DebugOverlay_FillRect(float x, float y, float width, float height, uint32_t argb)
{
    SOverlayVertex* v = AllocVertices(D3DPT_TRIANGLESTRIP, nullptr, 4);
    const float corners[4][2] = {{x, y + height}, {x, y}, {x + width, y + height}, {x + width, y}};
    for (int k = 0; k < 4; ++k) v[k] = SOverlayVertex{corners[k][0], corners[k][1], 0.0f, argb, 0, 0};
}

float DebugFont_DrawText(float x, float y, float xscale, float yscale, uint32_t colour, const char* text,
                         int maxChars)
{
    if (!text || maxChars <= 0) return 0.0f;
    const int n = static_cast<int>(String_BoundedLength(text, static_cast<size_t>(maxChars)));
    if (n == 0) return 0.0f;
    SOverlayVertex* v = AllocVertices(D3DPT_TRIANGLELIST, g_DebugFontTexture, 6 * n);
    const uint32_t c = SwapRedBlue(colour);
    float pen = std::trunc(x);
    const float top = std::trunc(y);
    int used = 0;
    for (int i = 0; i < n; ++i) {
        const unsigned char ch = static_cast<unsigned char>(text[i]);
        if (ch == '\t') {
            pen = std::trunc((pen + 63.0f) / 64.0f) * 64.0f;
            continue;
        }
        const SDebugGlyph* g = Glyph(ch);
        if (!g) continue;   // no glyph: zero width
        const float left = pen;
        pen += g->width * xscale;
        if (ch == ' ') continue;
        const float right = left + g->width * xscale, bottom = top + g->height * yscale;
        const float u0 = g->u / float(DEBUG_FONT_SHEET_WIDTH), u1 = (g->u + g->width) / float(DEBUG_FONT_SHEET_WIDTH);
        const float v0 = g->v / float(DEBUG_FONT_SHEET_HEIGHT), v1 = (g->v + g->height) / float(DEBUG_FONT_SHEET_HEIGHT);
        SOverlayVertex* q = v + 6 * used++;
        q[0] = SOverlayVertex{left, top, 0.7f, c, u0, v0};
        q[1] = SOverlayVertex{right, top, 0.7f, c, u1, v0};
        q[2] = SOverlayVertex{right, bottom, 0.7f, c, u1, v1};
        q[3] = SOverlayVertex{right, bottom, 0.7f, c, u1, v1};
        q[4] = SOverlayVertex{left, bottom, 0.7f, c, u0, v1};
        q[5] = SOverlayVertex{left, top, 0.7f, c, u0, v0};
    }
    if (used < n) Batch_UnallocVertices(6 * (n - used));
    return pen - x;
}

int DebugFont_TextWidth(const char* text, int maxChars)
{
    if (!text) return 0;
    int width = 0;
    for (int i = 0; i < maxChars && text[i]; ++i)
        if (const SDebugGlyph* g = Glyph(static_cast<unsigned char>(text[i]))) width += g->width;
    return width;
}

int DebugFont_LineHeight() { return g_overlay.lineHeight; }

float DebugOverlay_Text(float x, float y, uint32_t colour, const char* format, ...)
{
    if (!format) return 0.0f;
    SOverlayText t;
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(t.text, sizeof t.text, format, ap);
    va_end(ap);
    return DebugFont_DrawText(x, y, 1.0f, 1.0f, colour, t.text, SOverlayText::kMax);
}

float DebugOverlay_Printf(float x, float y, uint32_t outline, uint32_t colour, const char* format, ...)
{
    if (!format) return 0.0f;
    SOverlayText t;
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(t.text, sizeof t.text, format, ap);
    va_end(ap);
    const float offsets[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (const auto& o : offsets) DebugFont_DrawText(x + o[0], y + o[1], 1.0f, 1.0f, outline, t.text, SOverlayText::kMax);
    return DebugFont_DrawText(x, y, 1.0f, 1.0f, colour, t.text, SOverlayText::kMax) + 2.0f;
}

float DebugOverlay_TextCentred(float y, float width, uint32_t colour, const char* format, ...)
{
    if (!format) return 0.0f;
    SOverlayText t;
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(t.text, sizeof t.text, format, ap);
    va_end(ap);
    const float x = (width + 1.0f - static_cast<float>(DebugFont_TextWidth(t.text, SOverlayText::kMax))) * 0.5f;
    return DebugFont_DrawText(x, y, 1.0f, 1.0f, colour, t.text, SOverlayText::kMax);
}
