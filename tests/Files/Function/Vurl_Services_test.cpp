// The platform family's registration, its base64 and digest built-ins, the
// opening of URLs, and the built-ins of the services this platform lacks.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "Files/Code/Code_Function.h"
#include "Files/Function/Function_DataStructures.h"
#include "Files/Function/Function_Families.h"
#include "Files/Function/Vurl_Functions.h"
#include "Files/Support/LoadSave.h"
#include "Files/Support/Support_Async.h"
#include "Port/Win32/Process.h"
#include "support/BuiltinTestUtil.h"
#include "support/SaveFolderScope.h"

namespace vurlservices_test {

// The lines of both consoles while it lives.
class ConsoleLog {
public:
    ConsoleLog()
        : debugPath(Path("debug")), errorPath(Path("error")), savedDebug(g_DebugOutputFileName),
          savedError(g_OutputFileName)
    {
        g_DebugOutputFileName = const_cast<char*>(debugPath.c_str());
        g_OutputFileName = const_cast<char*>(errorPath.c_str());
    }
    ~ConsoleLog()
    {
        g_DebugOutputFileName = savedDebug;
        g_OutputFileName = savedError;
        std::remove(debugPath.c_str());
        std::remove(errorPath.c_str());
    }
    ConsoleLog(const ConsoleLog&) = delete;
    ConsoleLog& operator=(const ConsoleLog&) = delete;
    std::string Debug() const { return Read(debugPath); }
    std::string Error() const { return Read(errorPath); }

private:
    static std::string Path(const char* which)
    {
        std::string path = ::testing::TempDir() + "vurl_" + which + "_" + std::to_string(::getpid()) + ".txt";
        std::remove(path.c_str());
        return path;
    }
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string debugPath, errorPath;
    char* savedDebug;
    char* savedError;
};

// The addresses the desktop's opener was handed (the fake answers with
// `openerStarts`).
std::vector<std::string> g_Opened;
bool g_OpenerStarts = true;
bool FakeOpener(const char* target, const char*)
{
    g_Opened.emplace_back(target);
    return g_OpenerStarts;
}

class VurlServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Platform_ResetForTest();
        RegisterVurlFunctions();
        g_Opened.clear();
        g_OpenerStarts = true;
        Port_SetDesktopOpenerFake(FakeOpener);
    }
    void TearDown() override
    {
        Port_SetDesktopOpenerFake(nullptr);
        Platform_ResetForTest();
    }
    static void SaveFile(const std::string& name, const std::string& bytes)
    {
        ASSERT_TRUE(LoadSave_WriteFile(name.c_str(), bytes.data(), static_cast<int64_t>(bytes.size())));
    }

    SaveFolderScope saveFolder{"vurl_services"};
    BuiltinTableScope table;
};

std::vector<std::string> Names(int from, int to)
{
    std::vector<std::string> names;
    for (int i = from; i < to; ++i) names.emplace_back(g_BuiltinFunctions[i].name);
    return names;
}

TEST(VurlRegistration, TheFamilyRegistersInItsFixedOrderWithItsCounts)
{
    SaveFolderScope saveFolder("vurl_registration");
    BuiltinTableScope table;
    InitPushFunctions();
    ASSERT_EQ(g_BuiltinFunctionCount, 4);
    EXPECT_EQ(Names(0, 4), (std::vector<std::string>{"push_local_notification", "push_get_first_local_notification",
                                                      "push_get_next_local_notification",
                                                      "push_cancel_local_notification"}));
    RegisterVurlFunctions();
    const int iap = 4, vurl = iap + 15;
    EXPECT_EQ(g_BuiltinFunctions[iap].name, std::string("iap_activate"));
    EXPECT_EQ(g_BuiltinFunctions[vurl - 1].name, std::string("iap_files_purchased"));
    ASSERT_EQ(g_BuiltinFunctionCount, vurl + 249);
    EXPECT_EQ(g_BuiltinFunctions[vurl].name, std::string("Vurl_AddVirtualKey"));
    EXPECT_EQ(g_BuiltinFunctions[vurl + 248].name, std::string("xboxone_chat_set_muted"));
    RegisterWin8Functions();
    EXPECT_EQ(g_BuiltinFunctionCount, vurl + 249 + 33);

    const std::pair<const char*, int> counts[] = {
        {"Vurl_DisableAds", 1},        {"analytics_event_ext", -1},   {"device_mouse_x_to_gui", 1},
        {"device_mouse_y_to_gui", 1},  {"winphone_tile_cycle_images", -1}, {"xboxone_fire_event", -1},
        {"url_open_full", 3},          {"win8_secondarytile_pin", 8}, {"iap_product_files", 2},
        {"achievement_load_leaderboard", 4}, {"display_set_gui_maximise", 2}, {"qjg_player_run", 4},
    };
    for (const auto& [name, count] : counts) {
        int32_t id = -1;
        ASSERT_TRUE(Function_FindId(name, &id)) << name;
        EXPECT_EQ(g_BuiltinFunctions[id].argCount, count) << name;
    }
    // An alias is an entry of its own with the same handler.
    int32_t plain = -1, alias = -1;
    ASSERT_TRUE(Function_FindId("url_open", &plain));
    ASSERT_TRUE(Function_FindId("Vurl_OpenURL", &alias));
    EXPECT_NE(plain, alias);
    EXPECT_EQ(g_BuiltinFunctions[plain].handler, g_BuiltinFunctions[alias].handler);
    Platform_ResetForTest();
}

