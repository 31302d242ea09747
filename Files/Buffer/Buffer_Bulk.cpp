// IBuffer's bulk operations: copies between buffers and memory, filling,
// digests, base64, files and surface pixels. None of them aligns or moves the
// buffer's position.
#include <algorithm>
#include <cstring>

#include "Files/Buffer/Buffer_Main.h"
#include "Files/Buffer/Buffer_SurfacePixels.h"
#include "Files/Graphics/Graphics_Services.h"
#include "Files/Graphics/Graphics_Surface.h"
#include "Files/Support/LoadSave.h"
#include "Files/Support/Support_Base64.h"
#include "Files/Support/Support_Hash.h"
#include "Platform/MemoryManager.h"

namespace buffer_bulk_detail {

inline int64_t BulkMod(int64_t a, int64_t m)
{
    const int64_t r = a % m;
    return r < 0 ? r + m : r;
}

// The bytes of a range following the range rule: count below 0 is the whole
// buffer; a wrapping range runs on from 0, any other is clipped to the end.
template <typename Visit>
void BulkVisitRange(const IBuffer* b, int32_t offset, int32_t count, Visit&& visit)
{
    const int64_t size = b->m_size;
    if (size <= 0) return;
    int64_t n = count < 0 ? size : count;
    if (b->m_kind == eBufferKind_Wrap) {
        int64_t at = BulkMod(offset, size);
        while (n > 0) {
            const int64_t piece = std::min(n, size - at);
            visit(b->m_data + at, size_t(piece));
            n -= piece;
            at = 0;
        }
        return;
    }
    const int64_t at = std::clamp<int64_t>(offset, 0, size - 1);
    n = std::min(n, size - at);
    if (n > 0) visit(b->m_data + at, size_t(n));
}

void BulkRaiseUsed(IBuffer* b, int64_t end)
{
    if (end > b->m_usedSize) b->m_usedSize = int32_t(std::min<int64_t>(end, b->m_size));
}

// The source side of a copy out of memory of sourceLength bytes (above 0): where it starts and how many bytes
// it gives. Count below 0 is the whole source. A wrapping source takes the offset modulo its length and stops
// counting as wrapping when the bytes fit before its end; any other is clamped and clipped to its end.
void BulkSourceRange(int32_t sourceLength, int32_t sourceOffset, int32_t count, bool* sourceWraps, int64_t* so,
                     int64_t* n)
{
    *n = count < 0 ? sourceLength : count;
    *so = sourceOffset;
    if (*sourceWraps) {
        *so = BulkMod(*so, sourceLength);
        if (*so + *n <= sourceLength) *sourceWraps = false;
    } else {
        *so = std::clamp<int64_t>(*so, 0, sourceLength - 1);
        *n = std::min<int64_t>(*n, sourceLength - *so);
    }
}

} // namespace buffer_bulk_detail

using namespace buffer_bulk_detail;

// ---- Copies between buffers and memory ------------------------------------------------------

int32_t Buffer_CopyFromMemory(IBuffer* destination, const void* source, int32_t sourceLength, int32_t sourceOffset,
                              int32_t count, int32_t destinationOffset, bool grow, bool destinationWraps,
                              bool sourceWraps)
{
    if (destination == nullptr || source == nullptr || sourceLength <= 0) return -1;
    const auto* src = static_cast<const uint8_t*>(source);
    int64_t n = 0;
    int64_t so = 0;
    BulkSourceRange(sourceLength, sourceOffset, count, &sourceWraps, &so, &n);
    int64_t dof = destinationOffset;
    if (grow) {
        if (dof < 0) dof = 0;
        if (dof + n > BUFFER_MAX_SIZE) return -1;
        if (dof + n > destination->m_size) destination->Resize(int32_t(dof + n));
    } else {
        if (destination->m_size <= 0) return -1;
        if (destinationWraps) {
            dof = BulkMod(dof, destination->m_size);
        } else {
            if (dof < 0) dof = 0;
            if (dof >= destination->m_size) return -1;
            n = std::min<int64_t>(n, destination->m_size - dof);
        }
    }
    if (!destinationWraps && !sourceWraps) {
        if (n > 0) std::memmove(destination->m_data + dof, src + so, size_t(n));
        BulkRaiseUsed(destination, dof + n);
        return int32_t(dof + n);
    }
    const int64_t dsize = destination->m_size;
    while (n > 0) {
        const int64_t piece = std::min({n, dsize - dof, int64_t(sourceLength) - so});
        std::memmove(destination->m_data + dof, src + so, size_t(piece));
        BulkRaiseUsed(destination, dof + piece);
        dof = (dof + piece) % dsize;
        so = (so + piece) % sourceLength;
        n -= piece;
    }
    return int32_t(dof);
}

