// Sockets against a server of the same process and against raw peers:
// blocking and polled connects with the handshake, the packet cutter
// (framed, unframed, empty, large, oversized and split streams), unsent
// tails, and datagrams with and without the header.
#include "support/NetworkTestUtil.h"

namespace qjsocket_test {

using RawPeer::Bytes;
using RawPeer::Framed;
using RawPeer::Text;

class SocketTest : public NetworkTest {
protected:
    // A TCP socket of the table connected (without handshake) to a raw
    // listener, and the listener's side of the connection.
    void ConnectRaw()
    {
        client = int(CallReal("network_create_socket", {0}));
        ASSERT_EQ(CallReal("network_connect_raw", {client, "127.0.0.1", listener.port()}), 0.0);
        peer = RawPeer::Stream(listener.Accept());
        ASSERT_TRUE(peer.Valid());
    }
    // The data events' payloads, in order.
    static std::vector<Bytes> Payloads()
    {
        std::vector<Bytes> out;
        for (const NetEvent& e : EventsOfType(3)) out.push_back(e.data);
        return out;
    }
    static size_t PayloadBytes()
    {
        size_t n = 0;
        for (const NetEvent& e : EventsOfType(3)) n += size_t(e.size);
        return n;
    }
    static Bytes Confirmation()
    {
        Bytes b;
        RawPeer::AppendWord(b, NETWORK_CONFIRM_WORD0);
        RawPeer::AppendWord(b, NETWORK_CONFIRM_WORD1);
        RawPeer::AppendWord(b, 12);
        return b;
    }
    static Bytes Greeting() { return Bytes(NETWORK_GREETING, NETWORK_GREETING + NETWORK_GREETING_SIZE); }

    RawPeer::Listener listener;
    RawPeer::Stream peer;
    int client = -1;
};

TEST_F(SocketTest, ABlockingConnectToAServerOfThisProcessHandshakesAndCarriesPacketsBothWays)
{
    const int server = Server(false);
    client = int(CallReal("network_create_socket", {0}));
    DebugConsoleLog log;
    EXPECT_EQ(CallReal("network_connect", {client, "127.0.0.1", ListeningPort(server)}), 0.0);
    EXPECT_TRUE(log.Has("Socket Connected.\n")) << log.Text();
    // The server saw the reply while the client waited.
    ASSERT_EQ(EventsOfType(1).size(), 1u);
    const NetEvent connect = EventsOfType(1)[0];
    EXPECT_EQ(connect.id, server);
    EXPECT_EQ(connect.port, ListeningPort(server));
    EXPECT_EQ(connect.ip, "127.0.0.1");
    const int connection = connect.socket;
    EXPECT_TRUE(g_NetworkSlots[connection].accepted);

    EXPECT_EQ(CallReal("network_send_packet", {client, Buffer(Text("hello")), 5}), 17.0);
    ASSERT_TRUE(PumpUntil([] { return HasEvents(3, 1); }));
    NetEvent data = EventsOfType(3)[0];
    EXPECT_EQ(data.id, connection);
    EXPECT_EQ(data.data, Text("hello"));
    EXPECT_EQ(data.port, ListeningPort(server));

    EXPECT_EQ(CallReal("network_send_packet", {connection, Buffer(Text("back")), 4}), 16.0);
    ASSERT_TRUE(PumpUntil([] { return HasEvents(3, 2); }));
    data = EventsOfType(3)[1];
    EXPECT_EQ(data.id, client);
    EXPECT_EQ(data.data, Text("back"));
    EXPECT_EQ(data.ip, "127.0.0.1");
    EXPECT_EQ(data.port, ListeningPort(server));

    // The client goes: its connection is reported closed and freed.
    CallReal("network_destroy", {client});
    ASSERT_TRUE(PumpUntil([] { return HasEvents(2, 1); }));
    const NetEvent gone = EventsOfType(2)[0];
    EXPECT_EQ(gone.id, server);
    EXPECT_EQ(gone.socket, connection);
    EXPECT_EQ(gone.port, ListeningPort(server));
    EXPECT_FALSE(g_NetworkSlots[connection].inUse);
    EXPECT_EQ(g_NetworkSlots[server].server->m_clientCount, 0);
}

TEST_F(SocketTest, ABlockingConnectFailsAtOnceWithoutAServerAndAfterFiveSecondsWithoutAGreeting)
{
    client = int(CallReal("network_create_socket", {0}));
    {
        DebugConsoleLog log;
        EXPECT_EQ(CallReal("network_connect", {client, "127.0.0.1", RawPeer::UnusedPort()}), -1.0);
        EXPECT_TRUE(log.Has("Error (WSAECONNREFUSED): Connection refused.\n")) << log.Text();
    }
    EXPECT_EQ(g_NetworkSlots[client].socket->m_handle, INVALID_SOCKET);

    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(CallReal("network_connect", {client, "127.0.0.1", listener.port()}), -1.0);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(5000));
    EXPECT_LT(waited, std::chrono::milliseconds(8000));
    EXPECT_TRUE(Events().empty());
}