TEST_F(VurlServicesTest, DigestsAndBase64OfTexts)
{
    EXPECT_EQ(CallText("md5_string_utf8", {"abc"}), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(CallText("sha1_string_utf8", {"abc"}), "a9993e364706816aba3e25717850c26c9cd0d89d");
    // The unicode variants hash UTF-16 units, low byte first: 61 00 62 00 63 00.
    EXPECT_EQ(CallText("md5_string_unicode", {"abc"}), "ce1473cf80c6b3fda8e3dfc006adc315");
    EXPECT_EQ(CallText("sha1_string_unicode", {"abc"}), "9f04f41a848514162050e3d68c1a7abb441dc2b5");
    // e-acute is one unit E9 00, not its two UTF-8 bytes.
    EXPECT_EQ(CallText("md5_string_unicode", {"\xC3\xA9"}), "ed71e8ffd3d8c47c1a2e22c53cd384aa");

    EXPECT_EQ(CallText("base64_encode", {"abc"}), "YWJj");
    EXPECT_EQ(CallText("base64_decode", {"YWJj"}), "abc");
    EXPECT_EQ(CallText("base64_decode", {"YQBi"}), "a");   // a 00 b: the bytes before the zero

    for (const char* name : {"base64_encode", "base64_decode", "md5_string_utf8", "md5_string_unicode", "md5_file",
                             "sha1_string_utf8", "sha1_string_unicode", "sha1_file"}) {
        const SeenReport seen = ReportSeenDuring([name] { EXPECT_EQ(CallText(name, {12}), "") << name; });
        EXPECT_EQ(seen.text, "") << name;
    }
}

TEST_F(VurlServicesTest, FileDigestsPreferTheSavedCopy)
{
    SaveFile("vurl_digest.txt", "abc");
    EXPECT_EQ(CallText("md5_file", {"vurl_digest.txt"}), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(CallText("sha1_file", {"vurl_digest.txt"}), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(CallText("md5_file", {"vurl_no_such_file.txt"}), "");
}

TEST_F(VurlServicesTest, AddressesGoToTheDesktopOpenerWithTheirSchemeSlashes)
{
    EXPECT_EQ(CallReal("url_open", {"https://example.org//a\\b.html"}), 0.0);
    EXPECT_EQ(CallReal("Vurl_OpenURL_full", {"mailto:someone@example.org?subject=a&b", "_blank", ""}), 0.0);
    // A text that a shell would read as two commands is one argument.
    EXPECT_EQ(CallReal("url_open_ext", {"http://host/?a=1&touch /tmp/x", "_self"}), 0.0);
    EXPECT_EQ(g_Opened, (std::vector<std::string>{"https://example.org/a/b.html",
                                                  "mailto:someone@example.org?subject=a&b",
                                                  "http://host/?a=1&touch /tmp/x"}));
    EXPECT_EQ(CallText("url_get_domain", {"anything"}), "localhost");
}

TEST_F(VurlServicesTest, FileNamesOpenAsFileAddressesAndFileAddressesAreRefused)
{
    SaveFile("vurl_help.html", "<html></html>");
    EXPECT_EQ(CallReal("url_open", {"vurl_help.html"}), 0.0);
    char path[4096];
    ASSERT_TRUE(LoadSave_SavePath(path, sizeof path, "vurl_help.html"));
    ASSERT_EQ(g_Opened.size(), 1u);
    EXPECT_EQ(g_Opened[0], std::string("file://") + path);

    const SeenReport missing = ReportSeenDuring([] { EXPECT_EQ(CallReal("url_open", {"help.html"}), 0.0); });
    EXPECT_TRUE(missing.Contains("Protocol missing from URL. Should start with http, https, mailto etc or reference "
                                 "a saved or included file."))
        << missing.text;
    for (const char* url : {"FILE:/C:/x.html", "file:///C:/x.html"}) {
        const SeenReport refused = ReportSeenDuring([url] { EXPECT_EQ(CallReal("url_open", {url}), 0.0); });
        EXPECT_TRUE(refused.Contains("file URI protocol not support.")) << url;
    }
    EXPECT_EQ(g_Opened.size(), 1u);
}

TEST_F(VurlServicesTest, AnOpenerThatCannotStartIsReported)
{
    g_OpenerStarts = false;
    ConsoleLog log;
    const SeenReport seen = ReportSeenDuring([] { EXPECT_EQ(CallReal("url_open", {"https://example.org"}), 1.0); });
    EXPECT_TRUE(seen.Contains("Could not launch openUrl")) << seen.text;
    EXPECT_NE(log.Debug().find("OpenURL: "), std::string::npos);
    const SeenReport count = ReportSeenDuring([] { EXPECT_EQ(CallReal("url_open_ext", {}), 0.0); });
    EXPECT_TRUE(count.Contains("Illegal argument count")) << count.text;
}

TEST_F(VurlServicesTest, AdvertisingSlotsRunFromZeroToFour)
{
    for (const double slot : {5.0, -1.0}) {
        const SeenReport seen = ReportSeenDuring([slot] { CallReal("ads_move", {0, 0, slot}); });
        EXPECT_TRUE(seen.Contains("Illegal advertising slot number")) << slot;
    }
    const SeenReport passes = ReportSeenDuring([] {
        CallReal("ads_move", {0, 0, 4});
        CallReal("Vurl_DisableAds", {0});
        CallReal("ads_get_display_width", {4.9});
    });
    EXPECT_EQ(passes.text, "");
    const SeenReport type = ReportSeenDuring([] { CallReal("ads_enable", {0, "y", 1}); });
    EXPECT_TRUE(type.Contains("Illegal argument type")) << type.text;
}

TEST_F(VurlServicesTest, SocialAndDevicePlaceholdersAnswerTheirFixedResults)
{
    EXPECT_EQ(CallText("facebook_status", {}), "IDLE");
    EXPECT_EQ(CallReal("facebook_request_read_permissions", {"email"}), -1.0);
    const SeenReport noArgument =
        ReportSeenDuring([] { EXPECT_EQ(CallReal("facebook_request_publish_permissions", {}), -1.0); });
    EXPECT_TRUE(noArgument.Contains("Illegal argument count"));
    EXPECT_EQ(CallText("facebook_user_id", {}), "");
    EXPECT_EQ(CallText("openfeint_accept_challenge", {}), "");
    EXPECT_EQ(CallReal("device_ios_get_image", {}), -1.0);
    EXPECT_EQ(CallReal("device_get_tilt_z", {}), 0.0);
    EXPECT_EQ(CallText("tombwrightLoad", {"slot"}), "");
    EXPECT_EQ(CallText("extension_stubfunc_string", {}), "");
    for (const char* name : {"xboxone_get_user_count", "xboxone_fire_event", "ps4_share_video_enable"})
        EXPECT_EQ(CallReal(name, {1, "two"}), -1.0) << name;

    EXPECT_EQ(ReportSeenDuring([] { CallReal("achievement_map_leaderboard", {"a", "b"}); }).text, "");
    EXPECT_TRUE(ReportSeenDuring([] { CallReal("achievement_map_leaderboard", {"a"}); })
                    .Contains("Illegal argument count"));
    EXPECT_EQ(ReportSeenDuring([] { CallReal("immersion_play_effect", {}); }).text,
              "Too few arguments to immersion_play()");

    // The analytics event with pairs of a key and a number.
    EXPECT_EQ(ReportSeenDuring([] { EXPECT_EQ(CallText("analytics_event_ext", {"start"}), ""); }).text, "");
    EXPECT_EQ(ReportSeenDuring([] { CallText("analytics_event_ext", {"start", "level", 3, "odd"}); }).text, "");
    EXPECT_EQ(ReportSeenDuring([] { CallText("analytics_event_ext", {"start", "level", "three"}); }).text,
              "malformed analytics parameter must be string, number pair");
}

TEST_F(VurlServicesTest, TileAndNotificationServicesSayTheyAreNotSupported)
{
    RegisterWin8Functions();
    InitPushFunctions();
    ConsoleLog log;
    EXPECT_EQ(CallReal("winphone_tile_count", {"3"}), 0.0);
    EXPECT_EQ(CallReal("winphone_tile_count", {3}), 0.0);
    const SeenReport ten = ReportSeenDuring([] {
        CallReal("winphone_tile_cycle_images", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
    });
    EXPECT_TRUE(ten.Contains("Illegal argument count")) << ten.text;
    EXPECT_EQ(CallReal("win8_share_url", {"a", "b", "c"}), 0.0);
    EXPECT_EQ(CallReal("push_local_notification", {0, 0, "t", "m"}), 0.0);
    EXPECT_EQ(CallReal("push_get_first_local_notification", {0}), -1.0);
    EXPECT_EQ(log.Debug(),
              "incorrect arguments to winphone_tile_count( count )\n"
              "Windows Phone functionality not supported on this platform\n"
              "incorrect arguments to winphone_tile_cycle_images( filename1, filename2, ... up to filename9 )\n"
              "Windows8 functionality not supported\n"
              "Push notification functionality not supported on this platform\n");
}

TEST_F(VurlServicesTest, CloudSavesAnswerTheNextRequestIdAndReportMissingFiles)
{
    ConsoleLog log;
    const int32_t next = g_AsyncRequestNextId;
    EXPECT_EQ(CallReal("cloud_file_save", {"vurl_missing_cloud.txt", "desc"}), 0.0);
    EXPECT_EQ(log.Debug(), "ERROR!!! :: Failed to open file: vurl_missing_cloud.txt\n");
    SaveFile("vurl_cloud.txt", "saved");
    EXPECT_EQ(CallReal("cloud_file_save", {"vurl_cloud.txt", "desc"}), next);
    EXPECT_EQ(CallReal("cloud_string_save", {"text", 1}), next);
    EXPECT_EQ(CallReal("cloud_synchronise", {}), next);
    EXPECT_TRUE(ReportSeenDuring([] { CallReal("cloud_string_save", {1, 2}); }).Contains("Illegal argument type"));
}

// What a cloud service would deliver: the answer map of event 67 by status.
TEST_F(VurlServicesTest, ACloudCompletionBuildsItsAnswerMapByStatus)
{
    RegisterDSFunctions();
    const int32_t savedNextId = g_AsyncRequestNextId;
    const std::string data("desc\0text", 9);
    const struct {
        int status;
        const char* key;
        const char* text;
        bool description;
    } cases[] = {{-1, "errorString", "desc", false}, {1, "resultString", "desc", false},
                 {0, "resultString", "text", true}};
    for (const auto& c : cases) {
        auto* context = new HTTP_REQ_CONTEXT(nullptr, static_cast<int32_t>(data.size()), nullptr, nullptr, nullptr);
        g_AsyncRequestList = context->next;   // not delivered: only its answer is built here
        std::memcpy(context->buffer, data.data(), data.size());
        context->bytesReceived = static_cast<int32_t>(data.size());
        context->httpStatus = c.status;
        int32_t map = -1;
        EXPECT_EQ(CloudRequest_Complete(context, nullptr, &map), 67);
        EXPECT_EQ(CallReal("ds_map_find_value", {map, "id"}), context->id);
        EXPECT_EQ(CallReal("ds_map_find_value", {map, "status"}), c.status);
        EXPECT_EQ(CallText("ds_map_find_value", {map, c.key}), c.text) << c.status;
        EXPECT_EQ(CallReal("ds_map_size", {map}), c.description ? 4.0 : 3.0) << c.status;
        TestValue destroyed;
        CallBuiltin("ds_map_destroy", destroyed, {map});
        delete context;
    }
    g_AsyncRequestNextId = savedNextId;
}

} // namespace vurlservices_test
