#include "Files/Networking/Networking_Manager.h"

#include <arpa/inet.h>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Files/Code/Code_Error.h"
#include "Files/Networking/qjServer.h"
#include "Files/Networking/qjSocket.h"
#include "Files/Run/Run_Event.h"
#include "Files/Support/Support_Async.h"
#include "Files/Support/Support_DsMap.h"

SNetworkSlot g_NetworkSlots[NETWORK_SLOT_COUNT];
SNetworkSettings g_NetworkSettings;
int32_t g_NetworkLastError = 0;

namespace {

int32_t g_NetworkEventMap = -1;
int32_t g_NetworkServiceDepth = 0;
std::vector<qjSocket*> g_RetiredSockets;
std::vector<qjServer*> g_RetiredServers;

struct SWinsockErrorText {
    int code;
    const char* line;
};
constexpr SWinsockErrorText kWinsockErrorTexts[] = {
    {WSAEINTR, "Error (WSAEINTR): interrupted system call\n"},
    {WSAEBADF, "Error (WSAEBADF): bad file number\n"},
    {WSAEACCES, "Error (WSAEACCES): permission denied\n"},
    {WSAEFAULT, "Error (WSAEFAULT): bad address\n"},
    {WSAEINVAL, "Error (WSAEINVAL): invalid argument\n"},
    {WSAEMFILE, "Error (WSAEMFILE): too many open files\n"},
    {WSAEWOULDBLOCK, "Error (WSAEWOULDBLOCK): operation would block\n"},
    {WSAEINPROGRESS, "Error (WSAEINPROGRESS): operation now in progress\n"},
    {WSAEALREADY, "Error (WSAEALREADY): operation already in progress\n"},
    {WSAENOTSOCK, "Error (WSAENOTSOCK): socket operation on non-socket\n"},
    {WSAEDESTADDRREQ, "Error (WSAEDESTADDRREQ): destination address required\n"},
    {WSAEMSGSIZE, "Error (WSAEMSGSIZE): message too long\n"},
    {WSAEPROTOTYPE, "Error (WSAEPROTOTYPE): protocol wrong type for socket\n"},
    {WSAENOPROTOOPT, "Error (WSAENOPROTOOPT): bad protocol option / protocol not available\n"},
    {WSAEPROTONOSUPPORT, "Error (WSAEPROTONOSUPPORT): protocol not suppported\n"},
    {WSAEOPNOTSUPP, "Error (WSAEOPNOTSUPP): operation not supported on socket\n"},
    {WSAETIMEDOUT, "Error (WSAETIMEDOUT): Connection timed out.\n"},
    {WSAECONNREFUSED, "Error (WSAECONNREFUSED): Connection refused.\n"},
    {WSASERVICE_NOT_FOUND, "Error (WSASERVICE_NOT_FOUND): (Winsock2)\n"},
};

// Empties (or first makes) the shared event map; its id stays for the run.
int32_t Network_PrepareEventMap()
{
    if (g_NetworkEventMap < 0 || DsMap_Get(g_NetworkEventMap) == nullptr)
        g_NetworkEventMap = DsMap_CreateWithBuckets(8);
    else
        DsMap_Clear(g_NetworkEventMap);
    return g_NetworkEventMap;
}

// Runs the filled map's event at once, with async_load naming it.
void Network_RaiseEvent(bool roomFiltered)
{
    g_AsyncLoadMapId = g_NetworkEventMap;
    Async_NotifyEventObserver(NETWORK_EVENT_SUBTYPE, g_NetworkEventMap);
    PerformNetworkEvent(roomFiltered);
    g_AsyncLoadMapId = -1;
}

void Network_InsertPeer(int32_t map, int32_t socketId)
{
    const qjSocket* socket = Network_SocketOfSlot(socketId);
    DsMap_InsertString(map, "ip", socket != nullptr ? socket->m_ip : "");
    DsMap_InsertReal(map, "port", socket != nullptr ? socket->m_port : 0);
}

void Network_DeleteRetired()
{
    for (qjSocket* s : g_RetiredSockets) delete s;
    for (qjServer* s : g_RetiredServers) delete s;
    g_RetiredSockets.clear();
    g_RetiredServers.clear();
}

} // namespace

void Network_Startup()
{
    WSADATA data{};
    if (WSAStartup(0x0202, &data) != 0 || data.wVersion != 0x0202) DebugConsole.Output("Error: Cant init winsock\n");
}

void Network_EnsureStarted()
{
    if (g_NetworkSettings.winsockStarted) return;
    Network_Startup();
    g_NetworkSettings.winsockStarted = true;
}

int32_t Network_AllocSlot()
{
    for (int32_t i = 0; i < NETWORK_SLOT_COUNT; ++i) {
        SNetworkSlot& slot = g_NetworkSlots[i];
        if (slot.inUse) continue;
        slot = SNetworkSlot{};
        slot.inUse = true;
        return i;
    }
    return -1;
}

