// qjSocket: one endpoint of the runner's networking. A TCP client
// connection, a UDP socket, a server's listening socket or a connection a
// server accepted. It owns its handles and a growing data buffer, speaks the
// connection handshake and the 12-byte packet header, cuts a TCP stream into
// packets and hands each received packet or block to scripts as a
// networking data event.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Port/Winsock/Winsock.h"

class IBuffer;
class qjServer;

// Wire constants. Every word is 32-bit little-endian.
constexpr uint32_t NETWORK_PACKET_TAG = 0xDEADC0DE;
constexpr uint32_t NETWORK_HEADER_SIZE = 12;
constexpr uint32_t NETWORK_DEBUG_TAG = 0xBE11C0DE;
constexpr uint32_t NETWORK_DEBUG_WORD = 44;
constexpr int32_t NETWORK_GREETING_SIZE = 18;   // "ZQ:Vantor-Connect" and its NUL
constexpr int32_t NETWORK_REPLY_SIZE = 16;
constexpr int32_t NETWORK_CONFIRM_SIZE = 12;
extern const char NETWORK_GREETING[NETWORK_GREETING_SIZE];
constexpr uint32_t NETWORK_REPLY_WORD0 = 0x4D4C4351;
constexpr uint32_t NETWORK_REPLY_WORD1 = 0x00010001;
constexpr uint32_t NETWORK_CONFIRM_WORD0 = 0x4D4C4353;
constexpr uint32_t NETWORK_CONFIRM_WORD1 = 0x00010002;

// Limits on what a peer can make the runner hold. A packet whose length word
// announces more than NETWORK_MAX_PACKET bytes closes the connection; bytes
// that are not framed are delivered in blocks of at most NETWORK_MAX_BLOCK;
// one service reads at most NETWORK_MAX_READ bytes per socket; at most
// NETWORK_MAX_UNSENT bytes wait to be sent on one connection.
constexpr int64_t NETWORK_MAX_PACKET = 16 * 1024 * 1024;
constexpr int64_t NETWORK_MAX_BLOCK = 1024 * 1024;
constexpr int64_t NETWORK_MAX_READ = 4 * 1024 * 1024;
constexpr int64_t NETWORK_MAX_UNSENT = 64 * 1024 * 1024;

uint32_t Network_ReadWord(const uint8_t* at);
void Network_WriteWord(uint8_t* at, uint32_t value);

class qjSocket {
public:
    // Init: no handles, the type, every flag clear, no buffers; resets the
    // last network error.
    explicit qjSocket(int32_t type);
    ~qjSocket();
    qjSocket(const qjSocket&) = delete;
    qjSocket& operator=(const qjSocket&) = delete;

    // Takes an accepted handle (and, when asked, a 4096-byte data buffer).
    void InitAccepted(SOCKET handle, int32_t type, bool withBuffer);
    void AllocBuffer(int32_t size);

    // ---- Handles ----
    SOCKET CreateDefaultHandle();
    // Server sockets: the handle with its options, non-blocking; 0 or the
    // failing result.
    int CreateHandle();
    int SetTimeouts(int32_t receiveMs, int32_t sendMs);
    int Bind(const SWinsockAddress& at);
    int Listen(int backlog);
    SOCKET Accept();
    int Read(void* block, int32_t size, int flags);
    int ReadFrom(void* block, int32_t size, int flags, SWinsockAddress* from);
    int32_t BytesAvailable();
    // One send. What the system cannot take now is kept and sent, in order,
    // by FlushUnsent; the result is size, or -1 on a failure.
    int Write(const void* block, int32_t size);
    void FlushUnsent();
    void Close();
    // Frees the buffers and closes both handles; the object is then inert.
    void Destroy();

    // ---- Connections and transfers ----
    int Connect(const char* host, int32_t port);
    int ConnectWithHandshake(const char* host, int32_t port);
    void Poll();
    int PollHandshake();
    int SendPacket(const void* block, int32_t size);
    int SendDatagram(const char* host, int32_t port, const void* block, int32_t size, bool framed);
    int SendTo(const char* host, int32_t port, const void* block, int32_t size);
    int SendBroadcast(int32_t port, const void* block, int32_t size);
    bool ReceiveStream(qjServer* server);
    void ReceiveDatagrams();
    void ReceiveData(int32_t size, const uint8_t* block);
    int32_t WaitForData(int32_t milliseconds, int32_t count);
    int32_t ReadUpTo(int32_t count);

    void SetPeer(const SWinsockAddress& peer);
    bool Usable() const { return !m_destroyed; }

    SOCKET m_handle = INVALID_SOCKET;
    SOCKET m_broadcast = INVALID_SOCKET;
    int32_t m_type = 0;
    int32_t m_ioFlags = 0;
    int32_t m_state = 0;            // servers' connections: 0 new, 1 awaiting reply, 2 connected, 3 closed
    bool m_debugLink = false;
    bool m_connecting = false;
    bool m_handshakeAfterConnect = false;
    bool m_handshaking = false;
    bool m_rely = false;
    bool m_destroyed = false;
    int32_t m_handshakeState = 0;   // 0 start, 1 awaiting greeting, 3 awaiting confirmation
    int64_t m_handshakeStepTime = 0;
    int64_t m_connectStartTime = 0;
    std::unique_ptr<IBuffer> m_debugReply;   // debugger connections' answers
    std::vector<uint8_t> m_data;       // the data buffer; its size is the capacity
    std::vector<uint8_t> m_staging;
    std::vector<uint8_t> m_unsent;
    int32_t m_id = -1;
    char m_ip[16] = {};
    int32_t m_port = 0;
    int32_t m_receiveTimeout = 120;
    int32_t m_sendTimeout = 120;
    int64_t m_expected = 0;   // 0 none, -1 unframed, else the packet's whole length
    int64_t m_received = 0;

private:
    void SendHandshakeReply();
    int BeginPacket();
    bool Deliver(qjServer* server);
    void DropOversized(uint64_t length);
};

// Prints a block as hex lines on the debug console.
void Network_HexDump(const uint8_t* block, int32_t size);