TEST_F(SocketTest, APolledConnectReturnsAtOnceAndEndsWithOneResultEvent)
{
    CallReal("network_set_config", {1, 1});
    ConnectRaw();
    ASSERT_TRUE(PumpUntil([] { return HasEvents(4, 1); }));
    PumpFor(30);
    ASSERT_EQ(EventsOfType(4).size(), 1u);
    EXPECT_EQ(EventsOfType(4)[0].socket, client);
    EXPECT_EQ(EventsOfType(4)[0].succeeded, 1);
    EXPECT_EQ(EventsOfType(4)[0].port, listener.port());

    // Refused: the pending error ends the connect as failed.
    const int second = int(CallReal("network_create_socket", {0}));
    ASSERT_EQ(CallReal("network_connect_raw", {second, "127.0.0.1", RawPeer::UnusedPort()}), 0.0);
    ASSERT_TRUE(PumpUntil([] { return HasEvents(4, 2); }));
    PumpFor(30);
    ASSERT_EQ(EventsOfType(4).size(), 2u);
    EXPECT_EQ(EventsOfType(4)[1].socket, second);
    EXPECT_EQ(EventsOfType(4)[1].succeeded, 0);
    EXPECT_EQ(g_NetworkSlots[second].socket->m_handle, INVALID_SOCKET);
}

TEST_F(SocketTest, APolledHandshakeCompletesAndAPacketRightBehindTheConfirmationArrivesAfter)
{
    CallReal("network_set_config", {1, 1});
    client = int(CallReal("network_create_socket", {0}));
    ASSERT_EQ(CallReal("network_connect", {client, "localhost", listener.port()}), 0.0);
    peer = RawPeer::Stream(listener.Accept());
    PumpFor(20);
    peer.Send(Greeting());
    PumpFor(50);
    const Bytes reply = peer.Receive(16, 1000);
    ASSERT_EQ(reply.size(), 16u);
    EXPECT_EQ(Network_ReadWord(reply.data()), NETWORK_REPLY_WORD0);
    EXPECT_EQ(Network_ReadWord(reply.data() + 4), NETWORK_REPLY_WORD1);
    EXPECT_EQ(Network_ReadWord(reply.data() + 8), 16u);
    EXPECT_TRUE(Events().empty());

    Bytes both = Confirmation();
    const Bytes packet = Framed(Text("after"));
    both.insert(both.end(), packet.begin(), packet.end());
    peer.Send(both);
    ASSERT_TRUE(PumpUntil([] { return HasEvents(3, 1); }));
    ASSERT_EQ(Events().size(), 2u);
    EXPECT_EQ(Events()[0].type, 4);
    EXPECT_EQ(Events()[0].succeeded, 1);
    EXPECT_EQ(Events()[1].data, Text("after"));
}

TEST_F(SocketTest, APolledHandshakeWithAWrongGreetingFails)
{
    CallReal("network_set_config", {1, 1});
    client = int(CallReal("network_create_socket", {0}));
    ASSERT_EQ(CallReal("network_connect", {client, "127.0.0.1", listener.port()}), 0.0);
    peer = RawPeer::Stream(listener.Accept());
    PumpFor(20);
    peer.Send(Text("ZQ:Someone-Else..!"));
    ASSERT_TRUE(PumpUntil([] { return HasEvents(4, 1); }));
    EXPECT_EQ(EventsOfType(4)[0].succeeded, 0);
    EXPECT_TRUE(peer.ClosedByPeer());
}

