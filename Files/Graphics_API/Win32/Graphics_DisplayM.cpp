// The graphics device and display modes.
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "Files/Code/Code_Error.h"
#include "Files/Graphics/Graphics_Frame.h"
#include "Files/Graphics/Graphics_Matrix.h"
#include "Files/Graphics/Graphics_Model.h"
#include "Files/Graphics/Graphics_Services.h"
#include "Files/Graphics/Graphics_Shader.h"
#include "Files/Graphics/Graphics_Surface.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_StateCache.h"
#include "Files/Graphics_API/Win32/TexturesM.h"
#include "Platform/MemoryManager.h"
#include "Port/Win32/Dialog.h"

IDirect3D9* g_pD3D = nullptr;
IDirect3DDevice9* g_pD3DDevice = nullptr;
bool g_PlainInterface = true;
bool g_ManagedPool = true;
D3DPRESENT_PARAMETERS g_PresentParams{};
uint32_t g_RequestedMultisample = 0;
uint32_t g_RequestedSwapEffect = D3DSWAPEFFECT_COPY;
bool g_VSync = false;
D3DCAPS9 g_D3DCaps{};
uint32_t g_MultisampleMask = 0;
int g_SimultaneousRTs = 1;
int g_FrameNesting = 0;
int g_BackBufferWidth = 640, g_BackBufferHeight = 480;
int g_RenderWidth = 640, g_RenderHeight = 480;
int g_RestoreWidth = -1, g_RestoreHeight = -1;
bool g_Fullscreen = false;
bool g_KeepPosition = false;
bool g_KeepAspect = false;
bool g_TextureInterpolation = true;
bool g_SoftwareVertexProcessing = false;
bool g_ManualClearChunks = false;
bool g_ManualClearQuads = false;
bool g_VanillaGFX = false;
int g_WhiteTexturePage = -1;
SD3DTexture* g_WhiteTexture = nullptr;
uint8_t g_SharedSection[8] = {0, 1, 0, 0, 0, 0, 0, 0};
uint32_t g_StartupFlags = 0;

SAdapterInfo* g_Adapters = nullptr;
int g_AdapterCount = 0;

namespace {
bool g_displayWindowShown = false;
uint32_t g_displayBehaviour = 0;

void Display_FreeAdapters()
{
    for (int i = 0; i < g_AdapterCount; ++i) MemoryManager_Free(g_Adapters[i].modes);
    MemoryManager_Free(g_Adapters);
    g_Adapters = nullptr;
    g_AdapterCount = 0;
}
} // namespace

// ---- Adapters and modes ---------------------------------------------------------------

