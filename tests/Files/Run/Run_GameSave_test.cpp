// Game save and load and the room and game built-ins, on a running fixture
// game: the saved form's header, the queued load carried out at the start of
// the next step, one load at a time, a damaged file that leaves the running
// game alone, and the room-change requests with their fatal errors.
#include "Files/Run/Run_GameSave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "Files/Buffer/Buffer_Main.h"
#include "Files/Code/Code_Runtime.h"
#include "Files/Object/Object_Class.h"
#include "Files/Room/Room_Class.h"
#include "Files/Room/Room_Start.h"
#include "Files/Run/Run_Command.h"
#include "Files/Run/Run_Global.h"
#include "Files/Run/Run_Instance.h"
#include "Files/Run/Run_RoomCommand.h"
#include "Files/Support/DsTestUtil.h"
#include "Files/Support/LoadSave.h"
#include "Files/Variable/Variable_Main.h"
#include "support/BuiltinTestUtil.h"
#include "support/EventGame.h"

namespace gamesave_test {

using EventGame::On;
using EventGame::Placed;

class GameSaveTest : public EventGameTest {
protected:
    void SetUp() override
    {
        EventGameTest::SetUp();
        Buffer_DeleteAll();   // buffer ids count from 0: a missing one stays missing
        table = new BuiltinTableScope();
        RegisterGameFunctions();
        folder = (std::filesystem::temp_directory_path() / ("loomcraft_gamesave_" + std::to_string(getpid()) + "/"))
                     .string();
        std::filesystem::remove_all(folder);   // a death test's leftovers or an older run's
        std::filesystem::create_directories(folder);
        LoadSave_OverrideFolders(folder.c_str(), folder.c_str(), nullptr);
    }
    void TearDown() override
    {
        // A load a test left queued must not leak into the next.
        PerformPendingGameLoad();
        LoadSave_OverrideFolders(nullptr, nullptr, nullptr);
        std::filesystem::remove_all(folder);
        delete table;
        Buffer_DeleteAll();
        EventGameTest::TearDown();
    }

    // Two rooms of one plain object; room 0 places two instances.
    void StartTwoRoomGame()
    {
        FormObject a = EventGame::Object("obj_plain", {On(3, 0, 1)});
        FixtureRoom r0, r1;
        r0.instances = {Placed(0, 100001, 10, 20), Placed(0, 100002, 50, 60)};
        r1.instances = {Placed(0, 100003)};
        StartGame(EventGame::Game({a}, {r0, r1}));
    }

    // The saved form of the running game.
    static std::vector<uint8_t> Snapshot(bool withKeys = true)
    {
        CGrowBuffer buffer;
        if (withKeys) {
            GameSave_WriteAll(&buffer);
        } else {
            GameSave_WriteHeader(&buffer);
            Global_WriteAll(&buffer);
            GameSave_WriteRooms(&buffer);
        }
        return std::vector<uint8_t>(buffer.Data(), buffer.Data() + buffer.Position());
    }

    static std::vector<uint8_t> ReadFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Calls a built-in that leaves its result alone.
    static void Call(const char* name, std::initializer_list<TestArg> args)
    {
        TestValue result;
        CallBuiltin(name, result, args);
    }

