// The debugger link over a real loopback connection: off unless asked for,
// the reply framing, pause, restart and the picked instance, the output
// buffer, disconnects, and the data requests with their paging rules.
#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "Files/Base/RefArray.h"
#include "Files/Buffer/Buffer_Main.h"
#include "Files/Code/Code_Error.h"
#include "Files/Debug/Debug_Link.h"
#include "Files/Debug/Debug_Main.h"
#include "Files/Debug/Debug_Profiler.h"
#include "Files/IO/IO_Main.h"
#include "Files/Networking/Networking_Manager.h"
#include "Files/Networking/qjServer.h"
#include "Files/Networking/qjSocket.h"
#include "Files/Room/Room_Start.h"
#include "Files/Run/Run_Frame.h"
#include "Files/Run/Run_Global.h"
#include "Files/Support/Support_DsGrid.h"
#include "Files/Support/Support_DsList.h"
#include "Files/Support/Support_DsStack.h"
#include "Files/Support/Support_DsTable.h"
#include "Files/Variable/VariableList.h"
#include "Files/Variable/Variable_Main.h"
#include "support/DebugConsoleLog.h"
#include "support/DebuggerClient.h"

namespace debuglink_test {

using Bytes = DebuggerClient::Bytes;

// The error console's lines while it lives.
class ErrorConsoleLog {
public:
    ErrorConsoleLog()
        : path(::testing::TempDir() + "error_console_" + std::to_string(::getpid()) + ".txt"), saved(g_OutputFileName)
    {
        std::remove(path.c_str());
        g_OutputFileName = const_cast<char*>(path.c_str());
    }
    ~ErrorConsoleLog()
    {
        g_OutputFileName = saved;
        std::remove(path.c_str());
    }
    ErrorConsoleLog(const ErrorConsoleLog&) = delete;
    ErrorConsoleLog& operator=(const ErrorConsoleLog&) = delete;
    bool Has(const std::string& part) const
    {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str().find(part) != std::string::npos;
    }

private:
    std::string path;
    char* saved;
};

class DebugLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedSync = g_RoomSpeedSync;
        savedNewRoom = g_NewRoom;
        savedRoom = g_CurrentRoom;
        g_CurrentRoom = nullptr;
        savedCodeVariables = CodeVariable_Count();
        ASSERT_TRUE(Debug_OpenServer("127.0.0.1", 0));
    }
    void TearDown() override
    {
        client.reset();
        Debug_Shutdown();
        g_FrameProfiler.Shutdown();
        g_RoomSpeedSync = savedSync;
        g_NewRoom = savedNewRoom;
        // A room the debugger entered goes with the test.
        RoomStart_FreeSlots();
        g_CurrentRoom = savedRoom;
        g_WaitingForDebugger = 0;
        g_DebugStartupWait = false;
        IO_Reset();
        DsTable_ResetAll();
        Network_ResetAll();
        Variable_ResetGlobals();
        CodeVariable_Truncate(savedCodeVariables);
    }
    DebuggerClient& Connect()
    {
        client = std::make_unique<DebuggerClient>(Debug_ServerPort(), [] { Debug_ServiceServer(); });
        EXPECT_TRUE(client->Connected());
        EXPECT_TRUE(client->PumpUntil([] { return Debug_IsConnected(); }));
        return *client;
    }
    // One data request in its own packet; its whole reply.
    Bytes Ask(uint32_t command, const Bytes& data)
    {
        client->Send(command, data);
        Bytes reply;
        EXPECT_TRUE(client->Reply(&reply));
        return reply;
    }

    std::unique_ptr<DebuggerClient> client;
    uint8_t savedSync = 1;
    int32_t savedNewRoom = ROOM_NONE;
    CGameRoom* savedRoom = nullptr;
    int savedCodeVariables = 0;
};

// ---- Off unless asked, and the connection ------------------------------------------------------

TEST(DebugLinkOff, WithoutAPortNoServerExistsAndTheFrameServiceReturnsAtOnce)
{
    g_DebuggerPort = 0;
    Debug_InitRemoteInterface();
    EXPECT_FALSE(g_DebugServerOpen);
    EXPECT_EQ(Debug_ServerPort(), 0);
    g_DebugLastServiceTime = 0;
    Debug_UpdateFrame();
    EXPECT_EQ(g_DebugLastServiceTime, 0);
    EXPECT_FALSE(Debug_IsConnected());
}

