// The fixture of the menu tests on the real input road: the stand-in game in
// the title room, run headless, its main window off-screen delivering pushed
// key events (and a virtual game controller's input); the menu controller is
// the caller and the class tables are filled by the class set-up.
#pragma once

#include <SDL.h>

#include "game/MenuFixture.h"
#include "support/GameWindowTestUtil.h"
#include "support/Requirement.h"

class MenuWindowTest : public GameHarnessTest {
protected:
    void SetUp() override
    {
        GameHarnessTest::SetUp();
        if (!HasStandIn()) GTEST_SKIP() << "this build makes no stand-in game data";
        windowId = GameWindow_Open(640, 480, &savedHeadless);
        opened = true;
        if (g_MainWindow == nullptr) REQUIREMENT_MISSING("no off-screen main window");
        // The game runs headless; the window only delivers the input.
        g_Headless = true;
        if (!StartStandIn()) return;
        CallBuiltin("room_goto", {qvx::ids::menuroom});
        RunFrames(2);
        ASSERT_EQ(g_CurrentRoomIndex, qvx::ids::menuroom);
        menu = Instance_Find(qvx::ToInt(CallBuiltin("instance_find", {qvx::ids::object::obj_menu, 0}).AsReal()));
        ASSERT_NE(menu, nullptr);
        caller = menu;
        CallScript("classesIni");
    }
    void TearDown() override
    {
        GameHarnessTest::TearDown();
        if (opened) GameWindow_Close(savedHeadless);
    }
    // True when SetUp did not get the menu ready (skipped or failed).
    bool NotReady() { return IsSkipped() || HasFailure() || menu == nullptr; }

    // One frame after the events pushed, delivered through the window.
    void Frame()
    {
        PumpWindowMessages();
        RunFrames(1);
    }
    // A key pressed in one frame and released in the next.
    void Key(SDL_Keycode sym, SDL_Scancode scancode)
    {
        ASSERT_TRUE(SdlTest_PushKey(windowId, true, sym, scancode));
        Frame();
        ASSERT_TRUE(SdlTest_PushKey(windowId, false, sym, scancode));
        Frame();
    }

    uint32_t windowId = 0;
    bool savedHeadless = true, opened = false;
    CObjectInstance* menu = nullptr;
};
