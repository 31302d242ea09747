// The socket table (1024 entries whose index is the id scripts and events
// use), the process-wide network settings, the last network error, host-name
// resolution, the error texts of the socket layer, and the networking event
// (7, 68) through which connects, disconnects, data and finished connects
// reach scripts. Main thread only.
#pragma once

#include <cstdint>

#include "Port/Winsock/Winsock.h"

class qjSocket;
class qjServer;

constexpr int32_t NETWORK_SLOT_COUNT = 1024;
constexpr int32_t NETWORK_EVENT_SUBTYPE = 68;

struct SNetworkSlot {
    bool inUse = false;
    bool accepted = false;   // a connection that its server reads
    qjSocket* socket = nullptr;
    qjServer* server = nullptr;
};
extern SNetworkSlot g_NetworkSlots[NETWORK_SLOT_COUNT];

struct SNetworkSettings {
    int32_t connectTimeoutMs = 50000;
    bool nonBlockingConnect = false;
    bool winsockStarted = false;
};
extern SNetworkSettings g_NetworkSettings;
extern int32_t g_NetworkLastError;

void Network_Startup();
// Starts the socket layer when it has not been started.
void Network_EnsureStarted();
int32_t Network_AllocSlot();
int32_t Network_FreeSlotOfSocket(qjSocket* socket);
// The entry's socket (a server entry's listening socket), or null for an id
// that names no entry in use.
qjSocket* Network_SocketOfSlot(int32_t id);
void Network_PollServers();
bool Network_ResolveAddress(const char* host, SWinsockAddress* out);
// The dotted text of the host's address (at most 15 characters) into out;
// false when it cannot be resolved.
bool Network_ResolveToText(const char* host, char out[16]);
void Network_AddressText(uint32_t address, char out[16]);
void Network_LogWinsockError();

void Network_PostConnectEvent(int32_t serverId, int32_t socketId, int32_t port, const char* ip, bool connected);
void Network_PostConnectResultEvent(int32_t socketId, bool succeeded);
// A bufferId of -1 and size 0: an empty payload.
void Network_PostDataEvent(int32_t socketId, int32_t bufferId, int32_t size);

// Sockets and servers that are destroyed while the network service may still
// be using them are deleted when it has finished.
void Network_Retire(qjSocket* socket);
void Network_Retire(qjServer* server);
// Counts a service in progress; the last one out deletes what was retired.
class NetworkServiceScope {
public:
    NetworkServiceScope();
    ~NetworkServiceScope();
    NetworkServiceScope(const NetworkServiceScope&) = delete;
    NetworkServiceScope& operator=(const NetworkServiceScope&) = delete;
};

// ---- The script face (Network_Builtins.cpp) ----
// One datagram through the entry's socket (a data packet of reliable
// datagrams when framed on a socket that has them on): the bytes sent, or a
// negative code; -1 for an id that names no entry in use.
int32_t Network_SendUdpBytes(int32_t id, const char* host, int32_t port, const uint8_t* bytes, int32_t size,
                             bool framed);
void Network_DestroySlot(int32_t id);
// Empties the table, forgets every reliable-datagram record and puts the
// settings back (start-up and tests).
void Network_ResetAll();
