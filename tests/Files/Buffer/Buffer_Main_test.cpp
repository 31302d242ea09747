// IBuffer: the runner-code numbers, the buffer kinds and their positioning
// rules, and the buffer table.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Files/Buffer/Buffer_Main.h"
#include "Platform/MemoryManager.h"
#include "support/BuiltinTestUtil.h"

namespace buffer_main_test {

ScriptValue Num(double d)
{
    ScriptValue v;
    v.flags = 0;
    ScriptValue_SetReal(&v, d);
    return v;
}

std::vector<uint8_t> Bytes(const IBuffer& b)
{
    return std::vector<uint8_t>(b.Data(), b.Data() + b.Size());
}

double ReadReal(IBuffer& b, int type, int* code = nullptr)
{
    TestValue out;
    const int c = b.Read(type, &out.v);
    if (code) *code = c;
    return out->real;
}

TEST(GrowBuffer, NumbersRoundTripLittleEndian)
{
    CGrowBuffer b;
    b.Write(eBuffer_S32, -2);
    const uint8_t expected[4] = {0xFE, 0xFF, 0xFF, 0xFF};
    ASSERT_EQ(b.UsedSize(), 4);
    EXPECT_EQ(std::memcmp(b.Data(), expected, 4), 0);

    struct Case { int type; double written; double read; };
    const Case cases[] = {
        {eBuffer_U8, 300.7, 44.0},        // truncated, low 8 bits
        {eBuffer_S8, -1.0, -1.0},
        {eBuffer_U16, 65537.0, 1.0},
        {eBuffer_S16, -300.0, -300.0},
        {eBuffer_U32, -1.0, 4294967295.0},
        {eBuffer_S32, -2.9, -2.0},
        {eBuffer_F32, 0.5, 0.5},
        {eBuffer_F64, 0.1, 0.1},
        {eBuffer_Bool, 0.6, 1.0},
        {eBuffer_U64, -2.5, -2.5},        // the real's own bytes
    };
    CGrowBuffer all;
    for (const Case& c : cases) EXPECT_EQ(all.Write(c.type, c.written), 0) << c.type;
    all.Seek(eBufferSeek_Start, 0);
    for (const Case& c : cases) EXPECT_EQ(all.Read(c.type), c.read) << c.type;
    EXPECT_EQ(all.BytesLeft(), 0u);

    EXPECT_EQ(all.Write(eBuffer_F16, 1.0), -1);
    EXPECT_EQ(all.Write(eBuffer_String, 1.0), -1);
}

TEST(GrowBuffer, StringsAndNullText)
{
    CGrowBuffer b;
    b.WriteString("text");
    b.WriteString(nullptr);
    b.WriteString("");
    b.WriteU64(0x0102030405060708ull);
    EXPECT_EQ(b.UsedSize(), 5 + 2 + 1 + 8);
    EXPECT_EQ(b.Data()[5], 4);   // null is the one-character text of code 4
    EXPECT_EQ(b.Data()[6], 0);

    b.Seek(eBufferSeek_Start, 0);
    char* s = b.ReadString();
    EXPECT_STREQ(s, "text");
    MemoryManager_Free(s);
    EXPECT_EQ(b.ReadString(), nullptr);
    s = b.ReadString();
    EXPECT_STREQ(s, "");
    MemoryManager_Free(s);
    EXPECT_EQ(b.ReadU64(), 0x0102030405060708ull);
}

TEST(GrowBuffer, ReadsPastTheWrittenDataGiveNothing)
{
    CGrowBuffer b;
    b.Write(eBuffer_U16, 7);
    b.Seek(eBufferSeek_Start, 0);
    EXPECT_EQ(b.Read(eBuffer_S32), 0.0);       // does not fit: nothing taken
    EXPECT_EQ(b.Read(eBuffer_U16), 7.0);
    EXPECT_EQ(b.Read(eBuffer_U8), 0.0);
    EXPECT_EQ(b.ReadU64(), 0u);
    EXPECT_EQ(b.ReadString(), nullptr);

    // A string without its zero byte runs to the end of the written data and
    // moves the position one past it.
    CGrowBuffer unterminated;
    unterminated.Write(eBuffer_U8, 'a');
    unterminated.Write(eBuffer_U8, 'b');
    unterminated.Seek(eBufferSeek_Start, 0);
    char* s = unterminated.ReadString();
    EXPECT_STREQ(s, "ab");
    MemoryManager_Free(s);
    EXPECT_EQ(unterminated.Position(), 3);
    EXPECT_EQ(unterminated.BytesLeft(), 0u);
}

TEST(BufferKinds, AlignmentRequests)
{
    const std::pair<int32_t, int32_t> cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 4}, {300, 512}, {512, 1}, {1024, 1}, {8, 8}};
    for (const auto& [requested, alignment] : cases) {
        EXPECT_EQ(Buffer_AlignmentOf(requested), alignment) << requested;
        Buffer_Standard b(4, eBufferKind_Fixed, requested);
        EXPECT_EQ(b.Alignment(), alignment);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(b.Data()) % uintptr_t(alignment), 0u);
    }
}

