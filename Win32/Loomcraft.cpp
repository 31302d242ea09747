// Program entry, the restart loop and the start sequence.
#include "Win32/Loomcraft.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Files/Animation/TimeLine_Main.h"
#include "Files/Background/Background_Main.h"
#include "Files/Base/Timing.h"
#include "Files/Base/Value.h"
#include "Files/Code/Code_Compile.h"
#include "Files/Code/Code_Constant.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Code/Code_Main.h"
#include "Files/Code/Code_VM.h"
#include "Files/Debug/Debug_Main.h"
#include "Files/Extension/Extension_Dll.h"
#include "Files/Debug/Debug_Profiler.h"
#include "Files/Font/Font_Main.h"
#include "Files/Function/Function_File.h"
#include "Files/Function/Function_Interaction.h"
#include "Files/Function/Vurl_Functions.h"
#include "Files/Graphics/Graphics_Main.h"
#include "Files/Graphics/Graphics_Matrix.h"
#include "Files/Graphics/Graphics_Services.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_StateCache.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/IO/IO_Main.h"
#include "Files/IO/IO_Path.h"
#include "Files/Motion/Motion_Grid.h"
#include "Files/Networking/Network_Main.h"
#include "Files/Object/Object_List.h"
#include "Files/Object/Object_Main.h"
#include "Files/Particle/Particle_Main.h"
#include "Files/Path/Path_Main.h"
#include "Files/Room/Room_Main.h"
#include "Files/Room/Room_Start.h"
#include "Files/Run/Instance_Step.h"
#include "Files/Run/Run_Frame.h"
#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_Score.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Script/Script_Main.h"
#include "Files/Sound/Sound_Main.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Steam/Steam_Main.h"
#include "Files/Support/LoadSave.h"
#include "Files/Support/Support_DsGrid.h"
#include "Files/Support/Support_Hash.h"
#include "Files/Variable/Variable_BuiltIn.h"
#include "Files/Variable/Variable_Main.h"
#include "Platform/MemoryManager.h"
#include "Port/D3D9/D3D9.h"
#include "Port/Win32/Signal.h"
#include "Port/Win32/Window.h"
#include "Win32/CommandLine.h"
#include "Win32/Program_Path.h"
#include "Win32/Window_Main.h"

char* g_CommandLineText = nullptr;
uint8_t g_RestartRequested = 0;
uint8_t g_FirstPass = 1;
bool g_ReleaseModeChecks = true;

