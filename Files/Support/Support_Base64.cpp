#include "Files/Support/Support_Base64.h"

#include <cstdint>

namespace {

const char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Value of an alphabet character, or -1.
inline int Base64Value(unsigned char c)
{
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

} // namespace

size_t Base64_EncodedSize(size_t count) { return 4 * ((count + 2) / 3) + 1; }

void Base64_Encode(const void* bytes, size_t count, char* out)
{
    const uint8_t* in = static_cast<const uint8_t*>(bytes);
    size_t i = 0;
    for (; i + 3 <= count; i += 3) {
        const uint32_t v = (uint32_t(in[i]) << 16) | (uint32_t(in[i + 1]) << 8) | in[i + 2];
        *out++ = kBase64Alphabet[(v >> 18) & 63];
        *out++ = kBase64Alphabet[(v >> 12) & 63];
        *out++ = kBase64Alphabet[(v >> 6) & 63];
        *out++ = kBase64Alphabet[v & 63];
    }
    const size_t rest = count - i;
    if (rest > 0) {
        uint32_t v = uint32_t(in[i]) << 16;
        if (rest == 2) v |= uint32_t(in[i + 1]) << 8;
        *out++ = kBase64Alphabet[(v >> 18) & 63];
        *out++ = kBase64Alphabet[(v >> 12) & 63];
        *out++ = rest == 2 ? kBase64Alphabet[(v >> 6) & 63] : '=';
        *out++ = '=';
    }
    *out = 0;
}

size_t Base64_Decode(const char* text, size_t outSize, void* out, bool terminate)
{
    uint8_t* dst = static_cast<uint8_t*>(out);
    if (dst == nullptr || outSize == 0) return 0;
    const size_t limit = outSize - 1;   // write positions below this
    size_t written = 0;
    auto put = [&](uint8_t b) {
        if (written < limit) dst[written++] = b;
    };
    uint32_t group = 0;
    int have = 0;
    if (text != nullptr) {
        for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
            const int v = Base64Value(*p);
            if (v < 0) break;   // "=", any other character or the end stops decoding
            group = (group << 6) | uint32_t(v);
            if (++have == 4) {
                put(uint8_t(group >> 16));
                put(uint8_t(group >> 8));
                put(uint8_t(group));
                group = 0;
                have = 0;
            }
        }
    }
    if (have > 0) {
        group <<= 6 * (4 - have);
        const uint8_t bytes[3] = {uint8_t(group >> 16), uint8_t(group >> 8), uint8_t(group)};
        for (int k = 0; k < have - 1; ++k) put(bytes[k]);
    }
    if (terminate && written < limit) dst[written] = 0;
    return written;
}
