// The platform family: the built-ins around the device and the online
// services a platform may offer, the platform constants and read-only
// variables, and the entry points the main loop calls every step, every
// asynchronous stage and at shut-down. Main thread only.
#pragma once

#include <cstdint>

struct CObjectInstance;
struct HTTP_REQ_CONTEXT;
struct ScriptValue;

// ---- Loading ------------------------------------------------------------------------
// The open-file dialog for a game file: a new runtime text with the chosen
// path (UTF-8), or null when none was chosen.
char* Platform_ChooseGameFile();
// Hook after the "FORM" magic is seen (nothing on this platform).
void Platform_PrepareGameData(uint8_t* block, uint32_t length);

// ---- Registration ---------------------------------------------------------------------
// The platform constants (os_*, device_*, browser_*, achievement_*, asset_*,
// ds_type_*, fb_login_*) and the six read-only variables (os_type, os_device,
// os_version, os_browser, browser_width, browser_height).
void RegisterPlatformVariables();

// ---- Pause event ----------------------------------------------------------------------
// Marks that the game window was deactivated in favour of another program;
// the next per-frame platform service reports it.
void Platform_SignalPauseEvent();
// Once per step: a signalled pause is reported and os_is_paused reads 1 for
// this step; in the next step it is unregistered.
void Platform_ReportPauseEvent();
// 1 during the step in which a pause event is reported.
bool Platform_IsPausedThisStep();

// ---- Platform answers used elsewhere -----------------------------------------------------
// The operating-system version as major * 65536 + minor (that of the
// platform the game was made for).
double Platform_GetVersion();
// The device kind (-1) and the operating-system type (0) of this platform.
double Platform_GetDeviceKind();
double Platform_GetOsType();
// The player name that names per-player files ("player").
const char* Platform_GetPlayerName();
// The code of the user's language ("--" when unknown) and the user's region
// (ISO 3166 letters, empty when unknown).
const char* Platform_LanguageCode();
const char* Platform_RegionCode();
// The language code of a Windows primary language id, or null when the id is
// not in the language table.
const char* Platform_LanguageCodeOfId(int primaryId);

// ---- Services this platform lacks ----------------------------------------------------------
// The completion of a cloud request, as a cloud service would deliver it:
// the answer map {"id", "errorString" or "resultString", "status",
// "description"} and the event subtype 67. No cloud service exists here.
int32_t CloudRequest_Complete(HTTP_REQ_CONTEXT* context, void* userData, int32_t* asyncMapId);

// ---- Per-frame entry points ---------------------------------------------------------------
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
// The queue of script calls RunQueuedScriptCallbacks reads (a ds_queue id,
// -1 for none): script index, argument count, then the arguments.
void ScriptCallbacks_SetQueue(int32_t queueId);
int32_t ScriptCallbacks_GetQueue();
// Reaps the HTTP worker threads that finished.
void LoadSave_PollHttpThreads();

// Test aid: the pause flags, the callback queue and the GUI layer back to
// their start values.
void Platform_ResetForTest();