TEST(BufferKinds, EndsOfFixedGrowAndWrapBuffers)
{
    Buffer_Standard fixed(4, eBufferKind_Fixed, 4);
    ScriptValue one = Num(1);
    EXPECT_EQ(fixed.Write(eBuffer_U8, &one), 0);
    EXPECT_EQ(fixed.Write(eBuffer_U32, &one), -2);   // aligned to 4, the size

    Buffer_Standard grow(4, eBufferKind_Grow, 1);
    grow.Data()[3] = 0xAA;
    grow.Seek(eBufferSeek_Start, 2);
    EXPECT_EQ(grow.Write(eBuffer_F64, &one), 0);
    EXPECT_EQ(grow.Size(), 16);   // 4 -> 8 -> 16
    EXPECT_EQ(grow.UsedSize(), 10);
    const std::vector<uint8_t> bytes = Bytes(grow);
    EXPECT_EQ(bytes[9], 0x3F);
    for (int i = 10; i < 16; ++i) EXPECT_EQ(bytes[i], 0) << i;

    // Stream offsets 0, 2, 4, 6, 8, 10 land at 0, 2, 4, 1, 3, 0.
    Buffer_Standard wrap(5, eBufferKind_Wrap, 2);
    for (int i = 1; i <= 6; ++i) {
        ScriptValue v = Num(i);
        EXPECT_EQ(wrap.Write(eBuffer_U8, &v), 0);
    }
    EXPECT_EQ(Bytes(wrap), (std::vector<uint8_t>{6, 4, 2, 5, 3}));

    // A grow buffer of size 0 grows to hold the first value.
    Buffer_Standard empty(0, eBufferKind_Grow, 1);
    EXPECT_EQ(empty.Write(eBuffer_F64, &one), 0);
    EXPECT_GE(empty.Size(), 8);
}

TEST(BufferKinds, ReadsAndTheirValues)
{
    Buffer_Standard b(3, eBufferKind_Fixed, 1);
    b.Seek(eBufferSeek_Start, 2);
    int code = 0;
    EXPECT_EQ(ReadReal(b, eBuffer_U16, &code), -3.0);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(b.Position(), 2);
    b.Seek(eBufferSeek_Start, 0);
    EXPECT_EQ(ReadReal(b, eBuffer_F16, &code), 0.0);   // passed over, not supported
    EXPECT_EQ(code, -1);
    EXPECT_EQ(b.Position(), 2);
    b.Seek(eBufferSeek_Start, 3);
    EXPECT_EQ(ReadReal(b, eBuffer_U8), -3.0);

    Buffer_Standard flags(3, eBufferKind_Fixed, 1);
    ScriptValue half = Num(0.5), more = Num(0.51);
    flags.Write(eBuffer_Bool, &half);
    flags.Write(eBuffer_Bool, &more);
    flags.Data()[2] = 7;
    flags.Seek(eBufferSeek_Start, 0);
    EXPECT_EQ(ReadReal(flags, eBuffer_Bool), 0.0);
    EXPECT_EQ(ReadReal(flags, eBuffer_Bool), 1.0);
    EXPECT_EQ(ReadReal(flags, eBuffer_Bool), 7.0);

    Buffer_Standard wide(8, eBufferKind_Fixed, 1);
    ScriptValue one = Num(1.0);
    wide.Write(eBuffer_U64, &one);
    EXPECT_EQ(Bytes(wide), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));
    wide.Seek(eBufferSeek_Start, 0);
    EXPECT_EQ(ReadReal(wide, eBuffer_U64), 1.0);

    // Texts: the written one, then one whose used bytes hold no zero.
    Buffer_Standard texts(8, eBufferKind_Grow, 1);
    texts.WriteString("hi");
    texts.Data()[3] = 'x';
    texts.m_usedSize = 4;
    texts.Seek(eBufferSeek_Start, 0);
    TestValue s;
    texts.Read(eBuffer_String, &s.v);
    EXPECT_STREQ(s->str, "hi");
    texts.Read(eBuffer_Text, &s.v);
    EXPECT_STREQ(s->str, "x");
    EXPECT_EQ(texts.Position(), 5);
    EXPECT_EQ(texts.Write(eBuffer_String, &one), -1);   // no text
}

