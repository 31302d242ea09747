#include "Files/Code/Code_Error.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "Files/Animation/TimeLine_Main.h"
#include "Files/Base/Value.h"
#include "Files/Code/Code_Main.h"
#include "Files/Code/Code_VM.h"
#include "Files/Debug/Debug_Main.h"
#include "Files/Function/Function_Interaction.h"
#include "Files/Graphics/Graphics_Main.h"
#include "Files/IO/IO_Main.h"
#include "Files/Object/Event_Name.h"
#include "Files/Object/Object_Main.h"
#include "Files/Run/Run_Global.h"
#include "Files/Variable/VariableList.h"
#include "Files/Variable/Variable_Main.h"
#include "Platform/MemoryManager.h"
#include "Win32/Loomcraft.h"

TConsole DebugConsole(true);
TConsole ErrorConsole(false);

char* error_last = nullptr;
bool error_occurred = false;
bool ErrorStop = false;
char* LastCompileError = nullptr;

// Set from the command line by program entry and from the game options.
bool g_ShowErrorForm = true;
bool g_Headless = false;
char* g_OutputFileName = nullptr;
char* g_DebugOutputFileName = nullptr;
bool g_AllErrorsFatal = false;

namespace {

// Frame lines of a report and the separator of its stack and dump sections.
constexpr char CODEERROR_HASH_LINE[] =
    "############################################################################################";
constexpr char CODEERROR_DASH_LINE[] =
    "--------------------------------------------------------------------------------------------";
static_assert(sizeof CODEERROR_HASH_LINE == 92 + 1);
static_assert(sizeof CODEERROR_DASH_LINE == 92 + 1);

constexpr int CODEERROR_HEADING_SIZE = 32 * 1024;
constexpr char CODEERROR_OBJECT_CODE_PREFIX[] = "qvx_Object";

// The scratch buffer shared by all text collectors.
char g_CodeErrorStreamScratch[TErrStreamConsole::SCRATCH_SIZE];

// Length of a vsnprintf result that was cut to fit `size` bytes.
int CodeError_CutLength(int formatted, int size)
{
    if (formatted < 0) return 0;
    return formatted < size ? formatted : size - 1;
}

// Appends a line to the log file named on the command line; a file that
// cannot be opened is skipped for this line.
void CodeError_AppendToFile(const char* fileName, const char* text)
{
    if (fileName == nullptr) return;
    FILE* f = std::fopen(fileName, "a+");
    if (f == nullptr) return;
    std::fputs(text, f);
    std::fclose(f);
}

// Copies `text` into a managed block held in *slot, reusing the block when
// it is large enough; a null text frees the block.
void CodeError_StoreText(char** slot, const char* text)
{
    if (text == nullptr) {
        MemoryManager_Free(*slot);
        *slot = nullptr;
        return;
    }
    const size_t size = std::strlen(text) + 1;
    if (*slot == nullptr || MemoryManager_Size(*slot) < size) {
        MemoryManager_Free(*slot);
        *slot = static_cast<char*>(MEM_ALLOC(size));
    }
    std::memmove(*slot, text, size);   // text may be the kept block itself
}

// The action number of an object's event code is the number its name ends
// with ("qvx_Object_obj_player_Step_0"); other code leaves it unchanged.
void CodeError_ActionFromCodeName(const char* codeName, int* action)
{
    if (codeName == nullptr) return;
    if (std::strncmp(codeName, CODEERROR_OBJECT_CODE_PREFIX, sizeof CODEERROR_OBJECT_CODE_PREFIX - 1) != 0)
        return;
    const char* end = codeName + std::strlen(codeName);
    const char* digits = end;
    while (digits > codeName && digits[-1] >= '0' && digits[-1] <= '9') --digits;
    if (digits == end) return;
    int value = 0;
    for (const char* p = digits; p < end; ++p) {
        if (value > (0x7FFFFFFF - 9) / 10) break;   // absurdly long: keep what fits
        value = value * 10 + (*p - '0');
    }
    *action = value;
}

const char* CodeError_OrEmpty(const char* text)
{
    return text != nullptr ? text : "";
}

} // namespace

// ---- Consoles ----------------------------------------------------------------

void TConsole::Output(const char* format, ...)
{
    if (format == nullptr) return;
    va_list args;
    va_start(args, format);
    if (!g_Headless) {
        va_list echo;
        va_copy(echo, args);
        std::vprintf(format, echo);
        va_end(echo);
    }
    char line[CONSOLE_LINE_SIZE];
    const int n = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (n < 0) line[0] = '\0';
    CodeError_AppendToFile(useDebugFile ? g_DebugOutputFileName : g_OutputFileName, line);
    if (g_DebuggerOutput) Debug_AppendOutput(line);
    std::fflush(stdout);
}

TErrStreamConsole::TErrStreamConsole()
    : capacity(INITIAL_CAPACITY), text(static_cast<char*>(MEM_ALLOC(INITIAL_CAPACITY)))
{
    text[0] = '\0';
}

TErrStreamConsole::~TErrStreamConsole()
{
    MemoryManager_Free(text);
}

