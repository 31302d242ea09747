// IBuffer: the runner's byte buffer. A block of memory with a size, one read
// and write position, an alignment and a kind that decides what happens at
// the end of the block (fixed, grow, wrap, fast, vertex). Scripts reach
// buffers by id through the buffer table; the runner's own code (file
// handles, saved games, HTTP bodies, buffer sounds) uses the same class.
//
// Result codes of the operations: 0 done, -1 type not supported or no text,
// -2 no room or at the end, -4 a fast buffer given a type other than u8; -3
// is the value a read gives when nothing could be read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "Files/Base/Value.h"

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

enum EBufferKind : int32_t {
    eBufferKind_Fixed = 0,
    eBufferKind_Grow = 1,
    eBufferKind_Wrap = 2,
    eBufferKind_Fast = 3,
    eBufferKind_VBuffer = 4,
};

enum EBufferSeek : int {
    eBufferSeek_Start = 0,
    eBufferSeek_Relative = 1,
    eBufferSeek_End = 2,
};

// No buffer grows beyond this many bytes, and no position lies beyond it, so
// position arithmetic never overflows 32 bits.
constexpr int32_t BUFFER_MAX_SIZE = 0x7FFFFFFF - 1024;

// Size in bytes of a data type (0 for the variable-length texts and for type
// numbers outside the table).
int32_t BufferType_SizeOf(int type);
// The alignment a request becomes: its low nine bits rounded up to a power of
// two (0 and 1 give 1, 3 gives 4, 300 gives 512, 512 and 1024 give 1).
int32_t Buffer_AlignmentOf(int32_t requested);

class IBuffer {
public:
    // The empty buffer: no block, size 0, a grow buffer of alignment 1.
    IBuffer();
    // size bytes, cleared; a negative size counts as 0.
    IBuffer(int32_t size, int32_t kind, int32_t alignment);
    // Over memory the caller supplies (no copy); owns says whether the buffer
    // frees it.
    IBuffer(void* data, int32_t size, int32_t kind, int32_t alignment, bool owns);
    virtual ~IBuffer();
    IBuffer(const IBuffer&) = delete;
    IBuffer& operator=(const IBuffer&) = delete;

    // ---- Typed access ----
    // Writes a value as the type at the position (aligned first).
    virtual int Write(int type, const ScriptValue* value);
    // Reads a value of the type into out (real -3 when nothing could be read).
    virtual int Read(int type, ScriptValue* out);
    // Moves the position (base 0 start, 1 relative, 2 from the end); returns it.
    virtual int32_t Seek(int base, int32_t offset);
    // Reads or writes at an offset without alignment; the position stays.
    virtual void Peek(int32_t offset, int type, ScriptValue* out);
    virtual void Poke(int32_t offset, int type, const ScriptValue* value);

    // ---- Bulk operations (Buffer_Bulk.cpp) ----
    // Writes [offset, offset + count) to a file through the save-location
    // mapping (count below 0: the whole buffer); true when written.
    virtual bool Save(const char* name, int32_t offset, int32_t count);
    // Copies a file's bytes from sourceOffset (count bytes, -1 all) into the
    // buffer at destinationOffset; true when a file was read.
    virtual bool Load(const char* name, int32_t sourceOffset, int32_t count, int32_t destinationOffset);
    virtual void Base64Encode(ScriptValue* out, int32_t offset, int32_t count);
    virtual bool Base64Decode(const char* text, int32_t offset, int32_t count);
    virtual void Md5(ScriptValue* out, int32_t offset, int32_t count);
    virtual void Sha1(ScriptValue* out, int32_t offset, int32_t count);
    // New size n, the kept bytes copied and the rest cleared. A negative size,
    // and size 0 for a wrap buffer, are refused (nothing changes).
    virtual void Resize(int32_t n);
    virtual void Copy(int32_t sourceOffset, int32_t count, IBuffer* destination, int32_t destinationOffset);
    virtual void Fill(int32_t offset, int32_t count, int type, const ScriptValue* value, int32_t stride,
                      bool zeroGaps);
    virtual void GetSurface(int surface, int mode, int32_t offset, int32_t modulo);
    virtual void SetSurface(int surface, int32_t offset, int32_t modulo);

    // ---- Texts and raw blocks ----
    // A text as type 11; a null text is written as the one-character text of code 4.
    int WriteString(const char* text);
    // A new text read as type 11, or null (the code-4 text, or nothing read).
    char* ReadString();
    // Raw bytes, no alignment; the count of bytes written or read.
    int32_t WriteBlock(const void* data, int32_t size, int32_t count);
    int32_t ReadBlock(void* destination, int32_t size, int32_t count);
    void AddUser() { ++m_users; }
    void RemoveUser() { if (m_users > 0) --m_users; }

    // A new cleared block (memory manager) with a copy of the clipped range;
    // the caller frees it. An empty buffer gives no block and length 0.
    bool ExtractRange(uint8_t** out, int32_t* outLength, int32_t offset, int32_t count) const;
    // Copies bytes in at destinationOffset, growing a grow (or empty) buffer.
    bool CopyIn(const void* block, int32_t length, int32_t sourceOffset, int32_t count, int32_t destinationOffset);

