#include "Files/Support/Support_Stream.h"

#include <cstring>
#include <zlib.h>

#include "Files/Code/Code_Error.h"
#include "Files/Support/LoadSave.h"
#include "Platform/MemoryManager.h"

namespace {

// The largest block the memory manager can describe.
constexpr int64_t kStreamMaxBlock = 0x7FFFFFFF - 64;

} // namespace

CByteStream::CByteStream(int32_t initialSize)
{
    if (initialSize > 0) {
        m_memory = static_cast<uint8_t*>(MEM_ALLOC_CLEAR(size_t(initialSize)));
        m_size = initialSize;
    }
}

CByteStream::~CByteStream() { FreeBlock(); }

void DeleteByteStream(CByteStream* stream) { delete stream; }

void CByteStream::FreeBlock()
{
    if (!m_borrowed) MemoryManager_Free(m_memory);
    m_memory = nullptr;
    m_borrowed = 0;
    m_size = 0;
}

int64_t CByteStream::Seek(int64_t offset, int origin)
{
    switch (origin) {
    case 0: m_position = offset; break;
    case 1: m_position += offset; break;
    case 2: m_position = m_size + offset; break;
    default: break;
    }
    return m_position;
}

bool CByteStream::MakeRoom(int64_t n)
{
    if (m_position < 0) return false;   // never write before the block
    if (m_size - m_position >= n) return true;
    if (m_borrowed) return false;
    int64_t grown = 2 * m_size;
    if (grown < m_position + n) grown = m_position + n;
    if (grown > kStreamMaxBlock) return false;
    MemoryManager_ReAllocInPlace(m_memory, size_t(grown), __FILE__, __LINE__);   // added bytes zero
    m_size = grown;
    return true;
}

int32_t CByteStream::ReadBytes(void* destination, int32_t n)
{
    if (destination == nullptr || m_position < 0) return 0;
    const int64_t available = m_size - m_position;
    const int64_t count = n < available ? n : available;
    if (count <= 0) return 0;
    std::memcpy(destination, m_memory + m_position, size_t(count));
    m_position += count;
    return int32_t(count);
}

int32_t CByteStream::WriteBytes(const void* source, int32_t n)
{
    if (n <= 0 || source == nullptr) return 0;
    if (!MakeRoom(n)) return 0;
    std::memmove(m_memory + m_position, source, size_t(n));
    m_position += n;
    return n;
}

void CByteStream::WriteInt32(int32_t value)
{
    if (!MakeRoom(4)) return;
    const uint32_t v = uint32_t(value);
    uint8_t* p = m_memory + m_position;
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
    m_position += 4;
}

void CByteStream::WriteInt64(uint32_t low, uint32_t high)
{
    if (!MakeRoom(8)) return;
    uint8_t* p = m_memory + m_position;
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(low >> (8 * i));
    for (int i = 0; i < 4; ++i) p[4 + i] = uint8_t(high >> (8 * i));
    m_position += 8;
}

void CByteStream::WriteDouble(double value)
{
    uint64_t bits;
    std::memcpy(&bits, &value, 8);
    WriteInt64(uint32_t(bits), uint32_t(bits >> 32));
}

void CByteStream::WriteString(const char* text)
{
    const size_t n = text != nullptr ? std::strlen(text) : 0;
    if (n > size_t(kStreamMaxBlock)) return;
    WriteInt32(int32_t(n));
    WriteBytes(text, int32_t(n));
}

int32_t CByteStream::ReadInt32()
{
    if (m_position < 0 || m_position >= m_size) return 0;
    uint32_t v = 0;
    const int64_t available = m_size - m_position;
    for (int i = 0; i < 4 && i < available; ++i) v |= uint32_t(m_memory[m_position + i]) << (8 * i);
    m_position += 4;
    return int32_t(v);
}

double CByteStream::ReadDouble()
{
    if (m_position < 0 || m_position >= m_size) return 0.0;
    uint64_t bits = 0;
    const int64_t available = m_size - m_position;
    for (int i = 0; i < 8 && i < available; ++i) bits |= uint64_t(m_memory[m_position + i]) << (8 * i);
    m_position += 8;
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
}

