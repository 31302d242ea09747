// The highscore table: ten places of name and score, kept in "hiscore.dat"
// in the save folder, and its built-ins. (Highscore_Load, run by the
// built-in registration, is declared in Function_Families.h.)
#pragma once

#include <cstdint>

constexpr int HIGHSCORE_PLACES = 10;
// Longer names are cut to this many bytes (the reader's limit).
constexpr int HIGHSCORE_NAME_LIMIT = 256;

// Module initialisation: clears the table.
void Highscore_Init();
// Shut-down: writes the table to its file when it changed.
void Highscore_Save();
// Puts the score in the first place whose score is lower, moving the rest
// down (the last drops out); a null name is an entry without a name.
void Highscore_Insert(const char* name, int32_t score);
// Place 1..10: the score (0 outside), the name (null for none or outside).
int32_t Highscore_Value(int place);
const char* Highscore_Name(int place);
// highscore_clear: every place gets the "nobody" name and score 0.
void Highscore_Clear();
// Draws the ten places in the box: names at the left, scores at the right.
void Highscore_Draw(double x1, double y1, double x2, double y2);
// Whether the table changed since it was loaded or saved.
bool Highscore_Changed();
// Registers the highscore built-ins (part of the interaction family).
void Highscore_RegisterFunctions();
