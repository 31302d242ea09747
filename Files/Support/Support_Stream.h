// CByteStream: a growable in-memory byte stream with a read/write position,
// little-endian 32-bit and 64-bit values, length-prefixed strings, an
// upper-case hexadecimal text form, whole-file loading through the
// save-location mapping, and zlib inflating. A stream may instead borrow a
// view of another stream's block; it then never frees or grows it.
#pragma once

#include <cstdint>

class CByteStream {
public:
    // Size n: a zero-filled block of n bytes (none for n <= 0).
    explicit CByteStream(int32_t initialSize = 0);
    ~CByteStream();
    CByteStream(const CByteStream&) = delete;
    CByteStream& operator=(const CByteStream&) = delete;

    void SetPosition(int64_t p) { m_position = p; }
    int64_t Position() const { return m_position; }
    int64_t Size() const { return m_size; }
    uint8_t* Memory() const { return m_memory; }
    // origin 0: from the start, 1: from the position, 2: from the size; no clipping.
    int64_t Seek(int64_t offset, int origin);

    // Copies min(n, size - position) bytes and advances; 0 when there are none.
    int32_t ReadBytes(void* destination, int32_t n);
    int32_t ReadChars(void* destination, int32_t n) { return ReadBytes(destination, n); }
    // Grows the block to max(2 x size, position + n) when fewer than n bytes
    // remain; returns n, or 0 when nothing was written (n <= 0, no source, a
    // failed growth, a borrowed block too small, a position before the block).
    int32_t WriteBytes(const void* source, int32_t n);
    void WriteInt32(int32_t value);
    void WriteInt64(uint32_t low, uint32_t high);
    void WriteDouble(double value);
    // A 32-bit length (0 for null) and the bytes, no terminator.
    void WriteString(const char* text);
    // 0 at or past the size. Fewer bytes than needed before the size: the
    // missing high bytes read as 0 (the position still advances by the width).
    int32_t ReadInt32();
    double ReadDouble();
    // A new NUL-terminated text (memory manager) into out, null for length 0;
    // a length larger than the bytes that remain is cut to them. Returns the
    // bytes read.
    int32_t ReadString(char** out);

    // Bytes 0 .. position-1 (never past the size) as upper-case hexadecimal
    // digits into a new text (null when the position is not positive). Returns
    // the number of bytes encoded.
    int32_t ToHexText(char** out) const;
    // Replaces the content with the bytes of a hexadecimal text; position 0.
    void FromHexText(const char* text);
    // This stream's content from the other stream's bytes at its position: a
    // view of them (borrow) or an appended copy; length 0 means the whole other
    // stream. The other stream's position moves past the bytes taken.
    void CopyFrom(CByteStream* other, int32_t length, bool borrow);
    // The file's bytes after the first skip bytes, from the save folder or else
    // the game-file folder; empty when found nowhere. The position is kept.
    void LoadFile(const char* name, int32_t skip);
    // Replaces each byte of [start, start + length) (length <= 0: to the end)
    // by its image under the permutation of the seed.
    void ApplyByteTable(uint32_t seed, int32_t start, int32_t length);

    uint8_t m_borrowed = 0;
    int64_t m_size = 0;
    int64_t m_position = 0;
    uint8_t* m_memory = nullptr;

private:
    bool MakeRoom(int64_t n);
    void FreeBlock();
};

void DeleteByteStream(CByteStream* stream);
// The byte permutation of ApplyByteTable: the inverse of an identity table
// shuffled by a generator seeded with the seed.
void CByteStream_BuildByteTable(uint32_t seed, uint8_t table[256]);
// Inflates the zlib data from the source's position into destination; 0 at the
// end of the zlib stream, else a zlib error code (-3 when the input ended first,
// -1 when the destination could not take the bytes).
int CByteStream_Inflate(CByteStream* source, CByteStream* destination);
// Reads a 32-bit length L and inflates the L bytes that follow into a new
// stream (position 0), or null when they do not inflate.
CByteStream* ZDecompressStream(CByteStream* source);
