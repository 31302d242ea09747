// The achievement cache file and its sender, and the achievement built-ins.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Files/Function/Function_Families.h"
#include "Files/Function/Vurl_Achievement.h"
#include "Files/Function/Vurl_Functions.h"
#include "Files/Support/LoadSave.h"
#include "Platform/MemoryManager.h"
#include "support/BuiltinTestUtil.h"
#include "support/SaveFolderScope.h"

namespace vurlachievement_test {

const char* const kCacheFile = "playerachievementcache.dat";

std::string ReadCache()
{
    uint32_t length = 0;
    uint8_t* bytes = LoadSave_ReadSaveFile(kCacheFile, &length);
    if (bytes == nullptr) return std::string();
    std::string text(reinterpret_cast<const char*>(bytes), length);
    MemoryManager_Free(bytes);
    return text;
}

void WriteCache(const std::string& bytes)
{
    ASSERT_TRUE(LoadSave_WriteFile(kCacheFile, bytes.data(), static_cast<int64_t>(bytes.size())));
}

// The cache empty and a save folder of its own for each test.
class AchievementCacheTest : public ::testing::Test {
protected:
    void SetUp() override { AchievementCache_Clear(); }
    void TearDown() override { AchievementCache_Clear(); }
    SaveFolderScope saveFolder{"vurl_achievement"};
};

// One score entry: kind 1, "scores" and 500.
const std::string kOneEntry("\x01\x00\x00\x00scores\x00\xF4\x01\x00\x00", 15);

TEST_F(AchievementCacheTest, AnEntryIsItsKindNameAndValueAndRoundTripsExactly)
{
    AchievementCache_Add(1, "scores", 500);
    EXPECT_EQ(ReadCache(), kOneEntry);

    // An unknown kind is kept by the load and written back.
    const std::string two = kOneEntry + std::string("\x07\x00\x00\x00x\x00\x00\x00\x80\x3F", 10);
    WriteCache(two);
    AchievementCache_Clear();
    AchievementCache_Load();
    EXPECT_EQ(AchievementCache_Count(), 2);
    AchievementCache_Save();
    EXPECT_EQ(ReadCache(), two);
}

TEST_F(AchievementCacheTest, ACutLastEntryEndsTheReading)
{
    for (const size_t cut : {size_t(3), size_t(8), size_t(12), size_t(14)}) {
        WriteCache(kOneEntry + kOneEntry.substr(0, cut));
        AchievementCache_Clear();
        AchievementCache_Load();
        EXPECT_EQ(AchievementCache_Count(), 1) << cut;
        EXPECT_EQ(ReadCache(), kOneEntry) << cut;
    }
}

TEST_F(AchievementCacheTest, TheListHoldsAtMost2049AndAnEmptiedListLeavesNoFile)
{
    for (int i = 0; i < 2060; ++i) AchievementCache_Add(2, "a", 0);
    EXPECT_EQ(AchievementCache_Count(), 2049);

    AchievementCache_Clear();
    AchievementCache_Add(7, "gone", 1);
    AchievementCache_SetAvailable(true);
    AchievementCache_Update();   // an unknown kind is dropped and the sender backs off
    EXPECT_EQ(AchievementCache_Count(), 0);
    EXPECT_EQ(AchievementCache_SenderState(), 4);
    EXPECT_FALSE(LoadSave_SaveFileExists(kCacheFile));
    for (int i = 0; i < 600; ++i) AchievementCache_Update();
    EXPECT_EQ(AchievementCache_SenderState(), 4);
}

TEST_F(AchievementCacheTest, TheSenderRetriesAFailedPostLastAfterItsBackOff)
{
    AchievementCache_Add(1, "first", 1);
    AchievementCache_Add(2, "second", 2);
    AchievementCache_Update();   // unavailable: nothing happens
    EXPECT_EQ(AchievementCache_SenderState(), 0);

    AchievementCache_SetAvailable(true);
    AchievementCache_Update();
    EXPECT_EQ(AchievementCache_SenderState(), 1);
    AchievementCache_ReportOutcome(false);
    AchievementCache_Update();
    EXPECT_EQ(AchievementCache_SenderState(), 4);
    // The failed post went to the end of the file.
    EXPECT_EQ(ReadCache().substr(4, 6), "second");
    for (int i = 0; i < 600; ++i) AchievementCache_Update();
    EXPECT_EQ(AchievementCache_SenderState(), 4);
    AchievementCache_Update();
    EXPECT_EQ(AchievementCache_SenderState(), 0);
    AchievementCache_Update();
    AchievementCache_ReportOutcome(true);
    AchievementCache_Update();
    EXPECT_EQ(AchievementCache_Count(), 1);
    EXPECT_EQ(ReadCache().substr(4, 5), "first");
}

TEST_F(AchievementCacheTest, TheBuiltinsCheckTheirArgumentsAndFindNoService)
{
    BuiltinTableScope table;
    RegisterVurlFunctions();
    EXPECT_EQ(CallReal("achievement_available", {}), 0.0);
    EXPECT_TRUE(ReportSeenDuring([] { CallReal("achievement_available", {1}); }).Contains("Illegal argument count"));
    EXPECT_EQ(ReportSeenDuring([] { EXPECT_EQ(CallReal("achievement_post", {"ach", 50}), 0.0); }).text, "");
    EXPECT_TRUE(ReportSeenDuring([] { CallReal("achievement_post", {1, 50}); }).Contains("Illegal argument type"));
    EXPECT_TRUE(ReportSeenDuring([] { CallReal("Vurl_PostScore", {"board"}); }).Contains("Illegal argument count"));
    EXPECT_EQ(AchievementCache_Count(), 0);
}

// The cache a game left behind is read when the family registers, and the
// shut-down writes it back.
TEST_F(AchievementCacheTest, RegistrationLoadsTheFileAndTheFlushWritesIt)
{
    WriteCache(kOneEntry);
    BuiltinTableScope table;
    RegisterVurlFunctions();
    EXPECT_EQ(AchievementCache_Count(), 1);
    EXPECT_FALSE(AchievementCache_IsAvailable());
    char path[4096];
    ASSERT_TRUE(LoadSave_SavePath(path, sizeof path, kCacheFile));
    std::remove(path);
    AchievementCache_Flush();
    EXPECT_EQ(ReadCache(), kOneEntry);
}

} // namespace vurlachievement_test
