#include "support/DisplayState.h"

#include <cstring>

#include "Files/Graphics/Graphics_Frame.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Run/Run_Global.h"
#include "Win32/Window_Main.h"

namespace {

struct SDisplayStateSnapshot {
    int32_t clientWidth, clientHeight, windowedWidth, windowedHeight, outerWidth, outerHeight;
    int32_t pendingWidth, pendingHeight, pendingCountdown;
    int32_t minWidth, maxWidth, minHeight, maxHeight;
    int backBufferWidth, backBufferHeight, renderWidth, renderHeight, restoreWidth, restoreHeight;
    bool fullscreen, keepPosition, keepAspect, textureInterpolation, softwareVertexProcessing, vsync;
    uint32_t requestedMultisample, requestedSwapEffect, startupFlags;
    uint8_t sharedSection[8];
    // The application surface: the frame draws into it when it can make one.
    bool appSurfaceEnable, appSurfaceInUse;
    int appSurfaceSavedWidth, appSurfaceSavedHeight;
    int32_t appSurfaceId, appSurfaceWidth, appSurfaceHeight, appSurfaceRequestedWidth, appSurfaceRequestedHeight;
    uint8_t appSurfaceAutoDraw, appSurfaceResizePending;
};

SDisplayStateSnapshot DisplayState_Take()
{
    SDisplayStateSnapshot s{};
    s.clientWidth = g_WindowClientWidth;
    s.clientHeight = g_WindowClientHeight;
    s.windowedWidth = g_WindowedWidth;
    s.windowedHeight = g_WindowedHeight;
    s.outerWidth = g_WindowOuterWidth;
    s.outerHeight = g_WindowOuterHeight;
    s.pendingWidth = g_PendingWindowWidth;
    s.pendingHeight = g_PendingWindowHeight;
    s.pendingCountdown = g_PendingDisplayCountdown;
    s.minWidth = g_WindowMinWidth;
    s.maxWidth = g_WindowMaxWidth;
    s.minHeight = g_WindowMinHeight;
    s.maxHeight = g_WindowMaxHeight;
    s.backBufferWidth = g_BackBufferWidth;
    s.backBufferHeight = g_BackBufferHeight;
    s.renderWidth = g_RenderWidth;
    s.renderHeight = g_RenderHeight;
    s.restoreWidth = g_RestoreWidth;
    s.restoreHeight = g_RestoreHeight;
    s.fullscreen = g_Fullscreen;
    s.keepPosition = g_KeepPosition;
    s.keepAspect = g_KeepAspect;
    s.textureInterpolation = g_TextureInterpolation;
    s.softwareVertexProcessing = g_SoftwareVertexProcessing;
    s.vsync = g_VSync;
    s.requestedMultisample = g_RequestedMultisample;
    s.requestedSwapEffect = g_RequestedSwapEffect;
    s.startupFlags = g_StartupFlags;
    std::memcpy(s.sharedSection, g_SharedSection, sizeof s.sharedSection);
    s.appSurfaceEnable = g_AppSurfaceEnable;
    s.appSurfaceInUse = g_AppSurfaceInUse;
    s.appSurfaceSavedWidth = g_AppSurfaceSavedWidth;
    s.appSurfaceSavedHeight = g_AppSurfaceSavedHeight;
    s.appSurfaceId = AppSurfaceId;
    s.appSurfaceWidth = AppSurfaceWidth;
    s.appSurfaceHeight = AppSurfaceHeight;
    s.appSurfaceRequestedWidth = AppSurfaceRequestedWidth;
    s.appSurfaceRequestedHeight = AppSurfaceRequestedHeight;
    s.appSurfaceAutoDraw = AppSurfaceAutoDraw;
    s.appSurfaceResizePending = AppSurfaceResizePending;
    return s;
}

// Taken while the program's static objects are made: the globals above are
// plain constants until then, so these are their start values.
const SDisplayStateSnapshot kDisplayStateAtStart = DisplayState_Take();

} // namespace

void DisplayState_RestoreStart()
{
    const SDisplayStateSnapshot& s = kDisplayStateAtStart;
    g_WindowClientWidth = s.clientWidth;
    g_WindowClientHeight = s.clientHeight;
    g_WindowedWidth = s.windowedWidth;
    g_WindowedHeight = s.windowedHeight;
    g_WindowOuterWidth = s.outerWidth;
    g_WindowOuterHeight = s.outerHeight;
    g_PendingWindowWidth = s.pendingWidth;
    g_PendingWindowHeight = s.pendingHeight;
    g_PendingDisplayCountdown = s.pendingCountdown;
    g_WindowMinWidth = s.minWidth;
    g_WindowMaxWidth = s.maxWidth;
    g_WindowMinHeight = s.minHeight;
    g_WindowMaxHeight = s.maxHeight;
    g_BackBufferWidth = s.backBufferWidth;
    g_BackBufferHeight = s.backBufferHeight;
    g_RenderWidth = s.renderWidth;
    g_RenderHeight = s.renderHeight;
    g_RestoreWidth = s.restoreWidth;
    g_RestoreHeight = s.restoreHeight;
    g_Fullscreen = s.fullscreen;
    g_KeepPosition = s.keepPosition;
    g_KeepAspect = s.keepAspect;
    g_TextureInterpolation = s.textureInterpolation;
    g_SoftwareVertexProcessing = s.softwareVertexProcessing;
    g_VSync = s.vsync;
    g_RequestedMultisample = s.requestedMultisample;
    g_RequestedSwapEffect = s.requestedSwapEffect;
    g_StartupFlags = s.startupFlags;
    std::memcpy(g_SharedSection, s.sharedSection, sizeof s.sharedSection);
    g_AppSurfaceEnable = s.appSurfaceEnable;
    g_AppSurfaceInUse = s.appSurfaceInUse;
    g_AppSurfaceSavedWidth = s.appSurfaceSavedWidth;
    g_AppSurfaceSavedHeight = s.appSurfaceSavedHeight;
    AppSurfaceId = s.appSurfaceId;
    AppSurfaceWidth = s.appSurfaceWidth;
    AppSurfaceHeight = s.appSurfaceHeight;
    AppSurfaceRequestedWidth = s.appSurfaceRequestedWidth;
    AppSurfaceRequestedHeight = s.appSurfaceRequestedHeight;
    AppSurfaceAutoDraw = s.appSurfaceAutoDraw;
    AppSurfaceResizePending = s.appSurfaceResizePending;
}
