// The write buffer of the byte-code generator.
#include "Files/Code/VM_Format.h"

#include <cstdlib>
#include <cstring>

#include "Files/Runner/Runner_Form.h"

VMWriteBuffer::VMWriteBuffer(int32_t capacity)
{
    if (capacity < 1) capacity = 1;
    bytes = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(capacity)));
    size = capacity;
    cursor = bytes;
    ownsBytes = false;   // freed here, with malloc's pair
}

VMWriteBuffer::~VMWriteBuffer()
{
    std::free(bytes);
    bytes = nullptr;
    for (char* t : texts) std::free(t);
}

void VMWriteBuffer::Reserve(int32_t count)
{
    const int64_t used = cursor - bytes;
    int64_t capacity = size;
    while (capacity - used < count) capacity *= 2;
    if (capacity == size) return;
    auto* block = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(capacity)));
    std::memcpy(block, bytes, static_cast<size_t>(used));
    std::free(bytes);
    bytes = block;
    cursor = block + used;
    size = static_cast<int32_t>(capacity);
}

void VMWriteBuffer::WriteWords(int count, const uint32_t* words)
{
    Reserve(4 * count);
    std::memcpy(cursor, words, 4u * static_cast<size_t>(count));
    cursor += 4 * count;
}

void VMWriteBuffer::WriteInt(int32_t value)
{
    const uint32_t w = static_cast<uint32_t>(value);
    WriteWords(1, &w);
}

void VMWriteBuffer::WriteInt64(int64_t value)
{
    const uint64_t u = static_cast<uint64_t>(value);
    const uint32_t w[2] = {static_cast<uint32_t>(u), static_cast<uint32_t>(u >> 32)};
    WriteWords(2, w);
}

void VMWriteBuffer::WriteDouble(double value)
{
    int64_t bits;
    std::memcpy(&bits, &value, 8);
    WriteInt64(bits);
}

void VMWriteBuffer::WriteFloat(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    WriteWords(1, &bits);
}

void VMWriteBuffer::WriteBool(bool value)
{
    WriteInt(value ? 1 : 0);
}

uint32_t VMWriteBuffer::WordAt(int32_t offset) const
{
    uint32_t w;
    std::memcpy(&w, bytes + offset, 4);
    return w;
}

void VMWriteBuffer::SetWordAt(int32_t offset, uint32_t word)
{
    std::memcpy(bytes + offset, &word, 4);
}

int32_t VMWriteBuffer::AddText(const char* text)
{
    const size_t n = text != nullptr ? std::strlen(text) : 0;
    char* copy = static_cast<char*>(std::malloc(n + 1));
    if (n > 0) std::memcpy(copy, text, n);
    copy[n] = '\0';
    texts.push_back(copy);
    return static_cast<int32_t>(texts.size() - 1);
}

const char* VM_GameString(uint32_t index)
{
    uint32_t entry = 0;
    if (index >= static_cast<uint32_t>(g_StringCount) || !GameData_ReadU32(g_StringListPos + 4 * index, &entry) ||
        entry == 0 || entry > 0xFFFFFFFBu)
        return nullptr;
    return GameData_String(entry + 4);
}
