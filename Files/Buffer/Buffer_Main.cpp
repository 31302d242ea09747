// IBuffer's typed access, positioning and raw blocks, the two kinds of buffer
// object and the buffer table.
#include "Files/Buffer/Buffer_Main.h"

#include <algorithm>
#include <cstring>

#include "Files/Code/Code_Error.h"
#include "Platform/MemoryManager.h"

namespace buffer_main_detail {

// The text that stands for a null text in a buffer.
constexpr char kBufferNullText[2] = {4, 0};

inline int64_t BufferMod(int64_t a, int64_t m)
{
    const int64_t r = a % m;
    return r < 0 ? r + m : r;
}

// Moves a wrapping buffer on past the byte at its position: back to 0 at the end, where a new lap starts and
// the stream offset of byte 0 moves on by the size.
inline void BufferWrapStep(IBuffer* b)
{
    if (++b->m_position >= b->m_size) {
        b->m_position = 0;
        b->m_wrapPhase = int32_t(BufferMod(int64_t(b->m_wrapPhase) + b->m_size, b->m_alignment));
    }
}

inline int32_t BufferClampPosition(int64_t p)
{
    if (p < 0) return 0;
    return p > BUFFER_MAX_SIZE ? BUFFER_MAX_SIZE : int32_t(p);
}

inline double BufferNumberOf(const ScriptValue* v)
{
    switch (v->Kind()) {
    case KIND_REAL: return v->real;
    case KIND_INT32: return double(v->i32);
    case KIND_INT64: return double(v->i64);
    default: return 0.0;
    }
}

// The bytes of a value as a type: numbers into bytes (length set), texts as a
// pointer to their own bytes. False for types that write nothing (f16, and
// numbers outside the table) and for a text type given no text.
bool BufferEncode(int type, const ScriptValue* value, uint8_t bytes[8], const uint8_t** data, int32_t* length)
{
    uint64_t bits = 0;
    int32_t n = 0;
    const double d = BufferNumberOf(value);
    switch (type) {
    case eBuffer_U8:
    case eBuffer_S8: bits = uint64_t(Real_ToInt64(d)); n = 1; break;
    case eBuffer_U16:
    case eBuffer_S16: bits = uint64_t(Real_ToInt64(d)); n = 2; break;
    case eBuffer_U32: bits = uint64_t(Real_ToInt64(d)); n = 4; break;
    case eBuffer_S32: bits = uint32_t(Real_ToInt32(d)); n = 4; break;
    case eBuffer_F32: {
        const float f = float(d);
        uint32_t u;
        std::memcpy(&u, &f, 4);
        bits = u;
        n = 4;
        break;
    }
    case eBuffer_F64: std::memcpy(&bits, &d, 8); n = 8; break;
    case eBuffer_Bool: bits = d > 0.5 ? 1 : 0; n = 1; break;
    case eBuffer_U64: bits = uint64_t(value->i64); n = 8; break;   // the payload as it is
    case eBuffer_String:
    case eBuffer_Text: {
        if (value->Kind() != KIND_STRING) return false;
        const char* text = value->str != nullptr ? value->str : "";
        const size_t len = std::strlen(text) + (type == eBuffer_String ? 1 : 0);
        if (len > size_t(BUFFER_MAX_SIZE)) return false;
        *data = reinterpret_cast<const uint8_t*>(text);
        *length = int32_t(len);
        return true;
    }
    default:
        return false;   // f16 is not supported; other numbers name no type
    }
    for (int32_t i = 0; i < n; ++i) bytes[i] = uint8_t(bits >> (8 * i));
    *data = bytes;
    *length = n;
    return true;
}

// Turns the bytes of a numeric type into the output value (a real).
void BufferDecode(int type, const uint8_t* b, ScriptValue* out)
{
    uint64_t bits = 0;
    const int32_t n = BufferType_SizeOf(type);
    for (int32_t i = 0; i < n && i < 8; ++i) bits |= uint64_t(b[i]) << (8 * i);
    double d = 0.0;
    switch (type) {
    case eBuffer_U8:
    case eBuffer_Bool: d = double(uint8_t(bits)); break;
    case eBuffer_S8: d = double(int8_t(uint8_t(bits))); break;
    case eBuffer_U16: d = double(uint16_t(bits)); break;
    case eBuffer_S16: d = double(int16_t(uint16_t(bits))); break;
    case eBuffer_U32: d = double(uint32_t(bits)); break;
    case eBuffer_S32: d = double(int32_t(uint32_t(bits))); break;
    case eBuffer_F32: {
        const uint32_t u = uint32_t(bits);
        float f;
        std::memcpy(&f, &u, 4);
        d = f;
        break;
    }
    case eBuffer_F64:
    case eBuffer_U64: std::memcpy(&d, &bits, 8); break;
    default: break;
    }
    out->kind = KIND_REAL;
    out->real = d;
}

inline void BufferSetReal(ScriptValue* out, double d)
{
    ScriptValue_Free(out);
    out->flags = 0;
    ScriptValue_SetReal(out, d);
}

} // namespace buffer_main_detail

