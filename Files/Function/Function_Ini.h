// The INI built-ins: one INI file at a time, g_CurrentIniFile. Opening
// another, opening from a text and closing each flush the current one first,
// so changes reach the disk only then (or through the "SYSTEM_COMMAND" flush).
#pragma once

class IniFile;

extern IniFile* g_CurrentIniFile;

// Flushes and destroys the current IniFile, then makes one from the file
// (read from the save location, else the game-file folder; missing: empty).
// A null name changes nothing and gives null.
IniFile* Ini_Open(const char* fileName);
// The same from a text; flushing it never writes a file.
IniFile* Ini_OpenFromString(const char* text);
// The key's value as a number (its leading decimal number, 0 when none), or
// the default when the key is missing; without a current file it reports
// "Trying to read from undefined INI file" and gives the default.
double Ini_ReadReal(const char* section, const char* key, double defaultValue);
// The number as "%f" (six decimals).
void Ini_WriteReal(const char* section, const char* key, double value);
// Flushes and destroys the current IniFile, if any.
void Ini_CloseCurrent();
// The INI built-ins, registered in the file family's order.
void Ini_RegisterFunctions();
