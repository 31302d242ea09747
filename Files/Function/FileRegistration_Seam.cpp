// SEAM: the file family's registration is not built yet; the file and buffer
// built-in registration of the built-in library (with the legacy file,
// directory, file name, launch, registry, HTTP, JSON and zip built-ins in
// their places) replaces this file. Until then it empties the file handle
// tables and registers the families that exist, in the family's order: the
// binary and text file handles, then the INI built-ins.
#include "Files/Function/Function_Families.h"
#include "Files/Function/Function_Ini.h"
#include "Files/IO/IO_BufferFile.h"

void RegisterFileFunctions()
{
    File_ResetHandleTables();
    File_RegisterBinaryFunctions();
    File_RegisterTextFunctions();
    Ini_RegisterFunctions();
}
