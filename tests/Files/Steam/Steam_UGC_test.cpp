// Workshop items: updates, tags, subscriptions, installed folders, queries,
// details and downloads.
#include "Files/Steam/SteamTestUtil.h"

#include "Files/Base/RefArray.h"

namespace {

const SteamEvent* EventOf(const std::vector<SteamEvent>& events, const std::string& type)
{
    for (const SteamEvent& e : events)
        if (e.count("event_type") != 0 && e.at("event_type") == type) return &e;
    return nullptr;
}

TestArg Int64(ScriptValue* holder, int64_t value)
{
    ScriptValue_SetInt64(holder, value);
    return TestArg::Of(holder);
}

TEST_F(SteamTest, ItemsAreCreatedUpdatedAndTagged)
{
    StartReady();
    Events();
    const double create = CallReal("steam_ugc_create_item", {4242, 0});
    Steam_Update();
    std::vector<SteamEvent> events = Events();
    const SteamEvent* created = EventOf(events, "ugc_create_item");
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->at("id"), std::to_string(static_cast<int>(create)));
    EXPECT_EQ(created->at("result"), "1");
    EXPECT_EQ(created->at("legal_agreement_required"), "0");
    EXPECT_EQ(created->at("published_file_id"), "i64:1");

    ScriptValue item;
    TestValue update;
    CallBuiltin("steam_ugc_start_item_update", update, {4242, Int64(&item, 1)});
    ASSERT_EQ(update->Kind(), KIND_INT64);
    EXPECT_EQ(CallReal("steam_ugc_set_item_title", {TestArg::Of(&update.v), "My level"}), 1.0);
    EXPECT_EQ(CallReal("steam_ugc_set_item_description", {TestArg::Of(&update.v), "Long"}), 1.0);
    EXPECT_EQ(CallReal("steam_ugc_set_item_visibility", {TestArg::Of(&update.v), 0}), 1.0);

    // Tags: the strings of the first row; numbers are skipped.
    TestValue tags, numbers;
    TestValue a("a"), five(5.0), b("b");
    ScriptValue_Assign(&tags.v, &a, 0);
    ScriptValue_Assign(&tags.v, &five, 1);
    ScriptValue_Assign(&tags.v, &b, 2);
    ScriptValue_Assign(&numbers.v, &five, 0);
    ClearJournal();
    EXPECT_EQ(CallReal("steam_ugc_set_item_tags", {TestArg::Of(&update.v), TestArg::Of(&tags.v)}), 1.0);
    EXPECT_EQ(Journal(), "SetItemTags 2 a,b\n");
    ClearJournal();
    EXPECT_EQ(CallReal("steam_ugc_set_item_tags", {TestArg::Of(&update.v), TestArg::Of(&numbers.v)}), 0.0);
    EXPECT_EQ(Journal(), "");

    // Content folder and preview file are found in the save area or the game folder.
    std::filesystem::create_directories(SavePath("content"));
    WriteText(GamePath("preview.png"), "png");
    EXPECT_EQ(CallReal("steam_ugc_set_item_content", {TestArg::Of(&update.v), "content"}), 1.0);
    EXPECT_NE(Log().find("Found content directory: " + SavePath("content") + "\nSetItemContent result=1\n"),
              std::string::npos)
        << Log();
    EXPECT_EQ(CallReal("steam_ugc_set_item_content", {TestArg::Of(&update.v), "nocontent"}), 0.0);
    EXPECT_NE(Log().find("ERROR:failed to find content directory nocontent\n"), std::string::npos);
    EXPECT_EQ(CallReal("steam_ugc_set_item_preview", {TestArg::Of(&update.v), "preview.png"}), 1.0);
    EXPECT_NE(Log().find("found preview file: " + GamePath("preview.png") + "\nSetItemPreview result=1\n"),
              std::string::npos);
    EXPECT_EQ(CallReal("steam_ugc_set_item_preview", {TestArg::Of(&update.v), "none.png"}), 0.0);
    EXPECT_NE(Log().find("ERROR:failed to find preview file none.png\n"), std::string::npos);

    TestValue map(static_cast<double>(DsMap_Create()));
    EXPECT_EQ(CallReal("steam_ugc_get_item_update_progress", {TestArg::Of(&update.v), TestArg::Of(&map.v)}), 1.0);
    SteamEvent progress = SteamTest_ReadMap(static_cast<int32_t>(map->real));
    EXPECT_EQ(progress["status_code"], "1");
    EXPECT_EQ(progress["status_string"], "PreparingConfig");

