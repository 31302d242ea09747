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
    explicit TConsole(bool useDebugFile) : useDebugFile(useDebugFile) {}
    void Output(const char* format, ...) override __attribute__((format(printf, 2, 3)));
    bool useDebugFile;
};

// Collects text in memory (used to build an error report).
class TErrStreamConsole : public tagIConsole {
public:
    TErrStreamConsole();
    ~TErrStreamConsole() override;
    TErrStreamConsole(const TErrStreamConsole&) = delete;
    TErrStreamConsole& operator=(const TErrStreamConsole&) = delete;
    void Output(const char* format, ...) override __attribute__((format(printf, 2, 3)));
    const char* Text() const { return text; }
    int32_t capacity;
    char* text;
};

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
void CodeError_ReportRuntime(const char* text, bool fatal);
void CodeError_Show(const char* text, bool fatal);
void CodeError_AtPosition(CCode* code, int position, const char* message);
bool CodeError_ShowForm(const char* text, bool canContinue);
// The dialog layout of an error text (for the dialog's edit box); a new block.
char* CodeError_LayoutForDialog(const char* text);
// Clears the error state for a new run (start of a game, tests).
void CodeError_Reset();