using namespace buffer_main_detail;

int32_t BufferType_SizeOf(int type)
{
    switch (type) {
    case eBuffer_U8:
    case eBuffer_S8:
    case eBuffer_Bool: return 1;
    case eBuffer_U16:
    case eBuffer_S16:
    case eBuffer_F16: return 2;
    case eBuffer_U32:
    case eBuffer_S32:
    case eBuffer_F32: return 4;
    case eBuffer_F64:
    case eBuffer_U64: return 8;
    default: return 0;
    }
}

int32_t Buffer_AlignmentOf(int32_t requested)
{
    const int32_t low = requested & 511;
    int32_t a = 1;
    while (a < low) a <<= 1;
    return a;
}

// ---- Construction ----------------------------------------------------------------------

IBuffer::IBuffer() = default;

IBuffer::IBuffer(int32_t size, int32_t kind, int32_t alignment)
{
    m_kind = kind;
    m_alignment = Buffer_AlignmentOf(alignment);
    Allocate(size < 0 ? 0 : (size > BUFFER_MAX_SIZE ? BUFFER_MAX_SIZE : size));
    m_usedSize = m_size;
}

IBuffer::IBuffer(void* data, int32_t size, int32_t kind, int32_t alignment, bool owns)
{
    m_kind = kind;
    m_alignment = Buffer_AlignmentOf(alignment);
    m_block = static_cast<uint8_t*>(data);
    m_data = m_block;
    m_size = data != nullptr && size > 0 ? size : 0;
    m_allocated = m_size;
    m_usedSize = m_size;
    m_ownsMemory = owns ? 1 : 0;
}

IBuffer::~IBuffer()
{
    if (m_ownsMemory) MemoryManager_Free(m_block);
    m_block = nullptr;
    m_data = nullptr;
    ScriptValue_Free(&m_scratch);
}

void IBuffer::Allocate(int32_t size)
{
    m_allocated = size + m_alignment;
    m_block = static_cast<uint8_t*>(MEM_ALLOC_CLEAR(size_t(m_allocated)));
    const uintptr_t a = uintptr_t(m_alignment);
    m_data = reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(m_block) + a - 1) & ~(a - 1));
    m_size = size;
    m_ownsMemory = 1;
}

Buffer_Standard::~Buffer_Standard() = default;
Buffer_Fast::~Buffer_Fast() = default;

// ---- Positioning ----------------------------------------------------------------------

void IBuffer::AlignPosition()
{
    if (m_alignment <= 1) return;
    const int64_t a = m_alignment;
    const int64_t p = (int64_t(m_position) + m_wrapPhase + a - 1) / a * a - m_wrapPhase;
    m_position = BufferClampPosition(p);
}

void IBuffer::ReduceWrap()
{
    if (m_kind != eBufferKind_Wrap || m_size <= 0 || m_position < m_size) return;
    // The position runs over the end (position / size) times; each time the
    // phase moves on by the size.
    const int64_t laps = m_position / m_size;
    m_wrapPhase = int32_t(BufferMod(m_wrapPhase + (laps % m_alignment) * (m_size % m_alignment), m_alignment));
    m_position = int32_t(m_position - laps * m_size);
}

// Stores bytes at a position inside the buffer; a wrap buffer runs on from 0.
void IBuffer::StoreBytes(int32_t at, const uint8_t* bytes, int32_t length)
{
    if (m_kind != eBufferKind_Wrap) {
        std::memcpy(m_data + at, bytes, size_t(length));
        return;
    }
    for (int32_t i = 0; i < length; ++i) {
        m_data[at++] = bytes[i];
        if (at >= m_size) at = 0;
    }
}