TEST(BufferKinds, Seeks)
{
    Buffer_Standard six(6, eBufferKind_Fixed, 1);
    EXPECT_EQ(six.Seek(eBufferSeek_End, 10), 0);
    EXPECT_EQ(six.Seek(eBufferSeek_End, 2), 4);
    EXPECT_EQ(six.Seek(eBufferSeek_Start, -5), 0);
    EXPECT_EQ(six.Seek(eBufferSeek_Start, 100), 100);
    EXPECT_EQ(six.Seek(eBufferSeek_Relative, -300), 0);
    EXPECT_EQ(six.Seek(7, 3), 0);   // another base changes nothing
    // Positions stay bounded: no relative seek overflows.
    six.Seek(eBufferSeek_Start, BUFFER_MAX_SIZE);
    EXPECT_EQ(six.Seek(eBufferSeek_Relative, 0x7FFFFFFF), BUFFER_MAX_SIZE);

    Buffer_Standard wrap(5, eBufferKind_Wrap, 1);
    EXPECT_EQ(wrap.Seek(eBufferSeek_Relative, 12), 2);
    EXPECT_EQ(wrap.Seek(eBufferSeek_Relative, -4), 3);
    EXPECT_EQ(wrap.Seek(eBufferSeek_Relative, -2000000000), 3);
}

TEST(BufferKinds, ResizeKeepsBytesAndBoundsThePosition)
{
    Buffer_Standard b(4, eBufferKind_Fixed, 1);
    ScriptValue v = Num(0x04030201);
    b.Write(eBuffer_U32, &v);
    b.Resize(6);
    EXPECT_EQ(Bytes(b), (std::vector<uint8_t>{1, 2, 3, 4, 0, 0}));
    EXPECT_EQ(b.Position(), 4);
    b.Resize(4);
    EXPECT_EQ(b.Position(), 0);
    b.Resize(-1);   // refused
    EXPECT_EQ(b.Size(), 4);

    Buffer_Standard wrap(4, eBufferKind_Wrap, 1);
    wrap.Resize(0);   // refused: a wrap buffer needs bytes to run round
    EXPECT_EQ(wrap.Size(), 4);
}

TEST(BufferKinds, PeekAndPoke)
{
    Buffer_Standard b(4, eBufferKind_Fixed, 4);
    ScriptValue v = Num(-2);
    b.Poke(1, eBuffer_S16, &v);
    TestValue out;
    b.Peek(1, eBuffer_S16, &out.v);
    EXPECT_EQ(out->real, -2.0);
    EXPECT_EQ(b.Position(), 0);
    EXPECT_EQ(b.UsedSize(), 4);
    b.Poke(3, eBuffer_S16, &v);   // does not fit
    EXPECT_EQ(b.Data()[3], 0);
    b.Peek(3, eBuffer_S16, &out.v);
    EXPECT_EQ(out->real, 0.0);

    Buffer_Standard wrap(3, eBufferKind_Wrap, 1);
    ScriptValue w = Num(0x0201);
    wrap.Poke(5, eBuffer_U16, &w);   // offset 2, runs on to 0
    EXPECT_EQ(Bytes(wrap), (std::vector<uint8_t>{2, 0, 1}));
    wrap.Peek(2, eBuffer_U16, &out.v);
    EXPECT_EQ(out->real, double(0x0201));
}

