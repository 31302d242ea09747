#include "Port/Win32/Dialog.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "Files/Base/Value.h"
#include "Files/Code/Code_Error.h"
#include "Files/Debug/InputQuery.h"
#include "Files/Support/Support_Async.h"
#include "Files/Support/Support_DsMap.h"
#include "support/GameWindowTestUtil.h"

namespace port_dialog_test {

// The input window on the off-screen driver, fed SDL events as the desktop
// delivers them.
class InputWindowTest : public GameWindowTest {
protected:
    void SetUp() override
    {
        DialogTest_Reset();
        OpenMainWindow(64, 48);
        Port_InputWindowAllowOffscreenForTest(true);
    }
    void TearDown() override
    {
        Port_InputWindowAllowOffscreenForTest(false);
        DialogTest_Reset();
        CloseMainWindow();
    }
    static void Type(uint32_t window, const char* text)
    {
        SDL_Event e = {};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = window;
        std::strncpy(e.text.text, text, sizeof e.text.text - 1);
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    static void Press(uint32_t window, SDL_Keycode key)
    {
        ASSERT_TRUE(SdlTest_PushKey(window, true, key, SDL_GetScancodeFromKey(key)));
        ASSERT_TRUE(SdlTest_PushKey(window, false, key, SDL_GetScancodeFromKey(key)));
    }
};

TEST_F(InputWindowTest, TypingEditingAndReturn)
{
    PortInputSpec spec;
    spec.title = "Login";
    spec.prompt = "Who are you?\rTell me.";
    spec.fieldCount = 2;
    spec.text[0] = "x";
    spec.hidden[1] = true;
    PortInputWindow* w = Port_InputWindowOpen(spec);
    ASSERT_NE(w, nullptr);
    const uint32_t id = Port_InputWindowId(w);
    Type(id, "ab\xC3\xA9");
    Press(id, SDLK_BACKSPACE);   // the whole two-byte character goes
    Press(id, SDLK_TAB);
    Type(id, "pw");
    // Events of the game's window do not reach the dialog.
    Type(windowId, "zz");
    EXPECT_EQ(Port_InputWindowService(w), PORT_INPUT_OPEN);
    Press(id, SDLK_RETURN);
    EXPECT_EQ(Port_InputWindowService(w), PORT_INPUT_OK);
    EXPECT_EQ(Port_InputWindowText(w, 0), "xab");
    EXPECT_EQ(Port_InputWindowText(w, 1), "pw");
    Port_InputWindowClose(w);
}

TEST_F(InputWindowTest, EscapeCancelsUnlessOnlyOkMayEnd)
{
    PortInputSpec spec;
    spec.fieldCount = 0;
    spec.noCancel = true;
    PortInputWindow* w = Port_InputWindowOpen(spec);
    ASSERT_NE(w, nullptr);
    Press(Port_InputWindowId(w), SDLK_ESCAPE);
    EXPECT_EQ(Port_InputWindowService(w), PORT_INPUT_OPEN);
    Port_InputWindowClose(w);

    spec.noCancel = false;
    w = Port_InputWindowOpen(spec);
    ASSERT_NE(w, nullptr);
    Press(Port_InputWindowId(w), SDLK_ESCAPE);
    EXPECT_EQ(Port_InputWindowService(w), PORT_INPUT_CANCEL);
    Port_InputWindowClose(w);
}

// An asynchronous input dialog is answered through the game's own message
// pump, without blocking it.
std::vector<int> g_SeenSubtypes;
std::string g_SeenResult;
void Observe(int subtype, int32_t map)
{
    g_SeenSubtypes.push_back(subtype);
    ScriptValue key;
    ScriptValue_SetString(&key, "result");
    CDS_HashMap* m = DsMap_Get(map);
    const SDsMapEntry* e = m != nullptr ? m->Find(&key) : nullptr;
    g_SeenResult = e != nullptr && e->value.IsString() && e->value.str != nullptr ? e->value.str : "";
    ScriptValue_Free(&key);
}

TEST_F(InputWindowTest, AsynchronousDialogIsServicedByTheMessagePump)
{
    g_SeenSubtypes.clear();
    Async_SetEventObserver(Observe);
    DialogRequest_Create(DIALOG_REQUEST_INPUT, "Caption", "Number?", "4");
    EXPECT_EQ(DialogTest_Count(EDialogKind::Input), 1);
    WindowTest_DiscardMessages();
    Async_ProcessRequestList();
    EXPECT_TRUE(g_SeenSubtypes.empty());   // still open
    // The dialog is the focused window now: find it by its title.
    SDL_Window* dialog = nullptr;
    for (uint32_t id = 1; id < 64 && dialog == nullptr; ++id) {
        SDL_Window* w = SDL_GetWindowFromID(id);
        if (w != nullptr && std::strcmp(SDL_GetWindowTitle(w), "Caption") == 0) dialog = w;
    }
    ASSERT_NE(dialog, nullptr);
    Type(SDL_GetWindowID(dialog), "2");
    Press(SDL_GetWindowID(dialog), SDLK_RETURN);
    WindowTest_DiscardMessages();
    Async_ProcessRequestList();
    EXPECT_EQ(g_SeenSubtypes, std::vector<int>{63});
    EXPECT_EQ(g_SeenResult, "42");
    Async_SetEventObserver(nullptr);
}

} // namespace port_dialog_test
