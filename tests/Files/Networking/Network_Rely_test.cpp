// Reliable datagrams: the check value, duplicates, bad and short packets,
// acknowledgements, resends on a fake clock, and the bounds on what a peer
// can make a socket keep.
#include "support/NetworkTestUtil.h"

namespace network_rely_test {

using RawPeer::Bytes;
using RawPeer::Text;

int64_t g_FakeNow = 0;
int64_t FakeClock() { return g_FakeNow; }

Bytes RelyPacket(uint8_t kind, uint32_t id, const Bytes& payload)
{
    Bytes b(4, 0);
    RawPeer::AppendWord(b, kind);
    RawPeer::AppendWord(b, id);
    b.insert(b.end(), payload.begin(), payload.end());
    Network_WriteWord(b.data(), Rely_CheckValue(b.data() + 4, int32_t(b.size()) - 4));
    return b;
}

class RelyTest : public NetworkTest {
protected:
    void SetUp() override
    {
        NetworkTest::SetUp();
        g_FakeNow = 1000000;
        Rely_SetClock(FakeClock);
        udp = int(CallReal("network_create_socket_ext", {1, 0}));
        ASSERT_GE(udp, 0);
        SWinsockAddress local;
        ASSERT_EQ(Winsock_LocalAddress(g_NetworkSlots[udp].socket->m_handle, &local), 0);
        port = local.port;
        EXPECT_EQ(CallReal("network_set_config", {2, udp}), 0.0);
        ASSERT_TRUE(g_NetworkSlots[udp].socket->m_rely);
    }
    void Advance(double seconds) { g_FakeNow += int64_t(seconds * 1000000); }
    // The peer's datagrams that arrive within a short wait.
    std::vector<Bytes> Drain()
    {
        std::vector<Bytes> out;
        Bytes b;
        while (peer.Receive(&b, 20)) out.push_back(b);
        return out;
    }

    RawPeer::Datagrams peer;
    int udp = -1;
    int port = 0;
};

TEST_F(RelyTest, TheCheckValueIsTheComplementOfTheStandardCrc)
{
    const Bytes digits = Text("123456789");
    EXPECT_EQ(Rely_CheckValue(digits.data(), 9), 0x340BC6D9u);
    EXPECT_EQ(~Rely_CheckValue(digits.data(), 9), 0xCBF43926u);
}

TEST_F(RelyTest, IncomingPacketsAreCheckedAndDuplicatesAndBadOnesDropped)
{
    DebugConsoleLog log;
    const std::string from = "127.0.0.1:" + std::to_string(peer.port());
    peer.SendTo(port, RelyPacket(1, 7, Text("seven")));
    peer.SendTo(port, RelyPacket(1, 7, Text("seven")));
    Bytes bad = RelyPacket(1, 8, Text("eight"));
    bad[14] ^= 1;
    peer.SendTo(port, bad);
    peer.SendTo(port, Text("raw!"));          // what network_send_udp_raw sends
    peer.SendTo(port, Text("0123456789ab"));   // a raw datagram of header length
    peer.SendTo(port, RelyPacket(9, 9, {}));
    Bytes shortData = RelyPacket(1, 10, {});
    shortData.resize(10);
    Network_WriteWord(shortData.data(), Rely_CheckValue(shortData.data() + 4, 6));
    peer.SendTo(port, shortData);
    peer.SendTo(port, RelyPacket(0, 0, Text("plain")));
    ASSERT_TRUE(PumpUntil([] { return HasEvents(3, 2); }));
    PumpFor(30);
    const std::vector<NetEvent> data = EventsOfType(3);
    ASSERT_EQ(data.size(), 2u);
    EXPECT_EQ(data[0].data, Text("seven"));
    // Kind 0 has no id: its payload starts after the kind word.
    EXPECT_EQ(Bytes(data[1].data.end() - 5, data[1].data.end()), Text("plain"));
    EXPECT_TRUE(log.Has("Already received packet 7 from " + from + "\n")) << log.Text();
    EXPECT_TRUE(log.Has("RELY: crc on incoming packet from " + from + " does not match, discarding!\n"));
    EXPECT_TRUE(log.Has("RELY: malformed packet from " + from + " (unknown type).  discarding!\n"));
    EXPECT_TRUE(log.Has("RELY: malformed packet from " + from + " (too short).  discarding!\n"));
}

TEST_F(RelyTest, SendsCountPayloadBytesAndUnacknowledgedPacketsGoAgainOnePerFrameOldestFirst)
{
    EXPECT_EQ(CallReal("network_send_udp", {udp, "127.0.0.1", peer.port(), Buffer(Text("first")), 5}), 5.0);
    EXPECT_EQ(CallReal("network_send_udp", {udp, "127.0.0.1", peer.port(), Buffer(Text("second")), 6}), 6.0);
    std::vector<Bytes> sent = Drain();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], RelyPacket(1, 1, Text("first")));
    EXPECT_EQ(sent[1], RelyPacket(1, 2, Text("second")));
    EXPECT_EQ(Rely_PendingCount(), 2);

    Advance(3.0);   // exactly the time-out: not yet due
    Network_Update();
    EXPECT_TRUE(Drain().empty());
    Advance(0.01);
    Network_Update();
    EXPECT_EQ(Drain(), std::vector<Bytes>{RelyPacket(1, 1, Text("first"))});
    Network_Update();
    EXPECT_EQ(Drain(), std::vector<Bytes>{RelyPacket(1, 2, Text("second"))});
    Network_Update();
    EXPECT_TRUE(Drain().empty());

    // Acknowledging the first leaves only the second to be sent again.
    Bytes acks;
    RawPeer::AppendWord(acks, 1);
    peer.SendTo(port, RelyPacket(2, 50, acks));
    ASSERT_TRUE(PumpUntil([] { return Rely_PendingCount() == 1; }));
    // A packet nobody acknowledges is given up after ten resends (the
    // acknowledgements sent meanwhile take their turns at the head).
    DebugConsoleLog log;
    for (int i = 0; i < 40; ++i) {
        Advance(3.5);
        Network_Update();
    }
    EXPECT_TRUE(log.Has("RELY: packet 2 to 127.0.0.1:" + std::to_string(peer.port()) +
                        " not acknowledged after 10 resends, dropping\n"))
        << log.Text();
}

