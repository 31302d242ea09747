// Leaderboards: finding boards by name, queued requests sent newest first
// once found, score details from buffers, and the download event's entries.
#include "Files/Steam/SteamTestUtil.h"

#include "Files/Buffer/Buffer_Main.h"
#include "Files/Steam/Steam_Api.h"

namespace {

const SteamEvent* EventWith(const std::vector<SteamEvent>& events, const std::string& key, const std::string& value)
{
    for (const SteamEvent& e : events) {
        auto it = e.find(key);
        if (it != e.end() && it->second == value) return &e;
    }
    return nullptr;
}

class SteamLeaderboardTest : public SteamTest {
protected:
    void TearDown() override
    {
        for (int32_t id : buffers) Buffer_Delete(id);
        SteamTest::TearDown();
    }
    // A buffer holding bytes 1, 2, 3, ... up to its position n.
    int32_t BufferAt(int32_t n)
    {
        const int32_t id = Buffer_Create(512, 1, 1);
        std::vector<uint8_t> bytes(static_cast<size_t>(n));
        for (int32_t i = 0; i < n; ++i) bytes[static_cast<size_t>(i)] = static_cast<uint8_t>(i + 1);
        Buffer_Get(id)->WriteBlock(bytes.data(), 1, n);
        buffers.push_back(id);
        return id;
    }
    // Runs frames until the platform has answered everything asked so far.
    void Frames(int n = 3)
    {
        for (int i = 0; i < n; ++i) Steam_Update();
    }
    std::vector<int32_t> buffers;
};

TEST_F(SteamLeaderboardTest, UploadsBeforeTheBoardIsFoundGoOutNewestFirst)
{
    StartReady();
    Events();
    ClearJournal();
    EXPECT_EQ(CallReal("steam_create_leaderboard", {"Arena", 2, 1}), 1.0);
    EXPECT_EQ(CallReal("steam_create_leaderboard", {"Arena", 2, 1}), 1.0);   // under way: not sent again
    EXPECT_EQ(CallReal("steam_upload_score", {"Arena", 5}), 1.0);
    EXPECT_EQ(CallReal("steam_upload_score", {"Arena", 7}), 2.0);
    EXPECT_EQ(Journal(), "FindOrCreateLeaderboard Arena 2 1\n");
    Steam_Update();
    const std::string log = Log();
    const size_t found = log.find("found leaderboard: Arena\n");
    const size_t post2 = log.find("Sending queued LB post: Arena, 7 \n");
    const size_t post1 = log.find("Sending queued LB post: Arena, 5 \n");
    ASSERT_NE(found, std::string::npos) << log;
    ASSERT_NE(post2, std::string::npos) << log;
    ASSERT_NE(post1, std::string::npos) << log;
    EXPECT_LT(found, post2);
    EXPECT_LT(post2, post1);

    Steam_Update();
    const std::vector<SteamEvent> events = Events();
    ASSERT_EQ(events.size(), 2u);
    const SteamEvent* second = EventWith(events, "post_id", "2");
    const SteamEvent* first = EventWith(events, "post_id", "1");
    ASSERT_TRUE(first != nullptr && second != nullptr);
    EXPECT_EQ(second->at("event_type"), "leaderboard_upload");
    EXPECT_EQ(second->at("lb_name"), "Arena");
    EXPECT_EQ(second->at("success"), "1");
    EXPECT_EQ(second->at("updated"), "1");
    EXPECT_EQ(second->at("score"), "7");
    // The board keeps the better score: 5 after 7 changes nothing.
    EXPECT_EQ(first->at("updated"), "0");
    EXPECT_NE(Log().find("uploaded score 5 to lb Arena - score was not updated\n"), std::string::npos);

    // Once found, an upload goes out at once.
    ClearJournal();
    EXPECT_EQ(CallReal("steam_upload_score", {"Arena", 9}), 3.0);
    EXPECT_EQ(Journal(), "UploadLeaderboardScore Arena 1 9 0\n");
}

TEST_F(SteamLeaderboardTest, BufferDetailsArePaddedToWholeWordsAndCappedAt64)
{
    StartReady();
    CallReal("steam_create_leaderboard", {"Arena", 2, 1});
    Frames(1);
    ClearJournal();
    EXPECT_EQ(CallReal("steam_upload_score_buffer", {"Arena", 1, BufferAt(10)}), 1.0);
    // Bytes 1..10 little-endian; the last word's two free bytes are zero.
    EXPECT_EQ(Journal(), "UploadLeaderboardScore Arena 1 1 3 67305985,134678021,2569\n");

    ClearJournal();
    CallReal("steam_upload_score_buffer", {"Arena", 2, BufferAt(300)});
    EXPECT_NE(
        Log().find("steam_upload_score_buffer: requested upload of 300 bytes was truncated to max of 256 bytes\n"),
        std::string::npos);
    EXPECT_EQ(Journal().rfind("UploadLeaderboardScore Arena 1 2 64 ", 0), 0u) << Journal();

    ClearJournal();
    // An index no buffer has, however many buffers earlier tests of the
    // process left.
    CallReal("steam_upload_score_buffer", {"Arena", 3, 99999});
    EXPECT_NE(Log().find("buffer index 99999 does not exist - no data will be uploaded\n"), std::string::npos);
    EXPECT_EQ(Journal(), "UploadLeaderboardScore Arena 1 3 0\n");
}

TEST_F(SteamLeaderboardTest, DownloadEntriesAsOneTextCappedAt100)
{
    WriteText(SavePath("steam/user.txt"), "name=Ann \"Ace\" \\o/\tx\n");
    StartReady();
    Control("add_entries", "150\tBig");
    CallReal("steam_create_leaderboard", {"Small", 2, 1});
    Frames(1);
    CallReal("steam_upload_score_buffer", {"Small", 42, BufferAt(4)});
    Frames(2);
    Events();

    const double empty = CallReal("steam_download_scores", {"Small", 5, 4});
    const double mine = CallReal("steam_download_scores_around_user", {"Small", -1, 1});
    const double big = CallReal("steam_download_scores", {"Big", 1, 150});
    Frames(3);
    const std::vector<SteamEvent> events = Events();
    ASSERT_EQ(events.size(), 3u);

    const SteamEvent* e = EventWith(events, "id", std::to_string(static_cast<int>(empty)));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->at("event_type"), "leaderboard_download");
    EXPECT_EQ(e->at("status"), "0");
    EXPECT_EQ(e->at("lb_name"), "Small");
    EXPECT_EQ(e->at("num_entries"), "0");
    EXPECT_EQ(e->at("entries"), "{\n\"entries\": [\n]}");

