#include "Files/Run/Run_Score.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Files/Function/Function_Families.h"
#include "Files/Support/LoadSave.h"
#include "support/BuiltinTestUtil.h"

namespace score_test {

namespace fs = std::filesystem;

// A built-in without a result.
void Call(const char* name, std::initializer_list<TestArg> args)
{
    TestValue ignored;
    CallBuiltin(name, ignored, args);
}

class HighscoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/highscore_test_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        LoadSave_OverrideFolders(folder.c_str(), folder.c_str(), nullptr);
        Highscore_Init();
        Highscore_RegisterFunctions();
    }
    void TearDown() override
    {
        Highscore_Init();
        LoadSave_OverrideFolders(nullptr, nullptr, nullptr);
        fs::remove_all(folder);
    }
    std::vector<uint8_t> FileBytes() const
    {
        std::ifstream in(folder + "/hiscore.dat", std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void WriteFile(const std::vector<uint8_t>& bytes) const
    {
        std::ofstream(folder + "/hiscore.dat", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static void Put(std::vector<uint8_t>* b, uint32_t v)
    {
        for (int i = 0; i < 4; ++i) b->push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    std::string folder;
    BuiltinTableScope scope;
};

TEST_F(HighscoreTest, InsertKeepsOlderEqualScoresAheadAndDropsTheLast)
{
    for (int i = 0; i < HIGHSCORE_PLACES; ++i) Highscore_Insert(("p" + std::to_string(i)).c_str(), 100);
    EXPECT_STREQ(Highscore_Name(1), "p0");
    EXPECT_STREQ(Highscore_Name(10), "p9");
    Call("highscore_add", {"late", 100});
    EXPECT_STREQ(Highscore_Name(10), "p9");   // nothing changed
    Call("highscore_add", {"best", 101});
    EXPECT_STREQ(Highscore_Name(1), "best");
    EXPECT_EQ(CallReal("highscore_value", {1}), 101.0);
    EXPECT_EQ(CallText("highscore_name", {2}), "p0");
    EXPECT_EQ(CallText("highscore_name", {10}), "p8");   // p9 dropped out
    EXPECT_EQ(CallReal("highscore_value", {0}), 0.0);
    EXPECT_EQ(CallText("highscore_name", {11}), "");
    // A number in place of the name: an entry without a name.
    Call("highscore_add", {7, 500});
    EXPECT_EQ(Highscore_Name(1), nullptr);
    EXPECT_EQ(CallText("highscore_name", {1}), "");
}

TEST_F(HighscoreTest, FileLayoutOfNamedAndNamelessEntries)
{
    Call("highscore_clear", {});
    Highscore_Insert("Alice", 300);   // 5 bytes: 3 bytes of padding
    Highscore_Insert(nullptr, 200);
    Highscore_Insert("", 150);
    Highscore_Save();
    const std::vector<uint8_t> b = FileBytes();
    ASSERT_GE(b.size(), 8u);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "HISC");
    EXPECT_EQ(b[4] | (b[5] << 8) | (b[6] << 16) | (b[7] << 24), static_cast<int>(b.size()));
    const std::vector<uint8_t> alice = {5, 0, 0, 0, 'A', 'l', 'i', 'c', 'e', 0xF0, 0xF0, 0xF0, 44, 1, 0, 0};
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + 8, b.begin() + 24), alice);
    const std::vector<uint8_t> nameless = {0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + 24, b.begin() + 32), nameless);
    const std::vector<uint8_t> empty = {0, 0, 0, 0, 150, 0, 0, 0};
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + 32, b.begin() + 40), empty);
    // "<nobody>" (8 bytes, no padding) fills the rest.
    EXPECT_EQ(b.size(), 40u + 7 * 16);
}

TEST_F(HighscoreTest, WrittenAndReadBack)
{
    Highscore_Insert("Alice", 300);
    Highscore_Insert(nullptr, 200);
    Highscore_Insert("", 150);
    Highscore_Insert(std::string(300, 'x').c_str(), 120);   // cut to 256 bytes
    EXPECT_TRUE(Highscore_Changed());
    Highscore_Save();
    EXPECT_FALSE(Highscore_Changed());
    Highscore_Init();
    Highscore_Load();
    EXPECT_STREQ(Highscore_Name(1), "Alice");
    EXPECT_EQ(Highscore_Value(1), 300);
    EXPECT_EQ(Highscore_Name(2), nullptr);   // nameless: score 0
    EXPECT_EQ(Highscore_Value(2), 0);
    EXPECT_EQ(Highscore_Name(3), nullptr);   // the empty name reads back as none
    EXPECT_EQ(Highscore_Value(3), 150);
    EXPECT_EQ(std::string(Highscore_Name(4)), std::string(256, 'x'));
    EXPECT_EQ(Highscore_Value(4), 120);
    EXPECT_STREQ(Highscore_Name(5), "<nobody>");
    EXPECT_FALSE(Highscore_Changed());
}

TEST_F(HighscoreTest, ClearAloneWritesNothing)
{
    Call("highscore_set_strings", {"Best", "---", "esc"});
    Call("highscore_clear", {});
    EXPECT_STREQ(Highscore_Name(3), "---");
    EXPECT_FALSE(Highscore_Changed());
    Highscore_Save();
    EXPECT_FALSE(fs::exists(folder + "/hiscore.dat"));
}

TEST_F(HighscoreTest, ForeignShortAndDamagedFiles)
{
    // Foreign tag, and a recorded length beyond the file: the cleared table.
    std::vector<uint8_t> b = {'H', 'I', 'S', 'X'};
    Put(&b, 8);
    WriteFile(b);
    Highscore_Load();
    EXPECT_STREQ(Highscore_Name(1), "<nobody>");
    b = {'H', 'I', 'S', 'C'};
    Put(&b, 1000);
    WriteFile(b);
    Highscore_Load();
    EXPECT_STREQ(Highscore_Name(1), "<nobody>");

    // A name length over 256 ends the reading; places read before it stay.
    b = {'H', 'I', 'S', 'C'};
    Put(&b, 0);
    Put(&b, 2);
    b.insert(b.end(), {'o', 'k', 0xF0, 0xF0});
    Put(&b, 9);
    Put(&b, 257);
    Put(&b, 5);
    b[4] = static_cast<uint8_t>(b.size());
    WriteFile(b);
    Highscore_Load();
    EXPECT_STREQ(Highscore_Name(1), "ok");
    EXPECT_EQ(Highscore_Value(1), 9);
    EXPECT_STREQ(Highscore_Name(2), "<nobody>");

    // A name running past the end: reading stops there.
    b = {'H', 'I', 'S', 'C'};
    Put(&b, 0);
    Put(&b, 200);
    b.insert(b.end(), {'a', 'b'});
    b[4] = static_cast<uint8_t>(b.size());
    Highscore_Init();
    WriteFile(b);
    Highscore_Load();
    EXPECT_STREQ(Highscore_Name(1), "<nobody>");
}

} // namespace score_test