void IBuffer::TakeBytes(int32_t at, uint8_t* bytes, int32_t length) const
{
    if (m_kind != eBufferKind_Wrap) {
        std::memcpy(bytes, m_data + at, size_t(length));
        return;
    }
    for (int32_t i = 0; i < length; ++i) {
        bytes[i] = m_data[at++];
        if (at >= m_size) at = 0;
    }
}

// ---- Typed access -----------------------------------------------------------------------

int IBuffer::Write(int type, const ScriptValue* value)
{
    if (m_kind == eBufferKind_Wrap && m_size <= 0) return -2;
    AlignPosition();
    ReduceWrap();
    if (m_position >= m_size && m_kind != eBufferKind_Grow) return -2;
    uint8_t number[8];
    const uint8_t* bytes = nullptr;
    int32_t length = 0;
    if (!BufferEncode(type, value, number, &bytes, &length)) return -1;

    if (int64_t(m_position) + length > m_size) {
        if (m_kind == eBufferKind_Grow) {
            const int64_t needed = int64_t(m_position) + length;
            if (needed > BUFFER_MAX_SIZE) return -2;
            // Doubling; an empty buffer starts from one byte.
            int64_t size = m_size > 0 ? m_size : 1;
            while (size < needed) size *= 2;
            Resize(int32_t(size > BUFFER_MAX_SIZE ? BUFFER_MAX_SIZE : size));
        } else if (m_kind != eBufferKind_Wrap) {
            return -2;
        }
    }
    if (m_kind == eBufferKind_Wrap) {
        for (int32_t i = 0; i < length; ++i) {
            m_data[m_position] = bytes[i];
            BufferWrapStep(this);
        }
    } else {
        if (length > 0) std::memcpy(m_data + m_position, bytes, size_t(length));
        m_position += length;
    }
    if (m_position > m_usedSize) m_usedSize = m_position < m_size ? m_position : m_size;
    return 0;
}

int IBuffer::Read(int type, ScriptValue* out)
{
    BufferSetReal(out, 0.0);
    AlignPosition();
    ReduceWrap();
    if (m_position >= m_size) {
        out->real = -3.0;
        return 0;
    }
    if (type == eBuffer_String || type == eBuffer_Text) {
        // Up to the first zero byte or the end of the written data; strings do not wrap.
        const int32_t end = m_usedSize < m_size ? m_usedSize : m_size;
        int32_t length = 0;
        if (m_position < end) {
            const void* zero = std::memchr(m_data + m_position, 0, size_t(end - m_position));
            length = zero != nullptr ? int32_t(static_cast<const uint8_t*>(zero) - (m_data + m_position))
                                     : end - m_position;
        }
        char* text = static_cast<char*>(MEM_ALLOC(size_t(length) + 1));
        if (length > 0) std::memcpy(text, m_data + m_position, size_t(length));
        text[length] = '\0';
        ScriptValue_TakeString(out, text);
        m_position = BufferClampPosition(int64_t(m_position) + length + 1);
        return 0;
    }
    const int32_t n = BufferType_SizeOf(type);
    if (int64_t(m_position) + n > m_size && m_kind != eBufferKind_Wrap) {
        out->real = -3.0;
        return 0;
    }
    uint8_t bytes[8] = {};
    if (m_kind == eBufferKind_Wrap) {
        for (int32_t i = 0; i < n; ++i) {
            bytes[i] = m_data[m_position];
            BufferWrapStep(this);
        }
    } else {
        if (n > 0) std::memcpy(bytes, m_data + m_position, size_t(n));
        m_position += n;
    }
    if (type == eBuffer_F16 || n == 0) return -1;   // passed over, the value stays 0
    BufferDecode(type, bytes, out);
    return 0;
}

