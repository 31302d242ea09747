#include "Files/Run/Run_Global.h"

#include <gtest/gtest.h>

#include <cstring>

#include "Files/Base/Value.h"
#include "Files/Platform/cARRAY_CLASS.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Variable/Variable_BuiltIn.h"
#include "Files/Code/Code_Runtime.h"
#include "Files/Variable/Variable_Main.h"
#include "Platform/MemoryManager.h"

namespace runglobal_test {

// Each test starts from a freshly initialised module and frees it at the end.
class RunGlobalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RunGlobal_Free();
        RunGlobal_Init();
    }
    void TearDown() override
    {
        RunGlobal_Free();
        g_CurrentRoom = nullptr;
        BuiltinVariable_Truncate(0);
    }
};

bool GuidIsZero()
{
    for (uint8_t b : GameGuid) {
        if (b != 0) return false;
    }
    return true;
}

// A fresh start as a game sees it, through its built-in variables.
TEST_F(RunGlobalTest, AFreshStartReadsThroughTheBuiltInVariables)
{
    BuiltInVariable_Init();
    struct Case {
        const char* name;
        double real;          // when text is null
        const char* text;
    };
    const Case cases[] = {
        {"score", 0, nullptr},
        {"lives", -1, nullptr},
        {"health", 100, nullptr},
        {"show_score", 1, nullptr},
        {"show_lives", 0, nullptr},
        {"show_health", 0, nullptr},
        {"cursor_sprite", -1, nullptr},
        {"game_id", 0, nullptr},
        {"caption_health", 0, "Health: "},
        {"caption_score", 0, ""},
        {"caption_lives", 0, ""},
        // Before the first frame makes the application surface, the value
        // reads as no surface at all.
        {"application_surface", APP_SURFACE_NONE, nullptr},
    };
    for (const Case& c : cases) {
        ScriptValue v;
        ScriptValue_SetUndefined(&v);
        ASSERT_TRUE(Instance_GetVar(nullptr, BuiltinVariable_Find(c.name), 0x80000000LL, &v)) << c.name;
        if (c.text != nullptr) {
            ASSERT_EQ(v.Kind(), KIND_STRING) << c.name;
            EXPECT_STREQ(v.str != nullptr ? v.str : "", c.text) << c.name;
        } else {
            EXPECT_EQ(ScriptValue_ToReal(&v), c.real) << c.name;
        }
        ScriptValue_Free(&v);
    }
    EXPECT_TRUE(GuidIsZero());
}

TEST_F(RunGlobalTest, InitPutsChangedStateBackWithoutLeakingCaptions)
{
    score = 50;
    lives = 3;
    health = 12.5;
    show_score = 0;
    cursor_sprite = 4;
    g_StepCounter = 99;
    AppSurfaceId = 3;
    AppSurfaceWidth = 640;
    caption_score = String_Duplicate("Score: ");
    const int64_t before = MemoryManager_Total();
    RunGlobal_Init();
    EXPECT_EQ(score, 0);
    EXPECT_EQ(lives, -1);
    EXPECT_EQ(health, 100.0);
    EXPECT_EQ(show_score, 1);
    EXPECT_EQ(cursor_sprite, -1);
    EXPECT_EQ(g_StepCounter, 0);
    EXPECT_EQ(AppSurfaceId, APP_SURFACE_NONE);
    EXPECT_EQ(AppSurfaceWidth, -1);
    EXPECT_EQ(caption_score, nullptr);
    EXPECT_STREQ(caption_health, "Health: ");
    // "Score: " went, a new "Health: " replaced the old one.
    EXPECT_EQ(MemoryManager_Total(), before - static_cast<int64_t>(sizeof "Score: "));
}