    const double submit = CallReal("steam_ugc_submit_item_update", {TestArg::Of(&update.v), "first"});
    Steam_Update();
    events = Events();
    const SteamEvent* updated = EventOf(events, "ugc_update_item");
    ASSERT_NE(updated, nullptr);
    EXPECT_EQ(updated->at("id"), std::to_string(static_cast<int>(submit)));
    EXPECT_EQ(updated->at("result"), "1");
    EXPECT_EQ(CallReal("steam_ugc_get_item_update_progress", {TestArg::Of(&update.v), TestArg::Of(&map.v)}), 1.0);
    EXPECT_EQ(SteamTest_ReadMap(static_cast<int32_t>(map->real))["status_string"], "Invalid");

    // The item's details, and a query that finds it.
    const double details = CallReal("steam_ugc_request_item_details", {Int64(&item, 1), 60});
    Steam_Update();
    events = Events();
    const SteamEvent* d = EventOf(events, "ugc_item_details");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->at("id"), std::to_string(static_cast<int>(details)));
    EXPECT_EQ(d->at("result"), "1");
    EXPECT_EQ(d->at("title"), "My level");
    EXPECT_EQ(d->at("tags"), "a,b");
    EXPECT_EQ(d->at("account_id_owner"), "1000001");
    EXPECT_EQ(d->at("published_file_id"), "i64:1");

    TestValue query;
    CallBuiltin("steam_ugc_create_query_all", query, {0, 0, 1});
    ASSERT_EQ(query->Kind(), KIND_INT64);
    EXPECT_EQ(CallReal("steam_ugc_query_set_search_text", {TestArg::Of(&query.v), "level"}), 1.0);
    EXPECT_EQ(CallReal("steam_ugc_query_set_return_total_only", {TestArg::Of(&query.v), 0}), 1.0);
    CallReal("steam_ugc_send_query", {TestArg::Of(&query.v)});
    Steam_Update();
    events = Events();
    const SteamEvent* q = EventOf(events, "ugc_query");
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->at("num_results"), "1");
    EXPECT_EQ(q->at("total_matching"), "1");
    ASSERT_EQ(q->count("results_list"), 1u);
    EXPECT_EQ(q->at("(result titles)"), "My level;");
    // The query was released with its result.
    EXPECT_EQ(CallReal("steam_ugc_query_set_search_text", {TestArg::Of(&query.v), "x"}), 0.0);
}

TEST_F(SteamTest, AQueryWithNoResultsHasNoResultList)
{
    StartReady();
    Events();
    TestValue query;
    CallBuiltin("steam_ugc_create_query_user", query, {0, 0, 0, 1});
    ASSERT_EQ(query->Kind(), KIND_INT64);
    EXPECT_NE(Journal().find("CreateQueryUserUGCRequest 1000001 0 0 0 0 4242 1\n"), std::string::npos) << Journal();
    TestValue ex;
    CallBuiltin("steam_ugc_create_query_user_ex", ex, {1, 2, 3, 4, 3000000000.0, 6, 7});
    EXPECT_NE(Journal().find("CreateQueryUserUGCRequest 3000000000 1 2 3 6 7 4\n"), std::string::npos) << Journal();
    CallBuiltin("steam_ugc_create_query_all_ex", ex, {1, 2, 3, 4, 5});
    EXPECT_NE(Journal().find("CreateQueryAllUGCRequest 1 2 4 5 3\n"), std::string::npos) << Journal();
    const double id = CallReal("steam_ugc_send_query", {TestArg::Of(&query.v)});
    Steam_Update();
    const std::vector<SteamEvent> events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].at("id"), std::to_string(static_cast<int>(id)));
    EXPECT_EQ(events[0].at("event_type"), "ugc_query");
    EXPECT_EQ(events[0].at("result"), "1");
    EXPECT_EQ(events[0].at("num_results"), "0");
    EXPECT_EQ(events[0].count("results_list"), 0u);
    EXPECT_EQ(events[0].at("ugc_query_handle"), SteamTest_ValueText(&query.v));
}

