// Platform services that loading calls.
#pragma once

#include <cstdint>

// The open-file dialog for a game file: a new runtime text with the chosen
// path (UTF-8), or null when none was chosen.
char* Platform_ChooseGameFile();
// Hook after the "FORM" magic is seen (nothing on this platform).
void Platform_PrepareGameData(uint8_t* block, uint32_t length);

// SEAM test aid until the dialog exists: the path the dialog answers with
// (copied; null: the dialog is cancelled, the default).
void PlatformSeam_SetChosenGameFile(const char* path);

// Marks that the game window was deactivated in favour of another program;
// the next per-frame platform service reports it.
void Platform_SignalPauseEvent();
// SEAM test aid until the pause event exists: how many times it was signalled.
int PlatformSeam_PauseEventCount();

// Once per step: the per-frame platform services (the achievement cache
// sender, and the report of a pause event signalled during the last frame).
void Platform_UpdateFrame();
// Shut-down: saves the pending achievement cache.
void AchievementCache_Flush();

// The first services of the frame's asynchronous stage: queued in-app
// purchase events, push notifications and queued script callbacks.
void IAP_DispatchQueuedEvents();
void PushNotifications_Update();
void RunQueuedScriptCallbacks();
// Reaps the HTTP worker threads that finished.
void LoadSave_PollHttpThreads();
