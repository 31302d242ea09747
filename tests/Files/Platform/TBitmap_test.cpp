// TBitmap: pitches by format, the change counter, filling through Lock,
// loading BMP files (rows turned over and packed, palettes, bad headers),
// copies and attached blocks; BitmapLoader frames.
#include "Files/Platform/TBitmap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "Files/Support/Support_Stream.h"
#include "support/BmpFile.h"

namespace tbitmap_test {

std::vector<uint8_t> Bmp(int w, int h, int bits, const std::vector<uint8_t>& palette,
                         const std::vector<std::vector<uint8_t>>& rowsBottomUp)
{
    return BmpFile_Make(w, h, bits, palette, rowsBottomUp);
}

TEST(TBitmapTest, PitchFollowsFormatWithoutAlignmentAndLockFillsABlock)
{
    TBitmap b;
    EXPECT_EQ(b.GetChangeCounter(), -1);
    EXPECT_EQ(b.GetFormat(), BITMAP_FORMAT_32);
    b.SetWidth(3);
    b.SetHeight(2);
    EXPECT_EQ(b.GetChangeCounter(), 1);
    b.SetFormat(7);
    EXPECT_EQ(b.GetChangeCounter(), 2);
    EXPECT_EQ(b.GetPitch(), 12);
    uint8_t* row = nullptr;
    int32_t pitch = 0;
    uint8_t* pixels = b.Lock(1, &row, &pitch);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(row, pixels + 12);
    EXPECT_EQ(pitch, 12);
    EXPECT_EQ(b.GetBlockSize(), 24 + 52);
    EXPECT_EQ(pixels, b.GetBlock() + 52);

    const struct {
        int32_t format, width, pitch;
    } rows[] = {{1, 10, 1}, {2, 5, 2}, {3, 5, 5}, {4, 5, 10}, {5, 5, 10}, {6, 5, 15}, {7, 5, 20}, {99, 5, 20}};
    for (const auto& r : rows) {
        TBitmap t;
        t.SetFormat(r.format);
        t.SetWidth(r.width);
        EXPECT_EQ(t.GetPitch(), r.pitch) << r.format;
    }
    EXPECT_EQ(TBitmap_FormatFromBitCount(24), BITMAP_FORMAT_24);
    EXPECT_EQ(TBitmap_FormatFromBitCount(12), BITMAP_FORMAT_32);
    EXPECT_EQ(b.GetReserved(), 0);
}

TEST(TBitmapTest, A24BitFileLoadsWithItsLastStoredRowFirstAndRowsPacked)
{
    // 2 x 2: each file row is 6 bytes of pixels and 2 of padding.
    const std::vector<uint8_t> f = Bmp(2, 2, 24, {}, {{1, 2, 3, 4, 5, 6, 0xEE, 0xEE}, {7, 8, 9, 10, 11, 12, 0xEE, 0xEE}});
    CByteStream stream;
    stream.WriteBytes(f.data(), static_cast<int32_t>(f.size()));
    stream.SetPosition(0);
    TBitmap b;
    b.LoadFromStream(&stream);
    ASSERT_NE(b.GetPixels(), nullptr);
    EXPECT_EQ(b.GetWidth(), 2);
    EXPECT_EQ(b.GetHeight(), 2);
    EXPECT_EQ(b.GetFormat(), BITMAP_FORMAT_24);
    EXPECT_EQ(b.GetPitch(), 6);
    EXPECT_EQ(std::vector<uint8_t>(b.GetPixels(), b.GetPixels() + 12),
              (std::vector<uint8_t>{7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(b.GetBlockKind(), TBitmap::BlockKind::File);

    // A copy reads the header as the file's.
    TBitmap copy;
    copy.CopyFrom(&b);
    EXPECT_EQ(copy.GetWidth(), 2);
    EXPECT_EQ(copy.GetPitch(), 6);
    EXPECT_EQ(std::memcmp(copy.GetPixels(), b.GetPixels(), 12), 0);
}

TEST(TBitmapTest, An8BitFileBecomesOpaque32BitThroughItsPalette)
{
    const std::vector<uint8_t> palette = {10, 20, 30, 0, 40, 50, 60, 0};
    TBitmap b;
    std::vector<uint8_t> f = Bmp(3, 1, 8, palette, {{1, 0, 1, 0}});
    b.LoadFromMemory(f.data(), static_cast<int64_t>(f.size()));
    ASSERT_NE(b.GetPixels(), nullptr);
    EXPECT_EQ(b.GetFormat(), BITMAP_FORMAT_32);
    EXPECT_EQ(b.GetPitch(), 12);
    EXPECT_EQ(std::vector<uint8_t>(b.GetPixels(), b.GetPixels() + 12),
              (std::vector<uint8_t>{40, 50, 60, 255, 10, 20, 30, 255, 40, 50, 60, 255}));
    // An index beyond the palette leaves the bitmap empty.
    f = Bmp(3, 1, 8, palette, {{1, 2, 1, 0}});
    TBitmap bad;
    bad.LoadFromMemory(f.data(), static_cast<int64_t>(f.size()));
    EXPECT_EQ(bad.GetPixels(), nullptr);
}

TEST(TBitmapTest, HeadersThatDoNotFitTheirBytesLeaveTheBitmapEmpty)
{
    const std::vector<uint8_t> good = Bmp(4, 4, 32, {}, std::vector<std::vector<uint8_t>>(4, std::vector<uint8_t>(16, 1)));
    struct Change {
        const char* what;
        size_t at;
        uint32_t value;
    } changes[] = {{"pixel offset past the end", 10, 5000}, {"pixel offset inside the header", 10, 20},
                   {"height past the bytes", 22, 100},     {"negative width", 18, 0xFFFFFFFFu},
                   {"huge width", 18, 0x7FFFFFFFu}};
    for (const Change& c : changes) {
        std::vector<uint8_t> f = good;
        BmpFile_Put32(f, c.at, c.value);
        TBitmap b;
        b.LoadFromMemory(f.data(), static_cast<int64_t>(f.size()));
        EXPECT_EQ(b.GetPixels(), nullptr) << c.what;
    }
    // Sizes whose products pass 64 bits.
    std::vector<uint8_t> f = good;
    BmpFile_Put32(f, 18, 0x62626276u);
    BmpFile_Put32(f, 22, 0x62626262u);
    BmpFile_Put32(f, 28, 0x6262u);
    TBitmap overflowing;
    overflowing.LoadFromMemory(f.data(), static_cast<int64_t>(f.size()));
    EXPECT_EQ(overflowing.GetPixels(), nullptr);

    TBitmap truncated, notBmp;
    truncated.LoadFromMemory(good.data(), 40);
    EXPECT_EQ(truncated.GetPixels(), nullptr);
    const uint8_t png[] = {0x89, 'P', 'N', 'G'};
    notBmp.LoadFromMemory(png, 4);
    EXPECT_EQ(notBmp.GetPixels(), nullptr);
    EXPECT_EQ(notBmp.GetChangeCounter(), -1);
}

TEST(TBitmapTest, CopiesKeepTheSizeOfLockedBlocksAndLoaderFramesOwnTheirPixels)
{
    TBitmap locked;
    locked.SetFormat(BITMAP_FORMAT_32);
    locked.SetWidth(2);
    locked.SetHeight(1);
    uint8_t* p = locked.Lock(0, nullptr, nullptr);
    p[4] = 0x55;
    TBitmap copy;
    copy.CopyFrom(&locked);
    EXPECT_EQ(copy.GetWidth(), 2);
    EXPECT_EQ(copy.GetHeight(), 1);
    EXPECT_EQ(copy.GetPitch(), 8);
    ASSERT_NE(copy.GetPixels(), nullptr);
    EXPECT_EQ(copy.GetPixels()[4], 0x55);
    copy.FreePixels();
    EXPECT_EQ(copy.GetPixels(), nullptr);

    const uint32_t words[] = {0x11223344u, 0x55667788u, 1, 2, 3, 4};
    std::unique_ptr<BitmapLoader> loader(BitmapLoader_Create(words, 3, 2));
    ASSERT_NE(loader, nullptr);
    EXPECT_FALSE(loader->IsAnimated());
    EXPECT_EQ(loader->GetFrameCount(), 1);
    EXPECT_EQ(loader->CreateFrame(1), nullptr);
    std::unique_ptr<TBitmap> frame(loader->CreateFrame(0));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetWidth(), 3);
    EXPECT_EQ(frame->GetHeight(), 2);
    EXPECT_EQ(frame->GetFormat(), BITMAP_FORMAT_32);
    EXPECT_EQ(frame->GetChangeCounter(), -1);
    EXPECT_EQ(std::memcmp(frame->GetPixels(), words, sizeof words), 0);
    TBitmap copyOfFrame;
    copyOfFrame.CopyFrom(frame.get());
    EXPECT_EQ(copyOfFrame.GetPitch(), 12);
    EXPECT_EQ(std::memcmp(copyOfFrame.GetPixels(), words, sizeof words), 0);
}

} // namespace tbitmap_test
