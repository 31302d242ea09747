// The device-independent bitmap: a block laid out like a BMP file without its
// two magic bytes (file header rest, info header, then the pixels), with the
// width, height, pixel format and row pitch that describe it; and the source
// of bitmap frames over one decoded 32-bit image. Main thread only.
#pragma once

#include <cstdint>

class CByteStream;

// Pixel format codes.
enum : int32_t {
    BITMAP_FORMAT_1 = 1, BITMAP_FORMAT_4 = 2, BITMAP_FORMAT_8 = 3, BITMAP_FORMAT_15 = 4, BITMAP_FORMAT_16 = 5,
    BITMAP_FORMAT_24 = 6, BITMAP_FORMAT_32 = 7,
};
constexpr int32_t BITMAP_HEADER_SIZE = 52;

// 1, 4, 8, 15, 16, 24 bits give 1 .. 6; any other count gives 7.
int32_t TBitmap_FormatFromBitCount(int32_t bits);
// Bytes per row of a width in a format, without row alignment.
int64_t TBitmap_PitchOf(int32_t width, int32_t format);

class IBitmap {
public:
    virtual ~IBitmap() = default;
    virtual void LoadFromStream(CByteStream* stream) = 0;
    virtual void SetWidth(int32_t width) = 0;
    virtual int32_t GetWidth() const = 0;
    virtual void SetHeight(int32_t height) = 0;
    virtual int32_t GetHeight() const = 0;
    virtual void SetFormat(int32_t format) = 0;
    virtual int32_t GetFormat() const = 0;
    virtual uint8_t* Lock(int32_t row, uint8_t** rowPointer, int32_t* pitch) = 0;
    virtual void Unlock(uint8_t* pixels) = 0;
    virtual void CopyFrom(const IBitmap* other) = 0;
    virtual void FreePixels() = 0;
    virtual int32_t GetReserved() const = 0;
    virtual void AttachBlock(uint8_t* block, int32_t size) = 0;
};

class TBitmap : public IBitmap {
public:
    // Where the block's pixel offset counts from and how its size is known.
    enum class BlockKind : uint8_t {
        None,
        File,      // read from a BMP file: offset from the file start (2 before the block)
        Runner,    // built by the runner: offset from the block start, size recorded
        Locked,    // made by Lock: offset 52 from the block start; the header holds no size
    };

    TBitmap() = default;
    ~TBitmap() override;
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    // A BMP file from the stream's bytes after its position ("BM" first);
    // anything else, or a file whose header does not fit its bytes, leaves
    // the bitmap empty.
    void LoadFromStream(CByteStream* stream) override;
    // The same from bytes in memory.
    void LoadFromMemory(const uint8_t* data, int64_t size);
    void SetWidth(int32_t width) override;
    int32_t GetWidth() const override { return width; }
    void SetHeight(int32_t height) override;
    int32_t GetHeight() const override { return height; }
    void SetFormat(int32_t format) override;
    int32_t GetFormat() const override { return format; }
    // The pixel pointer (a cleared block is made when there is none), with
    // the address of `row` and the pitch; null when the size cannot be held.
    uint8_t* Lock(int32_t row, uint8_t** rowPointer, int32_t* pitch) override;
    void Unlock(uint8_t*) override {}
    void CopyFrom(const IBitmap* other) override;
    void FreePixels() override;
    int32_t GetReserved() const override { return reserved; }
    // Takes a 32-bit block built by the runner (pixel offset from its start).
    void AttachBlock(uint8_t* block, int32_t size) override;

    int32_t GetPitch() const { return pitch; }
    int32_t GetChangeCounter() const { return changeCounter; }
    uint8_t* GetPixels() const { return pixels; }
    const uint8_t* GetBlock() const { return block; }
    int32_t GetBlockSize() const { return blockSize; }
    BlockKind GetBlockKind() const { return kind; }

private:
    void UpdatePitch();
    void Clear();
    // Records what the block now holds and where its pixels start.
    void Describe(BlockKind blockKind, int32_t size, int32_t w, int32_t h, int32_t f, int64_t pixelOffset);
    // Reads width, height, format and pitch from the block's header and
    // points at its pixels by the block's convention.
    bool ReadHeader();

    uint8_t* block = nullptr;
    int32_t reserved = 0;
    uint8_t* pixels = nullptr;
    int32_t blockSize = 0;
    int32_t format = BITMAP_FORMAT_32;
    int32_t width = 0;
    int32_t height = 0;
    int32_t pitch = 0;
    int32_t changeCounter = -1;
    BlockKind kind = BlockKind::None;
};

class IBitmapLoader {
public:
    virtual ~IBitmapLoader() = default;
    virtual bool IsAnimated() const = 0;
    virtual int32_t GetFrameCount() const = 0;
    virtual TBitmap* CreateFrame(int32_t n) const = 0;
};

class BitmapLoader : public IBitmapLoader {
public:
    BitmapLoader(uint8_t* ownedBlock, int32_t size) : block(ownedBlock), blockSize(size) {}
    ~BitmapLoader() override;
    BitmapLoader(const BitmapLoader&) = delete;
    BitmapLoader& operator=(const BitmapLoader&) = delete;
    bool IsAnimated() const override { return false; }
    int32_t GetFrameCount() const override { return frameCount; }
    // Null when n is not a frame; else a new bitmap owning a copy of the image.
    TBitmap* CreateFrame(int32_t n) const override;

private:
    uint8_t* block;
    int32_t blockSize;
    int32_t frameCount = 1;
};

TBitmap* TBitmap_New();
// A loader over a copy of width x height 32-bit pixels; null when the size
// cannot be held.
BitmapLoader* BitmapLoader_Create(const uint32_t* pixels, int32_t width, int32_t height);

// The splash built-ins' platform part: nothing is shown; each answers true.
bool Splash_ShowVideo(const char* file, bool loop);
bool Splash_ShowImage(const char* file, int32_t milliseconds);
bool Splash_ShowText(const char* file, int32_t milliseconds);