TEST_F(SocketTest, TheCutterDeliversEmptyTwoInOneAndLargePacketsInOrder)
{
    ConnectRaw();
    // A lone header for an empty payload, then two packets, in one send.
    Bytes stream = Framed({});
    for (const char* p : {"one", "two"}) {
        const Bytes b = Framed(Text(p));
        stream.insert(stream.end(), b.begin(), b.end());
    }
    peer.Send(stream);
    ASSERT_TRUE(PumpUntil([] { return HasEvents(3, 3); }));
    const std::vector<NetEvent> data = EventsOfType(3);
    EXPECT_EQ(data[0].size, 0);
    EXPECT_EQ(data[0].buffer, -1);
    EXPECT_EQ(data[1].data, Text("one"));
    EXPECT_EQ(data[2].data, Text("two"));

    Bytes large(100000);
    for (size_t i = 0; i < large.size(); ++i) large[i] = uint8_t(i * 7);
    peer.Send(Framed(large));
    ASSERT_TRUE(PumpUntil([] { return HasEvents(3, 4); }));
    PumpFor(20);
    ASSERT_EQ(EventsOfType(3).size(), 4u);
    EXPECT_EQ(EventsOfType(3)[3].data, large);
    EXPECT_EQ(g_NetworkSlots[client].socket->m_data.size(), 100012u);

    // Sending: an empty packet is a lone header.
    EXPECT_EQ(CallReal("network_send_packet", {client, Buffer({}), 0}), 12.0);
    Bytes header;
    RawPeer::AppendWord(header, 0xDEADC0DE);
    RawPeer::AppendWord(header, 12);
    RawPeer::AppendWord(header, 0);
    EXPECT_EQ(peer.Receive(12), header);
}

TEST_F(SocketTest, FewerThanTwelveBytesAtAPacketStartArriveAsOneUnframedBlock)
{
    ConnectRaw();
    peer.Send(Text("abcde"));
    ASSERT_TRUE(PumpUntil([] { return HasEvents(3, 1); }));
    EXPECT_EQ(EventsOfType(3)[0].data, Text("abcde"));

    // A packet sent byte by byte is never framed: each piece read at a
    // packet start is short, and every byte arrives, in order.
    const Bytes packet = Framed(Text("split"));
    for (uint8_t b : packet) {
        peer.Send({b});
        PumpFor(2);
    }
    ASSERT_TRUE(PumpUntil([&] { return PayloadBytes() >= 5 + packet.size(); }));
    const std::vector<Bytes> payloads = Payloads();
    Bytes joined;
    for (size_t i = 1; i < payloads.size(); ++i) joined.insert(joined.end(), payloads[i].begin(), payloads[i].end());
    EXPECT_EQ(joined, packet);
}

TEST_F(SocketTest, AnOversizedPacketClosesTheConnectionAndUnframedDataComesInBlocksOfAtMostOneMebibyte)
{
    ConnectRaw();
    const Bytes plain(3 * 1024 * 1024 + 100, 'x');
    peer.Send(plain);
    ASSERT_TRUE(PumpUntil([&] { return PayloadBytes() >= plain.size(); }, 5000));
    Bytes joined;
    for (const NetEvent& e : EventsOfType(3)) {
        EXPECT_LE(e.size, 1024 * 1024);
        joined.insert(joined.end(), e.data.begin(), e.data.end());
    }
    EXPECT_EQ(joined, plain);

    Events().clear();
    DebugConsoleLog log;
    Bytes huge;
    RawPeer::AppendWord(huge, 0xDEADC0DE);
    RawPeer::AppendWord(huge, 12);
    RawPeer::AppendWord(huge, 0xFFFFFFF0u);
    peer.Send(huge);
    ASSERT_TRUE(PumpUntil([&] { return log.Has("exceeds the limit"); }));
    EXPECT_TRUE(log.Has("Network: packet of 4294967280 bytes from 127.0.0.1:" + std::to_string(listener.port()) +
                        " exceeds the limit, dropping\n"))
        << log.Text();
    EXPECT_TRUE(peer.ClosedByPeer());
    EXPECT_TRUE(Events().empty());
    EXPECT_LT(g_NetworkSlots[client].socket->m_data.size(), size_t(1) << 24);
}

