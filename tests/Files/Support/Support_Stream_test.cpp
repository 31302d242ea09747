#include "Files/Support/Support_Stream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>
#include <zlib.h>

#include "LoadSaveTestUtil.h"
#include "DsTestUtil.h"
#include "Platform/MemoryManager.h"

namespace stream_test {

std::string Hex(const CByteStream& s)
{
    char* text = nullptr;
    s.ToHexText(&text);
    std::string out = text != nullptr ? text : "<null>";
    MemoryManager_Free(text);
    return out;
}

TEST(ByteStream, WritesGrowByDoubling)
{
    CByteStream s(0);
    s.WriteInt32(101);
    EXPECT_EQ(s.Size(), 4);
    s.WriteInt32(2);
    EXPECT_EQ(s.Position(), 8);
    EXPECT_EQ(s.Size(), 8);
    EXPECT_EQ(Hex(s), "6500000002000000");

    CByteStream t(10);
    t.SetPosition(10);
    EXPECT_EQ(t.WriteBytes("x", 1), 1);
    EXPECT_EQ(t.Size(), 20);
    EXPECT_EQ(t.Memory()[19], 0);
    EXPECT_EQ(t.WriteBytes("x", 0), 0);
    EXPECT_EQ(t.WriteBytes(nullptr, 3), 0);
    t.SetPosition(-5);   // before the block: nothing is written
    EXPECT_EQ(t.WriteBytes("abc", 3), 0);
    t.WriteInt32(7);
    EXPECT_EQ(t.Position(), -5);
    CByteStream none(0);
    EXPECT_EQ(Hex(none), "<null>");
}

TEST(ByteStream, ValuesReadBackLittleEndian)
{
    CByteStream s(0);
    s.WriteInt32(-2);
    s.WriteDouble(1.0);
    s.WriteInt64(0x11223344u, 0x55667788u);
    s.WriteString("abc");
    s.WriteString(nullptr);
    EXPECT_EQ(Hex(s), "FEFFFFFF000000000000F03F443322118877665503000000616263" "00000000");
    s.SetPosition(0);
    EXPECT_EQ(s.ReadInt32(), -2);
    EXPECT_EQ(s.ReadDouble(), 1.0);
    EXPECT_EQ(s.ReadInt32(), 0x11223344);
    EXPECT_EQ(s.ReadInt32(), 0x55667788);
    char* text = nullptr;
    EXPECT_EQ(s.ReadString(&text), 3);
    EXPECT_STREQ(text, "abc");
    MemoryManager_Free(text);
    EXPECT_EQ(s.ReadString(&text), 0);
    EXPECT_EQ(text, nullptr);
}

TEST(ByteStream, HexTextRoundTrip)
{
    CByteStream s(0);
    s.FromHexText("6500000002000000");
    EXPECT_EQ(s.Position(), 0);
    EXPECT_EQ(s.ReadInt32(), 101);
    EXPECT_EQ(s.ReadInt32(), 2);
    EXPECT_EQ(s.ReadInt32(), 0);
    s.FromHexText("ff");
    EXPECT_EQ(s.Size(), 1);
    EXPECT_EQ(s.Memory()[0], 0xFF);
    s.FromHexText("FF");
    EXPECT_EQ(s.Memory()[0], 0xFF);
    s.FromHexText("ABC");   // a last single digit is ignored
    EXPECT_EQ(s.Size(), 1);
    EXPECT_EQ(s.Memory()[0], 0xAB);
    s.FromHexText("");      // nothing changes
    EXPECT_EQ(s.Size(), 1);
}

TEST(ByteStream, ShortReadsStopAtTheSize)
{
    CByteStream s(0);
    s.FromHexText("030000006162");   // a string of 3 bytes with 2 present
    char* text = nullptr;
    EXPECT_EQ(s.ReadString(&text), 2);
    EXPECT_STREQ(text, "ab");
    MemoryManager_Free(text);
    s.FromHexText("FFFFFF7F61");      // a length of 2^31-1 with 1 byte present
    EXPECT_EQ(s.ReadString(&text), 1);
    EXPECT_STREQ(text, "a");
    MemoryManager_Free(text);
    s.FromHexText("0102");            // half a word
    EXPECT_EQ(s.ReadInt32(), 0x0201);
    EXPECT_EQ(s.ReadInt32(), 0);
    s.FromHexText("0000F03F");        // half a double: the missing high bytes read as 0
    const uint64_t lowHalf = 0x3FF00000u;
    double expected;
    std::memcpy(&expected, &lowHalf, 8);
    EXPECT_EQ(s.ReadDouble(), expected);
    EXPECT_EQ(s.ReadDouble(), 0.0);
    uint8_t buffer[4];
    s.SetPosition(-2);
    EXPECT_EQ(s.ReadBytes(buffer, 4), 0);
    EXPECT_EQ(s.ReadInt32(), 0);
}

TEST(ByteStream, SeekAndBorrowedViews)
{
    CByteStream s(12);
    EXPECT_EQ(s.Seek(-4, 2), 8);
    EXPECT_EQ(s.Seek(2, 1), 10);
    EXPECT_EQ(s.Seek(3, 0), 3);
    EXPECT_EQ(s.Seek(99, 7), 3);

    CByteStream src(0);
    src.WriteBytes("0123456789", 10);
    src.SetPosition(2);
    CByteStream view(0);
    view.CopyFrom(&src, 100, true);   // cut to the 8 bytes that remain
    EXPECT_EQ(view.Size(), 8);
    EXPECT_EQ(view.Position(), 8);
    EXPECT_EQ(src.Position(), 10);
    EXPECT_EQ(view.Memory(), src.Memory() + 2);
    view.SetPosition(view.Size());
    EXPECT_EQ(view.WriteBytes("x", 1), 0);   // a view never grows

    CByteStream copy(0);
    copy.CopyFrom(&src, 0, false);   // the whole stream
    EXPECT_EQ(copy.Position(), 10);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(copy.Memory()), 10), "0123456789");
    EXPECT_EQ(src.Position(), 10);
}

