// The socket table, the shared event map, host-name resolution, the error
// texts of the socket layer, and who receives networking events while a
// room change is pending.
#include "support/NetworkTestUtil.h"

#include "Files/Run/Run_Global.h"
#include "support/EventGame.h"

namespace networking_manager_test {

using NetworkTableTest = NetworkTest;

TEST_F(NetworkTableTest, TheTableHoldsExactly1024EntriesAndFreesOnlyWhatItHolds)
{
    for (int i = 0; i < NETWORK_SLOT_COUNT; ++i) ASSERT_EQ(Network_AllocSlot(), i);
    EXPECT_EQ(Network_AllocSlot(), -1);
    for (const SNetworkSlot& slot : g_NetworkSlots) EXPECT_TRUE(slot.inUse);

    qjSocket stranger(0);
    EXPECT_EQ(Network_FreeSlotOfSocket(&stranger), -1);
    EXPECT_EQ(Network_FreeSlotOfSocket(nullptr), -1);

    g_NetworkSlots[7].inUse = false;   // a gap is taken first
    EXPECT_EQ(Network_AllocSlot(), 7);
    auto* socket = new qjSocket(0);
    g_NetworkSlots[7].socket = socket;
    g_NetworkSlots[7].accepted = true;
    EXPECT_EQ(Network_FreeSlotOfSocket(socket), 7);
    EXPECT_FALSE(g_NetworkSlots[7].inUse);
    EXPECT_FALSE(g_NetworkSlots[7].accepted);
    EXPECT_EQ(g_NetworkSlots[7].socket, nullptr);
}

TEST_F(NetworkTableTest, EventsShareOneMapThatHoldsOnlyTheLatestKeysAndAsyncLoadIsClearedAfter)
{
    Network_PostConnectEvent(3, 4, 6510, "127.0.0.1", true);
    EXPECT_EQ(g_AsyncLoadMapId, -1);
    Network_PostConnectResultEvent(5, false);
    EXPECT_EQ(g_AsyncLoadMapId, -1);
    ASSERT_EQ(Events().size(), 2u);
    const NetEvent first = Events()[0];
    const NetEvent second = Events()[1];
    EXPECT_EQ(first.mapId, second.mapId);
    EXPECT_EQ(first.asyncLoad, first.mapId);
    EXPECT_EQ(first.type, 1);
    EXPECT_EQ(first.id, 3);
    EXPECT_EQ(first.socket, 4);
    EXPECT_EQ(first.port, 6510);
    EXPECT_EQ(first.ip, "127.0.0.1");
    EXPECT_EQ(first.keys.size(), 5u);
    // The result event names no server: the first event's "id" is gone.
    EXPECT_EQ(second.type, 4);
    EXPECT_EQ(second.id, -99);
    EXPECT_EQ(second.succeeded, 0);
    EXPECT_EQ(second.keys.size(), 5u);
    Network_PostConnectEvent(3, 4, 6510, "127.0.0.1", false);
    EXPECT_EQ(Events().back().type, 2);
    EXPECT_EQ(Events().back().mapId, first.mapId);
}

TEST_F(NetworkTableTest, HostsResolveWithoutTheSystemForLoopbackAndDottedTexts)
{
    char text[16];
    EXPECT_TRUE(Network_ResolveToText("localhost", text));
    EXPECT_STREQ(text, "127.0.0.1");
    EXPECT_TRUE(Network_ResolveToText("10.1.2.254", text));
    EXPECT_STREQ(text, "10.1.2.254");
    EXPECT_EQ(ResolverCalls(), 0);

    EXPECT_TRUE(Network_ResolveToText("peer.test", text));
    EXPECT_STREQ(text, "127.0.0.1");
    EXPECT_EQ(g_NetworkLastError, 0);
    EXPECT_FALSE(Network_ResolveToText("example.invalid", text));
    EXPECT_STREQ(text, "");
    EXPECT_EQ(g_NetworkLastError, WSAHOST_NOT_FOUND);
    EXPECT_EQ(ResolverCalls(), 2);
    // A connect to it returns the resolver's code.
    qjSocket socket(0);
    EXPECT_EQ(socket.Connect("example.invalid", 80), WSAHOST_NOT_FOUND);
}

TEST_F(NetworkTableTest, ErrorTextsNameTheSocketErrorAndUnlistedCodesPrintNothing)
{
    const struct {
        int code;
        const char* line;
    } cases[] = {
        {WSAECONNREFUSED, "Error (WSAECONNREFUSED): Connection refused.\n"},
        {WSAEWOULDBLOCK, "Error (WSAEWOULDBLOCK): operation would block\n"},
        {WSAEMSGSIZE, "Error (WSAEMSGSIZE): message too long\n"},
        {WSAEPROTONOSUPPORT, "Error (WSAEPROTONOSUPPORT): protocol not suppported\n"},
        {WSASERVICE_NOT_FOUND, "Error (WSASERVICE_NOT_FOUND): (Winsock2)\n"},
        {WSAECONNRESET, ""},
        {0, ""},
    };
    for (const auto& c : cases) {
        DebugConsoleLog log;
        WSASetLastError(c.code);
        Network_LogWinsockError();
        EXPECT_EQ(log.Text(), c.line) << c.code;
    }
}

// The connect events go through the pending-room filter, data events not.
class NetworkEventRoomTest : public EventGameTest {
protected:
    void SetUp() override
    {
        EventGameTest::SetUp();
        Network_ResetAll();
    }
    void TearDown() override
    {
        g_NewRoom = ROOM_NONE;
        Network_ResetAll();
        EventGameTest::TearDown();
    }
};

TEST_F(NetworkEventRoomTest, AConnectEventDuringARoomChangeReachesNoInstanceButADataEventDoes)
{
    FormObject a = EventGame::Object("obj_net", {EventGame::On(7, NETWORK_EVENT_SUBTYPE, 1)});
    FixtureRoom r0, r1;
    r0.instances = {EventGame::Placed(0, 100001)};
    int seenAsyncLoad = -2;
    EventGame::SetAction(1, [&](CObjectInstance*, CObjectInstance*) { seenAsyncLoad = g_AsyncLoadMapId; });
    StartGame(EventGame::Game({a}, {r0, r1}));

    EventGame::ClearCalls();
    Network_PostConnectEvent(0, 1, 80, "127.0.0.1", true);
    ASSERT_EQ(EventGame::Calls().size(), 1u);
    EXPECT_EQ(EventGame::Calls()[0].self, 100001);
    EXPECT_EQ(EventGame::Calls()[0].type, 7);
    EXPECT_EQ(EventGame::Calls()[0].number, NETWORK_EVENT_SUBTYPE);
    EXPECT_GE(seenAsyncLoad, 0);

    g_NewRoom = 1;
    EventGame::ClearCalls();
    Network_PostConnectEvent(0, 1, 80, "127.0.0.1", true);
    Network_PostConnectResultEvent(1, true);
    EXPECT_TRUE(EventGame::Calls().empty());
    Network_PostDataEvent(1, -1, 0);
    EXPECT_EQ(EventGame::Calls().size(), 1u);
    EXPECT_EQ(g_AsyncLoadMapId, -1);
}

} // namespace networking_manager_test
