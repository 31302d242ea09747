// Servers: accepting up to their maximum, refusing when full or when the
// table is full, the handshake with right and wrong replies, datagram
// servers, and connections that outlive their server.
#include "support/NetworkTestUtil.h"

#include "Files/Debug/Debug_Main.h"
#include "support/FormBuilder.h"

namespace qjserver_test {

using RawPeer::Bytes;
using RawPeer::Framed;
using RawPeer::Text;

using ServerTest = NetworkTest;

Bytes Reply(uint32_t first)
{
    Bytes b;
    RawPeer::AppendWord(b, first);
    RawPeer::AppendWord(b, NETWORK_REPLY_WORD1);
    RawPeer::AppendWord(b, 16);
    RawPeer::AppendWord(b, 0);
    return b;
}

TEST_F(ServerTest, ARawServerTakesItsMaximumAndRefusesTheNextWithBye)
{
    const int server = Server(true, 2);
    std::vector<RawPeer::Stream> clients;
    for (int i = 0; i < 2; ++i) {
        clients.push_back(RawPeer::Stream::ConnectTo(ListeningPort(server)));
        ASSERT_TRUE(PumpUntil([&] { return HasEvents(1, size_t(i) + 1); }));
    }
    for (const NetEvent& e : EventsOfType(1)) {
        EXPECT_EQ(e.id, server);
        EXPECT_EQ(e.port, ListeningPort(server));
        EXPECT_EQ(e.ip, "127.0.0.1");
        EXPECT_TRUE(g_NetworkSlots[e.socket].accepted);
    }
    DebugConsoleLog log;
    RawPeer::Stream third = RawPeer::Stream::ConnectTo(ListeningPort(server));
    ASSERT_TRUE(PumpUntil([&] { return log.Has("Client Refused: 127.0.0.1\n"); }));
    EXPECT_EQ(third.Receive(6), Text("ZQ:BYE"));
    EXPECT_TRUE(third.ClosedByPeer());
    EXPECT_EQ(g_NetworkSlots[server].server->m_clientCount, 2);
    EXPECT_EQ(EventsOfType(1).size(), 2u);
}

TEST_F(ServerTest, WithEveryEntryInUseAClientIsRefusedAndNotCounted)
{
    const int server = Server(true);
    while (Network_AllocSlot() >= 0) {
    }
    DebugConsoleLog log;
    RawPeer::Stream client = RawPeer::Stream::ConnectTo(ListeningPort(server));
    ASSERT_TRUE(PumpUntil([&] { return log.Has("Client Refused: 127.0.0.1\n"); }));
    EXPECT_EQ(client.Receive(6), Text("ZQ:BYE"));
    EXPECT_EQ(g_NetworkSlots[server].server->m_clientCount, 0);
    EXPECT_TRUE(Events().empty());
}

TEST_F(ServerTest, AHandshakeServerReportsAConnectionOnlyAfterTheRightReply)
{
    const int server = Server(false);
    RawPeer::Stream good = RawPeer::Stream::ConnectTo(ListeningPort(server));
    PumpFor(30);
    EXPECT_EQ(good.Receive(18), Bytes(NETWORK_GREETING, NETWORK_GREETING + 18));
    EXPECT_TRUE(Events().empty());
    good.Send(Reply(NETWORK_REPLY_WORD0));
    ASSERT_TRUE(PumpUntil([] { return HasEvents(1, 1); }));
    EXPECT_EQ(good.Receive(12).size(), 12u);
    const int connection = EventsOfType(1)[0].socket;

    // A wrong reply: the login fails, the entry goes, nothing is raised.
    RawPeer::Stream wrong = RawPeer::Stream::ConnectTo(ListeningPort(server));
    PumpFor(30);
    EXPECT_EQ(wrong.Receive(18).size(), 18u);
    DebugConsoleLog log;
    wrong.Send(Reply(0x12345678));
    ASSERT_TRUE(PumpUntil([&] { return log.Has("ERROR: login failed\n"); }));
    EXPECT_TRUE(wrong.ClosedByPeer());
    // One that leaves before replying: no event either.
    RawPeer::Stream leaver = RawPeer::Stream::ConnectTo(ListeningPort(server));
    PumpFor(30);
    leaver.Close();
    PumpFor(50);
    EXPECT_EQ(Events().size(), 1u);
    int inUse = 0;
    for (const SNetworkSlot& slot : g_NetworkSlots) inUse += slot.inUse ? 1 : 0;
    EXPECT_EQ(inUse, 2);   // the server and the good connection
    EXPECT_EQ(g_NetworkSlots[server].server->m_clientCount, 1);

    // Data only flows once connected; closing is reported with the port.
    good.Send(Framed(Text("hey")));
    ASSERT_TRUE(PumpUntil([] { return HasEvents(3, 1); }));
    EXPECT_EQ(EventsOfType(3)[0].id, connection);
    good.Close();
    ASSERT_TRUE(PumpUntil([] { return HasEvents(2, 1); }));
    EXPECT_EQ(EventsOfType(2)[0].socket, connection);
    EXPECT_EQ(EventsOfType(2)[0].port, ListeningPort(server));
}

TEST_F(ServerTest, AnOversizedPacketEndsAConnectionOfAServer)
{
    const int server = Server(true);
    RawPeer::Stream client = RawPeer::Stream::ConnectTo(ListeningPort(server));
    ASSERT_TRUE(PumpUntil([] { return HasEvents(1, 1); }));
    Bytes huge;
    RawPeer::AppendWord(huge, 0xBE11C0DE);
    RawPeer::AppendWord(huge, 44);
    RawPeer::AppendWord(huge, 0x40000000);
    client.Send(huge);
    ASSERT_TRUE(PumpUntil([] { return HasEvents(2, 1); }));
    EXPECT_TRUE(client.ClosedByPeer());
    EXPECT_EQ(g_NetworkSlots[server].server->m_clientCount, 0);
    // Its handle left the read set although it was closed first.
    EXPECT_EQ(g_NetworkSlots[server].server->m_master->readSet.size(), 1u);
}

TEST_F(ServerTest, AUdpServerRaisesOneEventPerDatagramWithItsSender)
{
    const int server = Server(false, 10, 1);
    RawPeer::Datagrams a, b;
    a.SendTo(ListeningPort(server), Text("from a"));
    b.SendTo(ListeningPort(server), Framed(Text("from b")));
    ASSERT_TRUE(PumpUntil([] { return HasEvents(3, 2); }));
    std::vector<NetEvent> data = EventsOfType(3);
    std::sort(data.begin(), data.end(), [](const NetEvent& x, const NetEvent& y) { return x.data < y.data; });
    EXPECT_EQ(data[0].data, Text("from a"));
    EXPECT_EQ(data[0].port, a.port());
    EXPECT_EQ(data[1].data, Text("from b"));
    EXPECT_EQ(data[1].port, b.port());
    for (const NetEvent& e : data) {
        EXPECT_EQ(e.id, server);
        EXPECT_EQ(e.ip, "127.0.0.1");
    }
}

TEST_F(ServerTest, ConnectionsOutliveTheirDestroyedServerUnderTheirOwnIds)
{
    const int server = Server(true);
    RawPeer::Stream client = RawPeer::Stream::ConnectTo(ListeningPort(server));
    ASSERT_TRUE(PumpUntil([] { return HasEvents(1, 1); }));
    const int connection = EventsOfType(1)[0].socket;
    const int other = Server(true);
    EXPECT_EQ(CallReal("network_destroy", {server}), -1.0);
    EXPECT_FALSE(g_NetworkSlots[server].inUse);
    ASSERT_TRUE(g_NetworkSlots[connection].inUse);
    EXPECT_FALSE(g_NetworkSlots[connection].accepted);

    client.Send(Framed(Text("still here")));
    ASSERT_TRUE(PumpUntil([] { return HasEvents(3, 1); }));
    EXPECT_EQ(EventsOfType(3)[0].id, connection);
    EXPECT_EQ(CallReal("network_send_raw", {connection, Buffer(Text("ok")), 2}), 2.0);
    EXPECT_EQ(client.Receive(2), Text("ok"));
    CallReal("network_destroy", {connection});
    EXPECT_EQ(g_NetworkSlots[other].server->m_clientCount, 0);
    EXPECT_TRUE(client.ClosedByPeer());
}

TEST_F(ServerTest, AHandlerMayDestroyTheServerOrTheConnectionThatRaisedItsEvent)
{
    const int server = Server(true);
    bool destroyServer = false;
    OnEvent() = [server, &destroyServer](const NetEvent& e) {
        if (e.type == 3) CallReal("network_destroy", {e.id});
        if (e.type == 1 && destroyServer) CallReal("network_destroy", {server});
    };
    RawPeer::Stream first = RawPeer::Stream::ConnectTo(ListeningPort(server));
    ASSERT_TRUE(PumpUntil([] { return HasEvents(1, 1); }));
    Bytes two = Framed(Text("a"));
    const Bytes b = Framed(Text("b"));
    two.insert(two.end(), b.begin(), b.end());
    first.Send(two);
    ASSERT_TRUE(PumpUntil([] { return HasEvents(3, 1); }));
    PumpFor(20);
    EXPECT_EQ(EventsOfType(3).size(), 1u);   // the connection went with its first packet
    EXPECT_TRUE(first.ClosedByPeer());

    destroyServer = true;
    RawPeer::Stream second = RawPeer::Stream::ConnectTo(ListeningPort(server));
    ASSERT_TRUE(PumpUntil([] { return HasEvents(1, 2); }));
    PumpFor(20);
    EXPECT_FALSE(g_NetworkSlots[server].inUse);
    const int connection = EventsOfType(1)[1].socket;
    EXPECT_TRUE(g_NetworkSlots[connection].inUse);
    EXPECT_FALSE(g_NetworkSlots[connection].accepted);
}

} // namespace qjserver_test