TEST_F(SteamTest, SubscriptionsAndInstalledFolders)
{
    const std::string folder = root + "/workshop/7";
    std::filesystem::create_directories(folder);
    StartReady();
    Control("item", "7\t6\t" + folder + "/level.bin");   // installed, legacy: the path names its file
    Control("item", "8\t0\t");
    Events();

    TestValue map(static_cast<double>(DsMap_Create()));
    DsMap_AddReal(static_cast<int32_t>(map->real), "stale", 1);
    ScriptValue item;
    EXPECT_EQ(CallReal("steam_ugc_get_item_install_info", {Int64(&item, 8), TestArg::Of(&map.v)}), 0.0);
    EXPECT_TRUE(SteamTest_ReadMap(static_cast<int32_t>(map->real)).empty());

    ClearLog();
    EXPECT_EQ(CallReal("steam_ugc_get_item_install_info", {Int64(&item, 7), TestArg::Of(&map.v)}), 1.0);
    SteamEvent info = SteamTest_ReadMap(static_cast<int32_t>(map->real));
    EXPECT_EQ(info["legacy_item"], "1");
    EXPECT_EQ(info["folder"], folder + "/level.bin");
    EXPECT_EQ(Log(), "Adding Workshop Item to whitelist: " + folder + "\n");
    // A second report for the same folder adds nothing.
    Control("installed", "7");
    Steam_Update();
    EXPECT_EQ(Count(Log(), "Adding Workshop Item to whitelist"), 1);
    EXPECT_NE(Log().find("SteamUGC - an item was installed (7)\n"), std::string::npos);
    std::vector<SteamEvent> events = Events();
    const SteamEvent* installed = EventOf(events, "ugc_item_installed");
    ASSERT_NE(installed, nullptr);
    EXPECT_EQ(installed->at("published_file_id"), "i64:7");

    EXPECT_EQ(CallReal("steam_ugc_get_item_update_info", {Int64(&item, 7), TestArg::Of(&map.v)}), 0.0);
    EXPECT_TRUE(SteamTest_ReadMap(static_cast<int32_t>(map->real)).empty());

    const double subscribe = CallReal("steam_ugc_subscribe_item", {Int64(&item, 8)});
    Steam_Update();
    events = Events();
    const SteamEvent* result = EventOf(events, "ugc_subscribe_item");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->at("id"), std::to_string(static_cast<int>(subscribe)));
    EXPECT_EQ(result->at("result"), "1");
    ASSERT_NE(EventOf(events, "ugc_item_subscribed"), nullptr);
    EXPECT_NE(Log().find("Steam UGC - an item was subscribed (8)\n"), std::string::npos);
    EXPECT_EQ(CallReal("steam_ugc_num_subscribed_items", {}), 1.0);
    TestValue list(static_cast<double>(DsList_Create()));
    EXPECT_EQ(CallReal("steam_ugc_get_subscribed_items", {TestArg::Of(&list.v)}), 1.0);
    EXPECT_EQ(DsList_Get(static_cast<int32_t>(list->real))->Size(), 1);

    CallReal("steam_ugc_unsubscribe_item", {Int64(&item, 8)});
    Steam_Update();
    events = Events();
    ASSERT_NE(EventOf(events, "ugc_unsubscribe_item"), nullptr);
    ASSERT_NE(EventOf(events, "ugc_item_unsubscribed"), nullptr);
    EXPECT_EQ(CallReal("steam_ugc_get_subscribed_items", {TestArg::Of(&list.v)}), 0.0);
    EXPECT_EQ(DsList_Get(static_cast<int32_t>(list->real))->Size(), 0);
}

TEST_F(SteamTest, SubscribedItemsFoldersAreAllowedAtSetUp)
{
    const std::string folder = root + "/workshop/9";
    WriteText(SavePath("steam/workshop.txt"), "item\t9\t5\t1\t0\t" + folder + "\t\tT\t\tD\n");
    StartReady();
    EXPECT_NE(Log().find("Found 1 subscribed items\nAdding Workshop Item to whitelist: " + folder + "\n"),
              std::string::npos)
        << Log();
}

TEST_F(SteamTest, DownloadsLandInTheSaveFolderOnly)
{
    StartReady();
    CallReal("steam_file_write", {"shared.txt", "payload", 7});
    CallReal("steam_file_share", {"shared.txt"});
    Steam_Update();
    Events();
    ScriptValue handle;
    const double id = CallReal("steam_ugc_download", {Int64(&handle, 1), "downloads/got.txt"});
    Steam_Update();
    const std::vector<SteamEvent> events = Events();
    const SteamEvent* e = EventOf(events, "ugc_download");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->at("id"), std::to_string(static_cast<int>(id)));
    EXPECT_EQ(e->at("result"), "1");
    EXPECT_EQ(e->at("original_filename"), "shared.txt");
    EXPECT_EQ(e->at("dest_filename"), "downloads/got.txt");
    EXPECT_EQ(e->at("ugc_handle"), "i64:1");
    EXPECT_EQ(ReadText(SavePath("downloads/got.txt")), "payload");

    for (const char* name : {"../out.txt", "/tmp/out.txt", "a/../../out.txt"}) {
        EXPECT_EQ(CallReal("steam_ugc_download", {Int64(&handle, 1), name}), -1.0) << name;
        EXPECT_NE(Log().find(std::string("steam_ugc_download: refusing destination ") + name + "\n"),
                  std::string::npos);
    }
    EXPECT_FALSE(std::filesystem::exists(root + "/out.txt"));
}