TEST(DebugLinkOn, TheCommandLinePortOpensALoopbackServerAndAConnectReachesTheErrorConsole)
{
    g_DebuggerPort = RawPeer::UnusedPort();
    Debug_InitRemoteInterface();
    g_DebuggerPort = 0;
    ASSERT_TRUE(g_DebugServerOpen);
    EXPECT_TRUE(g_DebuggerOutput);
    SWinsockAddress local;
    ASSERT_EQ(Winsock_LocalAddress(g_DebugLink.server->m_listen->m_handle, &local), 0);
    EXPECT_EQ(local.address, htonl(0x7F000001));
    {
        ErrorConsoleLog log;
        DebuggerClient client(Debug_ServerPort(), [] { Debug_UpdateFrame(); });
        ASSERT_TRUE(client.Connected());
        EXPECT_TRUE(client.PumpUntil([&] { return log.Has("Debugger connected\n"); }));
    }
    Debug_Shutdown();
    g_FrameProfiler.Shutdown();
    Network_ResetAll();
}

// ---- Framing -------------------------------------------------------------------------------------

TEST_F(DebugLinkTest, ABatchOfNothingIsSixteenBytesAndUnknownCommandsSendNothing)
{
    DebuggerClient& c = Connect();
    ErrorConsoleLog log;
    c.Send(5);
    c.Send(19);
    Bytes data;
    Put32(data, 0);
    c.Send(18, data);
    Bytes reply;
    ASSERT_TRUE(c.Reply(&reply));
    // The first bytes back are the batch's: the unknown commands sent nothing.
    ASSERT_EQ(reply.size(), 16u);
    ReplyReader r(reply, 0);
    EXPECT_EQ(r.U32(), DEBUG_MAGIC);
    EXPECT_EQ(r.U32(), 16u);
    EXPECT_EQ(r.U32(), 18u);
    EXPECT_EQ(r.U32(), 0u);
    EXPECT_TRUE(log.Has("ProcessDebugPacket called with unknown command 5\n"));
    EXPECT_TRUE(log.Has("ProcessDebugPacket called with unknown command 19\n"));
}

TEST_F(DebugLinkTest, ABatchAnswersEachEntryAndAnUnknownDataCommandAddsNothing)
{
    Connect();
    DebugConsoleLog log;
    const int32_t list = DsList_Create();
    Bytes data;
    Put32(data, 2);
    Put32(data, 20);   // unknown: nothing follows it in the reply
    Put32(data, 12);   // one list page
    Put32(data, 1);
    Put32(data, 0);
    Put32(data, uint32_t(list));
    Put32(data, 0);
    const Bytes reply = Ask(18, data);
    ReplyReader r(reply, 4);
    EXPECT_EQ(r.U32(), reply.size());
    EXPECT_EQ(r.U32(), 18u);
    EXPECT_EQ(r.U32(), 2u);
    EXPECT_EQ(r.U32(), 20u);
    EXPECT_EQ(r.U32(), 12u);
    EXPECT_EQ(r.U32(), 1u);
    EXPECT_EQ(r.U32(), 0u);                 // kind
    EXPECT_EQ(r.U32(), uint32_t(list));     // id
    EXPECT_EQ(r.U32(), 0u);                 // start
    EXPECT_EQ(r.U32(), 0u);                 // size
    EXPECT_EQ(r.U32(), 0u);                 // sent
    EXPECT_TRUE(r.AtEnd());
    EXPECT_TRUE(log.Has("Debug_ReadCommand: unknown command 20\n"));
}

TEST_F(DebugLinkTest, CountsBeyondThePacketStopAtItsEnd)
{
    Connect();
    Bytes data;
    Put32(data, 0x7FFFFFFF);   // a batch claiming two billion entries
    const Bytes reply = Ask(18, data);
    ASSERT_EQ(reply.size(), 16u);
    EXPECT_EQ(ReplyReader(reply, 12).U32(), 0u);
    Bytes watches;
    Put32(watches, 1);
    Put32(watches, 7);
    Put32(watches, 0xFFFFFFF0u);   // a name longer than the packet
    EXPECT_EQ(ReplyReader(Ask(9, watches), 12).U32(), 1u);
}

// ---- Pause, restart, picking ---------------------------------------------------------------------