TEST(BufferKinds, FastBuffersTakeSingleBytes)
{
    Buffer_Fast fast(2, eBufferKind_Fast, 8);
    ScriptValue v = Num(300.9);
    EXPECT_EQ(fast.Write(eBuffer_S16, &v), -4);
    EXPECT_EQ(fast.Write(eBuffer_U8, &v), 0);
    EXPECT_EQ(fast.Write(eBuffer_U8, &v), 0);
    EXPECT_EQ(fast.Write(eBuffer_U8, &v), -2);
    fast.Seek(eBufferSeek_Start, 0);
    int code = 0;
    EXPECT_EQ(ReadReal(fast, eBuffer_S16, &code), 0.0);
    EXPECT_EQ(code, -4);
    EXPECT_EQ(ReadReal(fast, eBuffer_U8), 44.0);
}

TEST(BufferKinds, RawBlocks)
{
    Buffer_Standard wrap(4, eBufferKind_Wrap, 1);
    wrap.Seek(eBufferSeek_Start, 3);
    const uint8_t data[3] = {1, 2, 3};
    EXPECT_EQ(wrap.WriteBlock(data, 1, 3), 3);
    EXPECT_EQ(Bytes(wrap), (std::vector<uint8_t>{2, 3, 0, 1}));
    EXPECT_EQ(wrap.Position(), 2);
    wrap.Seek(eBufferSeek_Start, 3);
    uint8_t back[3] = {};
    EXPECT_EQ(wrap.ReadBlock(back, 3, 1), 3);
    EXPECT_EQ(std::memcmp(back, data, 3), 0);

    Buffer_Standard fixed(4, eBufferKind_Fixed, 1);
    fixed.Seek(eBufferSeek_Start, 2);
    EXPECT_EQ(fixed.WriteBlock(data, 1, 3), 2);   // cut at the end
    EXPECT_EQ(fixed.ReadBlock(back, 1, 3), 0);

    Buffer_Standard grow(0, eBufferKind_Grow, 1);
    EXPECT_EQ(grow.WriteBlock(data, 3, 1), 3);
    EXPECT_EQ(grow.Size(), 3);   // exactly what it needs
}

// Buffer ids count from 0: the table starts and ends empty.
class BufferTableTest : public ::testing::Test {
protected:
    void SetUp() override { Buffer_DeleteAll(); }
    void TearDown() override { Buffer_DeleteAll(); }
};

TEST_F(BufferTableTest, IdsAreReusedLowestFirst)
{
    EXPECT_EQ(Buffer_Create(4, eBufferKind_Fixed, 1), 0);
    EXPECT_EQ(Buffer_Create(4, eBufferKind_Fast, 1), 1);
    EXPECT_EQ(Buffer_Create(4, eBufferKind_Grow, 1), 2);
    EXPECT_NE(dynamic_cast<Buffer_Fast*>(Buffer_Get(1)), nullptr);
    const uint32_t serial = Buffer_Get(1)->m_serial;
    EXPECT_TRUE(Buffer_IsSame(1, serial));
    Buffer_Delete(1);
    EXPECT_EQ(Buffer_Get(1), nullptr);
    EXPECT_EQ(Buffer_Create(4, eBufferKind_Fixed, 1), 1);
    EXPECT_FALSE(Buffer_IsSame(1, serial));   // a new buffer in the same slot
    EXPECT_EQ(Buffer_Get(-1), nullptr);
    EXPECT_EQ(Buffer_Get(1000), nullptr);
    for (int i = 3; i < 40; ++i) EXPECT_EQ(Buffer_Create(1, eBufferKind_Fixed, 1), i);

    // A wrap buffer of size 0 is refused; an unknown kind is a script error
    // that leaves the free slot empty.
    EXPECT_EQ(Buffer_Create(0, eBufferKind_Wrap, 1), -1);
    int32_t id = -2;
    const std::string error = ErrorRaisedBy([&] { id = Buffer_Create(4, 9, 1); });
    EXPECT_NE(error.find("Unknown buffer type, should be one of buffer_fixed, buffer_grow, buffer_wrap, buffer_fast, "
                         "buffer_vbuffer"),
              std::string::npos)
        << error;
    EXPECT_EQ(id, 40);
    EXPECT_EQ(Buffer_Get(40), nullptr);

    uint8_t* memory = static_cast<uint8_t*>(MEM_ALLOC_CLEAR(4));
    const int32_t over = Buffer_CreateFromMemory(memory, 4, false);
    EXPECT_EQ(Buffer_GetDataPointer(Buffer_Get(over)), memory);
    Buffer_Delete(over);
    MemoryManager_Free(memory);
}

} // namespace buffer_main_test
