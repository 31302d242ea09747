#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Files/Debug/InputQuery.h"
#include "Files/Function/Function_Interaction.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Support/LoadSave.h"
#include "Files/Support/Support_Async.h"
#include "Files/Support/Support_DsMap.h"
#include "Port/Win32/Clipboard.h"
#include "support/BuiltinTestUtil.h"
#include "support/GameWindowTestUtil.h"

namespace dialogs_test {

namespace fs = std::filesystem;

DialogAnswer Answer(std::vector<EDialogPress> presses, const char* text = "", const char* password = "")
{
    return DialogAnswer{std::move(presses), text, password};
}

// The asynchronous events seen, with their maps read out.
struct SeenEvent {
    int subtype;
    double id;
    std::string result;
    double value;
    double status;
    std::string username;
    std::string password;
};
std::vector<SeenEvent> g_Events;

const ScriptValue* MapValue(int32_t map, const char* key)
{
    CDS_HashMap* m = DsMap_Get(map);
    if (m == nullptr) return nullptr;
    TestValue k;
    ScriptValue_SetString(&k.v, key);
    const SDsMapEntry* e = m->Find(&k.v);
    return e != nullptr ? &e->value : nullptr;
}
std::string MapText(int32_t map, const char* key)
{
    const ScriptValue* v = MapValue(map, key);
    return v != nullptr && v->IsString() && v->str != nullptr ? v->str : "";
}
double MapReal(int32_t map, const char* key)
{
    const ScriptValue* v = MapValue(map, key);
    return v != nullptr && v->IsReal() ? v->real : -999.0;
}

void Observe(int subtype, int32_t map)
{
    g_Events.push_back({subtype, MapReal(map, "id"), MapText(map, "result"), MapReal(map, "value"),
                        MapReal(map, "status"), MapText(map, "username"), MapText(map, "password")});
}

class DialogBuiltinsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedDisplayName = g_pGameDisplayName;
        g_pGameDisplayName = displayName.data();
        savedDebugOutput = g_DebugOutputFileName;
        logPath = (fs::temp_directory_path() / ("dialogs_test_" + std::to_string(getpid()) + ".log")).string();
        std::remove(logPath.c_str());
        g_DebugOutputFileName = logPath.data();
        savedOpen = AllowedOpenPaths.head;
        savedSave = AllowedSavePaths.head;
        Window_ResetForTest();
        DialogTest_Reset();
        RegisterInteractionFunctions();
        g_Events.clear();
        Async_SetEventObserver(Observe);
    }
    void TearDown() override
    {
        Async_SetEventObserver(nullptr);
        DialogTest_Reset();
        Window_ResetForTest();
        g_pGameDisplayName = savedDisplayName;
        g_DebugOutputFileName = savedDebugOutput;
        std::remove(logPath.c_str());
        ForgetAddedPaths(&AllowedOpenPaths, savedOpen);
        ForgetAddedPaths(&AllowedSavePaths, savedSave);
        for (const std::string& f : madeFiles) std::remove(f.c_str());
        g_Events.clear();
    }
    static void ForgetAddedPaths(PathList* list, PathEntry* saved)
    {
        while (list->head != nullptr && list->head != saved) {
            PathEntry* e = list->head;
            list->head = e->next;
            MemoryManager_Free(e->path);
            MemoryManager_Free(e);
        }
    }
    std::string DebugLog() const
    {
        std::ifstream in(logPath);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::string MakeFile(const char* name)
    {
        const std::string path = (fs::temp_directory_path() / (std::to_string(getpid()) + name)).string();
        std::ofstream(path) << "hello";
        madeFiles.push_back(path);
        return path;
    }
    // One frame's dialog service and asynchronous stage.
    static void Frame()
    {
        InputQuery_ServiceDialogs();
        Async_ProcessRequestList();
    }

    std::string displayName = "Test Game";
    char* savedDisplayName = nullptr;
    char* savedDebugOutput = nullptr;
    std::string logPath;
    PathEntry* savedOpen = nullptr;
    PathEntry* savedSave = nullptr;
    std::vector<std::string> madeFiles;
    BuiltinTableScope scope;
};

