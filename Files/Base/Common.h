// The one random generator of every random built-in (WELL512), and the small
// text and colour routines that many modules share.
#pragma once

#include <cstdint>

// ---- Random numbers ----------------------------------------------------------
// Generator state (run globals; main thread only): 16 words, the index of the
// current word and the last seed given (read by random_get_seed). The state is
// seeded with 0 before program entry, so a run that never seeds it produces
// the same sequence every time.
struct SRandomState {
    uint32_t words[16];
    uint32_t index;   // 0..15
    int32_t seed;
};
extern SRandomState g_RandomState;

// Fills the state from the seed and returns the seed. Every state word is the
// next value of v = ((v * 214013 + 2531011) >> 16) & 0x7FFF started at the
// seed, so each word is 15 bits wide.
int32_t Random_SetSeed(int32_t seed);
// The last seed given.
inline int32_t Random_GetSeed() { return g_RandomState.seed; }
// The next unsigned 32-bit value.
uint32_t Random_Next32();
// A real in [0, x): the next value / 2^32, times x.
double Random_Fraction(double x);
// The next value modulo |n|, on unsigned 32-bit numbers: 0..|n|-1. For n = 0
// (an empty choose() or range) the result is 0 and no value is drawn.
int32_t Random_Below(int32_t n);

// ---- Texts -------------------------------------------------------------------
// Concatenates, in argument order, the texts that are neither null nor empty
// into `target` (a managed block to reuse, or null), grown to the total length
// plus 1, and returns it. When every text is null or empty the result is null
// and the target is left as it was.
char* String_Join(char* target, const char* t1, const char* t2 = nullptr, const char* t3 = nullptr,
                  const char* t4 = nullptr, const char* t5 = nullptr, const char* t6 = nullptr,
                  const char* t7 = nullptr, const char* t8 = nullptr, const char* t9 = nullptr,
                  const char* t10 = nullptr);
// A new managed text with one character per UTF-16 unit: its low byte.
// Null for a null text.
char* String_FromWide(const char16_t* text);
// Rewrites a message text in place: every "#" becomes a carriage return (13),
// except that "\#" becomes a single "#". Returns the number of characters
// (UTF-8 sequences) the text now holds; 0 for a null text.
int String_HashToNewline(char* text);
// Sets *holder to a managed copy of `text` without leading and trailing
// characters of code 32 or below (an empty text when nothing is left; null for
// a null text). The holder's previous text is freed; `text` is not changed.
void StringHolder_SetTrimmed(char** holder, const char* text);

// ---- Numbers and colours -----------------------------------------------------
// Remainder of a / b on single-precision values.
float Math_FModFloat(float a, float b);
// Packs a script colour 0x00BBGGRR and an alpha 0..1 into 0xAARRGGBB; the alpha
// byte is alpha * 255 truncated toward zero, clamped to 0..255.
uint32_t Colour_ToARGB(uint32_t colour, double alpha);