namespace {

// The pending player-run request (managed texts, null when none).
char* g_PlayerRunGame = nullptr;
char* g_PlayerRunReturnGame = nullptr;
char* g_PlayerRunSavePrefix = nullptr;

// The save-file prefix of the running game (managed; empty: not worked out
// yet, or the game has no save name).
char* g_SaveFolderPrefix = nullptr;

constexpr int kSplashFrames = 5;

void Loomcraft_SetText(char** slot, const char* value)
{
    MemoryManager_Free(*slot);
    *slot = value != nullptr ? String_Duplicate(value) : nullptr;
}

// A path for the command line of the next pass: quoted and escaped, so that
// it reads back unchanged and cannot bring options of its own.
std::string Loomcraft_QuotedPath(const char* path)
{
    std::string quoted;
    CommandLine_AppendArgument(&quoted, path, true);
    return quoted;
}

// The project name as a folder name: path separators and ".." are taken
// out, so the save folder always lies directly inside the base folder.
std::string Loomcraft_SaveFolderName(const char* projectName)
{
    std::string name;
    for (const char* p = projectName != nullptr ? projectName : ""; *p != '\0'; ++p)
        if (*p != '/' && *p != '\\') name.push_back(*p);
    for (size_t at = name.find(".."); at != std::string::npos; at = name.find(".."))
        name.erase(at, 2);
    if (name == ".") name.clear();
    return name;
}

// ---- The splash ---------------------------------------------------------------------------

struct SSplashState {
    uint8_t* file = nullptr;   // the bytes of "splash.png"
    uint32_t length = 0;
    int page = -1;             // the texture page made from them
    int width = 0;
    int height = 0;
};
SSplashState g_Splash;

// The size from a PNG's header; false for anything else.
bool Splash_ImageSize(const uint8_t* data, uint32_t length, int* width, int* height)
{
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (data == nullptr || length < 24 || std::memcmp(data, kSignature, 8) != 0) return false;
    auto big = [&](int at) {
        return (static_cast<uint32_t>(data[at]) << 24) | (static_cast<uint32_t>(data[at + 1]) << 16) |
               (static_cast<uint32_t>(data[at + 2]) << 8) | data[at + 3];
    };
    const uint32_t w = big(16);
    const uint32_t h = big(20);
    if (w == 0 || h == 0 || w > 65535 || h > 65535) return false;
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    return true;
}

// Frame `frame` of the splash; a negative frame releases the file data.
void Splash_Draw(int frame)
{
    if (frame < 0) {
        MemoryManager_Free(g_Splash.file);
        g_Splash.file = nullptr;
        g_Splash.length = 0;
        if (g_Splash.page >= 0) TexPage_Free(g_Splash.page);
        g_Splash.page = -1;
        return;
    }
    if (frame == 0 && Splash_ImageSize(g_Splash.file, g_Splash.length, &g_Splash.width, &g_Splash.height))
        g_Splash.page = TexPage_CreateFromImageFile(g_Splash.file, g_Splash.length, 0, 0);
    if (g_Splash.page < 0) return;
    const SSplashRect r =
        Splash_FitRect(g_WindowClientWidth, g_WindowClientHeight, g_Splash.width, g_Splash.height);
    Projection_SetOrthographic(static_cast<float>(g_WindowClientWidth), static_cast<float>(g_WindowClientHeight),
                               1.0f, 32000.0f);
    struct SSplashVertex {
        float x, y, z;
        uint32_t colour;
        float u, v;
    };
    auto* v = static_cast<SSplashVertex*>(Batch_AllocVertices(4, TexPage_GetTexture(g_Splash.page), 24, 6));
    if (v == nullptr) return;
    const SSplashVertex tl{r.left, r.top, 1.0f, 0xFFFFFFFFu, 0.0f, 0.0f};
    const SSplashVertex tr{r.right, r.top, 1.0f, 0xFFFFFFFFu, 1.0f, 0.0f};
    const SSplashVertex br{r.right, r.bottom, 1.0f, 0xFFFFFFFFu, 1.0f, 1.0f};
    const SSplashVertex bl{r.left, r.bottom, 1.0f, 0xFFFFFFFFu, 0.0f, 1.0f};
    v[0] = tl;
    v[1] = tr;
    v[2] = br;
    v[3] = br;
    v[4] = bl;
    v[5] = tl;
}

// Shows "splash.png" of the program folder for five frames, when it exists.
void Splash_Show()
{
    const char* folder = GetProgramFolder();
    if (folder == nullptr) return;
    const std::string path = std::string(folder) + "splash.png";
    g_Splash.file = LoadSave_ReadWholeFile(path.c_str(), &g_Splash.length);
    if (g_Splash.file == nullptr) return;
    const bool filtering = Graphics_GetTextureFiltering();
    Graphics_SetTextureFiltering(true);
    for (int i = 0; i < kSplashFrames; ++i) {
        Graphics_StartFrame();
        Graphics_ClearTarget(0xFF000000u, 1.0f, 0, 7);
        Splash_Draw(i);
        Graphics_EndFrame(true);
        PumpWindowMessages();
    }
    Graphics_SetTextureFiltering(filtering);
    Splash_Draw(-1);
}

// ---- "@" names ------------------------------------------------------------------------------

bool Flat_IsRealFolder(const std::string& path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Moves one file to its expanded name; false when anything is in the way.
bool Flat_Expand(const std::string& folder, const std::string& name)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at = name.find('@'); at != std::string::npos; at = name.find('@', start)) {
        parts.push_back(name.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(name.substr(start));
    for (const std::string& part : parts)
        if (part.empty() || part == "." || part == ".." || part.find('\\') != std::string::npos) return false;

    std::string target = folder;
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        target += "/" + parts[i];
        if (mkdir(target.c_str(), 0777) != 0 && errno != EEXIST) return false;
        // An existing link could lead outside the folder: only real folders.
        if (!Flat_IsRealFolder(target)) return false;
    }
    target += "/" + parts.back();
    const std::string source = folder + "/" + name;
    // Never over an existing file: a hard link fails when the name is taken.
    if (link(source.c_str(), target.c_str()) != 0) return false;
    unlink(source.c_str());
    return true;
}

bool Loomcraft_SameFolder(const char* a, const char* b)
{
    std::string fa = Path_Full(a), fb = Path_Full(b);
    while (fa.size() > 1 && fa.back() == '/') fa.pop_back();
    while (fb.size() > 1 && fb.back() == '/') fb.pop_back();
    return fa == fb;
}

// ---- Fatal errors ----------------------------------------------------------------------------

// A fatal error ends the process: the modules shut down as at the end of a
// run first.
void Loomcraft_ShutdownForFatalError()
{
    RunnerShutdown();
    Runner_FinishModules();
}

} // namespace

