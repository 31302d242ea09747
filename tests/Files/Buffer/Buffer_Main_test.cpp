#include <gtest/gtest.h>

#include <cstring>

#include "Files/Buffer/Buffer_Main.h"
#include "Platform/MemoryManager.h"

TEST(GrowBuffer, NumbersRoundTripLittleEndian)
{
    CGrowBuffer b;
    b.Write(eBuffer_S32, -2);
    const uint8_t expected[4] = {0xFE, 0xFF, 0xFF, 0xFF};
    ASSERT_EQ(b.Size(), 4u);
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
    EXPECT_EQ(b.Size(), 5u + 2u + 1u + 8u);

    char* s = b.ReadString();
    EXPECT_STREQ(s, "text");
    MemoryManager_Free(s);
    EXPECT_EQ(b.ReadString(), nullptr);
    s = b.ReadString();
    EXPECT_STREQ(s, "");
    MemoryManager_Free(s);
    EXPECT_EQ(b.ReadU64(), 0x0102030405060708ull);
}

TEST(GrowBuffer, ReadsPastTheEndGiveNothing)
{
    CGrowBuffer b;
    b.Write(eBuffer_U16, 7);
    EXPECT_EQ(b.Read(eBuffer_S32), 0.0);       // does not fit: nothing taken
    EXPECT_EQ(b.Read(eBuffer_U16), 7.0);
    EXPECT_EQ(b.Read(eBuffer_U8), 0.0);
    EXPECT_EQ(b.ReadU64(), 0u);
    EXPECT_EQ(b.ReadString(), nullptr);

    CGrowBuffer unterminated;
    unterminated.Write(eBuffer_U8, 'a');
    unterminated.Write(eBuffer_U8, 'b');
    char* s = unterminated.ReadString();
    EXPECT_STREQ(s, "ab");
    MemoryManager_Free(s);
    EXPECT_EQ(unterminated.BytesLeft(), 0u);
}