TEST_F(RunGlobalTest, FreeReleasesTextsAndResetsHeaderAndSurfaceState)
{
    caption_score = String_Duplicate("Score: ");
    caption_lives = String_Duplicate("Lives: ");
    g_PendingLoadGameName = String_Duplicate("save1.dat");
    g_GameFilePathCopy = String_Duplicate("/games/data.win");
    g_WorkingDirectory = String_Duplicate("/games/");
    g_GameFileFolder = String_Duplicate("/games\\");
    game_id = 1234;
    std::memset(GameGuid, 0xAB, sizeof GameGuid);
    AppSurfaceId = 7;
    AppSurfaceWidth = 800;
    AppSurfaceHeight = 600;
    AppSurfaceRequestedWidth = 1024;
    AppSurfaceRequestedHeight = 768;
    AppSurfaceAutoDraw = 0;
    AppSurfaceResizePending = 1;
    AppSurfaceFrameWord = 5;
    score = 77;

    RunGlobal_Free();
    EXPECT_EQ(caption_score, nullptr);
    EXPECT_EQ(caption_lives, nullptr);
    EXPECT_EQ(caption_health, nullptr);
    EXPECT_EQ(g_PendingLoadGameName, nullptr);
    EXPECT_EQ(g_GameFilePathCopy, nullptr);
    EXPECT_EQ(g_WorkingDirectory, nullptr);
    EXPECT_EQ(g_GameFileFolder, nullptr);
    EXPECT_EQ(game_id, 0);
    EXPECT_TRUE(GuidIsZero());
    EXPECT_EQ(AppSurfaceId, APP_SURFACE_NONE);
    EXPECT_EQ(AppSurfaceWidth, -1);
    EXPECT_EQ(AppSurfaceHeight, -1);
    EXPECT_EQ(AppSurfaceRequestedWidth, -1);
    EXPECT_EQ(AppSurfaceRequestedHeight, -1);
    EXPECT_EQ(AppSurfaceAutoDraw, 1);
    EXPECT_EQ(AppSurfaceResizePending, 0);
    EXPECT_EQ(AppSurfaceFrameWord, 0);
    EXPECT_EQ(score, 77);   // the game state is the next initialisation's business

    // A second shut-down (restart loop, error path) frees nothing twice.
    RunGlobal_Free();
    EXPECT_EQ(caption_health, nullptr);
}

TEST_F(RunGlobalTest, ResetEmptiesRoomTablesAndResetsTheGuiLayer)
{
    g_RunRoomOrder.items = static_cast<int32_t*>(MEM_ALLOC(3 * sizeof(int32_t)));
    g_RunRoomOrder.count = 3;
    g_RunRoomList.items = static_cast<CGameRoom**>(MEM_ALLOC_CLEAR(2 * sizeof(CGameRoom*)));
    g_RunRoomList.count = 2;
    g_GuiLayer.width = 1280;
    g_GuiLayer.height = 720;
    g_GuiLayer.maximise = 1;
    g_GuiLayer.scaleX = 2.0f;
    g_GuiLayer.offsetY = 4.0f;
    g_GuiLayer.frameFlag = 1;
    const int64_t before = MemoryManager_Total();

    RunGlobal_Reset();
    EXPECT_EQ(g_RunRoomOrder.count, 0);
    EXPECT_EQ(g_RunRoomOrder.items, nullptr);
    EXPECT_EQ(g_RunRoomList.count, 0);
    EXPECT_EQ(g_RunRoomList.items, nullptr);
    EXPECT_EQ(g_RunRoomArray.count, 0);
    EXPECT_LT(MemoryManager_Total(), before);
    EXPECT_EQ(g_GuiLayer.width, -1);
    EXPECT_EQ(g_GuiLayer.height, -1);
    EXPECT_EQ(g_GuiLayer.maximise, 0);
    EXPECT_EQ(g_GuiLayer.scaleX, 1.0f);
    EXPECT_EQ(g_GuiLayer.scaleY, 1.0f);
    EXPECT_EQ(g_GuiLayer.offsetX, 2147483648.0f);
    EXPECT_EQ(g_GuiLayer.offsetY, 2147483648.0f);
    EXPECT_EQ(g_GuiLayer.frameScaleX, 1.0f);
    EXPECT_EQ(g_GuiLayer.frameScaleY, 1.0f);
    EXPECT_EQ(g_GuiLayer.frameFlag, 0);
}

TEST_F(RunGlobalTest, HeaderWordsAndRunningRoom)
{
    RunGlobal_SetHeaderWord1(100123);
    RunGlobal_SetHeaderWord2(10000456);
    EXPECT_EQ(g_LastInstanceId, 100123);
    EXPECT_EQ(g_LastTileId, 10000456);
    auto* room = reinterpret_cast<CGameRoom*>(&score);   // any address stands for a room here
    RunGlobal_SetCurrentRoom(room);
    EXPECT_EQ(g_CurrentRoom, room);
}

} // namespace runglobal_test
