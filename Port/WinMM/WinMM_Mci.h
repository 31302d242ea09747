// Media control by command strings, for the commands the runner sends:
// MP3 files are opened under an alias, decoded whole with libmpg123 and
// played on an OpenAL source of their own through the audio layer;
// "cdaudio" and every other device answer that no such device exists.
//
//   open "<path>" type mpegvideo alias <name>
//   set <name> time format milliseconds | set <name> seek exactly on
//   play <name> [repeat]    seek <name> to start    stop <name>
//   close <name>            setaudio <name> volume to <0..1000>
//   status <name> mode      (answers "playing", "paused" or "stopped")
//
// Main thread only.
#pragma once

#include <cstdint>

// Error codes of mciSendString (0 is success).
constexpr int32_t MCI_ERROR_NONE = 0;
constexpr int32_t MCI_ERROR_UNRECOGNIZED_COMMAND = 1;
constexpr int32_t MCI_ERROR_NO_DEVICE = 2;
constexpr int32_t MCI_ERROR_NOT_OPEN = 3;
constexpr int32_t MCI_ERROR_FILE = 4;
constexpr int32_t MCI_ERROR_BAD_ARGUMENT = 5;
constexpr int32_t MCI_ERROR_ALIAS_IN_USE = 6;

// Carries out one command; the answer (status queries) goes into
// returnText (returnLength bytes, always terminated when there is room).
// The window argument is not used.
int32_t mciSendString(const char* command, char* returnText, uint32_t returnLength, void* window);
// The text of an error code; false for an unknown code.
bool mciGetErrorString(int32_t error, char* text, uint32_t length);
// Closes every open alias (shut-down and tests).
void Mci_CloseAllDevices();
