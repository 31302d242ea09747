#include "Files/Support/Support_Hash.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Files/Support/Support_Base64.h"

namespace hash_test {

std::string Md5Of(const std::string& text)
{
    SMd5Context ctx;
    Md5_Start(&ctx);
    Md5_Feed(&ctx, text.data(), text.size());
    Md5_Finish(&ctx);
    char out[33];
    Md5_DigestText(&ctx, out);
    return out;
}

std::string Sha1Of(const std::string& text, size_t chunk = 0)
{
    SSha1Context ctx;
    Sha1_Start(&ctx);
    if (chunk == 0) chunk = text.size() ? text.size() : 1;
    for (size_t i = 0; i < text.size(); i += chunk) Sha1_Feed(&ctx, text.data() + i, std::min(chunk, text.size() - i));
    EXPECT_TRUE(Sha1_Finish(&ctx));
    char out[41];
    Sha1_DigestText(&ctx, out);
    return out;
}

TEST(Md5, Rfc1321TestSuite)
{
    const struct {
        const char* text;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases) EXPECT_EQ(Md5Of(c.text), c.digest) << c.text;
}

TEST(Md5, FeedingInPiecesGivesTheSameDigest)
{
    const std::string text(1000, 'x');
    SMd5Context ctx;
    Md5_Start(&ctx);
    for (size_t i = 0; i < text.size(); i += 7) Md5_Feed(&ctx, text.data() + i, std::min<size_t>(7, text.size() - i));
    Md5_Finish(&ctx);
    char out[33];
    Md5_DigestText(&ctx, out);
    EXPECT_EQ(std::string(out), Md5Of(text));
}

TEST(Sha1, StandardVectors)
{
    EXPECT_EQ(Sha1Of("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(Sha1Of(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(Sha1Of("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
    // 56 bytes: the padding needs a second block.
    EXPECT_EQ(Sha1Of("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", 5),
              "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
    EXPECT_EQ(Sha1Of(std::string(1000000, 'a'), 4096), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
}

TEST(Sha1, FeedAfterFinishCorruptsTheContext)
{
    SSha1Context ctx;
    Sha1_Start(&ctx);
    Sha1_Feed(&ctx, "abc", 3);
    EXPECT_TRUE(Sha1_Finish(&ctx));
    EXPECT_TRUE(Sha1_Finish(&ctx));   // a second finish keeps the digest
    char out[41];
    Sha1_DigestText(&ctx, out);
    EXPECT_STREQ(out, "a9993e364706816aba3e25717850c26c9cd0d89d");
    Sha1_Feed(&ctx, "d", 0);   // a count of 0 does nothing
    EXPECT_TRUE(Sha1_Finish(&ctx));
    Sha1_Feed(&ctx, "d", 1);
    EXPECT_FALSE(Sha1_Finish(&ctx));
}

TEST(Crc32, HasNoFinalInversion)
{
    Crc32_InitTable();
    EXPECT_EQ(Crc32_String("abc"), 0xCADBBE3Du);
    EXPECT_EQ(~Crc32_String("abc"), 0x352441C2u);
    EXPECT_EQ(Crc32_String(""), 0xFFFFFFFFu);
    EXPECT_EQ(Crc32_String(nullptr), 0xFFFFFFFFu);
    EXPECT_EQ(~Crc32_String("123456789"), 0xCBF43926u);   // the check value of CRC-32
    // The sliced loop and the byte loop agree for every length.
    const std::string text = "The quick brown fox jumps over the lazy dog, again and again.";
    for (size_t n = 0; n <= text.size(); ++n) {
        uint32_t crc = 0xFFFFFFFFu;
        for (size_t i = 0; i < n; ++i) crc = Crc32_Update(crc, &text[i], 1);
        EXPECT_EQ(Crc32_Bytes(text.data(), n), crc) << n;
    }
}

TEST(Base64, EncodesInGroupsOfThree)
{
    char out[16];
    Base64_Encode("abc", 3, out);
    EXPECT_STREQ(out, "YWJj");
    Base64_Encode("ab", 2, out);
    EXPECT_STREQ(out, "YWI=");
    Base64_Encode("a", 1, out);
    EXPECT_STREQ(out, "YQ==");
    Base64_Encode("", 0, out);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(Base64_EncodedSize(3), 5u);
    EXPECT_EQ(Base64_EncodedSize(4), 9u);
    const unsigned char high[] = {0xFB, 0xFF, 0xBF};
    Base64_Encode(high, 3, out);
    EXPECT_STREQ(out, "+/+/");
}

TEST(Base64, DecodeRespectsTheOutputLimit)
{
    unsigned char out[8];
    std::memset(out, 0xEE, sizeof out);
    Base64_Decode("YWJj", 4, out, true);   // the NUL would sit at the limit
    EXPECT_EQ(0, std::memcmp(out, "abc", 3));
    EXPECT_EQ(out[3], 0xEE);
    std::memset(out, 0xEE, sizeof out);
    Base64_Decode("YWJj", 5, out, true);
    EXPECT_EQ(0, std::memcmp(out, "abc", 4));
    EXPECT_EQ(out[4], 0xEE);
    std::memset(out, 0xEE, sizeof out);
    EXPECT_EQ(Base64_Decode("YWJj", 3, out, false), 2u);   // only 2 bytes fit below the limit
    EXPECT_EQ(out[2], 0xEE);
}

TEST(Base64, DecodeStopsAtTheFirstForeignCharacter)
{
    const struct {
        const char* text;
        const char* bytes;
    } cases[] = {
        {"YW", "a"}, {"YW*Jj", "a"}, {"=YWJj", ""}, {"YWI=", "ab"}, {"YWJjZA==", "abcd"}, {"", ""}, {"Y", ""},
    };
    for (const auto& c : cases) {
        char out[16];
        std::memset(out, 0x55, sizeof out);
        const size_t n = Base64_Decode(c.text, sizeof out, out, true);
        EXPECT_EQ(std::string(out, n), c.bytes) << c.text;
        EXPECT_EQ(out[n], 0) << c.text;
    }
}

} // namespace hash_test