    e = EventWith(events, "id", std::to_string(static_cast<int>(mine)));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->at("num_entries"), "1");
    // Quotes, backslashes and control characters are escaped; the details are Base64.
    EXPECT_EQ(e->at("entries"),
              "{\n\"entries\": [\n"
              "{ \"name\":\"Ann \\\"Ace\\\" \\\\o/\\u0009x\" , \"score\":42 , \"rank\":1, \"data\":\"AQIDBA==\" }\n"
              "]}");

    e = EventWith(events, "id", std::to_string(static_cast<int>(big)));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->at("num_entries"), "100");
    EXPECT_EQ(Count(e->at("entries"), "\"name\":"), 100);
    const std::string head = "{\n\"entries\": [\n";
    const std::string best = "{ \"name\":\"Player 1149\" , \"score\":1500 , \"rank\":1 },\n";
    EXPECT_EQ(e->at("entries").substr(head.size(), best.size()), best);
    EXPECT_NE(Log().find("got scores for lb:Big 100 entries\n"), std::string::npos);
}

TEST_F(SteamLeaderboardTest, AMissingBoardEndsEveryQueuedDownloadAsFailed)
{
    StartReady();
    Events();
    ClearJournal();
    const double a = CallReal("steam_download_scores", {"Nowhere", 1, 10});
    const double b = CallReal("steam_download_friends_scores", {"Nowhere"});
    CallReal("steam_upload_score", {"Nowhere", 3});
    EXPECT_EQ(Journal(), "FindLeaderboard Nowhere\n");
    Steam_Update();
    EXPECT_NE(Log().find("Failed to find leaderboard \"Nowhere\"\n"), std::string::npos);
    const std::vector<SteamEvent> events = Events();
    ASSERT_EQ(events.size(), 2u);   // the dropped upload raises nothing
    for (double id : {a, b}) {
        const SteamEvent* e = EventWith(events, "id", std::to_string(static_cast<int>(id)));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->at("status"), "-1");
        EXPECT_EQ(e->at("lb_name"), "0");
        EXPECT_EQ(e->at("num_entries"), "0");
        EXPECT_EQ(e->at("entries"), "0");
    }
    // The name is asked for again as a new entry.
    ClearJournal();
    CallReal("steam_download_scores", {"Nowhere", 1, 10});
    EXPECT_EQ(Journal(), "FindLeaderboard Nowhere\n");
}

