// Fixtures of the graphics module tests: the device on the recording back
// end (calls are logged, nothing drawn) or over OpenGL on a hidden window
// (the software rasteriser draws and pixels read back exactly), with the
// module state of textures, surfaces, matrices, 3D state and shaders put back
// to its start between tests.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Files/Background/Background_Main.h"
#include "Files/Code/Code_Error.h"
#include "Files/Font/Font_Main.h"
#include "Files/Graphics/Graphics_Main.h"
#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Graphics/Graphics_D3DState.h"
#include "Files/Graphics/Graphics_Frame.h"
#include "Files/Graphics/Graphics_Matrix.h"
#include "Files/Graphics/Graphics_Draw.h"
#include "Files/Graphics/Graphics_Services.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics/Graphics_Shader.h"
#include "Files/Graphics/Graphics_Surface.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_StateCache.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Graphics_API/Win32/TexturesM.h"
#include "Files/Run/Run_Global.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Platform/MemoryManager.h"
#include "Port/D3D9/D3D9_Recording.h"
#include "Port/D3D9/D3D9_Test.h"
#include "support/BuiltinTestUtil.h"
#include "support/DisplayState.h"
#include "support/Requirement.h"

// Puts the state of the texture, surface, matrix, 3D, shader and view
// modules back to how the program starts.
inline void GraphicsTest_ResetModules()
{
    Shader_FreeAll();
    g_NextSurfaceId = 0;
    for (int& id : g_SurfaceTargetIds) id = -1;
    g_SurfaceStackDepth = 0;
    g_CornerIdEnabled = false;
    TransformStack_Clear();
    g_3DMode = false;
    g_Depth2D = 0.0f;
    g_HalfPixelOffset = true;
    g_CustomProjection = false;
    g_ProjectionIsOrtho = 1;
    g_ClipNear = 1.0f;
    g_ClipFar = 32000.0f;
    g_LightingEnabled = false;
    g_AmbientColour = 0;
    std::memset(g_LightEnabled, 0, sizeof g_LightEnabled);
    std::memset(g_LightColour, 0, sizeof g_LightColour);
    std::memset(g_LightDirection, 0, sizeof g_LightDirection);
    std::memset(g_LightPosRange, 0, sizeof g_LightPosRange);
    std::memset(g_FrustumPlanes, 0, sizeof g_FrustumPlanes);
    AppSurfaceId = APP_SURFACE_NONE;
    AppSurfaceWidth = AppSurfaceHeight = -1;
    AppSurfaceAutoDraw = 1;   // the game's start-up turns the automatic draw off
    AppSurfaceResizePending = 0;   // and its GUI set-up asks for a size
    g_GuiPassActive = false;
    g_TextureChanges = 0;
    // Depth test, fog and texture stage requests as the program starts.
    g_ZEnableRequest = true;
    g_PerspectiveFlag = true;
    g_FogEnable = false;
    g_FogColour = 0;
    g_FogStart = 0.0f;
    g_FogEnd = 1.0f;
    std::memset(g_StageFilter, 0, sizeof g_StageFilter);
    g_StageFilter[0] = 1;
    std::memset(g_StageRepeat, 0, sizeof g_StageRepeat);
    g_PortScaleX = g_PortScaleY = 1.0f;   // a drawn room view leaves its port scale
    // A drawn room leaves its views' mouse mappings (the pixel reads map
    // through them), the view being drawn and the view's target texture.
    ClearAllViewMouseMappings();
    view_current = 0;
    g_ViewSurfaceTexture = nullptr;
    // Manual clears follow the adapter a test described (vendor detection).
    g_ManualClearChunks = false;
    g_ManualClearQuads = false;
    g_BatchMinChunkSize = 16384;
    // The default font's page lived in the textures of the device before:
    // it is made again on the next text drawn.
    Text_Finalise();
    // The draw colour black at full alpha and the circle precision.
    DrawState_SetAlpha(1.0);
    DrawState_SetColour(0x000000);
    Draw_InitDefaults();
    CodeError_Reset();
}

struct GraphicsRecordingFixture : ::testing::Test {
    void SetUp() override
    {
        Port_D3D9_SetBackend(PORT_D3D9_RECORDING);
        Port_D3D9_Faults() = SPortD3D9Faults{};
        D3D9Rec_ResetAdapter();
        D3D9Rec_Log().clear();
        GraphicsTest_ResetModules();
        DisplayState_RestoreStart();
    }
    void TearDown() override
    {
        Graphics_Shutdown();
        GraphicsTest_ResetModules();
        Port_D3D9_Faults() = SPortD3D9Faults{};
        D3D9Rec_ResetAdapter();
        Port_D3D9_SetBackend(PORT_D3D9_OPENGL);
        DisplayState_RestoreStart();
    }
    bool Init() { return GR_D3D_Init(nullptr, 640, 480, 8); }
};

