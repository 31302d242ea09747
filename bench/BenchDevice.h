// The graphics device for benchmarks: opened on a back end at a size (on a
// hidden window for OpenGL) and closed again, and the program setup the
// graphics benchmarks share.
#pragma once

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>

#include "Files/Code/Code_Error.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Port/D3D9/D3D9.h"
#include "Port/D3D9/D3D9_Test.h"

// Opens the device; false, with the benchmark skipped, when it cannot be
// made. *window is the hidden window of the OpenGL back end (else null).
inline bool BenchDevice_Open(benchmark::State& state, EPortD3D9Backend backend, int width, int height, HWND* window)
{
    Port_D3D9_SetBackend(backend);
    *window = nullptr;
    if (backend == PORT_D3D9_OPENGL) {
        *window = Port_D3D9_CreateTestWindow(width, height);
        if (!*window) {
            state.SkipWithError("no window");
            return false;
        }
    }
    g_WindowClientWidth = width;
    g_WindowClientHeight = height;
    if (!GR_D3D_Init(*window, width, height, 0)) {
        state.SkipWithError("no device");
        if (*window) Port_D3D9_DestroyTestWindow(*window);
        return false;
    }
    return true;
}

inline void BenchDevice_Close(HWND window)
{
    Graphics_Shutdown();
    if (window) Port_D3D9_DestroyTestWindow(window);
}

// As the program does at start-up: the rasteriser allocates large buffers
// every frame, which glibc would otherwise map and unmap each time. Then the
// benchmarks run headless.
inline int BenchDevice_Main(int argc, char** argv)
{
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    g_Headless = true;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
