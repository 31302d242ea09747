// The platform layer (statistics, achievements, overlay, screenshots,
// leaderboards, cloud files, workshop items) over the platform library,
// loaded at run time from the program's folder.
#pragma once

#include <cstdint>

// The one-time set-up; run by RegisterSteamFunctions during the header pass.
void Steam_Init();
// Once per step: runs the platform callbacks and stores pending statistics.
void Steam_Update();
// Shut-down; a later Steam_Init (a restart in the same process) sets up again.
void Steam_Shutdown();
bool Steam_IsInitialised();

// Loads the library and binds its entry points; frees it.
bool SteamApi_Load();
bool SteamApi_BindEntryPoints();
void SteamApi_Unload();
// The platform's warning lines, written to the debug console unchanged.
void Steam_WarningHook(int severity, const char* text);

// Tests: the folder that holds "steam_appid.txt" and the library in place of
// the program's own (null: the program's own again); and a fresh start (shut
// down, a failed set-up forgotten).
void Steam_SetProgramFolder(const char* folder);
void Steam_ResetState();