int32_t Buffer_CopyToMemory(void* destination, int32_t destinationLength, const void* source, int32_t sourceLength,
                            int32_t sourceOffset, int32_t count, int32_t destinationOffset, bool destinationWraps,
                            bool sourceWraps)
{
    if (destination == nullptr || source == nullptr || destinationLength <= 0 || sourceLength <= 0) return -1;
    auto* dst = static_cast<uint8_t*>(destination);
    const auto* src = static_cast<const uint8_t*>(source);
    int64_t n = 0;
    int64_t so = 0;
    BulkSourceRange(sourceLength, sourceOffset, count, &sourceWraps, &so, &n);
    int64_t dof = destinationOffset;
    if (destinationWraps) {
        dof = BulkMod(dof, destinationLength);
    } else {
        if (dof < 0) dof = 0;
        if (dof >= destinationLength) return -1;
        n = std::min<int64_t>(n, destinationLength - dof);
    }
    if (!destinationWraps && !sourceWraps) {
        if (n > 0) std::memmove(dst + dof, src + so, size_t(n));
        return int32_t(dof + n);
    }
    while (n > 0) {
        const int64_t piece = std::min({n, int64_t(destinationLength) - dof, int64_t(sourceLength) - so});
        std::memmove(dst + dof, src + so, size_t(piece));
        dof = (dof + piece) % destinationLength;
        so = (so + piece) % sourceLength;
        n -= piece;
    }
    return int32_t(dof);
}

bool IBuffer::ExtractRange(uint8_t** out, int32_t* outLength, int32_t offset, int32_t count) const
{
    *out = nullptr;
    *outLength = 0;
    if (m_size <= 0) return true;
    const int64_t at = std::clamp<int64_t>(offset, 0, m_size - 1);
    int64_t n = count < 0 ? m_size : count;
    n = std::min<int64_t>(n, m_size - at);
    if (n > 0) {
        *out = static_cast<uint8_t*>(MEM_ALLOC_CLEAR(size_t(n)));
        std::memcpy(*out, m_data + at, size_t(n));
    }
    *outLength = int32_t(n);
    return true;
}

bool IBuffer::CopyIn(const void* block, int32_t length, int32_t sourceOffset, int32_t count, int32_t destinationOffset)
{
    Buffer_CopyFromMemory(this, block, length, sourceOffset, count, destinationOffset,
                          m_kind == eBufferKind_Grow || m_size == 0, m_kind == eBufferKind_Wrap, false);
    return true;
}

void IBuffer::Copy(int32_t sourceOffset, int32_t count, IBuffer* destination, int32_t destinationOffset)
{
    if (destination == nullptr) return;
    const bool grow = destination->m_kind == eBufferKind_Grow || destination->m_size == 0;
    if (destination == this && m_size > 0) {
        // Copying inside one buffer: the source bytes are taken first, since
        // growing the buffer moves its block.
        auto* copy = static_cast<uint8_t*>(MEM_ALLOC(size_t(m_size)));
        std::memcpy(copy, m_data, size_t(m_size));
        Buffer_CopyFromMemory(this, copy, m_size, sourceOffset, count, destinationOffset, grow,
                              m_kind == eBufferKind_Wrap, m_kind == eBufferKind_Wrap);
        MemoryManager_Free(copy);
        return;
    }
    Buffer_CopyFromMemory(destination, m_data, m_size, sourceOffset, count, destinationOffset, grow,
                          destination->m_kind == eBufferKind_Wrap, m_kind == eBufferKind_Wrap);
}

// ---- Files ---------------------------------------------------------------------------------

