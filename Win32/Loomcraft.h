// The program's entry and start sequence: the restart loop (start-up, main
// loop, shut-down, and again when a restart into another game was asked
// for), the module initialisation and finish routines in their fixed order,
// and the message loop.
#pragma once

#include <cstdint>

// ---- The message loop (Window_Main.cpp) --------------------------------------------------
// Posts the quit message to the main window (to the thread when there is no
// window): the message pump then ends the game loop.
void Window_PostQuit();

// Takes and dispatches every waiting window message of the thread; the quit
// message clears g_GameRunning and ends the pumping (the rest stays queued).
void PumpWindowMessages();

// ---- Program entry -----------------------------------------------------------------------
// The process entry: `commandLine` is the process's command line (UTF-8, the
// program's path first). Runs the restart loop; returns the exit code: 0, or
// 1 when the command line could not be followed or the last start failed.
int WinMain(const char* commandLine);

// The command-line text the restart loop parses (a managed text); a restart
// replaces it.
extern char* g_CommandLineText;
// Set when the pass that ends runs the start-up again.
extern uint8_t g_RestartRequested;
// 1 until the end of the first pass of the restart loop (qjg_player_restarted
// gives 1 once it is clear).
extern uint8_t g_FirstPass;

// A player-run request (qjg_player_run): the game file, the game to come back
// to (or null) and the save prefix for the launched game. The frame loop ends
// the game at the end of the frame; the restart loop then runs the file.
void Runner_RequestPlayerRun(const char* gameFile, const char* returnGame, const char* savePrefix);
bool Runner_PlayerRunPending();

// ---- The pieces of one pass, in their order ---------------------------------------------
// Each module's one-time initialisation.
void Runner_InitModules();
// The start sequence, each step after its label on the debug console: the
// game data, the header pass, the window, the graphics device, input, the
// splash, and PrepareGame. False when the start stopped early (the main loop
// then does not run).
bool RunnerStartUp();
// Seeds the run-time library's generator, loads the game data, resets the
// global variables, prepares the resources and starts the run.
bool PrepareGame();
// Input, sound and the profiler's last report.
void RunnerShutdown();
// Each module's finish routine.
void Runner_FinishModules();
// After a player-run request or with an "-exit" game: the command line of the
// next pass, and g_RestartRequested.
void PrepareRestartCommandLine();

// Forgets the save-file prefix: the next GetSaveFolderPrefix works it out
// again from the game's project name.
void Runner_ForgetSaveFolderPrefix();

// Binds ds_grid_get, ds_grid_set and the vertex-building built-ins to their
// checked (true) or unchecked (false) handlers (qvx_release_mode).
void SetReleaseMode(bool checks);
extern bool g_ReleaseModeChecks;

// ---- Files at start-up ---------------------------------------------------------------------
// Moves every plain file of `folder` whose name holds "@" to the name with
// each "@" read as a folder separator, making the folders first
// ("a@b@c" becomes a/b/c). Names with an empty part, a part "." or "..", or a
// backslash are left alone, as are hidden, read-only and non-regular files, a
// destination that exists already and folders that turn out to be links.
void Runner_ExpandFlatFileNames(const char* folder);

// ---- The splash ---------------------------------------------------------------------------
// The largest rectangle with the image's proportions, centred in the window.
struct SSplashRect {
    float left;
    float top;
    float right;
    float bottom;
};
SSplashRect Splash_FitRect(int windowWidth, int windowHeight, int imageWidth, int imageHeight);