void TErrStreamConsole::Output(const char* format, ...)
{
    if (format == nullptr) return;
    va_list args;
    va_start(args, format);
    const int formatted = std::vsnprintf(g_CodeErrorStreamScratch, sizeof g_CodeErrorStreamScratch, format, args);
    va_end(args);
    const int n = CodeError_CutLength(formatted, SCRATCH_SIZE);
    if (length + n + 2 >= capacity) {
        capacity += n + 1024;
        MemoryManager_ReAllocInPlace(text, static_cast<size_t>(capacity), __FILE__, __LINE__);
    }
    std::memcpy(text + length, g_CodeErrorStreamScratch, static_cast<size_t>(n));
    length += n;
    text[length] = '\0';
}

// ---- Reporting ---------------------------------------------------------------

void CodeError_ReportRuntime(const char* text, bool fatal)
{
    // After a fatal error every report is dropped; nothing below has effects
    // other than the report itself.
    if (ErrorStop) return;
    const char* message = CodeError_OrEmpty(text);

    int action = 1;
    SVMFrame* frame = VM_CurrentFrame();
    SVMFramePosition here;
    const bool hasHere = frame != nullptr && VM_FramePosition(frame, 0, &here);
    if (hasHere && here.hasDebugInfo) CodeError_ActionFromCodeName(here.codeName, &action);

    // The call stack of interpreted script calls, innermost first.
    TErrStreamConsole stack;
    if (frame != nullptr && VM_CallDepth(frame) > 0) {
        stack.Output("%s\n", CODEERROR_DASH_LINE);
        const char* hereName = (hasHere && here.hasDebugInfo && here.codeName != nullptr) ? here.codeName
                                                                                          : here.name;
        stack.Output("stack frame is\n%s (line %d)\n", CodeError_OrEmpty(hereName), hasHere ? here.line : 0);
        SVMFramePosition outer;
        for (int level = 1; VM_FramePosition(frame, level, &outer); ++level) {
            if (outer.hasDebugInfo) {
                stack.Output("called from - %s (line %d) - %s\n", CodeError_OrEmpty(outer.codeName), outer.line,
                             CodeError_OrEmpty(outer.lineText));
                CodeError_ActionFromCodeName(outer.codeName, &action);
            } else {
                stack.Output("%s\n", CodeError_OrEmpty(outer.name));
            }
        }
    }

    char heading[CODEERROR_HEADING_SIZE];
    const char* prefix = fatal ? "FATAL " : "";
    if (g_EventType == EVENT_TYPE_SHADER) {
        std::snprintf(heading, sizeof heading, "%s%s\n\n\n%s\n",
                      g_ShaderCompileFragment ? "FATAL ERROR in Fragment Shader compilation\n\nShaderName: "
                                              : "FATAL ERROR in Vertex Shader compilation\n\nShaderName: ",
                      CodeError_OrEmpty(g_ShaderCompileName), message);
    } else if (g_EventType == EVENT_TYPE_TIMELINE) {
        std::snprintf(heading, sizeof heading, "%sERROR in\naction number %d\nat time step%d\nof time line %s:\n\n\n%s",
                      prefix, action, g_EventNumber, CodeError_OrEmpty(TimeLine_NameOf(g_EventObject)), message);
    } else {
        std::snprintf(heading, sizeof heading, "%sERROR in\naction number %d\nof %s\nfor object %s:\n\n\n%s", prefix,
                      action, CodeError_OrEmpty(Event_LongName(g_EventType, g_EventNumber)),
                      CodeError_OrEmpty(Object_NameOf(g_EventObject)), message);
    }

    TErrStreamConsole report;
    report.Output("%s\n", CODEERROR_HASH_LINE);
    report.Output("%s\n", heading);
    if (hasHere) {
        if (here.hasDebugInfo)
            report.Output(" at %s (line %d) - %s\n", CodeError_OrEmpty(here.codeName), here.line,
                          CodeError_OrEmpty(here.lineText));
        else
            report.Output("at %s\n", CodeError_OrEmpty(here.name));
    }
    report.Output("%s\n", CODEERROR_HASH_LINE);
    report.Output("%s", stack.Text());

    CodeError_Show(report.Text(), fatal);
    if (!g_ShowErrorForm) return;

    if (CVariableList* locals = frame != nullptr ? VM_FrameLocals(frame) : nullptr; locals && locals->Count() > 0) {
        ErrorConsole.Output("%s\n", CODEERROR_DASH_LINE);
        ErrorConsole.Output("Local Variables : \n");
        locals->Dump(&ErrorConsole);
    }
    if (CVariableList* self = frame != nullptr ? VM_FrameSelfVariables(frame) : nullptr; self && self->Count() > 0) {
        ErrorConsole.Output("%s\n", CODEERROR_DASH_LINE);
        ErrorConsole.Output("Self Variables : \n");
        self->Dump(&ErrorConsole);
    }
    if (CVariableList* globals = Global_Variables(); globals && globals->Count() > 0) {
        ErrorConsole.Output("%s\n", CODEERROR_DASH_LINE);
        ErrorConsole.Output("Global Variables : \n");
        globals->Dump(&ErrorConsole);
    }
}