TEST_F(DebugLinkTest, PauseRestartAndResume)
{
    DebuggerClient& c = Connect();
    c.Send(3);
    ASSERT_TRUE(c.PumpUntil([] { return Debug_IsPaused(); }));
    g_NewRoom = ROOM_NONE;
    c.Send(13);
    ASSERT_TRUE(c.PumpUntil([] { return g_NewRoom == ROOM_RESTART_GAME; }));
    // Paused frames carry out no room change: the restart waits for the resume.
    EXPECT_TRUE(Debug_IsPaused());
    c.Send(4);
    ASSERT_TRUE(c.PumpUntil([] { return !Debug_IsPaused(); }));
    g_NewRoom = ROOM_NONE;
}

TEST_F(DebugLinkTest, ALeftPressWhilePausedOverNoInstancePicksNone)
{
    Connect();
    g_DebugLink.pickedInstance = 7;
    g_WaitingForDebugger = 1;
    IO_Update();   // the first update takes over the frame state
    IO_OnMouseDown(1, 10, 10);
    IO_Update();
    Debug_UpdateFrame();
    EXPECT_EQ(g_DebugLink.pickedInstance, -1);
    // Holding the button picks nothing again.
    g_DebugLink.pickedInstance = 7;
    IO_Update();
    Debug_UpdateFrame();
    EXPECT_EQ(g_DebugLink.pickedInstance, 7);
    g_DebugLink.pickedInstance = -1;
    const Bytes reply = Ask(14, {});
    ASSERT_EQ(reply.size(), 16u);
    EXPECT_EQ(ReplyReader(reply, 8).U32(), 14u);
    EXPECT_EQ(ReplyReader(reply, 12).S32(), -1);
}

TEST_F(DebugLinkTest, ADisconnectEndsThePauseRestoresSleepAndDisablesTheProfiler)
{
    DebuggerClient& c = Connect();
    g_FrameProfiler.Init(nullptr, 0);
    g_FrameProfiler.SetEnabled(true);
    g_RoomSpeedSync = 0;
    c.Send(3);
    ASSERT_TRUE(c.PumpUntil([] { return Debug_IsPaused(); }));
    ErrorConsoleLog log;
    c.Close();
    ASSERT_TRUE(c.PumpUntil([] { return !Debug_IsConnected(); }));
    EXPECT_FALSE(Debug_IsPaused());
    EXPECT_EQ(g_RoomSpeedSync, 1);
    EXPECT_FALSE(g_FrameProfiler.IsEnabled());
    EXPECT_TRUE(log.Has("Debugger disconnected\n"));
}

TEST_F(DebugLinkTest, TheWaitForTheDebuggerHoldsUntilTheResume)
{
    DebuggerClient& c = Connect();
    g_DebugStartupWait = true;
    g_WaitingForDebugger = 1;
    for (int i = 0; i < 3; ++i) Debug_UpdateFrame();
    EXPECT_TRUE(g_DebugStartupWait);
    EXPECT_TRUE(Debug_IsPaused());
    c.Send(4);
    // The resume's frame enters the first room.
    ASSERT_TRUE(c.PumpUntil(
        [] {
            Debug_UpdateFrame();
            return !g_DebugStartupWait;
        }));
    EXPECT_FALSE(Debug_IsPaused());
}

// ---- Output ---------------------------------------------------------------------------------------

TEST_F(DebugLinkTest, OutputThatNoLongerFitsIsDroppedWhole)
{
    Debug_AppendOutput(std::string(32000, 'a').c_str());
    Debug_AppendOutput(std::string(767, 'b').c_str());   // 32,767 > 32,766
    EXPECT_EQ(g_DebugLink.outputLength, 32000);
    Debug_AppendOutput(std::string(766, 'c').c_str());   // exactly 32,766
    EXPECT_EQ(g_DebugLink.outputLength, 32766);
    Connect();
    Bytes data;
    Put32(data, 99);
    Put32(data, 0);
    const Bytes reply = Ask(1, data);
    ReplyReader r(reply);
    r.U32();
    EXPECT_EQ(r.U32(), 99u);   // the echo
    r.S32();
    r.U32();
    r.U64();
    const std::string text = r.Text();
    EXPECT_EQ(text.size(), 32766u);
    EXPECT_EQ(text.back(), 'c');
    EXPECT_EQ(g_DebugLink.outputLength, 0);   // sent once
}

// ---- Data requests ---------------------------------------------------------------------------------