void Display_EnumerateAdapters()
{
    Display_FreeAdapters();
    if (!g_pD3D) return;
    const uint32_t count = g_pD3D->GetAdapterCount();
    if (count == 0) return;
    g_Adapters = static_cast<SAdapterInfo*>(MEM_ALLOC_CLEAR(sizeof(SAdapterInfo) * count));
    int n = 0;
    for (uint32_t ordinal = 0; ordinal < count; ++ordinal) {
        SAdapterInfo& a = g_Adapters[n];
        std::memset(&a, 0, sizeof a);
        if (FAILED(g_pD3D->GetDeviceCaps(ordinal, D3DDEVTYPE_HAL, &a.caps)) || a.caps.DeviceType != D3DDEVTYPE_HAL)
            continue;
        D3DADAPTER_IDENTIFIER9 id;
        if (SUCCEEDED(g_pD3D->GetAdapterIdentifier(ordinal, 0, &id))) {
            std::memcpy(a.description, id.Description, sizeof id.Description);
            a.description[511] = 0;
            std::memcpy(a.deviceName, id.DeviceName, sizeof id.DeviceName);
            a.deviceName[sizeof id.DeviceName - 1] = 0;
            for (size_t i = 0; i < 511 && a.deviceName[i]; ++i)
                a.deviceNameWide[i] = static_cast<char16_t>(static_cast<unsigned char>(a.deviceName[i]));
        }
        a.groupSize = a.caps.NumberOfAdaptersInGroup;
        a.ordinal = ordinal;
        SPortDisplaySettings s;
        if (Port_Display_EnumSettings(ordinal, -1, &s)) {
            a.desktopX = s.x;
            a.desktopY = s.y;
            a.desktopWidth = s.width;
            a.desktopHeight = s.height;
            a.desktopBits = s.bitsPerPixel;
            a.desktopRefresh = s.refreshRate;
        } else {
            a.desktopWidth = 640;
            a.desktopHeight = 480;
            a.desktopBits = 8;
            a.desktopRefresh = 60;
        }
        a.monitor = nullptr;
        uint32_t modes = 0;
        for (int32_t i = 0; Port_Display_EnumSettings(ordinal, i, &s); ++i)
            if (s.bitsPerPixel == 16 || s.bitsPerPixel == 32) ++modes;
        a.modeCount = modes;
        a.modes = modes ? static_cast<SDisplayMode*>(MEM_ALLOC_CLEAR(sizeof(SDisplayMode) * modes)) : nullptr;
        uint32_t k = 0;
        for (int32_t i = 0; k < modes && Port_Display_EnumSettings(ordinal, i, &s); ++i) {
            if (s.bitsPerPixel != 16 && s.bitsPerPixel != 32) continue;
            a.modes[k++] = SDisplayMode{static_cast<uint16_t>(s.width), static_cast<uint16_t>(s.height),
                                        static_cast<uint8_t>(s.bitsPerPixel), static_cast<uint8_t>(s.refreshRate),
                                        static_cast<uint16_t>(i), ordinal};
        }
        if (static_cast<uint32_t>(a.desktopWidth) < static_cast<uint32_t>(a.desktopHeight)) a.flags |= 1;
        a.master = nullptr;
        a.nextMember = nullptr;
        if (a.groupSize == 0) {
            a.flags |= 2;
            a.master = reinterpret_cast<SAdapterInfo*>(static_cast<uintptr_t>(a.caps.MasterAdapterOrdinal));
        }
        ++n;
    }
    g_AdapterCount = n;
    for (int i = 0; i < n; ++i) {
        SAdapterInfo& member = g_Adapters[i];
        if (!(member.flags & 2)) continue;
        const uint32_t masterOrdinal = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(member.master));
        member.master = nullptr;
        for (int j = 0; j < n; ++j) {
            SAdapterInfo& m = g_Adapters[j];
            if (j == i || m.ordinal != masterOrdinal) continue;
            member.master = &m;
            member.nextMember = m.nextMember;
            m.nextMember = &member;
            break;
        }
    }
}

void Graphics_DetectIntelAdapter()
{
    if (g_VanillaGFX || g_AdapterCount == 0) return;
    char lower[512];
    size_t i = 0;
    for (; i < sizeof lower - 1 && g_Adapters[0].description[i]; ++i)
        lower[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(g_Adapters[0].description[i])));
    lower[i] = 0;
    if (std::strstr(lower, "intel")) {
        g_ManualClearChunks = true;
        g_ManualClearQuads = true;
        DebugConsole.Output("Switching to manual clears\n");
    }
}

const SDisplayMode* Display_FindClosestMode(int width, int height)
{
    if (g_AdapterCount == 0 || g_Adapters[0].modeCount == 0) return nullptr;
    const SAdapterInfo& a = g_Adapters[0];
    const SDisplayMode* result = nullptr;
    int64_t bestH = 999999999, bestW = 999999999;
    for (uint32_t i = 0; i < a.modeCount; ++i) {
        const SDisplayMode& m = a.modes[i];
        const int64_t dh = static_cast<int64_t>(m.height) - height, dw = static_cast<int64_t>(m.width) - width;
        if (dh >= 0 && dh < bestH) {
            result = &m;
            if (dw >= 0 && dw < bestW) {
                bestH = dh;
                bestW = dw;
            }
        }
    }
    if (result) return result;
    const double area = static_cast<double>(width) * height;
    double bestScore = 0.0;
    for (uint32_t i = 0; i < a.modeCount; ++i) {
        const SDisplayMode& m = a.modes[i];
        double ratio = area > 0.0 ? 1.0 - static_cast<double>(m.width) * m.height / area : 0.0;
        const double score = ratio < 0.0 ? -ratio : ratio;
        if (!result || score < bestScore) {
            result = &m;
            bestScore = score;
        } else if (score == bestScore) {
            if (m.bitsPerPixel == 32 && result->bitsPerPixel != 32) {
                result = &m;
            } else if (m.bitsPerPixel == 32 && result->bitsPerPixel == 32) {
                const int dm = m.refreshRate > 60 ? m.refreshRate - 60 : 60 - m.refreshRate;
                const int dr = result->refreshRate > 60 ? result->refreshRate - 60 : 60 - result->refreshRate;
                if (dm < dr) result = &m;
            }
        }
    }
    return result;
}