    // ---- Numbers for runner code (saved games, state dumps) ----
    // A number written as the type (a text type gives -1).
    template <typename T, typename = std::enable_if_t<std::is_arithmetic_v<T> || std::is_enum_v<T>>>
    int Write(int type, T number)
    {
        return WriteNumber(type, static_cast<double>(number));
    }
    int WriteNumber(int type, double number);
    // The 8 bytes of the value as type 12.
    int WriteU64(uint64_t bits);
    // A number of the type; 0 when fewer bytes than the type's size are left
    // before the end of the written data (nothing is taken then).
    double Read(int type);
    uint64_t ReadU64();
    // Bytes from the position to the end of the written data.
    size_t BytesLeft() const { return m_position < m_usedSize ? size_t(m_usedSize - m_position) : 0; }

    // ---- State ----
    int32_t Size() const { return m_size; }
    int32_t UsedSize() const { return m_usedSize; }
    int32_t Position() const { return m_position; }
    int32_t Kind() const { return m_kind; }
    int32_t Alignment() const { return m_alignment; }
    int32_t Users() const { return m_users; }
    uint8_t* Data() const { return m_data; }

    uint8_t* m_block = nullptr;    // the allocation
    int32_t m_allocated = 0;       // its size: size plus alignment
    uint8_t* m_data = nullptr;     // the first byte: the block rounded up to the alignment
    int32_t m_size = 0;
    int32_t m_alignment = 1;
    int32_t m_kind = eBufferKind_Grow;
    int32_t m_position = 0;
    int32_t m_usedSize = 0;        // end of the written data, never above the size
    int32_t m_wrapPhase = 0;       // wrap buffers: stream offset of byte 0 modulo the alignment
    int32_t m_users = 0;           // buffer sounds made over it; scripts cannot delete it meanwhile
    ScriptValue m_scratch{};       // passes texts to Write and from Read
    uint8_t m_ownsMemory = 1;
    uint32_t m_serial = 0;         // creation stamp given by the buffer table

protected:
    void AlignPosition();
    void ReduceWrap();
    void Allocate(int32_t size);
    void StoreBytes(int32_t at, const uint8_t* bytes, int32_t length);
    void TakeBytes(int32_t at, uint8_t* bytes, int32_t length) const;
};

// Kinds 0, 1, 2 and 4.
class Buffer_Standard : public IBuffer {
public:
    using IBuffer::IBuffer;
    ~Buffer_Standard() override;
};

// Kind 3: single bytes only, no alignment, growth or wrap.
class Buffer_Fast : public IBuffer {
public:
    using IBuffer::IBuffer;
    using IBuffer::Read;
    using IBuffer::Write;
    ~Buffer_Fast() override;
    int Write(int type, const ScriptValue* value) override;
    int Read(int type, ScriptValue* out) override;
    void Peek(int32_t offset, int type, ScriptValue* out) override;
    void Poke(int32_t offset, int type, const ScriptValue* value) override;
};

// The buffer of the saved-game writer and reader: an empty grow buffer of
// alignment 1 that appends as it is written; seek back to 0 to read it.
class CGrowBuffer : public Buffer_Standard {
public:
    CGrowBuffer() : Buffer_Standard() {}
};

// ---- The buffer table ------------------------------------------------------------
// The buffer of an id, or null (negative, beyond the table, or an empty slot).
IBuffer* Buffer_Get(int32_t id);
// A new buffer in the lowest free slot. A kind outside 0..4 raises the script
// error "Unknown buffer type, ..." and gives the free slot's id with nothing
// in it; a wrap buffer of size 0 (or less) is refused with -1.
int32_t Buffer_Create(int32_t size, int32_t kind, int32_t alignment);
// A fixed buffer of alignment 1 over the caller's memory (no copy).
int32_t Buffer_CreateFromMemory(void* data, int32_t size, bool owns);
// Puts an existing buffer (the table takes it) into the lowest free slot.
int32_t Buffer_Adopt(IBuffer* buffer);
// Destroys the buffer of the slot, if any, and empties the slot.
void Buffer_Delete(int32_t id);
// True while the id still names the very buffer that had the stamp.
bool Buffer_IsSame(int32_t id, uint32_t serial);
uint8_t* Buffer_GetDataPointer(IBuffer* buffer);
// Deletes every buffer (tests; a new run of the test process).
void Buffer_DeleteAll();

// ---- Copies between buffers and memory (Buffer_Bulk.cpp) ---------------------------
// Copies count bytes (-1: the source length) from source[sourceOffset] into
// the buffer at destinationOffset; the offset after the last byte, or -1.
int32_t Buffer_CopyFromMemory(IBuffer* destination, const void* source, int32_t sourceLength, int32_t sourceOffset,
                              int32_t count, int32_t destinationOffset, bool grow, bool destinationWraps,
                              bool sourceWraps);
// Copies a range of a buffer's bytes into a plain block.
int32_t Buffer_CopyToMemory(void* destination, int32_t destinationLength, const void* source, int32_t sourceLength,
                            int32_t sourceOffset, int32_t count, int32_t destinationOffset, bool destinationWraps,
                            bool sourceWraps);
// The pixels of a w x h surface (4 bytes each, rows packed) into the buffer,
// row r at offset + r * (w * 4 + modulo); false when they do not fit.
bool Buffer_StorePixelRows(IBuffer* buffer, const uint8_t* pixels, int32_t w, int32_t h, int32_t offset,
                           int32_t modulo);