int32_t IBuffer::Seek(int base, int32_t offset)
{
    switch (base) {
    case eBufferSeek_Start:
        m_position = BufferClampPosition(offset);
        m_wrapPhase = 0;
        break;
    case eBufferSeek_Relative:
        if (m_kind == eBufferKind_Wrap && m_size > 0) {
            int64_t p = int64_t(m_position) + offset;
            if (p < 0) {
                // Each lap backwards moves the phase back by the size.
                const int64_t laps = (-p + m_size - 1) / m_size;
                p += laps * m_size;
                const int64_t step = m_alignment - (m_size % m_alignment);
                m_wrapPhase = int32_t(BufferMod(m_wrapPhase + (laps % m_alignment) * step, m_alignment));
            }
            m_position = int32_t(p);
            ReduceWrap();
        } else {
            m_position = BufferClampPosition(int64_t(m_position) + offset);
        }
        break;
    case eBufferSeek_End: {
        const int32_t back = offset < 0 ? 0 : (offset > m_size ? m_size : offset);
        m_position = m_size - back;
        m_wrapPhase = 0;
        break;
    }
    default:
        break;
    }
    return m_position;
}

void IBuffer::Peek(int32_t offset, int type, ScriptValue* out)
{
    BufferSetReal(out, 0.0);
    if (offset < 0) return;
    const int32_t n = BufferType_SizeOf(type);
    if (m_kind == eBufferKind_Wrap) {
        if (m_size <= 0) return;
        offset = int32_t(offset % m_size);
    } else if (int64_t(offset) > int64_t(m_size) - n) {
        return;
    }
    if (n == 0 || type == eBuffer_F16 || type == eBuffer_U64) return;
    uint8_t bytes[8] = {};
    TakeBytes(offset, bytes, n);
    BufferDecode(type, bytes, out);
}

void IBuffer::Poke(int32_t offset, int type, const ScriptValue* value)
{
    if (offset < 0 || type == eBuffer_U64) return;
    uint8_t number[8];
    const uint8_t* bytes = nullptr;
    int32_t length = 0;
    if (!BufferEncode(type, value, number, &bytes, &length)) return;
    if (m_kind == eBufferKind_Wrap) {
        if (m_size <= 0) return;
        offset = int32_t(offset % m_size);
    } else if (int64_t(offset) > int64_t(m_size) - length) {
        return;
    }
    StoreBytes(offset, bytes, length);
    const int64_t end = int64_t(offset) + length;
    if (end > m_usedSize) m_usedSize = int32_t(end < m_size ? end : m_size);
}

void IBuffer::Resize(int32_t n)
{
    if (n < 0 || (n == 0 && m_kind == eBufferKind_Wrap)) return;
    if (n > BUFFER_MAX_SIZE) n = BUFFER_MAX_SIZE;
    const int32_t allocated = n + m_alignment;
    auto* block = static_cast<uint8_t*>(MEM_ALLOC(size_t(allocated)));
    const uintptr_t a = uintptr_t(m_alignment);
    auto* data = reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(block) + a - 1) & ~(a - 1));
    const int32_t kept = m_size < n ? m_size : n;
    if (kept > 0) std::memcpy(data, m_data, size_t(kept));
    std::memset(data + kept, 0, size_t(n - kept));
    if (m_ownsMemory) MemoryManager_Free(m_block);
    m_block = block;
    m_allocated = allocated;
    m_data = data;
    m_ownsMemory = 1;
    m_size = n;
    if (m_position >= n) {
        m_position = 0;
        m_wrapPhase = 0;
    }
    const int32_t used = m_usedSize > m_position ? m_usedSize : m_position;
    m_usedSize = used < n ? used : n;
}

// ---- Texts and raw blocks ----------------------------------------------------------------

int IBuffer::WriteString(const char* text)
{
    // The scratch value borrows the text for the write.
    ScriptValue_Free(&m_scratch);
    m_scratch.kind = KIND_STRING;
    m_scratch.str = const_cast<char*>(text != nullptr ? text : kBufferNullText);
    const int result = Write(eBuffer_String, &m_scratch);
    m_scratch.str = nullptr;
    ScriptValue_SetReal(&m_scratch, 0.0);
    return result;
}

char* IBuffer::ReadString()
{
    Read(eBuffer_String, &m_scratch);
    if (m_scratch.Kind() != KIND_STRING) return nullptr;
    char* text = m_scratch.str;
    m_scratch.str = nullptr;
    ScriptValue_SetReal(&m_scratch, 0.0);
    if (text != nullptr && text[0] == 4 && text[1] == 0) {
        MemoryManager_Free(text);
        return nullptr;
    }
    return text;
}

