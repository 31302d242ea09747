// CScript: one script resource, bound to its compiled function (compiled
// ahead), to a code entry (byte code) or compiled from its text.
#pragma once

#include <cstdint>

class CByteStream;
struct CCode;
struct SCompiledCodeEntry;

// The seed of the byte-substitution table that unscrambles a script's text
// stream.
constexpr uint32_t SCRIPT_TEXT_STREAM_SEED = 0x4C4F4F4Du;

class CScript {
public:
    explicit CScript(const char* scriptName);
    // Deletes the text stream, the code unit and the text.
    virtual ~CScript();
    CScript(const CScript&) = delete;
    CScript& operator=(const CScript&) = delete;

    // Reads the "SCPT" record at `record` (an offset in the block being
    // walked): {u32 name, u32 code index (code entries or compiled-ahead
    // code) or text offset}. False (reported as damage) when it does not lie
    // inside the game data.
    bool LoadFromChunk(uint32_t record);
    // Compiled ahead: binds the entry of the compiled code table; with code
    // entries: a unit for the code index; otherwise compiles the text as
    // "Script.<name>". The compiler's result.
    bool Compile();
    CCode* GetCode() const { return code; }
    // The script's text; without one, the unscrambled text stream (kept as
    // the text), or the empty text.
    const char* GetSourceText();
    // Deletes a script (null allowed).
    static void Delete(CScript* script);

    CByteStream* textStream = nullptr;                   // owned; scrambled text, or null
    CCode* code = nullptr;                               // owned; null in a compiled-ahead game
    const SCompiledCodeEntry* compiledEntry = nullptr;   // compiled ahead: its table entry
    int32_t codeIndex = -1;                              // code entries or compiled-ahead code
    char* text = nullptr;                                // owned copy, or null
    const char* name;                                    // points into the game data
};
