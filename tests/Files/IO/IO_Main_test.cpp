#include "Files/IO/IO_Main.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Files/Base/IniFile.h"
#include "Files/Graphics/Graphics_Frame.h"
#include "Files/Base/Value.h"
#include "Files/Buffer/Buffer_Main.h"
#include "Files/Code/Code_Constant.h"
#include "Files/Graphics/DrawCapture.h"
#include "Files/Graphics/Graphics_Frame.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/Graphics_API/GraphicsRecording.h"
#include "Files/Runner/Runner_SeamLog.h"
#include "Platform/MemoryManager.h"
#include "Win32/CommandLine.h"
#include "Win32/Window_Main.h"

namespace io_main_test {

// Every test starts from the state at program start, with the one-shot
// first update already done, and leaves that state behind.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        IO_Reset();
        IO_Update();
    }
    void TearDown() override { IO_Reset(); }

    // Keys 'A' and 'B'.
    static constexpr int32_t kA = 65;
    static constexpr int32_t kB = 66;
};

// ---- Keys ----------------------------------------------------------------------------------

TEST_F(InputTest, AKeyPressedAndReleasedBetweenTwoFramesShowsBothFlagsInOneFrame)
{
    IO_OnKeyDown(kA, false);
    IO_OnKeyUp(kA);
    EXPECT_FALSE(IO_KeyPressed(kA));   // nothing reaches the frame before the update
    IO_Update();
    EXPECT_TRUE(IO_KeyPressed(kA));
    EXPECT_TRUE(IO_KeyReleased(kA));
    EXPECT_FALSE(IO_KeyDown(kA));
    IO_Update();
    EXPECT_FALSE(IO_KeyPressed(kA));
    EXPECT_FALSE(IO_KeyReleased(kA));
}

TEST_F(InputTest, TheCurrentKeyFallsBackToTheKeyStillHeld)
{
    IO_OnKeyDown(kA, false);
    IO_OnKeyDown(kB, false);
    IO_Update();
    EXPECT_EQ(IO_GetCurrentKey(), kB);
    IO_OnKeyUp(kB);
    IO_Update();
    EXPECT_EQ(IO_GetCurrentKey(), kA);
    EXPECT_EQ(IO_GetLastKey(), kB);
    IO_OnKeyUp(kA);
    IO_Update();
    EXPECT_EQ(IO_GetCurrentKey(), 0);

    // The same when both keys auto-repeat while they are held.
    IO_OnKeyDown(kA, false);
    IO_OnKeyDown(kA, true);
    IO_OnKeyDown(kB, false);
    IO_OnKeyDown(kB, true);
    IO_OnKeyDown(kB, true);
    IO_OnKeyUp(kB);
    IO_Update();
    EXPECT_EQ(IO_GetCurrentKey(), kA);

    // Releasing a key that is not the current one keeps the current key.
    IO_OnKeyDown(kB, false);
    IO_OnKeyUp(kA);
    IO_Update();
    EXPECT_EQ(IO_GetCurrentKey(), kB);
}

TEST_F(InputTest, AutoRepeatRaisesPressedOnce)
{
    IO_OnKeyDown(kA, false);
    IO_Update();
    EXPECT_TRUE(IO_KeyPressed(kA));
    IO_OnKeyDown(kA, true);
    IO_OnKeyDown(kA, true);
    IO_Update();
    EXPECT_FALSE(IO_KeyPressed(kA));
    EXPECT_TRUE(IO_KeyDown(kA));
    // A second down without the repeat flag while held is no new press either.
    IO_OnKeyDown(kA, false);
    IO_Update();
    EXPECT_FALSE(IO_KeyPressed(kA));
}

TEST_F(InputTest, TheKeyMapRenamesKeysAndCodesOutsideTheTableAreIgnored)
{
    IO_SetKeyMap(kA, kB);
    EXPECT_EQ(IO_GetKeyMap(kA), kB);
    EXPECT_EQ(IO_GetKeyMap(300), 300);
    EXPECT_EQ(IO_GetKeyMap(-4), -4);
    IO_OnKeyDown(kA, false);
    IO_Update();
    EXPECT_TRUE(IO_KeyDown(kB));
    EXPECT_FALSE(IO_KeyDown(kA));
    EXPECT_EQ(IO_GetLastKey(), kB);

    IO_SetKeyMap(kA, 300);   // reported as a code that is no key: the key does nothing
    IO_OnKeyDown(kA, false);
    IO_OnKeyDown(256, false);
    IO_OnKeyDown(-1, false);
    IO_OnKeyUp(1000);
    IO_Update();
    EXPECT_EQ(IO_GetLastKey(), kB);
    for (int32_t key : {-1, 256, 300}) {
        EXPECT_FALSE(IO_KeyDown(key));
        EXPECT_FALSE(IO_KeyPressed(key));
        EXPECT_FALSE(IO_KeyReleased(key));
        IO_ClearKey(key);
    }
    IO_SetKeyMap(256, 1);   // ignored
    EXPECT_EQ(IO_GetKeyMap(256), 256);
}

