// The highscore table: what program entry calls. (Highscore_Load, run by the
// built-in registration, is declared in Function_Families.h.)
#pragma once

// Module initialisation: clears the table.
void Highscore_Init();
// Shut-down: writes the table to its file when it changed.
void Highscore_Save();