// ---- Creation ---------------------------------------------------------------------------

void Graphics_ShowFatalMessage(const char* text)
{
    Port_MessageBox(Window_GetCaption(), text, PORT_MB_OK);
}

bool Graphics_CreateDevice(void* window, int width, int height, uint32_t flags)
{
    // There is no desktop compositor library to load on this platform: the
    // plain interface is used.
    g_VSync = (flags & 2) != 0;
    g_TextureInterpolation = (flags & 8) != 0;
    std::memset(g_StageFilter, g_TextureInterpolation ? 1 : 0, sizeof g_StageFilter);
    g_displayBehaviour = ((flags & 4) || g_SoftwareVertexProcessing)
                             ? (D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_FPU_PRESERVE)
                             : (D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_FPU_PRESERVE);
    g_KeepAspect = (flags & 16) != 0;

    DebugConsole.Output("Create D3D9 interface\n");
    g_PlainInterface = true;
    g_pD3D = Direct3DCreate9(D3D_SDK_VERSION);
    if (!g_pD3D) {
        Graphics_ShowFatalMessage("Failed to create Direct3D 9 device");
        return false;
    }
    g_ManagedPool = true;

    DebugConsole.Output("Enumerate Adapters\n");
    Display_EnumerateAdapters();
    Graphics_DetectIntelAdapter();

    // The device goes on the first adapter; a missing mode list leaves the
    // requested size as it is.
    Display_FindClosestMode(width, height);
    if ((flags & 1) && g_AdapterCount > 0) {
        width = g_Adapters[0].desktopWidth;
        height = g_Adapters[0].desktopHeight;
    }
    DebugConsole.Output("Selected Resolution: %dx%d\n", width, height);
    DebugConsole.Output("Prepare to create device\n");

    std::memset(&g_PresentParams, 0, sizeof g_PresentParams);
    g_PresentParams.BackBufferWidth = static_cast<uint32_t>(width);
    g_PresentParams.BackBufferHeight = static_cast<uint32_t>(height);
    g_PresentParams.BackBufferFormat = D3DFMT_A8R8G8B8;
    g_PresentParams.BackBufferCount = 1;
    g_PresentParams.MultiSampleType = D3DMULTISAMPLE_NONE;
    g_PresentParams.SwapEffect = D3DSWAPEFFECT_COPY;
    g_PresentParams.hDeviceWindow = window;
    g_PresentParams.PresentationInterval = g_VSync ? D3DPRESENT_INTERVAL_DEFAULT : D3DPRESENT_INTERVAL_IMMEDIATE;
    g_PresentParams.EnableAutoDepthStencil = 1;
    g_PresentParams.AutoDepthStencilFormat = D3DFMT_D24S8;
    g_RequestedMultisample = 0;
    g_RequestedSwapEffect = D3DSWAPEFFECT_COPY;
    if (flags & 1) {
        g_PresentParams.Windowed = 0;
        g_Fullscreen = true;
        g_SharedSection[0] = 1;
    } else {
        g_PresentParams.Windowed = 1;
        g_Fullscreen = false;
        g_SharedSection[0] = 0;
    }

    DebugConsole.Output("Creating D3D device - ARGB=32bit, D24S8, SwapEffect=Copy, %s\n",
                        (g_displayBehaviour & D3DCREATE_SOFTWARE_VERTEXPROCESSING) ? "Software vertex processing"
                                                                                    : "Hardware vertex processing");
    HRESULT hr = g_pD3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window, g_displayBehaviour,
                                      &g_PresentParams, &g_pD3DDevice);
    if (FAILED(hr)) {
        g_PresentParams.AutoDepthStencilFormat = D3DFMT_D16;
        g_PresentParams.SwapEffect = D3DSWAPEFFECT_DISCARD;
        DebugConsole.Output("Creating D3D device - ARGB=32bit, D16, SwapEffect=Discard, Software Vertex Processing\n");
        g_displayBehaviour = D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_FPU_PRESERVE;
        hr = g_pD3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window, g_displayBehaviour, &g_PresentParams,
                                  &g_pD3DDevice);
        if (FAILED(hr)) {
            Graphics_ShowFatalMessage(
                "Failed to create Direct3D Device. Please check that your drivers are up-to-date. Alternatively try "
                "switching your computer to a lower resolution to reduce graphics memory requirements.");
            std::exit(-1);
        }
    }

    DebugConsole.Output("Creating screen render target\n");
    g_BackBufferWidth = static_cast<int>(g_PresentParams.BackBufferWidth);
    g_BackBufferHeight = static_cast<int>(g_PresentParams.BackBufferHeight);
    DebugConsole.Output("Get Device Caps\n");
    g_pD3DDevice->GetDeviceCaps(&g_D3DCaps);

    g_MultisampleMask = 0;
    for (uint32_t samples = 2; samples <= 16; samples *= 2)
        if (SUCCEEDED(g_pD3D->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, D3DFMT_A8R8G8B8, 1,
                                                          static_cast<D3DMULTISAMPLE_TYPE>(samples), nullptr)))
            g_MultisampleMask |= samples;
    g_SimultaneousRTs = g_D3DCaps.NumSimultaneousRTs < 4 ? static_cast<int>(g_D3DCaps.NumSimultaneousRTs) : 4;
    g_PendingWindowWidth = g_PendingWindowHeight = -1;
    DebugConsole.Output("Graphics initialisation end...\n");
    return true;
}