TEST_F(InputTest, ClearingTakesKeysAndButtonsFromBothCopies)
{
    IO_OnKeyDown(kA, false);
    IO_OnKeyDown(kB, false);
    IO_OnMouseDown(2, 0, 0);
    IO_OnChar('x');
    IO_Update();
    IO_OnKeyDown(70, false);   // collected, not yet in the frame

    IO_ClearKey(kB);
    EXPECT_FALSE(IO_KeyDown(kB));
    IO_Clear();
    EXPECT_FALSE(IO_KeyDown(kA));
    EXPECT_EQ(IO_GetCurrentKey(), 0);
    EXPECT_FALSE(IO_MouseButtonDown(2, 0));
    EXPECT_STREQ(IO_GetKeyboardString(), "");
    IO_Update();
    EXPECT_FALSE(IO_KeyDown(kA));
    EXPECT_FALSE(IO_KeyDown(70));
    EXPECT_FALSE(IO_KeyPressed(70));
    EXPECT_FALSE(IO_MouseButtonDown(2, 0));
    EXPECT_EQ(IO_GetMouseButton(0), 0);
    IO_OnChar('y');
    IO_Update();
    EXPECT_STREQ(IO_GetKeyboardString(), "y");
}

TEST_F(InputTest, TheLastKeyAndCurrentKeyCanBeSet)
{
    IO_OnKeyDown(kA, false);
    IO_Update();
    IO_SetLastKey(90);
    IO_SetCurrentKey(91);
    IO_SetCurrentKey(256);   // not a key: ignored
    EXPECT_EQ(IO_GetLastKey(), 90);
    EXPECT_EQ(IO_GetCurrentKey(), 91);
    IO_Update();   // the collected last key was set too, the collected current key cleared
    EXPECT_EQ(IO_GetLastKey(), 90);
    EXPECT_EQ(IO_GetCurrentKey(), 0);
}

// ---- Keyboard string and characters ----------------------------------------------------------

TEST_F(InputTest, CharactersBuildTheKeyboardString)
{
    const uint16_t typed[] = {'h', 'i', 13, 0x20AC, 0x0105, 0x201C};
    for (uint16_t c : typed) IO_OnChar(c);
    IO_Update();
    // Control characters are not stored; every other character is.
    EXPECT_STREQ(IO_GetKeyboardString(), "hi\xE2\x82\xAC\xC4\x85\xE2\x80\x9C");
    EXPECT_EQ(IO_GetLastChar(), 0x201C);

    for (int i = 0; i < 4; ++i) IO_OnChar(8);
    IO_Update();
    EXPECT_STREQ(IO_GetKeyboardString(), "h");
    for (int i = 0; i < 3; ++i) IO_OnChar(8);   // nothing left to take
    IO_OnChar('o');
    IO_Update();
    EXPECT_STREQ(IO_GetKeyboardString(), "o");
    EXPECT_EQ(IO_GetLastChar(), 'o');
}

TEST_F(InputTest, AFullKeyboardStringStartsAgain)
{
    for (int i = 0; i < 1023; ++i) IO_OnChar('a');
    IO_Update();
    EXPECT_EQ(std::string(IO_GetKeyboardString()), std::string(1023, 'a'));
    IO_OnChar('b');
    IO_OnChar('c');
    IO_Update();
    EXPECT_STREQ(IO_GetKeyboardString(), "bc");
}

TEST_F(InputTest, SettingTheKeyboardStringReachesBothCopies)
{
    IO_SetKeyboardString("d\xC3\xA9j\xC3\xA0");
    EXPECT_STREQ(IO_GetKeyboardString(), "d\xC3\xA9j\xC3\xA0");
    IO_OnChar('!');
    IO_Update();
    EXPECT_STREQ(IO_GetKeyboardString(), "d\xC3\xA9j\xC3\xA0!");
    IO_OnChar(8);
    IO_OnChar(8);
    IO_Update();
    EXPECT_STREQ(IO_GetKeyboardString(), "d\xC3\xA9j");

    const std::string longText(1500, 'z');
    IO_SetKeyboardString(longText.c_str());
    EXPECT_EQ(std::string(IO_GetKeyboardString()), std::string(1024, 'z'));
    IO_SetKeyboardString(nullptr);
    EXPECT_STREQ(IO_GetKeyboardString(), "");
}