// ---- Folders ------------------------------------------------------------------------------------

const char* GetProgramFolder()
{
    static std::string s_ProgramFolder;
    static bool s_ProgramFolderKnown = false;
    if (!s_ProgramFolderKnown) {
        const char* program = GetExecutablePath();
        const char* cut = std::strrchr(program, '/');
        if (cut != nullptr) s_ProgramFolder.assign(program, static_cast<size_t>(cut - program) + 1);
        s_ProgramFolderKnown = true;
    }
    return s_ProgramFolder.empty() ? nullptr : s_ProgramFolder.c_str();
}

const char* GetGameFileFolder()
{
    if (g_GameFileFolder != nullptr) return g_GameFileFolder;
    const char* path = g_GameFilePath;
    if (path == nullptr) return "";
    const char* cut = std::strrchr(path, '/');
    if (cut == nullptr) cut = std::strrchr(path, '\\');
    if (cut == nullptr) return "";
    const std::string folder = std::string(path, static_cast<size_t>(cut - path)) + "/";
    g_GameFileFolder = String_Duplicate(folder.c_str());
    return g_GameFileFolder;
}

const char* GetSaveFolderPrefix()
{
    if (g_SaveFolderPrefix != nullptr && g_SaveFolderPrefix[0] != '\0') return g_SaveFolderPrefix;
    const std::string name = Loomcraft_SaveFolderName(g_pGameProjectName);
    MemoryManager_Free(g_SaveFolderPrefix);
    g_SaveFolderPrefix = LoadSave_XdgSaveFolderPrefix(name.c_str());
    if (g_SaveFolderPrefix[0] != '\0') DebugConsole.Output("SavePrePend = %s\n", g_SaveFolderPrefix);
    return g_SaveFolderPrefix;
}

void Runner_ForgetSaveFolderPrefix()
{
    Loomcraft_SetText(&g_SaveFolderPrefix, nullptr);
}

// ---- The splash rectangle -------------------------------------------------------------------

SSplashRect Splash_FitRect(int windowWidth, int windowHeight, int imageWidth, int imageHeight)
{
    const double ww = windowWidth, wh = windowHeight;
    if (imageWidth <= 0 || imageHeight <= 0 || windowWidth <= 0 || windowHeight <= 0)
        return SSplashRect{0.0f, 0.0f, static_cast<float>(ww), static_cast<float>(wh)};
    const double iw = imageWidth, ih = imageHeight;
    double w = ww, h = wh;
    if (ww * ih > wh * iw)
        w = wh * iw / ih;   // the window is relatively wider: bars left and right
    else
        h = ww * ih / iw;   // relatively taller: bars top and bottom
    const double left = (ww - w) / 2.0, top = (wh - h) / 2.0;
    return SSplashRect{static_cast<float>(left), static_cast<float>(top), static_cast<float>(left + w),
                       static_cast<float>(top + h)};
}

// ---- Flat names ---------------------------------------------------------------------------------

void Runner_ExpandFlatFileNames(const char* folder)
{
    if (folder == nullptr || folder[0] == '\0') return;
    std::string base = folder;
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    std::vector<std::string> names;
    if (DIR* dir = opendir(base.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const char* name = entry->d_name;
            if (name[0] == '.' || std::strchr(name, '@') == nullptr) continue;
            names.emplace_back(name);
        }
        closedir(dir);
    }
    for (const std::string& name : names) {
        struct stat st;
        const std::string path = base + "/" + name;
        if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || (st.st_mode & S_IWUSR) == 0) continue;
        Flat_Expand(base, name);
    }
}

// ---- The player-run request -----------------------------------------------------------------------

void Runner_RequestPlayerRun(const char* gameFile, const char* returnGame, const char* savePrefix)
{
    Loomcraft_SetText(&g_PlayerRunGame, gameFile);
    Loomcraft_SetText(&g_PlayerRunReturnGame, returnGame);
    Loomcraft_SetText(&g_PlayerRunSavePrefix, savePrefix);
}

bool Runner_PlayerRunPending()
{
    return g_PlayerRunGame != nullptr;
}

// ---- Release mode ---------------------------------------------------------------------------------

