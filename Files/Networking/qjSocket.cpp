#include "Files/Networking/qjSocket.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "Files/Base/Timing.h"
#include "Files/Buffer/Buffer_Main.h"
#include "Files/Code/Code_Error.h"
#include "Files/Networking/Network_Rely.h"
#include "Files/Networking/Networking_Manager.h"
#include "Files/Networking/qjServer.h"
#include "Win32/CommandLine.h"

const char NETWORK_GREETING[NETWORK_GREETING_SIZE] = "ZQ:Vantor-Connect";

uint32_t Network_ReadWord(const uint8_t* at)
{
    return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

void Network_WriteWord(uint8_t* at, uint32_t value)
{
    at[0] = uint8_t(value);
    at[1] = uint8_t(value >> 8);
    at[2] = uint8_t(value >> 16);
    at[3] = uint8_t(value >> 24);
}

namespace {

void Network_WriteThreeWords(uint8_t* at, uint32_t a, uint32_t b, uint32_t c)
{
    Network_WriteWord(at, a);
    Network_WriteWord(at + 4, b);
    Network_WriteWord(at + 8, c);
}

bool Network_StartsWith(const uint8_t* block, int64_t size, uint32_t first, uint32_t second)
{
    return size >= 8 && Network_ReadWord(block) == first && Network_ReadWord(block + 4) == second;
}

// The 12 bytes at block are the server's confirmation.
bool Network_IsConfirmation(const uint8_t* block)
{
    return Network_StartsWith(block, NETWORK_CONFIRM_SIZE, NETWORK_CONFIRM_WORD0, NETWORK_CONFIRM_WORD1) &&
           Network_ReadWord(block + 8) == NETWORK_CONFIRM_SIZE;
}

int64_t Network_ConnectTimeoutUs() { return int64_t(g_NetworkSettings.connectTimeoutMs) * 1000; }

} // namespace

void Network_HexDump(const uint8_t* block, int32_t size)
{
    for (int32_t line = 0; line < size; line += 16) {
        char text[16 * 3 + 16 * 2 + 32];
        int n = std::snprintf(text, sizeof text, "%08x :: ", line);
        const int32_t end = std::min(size, line + 16);
        for (int32_t i = line; i < end; ++i) n += std::snprintf(text + n, sizeof text - size_t(n), " %02x", block[i]);
        n += std::snprintf(text + n, sizeof text - size_t(n), "\t");
        for (int32_t i = line; i < end; ++i)
            n += std::snprintf(text + n, sizeof text - size_t(n), " %c", std::isalnum(block[i]) ? block[i] : '.');
        DebugConsole.Output("%s\n", text);
    }
}

qjSocket::qjSocket(int32_t type) : m_type(type) { g_NetworkLastError = 0; }

qjSocket::~qjSocket() { Destroy(); }

void qjSocket::InitAccepted(SOCKET handle, int32_t type, bool withBuffer)
{
    m_type = type;
    m_handle = handle;
    if (withBuffer) AllocBuffer(4096);
}

void qjSocket::AllocBuffer(int32_t size) { m_data.assign(size_t(std::max(size, 0)), 0); }

// ---- Handles ------------------------------------------------------------------------------

SOCKET qjSocket::CreateDefaultHandle() { return Winsock_Socket(m_type == 1); }

int qjSocket::CreateHandle()
{
    if (m_type != 0 && m_type != 1) return -1;
    if (m_handle == INVALID_SOCKET) {
        m_handle = Winsock_Socket(m_type == 1, true);
        if (m_handle == INVALID_SOCKET) {
            DebugConsole.Output("Error: Can't create socket\n");
            return -1;
        }
    }
    if (m_type == 0) {
        int r = Winsock_SetNoDelay(m_handle);
        if (r != 0) {
            DebugConsole.Output("Error (0x%8x): Could not set socket option\n", WSAGetLastError());
            return r;
        }
        r = Winsock_SetLingerOff(m_handle);
        if (r != 0) {
            DebugConsole.Output("Error (0x%08x): Could not set socket option\n", WSAGetLastError());
            return r;
        }
        // A server restarted on its port must not wait for old connections
        // to time out.
        Winsock_SetReuseAddress(m_handle);
    }
    if (Winsock_SetNonBlocking(m_handle, true) != 0) DebugConsole.Output("Error: Can't put socket into ASYNC mode\n");
    return SetTimeouts(m_receiveTimeout, m_sendTimeout);
}

int qjSocket::SetTimeouts(int32_t receiveMs, int32_t sendMs)
{
    m_receiveTimeout = receiveMs;
    m_sendTimeout = sendMs;
    if (m_handle == INVALID_SOCKET) return 0;
    return Winsock_SetTimeouts(m_handle, receiveMs, sendMs, true);
}

int qjSocket::Bind(const SWinsockAddress& at)
{
    const int r = Winsock_Bind(m_handle, at);
    if (r != 0) DebugConsole.Output("Error (0x%8x): Can't bind port\n", WSAGetLastError());
    return r;
}

int qjSocket::Listen(int backlog)
{
    const int r = Winsock_Listen(m_handle, backlog);
    if (r != 0) DebugConsole.Output("Error: Can't listen to socket\n");
    return r;
}

SOCKET qjSocket::Accept()
{
    SWinsockAddress peer;
    const SOCKET s = Winsock_Accept(m_handle, &peer);
    if (s == INVALID_SOCKET) Network_LogWinsockError();
    return s;
}

int qjSocket::Read(void* block, int32_t size, int flags)
{
    if (m_handle == INVALID_SOCKET) return -1;
    return Winsock_Recv(m_handle, block, size, flags | m_ioFlags);
}

int qjSocket::ReadFrom(void* block, int32_t size, int flags, SWinsockAddress* from)
{
    if (m_handle == INVALID_SOCKET) return -1;
    return Winsock_RecvFrom(m_handle, block, size, flags | m_ioFlags, from);
}

int32_t qjSocket::BytesAvailable()
{
    int32_t count = 0;
    if (m_handle == INVALID_SOCKET || Winsock_BytesPending(m_handle, &count) != 0) return 0;
    return count;
}

int qjSocket::Write(const void* block, int32_t size)
{
    if (m_handle == INVALID_SOCKET || size < 0) return -1;
    const auto* bytes = static_cast<const uint8_t*>(block);
    if (!m_unsent.empty()) {
        if (int64_t(m_unsent.size()) + size > NETWORK_MAX_UNSENT) return -1;
        m_unsent.insert(m_unsent.end(), bytes, bytes + size);
        return size;
    }
    int sent = Winsock_Send(m_handle, bytes, size, m_ioFlags);
    if (sent < 0) {
        if (WSAGetLastError() != WSAEWOULDBLOCK) return -1;
        sent = 0;
    }
    if (sent < size) m_unsent.assign(bytes + sent, bytes + size);
    return size;
}

void qjSocket::FlushUnsent()
{
    while (!m_unsent.empty() && m_handle != INVALID_SOCKET) {
        const int32_t count = int32_t(std::min<size_t>(m_unsent.size(), 1 << 20));
        const int sent = Winsock_Send(m_handle, m_unsent.data(), count, m_ioFlags);
        if (sent <= 0) {
            // A connection that failed takes its unsent bytes with it.
            if (sent < 0 && WSAGetLastError() != WSAEWOULDBLOCK) m_unsent.clear();
            return;
        }
        m_unsent.erase(m_unsent.begin(), m_unsent.begin() + sent);
    }
}

void qjSocket::Close()
{
    m_unsent.clear();
    if (m_handle == INVALID_SOCKET) return;
    Winsock_Shutdown(m_handle);
    Winsock_Close(m_handle);
    m_handle = INVALID_SOCKET;
}

void qjSocket::Destroy()
{
    m_data.clear();
    m_data.shrink_to_fit();
    m_staging.clear();
    m_staging.shrink_to_fit();
    m_expected = 0;
    m_received = 0;
    Close();
    if (m_broadcast != INVALID_SOCKET) {
        Winsock_Shutdown(m_broadcast);
        Winsock_Close(m_broadcast);
        m_broadcast = INVALID_SOCKET;
    }
    m_debugReply.reset();
    m_destroyed = true;
}

void qjSocket::SetPeer(const SWinsockAddress& peer)
{
    Network_AddressText(peer.address, m_ip);
    m_port = peer.port;
}

// ---- Connecting -------------------------------------------------------------------------

int qjSocket::Connect(const char* host, int32_t port)
{
    SWinsockAddress address;
    if (!Network_ResolveAddress(host, &address)) return g_NetworkLastError;
    address.port = uint16_t(port);
    m_port = port;
    Network_AddressText(address.address, m_ip);
    if (m_handle == INVALID_SOCKET) {
        m_handle = Winsock_Socket(false);
        if (m_handle == INVALID_SOCKET) {
            Network_LogWinsockError();
            g_NetworkLastError = -1;
            return -1;
        }
    }
    Winsock_SetNoDelay(m_handle);
    const int nonBlocking = Winsock_SetNonBlocking(m_handle, true);
    if (nonBlocking != 0) DebugConsole.Output("ioctlsocket failed with error: %ld\n", long(nonBlocking));
    const int r = Winsock_Connect(m_handle, address);
    g_NetworkLastError = r;
    if (r != 0) {
        if (WSAGetLastError() != WSAEWOULDBLOCK) {
            Network_LogWinsockError();
            Close();
            return r;
        }
        g_NetworkLastError = 0;
    }
    if (g_NetworkSettings.nonBlockingConnect) {
        m_connecting = true;
        m_connectStartTime = Timing_GetMicroseconds();
        return 0;
    }
    if (Winsock_WaitWritable(m_handle, g_NetworkSettings.connectTimeoutMs) > 0) {
        // The wait ends on success and on failure alike: the pending error
        // tells them apart.
        int pending = 0;
        Winsock_PendingError(m_handle, &pending);
        if (pending == 0) return g_NetworkLastError;
        WSASetLastError(pending);
        Network_LogWinsockError();
    } else {
        DebugConsole.Output("Socket timeout connecting\n");
    }
    Close();
    g_NetworkLastError = -1;
    return -1;
}

void qjSocket::SendHandshakeReply()
{
    uint8_t reply[NETWORK_REPLY_SIZE];
    Network_WriteThreeWords(reply, NETWORK_REPLY_WORD0, NETWORK_REPLY_WORD1, NETWORK_REPLY_SIZE);
    Network_WriteWord(reply + 12, 0);
    Write(reply, NETWORK_REPLY_SIZE);
}

int qjSocket::ConnectWithHandshake(const char* host, int32_t port)
{
    const int r = Connect(host, port);
    if (r != 0) return r;
    if (g_NetworkSettings.nonBlockingConnect) {
        m_handshakeAfterConnect = true;
        return 0;
    }
    if (WaitForData(5000, NETWORK_GREETING_SIZE) == NETWORK_GREETING_SIZE &&
        std::memcmp(m_data.data(), NETWORK_GREETING, NETWORK_GREETING_SIZE) == 0) {
        SendHandshakeReply();
        if (WaitForData(5000, NETWORK_CONFIRM_SIZE) == NETWORK_CONFIRM_SIZE && Network_IsConfirmation(m_data.data())) {
            DebugConsole.Output("Socket Connected.\n");
            return 0;
        }
    }
    Close();
    return -1;
}

int32_t qjSocket::ReadUpTo(int32_t count)
{
    if (m_data.empty() || count <= 0) return 0;
    if (int32_t(m_data.size()) < count) m_data.resize(size_t(count));
    int32_t stored = 0;
    while (stored < count && BytesAvailable() > 0) {
        const int r = Read(m_data.data() + stored, count - stored, 0);
        if (r <= 0) break;
        stored += r;
    }
    return stored;
}

int32_t qjSocket::WaitForData(int32_t milliseconds, int32_t count)
{
    const int64_t start = Timing_GetMicroseconds();
    for (;;) {
        if (m_destroyed || m_handle == INVALID_SOCKET) return 0;
        const int32_t n = ReadUpTo(count);
        if (n > 0) return n;
        Network_PollServers();
        if (Timing_GetMicroseconds() - start > int64_t(milliseconds) * 1000) return 0;
        if (m_handle != INVALID_SOCKET) Winsock_WaitReadable(m_handle, 1);
    }
}

void qjSocket::Poll()
{
    if (m_connecting) {
        const int writable = m_handle != INVALID_SOCKET ? Winsock_WaitWritable(m_handle, 0) : 1;
        if (writable > 0) {
            int pending = 0;
            if (m_handle == INVALID_SOCKET) pending = WSAENOTSOCK;
            else Winsock_PendingError(m_handle, &pending);
            m_connecting = false;
            m_connectStartTime = 0;
            if (pending == 0) {
                if (m_handshakeAfterConnect) {
                    m_handshakeState = 0;
                    m_handshaking = true;
                } else {
                    Network_PostConnectResultEvent(m_id, true);
                }
            } else {
                // A refused connect ends here, not with a later success.
                WSASetLastError(pending);
                Network_LogWinsockError();
                Close();
                Network_PostConnectResultEvent(m_id, false);
            }
        } else if (Timing_GetMicroseconds() - m_connectStartTime > Network_ConnectTimeoutUs()) {
            m_connecting = false;
            m_connectStartTime = 0;
            Close();
            Network_PostConnectResultEvent(m_id, false);
        }
    }
    if (!m_handshaking || m_destroyed) return;
    const int r = PollHandshake();
    if (r == 2) {
        m_handshaking = false;
        Network_PostConnectResultEvent(m_id, true);
    } else if (r == 0) {
        m_connecting = false;
        m_handshaking = false;
        m_connectStartTime = 0;
        Close();
        Network_PostConnectResultEvent(m_id, false);
    }
}

int qjSocket::PollHandshake()
{
    const int64_t now = Timing_GetMicroseconds();
    if (m_handshakeState == 0) {
        m_handshakeStepTime = now;
        DebugConsole.Output("handshake start %lld\n", static_cast<long long>(now));
        m_handshakeState = 1;
        return 1;
    }
    if (m_handshakeState != 1 && m_handshakeState != 3) return 1;
    const bool expired = now - m_handshakeStepTime > Network_ConnectTimeoutUs();
    const int32_t pending = BytesAvailable();
    if (m_data.size() < size_t(NETWORK_GREETING_SIZE)) m_data.resize(NETWORK_GREETING_SIZE);
    if (m_handshakeState == 1) {
        DebugConsole.Output("handshake wait1 peek %d\n", pending);
        if (expired && pending == 0) {
            DebugConsole.Output("handshake wait1 time_expired %lld %lld\n",
                                static_cast<long long>(m_handshakeStepTime), static_cast<long long>(now));
            Close();
            return 0;
        }
        if (!expired && pending < NETWORK_GREETING_SIZE) {
            DebugConsole.Output("handshake wait1 %d < %d\n", pending, NETWORK_GREETING_SIZE);
            return 1;
        }
        if (pending != NETWORK_GREETING_SIZE) {
            Close();
            return 0;
        }
        const int r = Read(m_data.data(), NETWORK_GREETING_SIZE, 0);
        DebugConsole.Output("handshake wait1 read %d\n", r);
        if (r < NETWORK_GREETING_SIZE || std::memcmp(m_data.data(), NETWORK_GREETING, NETWORK_GREETING_SIZE) != 0) {
            Close();
            return 0;
        }
        SendHandshakeReply();
        m_handshakeStepTime = now;
        m_handshakeState = 3;
        return 1;
    }
    DebugConsole.Output("handshake wait2 peek %d\n", pending);
    // An expired wait ends also when a part of the confirmation came.
    if (expired && pending < NETWORK_CONFIRM_SIZE) {
        Close();
        return 0;
    }
    if (pending < NETWORK_CONFIRM_SIZE) return 1;
    const int r = Read(m_data.data(), NETWORK_CONFIRM_SIZE, 0);
    if (r == NETWORK_CONFIRM_SIZE && Network_IsConfirmation(m_data.data())) {
        DebugConsole.Output("Socket Connected.\n");
        return 2;
    }
    Close();
    return 0;
}

// ---- Sending ----------------------------------------------------------------------------

int qjSocket::SendPacket(const void* block, int32_t size)
{
    if (size < 0) return -1;
    if (g_NetworkDebug) {
        DebugConsole.Output("WRI : ");
        Network_HexDump(static_cast<const uint8_t*>(block), size);
    }
    // The packet is built apart from the data buffer, which may hold a
    // packet that is still arriving.
    std::vector<uint8_t> packet(size_t(size) + NETWORK_HEADER_SIZE);
    Network_WriteThreeWords(packet.data(), NETWORK_PACKET_TAG, NETWORK_HEADER_SIZE, uint32_t(size));
    if (size > 0) std::memcpy(packet.data() + NETWORK_HEADER_SIZE, block, size_t(size));
    return Write(packet.data(), int32_t(packet.size()));
}

int qjSocket::SendDatagram(const char* host, int32_t port, const void* block, int32_t size, bool framed)
{
    if (size < 0) return -1;
    const int32_t header = framed ? int32_t(NETWORK_HEADER_SIZE) : 0;
    std::vector<uint8_t> packet(size_t(size) + size_t(header));
    if (framed) Network_WriteThreeWords(packet.data(), NETWORK_PACKET_TAG, NETWORK_HEADER_SIZE, uint32_t(size));
    if (size > 0) std::memcpy(packet.data() + header, block, size_t(size));
    const int r = SendTo(host, port, packet.data(), int32_t(packet.size()));
    return r < 0 ? r : header + size;
}

int qjSocket::SendTo(const char* host, int32_t port, const void* block, int32_t size)
{
    SWinsockAddress to;
    // A host that cannot be resolved is a failed send: nothing goes out.
    if (m_handle == INVALID_SOCKET || !Network_ResolveAddress(host, &to)) return -2;
    to.port = uint16_t(port);
    const int sent = Winsock_SendTo(m_handle, block, size, m_ioFlags, to);
    if (sent < 0) return -2;
    return sent < size ? -3 : 0;
}

int qjSocket::SendBroadcast(int32_t port, const void* block, int32_t size)
{
    if (m_broadcast == INVALID_SOCKET) {
        m_broadcast = Winsock_Socket(true);
        if (m_broadcast == INVALID_SOCKET) return -1;
        Winsock_SetBroadcast(m_broadcast);
    }
    SWinsockAddress to;
    to.address = 0xFFFFFFFFu;
    to.port = uint16_t(port);
    const int sent = Winsock_SendTo(m_broadcast, block, size, m_ioFlags, to);
    if (sent < 0) return -2;
    return sent < size ? -3 : 0;
}

// ---- Receiving --------------------------------------------------------------------------

void qjSocket::DropOversized(uint64_t length)
{
    DebugConsole.Output("Network: packet of %u bytes from %s:%d exceeds the limit, dropping\n",
                        static_cast<unsigned>(length), m_ip, m_port);
    Close();
    m_expected = 0;
    m_received = 0;
}

// 1: a packet (or an unframed block) begun; 0: nothing to read; -1: the
// announced packet is too large and the connection is closed.
int qjSocket::BeginPacket()
{
    if (m_data.size() < NETWORK_HEADER_SIZE) m_data.resize(NETWORK_HEADER_SIZE);
    if (BytesAvailable() <= 0) return 0;
    const int r = Read(m_data.data(), NETWORK_HEADER_SIZE, 0);
    if (r <= 0) return 0;
    m_received = r;
    m_expected = -1;
    if (r < int(NETWORK_HEADER_SIZE)) return 1;
    const uint32_t length = Network_ReadWord(m_data.data() + 8);
    if (Network_StartsWith(m_data.data(), r, NETWORK_PACKET_TAG, NETWORK_HEADER_SIZE)) {
        if (length > NETWORK_MAX_PACKET) {
            DropOversized(length);
            return -1;
        }
        m_expected = int64_t(length) + NETWORK_HEADER_SIZE;
    } else if (Network_StartsWith(m_data.data(), r, NETWORK_DEBUG_TAG, NETWORK_DEBUG_WORD)) {
        if (length > NETWORK_MAX_PACKET) {
            DropOversized(length);
            return -1;
        }
        // A length below the three words cannot frame anything.
        if (length >= NETWORK_HEADER_SIZE) m_expected = length;
    }
    if (m_expected > int64_t(m_data.size())) m_data.resize(size_t(m_expected));
    return 1;
}

// Hands the bytes in hand on; false when the socket went away meanwhile.
bool qjSocket::Deliver(qjServer* server)
{
    const int32_t length = int32_t(m_received);
    m_expected = 0;
    m_received = 0;
    if (server != nullptr)
        server->CheckHandshake(this, m_data.data(), length);
    else
        ReceiveData(length, m_data.data());
    return !m_destroyed && m_handle != INVALID_SOCKET;
}

bool qjSocket::ReceiveStream(qjServer* server)
{
    if (m_destroyed || m_handle == INVALID_SOCKET) return false;
    bool readAny = false;
    int64_t budget = NETWORK_MAX_READ;
    for (;;) {
        if (m_expected == 0) {
            const int begun = BeginPacket();
            if (begun < 0) return false;
            if (begun == 0) break;
            readAny = true;
            budget -= m_received;
        }
        const bool framed = m_expected > 0;
        if ((framed && m_received >= m_expected) || (!framed && m_received >= NETWORK_MAX_BLOCK)) {
            if (!Deliver(server)) return readAny;
            continue;
        }
        const int64_t limit = framed ? m_expected : std::min<int64_t>(int64_t(m_data.size()), NETWORK_MAX_BLOCK);
        const int64_t room = std::min(limit - m_received, budget);
        if (room <= 0 || BytesAvailable() <= 0) break;
        const int r = Read(m_data.data() + m_received, int32_t(room), 0);
        if (r <= 0) break;
        m_received += r;
        budget -= r;
        if (framed && m_received >= m_expected) {
            if (!Deliver(server)) return readAny;
            continue;
        }
        if (!framed && m_received >= int64_t(m_data.size()) && int64_t(m_data.size()) < NETWORK_MAX_BLOCK)
            m_data.resize(std::min<size_t>(m_data.size() * 2, size_t(NETWORK_MAX_BLOCK)));
    }
    if (m_expected < 0 && m_received > 0) Deliver(server);
    return readAny;
}

void qjSocket::ReceiveDatagrams()
{
    int64_t budget = NETWORK_MAX_READ;
    while (budget > 0 && !m_destroyed && m_handle != INVALID_SOCKET) {
        const int32_t pending = BytesAvailable();
        while (pending > int32_t(m_data.size())) m_data.resize(m_data.size() + 32768);
        SWinsockAddress from;
        const int r = ReadFrom(m_data.data(), int32_t(m_data.size()), 0, &from);
        if (r < 0) break;
        budget -= r + 1;
        if (r == 0) continue;   // an empty datagram carries nothing
        SetPeer(from);
        if (!m_rely) {
            ReceiveData(r, m_data.data());
            continue;
        }
        const int32_t start = Rely_FilterIncoming(m_id, m_data.data(), r, m_ip, m_port);
        if (start >= 0) ReceiveData(r - start, m_data.data() + start);
    }
}

void qjSocket::ReceiveData(int32_t size, const uint8_t* block)
{
    if (size < 0) return;
    if (g_NetworkDebug) {
        DebugConsole.Output("RCV : ");
        Network_HexDump(block, size);
    }
    // A handler may send on this socket or read into the data buffer: work
    // on a copy.
    m_staging.assign(block, block + size);
    const uint8_t* payload = m_staging.data();
    int64_t length = size;
    if (size >= int32_t(NETWORK_HEADER_SIZE) &&
        Network_StartsWith(payload, size, NETWORK_PACKET_TAG, NETWORK_HEADER_SIZE)) {
        length = Network_ReadWord(payload + 8);
        if (length > int64_t(size) - NETWORK_HEADER_SIZE) {
            DebugConsole.Output("Network: malformed packet from %s:%d, dropping\n", m_ip, m_port);
            return;
        }
        payload += NETWORK_HEADER_SIZE;
    }
    if (length == 0) {
        // No buffer holds nothing: the event carries no buffer.
        Network_PostDataEvent(m_id, -1, 0);
        return;
    }
    const int32_t id = Buffer_Create(int32_t(length), eBufferKind_Fixed, 1);
    IBuffer* buffer = Buffer_Get(id);
    if (buffer == nullptr) return;
    buffer->CopyIn(payload, int32_t(length), 0, int32_t(length), 0);
    const uint32_t serial = buffer->m_serial;
    Network_PostDataEvent(m_id, id, int32_t(length));
    // A handler that deleted the buffer may have made another in its slot.
    if (Buffer_IsSame(id, serial)) Buffer_Delete(id);
}
