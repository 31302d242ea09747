#include "Files/Base/Common.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "Platform/MemoryManager.h"

namespace common_test {

// The state words of seed 0: v = ((v * 214013 + 2531011) >> 16) & 0x7FFF from 0.
constexpr uint32_t kSeed0Words[16] = {38,   162,   567,  1890, 6210, 20317, 849,   2811,
                                      9218, 30140, 159,  557,  1857, 6102,  19965, 32467};

bool StateIsSeed0()
{
    if (g_RandomState.index != 0 || g_RandomState.seed != 0) return false;
    for (int i = 0; i < 16; ++i) {
        if (g_RandomState.words[i] != kSeed0Words[i]) return false;
    }
    return true;
}

// Keeps the generator state of the process across a test.
class RandomTest : public ::testing::Test {
protected:
    void SetUp() override { saved = g_RandomState; }
    void TearDown() override { g_RandomState = saved; }
    SRandomState saved{};
};

TEST_F(RandomTest, SeedZeroFillsTheStateFromTheLinearSequence)
{
    Random_SetSeed(12345);
    EXPECT_EQ(Random_SetSeed(0), 0);
    EXPECT_EQ(g_RandomState.words[0], 38u);
    EXPECT_TRUE(StateIsSeed0());
}

TEST_F(RandomTest, GeneratorIsSeededWithZeroBeforeProgramEntry)
{
    // A fresh process (the death-test child) has not drawn or seeded yet.
    EXPECT_EXIT(std::exit(StateIsSeed0() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

TEST_F(RandomTest, Well512SequenceOfKnownSeeds)
{
    Random_SetSeed(0);
    const uint32_t seed0[] = {0x27c5f82du, 0x15b1730fu, 0xb48c6b74u, 0x6de81c14u, 0xa6e448cdu};
    for (uint32_t expected : seed0) EXPECT_EQ(Random_Next32(), expected);

    // A negative seed seeds through its 32-bit pattern and is kept as given.
    Random_SetSeed(-7);
    EXPECT_EQ(Random_GetSeed(), -7);
    EXPECT_EQ(g_RandomState.words[0], 15u);
    const uint32_t seedMinus7[] = {0xbf310e22u, 0xdab0b2d4u, 0x645c9226u};
    for (uint32_t expected : seedMinus7) EXPECT_EQ(Random_Next32(), expected);
}

TEST_F(RandomTest, SameSeedGivesSameSequence)
{
    Random_SetSeed(12345);
    uint32_t first[50];
    for (uint32_t& v : first) v = Random_Next32();
    EXPECT_EQ(Random_GetSeed(), 12345);
    Random_SetSeed(12345);
    for (uint32_t v : first) EXPECT_EQ(Random_Next32(), v);
    EXPECT_EQ(first[0], 0xd240f5c2u);
}

TEST_F(RandomTest, FractionScalesOneValueIntoTheRange)
{
    Random_SetSeed(0);
    EXPECT_DOUBLE_EQ(Random_Fraction(10.0), 0x27c5f82du / 4294967296.0 * 10.0);
    for (int i = 0; i < 1000; ++i) {
        const double f = Random_Fraction(1.0);
        EXPECT_GE(f, 0.0);
        EXPECT_LT(f, 1.0);
    }
}

TEST_F(RandomTest, BelowUsesTheMagnitudeOfItsBound)
{
    Random_SetSeed(99);
    int32_t positive[200];
    for (int32_t& v : positive) v = Random_Below(6);
    Random_SetSeed(99);
    bool seen[6] = {};
    for (int32_t expected : positive) {
        const int32_t v = Random_Below(-6);
        EXPECT_EQ(v, expected);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 5);
        seen[v] = true;
    }
    for (bool s : seen) EXPECT_TRUE(s);

    // The most negative bound has a magnitude of 2^31.
    Random_SetSeed(0);
    const int32_t v = Random_Below(std::numeric_limits<int32_t>::min());
    EXPECT_EQ(v, static_cast<int32_t>(0x27c5f82du % 0x80000000u));
}

TEST_F(RandomTest, BelowZeroIsZeroAndDrawsNothing)
{
    Random_SetSeed(5);
    const SRandomState before = g_RandomState;
    EXPECT_EQ(Random_Below(0), 0);
    EXPECT_EQ(std::memcmp(&before, &g_RandomState, sizeof before), 0);
}

// ---- Texts ---------------------------------------------------------------------

TEST(CommonTextTest, JoinSkipsEmptyAndNullTexts)
{
    char* joined = String_Join(nullptr, "ab", "", nullptr, "c");
    ASSERT_NE(joined, nullptr);
    EXPECT_TRUE(MemoryManager_IsOwn(joined));
    EXPECT_STREQ(joined, "abc");

    // Nothing to join: null, and the target is left alone.
    EXPECT_EQ(String_Join(joined, "", nullptr, ""), nullptr);
    EXPECT_STREQ(joined, "abc");
    EXPECT_EQ(String_Join(nullptr, nullptr), nullptr);

    // The target is reused and grown; all ten texts take part.
    joined = String_Join(joined, "__newsprite", "12", "3", "4", "5", "6", "7", "8", "9", "10");
    EXPECT_STREQ(joined, "__newsprite12345678910");
    MemoryManager_Free(joined);
}

TEST(CommonTextTest, JoinMayReadTheTargetItself)
{
    char* name = String_Join(nullptr, "__newpath");
    name = String_Join(name, name, "1234567890123456789012345678901234567890");
    EXPECT_STREQ(name, "__newpath1234567890123456789012345678901234567890");
    MemoryManager_Free(name);
}

TEST(CommonTextTest, FromWideKeepsTheLowByteOfEachUnit)
{
    const char16_t wide[] = {u'A', u'b', 0x0141, 0x00E9, 0};
    char* narrow = String_FromWide(wide);
    ASSERT_NE(narrow, nullptr);
    EXPECT_EQ(std::strlen(narrow), 4u);
    EXPECT_EQ(std::string(narrow), std::string("Ab\x41\xE9"));
    MemoryManager_Free(narrow);
    EXPECT_EQ(String_FromWide(nullptr), nullptr);
}

TEST(CommonTextTest, HashToNewlineRewritesInPlace)
{
    struct Case {
        const char* in;
        const char* out;
        int characters;
    };
    const Case cases[] = {
        {"a#b", "a\rb", 3},
        {"a\\#b", "a#b", 3},
        {"##", "\r\r", 2},
        {"\\\\#", "\\#", 2},          // only the backslash right before "#" is taken
        {"a\\b", "a\\b", 3},
        {"", "", 0},
        {"\xC3\xA9#\xE2\x82\xAC", "\xC3\xA9\r\xE2\x82\xAC", 3},   // characters, not bytes
    };
    for (const Case& c : cases) {
        char buffer[32];
        std::strcpy(buffer, c.in);
        EXPECT_EQ(String_HashToNewline(buffer), c.characters) << c.in;
        EXPECT_STREQ(buffer, c.out) << c.in;
    }
    EXPECT_EQ(String_HashToNewline(nullptr), 0);
}

TEST(CommonTextTest, SetTrimmedCopiesWithoutOuterBlanks)
{
    const int64_t before = MemoryManager_Total();
    char* holder = nullptr;
    const char* source = "  x y \t";
    StringHolder_SetTrimmed(&holder, source);
    EXPECT_STREQ(holder, "x y");
    EXPECT_STREQ(source, "  x y \t");

    StringHolder_SetTrimmed(&holder, " \t\r\n ");   // replaces (and frees) the previous text
    ASSERT_NE(holder, nullptr);
    EXPECT_STREQ(holder, "");

    StringHolder_SetTrimmed(&holder, "\x01" "abc\x1F");
    EXPECT_STREQ(holder, "abc");

    StringHolder_SetTrimmed(&holder, nullptr);
    EXPECT_EQ(holder, nullptr);
    EXPECT_EQ(MemoryManager_Total(), before);
}

// ---- Numbers and colours -------------------------------------------------------

TEST(CommonNumberTest, FModFloatWorksInSinglePrecision)
{
    EXPECT_EQ(Math_FModFloat(5.5f, 2.0f), 1.5f);
    EXPECT_EQ(Math_FModFloat(-5.5f, 2.0f), -1.5f);
    // 0.1f is not 0.1: the remainder is taken of the float values.
    EXPECT_EQ(Math_FModFloat(1.0f, 0.1f), std::fmod(1.0f, 0.1f));
    EXPECT_TRUE(std::isnan(Math_FModFloat(1.0f, 0.0f)));
}

TEST(CommonNumberTest, ColourToARGB)
{
    struct Case {
        uint32_t colour;
        double alpha;
        uint32_t argb;
    };
    const Case cases[] = {
        {0x0000FFu, 1.0, 0xFFFF0000u},   // red
        {0xFF0000u, 1.0, 0xFF0000FFu},   // blue
        {0x123456u, 0.0, 0x00563412u},
        {0x0000FFu, 2.0, 0xFFFF0000u},   // alpha above 1 clamps to 0xFF
        {0x0000FFu, -1.0, 0x00FF0000u},  // negative alpha gives 0
        {0x0000FFu, 0.5, 0x7FFF0000u},   // 127.5 truncated
        {0x0000FFu, std::nan(""), 0x00FF0000u},
        {0xFF123456u, 1.0, 0xFF563412u}, // bits above the colour are ignored
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Colour_ToARGB(c.colour, c.alpha), c.argb) << std::hex << c.colour << " " << c.alpha;
    }
}

} // namespace common_test
