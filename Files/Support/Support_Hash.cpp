#include "Files/Support/Support_Hash.h"

#include <array>
#include <bit>
#include <cstdio>
#include <cstring>

// ---- MD5 -------------------------------------------------------------------------

namespace {

inline uint32_t Md5Rotl(uint32_t x, int c) { return (x << c) | (x >> (32 - c)); }

inline uint32_t Md5LoadLE(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

inline void Md5StoreLE(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

constexpr uint32_t kMd5Sines[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};
constexpr int kMd5Shifts[64] = {
    7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
    5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
    4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
    6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21,
};

} // namespace

void Md5_Start(SMd5Context* ctx)
{
    ctx->bits[0] = 0;
    ctx->bits[1] = 0;
    ctx->state[0] = 0x67452301;
    ctx->state[1] = 0xEFCDAB89;
    ctx->state[2] = 0x98BADCFE;
    ctx->state[3] = 0x10325476;
    std::memset(ctx->buffer, 0, sizeof ctx->buffer);
    std::memset(ctx->digest, 0, sizeof ctx->digest);
}

void Md5_Transform(uint32_t state[4], const uint8_t block[64])
{
    uint32_t m[16];
    for (int i = 0; i < 16; ++i) m[i] = Md5LoadLE(block + 4 * i);
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; ++i) {
        uint32_t f;
        int g;
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (d & b) | (~d & c);
            g = (5 * i + 1) & 15;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) & 15;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) & 15;
        }
        const uint32_t next = b + Md5Rotl(a + f + kMd5Sines[i] + m[g], kMd5Shifts[i]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

void Md5_Feed(SMd5Context* ctx, const void* bytes, size_t count)
{
    const uint8_t* in = static_cast<const uint8_t*>(bytes);
    size_t have = (ctx->bits[0] >> 3) & 63;
    const uint64_t bits = ((uint64_t(ctx->bits[1]) << 32) | ctx->bits[0]) + (uint64_t(count) << 3);
    ctx->bits[0] = uint32_t(bits);
    ctx->bits[1] = uint32_t(bits >> 32);
    if (have != 0) {
        const size_t take = count < 64 - have ? count : 64 - have;
        std::memcpy(ctx->buffer + have, in, take);
        in += take;
        count -= take;
        have += take;
        if (have < 64) return;
        Md5_Transform(ctx->state, ctx->buffer);
    }
    while (count >= 64) {
        Md5_Transform(ctx->state, in);
        in += 64;
        count -= 64;
    }
    std::memcpy(ctx->buffer, in, count);
}

void Md5_Finish(SMd5Context* ctx)
{
    uint8_t lengthBytes[8];
    Md5StoreLE(lengthBytes, ctx->bits[0]);
    Md5StoreLE(lengthBytes + 4, ctx->bits[1]);
    const size_t have = (ctx->bits[0] >> 3) & 63;
    const size_t padLength = have < 56 ? 56 - have : 120 - have;
    static const uint8_t kPadding[64] = {0x80};
    Md5_Feed(ctx, kPadding, padLength);
    Md5_Feed(ctx, lengthBytes, 8);
    for (int i = 0; i < 4; ++i) Md5StoreLE(ctx->digest + 4 * i, ctx->state[i]);
}

void Md5_DigestText(const SMd5Context* ctx, char out[33])
{
    static const char kHex[] = "0123456789abcdef";
    for (int i = 0; i < 16; ++i) {
        out[2 * i] = kHex[ctx->digest[i] >> 4];
        out[2 * i + 1] = kHex[ctx->digest[i] & 15];
    }
    out[32] = 0;
}

// ---- SHA-1 -------------------------------------------------------------------------

namespace {
inline uint32_t Sha1Rotl(uint32_t x, int c) { return (x << c) | (x >> (32 - c)); }
} // namespace

void Sha1_Start(SSha1Context* ctx)
{
    ctx->hash[0] = 0x67452301;
    ctx->hash[1] = 0xEFCDAB89;
    ctx->hash[2] = 0x98BADCFE;
    ctx->hash[3] = 0x10325476;
    ctx->hash[4] = 0xC3D2E1F0;
    ctx->lengthLow = 0;
    ctx->lengthHigh = 0;
    ctx->blockIndex = 0;
    std::memset(ctx->block, 0, sizeof ctx->block);
    ctx->computed = 0;
    ctx->corrupted = 0;
}

void Sha1_ProcessBlock(SSha1Context* ctx)
{
    static const uint32_t kK[4] = {0x5A827999, 0x6ED9EBA1, 0x8F1BBCDC, 0xCA62C1D6};
    uint32_t w[80];
    for (int t = 0; t < 16; ++t) {
        w[t] = (uint32_t(ctx->block[4 * t]) << 24) | (uint32_t(ctx->block[4 * t + 1]) << 16) |
               (uint32_t(ctx->block[4 * t + 2]) << 8) | uint32_t(ctx->block[4 * t + 3]);
    }
    for (int t = 16; t < 80; ++t) w[t] = Sha1Rotl(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);
    uint32_t a = ctx->hash[0], b = ctx->hash[1], c = ctx->hash[2], d = ctx->hash[3], e = ctx->hash[4];
    for (int t = 0; t < 80; ++t) {
        uint32_t f;
        if (t < 20) f = (b & c) | (~b & d);
        else if (t < 40) f = b ^ c ^ d;
        else if (t < 60) f = (b & c) | (b & d) | (c & d);
        else f = b ^ c ^ d;
        const uint32_t temp = Sha1Rotl(a, 5) + f + e + w[t] + kK[t / 20];
        e = d;
        d = c;
        c = Sha1Rotl(b, 30);
        b = a;
        a = temp;
    }
    ctx->hash[0] += a;
    ctx->hash[1] += b;
    ctx->hash[2] += c;
    ctx->hash[3] += d;
    ctx->hash[4] += e;
    ctx->blockIndex = 0;
}

void Sha1_Feed(SSha1Context* ctx, const void* bytes, size_t count)
{
    if (count == 0) return;
    if (ctx->computed || ctx->corrupted) {
        ctx->corrupted = 1;
        return;
    }
    const uint8_t* in = static_cast<const uint8_t*>(bytes);
    for (size_t i = 0; i < count; ++i) {
        ctx->block[ctx->blockIndex++] = in[i];
        ctx->lengthLow += 8;
        if (ctx->lengthLow == 0) {
            ++ctx->lengthHigh;
            if (ctx->lengthHigh == 0) {
                ctx->corrupted = 1;   // message longer than 2^64 bits
                return;
            }
        }
        if (ctx->blockIndex == 64) Sha1_ProcessBlock(ctx);
    }
}

void Sha1_Pad(SSha1Context* ctx)
{
    if (ctx->blockIndex > 55) {
        ctx->block[ctx->blockIndex++] = 0x80;
        while (ctx->blockIndex < 64) ctx->block[ctx->blockIndex++] = 0;
        Sha1_ProcessBlock(ctx);
        while (ctx->blockIndex < 56) ctx->block[ctx->blockIndex++] = 0;
    } else {
        ctx->block[ctx->blockIndex++] = 0x80;
        while (ctx->blockIndex < 56) ctx->block[ctx->blockIndex++] = 0;
    }
    for (int i = 0; i < 4; ++i) ctx->block[56 + i] = uint8_t(ctx->lengthHigh >> (24 - 8 * i));
    for (int i = 0; i < 4; ++i) ctx->block[60 + i] = uint8_t(ctx->lengthLow >> (24 - 8 * i));
    Sha1_ProcessBlock(ctx);
}

bool Sha1_Finish(SSha1Context* ctx)
{
    if (ctx->corrupted) return false;
    if (!ctx->computed) {
        Sha1_Pad(ctx);
        std::memset(ctx->block, 0, sizeof ctx->block);
        ctx->lengthLow = 0;
        ctx->lengthHigh = 0;
        ctx->computed = 1;
    }
    return true;
}

void Sha1_DigestText(const SSha1Context* ctx, char out[41])
{
    for (int i = 0; i < 5; ++i) std::snprintf(out + 8 * i, 9, "%08x", ctx->hash[i]);
    out[40] = 0;
}

// ---- CRC-32 ------------------------------------------------------------------------

namespace {

// Eight tables for slicing-by-8: table 0 is the classic byte table, table k
// advances a byte k further.
constexpr std::array<std::array<uint32_t, 256>, 8> Crc32MakeTables()
{
    std::array<std::array<uint32_t, 256>, 8> t{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
        t[0][i] = c;
    }
    for (uint32_t i = 0; i < 256; ++i) {
        for (int k = 1; k < 8; ++k) t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
    }
    return t;
}

constexpr auto kCrc32Tables = Crc32MakeTables();
static_assert(std::endian::native == std::endian::little, "the sliced CRC loads little-endian words");

} // namespace

void Crc32_InitTable() {}

uint32_t Crc32_Update(uint32_t crc, const void* data, size_t count)
{
    const uint8_t* p = static_cast<const uint8_t*>(data);
    while (count >= 8) {
        uint32_t lo, hi;
        std::memcpy(&lo, p, 4);
        std::memcpy(&hi, p + 4, 4);
        lo ^= crc;   // little-endian host
        crc = kCrc32Tables[7][lo & 0xFF] ^ kCrc32Tables[6][(lo >> 8) & 0xFF] ^ kCrc32Tables[5][(lo >> 16) & 0xFF] ^
              kCrc32Tables[4][lo >> 24] ^ kCrc32Tables[3][hi & 0xFF] ^ kCrc32Tables[2][(hi >> 8) & 0xFF] ^
              kCrc32Tables[1][(hi >> 16) & 0xFF] ^ kCrc32Tables[0][hi >> 24];
        p += 8;
        count -= 8;
    }
    while (count-- > 0) crc = (crc >> 8) ^ kCrc32Tables[0][(crc ^ *p++) & 0xFF];
    return crc;
}

uint32_t Crc32_Bytes(const void* data, size_t count) { return Crc32_Update(0xFFFFFFFFu, data, count); }

uint32_t Crc32_String(const char* text)
{
    if (text == nullptr) return 0xFFFFFFFFu;
    return Crc32_Update(0xFFFFFFFFu, text, std::strlen(text));
}