int32_t IBuffer::WriteBlock(const void* data, int32_t size, int32_t count)
{
    int64_t total = int64_t(size) * count;
    if (data == nullptr || total <= 0) return 0;
    if (total > BUFFER_MAX_SIZE) total = BUFFER_MAX_SIZE;
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (m_kind == eBufferKind_Grow) {
        if (m_position < 0) m_position = 0;
        if (int64_t(m_position) + total > BUFFER_MAX_SIZE) return 0;
        if (int64_t(m_position) + total > m_size) Resize(int32_t(m_position + total));
    } else if (m_kind == eBufferKind_Wrap) {
        if (m_size <= 0) return 0;
        m_position = int32_t(BufferMod(m_position, m_size));
        if (int64_t(m_position) + total > m_size) {
            for (int64_t done = 0; done < total;) {
                const int64_t piece = std::min<int64_t>(total - done, m_size - m_position);
                std::memmove(m_data + m_position, bytes + done, size_t(piece));
                done += piece;
                m_position = int32_t((m_position + piece) % m_size);
            }
            m_usedSize = m_size;
            return int32_t(total);
        }
    } else {
        if (m_size <= 0 || m_position >= m_size) return 0;
        if (m_position < 0) m_position = 0;
        if (total > m_size - m_position) total = m_size - m_position;
    }
    std::memmove(m_data + m_position, bytes, size_t(total));
    m_position += int32_t(total);
    const int32_t used = m_usedSize > m_position ? m_usedSize : m_position;
    m_usedSize = used < m_size ? used : m_size;
    return int32_t(total);
}

int32_t IBuffer::ReadBlock(void* destination, int32_t size, int32_t count)
{
    int64_t total = int64_t(size) * count;
    if (destination == nullptr || total <= 0) return 0;
    auto* bytes = static_cast<uint8_t*>(destination);
    if (m_kind == eBufferKind_Wrap) {
        if (m_size <= 0) return 0;
        m_position = int32_t(BufferMod(m_position, m_size));
        if (int64_t(m_position) + total > m_size) {
            if (total > BUFFER_MAX_SIZE) total = BUFFER_MAX_SIZE;
            for (int64_t done = 0; done < total;) {
                const int64_t piece = std::min<int64_t>(total - done, m_size - m_position);
                std::memmove(bytes + done, m_data + m_position, size_t(piece));
                done += piece;
                m_position = int32_t((m_position + piece) % m_size);
            }
            return int32_t(total);
        }
    } else {
        if (m_position < 0) m_position = 0;
        if (m_position >= m_size) return 0;
        if (total > m_size - m_position) total = m_size - m_position;
    }
    std::memmove(bytes, m_data + m_position, size_t(total));
    m_position += int32_t(total);
    return int32_t(total);
}

// ---- Numbers for runner code -----------------------------------------------------------

int IBuffer::WriteNumber(int type, double number)
{
    ScriptValue v;
    v.flags = 0;
    ScriptValue_SetReal(&v, number);
    return Write(type, &v);
}

int IBuffer::WriteU64(uint64_t bits)
{
    ScriptValue v;
    v.flags = 0;
    v.kind = KIND_REAL;
    v.i64 = int64_t(bits);
    return Write(eBuffer_U64, &v);
}

double IBuffer::Read(int type)
{
    const int32_t n = BufferType_SizeOf(type);
    if (n == 0 || BytesLeft() < size_t(n)) return 0.0;
    ScriptValue v;
    v.flags = 0;
    ScriptValue_SetReal(&v, 0.0);
    Read(type, &v);
    const double d = v.Kind() == KIND_REAL ? v.real : 0.0;
    ScriptValue_Free(&v);
    return d;
}

uint64_t IBuffer::ReadU64()
{
    if (BytesLeft() < 8) return 0;
    ScriptValue v;
    v.flags = 0;
    ScriptValue_SetReal(&v, 0.0);
    Read(eBuffer_U64, &v);
    return uint64_t(v.i64);
}

// ---- Buffer_Fast ---------------------------------------------------------------------------

int Buffer_Fast::Write(int type, const ScriptValue* value)
{
    if (type != eBuffer_U8) return -4;
    if (m_position >= m_size) return -2;
    m_data[m_position++] = uint8_t(Real_ToInt64(BufferNumberOf(value)));
    return 0;
}