bool IBuffer::Save(const char* name, int32_t offset, int32_t count)
{
    uint8_t* block = nullptr;
    int32_t length = 0;
    ExtractRange(&block, &length, offset, count);
    const bool written = LoadSave_WriteFile(name, block, length);
    MemoryManager_Free(block);
    return written;
}

bool IBuffer::Load(const char* name, int32_t sourceOffset, int32_t count, int32_t destinationOffset)
{
    if (name == nullptr) return false;
    if (std::strncmp(name, "http://", 7) == 0 || std::strncmp(name, "https://", 8) == 0) return false;
    uint32_t length = 0;
    uint8_t* bytes = nullptr;
    if (LoadSave_SaveFileExists(name)) bytes = LoadSave_ReadSaveFile(name, &length);
    else if (LoadSave_BundleFileExists(name)) bytes = LoadSave_ReadBundleFile(name, &length);
    else return false;
    if (bytes == nullptr) return false;
    // Files beyond what a buffer can hold are taken up to that size.
    const int32_t taken = length > uint32_t(BUFFER_MAX_SIZE) ? BUFFER_MAX_SIZE : int32_t(length);
    CopyIn(bytes, taken, sourceOffset, count, destinationOffset);
    MemoryManager_Free(bytes);
    return true;
}

// ---- Base64 and digests ----------------------------------------------------------------------

void IBuffer::Base64Encode(ScriptValue* out, int32_t offset, int32_t count)
{
    if (out == nullptr) return;
    uint8_t* block = nullptr;
    int32_t length = 0;
    ExtractRange(&block, &length, offset, count);
    char* text = static_cast<char*>(MEM_ALLOC(Base64_EncodedSize(size_t(length))));
    Base64_Encode(block, size_t(length), text);
    MemoryManager_Free(block);
    ScriptValue_Free(out);
    ScriptValue_TakeString(out, text);
}

bool IBuffer::Base64Decode(const char* text, int32_t offset, int32_t count)
{
    if (text == nullptr) return false;
    const size_t blockLength = 3 * std::strlen(text) / 4 + 4;
    if (blockLength > size_t(BUFFER_MAX_SIZE)) return false;
    auto* block = static_cast<uint8_t*>(MEM_ALLOC_CLEAR(blockLength));
    Base64_Decode(text, blockLength, block, false);
    // With count -1 the whole block goes in: the decoded bytes and the
    // zeros after them.
    CopyIn(block, int32_t(blockLength), 0, count, offset);
    MemoryManager_Free(block);
    return true;
}

void IBuffer::Md5(ScriptValue* out, int32_t offset, int32_t count)
{
    if (out == nullptr || m_size == 0) return;
    SMd5Context ctx;
    Md5_Start(&ctx);
    BulkVisitRange(this, offset, count, [&](const uint8_t* p, size_t n) { Md5_Feed(&ctx, p, n); });
    Md5_Finish(&ctx);
    char* text = static_cast<char*>(MEM_ALLOC(33));
    Md5_DigestText(&ctx, text);
    ScriptValue_Free(out);
    ScriptValue_TakeString(out, text);
}

void IBuffer::Sha1(ScriptValue* out, int32_t offset, int32_t count)
{
    if (out == nullptr) return;
    SSha1Context ctx;
    Sha1_Start(&ctx);
    BulkVisitRange(this, offset, count, [&](const uint8_t* p, size_t n) { Sha1_Feed(&ctx, p, n); });
    Sha1_Finish(&ctx);
    char* text = static_cast<char*>(MEM_ALLOC(41));
    Sha1_DigestText(&ctx, text);
    ScriptValue_Free(out);
    ScriptValue_TakeString(out, text);
}

// ---- Fill --------------------------------------------------------------------------------------