TEST_F(DialogBuiltinsTest, MessageTextsAndTheirTitle)
{
    struct Case {
        TestArg arg;
        const char* shown;
    };
    const Case cases[] = {{3, "3"}, {2.5, "2.50"}, {-4.0, "-4"}, {"a#b", "a\rb"}, {"a\\#b", "a#b"}};
    for (const Case& c : cases) {
        EXPECT_EQ(CallReal("show_message", {c.arg}), 1.0);
        EXPECT_EQ(DialogTest_Last(EDialogKind::Message).text, c.shown);
        EXPECT_EQ(DialogTest_Last(EDialogKind::Message).title, "Test Game");
    }
    Window_SetCaption("Chapter Two");
    CallReal("show_message", {"x"});
    EXPECT_EQ(DialogTest_Last(EDialogKind::Message).title, "Chapter Two");
    EXPECT_EQ(DialogTest_Count(EDialogKind::Message), 6);
}

TEST_F(DialogBuiltinsTest, QuestionAnswersAndTheirConsoleLines)
{
    DialogTest_QueueAnswer(Answer({EDialogPress::Ok}));
    EXPECT_EQ(CallReal("show_question", {"Sure?"}), 1.0);
    EXPECT_NE(DebugLog().find("Finished dialog - IDOK\n"), std::string::npos);
    // Nobody to ask: No.
    EXPECT_EQ(CallReal("show_question", {"Sure?"}), 0.0);
    EXPECT_NE(DebugLog().find("Finished dialog - IDCANCEL\n"), std::string::npos);
    EXPECT_EQ(DialogTest_Last(EDialogKind::Question).title, "Test Game");
}

TEST_F(DialogBuiltinsTest, InputDialogsAnswersAndCancels)
{
    DialogTest_QueueAnswer(Answer({EDialogPress::Ok}, "12.5"));
    EXPECT_EQ(CallReal("get_integer", {"How many?", 3}), 12.5);
    EXPECT_EQ(DialogTest_Last(EDialogKind::Input).text, "How many?");
    EXPECT_EQ(CallReal("get_integer", {"How many?", 7.6}), 8.0);   // cancelled: the default, rounded
    EXPECT_EQ(CallReal("get_integer", {"How many?", "41.7"}), 42.0);
    DialogTest_QueueAnswer(Answer({EDialogPress::Ok}, "Ada"));
    EXPECT_EQ(CallText("get_string", {"Name#please", "nobody"}), "Ada");
    EXPECT_EQ(DialogTest_Last(EDialogKind::Input).text, "Name\rplease");
    DialogTest_QueueAnswer(Answer({EDialogPress::Cancel}, "ignored"));
    EXPECT_EQ(CallText("get_string", {"Name", "nobody"}), "");
}

TEST_F(DialogBuiltinsTest, ErrorDialogButtons)
{
    // Without a display: Ignore when the error may go on, else Abort.
    EXPECT_FALSE(Dialog_ShowError("oops", true));
    EXPECT_TRUE(Dialog_ShowError("oops", false));
    EXPECT_EQ(DialogTest_Last(EDialogKind::Error).title, "Code Error");
    // Ignore is not offered when the error cannot go on.
    DialogTest_QueueAnswer(Answer({EDialogPress::Ignore}));
    EXPECT_TRUE(Dialog_ShowError("fatal", false));
    DialogTest_QueueAnswer(Answer({EDialogPress::Copy, EDialogPress::Abort}));
    EXPECT_TRUE(Dialog_ShowError("stop", true));
}

class ErrorClipboardTest : public GameWindowTest {
protected:
    void SetUp() override
    {
        DialogTest_Reset();
        OpenMainWindow(64, 48);
    }
    void TearDown() override
    {
        Port_ClipboardSetText("");
        CloseMainWindow();
        DialogTest_Reset();
    }
};

TEST_F(ErrorClipboardTest, CopyPutsTheTextAndClearThenCopyEmptiesTheClipboard)
{
    ASSERT_TRUE(Port_ClipboardSetText("before"));
    DialogTest_QueueAnswer(Answer({EDialogPress::Copy, EDialogPress::Ignore}));
    EXPECT_FALSE(Dialog_ShowError("the error text", true));
    EXPECT_EQ(Port_ClipboardGetText(), "the error text");
    DialogTest_QueueAnswer(Answer({EDialogPress::Clear, EDialogPress::Copy, EDialogPress::Ignore}));
    EXPECT_FALSE(Dialog_ShowError("the error text", true));
    EXPECT_EQ(Port_ClipboardGetText(), "");
}

