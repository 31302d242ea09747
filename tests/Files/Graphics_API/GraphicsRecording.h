// A fixture that starts the graphics device on the recording backend and
// captures the debug console into a file for the device's log lines.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "Files/Code/Code_Error.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_StateCache.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Port/D3D9/D3D9_Recording.h"
#include "support/DisplayState.h"

struct GraphicsRecordingTest : ::testing::Test {
    std::string logPath;
    char* savedDebugFile = nullptr;

    void SetUp() override
    {
        Port_D3D9_SetBackend(PORT_D3D9_RECORDING);
        Port_D3D9_Faults() = SPortD3D9Faults{};
        D3D9Rec_ResetAdapter();
        D3D9Rec_Log().clear();
        DisplayState_RestoreStart();
        logPath = ::testing::TempDir() + "graphics_debug_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".log";
        std::remove(logPath.c_str());
        savedDebugFile = g_DebugOutputFileName;
        g_DebugOutputFileName = logPath.data();
        g_ManualClearChunks = g_ManualClearQuads = false;
        g_BatchMinChunkSize = 16384;
    }

    void TearDown() override
    {
        Graphics_Shutdown();
        g_DebugOutputFileName = savedDebugFile;
        Port_D3D9_Faults() = SPortD3D9Faults{};
        Port_D3D9_SetBackend(PORT_D3D9_OPENGL);
        g_ManualClearChunks = g_ManualClearQuads = false;
        g_BatchMinChunkSize = 16384;
        DisplayState_RestoreStart();
        std::remove(logPath.c_str());
    }

    bool Init(uint32_t flags = 8) { return GR_D3D_Init(nullptr, 640, 480, flags); }

    std::string DebugLog() const
    {
        std::ifstream f(logPath);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }

    // Calls of one kind from position `from` of the log on.
    static int CountFrom(size_t from, ED3D9Call kind)
    {
        int n = 0;
        const auto& log = D3D9Rec_Log();
        for (size_t i = from; i < log.size(); ++i) n += log[i].kind == kind;
        return n;
    }
};
