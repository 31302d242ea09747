// Path pieces, folders, the runner's private temporary folder and the
// filename built-ins' operations. Texts are UTF-8; game code names files the
// Windows way ("\" separators), and these functions accept "\" and "/".
// Every returned text is a new memory-manager block.
#pragma once

#include <string>

// The part before the last "\" or, when there is none, the last "/"; empty
// when there is neither.
char* Path_GetFolder(const char* path);
// The part after the last "\" (or "/"), or the whole text.
char* Path_GetName(const char* path);
// The drive ("X:") and the extension of the last name with its dot; empty when none.
char* Path_GetDrive(const char* path);
char* Path_GetExtension(const char* path);
// Removes one trailing "\" in place.
void Path_StripTrailingBackslash(char* path);
// Index of the last c in the text (whole UTF-8 characters), or -1.
long Path_FindLastChar(const char* text, char c);
bool Path_IsDotEntry(const char* name);

// A full path: "\" turned into "/", a relative name joined to the working
// folder, "." and ".." resolved by the text (as the system's full-path call
// does). A name that starts with a drive letter stays a foreign absolute path.
std::string Path_Full(const char* name);
// The full form of a path of this system (from the command line, say): as
// Path_Full, but every other character, "\\" included, is kept as it is.
std::string Path_FullSystem(const char* name);
// True when path equals folder or lies below it ("/" separators; folder may
// end with "/"); rest receives the part below it without its leading "/".
bool Path_IsInside(const std::string& path, const std::string& folder, std::string* rest);

// ---- Folders ---------------------------------------------------------------------------
// Creates the folder at the path's last separator; nothing when there is none.
void File_EnsureFolder(const char* path);
// True when the folder exists afterwards (missing parents are made first).
bool Directory_CreatePath(const char* path);
bool Directory_CreateOne(const char* path);
bool Directory_Exists(const char* path);
// True when the path exists and is neither a folder nor a device.
bool File_Exists(const char* path);
// Deletes everything below the folder, then the folder; stops at the first
// entry it cannot delete. Links are removed, never followed.
void Directory_DeleteTree(const char* path);
char* File_WorkingDirectory();

// ---- The private temporary folder -------------------------------------------------------
void File_InitTempFolder();
void File_RemoveTempFolder();
// A copy of the private folder's path, or null before start-up made it.
char* File_TempDirectory();
// The base folder the private folder is made in: the first of the environment
// variables TMPDIR, TEMP, TMP, temp, tmp that is set, else "/tmp".
std::string File_ChooseTempFolder();
// Makes a new private folder base/zq_ttt_<n> (readable by this user only)
// and gives its path, or "" when none could be made.
std::string File_CreateTempFolderIn(const std::string& base);

// ---- The filename built-ins ---------------------------------------------------------------
char* Filename_Name(const char* path);
char* Filename_Path(const char* path);   // null text: the fatal "null string passed to filename_path"
char* Filename_Dir(const char* path);    // null text: the fatal "null string passed to filename_dir"
char* Filename_Drive(const char* path);
char* Filename_Ext(const char* path);
char* Filename_ChangeExt(const char* path, const char* extension);
