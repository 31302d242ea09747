#include "Files/Base/Common.h"

#include <cmath>
#include <cstring>

#include "Files/Base/Value.h"
#include "Platform/MemoryManager.h"

namespace {

// The state for a seed: the linear congruential sequence that fills the 16
// words. constexpr so that the seed-0 state is in place before any code runs.
constexpr SRandomState CommonRandom_StateFor(int32_t seed)
{
    SRandomState s{};
    uint32_t v = static_cast<uint32_t>(seed);
    for (uint32_t& word : s.words) {
        v = ((v * 214013u + 2531011u) >> 16) & 0x7FFFu;
        word = v;
    }
    s.index = 0;
    s.seed = seed;
    return s;
}

} // namespace

// Seeded with 0 before program entry (constant initialisation).
constinit SRandomState g_RandomState = CommonRandom_StateFor(0);

int32_t Random_SetSeed(int32_t seed)
{
    g_RandomState = CommonRandom_StateFor(seed);
    return seed;
}

uint32_t Random_Next32()
{
    uint32_t* s = g_RandomState.words;
    uint32_t i = g_RandomState.index;
    uint32_t a = s[i];
    uint32_t c = s[(i + 13) & 15];
    const uint32_t b = a ^ c ^ (a << 16) ^ (c << 15);
    c = s[(i + 9) & 15];
    c ^= c >> 11;
    a = b ^ c;
    s[i] = a;
    const uint32_t d = a ^ ((a & 0xFED22169u) << 5);
    i = (i + 15) & 15;
    a = s[i];
    s[i] = a ^ b ^ d ^ (a << 2) ^ (b << 18) ^ (c << 28);
    g_RandomState.index = i;
    return s[i];
}

double Random_Fraction(double x)
{
    return static_cast<double>(Random_Next32()) * (1.0 / 4294967296.0) * x;
}

int32_t Random_Below(int32_t n)
{
    // A range of nothing has no value to draw; 0 keeps callers (choose() with
    // no arguments, an empty random range) from dividing by zero.
    if (n == 0) return 0;
    const uint32_t m = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
    return static_cast<int32_t>(Random_Next32() % m);
}

// ---- Texts -------------------------------------------------------------------

char* String_Join(char* target, const char* t1, const char* t2, const char* t3, const char* t4, const char* t5,
                  const char* t6, const char* t7, const char* t8, const char* t9, const char* t10)
{
    const char* texts[10] = {t1, t2, t3, t4, t5, t6, t7, t8, t9, t10};
    size_t lengths[10];
    size_t total = 0;
    for (int k = 0; k < 10; ++k) {
        lengths[k] = texts[k] != nullptr ? std::strlen(texts[k]) : 0;
        total += lengths[k];
    }
    if (total == 0) return nullptr;
    // A text may lie inside the target itself (a name built from the previous
    // name); growing the target would free it, so such a join goes through a
    // new block.
    const uintptr_t blockStart = reinterpret_cast<uintptr_t>(target);
    const uintptr_t blockEnd = blockStart + MemoryManager_Size(target);
    bool overlaps = false;
    for (int k = 0; k < 10; ++k) {
        const uintptr_t at = reinterpret_cast<uintptr_t>(texts[k]);
        if (lengths[k] != 0 && at >= blockStart && at < blockEnd) overlaps = true;
    }
    char* out = overlaps ? static_cast<char*>(MEM_ALLOC(total + 1))
                         : MemoryManager_ReAllocInPlace(target, total + 1, __FILE__, __LINE__);
    char* p = out;
    for (int k = 0; k < 10; ++k) {
        if (lengths[k] == 0) continue;
        std::memmove(p, texts[k], lengths[k]);
        p += lengths[k];
    }
    *p = '\0';
    if (overlaps) {
        MemoryManager_Free(target);
        target = out;
    }
    return target;
}

char* String_FromWide(const char16_t* text)
{
    if (text == nullptr) return nullptr;
    size_t n = 0;
    while (text[n] != 0) ++n;
    char* out = static_cast<char*>(MEM_ALLOC(n + 1));
    for (size_t k = 0; k < n; ++k) out[k] = static_cast<char>(text[k] & 0xFF);
    out[n] = '\0';
    return out;
}

int String_HashToNewline(char* text)
{
    if (text == nullptr) return 0;
    int characters = 0;
    char* out = text;
    for (const char* in = text; *in != '\0'; ++in) {
        char ch = *in;
        if (ch == '\\' && in[1] == '#') {
            ch = '#';
            ++in;
        } else if (ch == '#') {
            ch = '\r';
        }
        *out++ = ch;
        // UTF-8 continuation bytes (10xxxxxx) belong to the character before.
        if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++characters;
    }
    *out = '\0';
    return characters;
}

void StringHolder_SetTrimmed(char** holder, const char* text)
{
    char* copy = nullptr;
    if (text != nullptr) {
        const unsigned char* start = reinterpret_cast<const unsigned char*>(text);
        while (*start != 0 && *start <= 32) ++start;
        const unsigned char* end = start + std::strlen(reinterpret_cast<const char*>(start));
        while (end > start && end[-1] <= 32) --end;
        const size_t n = static_cast<size_t>(end - start);
        copy = static_cast<char*>(MEM_ALLOC(n + 1));
        std::memcpy(copy, start, n);
        copy[n] = '\0';
    }
    MemoryManager_Free(*holder);
    *holder = copy;
}

// ---- Numbers and colours -----------------------------------------------------

float Math_FModFloat(float a, float b)
{
    return std::fmod(a, b);
}

uint32_t Colour_ToARGB(uint32_t colour, double alpha)
{
    const double scaled = alpha * 255.0;
    uint32_t a = 0;
    if (scaled > 255.0) {
        a = 255;
    } else if (scaled > 0.0) {   // negative and NaN give 0
        a = static_cast<uint32_t>(Real_ToInt32(scaled));
    }
    const uint32_t r = colour & 0xFFu;
    const uint32_t g = (colour >> 8) & 0xFFu;
    const uint32_t b = (colour >> 16) & 0xFFu;
    return (a << 24) | (r << 16) | (g << 8) | b;
}
