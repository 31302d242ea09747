// Run globals: game-wide state that belongs to no instance or resource. The
// room-change request and the running event; the classic score, lives and
// health with their caption settings; the cursor sprite, room transition kind
// and step counter; the running room and the id counters of the game header;
// the application surface state and the GUI layer settings; a few texts kept
// for the start sequence; and the fatal-exit route of runtime errors.
// Main thread only.
#pragma once

#include <cstdint>

struct CGameRoom;
template <typename T> struct cARRAY_PLAIN;   // Files/Platform/cARRAY_CLASS.h

// ---- Room-change requests ------------------------------------------------------
// g_NewRoom is -1 while no change is pending; the change is carried out at the
// end of the frame.
constexpr int32_t ROOM_NONE = -1;
constexpr int32_t ROOM_END_GAME = -100;
constexpr int32_t ROOM_RESTART_GAME = -200;
constexpr int32_t ROOM_END_AFTER_ERROR = -400;
extern int32_t g_NewRoom;

// ---- The running event (event_object, event_type, event_number) -------------
// During a time-line moment: the time line's index, EVENT_TYPE_TIMELINE and
// the moment's step. While a shader is compiled the type is EVENT_TYPE_SHADER.
constexpr int32_t EVENT_TYPE_SHADER = -1;
constexpr int32_t EVENT_TYPE_TIMELINE = 100000;
extern int32_t g_EventObject;
extern int32_t g_EventType;
extern int32_t g_EventNumber;

// Asks for the end of the game at the end of the frame (g_NewRoom -100);
// an end after an error (-400) that is already pending is kept.
void RequestGameEnd();

// ---- Game state ------------------------------------------------------------------
// Initial values as set by RunGlobal_Init (and before program entry).
extern int32_t score;                 // 0
extern int32_t lives;                 // -1
extern double health;                 // 100
extern char* caption_score;           // null; managed text shown before the score in the caption
extern char* caption_lives;           // null
extern char* caption_health;          // "Health: "
extern uint8_t show_score;            // 1
extern uint8_t show_lives;            // 0
extern uint8_t show_health;           // 0
extern uint8_t ScoreShownAssigned;    // 0; set whenever show_score is assigned; kept in saved games
extern int32_t cursor_sprite;         // -1: no cursor sprite
extern int32_t transition_kind;       // 0
extern int32_t view_current;          // 0; the view being drawn
extern uint8_t DrawEventsEnabled;     // 1
extern int32_t g_StepCounter;         // 0; grows by 1 at the end of every complete step
extern uint8_t g_GameRunning;         // 0; 1 while the main loop runs
extern uint8_t g_WaitingForDebugger;  // 0; the first room waits for the debugger
extern int32_t game_id;               // 0; the game id of the general header
extern uint8_t GameGuid[16];          // zero; the game identifier of the general header

// ---- Application surface state (the graphics module reads and writes it) --------
constexpr int32_t APP_SURFACE_NONE = static_cast<int32_t>(0xFEEEDEADu);   // -17,899,859
extern int32_t AppSurfaceId;              // APP_SURFACE_NONE while none exists
extern int32_t AppSurfaceWidth;           // -1
extern int32_t AppSurfaceHeight;          // -1
extern uint8_t AppSurfaceAutoDraw;        // 1: drawn to the window automatically
extern uint8_t AppSurfaceResizePending;   // 0
extern int32_t AppSurfaceRequestedWidth;  // -1
extern int32_t AppSurfaceRequestedHeight; // -1
extern int32_t AppSurfaceFrameWord;       // 0; read by the frame drawing

// ---- Other run state ---------------------------------------------------------------
extern CGameRoom* g_CurrentRoom;      // the running room, or null
extern int32_t g_LastInstanceId;      // the last instance id handed out
extern int32_t g_LastTileId;          // the last tile id handed out

// Texts kept for the start sequence (managed, or null), freed by RunGlobal_Free.
extern char* g_PendingLoadGameName;   // the saved game queued by game_load
extern char* g_GameFilePathCopy;      // a copy of the game file's path
extern char* g_WorkingDirectory;      // the working_directory text
extern char* g_GameFileFolder;        // the cached folder of the game file

// The room tables, emptied at the start of every walk over the game data.
extern cARRAY_PLAIN<int32_t> g_RunRoomOrder;
extern cARRAY_PLAIN<CGameRoom*> g_RunRoomList;
extern cARRAY_PLAIN<CGameRoom*> g_RunRoomArray;

// The GUI layer settings (the graphics module reads and writes them).
constexpr float GUI_OFFSET_NOT_SET = 2147483648.0f;
struct SGuiLayerSettings {
    int32_t width = -1;     // -1: follow the window
    int32_t height = -1;
    uint8_t maximise = 0;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float offsetX = GUI_OFFSET_NOT_SET;
    float offsetY = GUI_OFFSET_NOT_SET;
    float frameScaleX = 1.0f;   // the two further scales the frame drawing reads
    float frameScaleY = 1.0f;
    uint8_t frameFlag = 0;
};
extern SGuiLayerSettings g_GuiLayer;

// Module initialisation (once per pass of the restart loop): the game state
// and the application surface state take their initial values; the captions
// of score and lives become null and the health caption "Health: ".
void RunGlobal_Init();
// At the start of the walk over the game data: empties the room tables and
// resets the GUI layer settings.
void RunGlobal_Reset();
void RunGlobal_SetCurrentRoom(CGameRoom* room);
// The last instance id and the last tile id read from the general header.
void RunGlobal_SetHeaderWord1(int32_t value);
void RunGlobal_SetHeaderWord2(int32_t value);
// At shut-down: frees the captions and the kept texts, clears game_id and
// GameGuid, and puts the application surface state back to its initial values.
void RunGlobal_Free();

// ---- Ending the process after a fatal error ------------------------------------
// Program entry installs the shut-down routine to run before the process ends
// (null removes it).
void Runner_SetShutdownHook(void (*hook)());
// Runs the shut-down hook (once) and ends the process with exit code 1.
[[noreturn]] void Runner_FatalExit();