int32_t Network_FreeSlotOfSocket(qjSocket* socket)
{
    if (socket == nullptr) return -1;
    for (int32_t i = 0; i < NETWORK_SLOT_COUNT; ++i) {
        SNetworkSlot& slot = g_NetworkSlots[i];
        if (!slot.inUse || slot.socket != socket) continue;
        slot.inUse = false;
        slot.accepted = false;
        Network_Retire(slot.socket);
        if (slot.server != nullptr) Network_Retire(slot.server);
        slot.socket = nullptr;
        slot.server = nullptr;
        return i;
    }
    return -1;
}

qjSocket* Network_SocketOfSlot(int32_t id)
{
    if (id < 0 || id >= NETWORK_SLOT_COUNT || !g_NetworkSlots[id].inUse) return nullptr;
    const SNetworkSlot& slot = g_NetworkSlots[id];
    if (slot.socket != nullptr) return slot.socket;
    return slot.server != nullptr ? slot.server->m_listen : nullptr;
}

void Network_PollServers()
{
    for (int32_t i = 0; i < NETWORK_SLOT_COUNT; ++i) {
        SNetworkSlot& slot = g_NetworkSlots[i];
        if (slot.inUse && slot.server != nullptr) slot.server->Service();
    }
}

bool Network_ResolveAddress(const char* host, SWinsockAddress* out)
{
    *out = SWinsockAddress{};
    if (host == nullptr) host = "";
    if (std::strcmp(host, "localhost") == 0) host = "127.0.0.1";
    in_addr parsed{};
    if (inet_pton(AF_INET, host, &parsed) == 1) {
        out->address = parsed.s_addr;
        return true;
    }
    uint32_t address = 0;
    g_NetworkLastError = Winsock_ResolveName(host, &address);
    if (g_NetworkLastError != 0) return false;
    out->address = address;
    return true;
}

void Network_AddressText(uint32_t address, char out[16])
{
    const auto* b = reinterpret_cast<const uint8_t*>(&address);
    std::snprintf(out, 16, "%d.%d.%d.%d", b[0], b[1], b[2], b[3]);
}

bool Network_ResolveToText(const char* host, char out[16])
{
    out[0] = '\0';
    SWinsockAddress address;
    if (!Network_ResolveAddress(host, &address)) return false;
    Network_AddressText(address.address, out);
    return true;
}

void Network_LogWinsockError()
{
    const int code = WSAGetLastError();
    for (const SWinsockErrorText& e : kWinsockErrorTexts)
        if (e.code == code) DebugConsole.Output("%s", e.line);
}

void Network_PostConnectEvent(int32_t serverId, int32_t socketId, int32_t port, const char* ip, bool connected)
{
    const int32_t map = Network_PrepareEventMap();
    DsMap_InsertReal(map, "type", connected ? 1 : 2);
    DsMap_InsertReal(map, "id", serverId);
    DsMap_InsertReal(map, "socket", socketId);
    DsMap_InsertReal(map, "port", port);
    DsMap_InsertString(map, "ip", ip != nullptr ? ip : "");
    Network_RaiseEvent(true);
}

void Network_PostConnectResultEvent(int32_t socketId, bool succeeded)
{
    const int32_t map = Network_PrepareEventMap();
    DsMap_InsertReal(map, "type", 4);
    DsMap_InsertReal(map, "socket", socketId);
    DsMap_InsertReal(map, "succeeded", succeeded ? 1 : 0);
    Network_InsertPeer(map, socketId);
    Network_RaiseEvent(true);
}

void Network_PostDataEvent(int32_t socketId, int32_t bufferId, int32_t size)
{
    const int32_t map = Network_PrepareEventMap();
    DsMap_InsertReal(map, "type", 3);
    DsMap_InsertReal(map, "id", socketId);
    DsMap_InsertReal(map, "buffer", bufferId);
    DsMap_InsertReal(map, "size", size);
    Network_InsertPeer(map, socketId);
    Network_RaiseEvent(false);
}

void Network_Retire(qjSocket* socket)
{
    if (socket == nullptr) return;
    socket->Destroy();
    if (g_NetworkServiceDepth > 0)
        g_RetiredSockets.push_back(socket);
    else
        delete socket;
}

void Network_Retire(qjServer* server)
{
    if (server == nullptr) return;
    server->Destroy();
    if (g_NetworkServiceDepth > 0)
        g_RetiredServers.push_back(server);
    else
        delete server;
}

NetworkServiceScope::NetworkServiceScope() { ++g_NetworkServiceDepth; }

NetworkServiceScope::~NetworkServiceScope()
{
    if (--g_NetworkServiceDepth == 0) Network_DeleteRetired();
}