int Buffer_Fast::Read(int type, ScriptValue* out)
{
    BufferSetReal(out, 0.0);
    if (type != eBuffer_U8) return -4;
    if (m_position >= m_size) return -2;
    out->real = m_data[m_position++];
    return 0;
}

void Buffer_Fast::Peek(int32_t offset, int type, ScriptValue* out)
{
    BufferSetReal(out, 0.0);
    if (type == eBuffer_U8 && offset >= 0 && offset < m_size) out->real = m_data[offset];
}

void Buffer_Fast::Poke(int32_t offset, int type, const ScriptValue* value)
{
    if (type == eBuffer_U8 && offset >= 0 && offset < m_size) m_data[offset] = uint8_t(Real_ToInt64(BufferNumberOf(value)));
}

// ---- The buffer table ----------------------------------------------------------------------

namespace buffer_main_detail {

struct SBufferTable {
    IBuffer** slots = nullptr;
    int32_t capacity = 0;
    uint32_t nextSerial = 0;
};
SBufferTable g_BufferTable;

// The lowest empty slot; a full table grows to 32 slots, then doubles.
int32_t BufferFreeSlot()
{
    for (int32_t i = 0; i < g_BufferTable.capacity; ++i) {
        if (g_BufferTable.slots[i] == nullptr) return i;
    }
    const int32_t old = g_BufferTable.capacity;
    const int32_t capacity = old == 0 ? 32 : old * 2;
    MemoryManager_ReAllocInPlace(g_BufferTable.slots, sizeof(IBuffer*) * size_t(capacity), __FILE__, __LINE__);
    for (int32_t i = old; i < capacity; ++i) g_BufferTable.slots[i] = nullptr;
    g_BufferTable.capacity = capacity;
    return old;
}

void BufferStore(int32_t id, IBuffer* buffer)
{
    if (++g_BufferTable.nextSerial == 0) g_BufferTable.nextSerial = 1;
    buffer->m_serial = g_BufferTable.nextSerial;
    g_BufferTable.slots[id] = buffer;
}

} // namespace buffer_main_detail

IBuffer* Buffer_Get(int32_t id)
{
    if (id < 0 || id >= g_BufferTable.capacity) return nullptr;
    return g_BufferTable.slots[id];
}

int32_t Buffer_Create(int32_t size, int32_t kind, int32_t alignment)
{
    if (kind == eBufferKind_Wrap && size <= 0) return -1;
    const int32_t id = BufferFreeSlot();
    IBuffer* buffer = nullptr;
    switch (kind) {
    case eBufferKind_Fast: buffer = new Buffer_Fast(size, kind, alignment); break;
    case eBufferKind_Fixed:
    case eBufferKind_Grow:
    case eBufferKind_Wrap:
    case eBufferKind_VBuffer: buffer = new Buffer_Standard(size, kind, alignment); break;
    default:
        Script_RaiseError("Unknown buffer type, should be one of buffer_fixed, buffer_grow, buffer_wrap, "
                          "buffer_fast, buffer_vbuffer");
        return id;
    }
    BufferStore(id, buffer);
    return id;
}

int32_t Buffer_CreateFromMemory(void* data, int32_t size, bool owns)
{
    const int32_t id = BufferFreeSlot();
    BufferStore(id, new Buffer_Standard(data, size, eBufferKind_Fixed, 1, owns));
    return id;
}

int32_t Buffer_Adopt(IBuffer* buffer)
{
    if (buffer == nullptr) return -1;
    const int32_t id = BufferFreeSlot();
    BufferStore(id, buffer);
    return id;
}

void Buffer_Delete(int32_t id)
{
    IBuffer* buffer = Buffer_Get(id);
    if (buffer == nullptr) return;
    g_BufferTable.slots[id] = nullptr;
    delete buffer;
}

bool Buffer_IsSame(int32_t id, uint32_t serial)
{
    const IBuffer* buffer = Buffer_Get(id);
    return buffer != nullptr && buffer->m_serial == serial;
}

uint8_t* Buffer_GetDataPointer(IBuffer* buffer) { return buffer->m_data; }

void Buffer_DeleteAll()
{
    for (int32_t i = 0; i < g_BufferTable.capacity; ++i) Buffer_Delete(i);
    MemoryManager_Free(g_BufferTable.slots);
    g_BufferTable.slots = nullptr;
    g_BufferTable.capacity = 0;
}