int32_t CByteStream::ReadString(char** out)
{
    const int32_t n = ReadInt32();
    *out = nullptr;
    if (n <= 0) return 0;
    // A length from damaged data never makes a block larger than what is left.
    int64_t available = m_size - m_position;
    if (available < 0) available = 0;
    const int64_t take = n < available ? n : available;
    char* text = static_cast<char*>(MEM_ALLOC_CLEAR(size_t(take) + 1));
    const int32_t got = ReadBytes(text, int32_t(take));
    *out = text;
    return got;
}

int32_t CByteStream::ToHexText(char** out) const
{
    *out = nullptr;
    if (m_position <= 0) return 0;
    const int64_t count = m_position < m_size ? m_position : m_size;
    if (count <= 0 || count > kStreamMaxBlock / 2) return 0;
    static const char kDigits[] = "0123456789ABCDEF";
    char* text = static_cast<char*>(MEM_ALLOC(size_t(count) * 2 + 1));
    for (int64_t i = 0; i < count; ++i) {
        text[2 * i] = kDigits[m_memory[i] >> 4];
        text[2 * i + 1] = kDigits[m_memory[i] & 15];
    }
    text[2 * count] = 0;
    *out = text;
    return int32_t(count);
}

namespace {

inline bool StreamIsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

inline uint32_t StreamHexValue(char c)
{
    const uint32_t u = uint8_t(c);
    return (u & 0x0F) + ((u & 0x40) ? 9 : 0);
}

} // namespace

void CByteStream::FromHexText(const char* text)
{
    if (text == nullptr || text[0] == 0) return;
    // One pass: every pair is decoded, and the pairs of two hexadecimal digits
    // are counted; the stream keeps that many bytes from the start.
    static const auto kPairValue = [] {
        struct Table {
            uint8_t value[256];
            uint8_t isHex[256];
        } t{};
        for (int c = 0; c < 256; ++c) {
            t.value[c] = uint8_t(StreamHexValue(char(c)));
            t.isHex[c] = StreamIsHexDigit(char(c)) ? 1 : 0;
        }
        return t;
    }();
    const size_t pairs = std::strlen(text) / 2;
    if (pairs > size_t(kStreamMaxBlock)) return;
    if (m_borrowed || MemoryManager_Size(m_memory) < pairs) {
        if (m_borrowed) {
            m_memory = nullptr;   // the view is given up, not freed
            m_borrowed = 0;
        }
        MemoryManager_ReAllocInPlace(m_memory, pairs, __FILE__, __LINE__);
    }
    const auto* p = reinterpret_cast<const uint8_t*>(text);
    int64_t k = 0;
    for (size_t j = 0; j < pairs; ++j, p += 2) {
        m_memory[j] = uint8_t(kPairValue.value[p[0]] * 16 + kPairValue.value[p[1]]);
        k += kPairValue.isHex[p[0]] & kPairValue.isHex[p[1]];
    }
    m_size = k;
    m_position = 0;
}

void CByteStream::CopyFrom(CByteStream* other, int32_t length, bool borrow)
{
    if (other == nullptr || other == this) return;
    if (length == 0) {
        other->m_position = 0;
        length = int32_t(other->m_size);
    }
    int64_t available = (other->m_position < 0) ? 0 : other->m_size - other->m_position;
    if (available < 0) available = 0;
    const int64_t take = length < 0 ? 0 : (length < available ? length : available);
    if (borrow) {
        FreeBlock();
        m_memory = take > 0 ? other->m_memory + other->m_position : nullptr;
        m_borrowed = 1;
        m_size = take;
        m_position = take;
    } else if (take > 0) {
        WriteBytes(other->m_memory + other->m_position, int32_t(take));
    }
    other->m_position += take;
}

void CByteStream::LoadFile(const char* name, int32_t skip)
{
    FreeBlock();
    uint32_t length = 0;
    uint8_t* data = nullptr;
    if (LoadSave_SaveFileExists(name)) data = LoadSave_ReadSaveFile(name, &length);
    else if (LoadSave_BundleFileExists(name)) data = LoadSave_ReadBundleFile(name, &length);
    if (data == nullptr) return;
    if (skip < 0) skip = 0;
    const int64_t kept = int64_t(length) > skip ? int64_t(length) - skip : 0;
    if (kept > 0) {
        m_memory = static_cast<uint8_t*>(MEM_ALLOC(size_t(kept)));
        std::memcpy(m_memory, data + skip, size_t(kept));
    }
    m_size = kept;
    MemoryManager_Free(data);
}