void SetReleaseMode(bool checks)
{
    g_ReleaseModeChecks = checks;
    DsGrid_SetChecking(checks);
    VertexBuffer_SetReleaseMode(!checks);
}

// ---- One pass -----------------------------------------------------------------------------------------

void Runner_InitModules()
{
    Particle_SetShapeImageTable(g_ParticleImageBlock);
    Timing_Init();
    Crc32_InitTable();
    // No common controls or GDI+ on this platform; the window procedure's
    // collected pointer records start cleared.
    IO_ClearPendingPointers();
    File_InitTempFolder();
    Draw_InitDefaults();
    Constant_RegisterBuiltins();
    ClearAllViewMouseMappings();
    Particles_ClearAll();
    RunGlobal_Init();
    SoundLegacy_InitHook();
    BuiltInVariable_Init();
    MotionPath_ResetTables();
    Highscore_Init();
    ClearPendingInstanceLists();
    PumpWindowMessages();
}

bool RunnerStartUp()
{
    DebugConsole.Output("\n");
    DebugConsole.Output("***************************************\n");
    DebugConsole.Output("*     Vurl Games Runner v%d.%d(%d)[r%d]    *\n", 99999, 99998, 99997, 99996);
    DebugConsole.Output("***************************************\t \n");
    RunnerLoadGame();
    // A child game whose file is missing asked for the end of the game; with
    // no block there is nothing to start.
    if (!GameData_Loaded()) return false;

    DebugConsole.Output("Get Resolution\n");
    ReadHeaderChunks(g_pGameFileBuffer, g_GameFileLength);
    // Damaged data stops the start before a window is made from its sizes.
    if (!GameData_CheckHeader()) return false;
    LoadSave_RemoveStaleTempFiles();

    DebugConsole.Output("Create Window\n");
    CreateMainWindow(g_GameWindowWidth, g_GameWindowHeight);

    DebugConsole.Output("Init Graphics\n");
    // Without a window the device draws nowhere: every graphics call still
    // runs (draw events and surfaces behave as usual) at the cost of the
    // vertex work only.
    if (g_Headless) Port_D3D9_SetBackend(PORT_D3D9_NULL_GL);
    if (!Graphics_Init()) return false;

    DebugConsole.Output("IO Init\n");
    IO_Init();

    DebugConsole.Output("Process Messages\n");
    PumpWindowMessages();

    DebugConsole.Output("Splash!\n");
    if (!g_Headless) Splash_Show();

    DebugConsole.Output("Start Frame\n");
    Graphics_StartFrame();

    DebugConsole.Output("Part Create Textures\n");
    Particle_CreateShapeTextures();

    DebugConsole.Output("Debug Init Remote Interface\n");
    Debug_InitRemoteInterface();

    DebugConsole.Output("VM Init\n");
    VM_Init();

    DebugConsole.Output("Create Score Form\n");
    DebugConsole.Output("Create Load Form\n");
    // The error dialog's record (text and can-continue flag) is a static
    // record of the dialogs on this platform: nothing to create.
    DebugConsole.Output("Create Error Form\n");

    DebugConsole.Output("Do The Work\n");
    return PrepareGame();
}

bool PrepareGame()
{
    std::srand(2101988);
    if (!LoadGameData()) {
        DebugConsole.Output("Failed to load the game\n");
        return false;
    }
    Variable_ResetGlobals();
    DebugConsole.Output("PrepareGame()\n");
    if (!PrepareResources()) return false;
    DebugConsole.Output("Run_Start\n");
    Run_Start();
    return true;
}

void RunnerShutdown()
{
    IO_End();
    Sound_Quit();
    g_FrameProfiler.DumpAtExit();
}

void Runner_FinishModules()
{
    AchievementCache_Flush();
    Debug_Shutdown();
    Network_DestroyAllSockets();
    ExternalDll_FreeAll();
    Steam_Shutdown();
    Highscore_Save();
    Constant_FreeAll();
    Function_FreeAll();
    CodeMain_Finalise();
    Code_CompilerShutdown();
    Function_Finalise();
    MPGrid_FreeAll();
    Room_FreeAll();
    DeleteAllInstances();
    FreePersistentInstances();
    ObjectLists_Free();
    Object_FreeAll();
    Particles_Shutdown();
    Sprite_Finalise();
    Sprite_ModuleFinalise();
    File_RemoveTempFolder();
    VertexFormat_FreeAll();
    Graphics_LogFrameStats();
    Background_FreeAll();
    Texture_Finalise();
    Script_Finalise();
    Variable_FreeAll();
    Font_Finalise();
    Text_Finalise();
    File_CloseAll();
    Registry_Clear();
    TimeLine_FreeAll();
    GameData_Free();
    // The code units made for the game go with its data.
    Code_FreeTable();
    Sound_FreeAll();
    // (The finishing hook of this platform is empty.)
    g_FrameProfiler.Shutdown();
    Graphics_Shutdown();
    DestroyMainWindow();
    // (No GDI+ to shut down on this platform.)
    VM_FreeAll();
}

