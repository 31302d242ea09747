// The save-location mapping: a file name of the game becomes a path in the
// save folder (everything the game writes, and saved files it reads back) or
// in the game-file folder (the game's shipped files). Other absolute paths are
// refused unless a file dialog or the game allowed them. Mapped paths use "/".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class IniFile;

// ---- Folders ---------------------------------------------------------------------------
// Provided by the program entry (Win32/Loomcraft.cpp), which works them out
// once per game. Each ends with a separator; the save prefix is empty when the
// game has no save name, the program folder may be null.
const char* GetSaveFolderPrefix();
const char* GetGameFileFolder();
const char* GetProgramFolder();

// The save folder prefix on this platform: $XDG_DATA_HOME/<name>/ (by default
// ~/.local/share/<name>/); empty for an empty name. A new text.
char* LoadSave_XdgSaveFolderPrefix(const char* projectName);

// Replaces the three folders for the mapping (tests point them at temporary
// folders; null restores the program entry's folders).
void LoadSave_OverrideFolders(const char* savePrefix, const char* gameFileFolder, const char* programFolder);

// The save prefix and the game-file folder as the mapping uses them (the
// overrides included): full form ending with "/", or "" when there is none.
// New texts.
char* LoadSave_SaveFolder();
char* LoadSave_GameFolder();

// ---- Mapping and file access ---------------------------------------------------------
// The name's path in the save location into out (at most outSize bytes with
// the NUL); an empty text and false when refused or when it does not fit.
bool LoadSave_SavePath(char* out, size_t outSize, const char* name);
// The name's path in the game-file folder, or an empty text and false.
bool LoadSave_BundlePath(char* out, size_t outSize, const char* name);
// The same two mappings without a length limit.
bool LoadSave_SavePathText(const char* name, std::string* out);
bool LoadSave_BundlePathText(const char* name, std::string* out);
// Writes a whole file in the save location, making missing folders. The bytes
// go to a temporary file beside it that then replaces the file, so a failed
// write never leaves a torn file behind.
bool LoadSave_WriteFile(const char* name, const void* bytes, int64_t length);
// A new block with the file's bytes (at least 1 byte, cleared) and its
// length, or null (no file, a folder, or larger than MEM_MAX_BLOCK).
uint8_t* LoadSave_ReadSaveFile(const char* name, uint32_t* outLength);
// In the game-file folder; a name whose exact letter case is missing there is
// matched without regard to case.
uint8_t* LoadSave_ReadBundleFile(const char* name, uint32_t* outLength);
bool LoadSave_SaveFileExists(const char* name);
bool LoadSave_BundleFileExists(const char* name);
uint8_t* LoadSave_ReadWholeFile(const char* path, uint32_t* outLength);
// Why LoadSave_ReadWholeFile cannot read the file at `path`: "not found",
// "it is a folder", "permission denied", "it is too large: ..." or the
// system's text; "" when nothing stands in the way.
std::string LoadSave_WholeFileProblem(const char* path);
// True when the path is a file that opens for reading.
bool LoadSave_FileOpens(const char* path);
// Removes the temporary files of whole-file writes that never finished (their
// writer was killed) from the save folder and the folders below it: regular
// files named "<name>.tmp" and six letters or digits, untouched for a minute.
void LoadSave_RemoveStaleTempFiles();
// Called after "options.ini" was read; nothing to do in this runner.
void LoadSave_ApplyOptions(IniFile* ini);

// ---- Allowed paths -----------------------------------------------------------------------
struct PathEntry {
    PathEntry* next;
    char* path;       // own copy
    uint8_t prefix;   // 1: every path beginning with it; 0: only the path itself
};
struct PathList {
    PathEntry* head;
};
extern PathList AllowedOpenPaths;   // reading (open dialogs)
extern PathList AllowedSavePaths;   // writing (save dialogs, temporary locations, workshop folders)

// Letter case ignored; paths are compared in their full form ("/" separators).
bool PathList_Matches(const PathList* list, const char* path);
bool PathList_Contains(const PathList* list, const char* path);   // prefix entries only
void PathList_Add(PathList* list, const char* path, bool prefix);
void PathList_Clear(PathList* list);   // tests