bool GR_D3D_Init(void* window, int width, int height, uint32_t flags)
{
    g_StartupFlags = flags;
    g_RenderWidth = width < g_WindowClientWidth ? width : g_WindowClientWidth;
    g_RenderHeight = height < g_WindowClientHeight ? height : g_WindowClientHeight;
    SPortDisplaySettings desktop{0, 0, 640, 480, 32, 60};
    Port_Display_EnumSettings(0, -1, &desktop);
    if (desktop.bitsPerPixel != 16 && desktop.bitsPerPixel != 32) {
        ShowMessageBox("This program requires 16-bit (High Color) or 32-bit (Full Color) mode. Please change this "
                       "in your display properties and run again.");
        return false;
    }
    const bool created = Graphics_CreateDevice(window, g_RenderWidth, g_RenderHeight, flags);

    Matrix_SetIdentity(MATRIX_WORLD);
    TexturePage_FreeTable();
    g_WhiteTexturePage = -1;
    g_WhiteTexture = nullptr;
    g_StateCache.Reset();
    Graphics_ApplyDefaultStates();
    Graphics_ClearTarget(0, 1.0f, 0, 7);
    if (g_pD3DDevice) {
        Batch_Flush();
        Viewport_Set(0, 0, g_BackBufferWidth, g_BackBufferHeight);
    }
    View_SetProjection(0, 0, static_cast<float>(g_BackBufferWidth), static_cast<float>(g_BackBufferHeight), 0.0f);
    g_FrameNesting = 0;
    DebugOverlay_Init();
    if (g_WhiteTexturePage == -1) {
        const uint32_t white = 0xFFFFFFFFu;
        g_WhiteTexturePage = TexPage_CreateFromPixels(1, 1, &white, 4);
        if (g_WhiteTexturePage >= 0) g_WhiteTexture = TexPage_GetTexture(g_WhiteTexturePage);
    }
    return created;
}

// ---- Reset and restore ----------------------------------------------------------------------

