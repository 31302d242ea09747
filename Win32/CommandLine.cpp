#include "Win32/CommandLine.h"

#include "Files/Debug/Debug_Main.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Main.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Physics/Physics_Main.h"
#include "Files/Runner/Runner_Form.h"
#include "Platform/MemoryManager.h"

bool g_ExternalCallsDisabled = false;
bool g_AudioDisabled = false;
bool g_InputRecord = false;
bool g_InputPlayback = false;
char* g_InputRecordFileName = nullptr;
bool g_NetworkDebug = false;
char* g_CommandLineFolder = nullptr;
char* g_ExitTargetGame = nullptr;
char* g_LaunchArgs = nullptr;
char* g_ProfileDumpFile = nullptr;
int32_t g_ProfileDumpInterval = 0;
const char* g_CommandLineProblem = nullptr;

namespace {

std::string g_CommandLineToken;
std::vector<std::string> g_ProgramParameters;

constexpr const char* kLaunchPrefix = "zqplayer:";
constexpr const char* kLaunchPrefixSlashes = "zqplayer://";

bool CommandLine_IsBlank(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

// Replaces a text the parser owns with a copy of `value` (null: none). Texts
// that did not come from the memory manager (set by a test, say) are left to
// their owner.
void CommandLine_SetText(char** slot, const char* value)
{
    if (*slot != nullptr && MemoryManager_IsOwn(*slot)) MemoryManager_Free(*slot);
    *slot = value != nullptr ? String_Duplicate(value) : nullptr;
}

// The option's argument: the next token.
const char* CommandLine_Argument(size_t* position, const char* text)
{
    *position = CommandLine_NextToken(*position, text);
    return g_CommandLineToken.c_str();
}

void CommandLine_TakeLaunchArgs(const std::string& token)
{
    const size_t skip = token.compare(0, std::strlen(kLaunchPrefixSlashes), kLaunchPrefixSlashes) == 0
                            ? std::strlen(kLaunchPrefixSlashes)
                            : std::strlen(kLaunchPrefix);
    std::string rest = token.substr(skip);
    if (!rest.empty() && rest.back() == '/') rest.pop_back();
    CommandLine_SetText(&g_LaunchArgs, rest.c_str());
}

void CommandLine_ResetOptions()
{
    g_DebugMode = false;
    g_DebugOverlayFlags = 0;
    g_ExternalCallsDisabled = false;
    g_UseTreeInterpreter = false;
    g_AudioDisabled = false;
    g_InAWindow = false;
    g_InputRecord = false;
    g_InputPlayback = false;
}

} // namespace

size_t CommandLine_NextToken(size_t position, const char* text)
{
    g_CommandLineToken.clear();
    if (text == nullptr || text[position] == '\0') return position;
    while (text[position] != '\0' && CommandLine_IsBlank(text[position])) ++position;
    bool quoted = false;
    for (; text[position] != '\0'; ++position) {
        const char c = text[position];
        if (c == '\\') {
            // Backslashes are plain characters unless a double quote follows:
            // then each pair stands for one, and an odd one makes the quote a
            // plain character.
            size_t run = 0;
            while (text[position + run] == '\\') ++run;
            const bool beforeQuote = text[position + run] == '"';
            g_CommandLineToken.append(beforeQuote ? run / 2 : run, '\\');
            position += run;
            if (beforeQuote && run % 2 == 1) {
                g_CommandLineToken.push_back('"');
            } else {
                --position;   // the quote (or the character after the run) is read next
            }
            continue;
        }
        if (c == '"') {
            quoted = !quoted;
            continue;
        }
        if (!quoted && CommandLine_IsBlank(c)) break;
        g_CommandLineToken.push_back(c);
    }
    g_ProgramParameters.push_back(g_CommandLineToken);
    return position;
}

const char* CommandLine_Token()
{
    return g_CommandLineToken.c_str();
}

void CommandLine_Parse(const char* text)
{
    CommandLine_ResetOptions();
    g_CommandLineProblem = nullptr;
    if (text == nullptr) return;
    g_ProgramParameters.clear();
    size_t position = 0;
    while (text[position] != '\0') {
        position = CommandLine_NextToken(position, text);
        const std::string token = g_CommandLineToken;
        if (token == "-debug") {
            // Only without a game file yet: no "data.win" beside the program
            // and no "-game" before it.
            if (g_GameFilePath == nullptr) {
                g_DebugMode = true;
                g_DebugOverlayFlags = 2;
                Physics_InstallAssertHandler();
            }
        } else if (token == "-trace") {
            g_TraceScripts = true;
        } else if (token == "-ext") {
            g_ExternalCallsDisabled = true;
        } else if (token == "-noerrors") {
            g_ShowErrorForm = false;
        } else if (token == "-oldexec") {
            g_UseTreeInterpreter = true;
        } else if (token == "-noaudio") {
            g_AudioDisabled = true;
        } else if (token == "-inawindow") {
            g_InAWindow = true;
        } else if (token == "-game") {
            const char* file = CommandLine_Argument(&position, text);
            if (file[0] == '\0') {
                g_CommandLineProblem = "-game needs the path of a game file after it";
                continue;
            }
            MemoryManager_Free(g_GameFilePath);
            g_GameFilePath = String_Duplicate(file);
        } else if (token == "-exit") {
            CommandLine_SetText(&g_ExitTargetGame, CommandLine_Argument(&position, text));
        } else if (token == "-dir") {
            CommandLine_SetText(&g_CommandLineFolder, CommandLine_Argument(&position, text));
        } else if (token == "-record") {
            g_InputRecord = true;
            CommandLine_SetText(&g_InputRecordFileName, CommandLine_Argument(&position, text));
        } else if (token == "-steam") {
            g_NoExternalCalls = true;
        } else if (token == "-software") {
            g_SoftwareVertexProcessing = true;
        } else if (token == "-intel") {
            g_ManualClearChunks = true;
            g_ManualClearQuads = true;
        } else if (token == "-audiodebug") {
            g_DebugOverlayFlags |= 0x10;
        } else if (token == "-networkdebug") {
            g_NetworkDebug = true;
        } else if (token == "-vanillaGFX") {
            g_VanillaGFX = true;
        } else if (token == "-playback") {
            g_InputPlayback = true;
            CommandLine_SetText(&g_InputRecordFileName, CommandLine_Argument(&position, text));
        } else if (token == "-output") {
            CommandLine_SetText(&g_OutputFileName, CommandLine_Argument(&position, text));
        } else if (token == "-debugoutput") {
            CommandLine_SetText(&g_DebugOutputFileName, CommandLine_Argument(&position, text));
        } else if (token == "-debugger") {
            g_DebuggerPort = std::atoi(CommandLine_Argument(&position, text));
        } else if (token == "-debuggeraddress") {
            CommandLine_SetText(&g_DebuggerAddress, CommandLine_Argument(&position, text));
        } else if (token == "-debuggerwait") {
            g_DebugStartupWait = true;
        } else if (token == "-headless") {
            g_Headless = true;
        } else if (token == "-profiledump") {
            CommandLine_SetText(&g_ProfileDumpFile, CommandLine_Argument(&position, text));
            g_ProfileDumpInterval = std::atoi(CommandLine_Argument(&position, text));
        } else if (token.compare(0, std::strlen(kLaunchPrefix), kLaunchPrefix) == 0) {
            CommandLine_TakeLaunchArgs(token);
        }
    }
}

int ProgramParameters_Count()
{
    return static_cast<int>(g_ProgramParameters.size());
}

const char* ProgramParameters_Get(int index)
{
    if (index < 0 || index >= ProgramParameters_Count()) return nullptr;
    return g_ProgramParameters[static_cast<size_t>(index)].c_str();
}

void ProgramParameters_Clear()
{
    g_ProgramParameters.clear();
}

void CommandLine_AppendArgument(std::string* line, const char* argument, bool alwaysQuote)
{
    const char* arg = argument != nullptr ? argument : "";
    bool needsQuotes = alwaysQuote || arg[0] == '\0';
    for (const char* p = arg; *p != '\0' && !needsQuotes; ++p) needsQuotes = CommandLine_IsBlank(*p);
    if (needsQuotes) line->push_back('"');
    size_t backslashes = 0;
    for (const char* p = arg; *p != '\0'; ++p) {
        if (*p == '\\') {
            ++backslashes;
            continue;
        }
        // Backslashes before a quote are doubled, and the quote gets one of
        // its own: the tokeniser gives back the argument as it was.
        if (*p == '"') backslashes = backslashes * 2 + 1;
        line->append(backslashes, '\\');
        backslashes = 0;
        line->push_back(*p);
    }
    // Before the closing quote the backslashes are doubled too.
    line->append(needsQuotes ? backslashes * 2 : backslashes, '\\');
    if (needsQuotes) line->push_back('"');
}

char* CommandLine_FromArguments(int argc, const char* const* argv)
{
    std::string line;
    for (int i = 0; i < argc; ++i) {
        if (i > 0) line.push_back(' ');
        CommandLine_AppendArgument(&line, argv[i], false);
    }
    return String_Duplicate(line.c_str());
}

void CommandLine_FreeAll()
{
    CommandLine_SetText(&g_InputRecordFileName, nullptr);
    CommandLine_SetText(&g_CommandLineFolder, nullptr);
    CommandLine_SetText(&g_ExitTargetGame, nullptr);
    CommandLine_SetText(&g_LaunchArgs, nullptr);
    CommandLine_SetText(&g_ProfileDumpFile, nullptr);
    g_ProfileDumpInterval = 0;
    g_CommandLineProblem = nullptr;
    g_CommandLineToken.clear();
    g_ProgramParameters.clear();
}
