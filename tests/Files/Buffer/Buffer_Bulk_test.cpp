// IBuffer's bulk operations: copies, fill, digests, base64, files and the
// pixel rows of surfaces.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../Support/LoadSaveTestUtil.h"
#include "Files/Buffer/Buffer_Main.h"
#include "Platform/MemoryManager.h"
#include "support/ValueTestUtil.h"

namespace buffer_bulk_test {

std::vector<uint8_t> BulkBytes(const IBuffer& b) { return std::vector<uint8_t>(b.Data(), b.Data() + b.Size()); }

void BulkCount(IBuffer& b)
{
    for (int32_t i = 0; i < b.Size(); ++i) b.Data()[i] = uint8_t(i);
}

TEST(BufferBulk, CopiesFromMemory)
{
    const uint8_t ten[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    Buffer_Standard fixed(8, eBufferKind_Fixed, 1);
    EXPECT_EQ(Buffer_CopyFromMemory(&fixed, ten, 10, 0, -1, 4, false, false, false), 8);
    EXPECT_EQ(BulkBytes(fixed), (std::vector<uint8_t>{0, 0, 0, 0, 1, 2, 3, 4}));

    Buffer_Standard wrap(8, eBufferKind_Wrap, 1);
    EXPECT_EQ(Buffer_CopyFromMemory(&wrap, ten, 10, 0, 6, 6, false, true, false), 4);
    EXPECT_EQ(BulkBytes(wrap), (std::vector<uint8_t>{3, 4, 5, 6, 0, 0, 1, 2}));

    Buffer_Standard grow(4, eBufferKind_Grow, 1);
    EXPECT_EQ(Buffer_CopyFromMemory(&grow, ten, 10, 0, 3, 10, true, false, false), 13);
    EXPECT_EQ(grow.Size(), 13);

    // Nothing for a missing source, an empty one, or an offset past the end.
    EXPECT_EQ(Buffer_CopyFromMemory(&fixed, nullptr, 10, 0, -1, 0, false, false, false), -1);
    EXPECT_EQ(Buffer_CopyFromMemory(&fixed, ten, 0, 0, -1, 0, false, false, false), -1);
    EXPECT_EQ(Buffer_CopyFromMemory(&fixed, ten, 10, 0, -1, 8, false, false, false), -1);
}

TEST(BufferBulk, CopiesBetweenBuffersAndToMemory)
{
    Buffer_Standard source(8, eBufferKind_Wrap, 1);
    BulkCount(source);
    Buffer_Standard target(4, eBufferKind_Fixed, 1);
    source.Copy(6, 4, &target, 0);
    EXPECT_EQ(BulkBytes(target), (std::vector<uint8_t>{6, 7, 0, 1}));

    uint8_t out[4] = {};
    EXPECT_EQ(Buffer_CopyToMemory(out, 4, source.Data(), 8, 7, 3, 0, false, true), 3);
    EXPECT_EQ(out[0], 7);
    EXPECT_EQ(out[1], 0);
    EXPECT_EQ(out[2], 1);
    EXPECT_EQ(Buffer_CopyToMemory(out, 4, source.Data(), 8, 0, 2, 3, true, false), 1);   // wraps to 0
    EXPECT_EQ(out[3], 0);
    EXPECT_EQ(out[0], 1);

    // Inside one grow buffer the source bytes are taken before it grows.
    Buffer_Standard self(4, eBufferKind_Grow, 1);
    BulkCount(self);
    self.Copy(0, 4, &self, 6);
    EXPECT_EQ(BulkBytes(self), (std::vector<uint8_t>{0, 1, 2, 3, 0, 0, 0, 1, 2, 3}));
}

TEST(BufferBulk, Fill)
{
    Buffer_Standard aligned(10, eBufferKind_Fixed, 4);
    std::memset(aligned.Data(), 0x11, 10);
    ScriptValue ff;
    ScriptValue_SetReal(&ff, 255);
    aligned.Fill(0, 10, eBuffer_U8, &ff, -1, true);
    EXPECT_EQ(BulkBytes(aligned), (std::vector<uint8_t>{0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0}));

    Buffer_Standard packed(10, eBufferKind_Fixed, 1);
    std::memset(packed.Data(), 0x11, 10);
    ScriptValue one;
    ScriptValue_SetReal(&one, 1);
    packed.Fill(0, -1, eBuffer_U32, &one, -1, true);
    EXPECT_EQ(BulkBytes(packed), (std::vector<uint8_t>{1, 0, 0, 0, 1, 0, 0, 0, 0, 0}));

    // Gaps kept, a stride, a text, an empty text, a wrapping fill, refused types.
    std::memset(packed.Data(), 0x11, 10);
    packed.Fill(1, 7, eBuffer_U8, &one, 3, false);
    EXPECT_EQ(BulkBytes(packed), (std::vector<uint8_t>{0x11, 1, 0x11, 0x11, 1, 0x11, 0x11, 1, 0x11, 0x11}));
    TestValue ab("ab");
    packed.Fill(0, 7, eBuffer_String, &ab.v, -1, true);
    EXPECT_EQ(BulkBytes(packed), (std::vector<uint8_t>{'a', 'b', 0, 'a', 'b', 0, 0, 1, 0x11, 0x11}));
    TestValue empty("");
    packed.Fill(0, 4, eBuffer_Text, &empty.v, -1, true);   // nothing to repeat: all gap
    EXPECT_EQ(packed.Data()[0], 0);
    packed.Fill(0, 4, eBuffer_String, &one, -1, true);      // a number is no text
    packed.Fill(0, 4, eBuffer_U64, &one, -1, true);
    EXPECT_EQ(packed.Data()[4], 'b');

    Buffer_Standard wrap(4, eBufferKind_Wrap, 1);
    wrap.Fill(3, 3, eBuffer_U8, &ff, -1, true);
    EXPECT_EQ(BulkBytes(wrap), (std::vector<uint8_t>{0xFF, 0xFF, 0, 0xFF}));
    EXPECT_EQ(wrap.Position(), 0);
}

TEST(BufferBulk, DigestsAndBase64)
{
    Buffer_Standard b(3, eBufferKind_Fixed, 1);
    std::memcpy(b.Data(), "abc", 3);
    TestValue md5, sha1, base64;
    b.Md5(&md5.v, 0, -1);
    EXPECT_STREQ(md5->str, "900150983cd24fb0d6963f7d28e17f72");
    b.Sha1(&sha1.v, 0, -1);
    EXPECT_STREQ(sha1->str, "a9993e364706816aba3e25717850c26c9cd0d89d");
    b.Md5(&md5.v, 1, 0);   // an empty range: the digest of no bytes
    EXPECT_STREQ(md5->str, "d41d8cd98f00b204e9800998ecf8427e");
    b.Base64Encode(&base64.v, 1, 5);
    EXPECT_STREQ(base64->str, "YmM=");

    Buffer_Standard none(0, eBufferKind_Grow, 1);
    TestValue untouched(7.0);
    none.Md5(&untouched.v, 0, -1);
    EXPECT_EQ(untouched->real, 7.0);
    none.Sha1(&sha1.v, 0, -1);
    EXPECT_STREQ(sha1->str, "da39a3ee5e6b4b0d3255bfef95601890afd80709");

    // A wrap buffer's digest range runs on from 0.
    Buffer_Standard wrap(3, eBufferKind_Wrap, 1);
    std::memcpy(wrap.Data(), "cab", 3);
    wrap.Md5(&md5.v, 1, 3);
    EXPECT_STREQ(md5->str, "900150983cd24fb0d6963f7d28e17f72");

    // "AAAA" decodes to 3 bytes and copies its whole block of 7.
    Buffer_Standard decoded(0, eBufferKind_Grow, 1);
    EXPECT_TRUE(decoded.Base64Decode("AAAA", 0, -1));
    EXPECT_EQ(decoded.Size(), 7);
    EXPECT_FALSE(decoded.Base64Decode(nullptr, 0, -1));
    Buffer_Standard text(4, eBufferKind_Fixed, 1);
    text.Base64Decode("aGk=", 1, 2);
    EXPECT_EQ(BulkBytes(text), (std::vector<uint8_t>{0, 'h', 'i', 0}));
}

TEST(BufferBulk, PixelRows)
{
    // A 2 x 2 surface with modulo 8 needs offset + 24 bytes; row 1 starts 16
    // bytes after row 0.
    std::vector<uint8_t> pixels(16);
    for (int i = 0; i < 16; ++i) pixels[i] = uint8_t(i + 1);
    Buffer_Standard small(23, eBufferKind_Fixed, 1);
    EXPECT_FALSE(Buffer_StorePixelRows(&small, pixels.data(), 2, 2, 0, 8));
    Buffer_Standard exact(26, eBufferKind_Fixed, 1);
    ASSERT_TRUE(Buffer_StorePixelRows(&exact, pixels.data(), 2, 2, 2, 8));
    const std::vector<uint8_t> bytes = BulkBytes(exact);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 2, bytes.begin() + 10), std::vector<uint8_t>(pixels.begin(), pixels.begin() + 8));
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 18, bytes.begin() + 26), std::vector<uint8_t>(pixels.begin() + 8, pixels.end()));
    EXPECT_EQ(bytes[10], 0);
    // Rows that would fall before the buffer are refused.
    EXPECT_FALSE(Buffer_StorePixelRows(&exact, pixels.data(), 2, 2, 8, -20));

    // Without a surface nothing is copied either way.
    exact.GetSurface(0, 0, 0, 0);
    exact.SetSurface(0, 0, 0);
    EXPECT_EQ(BulkBytes(exact), bytes);
}