TEST_F(DialogBuiltinsTest, FileDialogFiltersAndExtensions)
{
    EXPECT_EQ(Dialog_FilterEntries("Text|*.txt|All|*.*"), (std::vector<std::string>{"Text (*.txt)", "All (*.*)"}));
    EXPECT_EQ(Dialog_DefaultExtension("Text|*.txt|All|*.*"), "txt");
    EXPECT_EQ(Dialog_DefaultExtension("Saves|*.sav"), "sav");
    EXPECT_EQ(Dialog_DefaultExtension("no bars"), "");

    EXPECT_EQ(CallText("get_save_filename", {"Text|*.txt|All|*.*", "out"}), "");   // nobody answers
    EXPECT_EQ(DialogTest_Last(EDialogKind::SaveFile).filters.size(), 2u);
    EXPECT_EQ(DialogTest_Last(EDialogKind::SaveFile).defaultExtension, "txt");
    EXPECT_EQ(DialogTest_Last(EDialogKind::SaveFile).text, "out");
    // Wrong count or a non-text argument: no dialog.
    const int shown = DialogTest_Count(EDialogKind::OpenFile);
    EXPECT_EQ(CallText("get_open_filename", {5, "x"}), "");
    EXPECT_EQ(DialogTest_Count(EDialogKind::OpenFile), shown);
}

TEST_F(DialogBuiltinsTest, AChosenOpenPathBecomesReadableAndMissingFilesAreAskedAgain)
{
    const std::string path = MakeFile("_chosen.txt");
    ASSERT_FALSE(PathList_Matches(&AllowedOpenPaths, path.c_str()));
    // A missing file is refused and the dialog asks again.
    DialogTest_QueueAnswer(Answer({EDialogPress::Ok}, "/no/such/file.txt"));
    DialogTest_QueueAnswer(Answer({EDialogPress::Ok}, path.c_str()));
    EXPECT_EQ(CallText("get_open_filename_ext", {"Text|*.txt", "", "/tmp", "Pick"}), path);
    EXPECT_EQ(DialogTest_Last(EDialogKind::OpenFile).title, "Pick");
    EXPECT_EQ(DialogTest_Last(EDialogKind::OpenFile).folder, "/tmp");
    EXPECT_TRUE(PathList_Matches(&AllowedOpenPaths, path.c_str()));
    uint32_t length = 0;
    uint8_t* bytes = LoadSave_ReadWholeFile(path.c_str(), &length);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(length, 5u);
    MemoryManager_Free(bytes);
}

TEST_F(DialogBuiltinsTest, SaveDialogAddsTheExtensionAndAsksBeforeReplacing)
{
    const std::string existing = MakeFile("_there.txt");
    const std::string stem = existing.substr(0, existing.size() - 4);
    // Replacing is refused (the second press says No): asked again.
    DialogTest_QueueAnswer(Answer({EDialogPress::Ok, EDialogPress::Cancel}, existing.c_str()));
    DialogTest_QueueAnswer(Answer({EDialogPress::Ok}, (stem + "_new").c_str()));
    EXPECT_EQ(CallText("get_save_filename", {"Text|*.txt", ""}), stem + "_new.txt");
    EXPECT_TRUE(PathList_Matches(&AllowedSavePaths, (stem + "_new.txt").c_str()));
    DialogTest_QueueAnswer(Answer({EDialogPress::Ok, EDialogPress::Ok}, existing.c_str()));
    EXPECT_EQ(CallText("get_save_filename", {"Text|*.txt", ""}), existing);
}

