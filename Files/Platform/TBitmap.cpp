// TBitmap and BitmapLoader: loading BMP files, filling bitmaps through Lock,
// copying and attaching blocks, and handing out frames of a decoded image.
#include "Files/Platform/TBitmap.h"

#include <cstring>

#include "Files/Support/Support_Stream.h"
#include "Platform/MemoryManager.h"

namespace {

uint32_t Get32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
void Put32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
void Put16(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

// Block header offsets (the BMP file's, less its two magic bytes).
constexpr int kPixelOffset = 8, kInfoSize = 12, kWidth = 16, kHeight = 20, kPlanes = 24, kBitCount = 26,
              kColoursUsed = 44;
constexpr int64_t kMaxBlock = INT32_MAX;

// A header of a 32-bit runner block: pixel offset 52, info header 40, the
// size, one plane, 32 bits, no compression.
void WriteRunnerHeader(uint8_t* block, int32_t width, int32_t height)
{
    Put32(block + kPixelOffset, BITMAP_HEADER_SIZE);
    Put32(block + kInfoSize, 40);
    Put32(block + kWidth, static_cast<uint32_t>(width));
    Put32(block + kHeight, static_cast<uint32_t>(height));
    Put16(block + kPlanes, 1);
    Put16(block + kBitCount, 32);
}

} // namespace

int32_t TBitmap_FormatFromBitCount(int32_t bits)
{
    switch (bits) {
    case 1: return BITMAP_FORMAT_1;
    case 4: return BITMAP_FORMAT_4;
    case 8: return BITMAP_FORMAT_8;
    case 15: return BITMAP_FORMAT_15;
    case 16: return BITMAP_FORMAT_16;
    case 24: return BITMAP_FORMAT_24;
    default: return BITMAP_FORMAT_32;
    }
}

int64_t TBitmap_PitchOf(int32_t width, int32_t format)
{
    switch (format) {
    case BITMAP_FORMAT_1: return width / 8;
    case BITMAP_FORMAT_4: return width / 2;
    case BITMAP_FORMAT_8: return width;
    case BITMAP_FORMAT_15:
    case BITMAP_FORMAT_16: return static_cast<int64_t>(width) * 2;
    case BITMAP_FORMAT_24: return static_cast<int64_t>(width) * 3;
    default: return static_cast<int64_t>(width) * 4;
    }
}

TBitmap::~TBitmap() { Clear(); }

void TBitmap::Clear()
{
    MemoryManager_Free(block);
    block = nullptr;
    pixels = nullptr;
    blockSize = 0;
    kind = BlockKind::None;
}

void TBitmap::UpdatePitch()
{
    const int64_t p = TBitmap_PitchOf(width, format);
    pitch = (p >= INT32_MIN && p <= INT32_MAX) ? static_cast<int32_t>(p) : 0;
}

void TBitmap::SetWidth(int32_t w)
{
    width = w;
    ++changeCounter;
    UpdatePitch();
}

void TBitmap::SetHeight(int32_t h)
{
    height = h;
    ++changeCounter;
    UpdatePitch();
}

void TBitmap::SetFormat(int32_t f)
{
    format = f;
    ++changeCounter;
    UpdatePitch();
}

uint8_t* TBitmap::Lock(int32_t row, uint8_t** rowPointer, int32_t* pitchOut)
{
    if (!block) {
        const int64_t bytes = static_cast<int64_t>(pitch) * height + BITMAP_HEADER_SIZE;
        if (pitch < 0 || height < 0 || bytes > kMaxBlock) return nullptr;
        block = static_cast<uint8_t*>(MEM_ALLOC_CLEAR(static_cast<size_t>(bytes)));
        Put32(block + kPixelOffset, BITMAP_HEADER_SIZE);
        pixels = block + BITMAP_HEADER_SIZE;
        blockSize = static_cast<int32_t>(bytes);
        kind = BlockKind::Locked;
    }
    if (pitchOut) *pitchOut = pitch;
    if (rowPointer) *rowPointer = pixels + static_cast<int64_t>(pitch) * row;
    return pixels;
}

bool TBitmap::ReadHeader()
{
    if (blockSize < BITMAP_HEADER_SIZE) return false;
    const int64_t offset = static_cast<int32_t>(Get32(block + kPixelOffset)) - (kind == BlockKind::File ? 2 : 0);
    width = static_cast<int32_t>(Get32(block + kWidth));
    height = static_cast<int32_t>(Get32(block + kHeight));
    format = TBitmap_FormatFromBitCount(Get16(block + kBitCount));
    UpdatePitch();
    if (width <= 0 || height <= 0 || offset < BITMAP_HEADER_SIZE || offset > blockSize) return false;
    if (static_cast<int64_t>(pitch) * height > blockSize - offset) return false;
    pixels = block + offset;
    return true;
}

void TBitmap::LoadFromStream(CByteStream* stream)
{
    if (!stream || stream->Position() >= stream->Size() || stream->Position() < 0) return;
    LoadFromMemory(stream->Memory() + stream->Position(), stream->Size() - stream->Position());
}

void TBitmap::LoadFromMemory(const uint8_t* data, int64_t size)
{
    if (!data || size < 2 || data[0] != 'B' || data[1] != 'M') return;
    Clear();
    ++changeCounter;
    width = height = 0;
    UpdatePitch();
    const int64_t fileBlock = size - 2;
    if (fileBlock < BITMAP_HEADER_SIZE || fileBlock > kMaxBlock) return;
    const uint8_t* header = data + 2;
    const int32_t w = static_cast<int32_t>(Get32(header + kWidth)), h = static_cast<int32_t>(Get32(header + kHeight));
    const int32_t bits = Get16(header + kBitCount);
    const int64_t offset = static_cast<int64_t>(Get32(header + kPixelOffset)) - 2;
    if (w <= 0 || h <= 0 || offset < BITMAP_HEADER_SIZE || offset > fileBlock) return;
    const int32_t f = TBitmap_FormatFromBitCount(bits);
    const int64_t rowBytes = TBitmap_PitchOf(w, f);
    // Rows in the file are padded to four bytes; the bitmap's are not.
    const int64_t fileStride = ((static_cast<int64_t>(w) * (bits ? bits : 32) + 31) / 32) * 4;
    // Compared by division: the header's sizes may multiply past 64 bits.
    if (fileStride <= 0 || rowBytes > fileStride || h > (fileBlock - offset) / fileStride) return;
    const int64_t packed = offset + rowBytes * h;
    if (packed > kMaxBlock) return;

    if (f == BITMAP_FORMAT_8) {
        // Palette entries (blue, green, red, unused) after the info header.
        const int64_t palette = 12 + static_cast<int64_t>(Get32(header + kInfoSize));
        int64_t colours = Get32(header + kColoursUsed);
        if (colours == 0 || colours > 256) colours = 256;
        if (palette < BITMAP_HEADER_SIZE || palette + colours * 4 > offset) return;
        const int64_t outBytes = static_cast<int64_t>(w) * h * 4 + BITMAP_HEADER_SIZE;
        if (outBytes > kMaxBlock) return;
        for (int32_t y = 0; y < h; ++y) {
            const uint8_t* src = header + offset + fileStride * y;
            for (int32_t x = 0; x < w; ++x)
                if (src[x] >= colours) return;
        }
        block = static_cast<uint8_t*>(MEM_ALLOC_CLEAR(static_cast<size_t>(outBytes)));
        std::memcpy(block, header, BITMAP_HEADER_SIZE);
        Put32(block + kPixelOffset, BITMAP_HEADER_SIZE);
        Put16(block + kBitCount, 32);
        for (int32_t y = 0; y < h; ++y) {
            const uint8_t* src = header + offset + fileStride * (h - 1 - y);
            uint8_t* dst = block + BITMAP_HEADER_SIZE + static_cast<int64_t>(w) * 4 * y;
            for (int32_t x = 0; x < w; ++x) {
                const uint8_t* entry = header + palette + src[x] * 4;
                dst[4 * x] = entry[0];
                dst[4 * x + 1] = entry[1];
                dst[4 * x + 2] = entry[2];
                dst[4 * x + 3] = 255;
            }
        }
        Describe(BlockKind::Runner, static_cast<int32_t>(outBytes), w, h, BITMAP_FORMAT_32, BITMAP_HEADER_SIZE);
        return;
    }

    // The header (and anything up to the pixels) as stored, then the rows
    // packed and turned over so that row 0 is the top.
    block = static_cast<uint8_t*>(MEM_ALLOC_CLEAR(static_cast<size_t>(packed)));
    std::memcpy(block, header, static_cast<size_t>(offset));
    for (int32_t y = 0; y < h; ++y)
        std::memcpy(block + offset + rowBytes * y, header + offset + fileStride * (h - 1 - y),
                    static_cast<size_t>(rowBytes));
    Describe(BlockKind::File, static_cast<int32_t>(packed), w, h, f, offset);
}

void TBitmap::Describe(BlockKind blockKind, int32_t size, int32_t w, int32_t h, int32_t f, int64_t pixelOffset)
{
    kind = blockKind;
    blockSize = size;
    width = w;
    height = h;
    format = f;
    UpdatePitch();
    pixels = block + pixelOffset;
}

void TBitmap::CopyFrom(const IBitmap* otherBitmap)
{
    const auto* other = dynamic_cast<const TBitmap*>(otherBitmap);
    Clear();
    ++changeCounter;
    if (!other) return;
    width = other->width;
    height = other->height;
    if (!other->block) return;
    block = static_cast<uint8_t*>(MEM_ALLOC(static_cast<size_t>(other->blockSize)));
    std::memcpy(block, other->block, static_cast<size_t>(other->blockSize));
    blockSize = other->blockSize;
    kind = other->kind;
    if (kind == BlockKind::Locked) {
        // A locked block's header holds no size: the other bitmap's fields hold.
        format = other->format;
        pitch = other->pitch;
        pixels = block + BITMAP_HEADER_SIZE;
    } else if (!ReadHeader()) {
        Clear();
        width = height = 0;
        UpdatePitch();
    }
}

void TBitmap::FreePixels()
{
    Clear();
    ++changeCounter;
}

void TBitmap::AttachBlock(uint8_t* newBlock, int32_t size)
{
    Clear();
    block = newBlock;
    blockSize = size;
    kind = BlockKind::Runner;
    if (!ReadHeader()) {
        Clear();
        width = height = 0;
        UpdatePitch();
        return;
    }
    format = BITMAP_FORMAT_32;
    UpdatePitch();
}

TBitmap* TBitmap_New() { return new TBitmap(); }

BitmapLoader::~BitmapLoader() { MemoryManager_Free(block); }

TBitmap* BitmapLoader::CreateFrame(int32_t n) const
{
    if (n < 0 || n >= frameCount || !block) return nullptr;
    auto* copy = static_cast<uint8_t*>(MEM_ALLOC(static_cast<size_t>(blockSize)));
    std::memcpy(copy, block, static_cast<size_t>(blockSize));
    TBitmap* frame = TBitmap_New();
    frame->AttachBlock(copy, blockSize);
    return frame;
}

BitmapLoader* BitmapLoader_Create(const uint32_t* pixels, int32_t width, int32_t height)
{
    if (!pixels || width <= 0 || height <= 0) return nullptr;
    const int64_t bytes = static_cast<int64_t>(width) * height * 4 + BITMAP_HEADER_SIZE;
    if (bytes > kMaxBlock) return nullptr;
    auto* block = static_cast<uint8_t*>(MEM_ALLOC_CLEAR(static_cast<size_t>(bytes)));
    WriteRunnerHeader(block, width, height);
    std::memcpy(block + BITMAP_HEADER_SIZE, pixels, static_cast<size_t>(bytes - BITMAP_HEADER_SIZE));
    return new BitmapLoader(block, static_cast<int32_t>(bytes));
}

bool Splash_ShowVideo(const char*, bool) { return true; }
bool Splash_ShowImage(const char*, int32_t) { return true; }
bool Splash_ShowText(const char*, int32_t) { return true; }
