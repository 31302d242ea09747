#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_FatalExit.h"

#include <cstdlib>
#include <cstring>

#include "Files/Base/Value.h"
#include "Files/Platform/cARRAY_CLASS.h"
#include "Platform/MemoryManager.h"

int32_t g_NewRoom = ROOM_NONE;
int32_t g_EventObject = 0;
int32_t g_EventType = 0;
int32_t g_EventNumber = 0;

int32_t score = 0;
int32_t lives = -1;
double health = 100.0;
char* caption_score = nullptr;
char* caption_lives = nullptr;
char* caption_health = nullptr;
uint8_t show_score = 1;
uint8_t show_lives = 0;
uint8_t show_health = 0;
uint8_t ScoreShownAssigned = 0;
int32_t cursor_sprite = -1;
int32_t transition_kind = 0;
int32_t view_current = 0;
uint8_t DrawEventsEnabled = 1;
int32_t g_StepCounter = 0;
uint8_t g_GameRunning = 0;
uint8_t g_WaitingForDebugger = 0;
int32_t game_id = 0;
uint8_t GameGuid[16] = {};

int32_t AppSurfaceId = APP_SURFACE_NONE;
int32_t AppSurfaceWidth = -1;
int32_t AppSurfaceHeight = -1;
uint8_t AppSurfaceAutoDraw = 1;
uint8_t AppSurfaceResizePending = 0;
int32_t AppSurfaceRequestedWidth = -1;
int32_t AppSurfaceRequestedHeight = -1;
int32_t AppSurfaceFrameWord = 0;

CGameRoom* g_CurrentRoom = nullptr;
int32_t g_CurrentRoomIndex = -1;
int32_t g_LastInstanceId = 0;
int32_t g_LastTileId = 0;

char* g_PendingLoadGameName = nullptr;
char* g_GameFilePathCopy = nullptr;
char* g_WorkingDirectory = nullptr;
char* g_GameFileFolder = nullptr;

cARRAY_PLAIN<int32_t> g_RunRoomOrder;
cARRAY_PLAIN<CGameRoom*> g_RunRoomList;
cARRAY_PLAIN<CGameRoom*> g_RunRoomArray;

SGuiLayerSettings g_GuiLayer;

namespace {
void (*g_RunGlobalShutdownHook)() = nullptr;

void RunGlobal_FreeText(char*& text)
{
    MemoryManager_Free(text);
    text = nullptr;
}

void RunGlobal_ResetAppSurface()
{
    AppSurfaceId = APP_SURFACE_NONE;
    AppSurfaceWidth = -1;
    AppSurfaceHeight = -1;
    AppSurfaceRequestedWidth = -1;
    AppSurfaceRequestedHeight = -1;
    AppSurfaceAutoDraw = 1;
}
} // namespace

void RequestGameEnd()
{
    if (g_NewRoom == ROOM_END_AFTER_ERROR) return;
    g_NewRoom = ROOM_END_GAME;
}

void RunGlobal_Init()
{
    score = 0;
    lives = -1;
    health = 100.0;
    // A second initialisation without a shut-down in between must not leak
    // the captions of the first.
    RunGlobal_FreeText(caption_score);
    RunGlobal_FreeText(caption_lives);
    RunGlobal_FreeText(caption_health);
    caption_health = String_Duplicate("Health: ");
    show_score = 1;
    show_lives = 0;
    show_health = 0;
    ScoreShownAssigned = 0;
    cursor_sprite = -1;
    transition_kind = 0;
    view_current = 0;
    DrawEventsEnabled = 1;
    g_StepCounter = 0;
    g_GameRunning = 0;
    g_WaitingForDebugger = 0;
    game_id = 0;
    std::memset(GameGuid, 0, sizeof(GameGuid));

    RunGlobal_ResetAppSurface();
    AppSurfaceResizePending = 0;
    AppSurfaceFrameWord = 0;
}

void RunGlobal_Reset()
{
    g_RunRoomOrder.Clear();
    g_RunRoomList.Clear();
    g_RunRoomArray.Clear();
    g_GuiLayer = SGuiLayerSettings{};
}

void RunGlobal_SetCurrentRoom(CGameRoom* room)
{
    g_CurrentRoom = room;
}

void RunGlobal_SetHeaderWord1(int32_t value)
{
    g_LastInstanceId = value;
}

void RunGlobal_SetHeaderWord2(int32_t value)
{
    g_LastTileId = value;
}

void RunGlobal_Free()
{
    RunGlobal_FreeText(caption_score);
    RunGlobal_FreeText(caption_lives);
    RunGlobal_FreeText(caption_health);
    RunGlobal_FreeText(g_PendingLoadGameName);
    RunGlobal_FreeText(g_GameFilePathCopy);
    RunGlobal_FreeText(g_WorkingDirectory);
    RunGlobal_FreeText(g_GameFileFolder);
    game_id = 0;
    AppSurfaceResizePending = 0;
    AppSurfaceFrameWord = 0;
    std::memset(GameGuid, 0, sizeof(GameGuid));
    RunGlobal_ResetAppSurface();
}

void Runner_SetShutdownHook(void (*hook)())
{
    g_RunGlobalShutdownHook = hook;
}

[[noreturn]] void Runner_FatalExitWithCode(int exitCode)
{
    // Taken off first: an error raised while shutting down must not run the
    // hook again.
    void (*hook)() = g_RunGlobalShutdownHook;
    g_RunGlobalShutdownHook = nullptr;
    if (hook != nullptr) hook();
    std::exit(exitCode);
}

[[noreturn]] void Runner_FatalExit()
{
    // A fatal error is a failure of the run: the exit code says so.
    Runner_FatalExitWithCode(1);
}