std::vector<uint8_t> ZlibBlock(const std::string& text)
{
    uLongf size = compressBound(uLong(text.size()));
    std::vector<uint8_t> z(size);
    EXPECT_EQ(compress(z.data(), &size, reinterpret_cast<const Bytef*>(text.data()), uLong(text.size())), Z_OK);
    z.resize(size);
    return z;
}

TEST(ByteStream, ZDecompressStream)
{
    std::string text;
    for (int i = 0; i < 5000; ++i) text += "line " + std::to_string(i) + "\n";   // several 16 KB chunks
    const std::vector<uint8_t> z = ZlibBlock(text);
    CByteStream src(0);
    src.WriteInt32(int32_t(z.size()));
    src.WriteBytes(z.data(), int32_t(z.size()));
    src.WriteInt32(77);   // what follows the block
    src.SetPosition(0);
    CByteStream* out = nullptr;
    const std::string log = DsCaptureConsole(true, [&] { out = ZDecompressStream(&src); });
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(log, "ZDecompressStream " + std::to_string(z.size()) + "\nDone ZDecompressStream\n");
    EXPECT_EQ(out->Position(), 0);
    ASSERT_GE(out->Size(), int64_t(text.size()));
    EXPECT_EQ(std::memcmp(out->Memory(), text.data(), text.size()), 0);
    EXPECT_EQ(src.ReadInt32(), 77);
    DeleteByteStream(out);

    std::vector<uint8_t> bad = z;
    bad[bad.size() / 2] ^= 0x55;
    bad[2] ^= 0xFF;
    CByteStream corrupt(0);
    corrupt.WriteInt32(int32_t(bad.size()));
    corrupt.WriteBytes(bad.data(), int32_t(bad.size()));
    corrupt.SetPosition(0);
    const std::string log2 = DsCaptureConsole(true, [&] { out = ZDecompressStream(&corrupt); });
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(log2, "ZDecompressStream " + std::to_string(bad.size()) + "\n");

    // Cut short: the input ends before the zlib stream does.
    CByteStream cut(0);
    cut.WriteInt32(int32_t(z.size() / 2));
    cut.WriteBytes(z.data(), int32_t(z.size() / 2));
    cut.SetPosition(0);
    DsCaptureConsole(true, [&] { out = ZDecompressStream(&cut); });
    EXPECT_EQ(out, nullptr);
}

TEST(ByteStream, ByteTableIsAPermutation)
{
    uint8_t table[256];
    CByteStream_BuildByteTable(12345, table);
    bool seen[256] = {};
    for (int i = 0; i < 256; ++i) seen[table[i]] = true;
    for (bool b : seen) EXPECT_TRUE(b);
    CByteStream s(0);
    s.WriteBytes("hello world", 11);
    s.ApplyByteTable(12345, 6, 0);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(s.Memory()), 6), "hello ");
    EXPECT_EQ(s.Memory()[6], table[uint8_t('w')]);
}

TEST_F(LoadSaveTest, ByteStreamLoadsFilesThroughTheMapping)
{
    WriteText(gameFolder + "model.txt", "HEADERpayload");
    CByteStream s(0);
    s.SetPosition(3);
    s.LoadFile("model.txt", 6);
    EXPECT_EQ(s.Size(), 7);
    EXPECT_EQ(s.Position(), 3);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(s.Memory()), 7), "payload");
    WriteText(savePrefix + "model.txt", "SAVEDcopy");   // the save folder comes first
    s.LoadFile("model.txt", 5);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(s.Memory()), size_t(s.Size())), "copy");
    s.LoadFile("model.txt", 500);
    EXPECT_EQ(s.Size(), 0);
    s.LoadFile("missing.txt", 0);
    EXPECT_EQ(s.Size(), 0);
    EXPECT_EQ(s.Memory(), nullptr);
}

} // namespace stream_test