bool Graphics_ResetDevice()
{
    if (!g_Fullscreen && g_RestoreWidth != -1) {
        if (g_PendingWindowWidth == -1) {
            g_PendingWindowWidth = g_RestoreWidth;
            g_PendingWindowHeight = g_RestoreHeight;
        }
        g_RestoreWidth = g_RestoreHeight = -1;
    }
    RenderTarget_PopAll();
    if (!g_pD3DDevice || !g_pD3D) return false;
    D3DDISPLAYMODE desktop;
    if (FAILED(g_pD3D->GetAdapterDisplayMode(0, &desktop))) return false;
    if (FAILED(g_pD3D->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, desktop.Format, 1,
                                                  static_cast<D3DMULTISAMPLE_TYPE>(g_RequestedMultisample), nullptr))) {
        g_RequestedMultisample = 0;
        g_RequestedSwapEffect = D3DSWAPEFFECT_COPY;
    }
    g_PresentParams.PresentationInterval = g_VSync ? D3DPRESENT_INTERVAL_DEFAULT : D3DPRESENT_INTERVAL_IMMEDIATE;
    const bool pending = g_PendingWindowWidth != -1;
    int w = pending ? g_PendingWindowWidth : g_BackBufferWidth;
    int h = pending ? g_PendingWindowHeight : g_BackBufferHeight;
    if (!g_Fullscreen) {
        Window_ApplyStyle(g_MainWindow, false);
        g_PresentParams.Windowed = 1;
        g_SharedSection[0] = 0;
        if (!pending) {
            w = g_WindowedWidth;
            h = g_WindowedHeight;
            g_WindowClientWidth = w;
            g_WindowClientHeight = h;
        }
    } else {
        Window_ApplyStyle(g_MainWindow, true);
        g_SharedSection[0] = 1;
        g_PresentParams.Windowed = 0;
        if (g_AdapterCount > 0) {
            w = g_Adapters[0].desktopWidth;
            h = g_Adapters[0].desktopHeight;
        }
        g_BackBufferWidth = w;
        g_BackBufferHeight = h;
    }
    g_PresentParams.SwapEffect = static_cast<D3DSWAPEFFECT>(g_RequestedSwapEffect);
    g_PresentParams.MultiSampleType = static_cast<D3DMULTISAMPLE_TYPE>(g_RequestedMultisample);
    g_PresentParams.BackBufferWidth = static_cast<uint32_t>(w);
    g_PresentParams.BackBufferHeight = static_cast<uint32_t>(h);
    HRESULT hr = g_pD3DDevice->Reset(&g_PresentParams);
    if (FAILED(hr)) {
        DebugConsole.Output("Reset() Failed: %X\n", static_cast<uint32_t>(hr));
        g_RequestedMultisample = 0;
        g_RequestedSwapEffect = D3DSWAPEFFECT_DISCARD;
        g_PresentParams.MultiSampleType = D3DMULTISAMPLE_NONE;
        g_PresentParams.SwapEffect = D3DSWAPEFFECT_DISCARD;
        DebugConsole.Output("Change SWAP+Multisample type effect, try Reset() again\n");
        if (FAILED(g_pD3DDevice->Reset(&g_PresentParams))) return false;
    }
    if (pending) {
        if (!g_Fullscreen) {
            g_BackBufferWidth = g_PendingWindowWidth;
            g_BackBufferHeight = g_PendingWindowHeight;
        }
        Graphics_SetScreenSize(g_BackBufferWidth, g_BackBufferHeight);
    }
    if (!g_Fullscreen) {
        if (pending) {
            g_WindowedWidth = g_PendingWindowWidth;
            g_WindowedHeight = g_PendingWindowHeight;
        }
        w = g_WindowedWidth;
        h = g_WindowedHeight;
        g_WindowClientWidth = g_BackBufferWidth = w;
        g_WindowClientHeight = g_BackBufferHeight = h;
        if (!g_KeepPosition) {
            int sw = 0, sh = 0;
            Port_Display_GetPrimarySize(&sw, &sh);
            Window_PlaceClient(g_MainWindow, (sw - w) / 2, (sh - h) / 2, w, h);
            Graphics_SetScreenSize(w, h);
        }
    } else if (pending) {
        g_WindowedWidth = g_PendingWindowWidth;
        g_WindowedHeight = g_PendingWindowHeight;
    }
    g_KeepPosition = false;
    Graphics_ClearTarget(0, 1.0f, 0, 7);
    g_PendingWindowWidth = g_PendingWindowHeight = -1;
    Graphics_ApplyDefaultStates();
    return true;
}

bool Graphics_RestoreDevice()
{
    Surface_FreeAll();
    const bool ok = Graphics_ResetDevice();
    if (ok) {
        Graphics_ClearTarget(0, 1.0f, 0, 7);
        Graphics_ApplyDefaultStates();
    }
    return ok;
}

bool Graphics_ShowWindowOnce()
{
    if (g_displayWindowShown) return false;
    const int times = (g_StartupFlags & 0x4000) ? 1 : 10;
    for (int i = 0; i < times; ++i) {
        Window_Show(g_MainWindow);
        PumpWindowMessages();
    }
    g_displayWindowShown = true;
    return true;
}

void Graphics_LeaveFullscreenForDialog()
{
    Graphics_ShowWindowOnce();
    if (!g_Fullscreen) return;
    g_Fullscreen = false;
    const bool open = g_FrameNesting == 1;
    if (open) Graphics_EndFrame(false);
    Graphics_ResetDevice();
    if (open) Graphics_StartFrame();
}

bool Graphics_Present()
{
    Graphics_ShowWindowOnce();
    return g_pD3DDevice && SUCCEEDED(g_pD3DDevice->Present(nullptr, nullptr, nullptr, nullptr));
}

