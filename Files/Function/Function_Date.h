// What the runner reads of the date built-ins' state.
#pragma once

#include <ctime>

// The calendar fields of now, local or UTC as date_set_timezone chose;
// false when the clock reads a moment before 1970.
bool Date_CurrentTm(std::tm* out);
