// Leading numbers of texts, as the run-time library's decimal conversions
// read them, without their locale: an optional sign, digits, a decimal point
// and digits, an optional exponent. Used by the text files and the INI files.
#pragma once

#include <cstddef>
#include <cstdint>

// The decimal number at the start of the n bytes at text (no white space is
// skipped); the bytes it takes, 0 when none starts there (out is then 0).
size_t Number_ParseReal(const char* text, size_t n, double* out);
// The decimal integer at the start of a text after white space (as atoi;
// values beyond 32 bits saturate); 0 when there is none.
int32_t Number_LeadingInt(const char* text);
// The decimal number at the start of a text after white space (as atof); 0
// when there is none.
double Number_LeadingReal(const char* text);
