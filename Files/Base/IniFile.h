// An INI text read into sections of key/value entries: the runner's
// "options.ini" beside the game file, and the INI built-ins.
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
    // Reads the whole file and parses it; with printContents set the text is
    // also printed on the debug console. A missing file gives an empty
    // IniFile.
    IniFile(const char* fileName, bool printContents);
    ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    IniSection* FindSection(const char* name) const;
    IniEntry* FindKey(const char* section, const char* key) const;
    // The stored value text, or the default.
    const char* ReadString(const char* section, const char* key, const char* defaultValue) const;
    // The value read as a decimal integer (leading number of the text, 0 when
    // there is none), or the default when the key is missing.
    int32_t ReadInt(const char* section, const char* key, int32_t defaultValue) const;

    char* fileName = nullptr;
    IniSection* sections = nullptr;   // newest first
};