TEST_F(DebugLinkTest, StatusSwitchesTheProfilerAndTheSleepAndAveragesTheFramesBetween)
{
    Connect();
    g_FrameProfiler.Init(nullptr, 0);
    const auto status = [&](int32_t flags) {
        Bytes data;
        Put32(data, 1);
        Put32(data, uint32_t(flags));
        ReplyReader r(Ask(1, data));
        r.U32();
        r.U32();
        return r.S32();
    };
    status(3);
    EXPECT_TRUE(g_FrameProfiler.IsEnabled());
    EXPECT_EQ(g_RoomSpeedSync, 0);
    EXPECT_EQ(status(0), 0);   // no frame ran in between
    EXPECT_FALSE(g_FrameProfiler.IsEnabled());
    EXPECT_EQ(g_RoomSpeedSync, 1);
    g_DebugLink.frameRateSum = 90.0f;
    g_DebugLink.frameCount = 2;
    EXPECT_EQ(status(0), 45);
    EXPECT_EQ(status(0), 0);
}

TEST_F(DebugLinkTest, BufferPagesClampToTheBuffer)
{
    Connect();
    const int32_t big = Buffer_Create(1500, eBufferKind_Fixed, 1);
    const int32_t empty = Buffer_Create(0, eBufferKind_Grow, 1);
    Buffer_GetDataPointer(Buffer_Get(big))[1024] = 0x5A;
    Bytes data;
    Put32(data, 3);
    Put32(data, uint32_t(big));
    Put32(data, 5);
    Put32(data, uint32_t(empty));
    Put32(data, 0);
    Put32(data, 999);   // no such buffer
    Put32(data, 0);
    const Bytes reply = Ask(15, data);
    ReplyReader r(reply);
    EXPECT_EQ(r.U32(), 3u);
    EXPECT_EQ(r.U32(), uint32_t(big));
    EXPECT_EQ(r.U32(), 1500u);
    r.U32();
    r.U32();
    r.U32();
    EXPECT_EQ(r.U32(), 1024u);
    EXPECT_EQ(r.U32(), 476u);
    EXPECT_EQ(reply[r.Position()], 0x5A);
    ReplyReader e(reply, r.Position() + 476);
    EXPECT_EQ(e.U32(), uint32_t(empty));
    EXPECT_EQ(e.U32(), 0u);
    e.U32();
    e.U32();
    e.U32();
    EXPECT_EQ(e.U32(), 0u);
    EXPECT_EQ(e.U32(), 0u);
    EXPECT_EQ(e.U32(), 999u);
    EXPECT_EQ(e.U32(), DEBUG_MISSING);
    EXPECT_TRUE(e.AtEnd());
    Buffer_Delete(big);
    Buffer_Delete(empty);
}

TEST_F(DebugLinkTest, ArrayRowsArePagedByTen)
{
    Connect();
    const int32_t variable = CodeVariable_FindOrAdd("debuglink_test_array");
    ScriptValue* slot = Global_Declare(variable);
    ScriptValue one;
    ScriptValue_SetReal(&one, 1.0);
    for (int row = 0; row < 12; ++row) RefArray_SetElement(slot, &one, ArrayIndex(row, 0));
    const uint64_t reference = Debug_ArrayReference(slot->arr);
    const auto rowsSent = [&](int32_t first, uint64_t ref) {
        Bytes data;
        Put32(data, 1);
        Put64(data, ref);
        Put32(data, uint32_t(first));
        ReplyReader r(Ask(11, data));
        EXPECT_EQ(r.U32(), 1u);
        EXPECT_EQ(r.U64(), ref);
        const uint32_t rows = r.U32();
        r.U32();
        return std::make_pair(rows, r.U32());
    };
    EXPECT_EQ(rowsSent(-1, reference), std::make_pair(12u, 0u));
    EXPECT_EQ(rowsSent(5, reference), std::make_pair(12u, 7u));
    // A reference the runner never handed out is an array without rows.
    EXPECT_EQ(rowsSent(0, reference + 1000), std::make_pair(0u, 0u));
    // Once the array is gone its reference is no longer followed.
    ScriptValue_Free(slot);
    ScriptValue_SetReal(slot, 0.0);
    EXPECT_EQ(rowsSent(0, reference), std::make_pair(0u, 0u));
}

