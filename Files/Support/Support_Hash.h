// Digests and checksums: MD5 (RFC 1321), SHA-1 (RFC 3174) and the runner's
// CRC-32. The CRC-32 keys the data-structure maps; it uses the reflected
// polynomial 0xEDB88320 with start value 0xFFFFFFFF and NO final inversion, so
// it is the bitwise complement of the usual CRC-32.
#pragma once

#include <cstddef>
#include <cstdint>

struct SMd5Context {
    uint32_t bits[2];       // message length in bits, low word first
    uint32_t state[4];      // A, B, C, D
    uint8_t buffer[64];     // partial input block
    uint8_t digest[16];     // set by Md5_Finish
};

void Md5_Start(SMd5Context* ctx);
void Md5_Feed(SMd5Context* ctx, const void* bytes, size_t count);
void Md5_Finish(SMd5Context* ctx);
void Md5_Transform(uint32_t state[4], const uint8_t block[64]);
// 32 lower-case hexadecimal digits and a NUL into out (33 bytes).
void Md5_DigestText(const SMd5Context* ctx, char out[33]);

struct SSha1Context {
    uint32_t hash[5];       // H0..H4
    uint32_t lengthLow;     // message length in bits
    uint32_t lengthHigh;
    int16_t blockIndex;     // bytes in the message block
    uint8_t block[64];
    uint8_t computed;
    uint8_t corrupted;
};

void Sha1_Start(SSha1Context* ctx);
void Sha1_Feed(SSha1Context* ctx, const void* bytes, size_t count);
// False when the context is corrupted; the digest is ctx->hash afterwards.
bool Sha1_Finish(SSha1Context* ctx);
void Sha1_ProcessBlock(SSha1Context* ctx);
void Sha1_Pad(SSha1Context* ctx);
// 40 lower-case hexadecimal digits and a NUL into out (41 bytes).
void Sha1_DigestText(const SSha1Context* ctx, char out[41]);

// The table is built at compile time; Crc32_InitTable stays as the start-up
// step the program entry calls and does nothing more.
void Crc32_InitTable();
uint32_t Crc32_String(const char* text);            // 0xFFFFFFFF for null
uint32_t Crc32_Bytes(const void* data, size_t count);
// The same register continued over more bytes (start with 0xFFFFFFFF).
uint32_t Crc32_Update(uint32_t crc, const void* data, size_t count);
