// The user, the overlay, the screenshot key and the languages.
#include "Files/Steam/SteamTestUtil.h"

#include "Files/Steam/Steam_Api.h"

namespace {

TEST_F(SteamTest, TheUserAndTheGame)
{
    WriteText(SavePath("steam/user.txt"),
              "id=81604378625\nname=Ada \"Quill\"\nlanguage=german\nlanguages=german,english\n");
    StartReady();
    EXPECT_EQ(CallReal("steam_initialised", {}), 1.0);
    EXPECT_EQ(CallReal("steam_is_user_logged_on", {}), 1.0);
    TestValue id;
    CallBuiltin("steam_get_user_steam_id", id, {});
    EXPECT_EQ(id->Kind(), KIND_INT64);
    EXPECT_EQ(id->i64, 81604378625);
    EXPECT_EQ(CallReal("steam_get_user_account_id", {}), 1.0 * static_cast<uint32_t>(81604378625ull));
    EXPECT_EQ(CallReal("steam_get_app_id", {}), 4242.0);
    EXPECT_EQ(CallText("steam_get_persona_name", {}), "Ada \"Quill\"");
    EXPECT_EQ(CallText("steam_current_game_language", {0}), "german");
    EXPECT_EQ(CallText("steam_available_languages", {"unused"}), "german,english");
    Control("log_off", "1");
    EXPECT_EQ(CallReal("steam_is_user_logged_on", {}), 0.0);
}

TEST_F(SteamTest, TwoScreenshotRequestsBeforeAPollGiveOne)
{
    StartReady();
    EXPECT_EQ(CallReal("steam_is_screenshot_requested", {}), 0.0);
    Control("request_screenshot");
    Control("request_screenshot");
    Steam_Update();
    EXPECT_EQ(CallReal("steam_is_screenshot_requested", {}), 1.0);
    EXPECT_EQ(CallReal("steam_is_screenshot_requested", {}), 0.0);
}

TEST_F(SteamTest, SendScreenshotLooksInTheSaveAreaFirst)
{
    StartReady();
    WriteText(SavePath("shot.png"), "save-area picture");
    WriteText(GamePath("shot.png"), "game-folder picture");
    WriteText(GamePath("bundled.png"), "bundled");
    ClearJournal();
    EXPECT_EQ(CallReal("steam_send_screenshot", {"shot.png", 640, 360}), 1.0);
    EXPECT_EQ(Journal(), "AddScreenshotToLibrary " + SavePath("shot.png") + " 640x360\n");
    EXPECT_EQ(ReadText(SavePath("steam/screenshots/1_shot.png")), "save-area picture");
    EXPECT_EQ(CallReal("steam_send_screenshot", {"bundled.png", 2.5, 10}), 2.0);
    EXPECT_NE(Journal().find("AddScreenshotToLibrary " + GamePath("bundled.png") + " 2x10\n"), std::string::npos);

    EXPECT_EQ(CallReal("steam_send_screenshot", {"missing.png", 1, 1}), -1.0);
    EXPECT_NE(Log().find("steam_send_screenshot: failed to find file missing.png\n"), std::string::npos);
}

TEST_F(SteamTest, OverlayPagesAndState)
{
    StartReady();
    ClearJournal();
    EXPECT_EQ(CallReal("steam_activate_overlay", {6}), 0.0);
    EXPECT_EQ(CallReal("steam_activate_overlay", {-1}), 0.0);
    EXPECT_EQ(Journal(), "");
    EXPECT_EQ(CallReal("steam_activate_overlay", {2.9}), 1.0);
    EXPECT_EQ(CallReal("steam_activate_overlay", {5}), 1.0);
    EXPECT_EQ(CallReal("steam_activate_overlay_browser", {"https://example.org"}), 1.0);
    EXPECT_EQ(CallReal("steam_activate_overlay_store", {77.9}), 1.0);
    EXPECT_EQ(Journal(), "ActivateGameOverlay Players\nActivateGameOverlay Achievements\n"
                         "ActivateGameOverlayToWebPage https://example.org\nActivateGameOverlayToStore 77 0\n");

    EXPECT_EQ(CallReal("steam_is_overlay_enabled", {}), 1.0);
    EXPECT_EQ(CallReal("steam_is_overlay_activated", {}), 0.0);
    Control("overlay", "1");
    Steam_Update();
    EXPECT_NE(Log().find("Steam overlay now active\n"), std::string::npos);
    EXPECT_EQ(CallReal("steam_is_overlay_activated", {}), 1.0);
    Control("overlay", "0");
    Steam_Update();
    EXPECT_NE(Log().find("Steam overlay now inactive\n"), std::string::npos);
    EXPECT_EQ(CallReal("steam_is_overlay_activated", {}), 0.0);
}

TEST_F(SteamTest, AKnownUsersNameIsPostedAtOnceAnUnknownOnesAfterItArrives)
{
    WriteText(SavePath("steam/user.txt"), "friend=777 Bea\n");
    StartReady();
    Events();
    ScriptValue known;
    ScriptValue_SetInt64(&known, 777);
    const double first = CallReal("steam_get_user_persona_name", {TestArg::Of(&known)});
    const int32_t next = g_AsyncRequestNextId;
    EXPECT_NE(first, static_cast<double>(next));   // the posted event took an id of its own
    std::vector<SteamEvent> events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["(subtype)"], "69");
    EXPECT_EQ(events[0]["id"], std::to_string(static_cast<int>(first)));
    EXPECT_EQ(events[0]["event_type"], "user_persona_name");
    EXPECT_EQ(events[0]["persona_name"], "Bea");
    EXPECT_EQ(events[0]["steamid"], "i64:777");

    ScriptValue unknown;
    ScriptValue_SetInt64(&unknown, 5000);
    const double second = CallReal("steam_get_user_persona_name", {TestArg::Of(&unknown)});
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(SteamRequests_Count(), 1);
    Steam_Update();
    events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["id"], std::to_string(static_cast<int>(second)));
    EXPECT_EQ(events[0]["persona_name"], "Player 5000");
    EXPECT_EQ(SteamRequests_Count(), 0);
}

TEST_F(SteamTest, RequestsInFlightAtShutDownAreFreed)
{
    StartReady();
    ScriptValue unknown;
    ScriptValue_SetInt64(&unknown, 6000);
    CallReal("steam_get_user_persona_name", {TestArg::Of(&unknown)});
    EXPECT_EQ(SteamRequests_Count(), 1);
    Steam_Shutdown();
    EXPECT_EQ(SteamRequests_Count(), 0);
}

}  // namespace