TEST_F(InputTest, TheLastCharacterTakesTheFirstCharacterOfATextInBothCopies)
{
    IO_SetLastChar("\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(IO_GetLastChar(), 0xE9);
    IO_Update();
    EXPECT_EQ(IO_GetLastChar(), 0xE9);
    IO_SetLastChar("A");
    EXPECT_EQ(IO_GetLastChar(), 'A');
    IO_SetLastChar("");
    EXPECT_EQ(IO_GetLastChar(), 0);
    IO_SetLastChar(nullptr);
    EXPECT_EQ(IO_GetLastChar(), 0);
}

// ---- Mouse ------------------------------------------------------------------------------------

TEST_F(InputTest, AClickBetweenTwoFramesIsSeenAsReleasedOnly)
{
    IO_OnMouseDown(1, 5, 6);
    IO_OnMouseUp(1, 7, 8);
    IO_Update();
    EXPECT_TRUE(IO_MouseButtonReleased(1, 0));
    EXPECT_FALSE(IO_MouseButtonPressed(1, 0));
    EXPECT_FALSE(IO_MouseButtonDown(1, 0));
    EXPECT_EQ(IO_GetMouseButton(0), 0);
    EXPECT_EQ(IO_GetLastMouseButton(0), 1);
}

TEST_F(InputTest, ButtonsDevicesAndWheelOutsideTheirRangesAreIgnored)
{
    IO_OnMouseDown(0, 1, 1);
    IO_OnMouseDown(4, 1, 1);
    IO_OnMouseUp(-1, 1, 1);
    IO_Update();
    EXPECT_EQ(IO_GetMouseButton(0), 0);
    EXPECT_EQ(IO_GetLastMouseButton(0), 0);
    EXPECT_EQ(IO_GetPendingPointer(0)->state, 0);

    IO_OnMouseDown(3, 1, 1);
    IO_OnWheelUp(0, 1, 1);
    IO_Update();
    EXPECT_TRUE(IO_MouseButtonDown(3, 0));
    EXPECT_TRUE(IO_MouseButtonPressed(3, 0));
    EXPECT_TRUE(IO_WheelUp(0));
    EXPECT_FALSE(IO_MouseButtonDown(3, 1));   // other devices stay idle
    for (int32_t device : {-1, 10}) {
        EXPECT_FALSE(IO_MouseButtonDown(3, device));
        EXPECT_FALSE(IO_WheelUp(device));
        EXPECT_EQ(IO_GetMouseButton(device), 0);
        IO_SetMouseButton(2, device);
        IO_ClearMouseButton(3, device);
    }
    EXPECT_FALSE(IO_MouseButtonDown(4, 0));

    IO_SetMouseButton(2, 5);
    IO_SetLastMouseButton(3, 5);
    IO_SetMouseButton(7, 5);   // not a button: ignored
    EXPECT_EQ(IO_GetMouseButton(5), 2);
    EXPECT_EQ(IO_GetLastMouseButton(5), 3);

    IO_ClearMouseButton(3, 0);
    EXPECT_FALSE(IO_MouseButtonDown(3, 0));
    IO_Update();   // the collected copy of device 0 was cleared too
    EXPECT_FALSE(IO_MouseButtonDown(3, 0));
}

TEST_F(InputTest, TheMousePositionFollowsTheLastMoveAtTheUpdate)
{
    IO_SetCollectedMousePosition(120, -7);
    int32_t x = 0, y = 0;
    IO_GetMousePosition(&x, &y);
    EXPECT_EQ(x, 0);
    IO_OnMouseDown(1, 3, 4);
    IO_Update();
    IO_GetMousePosition(&x, &y);
    EXPECT_EQ(x, 120);
    EXPECT_EQ(y, -7);
    EXPECT_EQ(Window_MouseGetX(), 120);
    EXPECT_EQ(Window_MouseGetY(), -7);
    // Pointer record 0 keeps the left button's state and follows the mouse.
    EXPECT_EQ(IO_GetPendingPointer(0)->state, IO_POINTER_DOWN);
    EXPECT_EQ(IO_GetPendingPointer(0)->x, 120);
    EXPECT_EQ(IO_GetPendingPointer(0)->y, -7);
    EXPECT_EQ(IO_GetPendingPointer(128), nullptr);
    EXPECT_EQ(IO_GetPointerSnapshot(-1), nullptr);
}

// ---- Virtual keys -------------------------------------------------------------------------------

class VirtualKeyTest : public InputTest {
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        IO_Init();
        // Window and GUI layer one to one, whatever an earlier test drew.
        for (int i = 0; i < 16; ++i) g_GuiWindowToGui[i] = (i % 5 == 0) ? 1.0f : 0.0f;
    }

    static SVirtualKey* AddKey(int32_t x, int32_t y, int32_t w, int32_t h, int32_t key, int32_t button = 0)
    {
        SVirtualKey* slot = IO_AllocVirtualKey();
        if (slot == nullptr) return nullptr;
        *slot = SVirtualKey{VIRTUAL_KEY_IN_USE, slot->index, x, y, x + w, y + h, w, h, 0, 0, key, button};
        return slot;
    }

    // The mouse moves to (x, y) and the left button goes down there.
    static void Press(int32_t x, int32_t y)
    {
        IO_SetCollectedMousePosition(x, y);
        IO_OnMouseDown(1, x, y);
    }

    // One frame as the main loop runs it: the pointer snapshot, then the update.
    static void Frame()
    {
        IO_TakePointerSnapshot();
        IO_Update();
    }
};