    BuiltinTableScope* table = nullptr;
    std::string folder;
};

TEST_F(GameSaveTest, AGameSavesAndReloadsItselfMidRunWithIdenticalState)
{
    StartTwoRoomGame();
    RunFrames(2);
    CObjectInstance* a = Instance_Find(100001);
    ASSERT_NE(a, nullptr);
    a->SetPosition(33.0f, 44.0f);
    a->alarm[3] = 12;
    score = 250;
    // The game saves itself in its own step event and goes on.
    EventGame::SetAction(1, [](CObjectInstance* self, CObjectInstance*) {
        if (self->id == 100001) CallReal("game_save", {"slot.sav"});
    });
    RunFrames(1);
    EventGame::SetAction(1, nullptr);

    const std::vector<uint8_t> file = ReadFile(folder + "slot.sav");
    ASSERT_GE(file.size(), 4u);
    EXPECT_EQ(file[0] | file[1] << 8 | file[2] << 16 | file[3] << 24, 851);

    // The game then changes: the instance moves, another is destroyed, a new
    // one made, the score changes.
    Instance_Find(100001)->SetPosition(1.0f, 2.0f);
    Command_DestroyInstance(Instance_Find(100002));
    Command_CreateInstance(0, 5.0f, 5.0f);
    score = 7;
    EXPECT_EQ(CallReal("game_load", {"slot.sav"}), -1.0);
    // Nothing changes until the next step starts.
    EXPECT_EQ(score, 7);
    EXPECT_TRUE(GameLoad_IsQueued());

    // The frame loop loads it first in the step; the step of the loaded game
    // then runs as usual.
    int32_t scoreAtStep = -1;
    EventGame::SetAction(1, [&](CObjectInstance*, CObjectInstance*) { scoreAtStep = score; });
    const int32_t steps = g_StepCounter;
    RunFrames(1);
    EventGame::SetAction(1, nullptr);
    EXPECT_EQ(scoreAtStep, 250);
    EXPECT_FALSE(GameLoad_IsQueued());
    EXPECT_NE(Instance_Find(100002), nullptr);
    EXPECT_EQ(Instance_Find(100001)->x, 33.0f);
    EXPECT_EQ(Command_InstanceNumber(0), 2);
    EXPECT_EQ(Instance_Find(100001)->object->ownInstances.count, 2);
    // The step counter came from the file (saved mid-step) and the step ran.
    EXPECT_LE(g_StepCounter, steps);

    // Loading the same file again straight away gives exactly the state saved.
    ASSERT_TRUE(GameLoad_QueueFile("slot.sav"));
    ASSERT_TRUE(PerformPendingGameLoad());
    // (The virtual keys are compared apart: a game without a key table
    // saves none and gets an empty table from the load.)
    const std::vector<uint8_t> reloaded = Snapshot(false);
    ASSERT_LE(reloaded.size(), file.size());
    EXPECT_TRUE(std::equal(reloaded.begin(), reloaded.end(), file.begin()));
    EXPECT_EQ(file.size() - reloaded.size(), 8u);   // 851 and no key slots
}

TEST_F(GameSaveTest, SavingToABufferAndLoadingItRestoresRoomAndRequestedRoom)
{
    StartTwoRoomGame();
    const int32_t buffer = Buffer_Create(16, eBufferKind_Grow, 1);
    // A room change requested before the save happens again after the load.
    Call("room_goto", {1});
    EXPECT_EQ(CallReal("game_save_buffer", {buffer}), -1.0);
    g_NewRoom = ROOM_NONE;
    Buffer_Get(buffer)->Seek(eBufferSeek_Start, 0);
    EXPECT_EQ(CallReal("game_load_buffer", {buffer}), -1.0);
    ASSERT_TRUE(PerformPendingGameLoad());
    EXPECT_EQ(g_NewRoom, 1);
    EXPECT_EQ(g_CurrentRoomIndex, 0);
    EXPECT_NE(g_CurrentRoom, nullptr);
    EXPECT_EQ(g_CurrentRoom, RoomStart_Slot(0));
    g_NewRoom = ROOM_NONE;
    // A buffer the load queued itself is not deleted.
    EXPECT_NE(Buffer_Get(buffer), nullptr);
}

TEST_F(GameSaveTest, OnlyOneLoadIsQueuedAndMissingSourcesWarn)
{
    StartTwoRoomGame();
    CallReal("game_save", {"a.sav"});
    const std::string log = DsCaptureConsole(true, [&] {
        EXPECT_TRUE(GameLoad_QueueFile("a.sav"));
        EXPECT_FALSE(GameLoad_QueueFile("a.sav"));
        EXPECT_FALSE(GameLoad_QueueBuffer(0));
    });
    EXPECT_NE(log.find("WARNING: Load game being ignored due to load game already queued\n"), std::string::npos)
        << log;
    EXPECT_TRUE(PerformPendingGameLoad());
    EXPECT_FALSE(PerformPendingGameLoad());   // nothing queued any more

    const std::string missing = DsCaptureConsole(true, [&] {
        EXPECT_FALSE(GameLoad_QueueFile("none.sav"));
        EXPECT_FALSE(GameLoad_QueueBuffer(77));
        EXPECT_FALSE(GameLoad_QueueFile(nullptr));
    });
    EXPECT_NE(missing.find("WARNING: Game load failed, none.sav not found\n"), std::string::npos) << missing;
    EXPECT_NE(missing.find("WARNING: No buffer available for 77\n"), std::string::npos) << missing;
    EXPECT_NE(missing.find("WARNING: Game load failed, null filename passed\n"), std::string::npos) << missing;
    EXPECT_FALSE(GameLoad_IsQueued());
}

TEST_F(GameSaveTest, ADamagedSaveFailsWithoutTouchingTheRunningGame)
{
    StartTwoRoomGame();
    score = 99;
    const std::vector<uint8_t> good = Snapshot();
    score = 5;
    CObjectInstance* a = Instance_Find(100001);
    a->SetPosition(7.0f, 8.0f);
    const std::vector<uint8_t> before = Snapshot();

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"wrong tag", good});
    cases.back().bytes[0] = 0x52;
    cases.push_back({"cut in the rooms", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2)});
    cases.push_back({"cut before the virtual keys", std::vector<uint8_t>(good.begin(), good.end() - 4)});
    // The rooms' slot count claims far more slots than the data holds.
    {
        CGrowBuffer probe;
        GameSave_WriteHeader(&probe);
        Global_WriteAll(&probe);
        const int32_t at = probe.Position();
        std::vector<uint8_t> bytes = good;
        bytes[at + 3] = 0x10;
        cases.push_back({"huge slot count", bytes});
    }
    for (const Case& c : cases) {
        const int32_t id = Buffer_Create(static_cast<int32_t>(c.bytes.size()), eBufferKind_Grow, 1);
        Buffer_Get(id)->CopyIn(c.bytes.data(), static_cast<int32_t>(c.bytes.size()), 0,
                               static_cast<int32_t>(c.bytes.size()), 0);
        ASSERT_TRUE(GameLoad_QueueBuffer(id)) << c.what;
        EXPECT_FALSE(PerformPendingGameLoad()) << c.what;
        EXPECT_EQ(score, 5) << c.what;
        EXPECT_EQ(Instance_Find(100001), a) << c.what;
        EXPECT_TRUE(Snapshot() == before) << c.what;
        Buffer_Delete(id);
    }
}