TEST_F(DebugLinkTest, DataStructurePagesFollowTheFiftyAndFourHundredRules)
{
    Connect();
    const int32_t list = DsList_Create();
    ScriptValue v;
    ScriptValue_SetReal(&v, 3.0);
    for (int i = 0; i < 60; ++i) DsList_Get(list)->Add(&v);
    const int32_t grid30 = DsGrid_Create(30, 20);
    const int32_t grid20 = DsGrid_Create(20, 20);
    const int32_t grid21 = DsGrid_Create(21, 20);
    struct Case {
        uint32_t kind;
        int32_t id;
        int32_t start;
        uint32_t size;      // list size, or grid width
        uint32_t sent;      // values, or grid columns
    };
    const Case cases[] = {
        {0, list, -1, 60, 0}, {0, list, 55, 60, 5}, {0, list, 0, 60, 50},  {5, grid30, -1, 30, 0},
        {5, grid20, -1, 20, 20}, {5, grid21, -1, 21, 0}, {5, grid30, 4, 30, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.kind << " " << k.id << " " << k.start);
        Bytes data;
        Put32(data, 1);
        Put32(data, k.kind);
        Put32(data, uint32_t(k.id));
        Put32(data, uint32_t(k.start));
        ReplyReader r(Ask(12, data));
        r.U32();
        r.U32();
        r.U32();
        EXPECT_EQ(r.U32(), uint32_t(k.start < 0 ? 0 : k.start));
        EXPECT_EQ(r.U32(), k.size);
        if (k.kind == 5) r.U32();   // height
        EXPECT_EQ(r.U32(), k.sent);
    }
    Bytes missing;
    Put32(missing, 1);
    Put32(missing, 2);
    Put32(missing, 77);
    Put32(missing, 0);
    ReplyReader r(Ask(12, missing));
    for (int i = 0; i < 4; ++i) r.U32();
    EXPECT_EQ(r.U32(), DEBUG_MISSING);
}

TEST_F(DebugLinkTest, SettingAValueInsideAStructureAndOnePastItsEnd)
{
    Connect();
    const int32_t queue = DsQueue_Create();
    ScriptValue v;
    ScriptValue_SetReal(&v, 1.0);
    DsQueue_Get(queue)->Enqueue(&v);
    DsQueue_Get(queue)->Enqueue(&v);
    const auto set = [&](uint32_t kind, int32_t id, int32_t index, double value) {
        Bytes data;
        Put32(data, kind);
        Put32(data, uint32_t(id));
        Put32(data, uint32_t(index));
        Put32(data, 0);
        Put32(data, 0);
        Put64(data, std::bit_cast<uint64_t>(value));
        return ReplyReader(Ask(16, data)).U32();
    };
    EXPECT_EQ(set(3, queue, 1, 9.0), 1u);
    EXPECT_EQ(DsQueue_Get(queue)->Tail()->real, 9.0);
    EXPECT_EQ(set(3, queue, 2, 5.0), 0u);   // position = count
    EXPECT_EQ(set(3, queue + 5, 0, 5.0), 0u);
    EXPECT_EQ(set(6, queue, 0, 5.0), 0u);
    EXPECT_EQ(DsQueue_Get(queue)->Head()->real, 1.0);
}

TEST_F(DebugLinkTest, AnImageOfASurfaceThatDoesNotExistIsMinusOne)
{
    Connect();
    Bytes data;
    Put32(data, 1);
    Put32(data, 4242);
    Put32(data, 0);
    ReplyReader r(Ask(17, data));
    EXPECT_EQ(r.U32(), 1u);
    EXPECT_EQ(r.S32(), -1);
    EXPECT_TRUE(r.AtEnd());
}

TEST_F(DebugLinkTest, UpdateWithoutAPauseSendsTheGlobalsBlock)
{
    Connect();
    const int32_t variable = CodeVariable_FindOrAdd("debuglink_test_global");
    ScriptValue_SetReal(Global_Declare(variable), 2.5);
    Bytes data;
    Put32(data, 8);
    ReplyReader r(Ask(10, data));
    EXPECT_EQ(r.U32(), 0u);   // not paused
    const uint32_t count = r.U32();
    bool found = false;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t id = r.U32();
        const uint32_t kind = r.U32();
        const double value = r.F64();
        if (id == uint32_t(variable)) found = kind == 0 && value == 2.5;
    }
    EXPECT_TRUE(found);
    for (int i = 0; i < 6; ++i) r.U32();   // structure counts
    EXPECT_EQ(r.U32(), 0u);                // no instance list asked for
    EXPECT_TRUE(r.AtEnd());
}

} // namespace debuglink_test
