// CGrowBuffer: the small typed buffer the runtime core writes saved games and
// debugger replies into. It only appends and reads forward, little-endian and
// unaligned; the buffer built-ins bring the full family (kinds, alignment,
// wrapping, seeking) on the same IBuffer interface.
#include "Files/Buffer/Buffer_Main.h"

#include <cstring>

#include "Files/Base/Value.h"
#include "Platform/MemoryManager.h"

namespace {
// The text that stands for a null text in a buffer.
constexpr char kBufferNullText[2] = {4, 0};
}

CGrowBuffer::~CGrowBuffer()
{
    MemoryManager_Free(data);
}

void CGrowBuffer::Put(const void* bytes, size_t n)
{
    if (size + n > capacity) {
        size_t newCapacity = capacity == 0 ? 64 : capacity;
        while (newCapacity < size + n) newCapacity *= 2;
        data = static_cast<uint8_t*>(MEM_REALLOC(data, newCapacity));
        capacity = newCapacity;
    }
    std::memcpy(data + size, bytes, n);
    size += n;
}

bool CGrowBuffer::Take(void* bytes, size_t n)
{
    if (readPos > size || size - readPos < n) {
        std::memset(bytes, 0, n);
        return false;
    }
    std::memcpy(bytes, data + readPos, n);
    readPos += n;
    return true;
}

int CGrowBuffer::Write(int type, double value)
{
    uint8_t bytes[8];
    size_t n = 0;
    uint64_t bits = 0;
    switch (type) {
    case eBuffer_U8:
    case eBuffer_S8:
        bits = static_cast<uint64_t>(Real_ToInt64(value));
        n = 1;
        break;
    case eBuffer_U16:
    case eBuffer_S16:
        bits = static_cast<uint64_t>(Real_ToInt64(value));
        n = 2;
        break;
    case eBuffer_U32:
        bits = static_cast<uint64_t>(Real_ToInt64(value));
        n = 4;
        break;
    case eBuffer_S32:
        bits = static_cast<uint32_t>(Real_ToInt32(value));
        n = 4;
        break;
    case eBuffer_F32: {
        float f = static_cast<float>(value);
        uint32_t u;
        std::memcpy(&u, &f, 4);
        bits = u;
        n = 4;
        break;
    }
    case eBuffer_F64:
    case eBuffer_U64:
        std::memcpy(&bits, &value, 8);
        n = 8;
        break;
    case eBuffer_Bool:
        bits = value > 0.5 ? 1 : 0;
        n = 1;
        break;
    default:
        // f16 is not supported; texts go through WriteString.
        return -1;
    }
    for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
    Put(bytes, n);
    return 0;
}

int CGrowBuffer::WriteU64(uint64_t value)
{
    uint8_t bytes[8];
    for (size_t i = 0; i < 8; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    Put(bytes, 8);
    return 0;
}

int CGrowBuffer::WriteString(const char* text)
{
    if (text == nullptr) text = kBufferNullText;
    Put(text, std::strlen(text) + 1);
    return 0;
}

double CGrowBuffer::Read(int type)
{
    size_t n;
    switch (type) {
    case eBuffer_U8: case eBuffer_S8: case eBuffer_Bool: n = 1; break;
    case eBuffer_U16: case eBuffer_S16: n = 2; break;
    case eBuffer_U32: case eBuffer_S32: case eBuffer_F32: n = 4; break;
    case eBuffer_F64: case eBuffer_U64: n = 8; break;
    default: return 0.0;   // f16 is not supported; texts go through ReadString
    }
    uint8_t bytes[8];
    if (!Take(bytes, n)) return 0.0;
    uint64_t bits = 0;
    for (size_t i = 0; i < n; ++i) bits |= static_cast<uint64_t>(bytes[i]) << (8 * i);
    switch (type) {
    case eBuffer_U8: case eBuffer_Bool: return static_cast<double>(static_cast<uint8_t>(bits));
    case eBuffer_S8: return static_cast<double>(static_cast<int8_t>(bits));
    case eBuffer_U16: return static_cast<double>(static_cast<uint16_t>(bits));
    case eBuffer_S16: return static_cast<double>(static_cast<int16_t>(bits));
    case eBuffer_U32: return static_cast<double>(static_cast<uint32_t>(bits));
    case eBuffer_S32: return static_cast<double>(static_cast<int32_t>(bits));
    case eBuffer_F32: {
        uint32_t u = static_cast<uint32_t>(bits);
        float f;
        std::memcpy(&f, &u, 4);
        return f;
    }
    default: {   // f64, and u64 whose bytes are the payload of a real
        double d;
        std::memcpy(&d, &bits, 8);
        return d;
    }
    }
}

uint64_t CGrowBuffer::ReadU64()
{
    uint8_t bytes[8];
    if (!Take(bytes, 8)) return 0;
    uint64_t v = 0;
    for (size_t i = 0; i < 8; ++i) v |= static_cast<uint64_t>(bytes[i]) << (8 * i);
    return v;
}

char* CGrowBuffer::ReadString()
{
    if (readPos >= size) return nullptr;
    const uint8_t* start = data + readPos;
    const void* zero = std::memchr(start, 0, size - readPos);
    // Without a terminator the text runs to the end of the data.
    size_t length = zero ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - start) : size - readPos;
    readPos += zero ? length + 1 : length;
    if (length == 1 && start[0] == 4) return nullptr;
    char* text = static_cast<char*>(MEM_ALLOC(length + 1));
    std::memcpy(text, start, length);
    text[length] = 0;
    return text;
}
