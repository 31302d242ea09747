#include "support/GameDataTestUtil.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Code/Code_Main.h"
#include "Files/Code/Code_Runtime.h"
#include "Files/Graphics/Graphics_Main.h"
#include "Files/IO/IO_Main.h"
#include "Files/Object/Object_List.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room_Main.h"
#include "Files/Run/Run_Frame.h"
#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Runner/Runner_SeamLog.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Sound_Main.h"
#include "Files/Steam/Steam_Main.h"
#include "Files/Script/Script_Main.h"
#include "Files/Variable/Variable_Main.h"
#include "Platform/MemoryManager.h"
#include "support/TestCompiledGame.h"
#include "support/WindowTestUtil.h"

void GameDataTest::SetUp()
{
    // The built-in registry is set aside: the header pass registers the
    // families into an empty one.
    savedFunctions = g_BuiltinFunctions;
    savedFunctionCount = g_BuiltinFunctionCount;
    savedFunctionCapacity = g_BuiltinFunctionCapacity;
    g_BuiltinFunctions = nullptr;
    g_BuiltinFunctionCount = 0;
    g_BuiltinFunctionCapacity = 0;
    savedCodeVariables = CodeVariable_Count();
    savedBuiltinVariables = g_BuiltinVariableCount;

    static int s_GameDataTestSerial = 0;
    logPath = ::testing::TempDir() + "gamedata_log_" + std::to_string(::getpid()) + "_" +
              std::to_string(++s_GameDataTestSerial) + ".txt";
    std::remove(logPath.c_str());
    savedDebugOutput = g_DebugOutputFileName;
    g_DebugOutputFileName = const_cast<char*>(logPath.c_str());

    // Each game finds its own working directory and game folder.
    savedWorkingDirectory = g_WorkingDirectory;
    savedGameFileFolder = g_GameFileFolder;
    g_WorkingDirectory = nullptr;
    g_GameFileFolder = nullptr;
    savedChild = g_RunnerChildGame;
    savedNewRoom = g_NewRoom;
    savedNoExternal = g_NoExternalCalls;
    g_NoExternalCalls = false;
    CodeError_Reset();
    SeamLog_Clear();
    IO_Reset();
    // A quit message or player run another test left would stop the game.
    WindowTest_DiscardMessages();
    Runner_RequestPlayerRun(nullptr, nullptr, nullptr);
    // Depth, object and activation changes another test left listed.
    ClearPendingInstanceLists();
    g_PendingActivations.count = 0;
    // The platform layer looks for its library in an empty folder: games that
    // name a platform app run without the platform in these tests.
    Steam_ResetState();
    steamFolder = ::testing::TempDir() + "gamedata_noplatform_" + std::to_string(::getpid());
    mkdir(steamFolder.c_str(), 0755);
    Steam_SetProgramFolder(steamFolder.c_str());
    AppSurfaceWidth = AppSurfaceHeight = -1;
    TestCompiledGame::ClearIds();
}

void GameDataTest::TearDown()
{
    // The sound systems the prepare sequence may have started.
    Sound_Quit();
    Audio_ResetState();
    Sound_FreeAll();
    ClearPendingInstanceLists();
    g_PendingActivations.count = 0;
    // Rooms point into the game data block.
    Room_FreeAll();
    Code_FreeTable();
    // Scripts and objects are freed at shut-down, not with the game data.
    Object_FreeAll();
    ObjectLists_Free();
    Script_FreeAll();
    GameData_Free();
    MemoryManager_Free(g_GameFilePath);
    g_GameFilePath = nullptr;
    MemoryManager_Free(g_pFirstGamePath);
    g_pFirstGamePath = nullptr;
    // Header words only later versions hold: the next game of another
    // version must not find this one's.
    g_GeneralWord104 = 0;
    g_PlatformAppId = 0;
    g_GeneralWord124 = 0;
    MemoryManager_Free(g_GlobalSlots);
    g_GlobalSlots = nullptr;
    g_GlobalSlotCount = 0;
    g_CodeEntryCount = 0;
    g_InstanceSlotCount = 0;
    TestCompiledGame::Uninstall();
    TestCompiledGame::ClearIds();

    Function_FreeAll();
    g_BuiltinFunctions = static_cast<SBuiltinFunction*>(savedFunctions);
    g_BuiltinFunctionCount = savedFunctionCount;
    g_BuiltinFunctionCapacity = savedFunctionCapacity;
    CodeVariable_Truncate(savedCodeVariables);
    BuiltinVariable_Truncate(savedBuiltinVariables);

    Steam_ResetState();
    Steam_SetProgramFolder(nullptr);
    std::remove((steamFolder + "/steam_appid.txt").c_str());
    g_DebugOutputFileName = savedDebugOutput;
    std::remove(logPath.c_str());
    MemoryManager_Free(g_WorkingDirectory);
    MemoryManager_Free(g_GameFileFolder);
    g_WorkingDirectory = savedWorkingDirectory;
    g_GameFileFolder = savedGameFileFolder;
    g_RunnerChildGame = savedChild;
    g_NewRoom = savedNewRoom;
    g_NoExternalCalls = savedNoExternal;
    g_DebugMode = false;
    g_DebugOverlayFlags = 0;
    g_TraceScripts = false;
    g_InAWindow = false;
    IO_Reset();   // input state and the virtual key table a game loaded
    CodeError_Reset();
    SeamLog_Clear();
    for (const std::string& f : folders) std::filesystem::remove_all(f);
}

void GameDataTest::LoadEmbedded(const std::vector<uint8_t>& block)
{
    embedded = block;
    TestCompiledGame::SetEmbeddedBlock(&embedded);
    TestCompiledGame::Install();
    RunnerLoadGame();
    ReadHeaderChunks(g_pGameFileBuffer, g_GameFileLength);
}

bool GameDataTest::LoadAndWalk(const std::vector<uint8_t>& block)
{
    LoadEmbedded(block);
    return LoadGameData();
}

std::string GameDataTest::Log() const
{
    std::ifstream in(logPath, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void GameDataTest::ClearLog()
{
    std::remove(logPath.c_str());
}

size_t GameDataTest::LogFind(const std::string& text, size_t from) const
{
    return Log().find(text, from);
}

std::string GameDataTest::TempFolder()
{
    static int s_GameDataTestFolder = 0;
    const std::string folder = ::testing::TempDir() + "gamedata_" + std::to_string(::getpid()) + "_" +
                               std::to_string(++s_GameDataTestFolder);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    folders.push_back(folder);
    return folder;
}

void GameDataTest::WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void GameDataTest::WriteText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::vector<uint8_t> GameDataTest::MinimalBlock(int version, std::vector<uint32_t> rooms)
{
    FormBuilder b(version);
    FormGeneral g;
    g.roomOrder = std::move(rooms);
    b.SetGeneral(g);
    b.SetOptions(FormOptions{});
    return b.Build();
}