TEST_F(VirtualKeyTest, APointerHeldOnAKeyPressesItThenHoldsItThenReleasesIt)
{
    ASSERT_NE(AddKey(10, 10, 20, 20, kA), nullptr);
    Press(15, 29);
    Frame();
    EXPECT_TRUE(IO_KeyPressed(kA));
    EXPECT_FALSE(IO_KeyDown(kA));   // down only from the second frame on
    EXPECT_EQ(IO_GetPointerSnapshot(0)->state, 0);   // the snapshot's record is used up
    Frame();
    EXPECT_FALSE(IO_KeyPressed(kA));
    EXPECT_TRUE(IO_KeyDown(kA));
    IO_OnMouseUp(1, 15, 29);
    Frame();
    EXPECT_TRUE(IO_KeyReleased(kA));
    EXPECT_FALSE(IO_KeyDown(kA));
    Frame();
    EXPECT_FALSE(IO_KeyReleased(kA));
}

TEST_F(VirtualKeyTest, RightAndBottomEdgesAreOutsideAndButtonsActOnDeviceZero)
{
    ASSERT_NE(AddKey(10, 10, 20, 20, 0, 2), nullptr);
    Press(30, 15);   // x == right
    Frame();
    EXPECT_FALSE(IO_MouseButtonPressed(2, 0));
    IO_OnMouseUp(1, 30, 15);
    Press(10, 10);
    Frame();
    EXPECT_TRUE(IO_MouseButtonPressed(2, 0));
    Frame();
    EXPECT_TRUE(IO_MouseButtonDown(2, 0));
}

TEST_F(VirtualKeyTest, OnlyTheFirstThirtyTwoSlotsReactAndCodesOutsideTheTablesAreIgnored)
{
    for (int i = 0; i < 32; ++i) ASSERT_NE(AddKey(500, 500, 1, 1, kA), nullptr);
    SVirtualKey* far = AddKey(0, 0, 100, 100, kB);
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(far->index, 32);
    IO_GetVirtualKey(0)->x = 0;   // slot 0: a key code no table has
    IO_GetVirtualKey(0)->y = 0;
    IO_GetVirtualKey(0)->key = 300;
    IO_GetVirtualKey(1)->x = 0;   // slot 1: no key and a button no mouse has
    IO_GetVirtualKey(1)->y = 0;
    IO_GetVirtualKey(1)->key = 0;
    IO_GetVirtualKey(1)->button = 9;
    Press(0, 0);
    Frame();
    Frame();
    EXPECT_FALSE(IO_KeyPressed(kB));
    EXPECT_FALSE(IO_KeyDown(kB));
    EXPECT_FALSE(IO_KeyDown(kA));
}

TEST_F(VirtualKeyTest, ThePointerIsMappedIntoTheGuiLayer)
{
    float saved[16];
    std::copy(std::begin(g_GuiWindowToGui), std::end(g_GuiWindowToGui), saved);
    g_GuiWindowToGui[0] = 0.5f;   // x / 2 + 4
    g_GuiWindowToGui[12] = 4.0f;
    g_GuiWindowToGui[5] = 2.0f;   // y * 2
    ASSERT_NE(AddKey(50, 50, 10, 10, kA), nullptr);
    Press(100, 27);   // GUI (54, 54)
    Frame();
    EXPECT_TRUE(IO_KeyPressed(kA));
    std::copy(std::begin(saved), std::end(saved), g_GuiWindowToGui);
}

