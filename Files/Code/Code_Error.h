// Runtime error reporting and the two consoles. Every error of a script, a
// built-in, the compiler or the runner becomes one text that is logged as
// "ERROR!!! :: %s", kept as error_last, sets error_occurred, is shown in the
// error dialog when allowed, and for a fatal error stops the game.
#pragma once

#include <cstdint>

struct CCode;

// The console interface.
class tagIConsole {
public:
    virtual ~tagIConsole() = default;
    virtual bool Query(void* a, void* b) { (void)a; (void)b; return true; }
    virtual void Output(const char* format, ...) __attribute__((format(printf, 2, 3))) = 0;
};

// An output console: standard output (unless headless) plus an append-only
// log file named on the command line.
class TConsole : public tagIConsole {
public:
    // constexpr so the two process-wide consoles are ready before any other
    // static initialiser can print through them.
    constexpr explicit TConsole(bool useDebugFile) : useDebugFile(useDebugFile) {}
    void Output(const char* format, ...) override __attribute__((format(printf, 2, 3)));
    bool useDebugFile;
};

// Collects text in memory (used to build an error report). A new collector
// holds an empty text in a block of 102,400 bytes; each output is formatted
// into a 16 KB scratch buffer shared by all collectors (main thread only).
class TErrStreamConsole : public tagIConsole {
public:
    static constexpr int32_t INITIAL_CAPACITY = 102400;
    static constexpr int SCRATCH_SIZE = 16 * 1024;

    TErrStreamConsole();
    ~TErrStreamConsole() override;
    TErrStreamConsole(const TErrStreamConsole&) = delete;
    TErrStreamConsole& operator=(const TErrStreamConsole&) = delete;
    void Output(const char* format, ...) override __attribute__((format(printf, 2, 3)));
    const char* Text() const { return text; }
    int32_t Length() const { return length; }
    int32_t capacity;   // bytes in the text block
    char* text;         // managed block, NUL-terminated
private:
    int32_t length = 0; // characters collected so far
};

// A console line is formatted into this many bytes (longer output is cut).
constexpr int CONSOLE_LINE_SIZE = 4096;

extern TConsole DebugConsole;   // runner progress and diagnostics ("-debugoutput")
extern TConsole ErrorConsole;   // error lines, variable dumps, game output ("-output")

// ---- Error state -------------------------------------------------------------
extern char* error_last;          // copy of the last error text, or null
extern bool error_occurred;       // set by every reported error; cleared by scripts
extern bool ErrorStop;            // a fatal error was reported; later reports are ignored
extern char* LastCompileError;    // text of the last compile error, or null

// ---- Settings read here, owned by program entry and the game options --------
extern bool g_ShowErrorForm;          // off with "-noerrors"
extern bool g_Headless;               // "-headless": no dialogs, no echo to standard output
extern char* g_OutputFileName;        // "-output": error console lines appended here
extern char* g_DebugOutputFileName;   // "-debugoutput": debug console lines appended here
extern bool g_AllErrorsFatal;         // game option: every error is fatal

// ---- Reporting -------------------------------------------------------------
// Builds the report around a message (heading naming the action, event and
// object, time line or shader; the interpreter's position and call stack),
// shows it with CodeError_Show and, with the error form on, dumps the
// variables on the error console. A null text is taken as empty.
void CodeError_ReportRuntime(const char* text, bool fatal);
// Logs, keeps and shows one finished error text; a fatal error stops the game
// (g_NewRoom -400, quit posted) and every later report is ignored.
void CodeError_Show(const char* text, bool fatal);
// Records the first compile error of a code unit at a character position of
// its source text in LastCompileError (sets EvalErrorFlag).
void CodeError_AtPosition(CCode* code, int position, const char* message);
// Shows the error dialog (or hands the text to a connected debugger); returns
// true when the user chose to abort. Headless runs show nothing (false).
bool CodeError_ShowForm(const char* text, bool canContinue);
// The dialog layout of an error text (for the dialog's edit box): a ruler of
// underscores, CR/LF line breaks, tabs as seven spaces. A new managed block
// that the caller frees with MemoryManager_Free.
char* CodeError_LayoutForDialog(const char* text);
// Clears the error state for a new run (start of a game, tests).
void CodeError_Reset();