class BufferFileTest : public LoadSaveTest {};

TEST_F(BufferFileTest, SaveAndLoad)
{
    Buffer_Standard b(3, eBufferKind_Fixed, 1);
    std::memcpy(b.Data(), "xyz", 3);
    ASSERT_TRUE(b.Save("out.bin", 5, -1));   // the offset is clamped to 2: one byte
    std::ifstream in(savePrefix + "out.bin", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(ss.str(), "z");

    WriteText(gameFolder + "shipped.bin", "12345");
    Buffer_Standard grow(0, eBufferKind_Grow, 1);
    EXPECT_TRUE(grow.Load("shipped.bin", 1, -1, 2));
    EXPECT_EQ(BulkBytes(grow), (std::vector<uint8_t>{0, 0, '2', '3', '4', '5'}));
    Buffer_Standard fixed(2, eBufferKind_Fixed, 1);
    EXPECT_TRUE(fixed.Load("shipped.bin", 0, -1, 0));   // takes what fits
    EXPECT_EQ(BulkBytes(fixed), (std::vector<uint8_t>{'1', '2'}));
    EXPECT_FALSE(fixed.Load("missing.bin", 0, -1, 0));
    EXPECT_FALSE(fixed.Load("https://example.invalid/a", 0, -1, 0));
    EXPECT_FALSE(fixed.Load(nullptr, 0, -1, 0));

    // A saved file is found in the save folder first.
    WriteText(savePrefix + "shipped.bin", "ab");
    EXPECT_TRUE(fixed.Load("shipped.bin", 0, -1, 0));
    EXPECT_EQ(BulkBytes(fixed), (std::vector<uint8_t>{'a', 'b'}));

    // An empty buffer saves an empty file; an empty file loads nothing.
    Buffer_Standard empty(0, eBufferKind_Grow, 1);
    ASSERT_TRUE(empty.Save("empty.bin", 0, -1));
    EXPECT_TRUE(std::filesystem::exists(savePrefix + "empty.bin"));
    EXPECT_TRUE(empty.Load("empty.bin", 0, -1, 0));
    EXPECT_EQ(empty.Size(), 0);
}

} // namespace buffer_bulk_test