TEST_F(RelyTest, AcknowledgementsGoOutEverySecondOrAtOnceWhenTheRingIsFull)
{
    peer.SendTo(port, RelyPacket(1, 100, Text("x")));
    ASSERT_TRUE(PumpUntil([] { return HasEvents(3, 1); }));
    EXPECT_TRUE(Drain().empty());
    Advance(1.01);
    Network_Update();
    std::vector<Bytes> acks = Drain();
    ASSERT_EQ(acks.size(), 1u);
    EXPECT_EQ(acks[0].size(), 16u);
    EXPECT_EQ(acks[0][4], 2);
    EXPECT_EQ(Network_ReadWord(acks[0].data() + 12), 100u);

    for (uint32_t id = 1000; id < 1254; ++id) peer.SendTo(port, RelyPacket(1, id, Text("y")));
    ASSERT_TRUE(PumpUntil([] { return HasEvents(3, 255); }));
    acks = Drain();
    ASSERT_EQ(acks.size(), 1u);   // no time passed: the full ring flushed it
    EXPECT_EQ(acks[0].size(), 12u + 254u * 4u);
    EXPECT_EQ(Network_ReadWord(acks[0].data() + 12), 1000u);
    EXPECT_EQ(Network_ReadWord(acks[0].data() + acks[0].size() - 4), 1253u);
}

TEST_F(RelyTest, ADestroyedSocketsPacketsAndPeersGoAtOnceAndPeersAreBounded)
{
    for (int p = 0; p < RELY_MAX_PEERS + 5; ++p) {
        g_FakeNow += 10;
        EXPECT_TRUE(Rely_NoteReceived(udp, "127.0.0.1", 20000 + p, 1));
    }
    EXPECT_EQ(Rely_PeerCount(), RELY_MAX_PEERS);
    // The longest silent went: the first ports are new peers again.
    EXPECT_TRUE(Rely_NoteReceived(udp, "127.0.0.1", 20000, 1));
    EXPECT_FALSE(Rely_NoteReceived(udp, "127.0.0.1", 20000 + RELY_MAX_PEERS + 4, 1));

    CallReal("network_send_udp", {udp, "127.0.0.1", peer.port(), Buffer(Text("z")), 1});
    EXPECT_GT(Rely_PendingCount(), 0);
    CallReal("network_destroy", {udp});
    EXPECT_EQ(Rely_PendingCount(), 0);
    EXPECT_EQ(Rely_PeerCount(), 0);
}

TEST_F(RelyTest, TurnedOffTheSocketSendsAndReceivesPlainDatagramsAgain)
{
    EXPECT_EQ(CallReal("network_set_config", {3, udp}), 0.0);
    EXPECT_EQ(CallReal("network_send_udp", {udp, "127.0.0.1", peer.port(), Buffer(Text("hi")), 2}), 14.0);
    peer.SendTo(port, Text("raw"));
    ASSERT_TRUE(PumpUntil([] { return HasEvents(3, 1); }));
    EXPECT_EQ(EventsOfType(3)[0].data, Text("raw"));
    EXPECT_EQ(Rely_PendingCount(), 0);
}

} // namespace network_rely_test
