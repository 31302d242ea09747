// keyboard_wait, mouse_wait and Num Lock, with a real (off-screen) game
// window fed SDL events.
#include "Files/Function/Function_Interaction.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "Files/Graphics/Graphics_Window.h"
#include "Files/IO/IO_Main.h"
#include "Files/Run/Run_Global.h"
#include "Port/Win32/Window.h"
#include "Win32/CommandLine.h"
#include "Win32/Window_Main.h"
#include "support/BuiltinTestUtil.h"
#include "support/GameWindowTestUtil.h"

namespace interactionwait_test {

// Closes the window from another thread (SDL_PushEvent is thread-safe) when
// a wait has not ended after a few seconds, so that a broken wait fails the
// test instead of hanging it.
class WaitWatchdog {
public:
    WaitWatchdog()
        : thread([this] {
              std::unique_lock<std::mutex> lock(mutex);
              if (!cv.wait_for(lock, std::chrono::seconds(5), [this] { return done; })) SdlTest_PushQuit();
          })
    {
    }
    ~WaitWatchdog()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            done = true;
        }
        cv.notify_one();
        thread.join();
    }

private:
    std::mutex mutex;
    std::condition_variable cv;
    bool done = false;
    std::thread thread;
};

class InteractionWaitTest : public GameWindowTest {
protected:
    void SetUp() override
    {
        savedRunning = g_GameRunning;
        savedNewRoom = g_NewRoom;
        ASSERT_NO_FATAL_FAILURE(OpenMainWindow(160, 120));
        RegisterInteractionFunctions();
        g_GameRunning = 1;
        g_NewRoom = ROOM_NONE;
    }

    void TearDown() override
    {
        CloseMainWindow();
        g_GameRunning = savedRunning;
        g_NewRoom = savedNewRoom;
    }

    BuiltinTableScope scope;
    uint8_t savedRunning = 0;
    int32_t savedNewRoom = ROOM_NONE;
};

TEST_F(InteractionWaitTest, KeyboardWaitForgetsTheLastKeyAndEndsWithTheNextKeyDown)
{
    CallReal("keyboard_key_press", {70});
    IO_Update();
    ASSERT_EQ(IO_GetLastKey(), 70);
    PushKey(true, SDLK_a, SDL_SCANCODE_A);
    {
        WaitWatchdog watchdog;
        CallReal("keyboard_wait", {});
    }
    EXPECT_EQ(g_GameRunning, 1) << "the wait ended by the watchdog, not by the key";
    EXPECT_EQ(IO_GetCollectedLastKey(), 65);
    IO_Update();
    EXPECT_EQ(IO_GetLastKey(), 65);
    EXPECT_TRUE(IO_KeyPressed(65));
}

TEST_F(InteractionWaitTest, MouseWaitEndsWithTheNextButtonPress)
{
    IO_OnMouseDown(2, 0, 0);
    IO_OnMouseUp(2, 0, 0);
    IO_Update();
    ASSERT_EQ(IO_GetLastMouseButton(0), 2);
    PushButton(true, SDL_BUTTON_LEFT, 5, 6);
    {
        WaitWatchdog watchdog;
        CallReal("mouse_wait", {});
    }
    EXPECT_EQ(g_GameRunning, 1) << "the wait ended by the watchdog, not by the button";
    EXPECT_EQ(IO_GetCollectedLastMouseButton(), 1);
    IO_Update();
    EXPECT_EQ(IO_GetLastMouseButton(0), 1);
}

TEST_F(InteractionWaitTest, WaitsEndWhenTheGameIsAskedToEnd)
{
    // The window is closed while the game waits for a key: the wait ends
    // and the main loop sees the quit.
    ASSERT_TRUE(SdlTest_PushQuit());
    {
        WaitWatchdog watchdog;
        CallReal("keyboard_wait", {});
    }
    EXPECT_EQ(g_GameRunning, 0);
    EXPECT_EQ(IO_GetCollectedLastKey(), 0);

    // game_end was called before the wait.
    g_GameRunning = 1;
    g_NewRoom = ROOM_END_GAME;
    {
        WaitWatchdog watchdog;
        CallReal("mouse_wait", {});
    }
    EXPECT_EQ(IO_GetCollectedLastMouseButton(), 0);
}

TEST_F(InteractionWaitTest, NumLockIsSwitchedOnlyWhenItDiffers)
{
    const bool saved = Port_GetNumLock();
    Port_SetNumLock(false);
    EXPECT_EQ(CallReal("keyboard_get_numlock", {}), 0.0);
    CallReal("keyboard_set_numlock", {0.7});
    EXPECT_EQ(CallReal("keyboard_get_numlock", {}), 1.0);
    IO_Update();
    EXPECT_TRUE(IO_KeyPressed(VK_NUMLOCK));   // a press and a release of the key
    EXPECT_TRUE(IO_KeyReleased(VK_NUMLOCK));
    CallReal("keyboard_set_numlock", {1});    // already on: no key
    IO_Update();
    EXPECT_FALSE(IO_KeyPressed(VK_NUMLOCK));
    CallReal("keyboard_set_numlock", {0.2});
    EXPECT_EQ(CallReal("keyboard_get_numlock", {}), 0.0);
    Port_SetNumLock(saved);
}

} // namespace interactionwait_test