void CByteStream_BuildByteTable(uint32_t seed, uint8_t table[256])
{
    uint8_t shuffled[256];
    for (int i = 0; i < 256; ++i) shuffled[i] = uint8_t(i);
    uint32_t state = seed;
    for (int i = 255; i > 0; --i) {
        state = state * 1664525u + 1013904223u;
        const int j = int((state >> 8) % uint32_t(i + 1));
        const uint8_t t = shuffled[i];
        shuffled[i] = shuffled[j];
        shuffled[j] = t;
    }
    for (int i = 0; i < 256; ++i) table[shuffled[i]] = uint8_t(i);
}

void CByteStream::ApplyByteTable(uint32_t seed, int32_t start, int32_t length)
{
    uint8_t table[256];
    CByteStream_BuildByteTable(seed, table);
    int64_t from = start < 0 ? 0 : start;
    int64_t to = length <= 0 ? m_size : int64_t(start) + length;
    if (to > m_size) to = m_size;
    for (int64_t i = from; i < to; ++i) m_memory[i] = table[m_memory[i]];
}

// ---- zlib ---------------------------------------------------------------------------------

namespace {

voidpf StreamZAlloc(voidpf, uInt items, uInt size)
{
    const uint64_t bytes = uint64_t(items) * size;
    if (bytes == 0 || bytes > uint64_t(kStreamMaxBlock)) return Z_NULL;
    return MEM_ALLOC_CLEAR(size_t(bytes));
}

void StreamZFree(voidpf, voidpf address) { MemoryManager_Free(address); }

constexpr int32_t kStreamInflateChunk = 16384;

} // namespace

int CByteStream_Inflate(CByteStream* source, CByteStream* destination)
{
    z_stream strm;
    std::memset(&strm, 0, sizeof strm);
    strm.zalloc = StreamZAlloc;
    strm.zfree = StreamZFree;
    int ret = inflateInit(&strm);   // passes this zlib's version and sizeof(z_stream)
    if (ret != Z_OK) return ret;
    uint8_t in[kStreamInflateChunk];
    uint8_t out[kStreamInflateChunk];
    ret = Z_OK;
    for (;;) {
        const int32_t got = source->ReadBytes(in, kStreamInflateChunk);
        if (got <= 0) break;
        strm.next_in = in;
        strm.avail_in = uInt(got);
        do {
            strm.next_out = out;
            strm.avail_out = kStreamInflateChunk;
            ret = inflate(&strm, Z_NO_FLUSH);
            if (ret == Z_NEED_DICT) ret = Z_DATA_ERROR;
            if (ret == Z_DATA_ERROR || ret == Z_MEM_ERROR || ret == Z_STREAM_ERROR) {
                inflateEnd(&strm);
                return ret;
            }
            const int32_t have = kStreamInflateChunk - int32_t(strm.avail_out);
            if (have > 0 && destination->WriteBytes(out, have) < have) {
                inflateEnd(&strm);
                return -1;
            }
        } while (strm.avail_out == 0 && ret != Z_STREAM_END);
        if (ret == Z_STREAM_END) break;
    }
    inflateEnd(&strm);
    return ret == Z_STREAM_END ? Z_OK : Z_DATA_ERROR;
}

CByteStream* ZDecompressStream(CByteStream* source)
{
    int32_t length = 0;
    if (source->m_position >= 0 && source->m_position < source->m_size) length = source->ReadInt32();
    CByteStream* view = new CByteStream(0);
    view->CopyFrom(source, length, true);
    view->SetPosition(0);
    DebugConsole.Output("ZDecompressStream %d\n", length);
    CByteStream* result = new CByteStream(0);
    const int rc = CByteStream_Inflate(view, result);
    if (rc != Z_OK) {
        delete view;
        delete result;
        return nullptr;
    }
    DebugConsole.Output("Done ZDecompressStream\n");
    delete view;
    result->SetPosition(0);
    return result;
}