void Graphics_SetScreenSize(int width, int height)
{
    int sw = 0, sh = 0;
    Port_Display_GetPrimarySize(&sw, &sh);
    if (sw > 0 && width > sw) width = sw;
    if (sh > 0 && height > sh) height = sh;
    if (width == g_RenderWidth && height == g_RenderHeight) return;
    g_RenderWidth = width;
    g_RenderHeight = height;
    if (g_pD3DDevice) {
        Batch_Flush();
        Viewport_Set(0, 0, width, height);
        View_SetProjection(0, 0, static_cast<float>(width), static_cast<float>(height), 0.0f);
    }
}

void Graphics_GetScreenSize(int* width, int* height)
{
    *width = g_RenderWidth;
    *height = g_RenderHeight;
}

bool Graphics_ShadersSupported()
{
    return g_pD3DDevice && (g_D3DCaps.VertexShaderVersion & 0xFFFF) >= 0x200 &&
           (g_D3DCaps.PixelShaderVersion & 0xFFFF) >= 0x200;
}

void Window_ApplyPendingSize()
{
    if (g_Fullscreen || g_PendingWindowWidth == -1) return;
    int x = 0, y = 0;
    if (!Window_GetClientOrigin(g_MainWindow, &x, &y)) return;
    Window_PlaceClient(g_MainWindow, x, y, g_PendingWindowWidth, g_PendingWindowHeight);
    Graphics_SetScreenSize(g_PendingWindowWidth, g_PendingWindowHeight);
}

void Graphics_Shutdown()
{
    if (g_WhiteTexturePage >= 0) TexPage_Free(g_WhiteTexturePage);
    g_WhiteTexturePage = -1;
    g_WhiteTexture = nullptr;
    Surface_FreeAll();
    VertexBuffer_FreeAll();
    Model_ReleaseDeviceBuffers();
    DebugOverlay_Shutdown();
    Batch_FreeAll();
    RenderTarget_PopAll();
    // GPU resources cannot outlive the device's context here: the pages'
    // textures and the shaders' programs go with it.
    TexturePage_FreeAll();
    Shader_FreeAll();
    if (g_pD3DDevice) {
        while (g_pD3DDevice->Release() != 0) {
        }
        g_pD3DDevice = nullptr;
    }
    if (g_pD3D) {
        g_pD3D->Release();
        g_pD3D = nullptr;
    }
    Display_FreeAdapters();
    g_RestoreWidth = g_RestoreHeight = -1;
}

void Graphics_LogFrameStats() { DebugOverlay_LogFrameStats(); }
void Graphics_PlatformInit() {}

// ---- Display queries ---------------------------------------------------------------------------

int Display_GetWidth()
{
    int w = 0, h = 0;
    Port_Display_GetPrimarySize(&w, &h);
    return w;
}

int Display_GetHeight()
{
    int w = 0, h = 0;
    Port_Display_GetPrimarySize(&w, &h);
    return h;
}

int Display_GetFrequency()
{
    SPortDisplaySettings s;
    return Port_Display_EnumSettings(0, -1, &s) ? s.refreshRate : -1;
}

int Display_GetColourDepth()
{
    SPortDisplaySettings s;
    return Port_Display_EnumSettings(0, -1, &s) ? s.bitsPerPixel : -1;
}

bool Display_TestMode(int width, int height, int frequency, int bits)
{
    return Port_Display_ChangeSettings(0, width, height, frequency, bits, true);
}

bool Display_SetMode(int width, int height, int frequency, int bits)
{
    return Port_Display_ChangeSettings(0, width, height, frequency, bits, false);
}

void Display_SetSize(int width, int height) { Display_SetMode(width, height, -1, -1); }
void Display_SetFrequency(int hz) { Display_SetMode(-1, -1, hz, -1); }
void Display_SetColourDepth(int bits) { Display_SetMode(-1, -1, -1, bits); }

void Display_SetAntialias(int level)
{
    if (level == 2 || level == 4 || level == 8 || level == 16) {
        g_RequestedMultisample = static_cast<uint32_t>(level);
        g_RequestedSwapEffect = D3DSWAPEFFECT_DISCARD;
    } else {
        g_RequestedMultisample = 0;
        g_RequestedSwapEffect = D3DSWAPEFFECT_COPY;
    }
}

void Display_SetVsync(bool on) { g_VSync = on; }
