// A save area and a game folder of their own for tests that load image files
// by name, PNG files written into them, the debug console's lines captured
// in a file, and downloads delivered through the asynchronous stage.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Files/Background/Background_Main.h"
#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Support/Support_DsMap.h"
#include "Files/Support/LoadSave.h"
#include "Files/Support/LoadSave_Http.h"
#include "Files/Support/Support_Async.h"
#include "support/TestPng.h"

class SpriteFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = std::filesystem::temp_directory_path() /
               ("loomcraft_sprite_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "save");
        std::filesystem::create_directories(root / "game");
        save = (root / "save").string() + "/";
        game = (root / "game").string() + "/";
        LoadSave_OverrideFolders(save.c_str(), game.c_str(), nullptr);
        debugLog = (root / "debug.txt").string();
        g_DebugOutputFileName = debugLog.data();
        CodeError_Reset();
        // Sprite and background indices count from 0 and a missing one stays missing.
        Sprite_ClearTable();
        Background_ClearTables();
    }
    void TearDown() override
    {
        // A test that stopped early may leave downloads running: they end here.
        if (g_AsyncRequestList != nullptr || LoadSave_HttpWorkerCount() > 0) DeliverRequests();
        g_DebugOutputFileName = nullptr;
        LoadSave_OverrideFolders(nullptr, nullptr, nullptr);
        std::filesystem::remove_all(root);
        CodeError_Reset();
    }

    // Writes a PNG of width x height 0xAARRGGBB pixels into a folder.
    static void WritePng(const std::string& folder, const std::string& name, int width, int height,
                         const std::vector<uint32_t>& argb)
    {
        WriteBytes(folder, name, TestPng_Encode(width, height, argb));
    }
    static void WriteBytes(const std::string& folder, const std::string& name, const std::vector<uint8_t>& bytes)
    {
        std::ofstream out(folder + name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Everything the debug console wrote since the test began.
    std::string DebugText() const
    {
        std::ifstream in(debugLog, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    // A real entry of a map (NaN when missing or not a real).
    static double MapReal(int32_t mapId, const char* key)
    {
        const CDS_HashMap* map = DsMap_Get(mapId);
        if (map == nullptr) return std::nan("");
        ScriptValue k;
        ScriptValue_SetString(&k, key);
        const SDsMapEntry* e = map->Find(&k);
        ScriptValue_Free(&k);
        return e != nullptr && e->value.Kind() == KIND_REAL ? e->value.real : std::nan("");
    }

    // One asynchronous event: its subtype and the real entries of its map.
    struct AsyncEvent {
        int subtype = 0;
        std::map<std::string, double> real;
    };
    static std::vector<AsyncEvent>& AsyncEvents()
    {
        static std::vector<AsyncEvent> events;
        return events;
    }
    static void ObserveAsync(int subtype, int32_t mapId)
    {
        AsyncEvent seen;
        seen.subtype = subtype;
        if (const CDS_HashMap* map = DsMap_Get(mapId))
            for (SHashNode* n = map->FirstNode(); n != nullptr; n = map->NextNode(n))
                if (n->entry.key.Kind() == KIND_STRING && n->entry.value.Kind() == KIND_REAL)
                    seen.real[n->entry.key.str] = n->entry.value.real;
        AsyncEvents().push_back(seen);
    }
    // Runs the asynchronous stage (workers reaped, then the request walk) until
    // every request is delivered, recording the events; false after 20 s.
    static bool DeliverRequests()
    {
        AsyncEvents().clear();
        Async_SetEventObserver(ObserveAsync);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        bool done = false;
        while (!done && std::chrono::steady_clock::now() < end) {
            LoadSave_PollHttpThreads();
            Async_ProcessRequestList();
            done = LoadSave_HttpWorkerCount() == 0 && g_AsyncRequestList == nullptr;
            if (!done) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        Async_SetEventObserver(nullptr);
        return done;
    }
    // The image-loaded event (60) of a resource index, or null.
    static const AsyncEvent* LoadedEventOf(int32_t index)
    {
        for (const AsyncEvent& e : AsyncEvents())
            if (e.subtype == 60 && e.real.count("id") != 0 && e.real.at("id") == index) return &e;
        return nullptr;
    }

    std::filesystem::path root;
    std::string save, game, debugLog;
};
