// libFuzzer target for what peers send the runner's networking: arbitrary
// bytes, in reads of arbitrary sizes, fed to the packet cutter, the polled
// client handshake, a server's handling of its connections' blocks, and the
// reliable-datagram filter.
//
// Not part of the normal build. Build and run (from the source root):
//
//   tests/fuzz/build_fuzz.sh [build folder, default build-fuzz]
//   build-fuzz/network_wire_fuzz -max_total_time=600 build-fuzz/corpus-network
//
// Input: byte 0 chooses the target (modulo 4: cutter, client handshake,
// server connection, datagram filter) and, in bit 2, whether the socket
// starts with a small data buffer; then pieces follow, each a length byte
// and that many bytes (the rest when fewer remain). A stream target writes
// each piece into a connected local socket pair and services the socket
// once; the filter takes each piece as one datagram.
#include <cstddef>
#include <cstdint>
#include <sys/socket.h>
#include <unistd.h>

#include "Files/Networking/Network_Rely.h"
#include "Files/Networking/Networking_Manager.h"
#include "Files/Networking/qjServer.h"
#include "Files/Networking/qjSocket.h"

namespace {

void NetFuzz_Stream(int target, bool smallBuffer, const uint8_t* data, size_t size)
{
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) return;
    NetworkServiceScope scope;
    const int32_t entry = Network_AllocSlot();
    auto* socket = new qjSocket(0);
    socket->AllocBuffer(smallBuffer ? 16 : 4096);
    socket->m_handle = pair[0];
    socket->m_id = entry;
    if (entry >= 0) g_NetworkSlots[entry].socket = socket;
    qjServer server(target == 2 && data[0] & 8);
    if (target == 1) {
        socket->m_handshaking = true;
        socket->m_handshakeState = 0;
    } else if (target == 2) {
        socket->m_state = (data[0] & 16) ? 1 : 2;
        if (entry >= 0) g_NetworkSlots[entry].accepted = true;
    }
    size_t at = 1;
    while (at < size && socket->Usable() && socket->m_handle != INVALID_SOCKET) {
        size_t piece = data[at++];
        if (piece > size - at) piece = size - at;
        if (piece > 0 && write(pair[1], data + at, piece) < 0) break;
        at += piece;
        if (target == 1)
            socket->Poll();
        else
            socket->ReceiveStream(target == 2 ? &server : nullptr);
    }
    close(pair[1]);
    if (entry >= 0 && g_NetworkSlots[entry].socket == socket) {
        Network_DestroySlot(entry);
    } else if (entry < 0) {
        delete socket;
    }
}

void NetFuzz_Datagrams(const uint8_t* data, size_t size)
{
    size_t at = 1;
    while (at < size) {
        size_t piece = data[at++];
        if (piece > size - at) piece = size - at;
        Rely_FilterIncoming(0, data + at, int32_t(piece), "127.0.0.1", 9);
        at += piece;
    }
    Rely_Update();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    g_NetworkSettings.connectTimeoutMs = 0;
    const int target = data[0] % 4;
    if (target == 3)
        NetFuzz_Datagrams(data, size);
    else
        NetFuzz_Stream(target, (data[0] & 4) != 0, data, size);
    Network_ResetAll();
    return 0;
}