TEST_F(VirtualKeyTest, SlotsAreAllocatedDeletedAndFreedWithTheTable)
{
    SVirtualKey* first = AddKey(0, 0, 1, 1, kA);
    SVirtualKey* second = AddKey(0, 0, 1, 1, kB);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->index, 1);
    IO_DeleteVirtualKey(0);
    EXPECT_EQ(first->flags, 0);
    EXPECT_EQ(IO_AllocVirtualKey(), first);
    IO_DeleteVirtualKey(-1);
    IO_DeleteVirtualKey(128);
    EXPECT_EQ(IO_GetVirtualKey(128), nullptr);
    IO_DeleteAllVirtualKeys();
    EXPECT_EQ(second->flags, 0);
    for (int i = 0; i < IO_VIRTUAL_KEY_COUNT; ++i) ASSERT_NE(AddKey(0, 0, 1, 1, kA), nullptr);
    EXPECT_EQ(IO_AllocVirtualKey(), nullptr);
    IO_End();
    EXPECT_EQ(IO_GetVirtualKey(0), nullptr);
    EXPECT_EQ(IO_AllocVirtualKey(), nullptr);
    IO_DeleteAllVirtualKeys();
    IO_Update();   // no table: nothing to do
}

// ---- Virtual keys from "options.ini" ----------------------------------------------------------

class VirtualKeyIniTest : public InputTest {
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        Constant_FreeAll();
        Constant_RegisterBuiltins();
    }
    void TearDown() override
    {
        Constant_FreeAll();
        InputTest::TearDown();
    }
    static void Load(const char* text)
    {
        IniFile ini;
        ini.LoadFromText(text);
        IO_LoadVirtualKeysFromIni(&ini);
    }
};

TEST_F(VirtualKeyIniTest, ButtonsAreReadAsTheyAreWritten)
{
    Load("[IO_VIRTUAL_BUTTONS]\nNUM_BUTTONS=6\nTEXTURE=pad.png\n"
         "[IO_BUTTON_0]\nX=10\nY=20\nW=30\nH=40\nU=1\nV=2\nKEY=VK_LEFT\n"
         "[IO_BUTTON_1]\nKEY=A\n"
         "[IO_BUTTON_2]\nKEY=MB_LEFT\nBUTTON=MB_RIGHT\n"
         "[IO_BUTTON_3]\nKEY=VK_NOSUCHKEY\nBUTTON=left\n"
         "[IO_BUTTON_4]\nKEY=\xC3\xA9\n");
    ASSERT_STREQ(IO_GetVirtualKeyTexture(), "pad.png");
    const struct {
        int32_t key, button;
    } expected[] = {{37, 0}, {65, 0}, {0, 2}, {0, 0}, {0xC3, 0}, {0, 0}};
    for (int i = 0; i < 6; ++i) {
        const SVirtualKey* slot = IO_GetVirtualKey(i);
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->flags, VIRTUAL_KEY_IN_USE) << i;   // in use, not visible
        EXPECT_EQ(slot->key, expected[i].key) << i;
        EXPECT_EQ(slot->button, expected[i].button) << i;
    }
    const SVirtualKey* slot = IO_GetVirtualKey(0);
    EXPECT_EQ(slot->right, 40);
    EXPECT_EQ(slot->bottom, 60);
    EXPECT_EQ(slot->u, 1);
    EXPECT_EQ(slot->v, 2);
    EXPECT_EQ(IO_GetVirtualKey(6)->flags, 0);

    // IO_Init keeps them: the loading runs before it.
    IO_Init();
    EXPECT_EQ(IO_GetVirtualKey(0)->key, 37);
    IO_OnMouseDown(1, 15, 25);
    IO_TakePointerSnapshot();
    IO_Update();
    EXPECT_TRUE(IO_KeyPressed(37));
}

TEST_F(VirtualKeyIniTest, AHugeButtonCountFillsTheTableAndStops)
{
    Load("[IO_VIRTUAL_BUTTONS]\nNUM_BUTTONS=2000000000\n[IO_BUTTON_127]\nKEY=Z\n");
    EXPECT_EQ(IO_GetVirtualKey(127)->key, 'Z');
    EXPECT_EQ(IO_GetVirtualKey(127)->flags, VIRTUAL_KEY_IN_USE);
    EXPECT_EQ(IO_AllocVirtualKey(), nullptr);
    EXPECT_EQ(IO_GetVirtualKeyTexture(), nullptr);
}

// ---- Virtual keys in a saved game ---------------------------------------------------------------