TEST_F(DialogBuiltinsTest, StandInsWriteTheirLines)
{
    EXPECT_EQ(CallReal("show_message_ext", {"a", "b", "c", "d"}), 1.0);
    TestValue ignored;
    CallBuiltin("message_size", ignored, {1, 2});
    EXPECT_EQ(CallReal("show_menu", {"a|b", 0}), 0.0);
    EXPECT_EQ(CallText("get_directory", {""}), "");
    const std::string log = DebugLog();
    EXPECT_NE(log.find("show_message_ext(str,but1,but2,but3) not impleneted\n"), std::string::npos);
    EXPECT_NE(log.find("message_size(w,h)not impleneted\n"), std::string::npos);
    EXPECT_NE(log.find("show_menu(str,default) not implemented.\n"), std::string::npos);
    EXPECT_NE(log.find("get_directory(dname) not implemented.\n"), std::string::npos);
}

// ---- Asynchronous dialogs ----

TEST_F(DialogBuiltinsTest, TwoMessagesOpenOneAfterTheOther)
{
    const double first = CallReal("show_message_async", {"one"});
    const double second = CallReal("show_message_async", {2.5});
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(DialogTest_Count(EDialogKind::Message), 1);   // the second waits
    EXPECT_EQ(DialogTest_Last(EDialogKind::Message).text, "one");
    Frame();
    ASSERT_EQ(g_Events.size(), 1u);
    EXPECT_EQ(g_Events[0].subtype, 63);
    EXPECT_EQ(g_Events[0].id, first);
    EXPECT_EQ(g_Events[0].status, 1.0);
    EXPECT_EQ(DialogTest_Count(EDialogKind::Message), 2);   // opened once the first was done
    EXPECT_EQ(DialogTest_Last(EDialogKind::Message).text, "2.50");
    Frame();
    ASSERT_EQ(g_Events.size(), 2u);
    EXPECT_EQ(g_Events[1].id, second);
}

TEST_F(DialogBuiltinsTest, InputAnswersTravelInTheResultMap)
{
    // Queued answers go to the dialogs in the order they open.
    DialogTest_QueueAnswer(Answer({EDialogPress::Ok}, "42"));
    DialogTest_QueueAnswer(Answer({EDialogPress::Cancel}, "typed"));
    DialogTest_QueueAnswer(Answer({EDialogPress::Ok}));
    const double answered = CallReal("get_integer_async", {"Number?", 7});
    const double cancelled = CallReal("get_string_async", {"Text?", "x"});
    const double question = CallReal("show_question_async", {"Sure?"});
    for (int i = 0; i < 3; ++i) Frame();
    ASSERT_EQ(g_Events.size(), 3u);
    EXPECT_EQ(g_Events[0].id, answered);
    EXPECT_EQ(g_Events[0].result, "42");
    EXPECT_EQ(g_Events[0].value, 42.0);
    EXPECT_EQ(g_Events[0].status, 1.0);
    EXPECT_EQ(g_Events[1].id, cancelled);
    EXPECT_EQ(g_Events[1].result, "");
    EXPECT_EQ(g_Events[1].value, 0.0);
    EXPECT_EQ(g_Events[1].status, 0.0);
    EXPECT_EQ(g_Events[2].id, question);
    EXPECT_EQ(g_Events[2].result, "1");
    EXPECT_EQ(g_Events[2].status, 1.0);
}

TEST_F(DialogBuiltinsTest, LoginAnswers)
{
    DialogTest_QueueAnswer(Answer({EDialogPress::Ok}, "ada", "secret"));
    CallReal("get_login_async", {"", ""});
    DialogTest_QueueAnswer(Answer({EDialogPress::Ok}, "", "secret"));
    CallReal("get_login_async", {"", ""});
    for (int i = 0; i < 2; ++i) Frame();
    ASSERT_EQ(g_Events.size(), 2u);
    EXPECT_EQ(g_Events[0].username, "ada");
    EXPECT_EQ(g_Events[0].password, "secret");
    EXPECT_EQ(g_Events[0].status, 4.0);
    EXPECT_EQ(g_Events[1].username, "");
    EXPECT_EQ(g_Events[1].status, 0.0);
    EXPECT_EQ(DialogTest_Last(EDialogKind::Login).title, "Login");

    // A number in place of a text: nothing opens, no id.
    TestValue r;
    CallBuiltin("get_login_async", r, {5, "pw"});
    EXPECT_TRUE(r->IsUndefined() || (r->IsReal() && r->real == 0.0)) << r->Kind();
    EXPECT_EQ(DialogTest_Count(EDialogKind::Login), 2);
}

} // namespace dialogs_test
