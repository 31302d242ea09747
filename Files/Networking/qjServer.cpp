#include "Files/Networking/qjServer.h"

#include <algorithm>
#include <cstring>

#include "Files/Buffer/Buffer_Main.h"
#include "Files/Code/Code_Error.h"
#include "Files/Debug/Debug_NetworkLink.h"
#include "Files/Networking/Networking_Manager.h"
#include "Files/Networking/qjSocket.h"

int qjClientTable::Add(qjSocket* socket)
{
    for (int32_t i = 0; i < CAPACITY; ++i) {
        if (cells[size_t(i)] != nullptr) continue;
        cells[size_t(i)] = socket;
        cellHandles[size_t(i)] = socket->m_handle;
        break;
    }
    if (std::find(readSet.begin(), readSet.end(), socket->m_handle) == readSet.end() &&
        int32_t(readSet.size()) < CAPACITY)
        readSet.push_back(socket->m_handle);
    return 0;
}

bool qjClientTable::Remove(qjSocket* socket)
{
    const auto cell = std::find(cells.begin(), cells.end(), socket);
    if (socket == nullptr || cell == cells.end()) return false;
    *cell = nullptr;
    const SOCKET added = cellHandles[size_t(cell - cells.begin())];
    const auto handle = std::find(readSet.begin(), readSet.end(), added);
    if (handle != readSet.end()) readSet.erase(handle);
    return true;
}

qjServer::qjServer(bool raw) : m_datagram(DATAGRAM_BUFFER_SIZE), m_raw(raw) { Network_EnsureStarted(); }

qjServer::~qjServer() { Destroy(); }

int qjServer::Open(int32_t type, int32_t port, int32_t maxClients, bool debugger, uint32_t address)
{
    m_maxClients = maxClients;
    m_type = type;
    if (type != 0 && type != 1) return -1;
    auto* listen = new qjSocket(type);
    listen->m_debugLink = debugger;
    if (listen->CreateHandle() != 0 || listen->m_handle == INVALID_SOCKET) {
        DebugConsole.Output("Error: Can't open main server socket\n");
        delete listen;
        return -1;
    }
    SWinsockAddress any;
    any.address = address;
    any.port = uint16_t(port);
    int r = listen->Bind(any);
    if (r != 0) {
        DebugConsole.Output("cannot bind port ");
        delete listen;
        return r;
    }
    if (type == 0) {
        r = listen->Listen(5);
        if (r != 0) {
            DebugConsole.Output("cannot listen on selected port");
            delete listen;
            return r;
        }
    } else {
        listen->m_debugReply = std::make_unique<Buffer_Standard>(DEBUG_REPLY_SIZE, eBufferKind_Grow, 1);
    }
    m_listen = listen;
    // Port 0 asks the system for a free port; the socket keeps the one it got.
    SWinsockAddress local;
    listen->m_port = Winsock_LocalAddress(listen->m_handle, &local) == 0 ? local.port : port;
    m_master = std::make_unique<qjClientTable>();
    m_master->Add(listen);
    return 0;
}

void qjServer::SetId(int32_t id)
{
    m_id = id;
    if (m_listen != nullptr) m_listen->m_id = id;
}

void qjServer::Service()
{
    // A server is serviced once at a time: an event handler that waits for
    // a connection does not re-enter the pass it was called from.
    if (m_listen == nullptr || m_servicing || m_destroyed) return;
    NetworkServiceScope scope;
    m_servicing = true;
    if (m_type == 1)
        PollDatagrams();
    else
        Poll();
    m_servicing = false;
}

void qjServer::Poll()
{
    for (qjSocket* cell : m_master->cells)
        if (cell != nullptr && cell != m_listen) cell->FlushUnsent();
    // The handles are copied first: handlers change the table while it is
    // walked.
    const std::vector<SOCKET> handles = m_master->readSet;
    std::vector<uint8_t> ready;
    const int r = Winsock_PollReadable(handles, 100, &ready);
    if (r == 0) return;
    if (r < 0) {
        Network_LogWinsockError();
        return;
    }
    for (int32_t i = 0; i < qjClientTable::CAPACITY && !m_destroyed; ++i) {
        qjSocket* socket = m_master->cells[size_t(i)];
        if (socket == nullptr) continue;
        const auto at = std::find(handles.begin(), handles.end(), m_master->cellHandles[size_t(i)]);
        if (at == handles.end() || ready[size_t(at - handles.begin())] == 0) continue;
        if (socket == m_listen) {
            AcceptConnection();
        } else if (!socket->ReceiveStream(this) && socket->Usable() && m_master->cells[size_t(i)] == socket) {
            ConnectionClosed(socket);
        }
    }
}

void qjServer::Refuse(qjSocket* connection)
{
    SWinsockAddress peer;
    if (Winsock_PeerAddress(connection->m_handle, &peer) == 0) connection->SetPeer(peer);
    DebugConsole.Output("Client Refused: %s\n", connection->m_ip);
    if (connection->Write("ZQ:BYE", 6) < 6) DebugConsole.Output("send error");
    connection->FlushUnsent();
    connection->Close();
    delete connection;
}

