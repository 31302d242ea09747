// The graphics device: the Direct3D interface and device, adapters and
// display modes, creation with its fallbacks, resets, present and release,
// and the display queries behind the display built-ins.
#pragma once

#include <cstdint>

#include "Port/D3D9/D3D9.h"

class TBitmap;

struct SDisplayMode {
    uint16_t width;
    uint16_t height;
    uint8_t bitsPerPixel;
    uint8_t refreshRate;   // low byte of the Hz value
    uint16_t modeIndex;
    uint32_t adapter;
};

struct SAdapterInfo {
    uint32_t flags;        // bit 0 portrait desktop, bit 1 non-master member of a group
    uint32_t groupSize;
    uint32_t modeCount;
    D3DCAPS9 caps;
    char description[512];
    char deviceName[512];
    char16_t deviceNameWide[512];
    SDisplayMode* modes;
    int32_t desktopX, desktopY, desktopWidth, desktopHeight, desktopBits, desktopRefresh;
    void* monitor;
    uint32_t ordinal;
    SAdapterInfo* master;  // for a non-master member: its master (first its ordinal)
    SAdapterInfo* nextMember;
};

// ---- Device state ---------------------------------------------------------------------
extern IDirect3D9* g_pD3D;
extern IDirect3DDevice9* g_pD3DDevice;
extern bool g_PlainInterface;
extern bool g_ManagedPool;
extern D3DPRESENT_PARAMETERS g_PresentParams;
extern uint32_t g_RequestedMultisample;
extern uint32_t g_RequestedSwapEffect;
extern bool g_VSync;
extern D3DCAPS9 g_D3DCaps;
extern uint32_t g_MultisampleMask;
extern int g_SimultaneousRTs;
extern int g_FrameNesting;
extern int g_BackBufferWidth, g_BackBufferHeight;
// The window layer owns the client and windowed sizes, the main window and
// the pending client size (g_PendingWindowWidth, -Height; -1 none) that a
// reset applies, whether a built-in or the user asked for it.
#include "Win32/Window_Main.h"
extern int g_RenderWidth, g_RenderHeight;
extern int g_RestoreWidth, g_RestoreHeight;
extern bool g_Fullscreen;
extern bool g_KeepPosition;
extern bool g_KeepAspect;
extern bool g_TextureInterpolation;
extern bool g_SoftwareVertexProcessing;   // "-software"
extern bool g_ManualClearChunks;          // first manual-clears flag: batch chunks of 4096, ended at each flush
extern bool g_ManualClearQuads;           // second: clears draw a quad
extern bool g_VanillaGFX;                 // "-vanillaGFX": no adapter detection
extern int g_WhiteTexturePage;
extern struct SD3DTexture* g_WhiteTexture;
extern uint8_t g_SharedSection[8];        // byte 0 exclusive full screen, byte 1 window active
extern uint32_t g_StartupFlags;

extern SAdapterInfo* g_Adapters;
extern int g_AdapterCount;

// ---- Interfaces ---------------------------------------------------------------------------
bool GR_D3D_Init(void* window, int width, int height, uint32_t flags);
bool Graphics_CreateDevice(void* window, int width, int height, uint32_t flags);
bool Graphics_ResetDevice();
bool Graphics_RestoreDevice();
void Graphics_LeaveFullscreenForDialog();
void Graphics_Shutdown();
void Graphics_SetScreenSize(int width, int height);
void Graphics_GetScreenSize(int* width, int* height);
bool Graphics_ShadersSupported();
bool Graphics_Present();
void Window_ApplyPendingSize();
void Graphics_LogFrameStats();
void Graphics_PlatformInit();
void Graphics_ShowFatalMessage(const char* text);
bool Graphics_ShowWindowOnce();

void Display_EnumerateAdapters();
void Graphics_DetectIntelAdapter();
// The closest mode of the first adapter, or null when it has none.
const SDisplayMode* Display_FindClosestMode(int width, int height);

int Display_GetWidth();
int Display_GetHeight();
int Display_GetFrequency();
int Display_GetColourDepth();
bool Display_TestMode(int width, int height, int frequency, int bits);
bool Display_SetMode(int width, int height, int frequency, int bits);
void Display_SetSize(int width, int height);
void Display_SetFrequency(int hz);
void Display_SetColourDepth(int bits);
void Display_SetAntialias(int level);
void Display_SetVsync(bool on);