TEST_F(SteamTest, WithoutThePlatformHandlesAreTheUnavailableOne)
{
    g_PlatformAppId = 0;
    Register();
    TestValue update;
    SeenReport seen = ReportSeenDuring([&] { CallBuiltin("steam_ugc_start_item_update", update, {4242, 1.0}); });
    EXPECT_TRUE(seen.Contains("Illegal argument type"));   // a real where the id is 64-bit
    EXPECT_EQ(update->i64, -1);
    ScriptValue item;
    seen = ReportSeenDuring([&] { CallBuiltin("steam_ugc_start_item_update", update, {4242, Int64(&item, 3)}); });
    EXPECT_EQ(seen.text, "");
    ASSERT_EQ(update->Kind(), KIND_INT64);
    EXPECT_EQ(update->i64, -1);
    // The setters take it as a handle and answer unavailable.
    seen = ReportSeenDuring([&] {
        EXPECT_EQ(CallReal("steam_ugc_set_item_title", {TestArg::Of(&update.v), "x"}), -1.0);
    });
    EXPECT_EQ(seen.text, "");
    EXPECT_EQ(CallText("steam_file_read", {"x"}), "");
}

TEST_F(SteamTest, EightyBuiltinsInTheirOrder)
{
    Register();
    const char* const names[] = {
        "steam_activate_overlay", "steam_is_overlay_enabled", "steam_is_overlay_activated", "steam_get_persona_name",
        "steam_initialised", "steam_is_cloud_enabled_for_app", "steam_is_cloud_enabled_for_account",
        "steam_file_persisted", "steam_get_quota_total", "steam_get_quota_free", "steam_file_write",
        "steam_file_write_file", "steam_file_read", "steam_file_delete", "steam_file_exists", "steam_file_size",
        "steam_file_share", "steam_publish_workshop_file", "steam_is_screenshot_requested", "steam_send_screenshot",
        "steam_is_user_logged_on", "steam_get_user_steam_id", "steam_current_game_language",
        "steam_available_languages", "steam_activate_overlay_browser", "steam_activate_overlay_user",
        "steam_activate_overlay_store", "steam_get_user_persona_name", "steam_set_achievement",
        "steam_get_achievement", "steam_clear_achievement", "steam_set_stat_int", "steam_set_stat_float",
        "steam_set_stat_avg_rate", "steam_get_stat_int", "steam_get_stat_float", "steam_get_stat_avg_rate",
        "steam_reset_all_stats", "steam_reset_all_stats_achievements", "steam_stats_ready",
        "steam_create_leaderboard", "steam_upload_score", "steam_download_scores_around_user",
        "steam_download_scores", "steam_download_friends_scores", "steam_upload_score_buffer", "steam_get_app_id",
        "steam_get_user_account_id", "steam_ugc_download", "steam_ugc_create_item", "steam_ugc_start_item_update",
        "steam_ugc_set_item_title", "steam_ugc_set_item_description", "steam_ugc_set_item_visibility",
        "steam_ugc_set_item_tags", "steam_ugc_set_item_content", "steam_ugc_set_item_preview",
        "steam_ugc_submit_item_update", "steam_ugc_get_item_update_progress", "steam_ugc_subscribe_item",
        "steam_ugc_unsubscribe_item", "steam_ugc_num_subscribed_items", "steam_ugc_get_subscribed_items",
        "steam_ugc_get_item_install_info", "steam_ugc_get_item_update_info", "steam_ugc_request_item_details",
        "steam_ugc_create_query_user", "steam_ugc_create_query_user_ex", "steam_ugc_create_query_all",
        "steam_ugc_create_query_all_ex", "steam_ugc_query_set_cloud_filename_filter",
        "steam_ugc_query_set_match_any_tag", "steam_ugc_query_set_search_text",
        "steam_ugc_query_set_ranked_by_trend_days", "steam_ugc_query_add_required_tag",
        "steam_ugc_query_add_excluded_tag", "steam_ugc_query_set_return_long_description",
        "steam_ugc_query_set_return_total_only", "steam_ugc_query_set_allow_cached_response",
        "steam_ugc_send_query"};
    ASSERT_EQ(g_BuiltinFunctionCount, 80);
    for (int i = 0; i < 80; ++i) EXPECT_STREQ(g_BuiltinFunctions[i].name, names[i]) << i;
}

}  // namespace