void qjServer::AcceptConnection()
{
    const SOCKET handle = m_listen->Accept();
    if (handle == INVALID_SOCKET) return;
    auto* connection = new qjSocket(m_type);
    connection->InitAccepted(handle, m_type, true);
    if (m_clientCount >= m_maxClients) {
        Refuse(connection);
        return;
    }
    const bool debugger = m_listen->m_debugLink;
    int32_t entry = -1;
    if (debugger) {
        connection->m_debugLink = true;
    } else {
        entry = Network_AllocSlot();
        if (entry < 0) {
            Refuse(connection);
            return;
        }
        g_NetworkSlots[entry].accepted = true;
        g_NetworkSlots[entry].socket = connection;
    }
    ++m_clientCount;
    m_master->Add(connection);
    SWinsockAddress peer;
    if (Winsock_PeerAddress(handle, &peer) == 0) Network_AddressText(peer.address, connection->m_ip);
    DebugConsole.Output("Client(%d) Connected: %s\n", entry, connection->m_ip);
    connection->m_port = m_listen->m_port;
    if (!m_raw) {
        connection->m_state = 1;
        if (connection->Write(NETWORK_GREETING, NETWORK_GREETING_SIZE) < NETWORK_GREETING_SIZE) {
            m_master->Remove(connection);
            DebugConsole.Output("send error");
        }
    }
    if (debugger) connection->m_debugReply = std::make_unique<Buffer_Standard>(DEBUG_REPLY_SIZE, eBufferKind_Grow, 1);
    connection->m_id = entry;
    if (m_raw) {
        connection->m_state = 2;
        Network_PostConnectEvent(m_id, entry, connection->m_port, connection->m_ip, true);
    }
}

void qjServer::ConnectionClosed(qjSocket* connection)
{
    DebugConsole.Output("Client(%d) Disconnected: %s\n", connection->m_id, connection->m_ip);
    const int32_t port = connection->m_port;
    char ip[16];
    std::memcpy(ip, connection->m_ip, sizeof ip);
    const int32_t stateBefore = connection->m_state;
    if (connection->m_debugLink) DebugLink_Disconnected(connection);
    --m_clientCount;
    m_master->Remove(connection);
    connection->Close();
    connection->m_state = 3;
    if (connection->m_debugLink) {
        Network_Retire(connection);
        return;
    }
    const int32_t entry = Network_FreeSlotOfSocket(connection);
    if (stateBefore == 2) Network_PostConnectEvent(m_id, entry, port, ip, false);
}

void qjServer::PollDatagrams()
{
    std::vector<uint8_t> ready;
    if (Winsock_PollReadable(m_master->readSet, 100, &ready) < 1) return;
    qjSocket* socket = m_listen;
    int64_t budget = NETWORK_MAX_READ;
    while (budget > 0 && !m_destroyed && socket->Usable() && socket->m_handle != INVALID_SOCKET) {
        const int32_t pending = socket->BytesAvailable();
        while (pending > int32_t(m_datagram.size())) m_datagram.resize(m_datagram.size() + 32768);
        SWinsockAddress from;
        const int r = socket->ReadFrom(m_datagram.data(), int32_t(m_datagram.size()), 0, &from);
        if (r < 0) break;
        budget -= r + 1;
        if (r == 0) continue;   // an empty datagram carries nothing
        socket->SetPeer(from);
        // The block is copied: a handler may destroy this server.
        const std::vector<uint8_t> block(m_datagram.begin(), m_datagram.begin() + r);
        CheckHandshake(socket, block.data(), r);
    }
}

void qjServer::CheckHandshake(qjSocket* socket, const uint8_t* block, int32_t length)
{
    if (socket->m_state == 1) {
        if (length >= NETWORK_REPLY_SIZE && Network_ReadWord(block) == NETWORK_REPLY_WORD0 &&
            Network_ReadWord(block + 4) == NETWORK_REPLY_WORD1 &&
            Network_ReadWord(block + 8) == uint32_t(NETWORK_REPLY_SIZE)) {
            uint8_t confirm[NETWORK_CONFIRM_SIZE];
            Network_WriteWord(confirm, NETWORK_CONFIRM_WORD0);
            Network_WriteWord(confirm + 4, NETWORK_CONFIRM_WORD1);
            Network_WriteWord(confirm + 8, NETWORK_CONFIRM_SIZE);
            socket->Write(confirm, NETWORK_CONFIRM_SIZE);
            socket->m_state = 2;
            if (socket->m_debugLink)
                DebugLink_Connected(socket);
            else
                Network_PostConnectEvent(m_id, socket->m_id, socket->m_port, socket->m_ip, true);
        } else {
            DebugConsole.Output("ERROR: login failed\n");
            if (RemoveClient(socket) && socket->m_debugLink) {
                Network_Retire(socket);
                return;
            }
            Network_FreeSlotOfSocket(socket);
        }
        return;
    }
    if (m_type == 0 && socket->m_state != 2) return;
    if (socket->m_debugLink && length >= 8 && Network_ReadWord(block) == NETWORK_DEBUG_TAG &&
        Network_ReadWord(block + 4) == NETWORK_DEBUG_WORD) {
        if (socket->m_debugReply == nullptr)
            socket->m_debugReply = std::make_unique<Buffer_Standard>(DEBUG_REPLY_SIZE, eBufferKind_Grow, 1);
        socket->m_debugReply->Seek(eBufferSeek_Start, 0);
        ProcessDebugPacket(socket, socket->m_debugReply.get(), block, length);
        return;
    }
    socket->ReceiveData(length, block);
}

bool qjServer::RemoveClient(qjSocket* socket)
{
    if (m_master == nullptr || !m_master->Remove(socket)) return false;
    --m_clientCount;
    return true;
}

void qjServer::Destroy()
{
    if (m_master != nullptr) {
        // Debugger connections belong to the server alone.
        for (qjSocket*& cell : m_master->cells) {
            if (cell == nullptr || cell == m_listen || !cell->m_debugLink) continue;
            Network_Retire(cell);
            cell = nullptr;
        }
    }
    if (m_listen != nullptr) Network_Retire(m_listen);
    m_listen = nullptr;
    m_master.reset();
    m_datagram.clear();
    m_datagram.shrink_to_fit();
    m_destroyed = true;
}