void CodeError_Show(const char* text, bool fatal)
{
    if (ErrorStop) return;
    if (g_AllErrorsFatal) fatal = true;
    if (!g_Headless) {
        Graphics_LeaveFullscreenForDialog();
        if (g_ShowErrorForm) {
            if (fatal)
                CodeError_ShowForm(text, false);
            else if (CodeError_ShowForm(text, true))
                fatal = true;   // the user pressed Abort
        }
    }
    // Keys and buttons held while the dialog was open are not seen as held.
    IO_Clear();
    CodeError_StoreText(&error_last, text);
    if (!QuietErrors) ErrorConsole.Output("ERROR!!! :: %s\n", CodeError_OrEmpty(text));
    error_occurred = true;
    if (fatal) {
        ErrorStop = true;
        g_NewRoom = ROOM_END_AFTER_ERROR;
        Window_PostQuit();
    }
}

char* CodeError_LayoutForDialog(const char* text)
{
    static constexpr char kRuler[] = "\r\n___________________________________________\r\n";
    static_assert(sizeof kRuler - 1 == 2 + 43 + 2);
    const char* src = CodeError_OrEmpty(text);

    // Sized from the text itself: a tab takes seven bytes, so a block of
    // twice the text length would not always hold the layout.
    size_t size = sizeof kRuler;   // ruler and terminator
    for (const char* p = src; *p != '\0'; ++p) size += (*p == '\t') ? 7 : (*p == '\r' || *p == '\n') ? 2 : 1;

    char* out = static_cast<char*>(MEM_ALLOC(size));
    char* dst = out;
    std::memcpy(dst, kRuler, sizeof kRuler - 1);
    dst += sizeof kRuler - 1;
    for (const char* p = src; *p != '\0'; ++p) {
        const char c = *p;
        if (c == '\r' || c == '\n') {
            *dst++ = '\r';
            *dst++ = '\n';
            if (p[1] == '\r' || p[1] == '\n') ++p;   // "\r\n" and "\n\n" give one break
        } else if (c == '\t') {
            std::memset(dst, ' ', 7);
            dst += 7;
        } else {
            *dst++ = c;
        }
    }
    *dst = '\0';
    return out;
}

bool CodeError_ShowForm(const char* text, bool canContinue)
{
    Graphics_LeaveFullscreenForDialog();
    char* laidOut = CodeError_LayoutForDialog(text);
    bool abort = false;
    if (Debug_IsConnected()) {
        // The debugger shows the message; the runner waits while it keeps
        // the game paused.
        g_DebugPendingMessage = laidOut;
        Debug_WaitWhilePaused();
        g_DebugPendingMessage = nullptr;
    } else if (!g_Headless) {
        abort = Dialog_ShowError(laidOut, canContinue);
    }
    MemoryManager_Free(laidOut);
    return abort;
}

void CodeError_AtPosition(CCode* code, int position, const char* message)
{
    Graphics_LeaveFullscreenForDialog();
    if (EvalErrorFlag) return;   // only the first compile error is recorded
    EvalErrorFlag = true;
    MemoryManager_Free(LastCompileError);
    LastCompileError = nullptr;

    const char* source = CodeError_OrEmpty(code != nullptr ? code->GetText() : nullptr);
    const char* msg = CodeError_OrEmpty(message);
    const size_t length = std::strlen(source);
    size_t pos = position < 0 ? 0 : static_cast<size_t>(position);
    if (pos > length) pos = length;

    int line = 1;
    int column = 0;
    size_t lineStart = 0;
    for (size_t i = 0; i < pos; ++i) {
        if (source[i] == '\n') {
            ++line;
            column = 0;
            lineStart = i + 1;
        } else if (source[i] != '\r') {
            ++column;
        }
    }
    const char* lineEnd = std::strchr(source + lineStart, '\n');
    const int lineLength = static_cast<int>(lineEnd != nullptr ? lineEnd - (source + lineStart) : length - lineStart);

    const bool program = code == nullptr || code->kind == CODE_KIND_PROGRAM;
    int n;
    if (program)
        n = std::snprintf(nullptr, 0, "Error in code at line %d:\n   %.*s\n\nat position %d: %s", line, lineLength,
                          source + lineStart, column + 1, msg);
    else
        n = std::snprintf(nullptr, 0, "Error in expression: %s\n position %d: %s", source, column + 1, msg);
    if (n < 0) n = 0;
    char* result = static_cast<char*>(MEM_ALLOC(static_cast<size_t>(n) + 1));
    if (program)
        std::snprintf(result, static_cast<size_t>(n) + 1, "Error in code at line %d:\n   %.*s\n\nat position %d: %s",
                      line, lineLength, source + lineStart, column + 1, msg);
    else
        std::snprintf(result, static_cast<size_t>(n) + 1, "Error in expression: %s\n position %d: %s", source,
                      column + 1, msg);
    LastCompileError = result;
}

void CodeError_Reset()
{
    CodeError_StoreText(&error_last, nullptr);
    CodeError_StoreText(&LastCompileError, nullptr);
    error_occurred = false;
    ErrorStop = false;
    EvalErrorFlag = false;
}
