// An INI text read into sections of key/value entries: the runner's
// "options.ini" beside the game file, and the INI built-ins (the game's locale
// files and its settings file). The reader is tolerant; the writer always
// gives one layout: "[name]" lines and key="value" lines, each ending in CR
// LF. Sections and the keys of a section are kept newest first (reading a
// text puts them in reverse), lookups take the first match, names compare
// exactly (with case).
#pragma once

#include <cstdint>

struct IniEntry {
    IniEntry* next;
    char* key;
    char* value;
};

struct IniSection {
    IniSection* next;
    IniEntry* entries;
    char* name;
};

class IniFile {
public:
    // An empty IniFile without a file name (fill it with LoadFromText).
    IniFile();
    // Reads the whole file (from the save location when it is there, else from
    // the game-file folder) and parses it; with printContents set the text is
    // printed on the debug console first. A missing file gives an empty IniFile.
    IniFile(const char* fileName, bool printContents);
    ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    // Forgets every section (the file name stays).
    void Clear();
    // Parses a copy of the text into this IniFile.
    void LoadFromText(const char* text);

    IniSection* FindSection(const char* name) const;
    IniEntry* FindKey(const char* section, const char* key) const;
    // The stored value text, or the default.
    const char* ReadString(const char* section, const char* key, const char* defaultValue) const;
    // The value read as a decimal integer (leading number of the text, 0 when
    // there is none), or the default when the key is missing.
    int32_t ReadInt(const char* section, const char* key, int32_t defaultValue) const;

    // Stores a copy of the value (empty text for null), creating the section
    // and key at the heads of their lists; marks the file changed. Section
    // "SYSTEM_COMMAND" with key "INI_FILE_FLUSH" and value "NOW" writes the
    // file at once. False for a null section or key.
    bool SetValue(const char* section, const char* key, const char* value);
    // True when something was removed.
    bool DeleteKey(const char* section, const char* key);
    bool DeleteSection(const char* section);
    // A new text (memory manager) of the whole file; when it changed and has a
    // file name, the text is also written to the save location.
    char* Flush();
    bool Dirty() const { return dirty != 0; }

    char* fileName = nullptr;
    int32_t textSize = 0;
    IniSection* sections = nullptr;   // newest first
    int32_t cursor = 0;
    char* text = nullptr;             // held only while parsing
    int32_t line = 0;
    uint8_t dirty = 0;

private:
    bool Parse();
    void SkipSpaceAndComments();
    bool ReadSection();
    int ReadEntry();
};
