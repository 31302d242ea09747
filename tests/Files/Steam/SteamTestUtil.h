// A fixture for the platform layer: a private program folder holding a copy of
// the stand-in library (or another copy, or none), a private save folder for
// its store, the debug console captured in a file, the library's test
// controls, and the platform events read back as key/value texts.
#pragma once

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_Families.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Steam/Steam_Main.h"
#include "Files/Support/LoadSave.h"
#include "Files/Support/Support_Async.h"
#include "Files/Support/Support_DsList.h"
#include "Files/Support/Support_DsMap.h"
#include "Platform/MemoryManager.h"
#include "Port/Steam/SteamApi.h"
#include "Win32/Program_Path.h"
#include "support/BuiltinTestUtil.h"

// One platform event: its keys with their values as text; 64-bit integers
// read "i64:<value>".
using SteamEvent = std::map<std::string, std::string>;

inline std::vector<SteamEvent>* SteamTest_Events()
{
    static std::vector<SteamEvent> events;
    return &events;
}

inline std::string SteamTest_ValueText(const ScriptValue* v)
{
    if (v->Kind() == KIND_INT64) return "i64:" + std::to_string(v->i64);
    char* text = ScriptValue_ToNewText(v);
    std::string out = text != nullptr ? text : "";
    MemoryManager_Free(text);
    return out;
}

inline SteamEvent SteamTest_ReadMap(int32_t mapId)
{
    SteamEvent e;
    CDS_HashMap* map = DsMap_Get(mapId);
    if (map == nullptr) return e;
    for (const ScriptValue* key = map->FindFirst(); key != nullptr; key = map->FindNext(key)) {
        const SDsMapEntry* entry = map->Find(key);
        e[SteamTest_ValueText(key)] = SteamTest_ValueText(&entry->value);
    }
    return e;
}

inline void SteamTest_Observe(int subtype, int32_t mapId)
{
    SteamEvent e = SteamTest_ReadMap(mapId);
    e["(subtype)"] = std::to_string(subtype);
    // A result list goes with its event: its maps' titles are kept.
    if (e.count("results_list") != 0) {
        const CDS_List* list = DsList_Get(static_cast<int32_t>(std::stod(e["results_list"])));
        std::string titles;
        for (int32_t i = 0; list != nullptr && i < list->Size(); ++i)
            titles += SteamTest_ReadMap(static_cast<int32_t>(list->At(i)->real))["title"] + ";";
        e["(result titles)"] = titles;
    }
    SteamTest_Events()->push_back(e);
}

class SteamTest : public ::testing::Test {
protected:
    enum class Library { StandIn, LacksTwo, None };

    void SetUp() override
    {
        static int serial = 0;
        root = ::testing::TempDir() + "steam_" + std::to_string(::getpid()) + "_" + std::to_string(++serial);
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root + "/program");
        std::filesystem::create_directories(root + "/save");
        std::filesystem::create_directories(root + "/game");
        program = root + "/program";
        logPath = root + "/debug.log";
        savedDebugOutput = g_DebugOutputFileName;
        g_DebugOutputFileName = const_cast<char*>(logPath.c_str());
        savedAppId = g_PlatformAppId;
        g_PlatformAppId = 4242;
        Steam_ResetState();
        Steam_SetProgramFolder(program.c_str());
        LoadSave_OverrideFolders((root + "/save/").c_str(), (root + "/game/").c_str(), nullptr);
        table = std::make_unique<BuiltinTableScope>();
        savedRequestId = g_AsyncRequestNextId;
        SteamTest_Events()->clear();
        CodeError_Reset();
    }

    void TearDown() override
    {
        Steam_ResetState();
        Steam_SetProgramFolder(nullptr);
        Events();   // delivers (and frees) what is still queued
        Async_SetEventObserver(nullptr);
        PathList_Clear(&AllowedSavePaths);   // workshop folders allowed meanwhile
        if (library != nullptr) dlclose(library);
        library = nullptr;
        control = nullptr;
        table.reset();
        LoadSave_OverrideFolders(nullptr, nullptr, nullptr);
        g_PlatformAppId = savedAppId;
        g_DebugOutputFileName = savedDebugOutput;
        g_AsyncRequestNextId = savedRequestId;
        CodeError_Reset();
        std::filesystem::remove_all(root);
    }

    // The folder of the test program, where the build puts the libraries.
    static std::string BuildFolder()
    {
        const std::string exe = GetExecutablePath();
        return exe.substr(0, exe.rfind('/'));
    }

    // Puts a library in the program folder and holds it loaded, so that its
    // controls can be set before the set-up loads it again.
    void Install(Library which = Library::StandIn)
    {
        if (which == Library::None || library != nullptr) return;
        const std::string from =
            BuildFolder() + (which == Library::StandIn ? "/steam_api.so" : "/steam_partial/steam_api.so");
        const std::string to = program + "/steam_api.so";
        std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
        library = dlopen(to.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(library, nullptr) << dlerror();
        control = reinterpret_cast<SteamStandIn_Control_Fn>(dlsym(library, "SteamStandIn_Control"));
        ASSERT_NE(control, nullptr);
        control("reset", "");
    }

    // The header pass's registration: set-up, then the built-ins.
    void Register() { RegisterSteamFunctions(); }

    // Installs the stand-in, sets up, and runs one frame so that the
    // statistics have arrived.
    void StartReady()
    {
        Install();
        Register();
        ASSERT_TRUE(Steam_IsInitialised()) << Log();
        Steam_Update();
    }

    std::string Control(const char* command, const std::string& argument = "")
    {
        return control != nullptr ? control(command, argument.c_str()) : "";
    }
    std::string Journal() { return Control("journal"); }
    void ClearJournal() { Control("journal_clear"); }

    std::string Log()
    {
        std::ifstream in(logPath);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    void ClearLog() { std::remove(logPath.c_str()); }
    static int Count(const std::string& text, const std::string& part)
    {
        int n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }

    // Runs the asynchronous stage and returns the events it raised.
    std::vector<SteamEvent> Events()
    {
        SteamTest_Events()->clear();
        Async_SetEventObserver(SteamTest_Observe);
        Async_ProcessRequestList();
        Async_SetEventObserver(nullptr);
        return *SteamTest_Events();
    }

    // The save area's path of a name.
    std::string SavePath(const std::string& name) const { return root + "/save/" + name; }
    std::string GamePath(const std::string& name) const { return root + "/game/" + name; }
    static void WriteText(const std::string& path, const std::string& text)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string ReadText(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

    std::string root;
    std::string program;
    std::string logPath;
    void* library = nullptr;
    SteamStandIn_Control_Fn control = nullptr;

private:
    std::unique_ptr<BuiltinTableScope> table;
    char* savedDebugOutput = nullptr;
    uint32_t savedAppId = 0;
    int32_t savedRequestId = 0;
};