TEST_F(SocketTest, WhatTheSystemCannotTakeAtOnceIsSentLaterInOrder)
{
    ConnectRaw();
    Bytes big(8 * 1024 * 1024);
    for (size_t i = 0; i < big.size(); ++i) big[i] = uint8_t(i % 251);
    EXPECT_EQ(CallReal("network_send_packet", {client, Buffer(big), int(big.size())}), double(big.size() + 12));
    EXPECT_EQ(CallReal("network_send_raw", {client, Buffer(Text("tail")), 4}), 4.0);
    EXPECT_FALSE(g_NetworkSlots[client].socket->m_unsent.empty());
    Bytes got;
    const size_t want = big.size() + 12 + 4;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (got.size() < want && std::chrono::steady_clock::now() < end) {
        Network_Update();
        const Bytes piece = peer.Receive(want - got.size(), 5);
        got.insert(got.end(), piece.begin(), piece.end());
    }
    ASSERT_EQ(got.size(), want);
    EXPECT_EQ(Bytes(got.begin() + 12, got.begin() + 12 + long(big.size())), big);
    EXPECT_EQ(Bytes(got.end() - 4, got.end()), Text("tail"));
}

TEST_F(SocketTest, DatagramsLoseTheirHeaderAndMalformedOrEmptyOnesAreDropped)
{
    const int udp = int(CallReal("network_create_socket_ext", {1, 0}));
    ASSERT_GE(udp, 0);
    SWinsockAddress local;
    ASSERT_EQ(Winsock_LocalAddress(g_NetworkSlots[udp].socket->m_handle, &local), 0);
    RawPeer::Datagrams sender;
    sender.SendTo(local.port, Framed(Text("abc")));
    sender.SendTo(local.port, Text("plain"));
    Bytes lying;
    RawPeer::AppendWord(lying, 0xDEADC0DE);
    RawPeer::AppendWord(lying, 12);
    RawPeer::AppendWord(lying, 100);
    lying.push_back('z');
    DebugConsoleLog log;
    sender.SendTo(local.port, lying);
    sender.SendTo(local.port, {});
    sender.SendTo(local.port, Text("last"));
    ASSERT_TRUE(PumpUntil([] { return HasEvents(3, 3); }));
    PumpFor(20);
    EXPECT_EQ(Payloads(), (std::vector<Bytes>{Text("abc"), Text("plain"), Text("last")}));
    EXPECT_EQ(EventsOfType(3)[0].port, sender.port());
    EXPECT_EQ(EventsOfType(3)[0].ip, "127.0.0.1");
    EXPECT_TRUE(log.Has("Network: malformed packet from 127.0.0.1:" + std::to_string(sender.port()) + ", dropping\n"))
        << log.Text();

    // Sending: framed with the header, raw without; an unknown host sends nothing.
    EXPECT_EQ(CallReal("network_send_udp", {udp, "127.0.0.1", sender.port(), Buffer(Text("hi")), 2}), 14.0);
    EXPECT_EQ(CallReal("network_send_udp_raw", {udp, "peer.test", sender.port(), Buffer(Text("yo")), 2}), 2.0);
    EXPECT_LT(CallReal("network_send_udp", {udp, "example.invalid", sender.port(), Buffer(Text("no")), 2}), 0.0);
    Bytes got;
    ASSERT_TRUE(sender.Receive(&got));
    EXPECT_EQ(got, Framed(Text("hi")));
    ASSERT_TRUE(sender.Receive(&got));
    EXPECT_EQ(got, Text("yo"));
    EXPECT_FALSE(sender.Receive(&got, 50));
}

} // namespace qjsocket_test