TEST_F(VirtualKeyTest, TheSavedSectionRoundTrips)
{
    AddKey(1, 2, 3, 4, kA);
    SVirtualKey* shown = AddKey(5, 6, 7, 8, 0, 3);
    shown->flags |= VIRTUAL_KEY_VISIBLE;
    shown->u = -9;
    CGrowBuffer buffer;
    IO_SaveVirtualKeys(&buffer);
    EXPECT_EQ(buffer.UsedSize(), 8 + 128 * 44);

    IO_DeleteAllVirtualKeys();
    buffer.Seek(eBufferSeek_Start, 0);
    ASSERT_TRUE(IO_LoadVirtualKeys(&buffer));
    const SVirtualKey* a = IO_GetVirtualKey(0);
    const SVirtualKey* b = IO_GetVirtualKey(1);
    EXPECT_EQ(a->flags, VIRTUAL_KEY_IN_USE);
    EXPECT_EQ(a->right, 4);
    EXPECT_EQ(a->key, kA);
    EXPECT_EQ(b->flags, VIRTUAL_KEY_IN_USE | VIRTUAL_KEY_VISIBLE);
    EXPECT_EQ(b->index, 1);
    EXPECT_EQ(b->bottom, 14);
    EXPECT_EQ(b->u, -9);
    EXPECT_EQ(b->button, 3);
    EXPECT_EQ(buffer.BytesLeft(), 0u);
}

TEST_F(VirtualKeyTest, ADamagedSavedSectionChangesNothing)
{
    AddKey(1, 2, 3, 4, kA);
    struct Case {
        const char* name;
        int32_t tag, count, slotsWritten;
    };
    const Case cases[] = {
        {"wrong tag", 850, 1, 1},
        {"negative count", 851, -1, 1},
        {"count beyond the data", 851, 3, 2},
        {"huge count", 851, 0x7FFFFFFF, 2},
    };
    for (const Case& c : cases) {
        CGrowBuffer buffer;
        buffer.Write(eBuffer_S32, c.tag);
        buffer.Write(eBuffer_S32, c.count);
        for (int i = 0; i < c.slotsWritten; ++i) {
            buffer.Write(eBuffer_S16, 0);
            buffer.Write(eBuffer_S16, 0);
            for (int f = 0; f < 10; ++f) buffer.Write(eBuffer_S32, 0);
        }
        buffer.Seek(eBufferSeek_Start, 0);
        EXPECT_FALSE(IO_LoadVirtualKeys(&buffer)) << c.name;
        EXPECT_EQ(IO_GetVirtualKey(0)->flags, VIRTUAL_KEY_IN_USE) << c.name;
        EXPECT_EQ(IO_GetVirtualKey(0)->key, kA) << c.name;
    }
}

TEST_F(VirtualKeyTest, SlotsBeyondTheTableAreReadAndDropped)
{
    CGrowBuffer buffer;
    buffer.Write(eBuffer_S32, 851);
    buffer.Write(eBuffer_S32, 130);
    for (int i = 0; i < 130; ++i) {
        buffer.Write(eBuffer_S16, VIRTUAL_KEY_IN_USE);
        buffer.Write(eBuffer_S16, 7);   // a stale index: the slot's own is kept
        for (int f = 0; f < 10; ++f) buffer.Write(eBuffer_S32, i);
    }
    buffer.Write(eBuffer_S32, 4242);   // what follows the section
    buffer.Seek(eBufferSeek_Start, 0);
    ASSERT_TRUE(IO_LoadVirtualKeys(&buffer));
    EXPECT_EQ(IO_GetVirtualKey(127)->key, 127);
    EXPECT_EQ(IO_GetVirtualKey(127)->index, 127);
    EXPECT_EQ(Real_ToInt32(buffer.Read(eBuffer_S32)), 4242);
}

// ---- Drawing --------------------------------------------------------------------------------------

struct VirtualKeyDrawTest : GraphicsRecordingTest {
    void SetUp() override
    {
        GraphicsRecordingTest::SetUp();
        IO_Reset();
        IO_Init();
        savedWidth = g_WindowClientWidth;
        savedHeight = g_WindowClientHeight;
        ASSERT_TRUE(Init());
        ASSERT_TRUE(Graphics_StartFrame());
        Batch_Flush();
        g_WindowClientWidth = 640;
        g_WindowClientHeight = 480;
        SeamLog_Clear();
    }
    void TearDown() override
    {
        Graphics_EndFrame(false);
        g_GuiLayer.width = -1;
        g_GuiLayer.height = -1;
        g_WindowClientWidth = savedWidth;
        g_WindowClientHeight = savedHeight;
        IO_Reset();
        SeamLog_Clear();
        GraphicsRecordingTest::TearDown();
    }
    int32_t savedWidth = 0, savedHeight = 0;
};