// Opens the device over OpenGL on a hidden width x height window, with the
// module state fresh, and starts a frame. `*window` stays null (and the test
// is skipped) when no window can be made here; the caller's SetUp goes on
// only when neither that nor a failure happened.
inline void GraphicsTest_OpenPixelDevice(int width, int height, HWND* window)
{
    Port_D3D9_SetBackend(PORT_D3D9_OPENGL);
    Port_D3D9_Faults() = SPortD3D9Faults{};
    GraphicsTest_ResetModules();
    DisplayState_RestoreStart();
    g_WindowClientWidth = width;
    g_WindowClientHeight = height;
    *window = Port_D3D9_CreateTestWindow(width, height);
    if (!*window) REQUIREMENT_MISSING("no window can be made here");
    // Flags 0: no texture interpolation, so texels land on pixels exactly.
    ASSERT_TRUE(GR_D3D_Init(*window, width, height, 0));
    ASSERT_TRUE(Graphics_StartFrame());
}

// Ends the frame still open and closes what GraphicsTest_OpenPixelDevice
// opened.
inline void GraphicsTest_ClosePixelDevice(HWND window)
{
    if (g_FrameNesting == 1) Graphics_EndFrame(false);
    Graphics_Shutdown();
    GraphicsTest_ResetModules();
    Port_D3D9_DestroyTestWindow(window);
    g_MainWindow = nullptr;
    DisplayState_RestoreStart();
}

// The device's back buffer after drawing what is batched: w x h
// 0xAARRGGBB words, row by row.
inline std::vector<uint32_t> GraphicsTest_ReadBackBuffer(int w, int h)
{
    Batch_Flush();
    std::vector<uint32_t> out(static_cast<size_t>(w) * h);
    IDirect3DSurface9* bb = nullptr;
    IDirect3DSurface9* sys = nullptr;
    g_pD3DDevice->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &bb);
    g_pD3DDevice->CreateOffscreenPlainSurface(w, h, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &sys, nullptr);
    g_pD3DDevice->GetRenderTargetData(bb, sys);
    D3DLOCKED_RECT lr;
    sys->LockRect(&lr, nullptr, 0);
    for (int y = 0; y < h; ++y)
        std::memcpy(&out[static_cast<size_t>(y) * w], static_cast<uint8_t*>(lr.pBits) + y * lr.Pitch, w * 4);
    sys->UnlockRect();
    sys->Release();
    bb->Release();
    return out;
}

// Closes a device that drew a loaded game: ends the frame still open, drops
// the fonts, sprites and backgrounds made on it, then the device and the
// window (null when none could be made).
inline void GraphicsTest_CloseGameDevice(HWND window)
{
    if (g_FrameNesting == 1) Graphics_EndFrame(false);
    Text_Finalise();
    Font_Finalise();
    Sprite_ClearTable();
    Background_ClearTables();
    DrawState_SetColour(0);
    Graphics_Shutdown();
    GraphicsTest_ResetModules();
    if (window != nullptr) Port_D3D9_DestroyTestWindow(window);
    g_MainWindow = nullptr;
    DisplayState_RestoreStart();
}

struct GraphicsPixelFixture : ::testing::Test {
    static constexpr int W = 64, H = 48;
    HWND window = nullptr;

    void SetUp() override
    {
        GraphicsTest_OpenPixelDevice(W, H, &window);
        if (IsSkipped() || HasFatalFailure()) return;
        Graphics_ClearTarget(0xFF000000u, 1.0f, 0, 1);
    }
    void TearDown() override { GraphicsTest_ClosePixelDevice(window); }

    // The back buffer after drawing what is batched, 0xAARRGGBB words.
    static std::vector<uint32_t> BackBuffer() { return GraphicsTest_ReadBackBuffer(W, H); }
    static uint32_t At(const std::vector<uint32_t>& px, int x, int y) { return px[static_cast<size_t>(y) * W + x]; }

    // A page of w x h pixels given as 0xAARRGGBB words.
    static int MakePage(int w, int h, const std::vector<uint32_t>& pixels)
    {
        return TexPage_CreateFromPixels(w, h, pixels.data(), pixels.size() * 4);
    }
};

// Calls a built-in with the arguments of a table row (up to six).
inline void CallBuiltinRow(const char* name, TestValue& out, const std::vector<TestArg>& a)
{
    switch (a.size()) {
    case 0: CallBuiltin(name, out, {}); break;
    case 1: CallBuiltin(name, out, {a[0]}); break;
    case 2: CallBuiltin(name, out, {a[0], a[1]}); break;
    case 3: CallBuiltin(name, out, {a[0], a[1], a[2]}); break;
    case 4: CallBuiltin(name, out, {a[0], a[1], a[2], a[3]}); break;
    case 5: CallBuiltin(name, out, {a[0], a[1], a[2], a[3], a[4]}); break;
    default: CallBuiltin(name, out, {a[0], a[1], a[2], a[3], a[4], a[5]}); break;
    }
}
