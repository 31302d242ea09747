// The game options: the start options of the "OPTN" chunk (window, display
// mode, cursor, error handling, audio system and further switches) and the
// game's named constants. Reset to their defaults at the start of every full
// walk over the game data, then read from the chunk.
#pragma once

#include <cstdint>

// ---- Options the runner consults ----------------------------------------------
extern bool g_StartFullScreen;        // forced off by "-inawindow"
extern bool g_UseNewAudio;            // the new audio system (not reset by the defaults)
extern bool g_ShowCursor;
extern uint32_t g_WindowColour;       // 0xRRGGBB, applied to the window at once
extern bool g_ChangeResolution;       // the graphics start sets the display mode
extern int32_t g_ColourDepthCode;
extern int32_t g_ResolutionCode;
extern int32_t g_FrequencyCode;
extern bool g_AltEnterFullScreen;     // Alt+Enter switches full screen
extern bool g_PauseWhenInactive;      // the step pauses while the window is inactive
// "Every runtime error is fatal" (g_AllErrorsFatal, Code_Error.h), "reading an
// unset variable is an error" (g_UnsetVariableIsError, VariableList.h) and the
// error form switch (g_ShowErrorForm, Code_Error.h) are options as well.

// ---- Options stored for the game ----------------------------------------------
extern bool g_OptionSwitch2;
extern bool g_OptionSwitch4;
extern int32_t g_OptionInt16;
extern bool g_OptionSwitch6;
extern bool g_OptionSwitch7;
extern bool g_OptionSwitch9;
extern int32_t g_OptionInt36;
extern bool g_OptionSwitch11;
extern bool g_OptionSwitch12;
extern bool g_OptionSwitch13;
extern bool g_OptionSwitch14;
extern bool g_OptionSwitch15;
extern int32_t g_OptionInt40;
extern bool g_OptionSwitch17;         // not reset by the defaults
extern bool g_OptionSwitch18;         // not reset by the defaults
extern bool g_OptionSwitch19;
extern const uint8_t* g_OptionPosition52;  // the block start plus the word (not reset)
extern bool g_OptionSwitch21;
extern int32_t g_OptionInt56;         // 255 by default; 0 or 1 once read
extern bool g_OptionSwitch22;
extern bool g_OptionSwitch23;
extern bool g_OptionSwitch26;         // bytecode version 5 and above (not reset)

// ---- The game's constants --------------------------------------------------------
// Two parallel arrays of runtime texts (either may hold null) and their count;
// the constants prepare step defines them in list order.
extern int32_t g_OptionConstantCount;
extern char** g_OptionConstantNames;
extern char** g_OptionConstantValues;

// The integers of the constants "VersionMajor" and "VersionMinor" (atoi);
// not reset by the defaults.
extern int32_t g_GameVersionMajor;
extern int32_t g_GameVersionMinor;

// Every option to its default, the error form on and the constants list
// emptied.
void Option_SetDefaults();
// Reads the "OPTN" chunk (its data, size bytes). False when the chunk has the
// new layout with a layout version other than 2 (nothing is read then).
// Offsets that leave the chunk or the game data are reported as damage
// (GameData_ReportDamage) and read nothing further.
bool Option_ReadChunk(const uint8_t* chunk, uint32_t size);
// Frees the constants list (shut-down).
void Option_FreeConstants();