TEST_F(VirtualKeyDrawTest, VisibleKeysAreWhiteRectanglesInWindowPixels)
{
    D3D9Rec_Log().clear();
    IO_DrawVirtualKeys();   // nothing visible: no drawing state at all
    EXPECT_TRUE(D3D9Rec_Log().empty());

    g_GuiLayer.width = 320;   // the window is twice the GUI layer
    g_GuiLayer.height = 240;
    for (int i = 0; i < 3; ++i) {
        SVirtualKey* slot = IO_AllocVirtualKey();
        ASSERT_NE(slot, nullptr);
        *slot = SVirtualKey{VIRTUAL_KEY_IN_USE, slot->index, 10, 20, 40, 60, 30, 40, 0, 0, 65, 0};
        if (i != 1) slot->flags |= VIRTUAL_KEY_VISIBLE;
    }
    IO_DrawVirtualKeys();
    // The overlay's drawing ends with the batch drawn: one draw of the two rectangles.
    const std::vector<SCapturedDraw> draws = DrawCapture_Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].type, 4);
    ASSERT_EQ(draws[0].stride, 24u);
    ASSERT_EQ(draws[0].VertexCount(), 12);
    struct Vertex {
        float x, y, z;
        uint32_t colour;
        float u, v;
    };
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (int i = 0; i < 6; ++i) {
        const Vertex& v = draws[0].Vertex<Vertex>(i);
        EXPECT_EQ(v.colour, 0xFFFFFFFFu);
        EXPECT_EQ(v.z, 0.5f);
        minX = std::min(minX, v.x);
        minY = std::min(minY, v.y);
        maxX = std::max(maxX, v.x);
        maxY = std::max(maxY, v.y);
    }
    EXPECT_EQ(minX, 20.0f);
    EXPECT_EQ(minY, 40.0f);
    EXPECT_EQ(maxX, 80.0f);
    EXPECT_EQ(maxY, 120.0f);
}

// ---- Record and playback --------------------------------------------------------------------------

class RecordTest : public InputTest {
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        savedRecord = g_InputRecord;
        savedPlayback = g_InputPlayback;
        savedName = g_InputRecordFileName;
        path = ::testing::TempDir() + "io_record_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".rec";
        std::remove(path.c_str());
        g_InputRecordFileName = String_Duplicate(path.c_str());
    }
    void TearDown() override
    {
        IO_End();
        MemoryManager_Free(g_InputRecordFileName);
        g_InputRecordFileName = savedName;
        g_InputRecord = savedRecord;
        g_InputPlayback = savedPlayback;
        std::remove(path.c_str());
        InputTest::TearDown();
    }

    // Starts a run in record (or playback) mode.
    static void Start(bool record, bool playback)
    {
        IO_End();
        g_InputRecord = record;
        g_InputPlayback = playback;
        IO_Init();
    }

    static std::vector<uint8_t> Encoded()
    {
        std::vector<uint8_t> frame(IO_RECORD_FRAME_SIZE);
        IO_EncodeFrame(frame.data());
        return frame;
    }

    std::vector<uint8_t> FileBytes() const
    {
        std::ifstream f(path, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }

    void WriteFileBytes(const std::vector<uint8_t>& bytes) const
    {
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
    }

    bool savedRecord = false, savedPlayback = false;
    char* savedName = nullptr;
    std::string path;
};

// Some input for frame n of a run.
void RecordTest_Feed(int n)
{
    switch (n % 4) {
    case 0: IO_OnKeyDown(65 + n, false); break;
    case 1: IO_OnChar(static_cast<uint16_t>('a' + n)); break;
    case 2:
        IO_OnMouseDown(1 + n % 3, n, 2 * n);
        IO_OnWheelDown(0, 0, 0);
        break;
    default:
        IO_OnKeyUp(65 + n - 3);
        IO_OnMouseUp(1 + (n - 1) % 3, n, n);
        break;
    }
    IO_SetCollectedMousePosition(10 * n, -n);
}

