// Media-control playback: MP3 music, CD audio and MCI_command.
#include "Files/Sound/Sound_Media.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Function.h"
#include "Files/Sound/Sound_Hardware.h"
#include "Files/Sound/Sound_LegacyFunctions.h"
#include "Files/Support/LoadSave.h"
#include "Platform/MemoryManager.h"
#include "Port/WinMM/WinMM_Mci.h"

int32_t g_MediaAliasNumber = 0;

namespace {

MciSendFunction g_MciSend = mciSendString;

constexpr uint32_t MCI_CD_ANSWER_BYTES = 20;
constexpr uint32_t MCI_COMMAND_BYTES = 256;
constexpr uint32_t MCI_STATUS_BYTES = 1024;
constexpr uint32_t MCI_COMMAND_ANSWER_BYTES = 256;

int32_t Mci_Send(const char* command, char* answer = nullptr, uint32_t answerBytes = 0)
{
    return g_MciSend(command, answer, answerBytes, nullptr);
}

// Sends a formatted command; the error code.
__attribute__((format(printf, 1, 2))) int32_t Mci_SendF(const char* format, ...)
{
    char command[MCI_COMMAND_BYTES + 1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(command, sizeof command, format, args);
    va_end(args);
    return Mci_Send(command);
}

const char* Mci_ErrorText(int32_t error, char* text, uint32_t size)
{
    mciGetErrorString(error, text, size);
    return text;
}

// "status MediaFile<n> mode": the answer, "" on an error (printed).
void Mci_MP3Mode(char* answer, uint32_t size)
{
    char command[MCI_COMMAND_BYTES];
    std::snprintf(command, sizeof command, "status MediaFile%d mode", g_MediaAliasNumber);
    if (const int32_t e = Mci_Send(command, answer, size); e != 0) {
        char text[256];
        DebugConsole.Output("error getting mp3 status - %s\n", Mci_ErrorText(e, text, sizeof text));
        answer[0] = '\0';
    }
}

// Prints the error of one step of the MP3 open; the sequence goes on.
void Mci_OpenStep(int32_t error, const char* format, const char* path)
{
    if (error == 0) return;
    char text[256];
    DebugConsole.Output(format, path, Mci_ErrorText(error, text, sizeof text));
}

} // namespace

void Mci_SetSender(MciSendFunction send)
{
    g_MciSend = send != nullptr ? send : mciSendString;
}

// ---- MP3 music --------------------------------------------------------------------------------

void Mci_OpenMP3(const char* fileName, bool loop)
{
    const char* name = fileName != nullptr ? fileName : "";
    char* folder = name[0] == '\\' || name[0] == '/' ? nullptr : LoadSave_GameFolder();
    char path[2048];
    std::snprintf(path, sizeof path, "%s%s", folder != nullptr ? folder : "", name);
    MemoryManager_Free(folder);
    for (char* p = path; *p != '\0'; ++p) {
        if (*p == '\\') *p = '/';
    }
    // An alias whose file ended by itself is still open: close it first so
    // that decoders and sources do not pile up.
    if (g_MediaAliasNumber != 0 && !Mci_IsMP3Active()) Mci_SendF("close MediaFile%d", g_MediaAliasNumber);
    // A double quote would end the quoted path of the open command early.
    if (std::strchr(path, '"') != nullptr) {
        Mci_OpenStep(MCI_ERROR_BAD_ARGUMENT, "error opening mp3 file %s - %s\n", path);
        return;
    }
    const int32_t n = ++g_MediaAliasNumber;
    Mci_OpenStep(Mci_SendF("open \"%s\" type mpegvideo alias MediaFile%d", path, n), "error opening mp3 file %s - %s\n", path);
    Mci_OpenStep(Mci_SendF("set MediaFile%d time format milliseconds", n), "error opening set file time format for %s - %s\n", path);
    Mci_OpenStep(Mci_SendF("set MediaFile%d seek exactly on", n), "error opening set file seek exactly for %s - %s\n", path);
    Mci_OpenStep(loop ? Mci_SendF("play MediaFile%d repeat", n) : Mci_SendF("play MediaFile%d", n),
                 "error playing file for %s - %s\n", path);
    Mci_SetMP3Volume(g_MusicVolume);
}

void Mci_StopMP3()
{
    if (g_MediaAliasNumber == 0 || !Mci_IsMP3Active()) return;
    char text[256];
    const int32_t n = g_MediaAliasNumber;
    if (const int32_t e = Mci_SendF("seek MediaFile%d to start", n); e != 0)
        DebugConsole.Output("error stopping mp3 file seeking - %s\n", Mci_ErrorText(e, text, sizeof text));
    if (const int32_t e = Mci_SendF("stop MediaFile%d", n); e != 0)
        DebugConsole.Output("error stopping mp3 - %s\n", Mci_ErrorText(e, text, sizeof text));
    if (const int32_t e = Mci_SendF("close MediaFile%d", n); e != 0)
        DebugConsole.Output("error closing mp3 - %s\n", Mci_ErrorText(e, text, sizeof text));
    g_MediaAliasNumber = 0;
}

void Mci_SetMP3Volume(float volume)
{
    if (g_MediaAliasNumber == 0) return;
    const int32_t level = Real_ToInt32(static_cast<double>(volume) * 1000.0);
    if (const int32_t e = Mci_SendF("setaudio MediaFile%d volume to %d", g_MediaAliasNumber, level); e != 0) {
        char text[256];
        DebugConsole.Output("error setting mp3 volume to %g(%d) - %s\n", static_cast<double>(volume), level,
                            Mci_ErrorText(e, text, sizeof text));
    }
}

bool Mci_IsMP3Playing()
{
    char answer[MCI_STATUS_BYTES];
    Mci_MP3Mode(answer, sizeof answer);
    return strcasecmp(answer, "playing") == 0;
}

bool Mci_IsMP3Active()
{
    char answer[MCI_STATUS_BYTES];
    Mci_MP3Mode(answer, sizeof answer);
    return strcasecmp(answer, "playing") == 0 || strcasecmp(answer, "paused") == 0;
}

// ---- CD audio ------------------------------------------------------------------------------------

namespace {

// Opens the device, then sends the command; the answer text.
void CD_Ask(const char* command, char* answer)
{
    Mci_Send(command, answer, MCI_CD_ANSWER_BYTES);
}

int32_t CD_AskNumber(const char* command)
{
    char answer[MCI_CD_ANSWER_BYTES];
    CD_Ask(command, answer);
    return std::atoi(answer);
}

void CD_Open()
{
    Mci_Send("open cdaudio");
}

} // namespace

void CD_Init()
{
    Mci_Send("close cdaudio");
    CD_Open();
}

bool CD_IsPresent()
{
    CD_Open();
    char answer[MCI_CD_ANSWER_BYTES];
    CD_Ask("status cdaudio media present", answer);
    return std::strcmp(answer, "true") == 0;
}

int32_t CD_GetTrackCount()
{
    return CD_IsPresent() ? CD_AskNumber("status cdaudio number of tracks") : 0;
}

namespace {

bool CD_ModeIs(const char* mode, const char* other)
{
    if (!CD_IsPresent()) return false;
    char answer[MCI_CD_ANSWER_BYTES];
    CD_Ask("status cdaudio mode", answer);
    return std::strcmp(answer, mode) == 0 || (other != nullptr && std::strcmp(answer, other) == 0);
}

} // namespace

bool CD_IsPlaying()
{
    return CD_ModeIs("playing", nullptr);
}

bool CD_IsPaused()
{
    return CD_ModeIs("paused", "stopped");
}

int32_t CD_GetTrack()
{
    CD_Open();
    Mci_Send("set cdaudio time format tmsf wait");
    if (!CD_IsPresent()) return 0;
    char answer[MCI_CD_ANSWER_BYTES];
    CD_Ask("status cdaudio position", answer);
    char track[3] = {answer[0], answer[0] != '\0' ? answer[1] : '\0', '\0'};
    return std::atoi(track);
}

namespace {

// A query answered in milliseconds: the time format is set for it and back
// to tracks afterwards; 0 without a CD.
int32_t CD_AskInMilliseconds(const char* formatCommand, const char* query)
{
    Mci_Send(formatCommand);
    if (!CD_IsPresent()) return 0;
    const int32_t value = CD_AskNumber(query);
    Mci_Send("set cdaudio time format tmsf wait");
    return value;
}

} // namespace

int32_t CD_GetLength()
{
    CD_Open();
    return CD_AskInMilliseconds("set cdaudio time format ms wait", "status cdaudio length wait");
}

int32_t CD_GetTrackLength(int32_t track)
{
    if (track < 1 || track > CD_GetTrackCount()) return 0;
    char command[MCI_COMMAND_BYTES];
    std::snprintf(command, sizeof command, "status cdaudio length track %d", track);
    return CD_AskInMilliseconds("set cdaudio time format milliseconds wait", command);
}

int32_t CD_GetPosition()
{
    CD_Open();
    return CD_AskInMilliseconds("set cdaudio time format milliseconds wait", "status cdaudio position");
}

int32_t CD_GetTrackPosition()
{
    CD_Open();
    Mci_Send("set cdaudio time format tmsf wait");
    if (!CD_IsPresent()) return 0;
    char answer[MCI_CD_ANSWER_BYTES];
    CD_Ask("status cdaudio position", answer);
    // tt:mm:ss:ff
    const char* first = std::strchr(answer, ':');
    const char* second = first != nullptr ? std::strchr(first + 1, ':') : nullptr;
    if (second == nullptr) return 0;
    const char minutes[3] = {first[1], first[1] != '\0' ? first[2] : '\0', '\0'};
    const char seconds[3] = {second[1], second[1] != '\0' ? second[2] : '\0', '\0'};
    return (std::atoi(minutes) * 60 + std::atoi(seconds)) * 1000;
}

void CD_Play(int32_t first, int32_t last)
{
    if (!CD_IsPresent()) return;
    Mci_Send("set cdaudio time format tmsf wait");
    if (last < first) return;
    if (first < 1) first = 1;
    if (last < CD_GetTrackCount())
        Mci_SendF("play cdaudio from %d to %d", first, last + 1);
    else
        Mci_SendF("play cdaudio from %d", first);
}

void CD_Stop()
{
    if (CD_IsPresent()) Mci_Send("stop cdaudio");
}

void CD_Pause()
{
    if (CD_IsPresent()) Mci_Send("pause cdaudio");
}

void CD_Resume()
{
    if (CD_IsPresent()) Mci_Send("play cdaudio");
}

namespace {

// Plays from the position while playing, else seeks there.
void CD_MoveTo(const char* position)
{
    if (CD_IsPlaying())
        Mci_SendF("play cdaudio from %s", position);
    else
        Mci_SendF("seek cdaudio to %s", position);
    Mci_Send("set cdaudio time format tmsf");
}

} // namespace

void CD_SetPosition(int32_t milliseconds)
{
    if (!CD_IsPresent()) return;
    Mci_Send("set cdaudio time format milliseconds wait");
    char position[32];
    std::snprintf(position, sizeof position, "%d", milliseconds);
    CD_MoveTo(position);
}

void CD_SetTrackPosition(int32_t milliseconds)
{
    if (!CD_IsPresent()) return;
    const int32_t track = CD_GetTrack();
    if (track <= 0) return;
    char position[64];
    std::snprintf(position, sizeof position, "%d:%d:%d", track, milliseconds / 60000, (milliseconds % 60000) / 1000);
    Mci_Send("set cdaudio time format tmsf wait");
    CD_MoveTo(position);
}

void CD_OpenDoor()
{
    CD_Open();
    Mci_Send("set cdaudio door open");
}

void CD_CloseDoor()
{
    CD_Open();
    Mci_Send("set cdaudio door closed");
}

// ---- Built-ins ------------------------------------------------------------------------------------

namespace MediaBuiltin {

#define MEDIA_HANDLER(name) \
    void name(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)

inline int32_t Int(int argc, const ScriptValue* args, int i)
{
    return i < argc ? Real_RoundToInt32(args[i].real) : 0;
}

#define MEDIA_QUERY(name, call)                  \
    MEDIA_HANDLER(name)                          \
    {                                            \
        (void)argc;                              \
        (void)args;                              \
        ScriptValue_SetReal(result, (call));     \
    }
#define MEDIA_ACTION(name, call)                 \
    MEDIA_HANDLER(name)                          \
    {                                            \
        (void)argc;                              \
        (void)args;                              \
        call;                                    \
        ScriptValue_SetReal(result, 0.0);        \
    }

MEDIA_ACTION(cd_init, CD_Init())
MEDIA_QUERY(cd_present, CD_IsPresent() ? 1.0 : 0.0)
MEDIA_QUERY(cd_number, CD_GetTrackCount())
MEDIA_QUERY(cd_playing, CD_IsPlaying() ? 1.0 : 0.0)
MEDIA_QUERY(cd_paused, CD_IsPaused() ? 1.0 : 0.0)
MEDIA_QUERY(cd_track, CD_GetTrack())
MEDIA_QUERY(cd_length, CD_GetLength())
MEDIA_QUERY(cd_track_length, CD_GetTrackLength(Int(argc, args, 0)))
MEDIA_QUERY(cd_position, CD_GetPosition())
MEDIA_QUERY(cd_track_position, CD_GetTrackPosition())
MEDIA_ACTION(cd_play, CD_Play(Int(argc, args, 0), Int(argc, args, 1)))
MEDIA_ACTION(cd_stop, CD_Stop())
MEDIA_ACTION(cd_pause, CD_Pause())
MEDIA_ACTION(cd_resume, CD_Resume())
MEDIA_ACTION(cd_set_position, CD_SetPosition(Int(argc, args, 0)))
MEDIA_ACTION(cd_set_track_position, CD_SetTrackPosition(Int(argc, args, 0)))
MEDIA_ACTION(cd_open_door, CD_OpenDoor())
MEDIA_ACTION(cd_close_door, CD_CloseDoor())

MEDIA_HANDLER(MCI_command)
{
    char answer[MCI_COMMAND_ANSWER_BYTES];
    answer[0] = '\0';
    const char* command = argc >= 1 && args[0].Kind() == KIND_STRING && args[0].str != nullptr ? args[0].str : "";
    Mci_Send(command, answer, sizeof answer);
    ScriptValue_SetString(result, answer);
}

#undef MEDIA_ACTION
#undef MEDIA_QUERY
#undef MEDIA_HANDLER

} // namespace MediaBuiltin

void Mci_RegisterFunctions()
{
    using namespace MediaBuiltin;
    Function_Add("cd_init", cd_init, 0);
    Function_Add("cd_present", cd_present, 0);
    Function_Add("cd_number", cd_number, 0);
    Function_Add("cd_playing", cd_playing, 0);
    Function_Add("cd_paused", cd_paused, 0);
    Function_Add("cd_track", cd_track, 0);
    Function_Add("cd_length", cd_length, 0);
    Function_Add("cd_track_length", cd_track_length, 1);
    Function_Add("cd_position", cd_position, 0);
    Function_Add("cd_track_position", cd_track_position, 0);
    Function_Add("cd_play", cd_play, 2);
    Function_Add("cd_stop", cd_stop, 0);
    Function_Add("cd_pause", cd_pause, 0);
    Function_Add("cd_resume", cd_resume, 0);
    Function_Add("cd_set_position", cd_set_position, 1);
    Function_Add("cd_set_track_position", cd_set_track_position, 1);
    Function_Add("cd_open_door", cd_open_door, 0);
    Function_Add("cd_close_door", cd_close_door, 0);
    Function_Add("MCI_command", MCI_command, 1);
}