void PrepareRestartCommandLine()
{
    if (g_PlayerRunGame != nullptr) {
        std::string line = "-game " + Loomcraft_QuotedPath(g_PlayerRunGame);
        if (g_PlayerRunReturnGame != nullptr) {
            line += " -exit " + Loomcraft_QuotedPath(g_PlayerRunReturnGame);
            std::printf("%s\n", line.c_str());
            g_RunnerChildGame = true;
        }
        Loomcraft_SetText(&g_CommandLineText, line.c_str());
        g_RestartRequested = 1;
        Loomcraft_SetText(&g_SaveFolderPrefix, g_PlayerRunSavePrefix != nullptr ? g_PlayerRunSavePrefix : "");
        Loomcraft_SetText(&g_PlayerRunGame, nullptr);
        Loomcraft_SetText(&g_PlayerRunReturnGame, nullptr);
        Loomcraft_SetText(&g_PlayerRunSavePrefix, nullptr);
    } else if (g_ExitTargetGame != nullptr) {
        const std::string line = "-game " + Loomcraft_QuotedPath(g_ExitTargetGame);
        Loomcraft_SetText(&g_CommandLineText, line.c_str());
        g_RunnerChildGame = false;
        ErrorStop = false;
        g_RestartRequested = 1;
        MemoryManager_Free(g_ExitTargetGame);
        g_ExitTargetGame = nullptr;
        Runner_ForgetSaveFolderPrefix();
        Loomcraft_SetText(&g_pGameProjectName, "");
    }
}

// ---- The restart loop ------------------------------------------------------------------------------

int WinMain(const char* commandLine)
{
    Runner_SetShutdownHook(Loomcraft_ShutdownForFatalError);
    Loomcraft_SetText(&g_CommandLineText, commandLine != nullptr ? commandLine : "");

    // Flat "a@b" names are expanded only in the game's own folder (the
    // program's), never in whatever folder the program was started from.
    char* working = File_WorkingDirectory();
    const char* program = GetProgramFolder();
    if (working != nullptr && program != nullptr && Loomcraft_SameFolder(working, program))
        Runner_ExpandFlatFileNames(working);
    MemoryManager_Free(working);

    int exitCode = 0;
    do {
        g_RestartRequested = 0;
        Runner_FindGameBesideProgram(GetExecutablePath());
        CommandLine_Parse(g_CommandLineText);
        if (g_CommandLineProblem != nullptr) {
            ShowMessageBox(g_CommandLineProblem);
            exitCode = 1;
            break;
        }
        if (g_GameFilePath != nullptr && g_GameFilePath[0] != '\0') {
            const std::string full = Path_FullSystem(g_GameFilePath);
            Loomcraft_SetText(&g_GameFilePath, full.c_str());
        }
        // A run without a window ends when asked from outside (SIGINT,
        // SIGTERM) as a windowed one does when its window closes.
        if (g_Headless) Port_InstallEndSignals();

        Runner_InitModules();
        // A start that stopped early is a failure of the run, unless a child
        // game whose file is missing only asked for the end of the game.
        exitCode = RunnerStartUp() || g_RunnerChildGame ? 0 : 1;
        if (g_MainWindow != nullptr) Port_SetFocus(g_MainWindow);

        while (g_GameRunning == 1) {
            IO_TakePointerSnapshot();
            RunFrame();
            if (Port_TakeEndSignal()) Window_PostQuit();
            PumpWindowMessages();
        }
        DebugConsole.Output("Left the main loop after %d steps (%d fps)\n", g_StepCounter, fps);
        EndGame();
        RunnerShutdown();
        Window_PostQuit();
        Runner_FinishModules();
        PrepareRestartCommandLine();
        RunGlobal_Free();
        g_FirstPass = 0;
    } while (g_RestartRequested != 0);
    Runner_SetShutdownHook(nullptr);
    return exitCode;
}
