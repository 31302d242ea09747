// IBuffer: the engine's typed byte buffer. This is the least of it that the
// runtime core needs (typed writes and reads, strings) over a growable block;
// the buffer built-ins extend it with their kinds, alignment and seeking.
#pragma once

#include <cstddef>
#include <cstdint>

enum EBufferType : int {
    eBuffer_U8 = 1,
    eBuffer_S8 = 2,
    eBuffer_U16 = 3,
    eBuffer_S16 = 4,
    eBuffer_U32 = 5,
    eBuffer_S32 = 6,
    eBuffer_F16 = 7,
    eBuffer_F32 = 8,
    eBuffer_F64 = 9,
    eBuffer_Bool = 10,
    eBuffer_String = 11,
    eBuffer_U64 = 12,
    eBuffer_Text = 13,
};

class IBuffer {
public:
    virtual ~IBuffer() = default;
    // Writes a number as the given type; returns 0 on success.
    virtual int Write(int type, double value) = 0;
    // Writes a 64-bit unsigned value exactly (type 12).
    virtual int WriteU64(uint64_t value) = 0;
    // Writes a text and its zero (type 11); a null text is written as the
    // one-character text of code 4.
    virtual int WriteString(const char* text) = 0;
    // Reads a number of the given type (0 past the end).
    virtual double Read(int type) = 0;
    virtual uint64_t ReadU64() = 0;
    // Reads a NUL-terminated string into a new memory-manager block; the
    // one-character text of code 4, or nothing left to read, gives null.
    virtual char* ReadString() = 0;
    // Bytes a read can still take from the read position. Loaders compare the
    // counts they read against it, so a damaged count cannot make them
    // allocate or loop far beyond what the data can hold.
    virtual size_t BytesLeft() const = 0;
};

// A growable in-memory buffer (little-endian, unaligned).
class CGrowBuffer : public IBuffer {
public:
    CGrowBuffer() = default;
    ~CGrowBuffer() override;
    CGrowBuffer(const CGrowBuffer&) = delete;
    CGrowBuffer& operator=(const CGrowBuffer&) = delete;

    int Write(int type, double value) override;
    int WriteU64(uint64_t value) override;
    int WriteString(const char* text) override;
    double Read(int type) override;
    uint64_t ReadU64() override;
    char* ReadString() override;
    size_t BytesLeft() const override { return readPos < size ? size - readPos : 0; }

    void Seek(size_t pos) { readPos = pos; }
    size_t Size() const { return size; }
    const uint8_t* Data() const { return data; }

private:
    void Put(const void* bytes, size_t n);
    bool Take(void* bytes, size_t n);
    uint8_t* data = nullptr;
    size_t size = 0;
    size_t capacity = 0;
    size_t readPos = 0;
};