TEST_F(SteamLeaderboardTest, IoFailures)
{
    StartReady();
    Events();
    // A find that keeps failing is retried three times, then the board counts as missing.
    Control("fail_next", "find");
    CallReal("steam_download_scores", {"Flaky", 1, 10});
    for (int i = 0; i < 3; ++i) {
        Control("fail_next", "find");
        Steam_Update();
    }
    EXPECT_EQ(Count(Log(), "IO Error finding leaderboard \"Flaky\" - retrying\n"), 3);
    EXPECT_EQ(Log().find("Failed to find leaderboard"), std::string::npos);
    Steam_Update();
    EXPECT_NE(Log().find("Failed to find leaderboard \"Flaky\"\n"), std::string::npos);
    ASSERT_EQ(Events().size(), 1u);

    // One failure, then the retry finds it.
    Control("fail_next", "find");
    CallReal("steam_create_leaderboard", {"Arena", 2, 1});
    Frames(2);
    EXPECT_NE(Log().find("found leaderboard: Arena\n"), std::string::npos);

    Control("fail_next", "upload");
    CallReal("steam_upload_score", {"Arena", 8});
    Control("fail_next", "download");
    const double download = CallReal("steam_download_scores", {"Arena", 1, 10});
    Frames(1);
    EXPECT_NE(Log().find("IO Error uploading score 8 to \"Arena\"\n"), std::string::npos) << Log();
    EXPECT_NE(Log().find("Download leaderboard scores: IO Failure\n"), std::string::npos);
    const std::vector<SteamEvent> events = Events();
    const SteamEvent* upload = EventWith(events, "event_type", "leaderboard_upload");
    ASSERT_NE(upload, nullptr);
    EXPECT_EQ(upload->at("success"), "0");
    EXPECT_EQ(upload->at("updated"), "0");
    const SteamEvent* got = EventWith(events, "id", std::to_string(static_cast<int>(download)));
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->at("status"), "-1");
}

TEST_F(SteamLeaderboardTest, LoggedOffRequestsAreRefusedAndQueuedOnesEndAtShutDown)
{
    StartReady();
    Events();
    const double queued = CallReal("steam_download_scores", {"Later", 1, 10});
    Control("log_off", "1");
    EXPECT_EQ(CallReal("steam_create_leaderboard", {"Arena", 2, 1}), 0.0);
    EXPECT_EQ(CallReal("steam_upload_score", {"Arena", 1}), -1.0);
    EXPECT_EQ(CallReal("steam_download_friends_scores", {"Arena"}), -1.0);
    const std::string log = Log();
    EXPECT_NE(log.find("Create leaderboard failed: must be logged on\n"), std::string::npos);
    EXPECT_NE(log.find("Upload score failed: must be logged on\n"), std::string::npos);
    EXPECT_NE(log.find("Download scores failed: must be logged on\n"), std::string::npos);

    // A download still waiting at shut-down ends as failed instead of waiting for ever.
    Steam_Shutdown();
    EXPECT_EQ(SteamRequests_Count(), 0);
    const std::vector<SteamEvent> events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].at("id"), std::to_string(static_cast<int>(queued)));
    EXPECT_EQ(events[0].at("status"), "-1");
}

}  // namespace
