// The command line: its tokens, the parameter list that parameter_count and
// parameter_string read, the options the runner understands and the
// "zqplayer:" launch form.
//
// A token is a run of characters above code 32; a double quote switches the
// quoted state (in which blanks belong to the token) and is not copied, so
// `-game "my games/a.win"` gives the two tokens -game and my games/a.win.
// Backslashes are plain characters except right before a double quote: there
// 2n backslashes give n and the quote switches the state, 2n+1 give n and a
// plain double quote (`say \"hi\"` is the token say "hi").
// Tokens and the parameter list grow as needed: there is no length or count
// limit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// ---- Option state set by the command line --------------------------------------------
// The parser also sets options that live with the modules that read them:
// g_DebugMode, g_DebugOverlayFlags, g_TraceScripts, g_InAWindow,
// g_NoExternalCalls and g_GameFilePath (Runner_Form.h), g_ShowErrorForm,
// g_Headless, g_OutputFileName and g_DebugOutputFileName (Code_Error.h),
// g_UseTreeInterpreter (Code_Main.h), g_SoftwareVertexProcessing,
// g_ManualClearChunks, g_ManualClearQuads and g_VanillaGFX
// (Graphics_DisplayM.h).
extern bool g_ExternalCallsDisabled;   // "-ext": external library calls return at once
extern bool g_AudioDisabled;           // "-noaudio"
extern bool g_InputRecord;             // "-record"
extern bool g_InputPlayback;           // "-playback"
extern char* g_InputRecordFileName;    // the file of "-record" or "-playback" (one store)
extern bool g_NetworkDebug;            // "-networkdebug": sockets log their traffic
extern char* g_CommandLineFolder;      // "-dir": kept, not otherwise used
extern char* g_ExitTargetGame;         // "-exit": the game the runner restarts with
extern char* g_LaunchArgs;             // the text after "zqplayer:" (qjg_player_launch_args)
extern char* g_ProfileDumpFile;        // "-profiledump" file, or null
extern int32_t g_ProfileDumpInterval;  // and its interval in seconds
// Set by the parser when the command line cannot be followed ("-game" without a
// file after it): the text to show; null otherwise.
extern const char* g_CommandLineProblem;

// ---- Tokens -------------------------------------------------------------------------------
// Reads the token that starts at or after `position` of `text` into the token
// buffer and appends a copy of it to the parameter list; returns the position
// of the character that ended it. A null text, or a position at the end of the
// text, gives an empty buffer and the position unchanged (nothing appended).
size_t CommandLine_NextToken(size_t position, const char* text);
// The token buffer (the last token read).
const char* CommandLine_Token();

// Resets the option state (debug off, overlay flags 0, external calls allowed,
// byte-code execution of run-time code, audio on, in-a-window off, record and
// playback off; the other options keep their values), then, for a text that is
// not null, empties the parameter list and reads every token, comparing each
// with the options (case-sensitive, whole token). An option's arguments are
// the tokens after it. Tokens that are no option and do not begin with
// "zqplayer:" are ignored.
void CommandLine_Parse(const char* text);

// ---- The parameter list (every token read, the program path first) --------------------
int ProgramParameters_Count();
// Entry `index`, or null outside the list.
const char* ProgramParameters_Get(int index);
void ProgramParameters_Clear();

// ---- The process command line ------------------------------------------------------------
// Appends `argument` to `line` so that the tokeniser reads it back unchanged as
// one token: in double quotes when it is empty, holds a character of code 32
// or less, or `alwaysQuote` is set; a double quote inside it (and the
// backslashes right before it) escaped with backslashes.
void CommandLine_AppendArgument(std::string* line, const char* argument, bool alwaysQuote);
// The command-line text of a process started with `argc` arguments, each
// appended as above and separated by a blank. A new managed text.
char* CommandLine_FromArguments(int argc, const char* const* argv);

// Frees the texts of the option state that the parser owns and forgets the
// parameter list (tests, process end).
void CommandLine_FreeAll();