namespace qjserver_test {

// The debugger link's server: its connections take no entry, and the link
// hears of them and of their debugger packets instead of scripts.
TEST_F(ServerTest, ADebuggerServerHandsItsConnectionsToTheDebuggerLink)
{
    qjServer server(false);
    ASSERT_EQ(server.Open(0, 0, 3, true), 0);
    server.SetId(-1);
    RawPeer::Stream debugger = RawPeer::Stream::ConnectTo(server.m_listen->m_port);
    const auto serviceUntil = [&](const std::function<bool()>& done) {
        for (int i = 0; i < 400 && !done(); ++i) {
            server.Service();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    };
    ASSERT_TRUE(serviceUntil([&] { return server.m_clientCount == 1; }));
    for (const SNetworkSlot& slot : g_NetworkSlots) EXPECT_FALSE(slot.inUse);
    EXPECT_EQ(debugger.Receive(18).size(), 18u);
    debugger.Send(Reply(NETWORK_REPLY_WORD0));
    ASSERT_TRUE(serviceUntil([] { return Debug_IsConnected(); }));
    EXPECT_EQ(debugger.Receive(12).size(), 12u);   // the handshake's confirmation
    // An instance request for no ids: the header and a count of 0.
    Bytes packet;
    RawPeer::AppendWord(packet, NETWORK_DEBUG_TAG);
    RawPeer::AppendWord(packet, NETWORK_DEBUG_WORD);
    RawPeer::AppendWord(packet, 16);
    RawPeer::AppendWord(packet, 7);
    debugger.Send(packet);
    Bytes reply;
    ASSERT_TRUE(serviceUntil([&] {
        const Bytes part = debugger.Receive(16, 1);
        reply.insert(reply.end(), part.begin(), part.end());
        return reply.size() >= 16;
    }));
    EXPECT_EQ(FormRead32(reply, 4), 16u);
    EXPECT_EQ(FormRead32(reply, 8), 7u);
    EXPECT_EQ(FormRead32(reply, 12), 0u);
    debugger.Close();
    ASSERT_TRUE(serviceUntil([] { return !Debug_IsConnected(); }));
    EXPECT_EQ(server.m_clientCount, 0);
    EXPECT_TRUE(Events().empty());
}

} // namespace qjserver_test
