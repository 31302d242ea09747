// qjServer: a listening TCP socket that accepts connections, greets them
// with the handshake (unless raw), reads them and reports connects,
// disconnects and data; or a UDP socket bound to a port whose datagrams
// become data events. A server opened for the debugger link hands that
// link its connections' debugger packets instead of raising events.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "Port/Winsock/Winsock.h"

class qjSocket;

// The sockets of a server and their handles, the listening socket first.
struct qjClientTable {
    static constexpr int32_t CAPACITY = 1024;
    std::array<qjSocket*, CAPACITY> cells{};
    // The handle each cell's socket had when it was added: a socket closed
    // meanwhile still leaves the read set.
    std::array<SOCKET, CAPACITY> cellHandles{};
    std::vector<SOCKET> readSet;   // at most CAPACITY handles
    int Add(qjSocket* socket);
    bool Remove(qjSocket* socket);
};

class qjServer {
public:
    static constexpr int32_t MAX_CLIENTS = 1014;
    static constexpr int32_t DATAGRAM_BUFFER_SIZE = 65536;
    static constexpr int32_t DEBUG_REPLY_SIZE = 131072;

    explicit qjServer(bool raw);
    ~qjServer();
    qjServer(const qjServer&) = delete;
    qjServer& operator=(const qjServer&) = delete;

    // 0, or a negative result (the listening socket is gone then). The
    // address (network order) is the local one to listen on; 0 is any.
    int Open(int32_t type, int32_t port, int32_t maxClients, bool debugger, uint32_t address = 0);
    void SetId(int32_t id);
    void Service();
    void CheckHandshake(qjSocket* socket, const uint8_t* block, int32_t length);
    bool RemoveClient(qjSocket* socket);
    void Destroy();

    qjSocket* m_listen = nullptr;
    std::unique_ptr<qjClientTable> m_master;
    std::vector<uint8_t> m_datagram;
    int32_t m_id = -1;
    bool m_raw = false;
    int32_t m_type = 0;
    int32_t m_maxClients = MAX_CLIENTS;
    int32_t m_clientCount = 0;
    bool m_destroyed = false;

private:
    void Poll();
    void PollDatagrams();
    void AcceptConnection();
    void Refuse(qjSocket* connection);
    void ConnectionClosed(qjSocket* connection);
    bool m_servicing = false;
};