TEST_F(RecordTest, ARecordedRunPlaysBackIdenticalFrames)
{
    Start(true, false);
    std::vector<std::vector<uint8_t>> frames;
    for (int n = 0; n < 13; ++n) {
        RecordTest_Feed(n);
        IO_Update();
        frames.push_back(Encoded());
    }
    IO_End();
    const std::vector<uint8_t> file = FileBytes();
    ASSERT_EQ(file.size(), 13 * IO_RECORD_FRAME_SIZE);
    for (size_t n = 0; n < frames.size(); ++n)
        EXPECT_TRUE(std::equal(frames[n].begin(), frames[n].end(), file.begin() + n * IO_RECORD_FRAME_SIZE)) << n;

    IO_Reset();
    Start(true, true);   // playback wins when both are given
    for (size_t n = 0; n < frames.size(); ++n) {
        IO_OnKeyDown(90, false);   // live input is left unread
        IO_SetCollectedMousePosition(-1, -1);
        IO_Update();
        EXPECT_EQ(Encoded(), frames[n]) << n;
        EXPECT_EQ(Window_MouseGetX(), 10 * static_cast<int>(n)) << n;   // as recorded
        EXPECT_EQ(Window_MouseGetY(), -static_cast<int>(n)) << n;
    }
    EXPECT_FALSE(IO_KeyDown(90));
    EXPECT_EQ(FileBytes().size(), 13 * IO_RECORD_FRAME_SIZE);   // playback writes nothing

    // At the end of the file the states last read stay; the per-frame flags go.
    EXPECT_TRUE(IO_KeyPressed(77));   // the last frame pressed 'M'
    IO_Update();
    EXPECT_TRUE(IO_KeyDown(77));
    EXPECT_FALSE(IO_KeyPressed(77));
}

TEST_F(RecordTest, TheFrameLayoutIsLittleEndianFieldByField)
{
    Start(true, false);
    IO_OnChar(0x20AC);
    IO_OnKeyDown(0x41, false);
    IO_OnMouseDown(2, 0, 0);
    IO_SetCollectedMousePosition(0x01020304, -2);
    IO_Update();
    IO_End();
    const std::vector<uint8_t> f = FileBytes();
    ASSERT_EQ(f.size(), IO_RECORD_FRAME_SIZE);
    EXPECT_EQ(f[0], 0xAC);   // last char
    EXPECT_EQ(f[1], 0x20);
    EXPECT_EQ(f[2], 0xAC);   // keyboard string
    EXPECT_EQ(f[3], 0x20);
    EXPECT_EQ(f[4], 0x00);
    EXPECT_EQ(f[2052], 0x41);   // last key
    EXPECT_EQ(f[2056], 0x41);   // current key
    EXPECT_EQ(f[2060 + 0x41], 1);   // key down
    EXPECT_EQ(f[2572 + 0x41], 1);   // key pressed
    EXPECT_EQ(f[2316 + 0x41], 0);   // key released
    EXPECT_EQ(f[2828], 2);   // last mouse button of device 0
    EXPECT_EQ(f[2868], 2);   // mouse button of device 0
    EXPECT_EQ(f[2908 + 1], 1);   // button 2 down
    EXPECT_EQ(f[2968 + 1], 1);   // button 2 pressed
    EXPECT_EQ(f[3026], 0x04);   // mouse x
    EXPECT_EQ(f[3029], 0x01);
    EXPECT_EQ(f[3030], 0xFE);   // mouse y -2
    EXPECT_EQ(f[3033], 0xFF);
}

TEST_F(RecordTest, DamagedOrShortPlaybackFilesAreReadSafely)
{
    // A frame whose keyboard string fills every unit, then half a frame.
    std::vector<uint8_t> bytes(IO_RECORD_FRAME_SIZE + IO_RECORD_FRAME_SIZE / 2, 0);
    for (size_t i = 2; i < 2052; ++i) bytes[i] = 'q';
    bytes[2060 + 66] = 1;
    for (size_t i = IO_RECORD_FRAME_SIZE; i < bytes.size(); ++i) bytes[i] = 0x5A;
    WriteFileBytes(bytes);

    Start(false, true);
    IO_Update();
    EXPECT_EQ(std::string(IO_GetKeyboardString()).size(), 1024u * 3u);   // bounded by the buffer
    EXPECT_TRUE(IO_KeyDown(66));
    IO_Update();   // the cut frame is not taken
    EXPECT_TRUE(IO_KeyDown(66));
    EXPECT_FALSE(IO_KeyDown(0x5A));
}

TEST_F(RecordTest, AFileThatCannotBeOpenedRecordsAndPlaysNothing)
{
    MemoryManager_Free(g_InputRecordFileName);
    g_InputRecordFileName = String_Duplicate((::testing::TempDir() + "no/such/folder/x.rec").c_str());
    Start(true, false);
    IO_OnKeyDown(kA, false);
    IO_Update();
    EXPECT_TRUE(IO_KeyDown(kA));   // recording mode still takes the live input

    Start(false, true);
    IO_OnKeyDown(kB, false);
    IO_Update();
    EXPECT_FALSE(IO_KeyDown(kB));   // playback mode without a file reads nothing
}

} // namespace io_main_test
