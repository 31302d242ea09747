// The file family: the file handles of the binary-file and text-file
// built-ins (what the shut-down calls), the legacy current file, files and
// folders, file names, launching programs, parameters, the environment and
// the in-memory registry, registered by RegisterFileFunctions in the
// family's fixed order.
#pragma once

#include <cstdint>

// Closes every open file slot (a file opened for writing is written back).
void File_CloseAll();

void RegisterFileFunctions();

// ---- The groups of the family, each registering its built-ins in order ---------------
void LegacyFile_RegisterFunctions();      // file_open_read ... file_writeln
void FileSystem_RegisterFunctions();      // file_exists ... file_attributes
void Filename_RegisterFunctions();        // filename_name ... filename_change_ext
void SystemAccess_RegisterFunctions();    // execute_program ... registry_set_root
void Zip_RegisterFunctions();             // zip_unzip

// The HTTP and JSON modules offer their built-ins for the family's ordered
// registration.
void Http_OfferBuiltins();
void Json_OfferBuiltins();

// ---- State -----------------------------------------------------------------------------
// Closes the legacy current file (start of a run, tests).
void LegacyFile_Close();
// Empties the file search list.
void FileFind_Clear();
// The attribute bits of a file mapped like a copy's source (save location
// first, then the game-file folder), masked with 0x37; 0 when in neither.
int32_t File_GetAttributes(const char* name);
// Forgets every registry pair (shut-down, tests).
void Registry_Clear();