void IBuffer::Fill(int32_t offset, int32_t count, int type, const ScriptValue* value, int32_t stride, bool zeroGaps)
{
    if (m_size <= 0 || type == eBuffer_F16 || type == eBuffer_U64 || type < eBuffer_U8 || type > eBuffer_Text) return;
    // The value's bytes, formed as a write forms them.
    uint8_t number[8];
    const uint8_t* bytes = nullptr;
    int32_t length = 0;
    {
        IBuffer probe(number, 8, eBufferKind_Fixed, 1, false);
        if (type == eBuffer_String || type == eBuffer_Text) {
            if (value == nullptr || value->Kind() != KIND_STRING) return;
            const char* text = value->str != nullptr ? value->str : "";
            bytes = reinterpret_cast<const uint8_t*>(text);
            length = int32_t(std::min<size_t>(std::strlen(text) + (type == eBuffer_String ? 1 : 0), BUFFER_MAX_SIZE));
        } else {
            if (value == nullptr || probe.Write(type, value) != 0) return;
            bytes = number;
            length = probe.m_position;
        }
    }
    int64_t n = count < 0 ? m_size : count;
    int64_t at = offset;
    const bool wraps = m_kind == eBufferKind_Wrap;
    if (wraps) {
        at = BulkMod(at, m_size);
    } else {
        if (at < 0 || at >= m_size) return;
        n = std::min<int64_t>(n, m_size - at);
    }
    if (stride > 0 && length > stride) length = stride;

    int64_t covered = 0;
    bool wrapped = false;
    const int64_t start = at;
    auto advance = [&](int64_t k) {
        at += k;
        if (at >= m_size) {
            at -= m_size;
            wrapped = true;
        }
    };
    while (covered < n) {
        const bool mayStart = stride > 0 ? (covered % stride) == 0 : (at % m_alignment) == 0;
        if (mayStart && length > 0 && length <= n - covered) {
            for (int32_t i = 0; i < length;) {
                const int64_t piece = std::min<int64_t>(length - i, m_size - at);
                std::memcpy(m_data + at, bytes + i, size_t(piece));
                i += int32_t(piece);
                advance(piece);
            }
            covered += length;
        } else {
            if (zeroGaps) m_data[at] = 0;
            advance(1);
            ++covered;
        }
    }
    BulkRaiseUsed(this, wrapped ? m_size : start + n);
}

// ---- Surfaces -------------------------------------------------------------------------------------

bool Buffer_StorePixelRows(IBuffer* buffer, const uint8_t* pixels, int32_t w, int32_t h, int32_t offset,
                           int32_t modulo)
{
    if (buffer == nullptr || pixels == nullptr || w <= 0 || h <= 0) return false;
    const int64_t row = int64_t(w) * 4;
    const int64_t pitch = row + modulo;
    // Every row must lie inside the buffer (the first and the last suffice).
    const int64_t first = offset;
    const int64_t last = offset + (h - 1) * pitch;
    if (std::min(first, last) < 0 || std::max(first, last) + row > buffer->m_size) return false;
    for (int64_t r = 0; r < h; ++r) std::memcpy(buffer->m_data + offset + r * pitch, pixels + r * row, size_t(row));
    BulkRaiseUsed(buffer, std::max(first, last) + row);
    return true;
}

void IBuffer::GetSurface(int surface, int /*mode*/, int32_t offset, int32_t modulo)
{
    if (!Surface_Exists(surface)) return;
    const int32_t w = Surface_GetWidth(surface);
    const int32_t h = Surface_GetHeight(surface);
    if (w <= 0 || h <= 0) return;
    const int64_t bytes = int64_t(w) * h * 4;
    if (int64_t(offset) + h * (int64_t(w) * 4 + modulo) - modulo > m_size || bytes > BUFFER_MAX_SIZE) return;
    auto* pixels = static_cast<uint8_t*>(MEM_ALLOC(size_t(bytes)));
    if (Surface_ReadPixels(surface, pixels, int32_t(bytes))) Buffer_StorePixelRows(this, pixels, w, h, offset, modulo);
    MemoryManager_Free(pixels);
}

void IBuffer::SetSurface(int surface, int32_t offset, int32_t /*modulo*/)
{
    if (!Surface_Exists(surface)) return;
    const int32_t w = Surface_GetWidth(surface);
    const int32_t h = Surface_GetHeight(surface);
    if (w <= 0 || h <= 0 || offset < 0) return;
    const int64_t bytes = int64_t(w) * h * 4;
    if (int64_t(offset) + bytes > m_size) return;
    Surface_WritePixels(surface, m_data + offset, int32_t(bytes));
}
