// The network built-ins: registration, argument and range checks, the
// reports of the create and config built-ins, and shut-down.
#include "support/NetworkTestUtil.h"

#include <cstring>

namespace network_builtins_test {

using RawPeer::Text;

using BuiltinsTest = NetworkTest;

TEST_F(BuiltinsTest, SixteenBuiltinsAreRegisteredInTheirOrderWithTheirCounts)
{
    const struct {
        const char* name;
        int count;
    } expected[] = {
        {"network_create_socket", 1}, {"network_create_socket_ext", 2}, {"network_create_server", 3},
        {"network_create_server_raw", 3}, {"network_connect", 3}, {"network_connect_raw", 3},
        {"network_send_packet", 3}, {"network_send_raw", 3}, {"network_send_broadcast", 4},
        {"network_send_udp", 5}, {"network_send_udp_raw", 5}, {"network_resolve", 1},
        {"network_receive_packet", 3}, {"network_destroy", 1}, {"network_set_timeout", 3},
        {"network_set_config", 2},
    };
    ASSERT_EQ(g_BuiltinFunctionCount, 16);
    for (int i = 0; i < 16; ++i) {
        EXPECT_STREQ(g_BuiltinFunctions[i].name, expected[i].name);
        EXPECT_EQ(g_BuiltinFunctions[i].argCount, expected[i].count) << expected[i].name;
    }
}

TEST_F(BuiltinsTest, ServersTakeOneTo1014ClientsAndReportOtherCounts)
{
    EXPECT_GE(CallReal("network_create_server", {0, 0, 1014}), 0.0);
    SeenReport seen = ReportSeenDuring([] { EXPECT_EQ(CallReal("network_create_server", {0, 0, 1015}), -1.0); });
    EXPECT_TRUE(seen.Contains("Maximum number of clients for server must be less than 1014 on this platform"))
        << seen.text;
    EXPECT_FALSE(seen.fatal);
    seen = ReportSeenDuring([] { EXPECT_EQ(CallReal("network_create_server_raw", {0, 0, 0}), -1.0); });
    EXPECT_TRUE(seen.Contains("Maximum number of clients for server cannot be less than 1")) << seen.text;
    // A type that opens nothing frees its entry.
    seen = ReportSeenDuring([] { EXPECT_EQ(CallReal("network_create_server", {2, 0, 4}), -1.0); });
    EXPECT_TRUE(seen.Contains("Error: Bluetooth not yet implemented")) << seen.text;
    EXPECT_FALSE(g_NetworkSlots[1].inUse);
    seen = ReportSeenDuring([] { EXPECT_EQ(CallReal("network_create_server", {0, "x", 4}), -1.0); });
    EXPECT_TRUE(seen.Contains("Illegal argument type")) << seen.text;
}

TEST_F(BuiltinsTest, SocketsAreCreatedUntilTheTableIsFull)
{
    SeenReport seen = ReportSeenDuring([] { EXPECT_EQ(CallReal("network_create_socket", {2}), 0.0); });
    EXPECT_TRUE(seen.Contains("Error: Bluetooth not yet implemented")) << seen.text;
    ASSERT_NE(g_NetworkSlots[0].socket, nullptr);
    EXPECT_EQ(g_NetworkSlots[0].socket->m_data.size(), 65536u);
    EXPECT_EQ(g_NetworkSlots[0].socket->m_handle, INVALID_SOCKET);   // TCP gets its handle at connect
    EXPECT_EQ(CallReal("network_create_socket", {1}), 1.0);
    EXPECT_NE(g_NetworkSlots[1].socket->m_handle, INVALID_SOCKET);
    while (Network_AllocSlot() >= 0) {
    }
    seen = ReportSeenDuring([] { EXPECT_EQ(CallReal("network_create_socket", {0}), -1.0); });
    EXPECT_TRUE(seen.Contains("Cannot allocate any more sockets")) << seen.text;
    seen = ReportSeenDuring([] { EXPECT_EQ(CallReal("network_create_socket", {0, 1}), -1.0); });
    EXPECT_TRUE(seen.Contains("Illegal argument count")) << seen.text;

    // Shut-down destroys every entry.
    Network_DestroyAllSockets();
    for (const SNetworkSlot& slot : g_NetworkSlots) {
        EXPECT_FALSE(slot.inUse);
        EXPECT_EQ(slot.socket, nullptr);
    }
}

TEST_F(BuiltinsTest, ConfigTimeoutsAndResolution)
{
    EXPECT_EQ(CallReal("network_set_config", {0, 1234.9}), 0.0);
    EXPECT_EQ(g_NetworkSettings.connectTimeoutMs, 1234);
    EXPECT_EQ(CallReal("network_set_config", {1, 0.6}), 0.0);
    EXPECT_TRUE(g_NetworkSettings.nonBlockingConnect);
    EXPECT_EQ(CallReal("network_set_config", {1, 0.5}), 0.0);
    EXPECT_FALSE(g_NetworkSettings.nonBlockingConnect);
    const SeenReport seen = ReportSeenDuring([] { EXPECT_EQ(CallReal("network_set_config", {7, 0}), -1.0); });
    EXPECT_TRUE(seen.Contains("network_set_config : unknown parameter")) << seen.text;
    // RELY on a server entry or a free id changes nothing.
    const int server = int(CallReal("network_create_server", {1, 0, 4}));
    EXPECT_EQ(CallReal("network_set_config", {2, server}), 0.0);
    EXPECT_FALSE(g_NetworkSlots[server].server->m_listen->m_rely);
    EXPECT_EQ(CallReal("network_set_config", {2, 999}), 0.0);

    const int socket = int(CallReal("network_create_socket", {1}));
    EXPECT_EQ(CallReal("network_set_timeout", {socket, 250, 300}), 0.0);
    EXPECT_EQ(g_NetworkSlots[socket].socket->m_receiveTimeout, 250);
    EXPECT_EQ(g_NetworkSlots[socket].socket->m_sendTimeout, 300);

    EXPECT_EQ(CallText("network_resolve", {"localhost"}), "127.0.0.1");
    EXPECT_EQ(CallText("network_resolve", {"peer.test"}), "127.0.0.1");
    EXPECT_EQ(CallText("network_resolve", {"example.invalid"}), "");
}

TEST_F(BuiltinsTest, SendsRefuseBadSocketsBuffersAndSizes)
{
    const int socket = int(CallReal("network_create_socket", {1}));
    const int buffer = Buffer(Text("four"));
    RawPeer::Datagrams peer;
    EXPECT_EQ(CallReal("network_send_udp_raw", {socket, "127.0.0.1", peer.port(), buffer, 4}), 4.0);
    EXPECT_EQ(CallReal("network_send_udp_raw", {socket, "127.0.0.1", peer.port(), buffer, 5}), -1.0);
    EXPECT_EQ(CallReal("network_send_udp_raw", {socket, "127.0.0.1", peer.port(), buffer, -1}), -1.0);
    EXPECT_EQ(CallReal("network_send_udp", {socket + 1, "127.0.0.1", peer.port(), buffer, 4}), -1.0);
    EXPECT_EQ(CallReal("network_send_udp", {socket, "127.0.0.1", peer.port(), 9999, 4}), -1.0);
    EXPECT_EQ(CallReal("network_send_packet", {socket, buffer, 99}), -1.0);
    EXPECT_EQ(CallReal("network_send_raw", {-3, buffer, 2}), -1.0);
    const SeenReport seen =
        ReportSeenDuring([&] { EXPECT_EQ(CallReal("network_send_broadcast", {socket, peer.port(), 9999, 4}), -1.0); });
    EXPECT_TRUE(seen.Contains("Illegal Buffer ID")) << seen.text;

    // Connecting needs a socket of the table.
    SeenReport bad = ReportSeenDuring([&] { EXPECT_EQ(CallReal("network_connect", {-1, "127.0.0.1", 80}), -1.0); });
    EXPECT_TRUE(bad.Contains("Illegal socket index")) << bad.text;
    bad = ReportSeenDuring([&] { EXPECT_EQ(CallReal("network_connect_raw", {500, "127.0.0.1", 80}), -1.0); });
    EXPECT_TRUE(bad.Contains("Illegal socket index")) << bad.text;

    // Receiving by call does nothing to the buffer.
    EXPECT_EQ(CallReal("network_receive_packet", {socket, buffer, 4}), 0.0);
    EXPECT_EQ(std::memcmp(Buffer_GetDataPointer(Buffer_Get(buffer)), "four", 4), 0);
    EXPECT_EQ(Buffer_Get(buffer)->Position(), 0);
}

} // namespace network_builtins_test
