// Cloud files and workshop publishing.
#include "Files/Steam/SteamTestUtil.h"

namespace {

TEST_F(SteamTest, CloudFilesAreWrittenReadAndDeleted)
{
    StartReady();
    ClearJournal();
    EXPECT_EQ(CallReal("steam_file_write", {"save.txt", "hello world", 5}), 1.0);
    EXPECT_EQ(Journal(), "FileForget save.txt\nFileWrite save.txt 5\nSetSyncPlatforms save.txt 4294967295\n");
    EXPECT_EQ(CallText("steam_file_read", {"save.txt"}), "hello");
    EXPECT_EQ(CallReal("steam_file_exists", {"save.txt"}), 1.0);
    EXPECT_EQ(CallReal("steam_file_persisted", {"save.txt"}), 1.0);
    EXPECT_EQ(CallReal("steam_file_size", {"save.txt"}), 5.0);
    EXPECT_EQ(CallReal("steam_is_cloud_enabled_for_app", {}), 1.0);
    EXPECT_EQ(CallReal("steam_is_cloud_enabled_for_account", {}), 1.0);
    EXPECT_GT(CallReal("steam_get_quota_total", {}), 0.0);
    EXPECT_GT(CallReal("steam_get_quota_free", {}), 0.0);

    // The script's size never reads past the text; a negative one writes nothing.
    ClearJournal();
    EXPECT_EQ(CallReal("steam_file_write", {"long.txt", "abc", 100}), 1.0);
    EXPECT_EQ(CallText("steam_file_read", {"long.txt"}), "abc");
    EXPECT_EQ(CallReal("steam_file_write", {"empty.txt", "abc", -4}), 1.0);
    EXPECT_NE(Journal().find("FileWrite long.txt 3\n"), std::string::npos);
    EXPECT_NE(Journal().find("FileWrite empty.txt 0\n"), std::string::npos);

    // An empty file reads as "" silently, a missing one with a line.
    ClearLog();
    EXPECT_EQ(CallText("steam_file_read", {"empty.txt"}), "");
    EXPECT_EQ(Log(), "");
    EXPECT_EQ(CallText("steam_file_read", {"missing.txt"}), "");
    EXPECT_EQ(Log(), "File read failed: file does not exist\n");

    EXPECT_EQ(CallReal("steam_file_delete", {"save.txt"}), 1.0);
    EXPECT_EQ(CallReal("steam_file_exists", {"save.txt"}), 0.0);
    EXPECT_EQ(CallReal("steam_file_delete", {"save.txt"}), 0.0);
}

TEST_F(SteamTest, CloudNamesStayInsideTheStore)
{
    StartReady();
    for (const char* name : {"../escape.txt", "a/../../escape.txt", "/tmp/escape.txt", "..\\escape.txt"}) {
        EXPECT_EQ(CallReal("steam_file_write", {name, "x", 1}), 0.0) << name;
        EXPECT_EQ(CallReal("steam_file_exists", {name}), 0.0) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(SavePath("steam/escape.txt")));
    EXPECT_FALSE(std::filesystem::exists(SavePath("escape.txt")));
    EXPECT_EQ(CallReal("steam_file_write", {"sub/inner.txt", "x", 1}), 1.0);
    EXPECT_EQ(ReadText(SavePath("steam/cloud/sub/inner.txt")), "x");
}

TEST_F(SteamTest, WriteFilePrefersTheSaveArea)
{
    StartReady();
    WriteText(SavePath("local.dat"), "from save");
    WriteText(GamePath("local.dat"), "from game");
    WriteText(GamePath("only.dat"), "game only");
    EXPECT_EQ(CallReal("steam_file_write_file", {"a.dat", "local.dat"}), 1.0);
    EXPECT_EQ(CallText("steam_file_read", {"a.dat"}), "from save");
    EXPECT_EQ(CallReal("steam_file_write_file", {"b.dat", "only.dat"}), 1.0);
    EXPECT_EQ(CallText("steam_file_read", {"b.dat"}), "game only");
    EXPECT_EQ(CallReal("steam_file_write_file", {"c.dat", "nowhere.dat"}), 0.0);
    EXPECT_NE(Log().find("Failed to find local file nowhere.dat\n"), std::string::npos);
}

TEST_F(SteamTest, SharingNeedsAWrittenFileAndALoggedOnUser)
{
    StartReady();
    EXPECT_EQ(CallReal("steam_file_share", {"never.txt"}), 0.0);
    EXPECT_NE(Log().find("File share failed: \"never.txt\" does not exist, must write first\n"), std::string::npos);
    CallReal("steam_file_write", {"shared.txt", "data", 4});
    EXPECT_EQ(CallReal("steam_file_share", {"shared.txt"}), 1.0);
    EXPECT_NE(Log().find("Uploading shared.txt to cloud...\n"), std::string::npos);
    Steam_Update();
    EXPECT_NE(Log().find("File share success\n"), std::string::npos);
    Control("fail_next", "share");
    CallReal("steam_file_share", {"shared.txt"});
    Steam_Update();
    EXPECT_NE(Log().find("File share failed : IO Failure\n"), std::string::npos);
    Control("log_off", "1");
    EXPECT_EQ(CallReal("steam_file_share", {"shared.txt"}), 0.0);
    EXPECT_NE(Log().find("File share failed: must be logged on\n"), std::string::npos);
}

TEST_F(SteamTest, OnePublishAtATime)
{
    StartReady();
    EXPECT_EQ(CallReal("steam_publish_workshop_file", {"level.txt", "", "Title", "About"}), 0.0);
    EXPECT_NE(Log().find("Write file \"level.txt\" to remote storage first\n"), std::string::npos);
    CallReal("steam_file_write", {"level.txt", "map", 3});
    EXPECT_EQ(CallReal("steam_publish_workshop_file", {"level.txt", "shot.png", "Title", "About"}), 0.0);
    EXPECT_NE(Log().find("Write file \"shot.png\" to remote storage first\n"), std::string::npos);

    ClearJournal();
    EXPECT_EQ(CallReal("steam_publish_workshop_file", {"level.txt", "", "Title", "About"}), 1.0);
    EXPECT_EQ(Journal(), "FileShare level.txt\n");   // an empty preview is not shared
    EXPECT_NE(Log().find("workshop publish - uploading to cloud...\n"), std::string::npos);
    EXPECT_EQ(CallReal("steam_publish_workshop_file", {"level.txt", "", "Title", "About"}), 0.0);
    EXPECT_NE(Log().find("Workshop publish already in progress...\n"), std::string::npos);

    Steam_Update();   // the share answers: the publish goes out
    EXPECT_NE(Journal().find("PublishWorkshopFile level.txt [] 4242 Title 0 0\n"), std::string::npos) << Journal();
    EXPECT_EQ(CallReal("steam_publish_workshop_file", {"level.txt", "", "Title", "About"}), 0.0);
    Steam_Update();   // the publish answers
    EXPECT_NE(Log().find("workshop publish success\n"), std::string::npos);
    EXPECT_EQ(CallReal("steam_publish_workshop_file", {"level.txt", "", "Title", "About"}), 1.0);

    // A failed share ends the publish; the next one may start.
    Steam_Update();
    Steam_Update();
    CallReal("steam_file_write", {"shot.png", "png", 3});
    Control("fail_next", "share");
    ClearJournal();
    EXPECT_EQ(CallReal("steam_publish_workshop_file", {"level.txt", "shot.png", "T", "D"}), 1.0);
    EXPECT_EQ(Journal(), "FileShare level.txt\nFileShare shot.png\n");
    Steam_Update();
    EXPECT_NE(Log().find("File share failed: IO Failure\n"), std::string::npos);
    EXPECT_EQ(Journal().find("PublishWorkshopFile"), std::string::npos);
    EXPECT_EQ(CallReal("steam_publish_workshop_file", {"level.txt", "", "T", "D"}), 1.0);
    Control("log_off", "1");
    Steam_Update();
    Steam_Update();
    EXPECT_EQ(CallReal("steam_publish_workshop_file", {"level.txt", "", "T", "D"}), 0.0);
    EXPECT_NE(Log().find("Workshop publish error - user must be logged on\n"), std::string::npos);
}

}  // namespace
