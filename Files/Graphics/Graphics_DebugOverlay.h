// The debug overlay drawn over every frame: the frame-profile bar and
// frame-rate line (flag 2), the panel with the runner's version and a small
// menu (flags 1 and 8), and the audio debug displays (flags 16 and 32). It
// has its own bitmap font, 2D projection and timing records, and measures
// the frame rate every frame (fps_real reads it), shown or not.
#pragma once

#include <cstdint>

constexpr uint32_t OVERLAY_PANEL = 1;
constexpr uint32_t OVERLAY_FPS = 2;
constexpr uint32_t OVERLAY_MENU = 8;
constexpr uint32_t OVERLAY_AUDIO = 16;
constexpr uint32_t OVERLAY_AUDIO_SYNC = 32;

constexpr int OVERLAY_MAX_TIMINGS = 1024;
constexpr int OVERLAY_MAX_NESTING = 58;
// Microseconds across the window width of the profile bar (four frames of
// 60 per second).
constexpr float OVERLAY_BAR_SCALE = 66666.664f;

struct SProfileTiming {
    int64_t start, end;   // microseconds
    uint32_t colour;      // 0xAABBGGRR
    const char* label;    // not owned
};

// Graphics start: the bar scale, no open records, the font texture made once.
void DebugOverlay_Init();
// Frees the font texture (the device is going).
void DebugOverlay_Shutdown();
void DebugOverlay_BeginFrameProfile();
void DebugOverlay_BeginTiming(uint32_t colour, const char* label);
void DebugOverlay_EndTiming();
// The per-frame work at the end of the scene.
void DebugOverlay_Draw();
// "minFPS, maxFPS, avgFPS" and the three statistics on the debug console.
void DebugOverlay_LogFrameStats();

// ---- Drawing (between DebugOverlay_BeginDraw and DebugOverlay_EndDraw) --------------------
// Two-dimensional drawing in window pixels with the font texture bound; the
// render states and matrices changed are put back by EndDraw.
void DebugOverlay_BeginDraw();
void DebugOverlay_EndDraw();
// A 4-vertex strip rectangle of an ARGB colour, untextured, z 0.
void DebugOverlay_FillRect(float x, float y, float width, float height, uint32_t argb);
// Text in the debug font (colour 0xAABBGGRR); the horizontal advance.
float DebugFont_DrawText(float x, float y, float xscale, float yscale, uint32_t colour, const char* text,
                         int maxChars);
int DebugFont_TextWidth(const char* text, int maxChars);
// The line height of the debug font (15).
int DebugFont_LineHeight();
float DebugOverlay_Text(float x, float y, uint32_t colour, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
// Outlined text: the outline colour at the four diagonal offsets, then the
// colour; the advance + 2. A null format draws nothing.
float DebugOverlay_Printf(float x, float y, uint32_t outline, uint32_t colour, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
float DebugOverlay_TextCentred(float y, float width, uint32_t colour, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

// ---- What tests and the built-in variables read -----------------------------------------
// The frame rate measured by the last DebugOverlay_Draw.
float DebugOverlay_GetFrameRate();
// The frame's records so far, and their count.
const SProfileTiming* DebugOverlay_Timings(int* count);
// Statistics: minimum, maximum, average and frames counted.
void DebugOverlay_GetStats(int* minimum, int* maximum, int* average, int* frames);
// Puts the statistics, records and click sequences back to their start.
void DebugOverlay_ResetState();
// The clock the overlay reads (microseconds); null puts back the runner's.
void DebugOverlay_SetClock(int64_t (*clock)());

// The audio debug displays (drawn by the sound module).
void Audio_DrawDebug();
void Audio_DrawSyncDebug();