TEST_F(GameSaveTest, RoomRequestsAndTheirFatalErrors)
{
    StartTwoRoomGame();
    ASSERT_EQ(g_CurrentRoomIndex, 0);
    int32_t request = 0;
    // In the first room: no previous room.
    SeenReport seen = ReportSeenDuring([&] {
        Call("room_goto_previous", {});
        request = g_NewRoom;
    });
    EXPECT_TRUE(seen.Contains("Moving to previous room before the first room.")) << seen.text;
    EXPECT_TRUE(seen.fatal);
    EXPECT_EQ(request, ROOM_END_AFTER_ERROR);

    seen = ReportSeenDuring([&] {
        Call("room_goto_next", {});
        request = g_NewRoom;
    });
    EXPECT_TRUE(seen.text.empty()) << seen.text;
    EXPECT_EQ(request, 1);

    // In the last room of the order.
    GotoRoom(1);
    ASSERT_EQ(g_CurrentRoomIndex, 1);
    seen = ReportSeenDuring([&] {
        Call("room_goto_next", {});
        request = g_NewRoom;
    });
    EXPECT_TRUE(seen.Contains("Moving to next room after the last room.")) << seen.text;
    EXPECT_TRUE(seen.fatal);
    EXPECT_EQ(request, ROOM_END_AFTER_ERROR);

    seen = ReportSeenDuring([&] {
        Call("room_goto", {5});
        request = g_NewRoom;
    });
    EXPECT_TRUE(seen.Contains("Unexisting room number: 5")) << seen.text;
    EXPECT_EQ(request, ROOM_END_AFTER_ERROR);

    // The second request of a step wins; a restart asks for the running room.
    transition_kind = 3;
    Call("room_goto", {0.4});
    Call("room_restart", {});
    EXPECT_EQ(g_NewRoom, 1);
    EXPECT_EQ(transition_kind, 0);
    Call("game_end", {});
    EXPECT_EQ(g_NewRoom, ROOM_END_GAME);
    Call("game_restart", {});
    EXPECT_EQ(g_NewRoom, ROOM_RESTART_GAME);
    g_NewRoom = ROOM_NONE;

    struct Row {
        const char* name;
        double room;
        double expected;
    };
    for (const Row& r : {Row{"room_previous", 0, -1}, Row{"room_previous", 1, 0}, Row{"room_previous", 9, -1},
                         Row{"room_next", 0, 1}, Row{"room_next", 1, -1}, Row{"room_next", -3, -1}})
        EXPECT_EQ(CallReal(r.name, {r.room}), r.expected) << r.name << " " << r.room;
}

TEST_F(GameSaveTest, SaveAndLoadBuiltinsNeedTheirKindOfArgument)
{
    StartTwoRoomGame();
    EXPECT_EQ(CallReal("game_save", {3}), -1.0);
    EXPECT_FALSE(std::filesystem::exists(folder + "3"));
    const int32_t buffer = Buffer_Create(16, eBufferKind_Grow, 1);
    EXPECT_EQ(CallReal("game_save_buffer", {"0"}), -1.0);
    EXPECT_EQ(Buffer_Get(buffer)->Position(), 0);
    EXPECT_EQ(CallReal("game_load_buffer", {"0"}), -1.0);
    EXPECT_EQ(CallReal("game_load", {0}), -1.0);
    EXPECT_FALSE(GameLoad_IsQueued());
    EXPECT_EQ(CallReal("transition_define", {1, 2}), -1.0);
    EXPECT_EQ(CallReal("transition_exists", {1}), -1.0);
}

TEST_F(GameSaveTest, AFileInTheSaveAreaIsPreferredOverTheGameFolder)
{
    StartTwoRoomGame();
    const std::string gameFolder = folder + "game/";
    const std::string saveFolder = folder + "save/";
    std::filesystem::create_directories(gameFolder);
    std::filesystem::create_directories(saveFolder);
    LoadSave_OverrideFolders(saveFolder.c_str(), gameFolder.c_str(), nullptr);
    score = 1;
    ASSERT_TRUE(GameSave_ToFile("pick.sav"));
    std::filesystem::rename(saveFolder + "pick.sav", gameFolder + "pick.sav");
    score = 2;
    ASSERT_TRUE(GameSave_ToFile("pick.sav"));
    score = 3;
    ASSERT_TRUE(GameLoad_QueueFile("pick.sav"));
    ASSERT_TRUE(PerformPendingGameLoad());
    EXPECT_EQ(score, 2);
    std::filesystem::remove(saveFolder + "pick.sav");
    ASSERT_TRUE(GameLoad_QueueFile("pick.sav"));
    ASSERT_TRUE(PerformPendingGameLoad());
    EXPECT_EQ(score, 1);
}

} // namespace gamesave_test
